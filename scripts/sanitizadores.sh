#!/usr/bin/env bash
# The test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-asan: the test programs of every layer below the screens and the command line
# (its end-to-end tests, the bad-input table and the killed runs among them). Any report
# fails the run. The screens' tests are left to the normal build: Qt's widgets add build
# time and nothing of ours that the other tests do not reach.
set -euo pipefail

ALVOS=(siga test_platform test_format test_settings test_courttables test_database test_generation test_generation_arquivos test_relationships
       test_utilities test_demo)

raiz="$(cd "$(dirname "$0")/.." && pwd)"
pasta="$raiz/build-asan"

lancador=()
if command -v ccache >/dev/null; then lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
inicio=$(date +%s)
cmake -S "$raiz" -B "$pasta" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIGA_ASAN=ON -DSIGA_TESTES=ON "${lancador[@]}" >/dev/null
cmake --build "$pasta" -j"$(nproc 2>/dev/null || echo 2)" --target "${ALVOS[@]}"
compilado=$(date +%s)

# tests/lsan.supp silences the memory the embedded engine (libfbclient, libEngine12, not
# instrumented) keeps until exit, and nothing else.
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$raiz/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The engine's lock and shared-memory files live in /tmp/firebird, shared by every Firebird
# process on the machine: one killed or stuck elsewhere holding their mutex blocks ours.
export FIREBIRD_LOCK="$pasta/firebird-trava"
mkdir -p "$FIREBIRD_LOCK"
falhou=0
ctest --test-dir "$pasta" -E '^app\.' -LE motor --no-tests=error --output-on-failure -j2 --timeout 900 || falhou=1
# The programs that load the engine (label "motor") run without LeakSanitizer: at exit its
# tracer crashes walking the dynamic TLS of the libraries the engine loads (a bad DTLS
# range, signal 11), and with use_tls=0 it reports the memory glibc's loader keeps there.
ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}" \
    ctest --test-dir "$pasta" -E '^app\.' -L motor --no-tests=error --output-on-failure -j2 --timeout 900 || falhou=1
echo "sanitizadores: compilação $((compilado - inicio))s, testes $(($(date +%s) - compilado))s"
exit "$falhou"
