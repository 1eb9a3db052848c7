#!/usr/bin/env bash
# Builds the test programs that hold threaded tests with ThreadSanitizer in ./build-tsan
# and runs their threaded tests: the GoogleTest suites whose name ends in "Concorrente".
# Any race or lock-order report fails the run.
set -euo pipefail

# Test programs that hold suites ending in "Concorrente".
ALVOS=(test_database test_generation)

raiz="$(cd "$(dirname "$0")/.." && pwd)"
pasta="$raiz/build-tsan"

cmake -S "$raiz" -B "$pasta" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIGA_TSAN=ON -DSIGA_TESTES=ON
cmake --build "$pasta" -j"$(nproc 2>/dev/null || echo 2)" --target "${ALVOS[@]}"

# The embedded engine (libfbclient, libEngine12) is not instrumented: tests/tsan.supp
# silences what TSan reports from inside it, and nothing else.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$raiz/tests/tsan.supp"
ctest --test-dir "$pasta" -R 'Concorrente\.' --no-tests=error --output-on-failure --timeout 300
