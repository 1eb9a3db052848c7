#!/usr/bin/env bash
# The quick loop while changing code: builds in ./build (preset "dev") only what the quick
# tests run, then runs them (label "rapido": the GoogleTest programs of every layer, the
# screens, the command line's help), two at a time. The end-to-end runs, the damaged inputs,
# the killed runs, the server and the sanitizers are left to the test command
# (scripts/testes.sh).
#   scripts/rapido.sh [ARGUMENTOS DO CTEST ...]      e.g. scripts/rapido.sh -R Arquivo013
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cd "$raiz"
inicio=$(date +%s)
sem_ccache=()
command -v ccache >/dev/null || sem_ccache=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
# Configured once; later the build itself reconfigures when a CMakeLists.txt changes.
[ -f build/CMakeCache.txt ] || cmake --preset dev "${sem_ccache[@]}" >/dev/null
cmake --build --preset rapido -j"$(nproc 2>/dev/null || echo 2)"
cmake -DPASTA="$raiz/build" -P tests/rotulos.cmake
compilado=$(date +%s)
falhou=0
ctest --preset rapido "$@" || falhou=1
echo "rapido: compilação $((compilado - inicio))s, testes $(($(date +%s) - compilado))s"
exit "$falhou"
