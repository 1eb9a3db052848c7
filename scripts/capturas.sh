#!/usr/bin/env bash
# Renders the desktop program's screens to docs/*.png without a display (offscreen): the
# main window, the generation screen after the demo's January run with its error grid (both
# also in the work area of a 1024x768 screen),
# the entity, source, revenue and chart-of-accounts relationship screens, the utility screens,
# the first page of the error report and of the printed court revenue table.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="$raiz/build"
cmake --build "$build" -j2 --target siga siga-capturas
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT
"$build/src/cli/siga" demo "$trabalho/demo" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/src/app/siga-capturas" "$trabalho/demo" "$raiz/docs"
