#!/usr/bin/env bash
# From a fresh machine: installs the packages, builds and runs every test (the command
# line end to end on a demo installation among them, through a Firebird server too), then
# the threaded tests under ThreadSanitizer, the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, each fuzzer for a short while, and the Windows cross-build with
# its tests under Wine.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/setup.sh"
"$raiz/scripts/compilar.sh"
ctest --test-dir "$raiz/build" --output-on-failure -j2 --timeout 600
# The threaded tests again, under ThreadSanitizer, in a build of their own.
"$raiz/scripts/tsan.sh"
# Every layer below the screens again, under ASan and UBSan, in build-asan.
"$raiz/scripts/sanitizadores.sh"
# Each fuzzer for 30 seconds (build-fuzz, clang).
"$raiz/scripts/fuzz.sh" 30
# siga.exe and the test programs cross-built for Windows (build-windows), their tests under
# Wine, the zip and the validation of the Linux build's January files from folders with
# accents.
"$raiz/scripts/windows.sh" "$raiz/build/src/cli/siga"
