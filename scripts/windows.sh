#!/usr/bin/env bash
# The Windows side of the test command: cross-builds siga.exe and the test programs with
# MinGW-w64 (preset "windows", ./build-windows, ccache), runs the tests under Wine (the ones
# that need the Firebird client are listed as skipped, with the reason), then makes the zip
# and validates, with siga.exe under Wine from folders with accents, the January files the
# Linux build writes for the demo (scripts/pacote-windows.sh). Prints the time of each part.
#   scripts/windows.sh [SIGA_LINUX]     (default: ./build/src/cli/siga, built by compilar.sh)
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
siga_linux="${1:-$raiz/build/src/cli/siga}"
pasta="$raiz/build-windows"
export CCACHE_BASEDIR="$raiz" CCACHE_NOHASHDIR=true
# The Wine prefix lives with the build: created once (wineboot), reused by every run.
export SIGA_WINEPREFIX="${SIGA_WINEPREFIX:-$pasta/wine}"

inicio=$(date +%s)
"$raiz/scripts/windows-dependencias.sh"
(cd "$raiz" && cmake --preset windows >/dev/null)
(cd "$raiz" && cmake --build --preset windows -j"$(nproc 2>/dev/null || echo 2)")
compilado=$(date +%s)

"$raiz/scripts/windows-wine.sh" cmd /c exit 0
wine_pronto=$(date +%s)

falhou=0
(cd "$raiz" && ctest --preset windows -j2 --timeout 600) || falhou=1
testado=$(date +%s)

"$raiz/scripts/pacote-windows.sh" --validar "$siga_linux" || falhou=1
fim=$(date +%s)
echo "windows: dependências e compilação $((compilado - inicio))s, prefixo do Wine $((wine_pronto - compilado))s," \
     "testes no Wine $((testado - wine_pronto))s, pacote e validação $((fim - testado))s"
exit "$falhou"
