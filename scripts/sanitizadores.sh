#!/usr/bin/env bash
# The test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-asan (preset "asan"): every test that is not a screen's (label "tela"), which takes
# in the command line end to end, the bad-input table and the killed runs. The build preset
# builds the programs those tests run (target testes_sem_tela). Any report fails the run.
# The screens' tests are left to the normal build: Qt's widgets add build time and nothing
# of ours that the other tests do not reach.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cd "$raiz"
sem_ccache=()
command -v ccache >/dev/null || sem_ccache=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
inicio=$(date +%s)
cmake --preset asan "${sem_ccache[@]}" >/dev/null
cmake --build --preset asan -j"$(nproc 2>/dev/null || echo 2)"
compilado=$(date +%s)

# The test presets carry the sanitizers' options. tests/lsan.supp silences the memory the
# embedded engine (libfbclient, libEngine12, not instrumented) keeps until exit, and nothing
# else. The engine's lock and shared-memory files live in /tmp/firebird, shared by every
# Firebird process on the machine: one killed or stuck elsewhere holding their mutex blocks
# ours, so the presets give the run a folder of its own.
mkdir -p "$raiz/build-asan/firebird-trava"
falhou=0
ctest --preset asan || falhou=1
# The programs that load the engine (label "motor") run without LeakSanitizer: at exit its
# tracer crashes walking the dynamic TLS of the libraries the engine loads (a bad DTLS
# range, signal 11), and with use_tls=0 it reports the memory glibc's loader keeps there.
ctest --preset asan-motor || falhou=1
echo "sanitizadores: compilação $((compilado - inicio))s, testes $(($(date +%s) - compilado))s"
exit "$falhou"
