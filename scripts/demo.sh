#!/usr/bin/env bash
# From a fresh machine: installs the packages, builds, creates the demo installation in
# ./demo-instalacao and runs the main job on it: the January 2012 generation for managing
# unit 1234, written to ./demo-instalacao/saida.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/setup.sh"
"$raiz/scripts/compilar.sh"
siga="$raiz/build/src/cli/siga"
"$siga" demo "$raiz/demo-instalacao"
"$siga" conexao --instalacao "$raiz/demo-instalacao"
# Exit 1 means the files were written and the error log holds inconsistencies to look at.
rc=0
"$siga" gerar --instalacao "$raiz/demo-instalacao" --mes 01 --unidade 1234 \
    --nome "SECRETARIO DE DEMONSTRACAO" --cpf 52998224725 --data-mandato 01/01/2009 --tipo-ato 1 \
    --saida "$raiz/demo-instalacao/saida" --mostrar-todos || rc=$?
[ "$rc" -le 1 ] || exit "$rc"
