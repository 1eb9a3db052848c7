#!/usr/bin/env bash
# Builds siga.exe (preset "windows") and writes build-windows/siga-windows-x64.zip: siga.exe
# and LEIA-ME.txt (Portuguese, CR LF). The court tables are not in it: the program reads
# them from the accounting installation's TABDEF folder.
# With --validar SIGA_LINUX it then checks the zip as a user would use it: the Linux siga
# makes the demo and writes its January files into "Prestação de Contas/Março", the zip is
# unzipped into "Programas Contábeis/siga", and siga.exe under Wine validates that folder
# (unit 1234, 2012): exit 0 expected.
#   scripts/pacote-windows.sh [--validar SIGA_LINUX]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
pasta="$raiz/build-windows"
export CCACHE_BASEDIR="$raiz" CCACHE_NOHASHDIR=true
validar=""
if [ "${1:-}" = "--validar" ]; then validar="${2:?SIGA_LINUX}"; fi

[ -f "$pasta/CMakeCache.txt" ] || (cd "$raiz" && cmake --preset windows >/dev/null)
cmake --build "$pasta" -j"$(nproc 2>/dev/null || echo 2)" --target siga >/dev/null

montagem="$pasta/pacote/siga-windows-x64"
rm -rf "$pasta/pacote"
mkdir -p "$montagem"
cp "$pasta/src/cli/siga.exe" "$montagem/"
x86_64-w64-mingw32-strip "$montagem/siga.exe"
sed 's/\r*$/\r/' "$raiz/scripts/LEIA-ME-windows.txt" >"$montagem/LEIA-ME.txt"
zip="$pasta/siga-windows-x64.zip"
rm -f "$zip"
(cd "$pasta/pacote" && zip -q -X -r "$zip" siga-windows-x64)
echo "pacote: $zip"
unzip -l "$zip"

[ -n "$validar" ] || exit 0
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT
"$validar" demo "$trabalho/demo" >/dev/null 2>&1
saida="$trabalho/Prestação de Contas/Março"
mkdir -p "$saida"
rc=0
"$validar" gerar --instalacao "$trabalho/demo" --mes 01 --unidade 1234 --nome "SECRETARIO DE DEMONSTRACAO" \
    --cpf 52998224725 --saida "$saida" >/dev/null 2>&1 || rc=$?
[ "$rc" -le 1 ] || { echo "pacote: a geração de janeiro pelo siga do Linux falhou ($rc)" >&2; exit 1; }
mkdir -p "$trabalho/Programas Contábeis"
(cd "$trabalho/Programas Contábeis" && unzip -q "$zip" && mv siga-windows-x64 siga)
rc=0
"$raiz/scripts/windows-wine.sh" "$trabalho/Programas Contábeis/siga/siga.exe" validar "$saida" \
    --unidade 1234 --ano 2012 || rc=$?
echo "pacote: siga.exe validar \"…/Prestação de Contas/Março\" --unidade 1234 --ano 2012 no Wine: saída $rc"
[ "$rc" -eq 0 ]
