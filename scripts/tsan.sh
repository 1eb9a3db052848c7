#!/usr/bin/env bash
# The threaded tests (label "concorrencia": the GoogleTest suites whose name ends in
# "Concorrente") under ThreadSanitizer, in ./build-tsan (preset "tsan"): builds the programs
# that hold them (target testes_concorrencia) and runs them. Any race or lock-order report
# fails the run. The embedded engine (libfbclient, libEngine12) is not instrumented:
# tests/tsan.supp, named in the test preset, silences what TSan reports from inside it, and
# nothing else.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cd "$raiz"
sem_ccache=()
command -v ccache >/dev/null || sem_ccache=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
inicio=$(date +%s)
cmake --preset tsan "${sem_ccache[@]}" >/dev/null
cmake --build --preset tsan -j"$(nproc 2>/dev/null || echo 2)"
compilado=$(date +%s)
falhou=0
ctest --preset tsan || falhou=1
echo "tsan: compilação $((compilado - inicio))s, testes $(($(date +%s) - compilado))s"
exit "$falhou"
