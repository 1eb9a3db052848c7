#!/usr/bin/env bash
# Benchmark of a batch generation: on a demo installation of the given scale (default 10),
# times `siga gerar --unidade todas --mes 01-03` against the sum of the single runs of the
# same units and months, one `siga gerar` each, and prints both wall times and their ratio
# (batch / sum of single runs). The single runs go first, so the January stamp of the
# budget lines is already in place for both (it only writes the same date again).
# The demo's index statistics are refreshed first, as `siga conexao` asks. Each time is
# the best of RODADAS rounds (default 3): the machine may be busy with other work.
#   bench/lote.sh [ESCALA]
# Needs a build in ./build (SIGA_BUILD names another).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${SIGA_BUILD:-$raiz/build}"
siga="$build/src/cli/siga"
[ -x "$siga" ] || { echo "compile antes: falta $siga" >&2; exit 2; }
escala="${1:-10}"
rodadas="${RODADAS:-3}"
trabalho="$(mktemp -d "${TMPDIR:-/tmp}/siga-bench-lote.XXXXXX")"
trap 'rm -rf "$trabalho"' EXIT

inst="$trabalho/demo"
"$siga" demo "$inst" --escala "$escala" >/dev/null 2>&1
"$siga" conexao --instalacao "$inst" --atualizar-estatisticas >/dev/null
comum=(--instalacao "$inst" --nome "SECRETARIO DE TESTE" --cpf 52998224725 --data-mandato 01/01/2009 --tipo-ato 1)

# The units a batch of "todas" takes: the folders it writes.
"$siga" gerar "${comum[@]}" --unidade todas --mes 01 --saida "$trabalho/unidades" >/dev/null 2>&1 || [ $? -eq 1 ]
mapfile -t unidades < <(ls "$trabalho/unidades")
meses=(01 02 03)

agora() { date +%s.%N; }

menor() { awk -v a="$1" -v b="$2" 'BEGIN{print (b == "" || a < b) ? a : b}'; }
avulsas=""
lote=""
for ((r = 0; r < rodadas; r++)); do
    inicio=$(agora)
    for u in "${unidades[@]}"; do
        for m in "${meses[@]}"; do
            "$siga" gerar "${comum[@]}" --unidade "$u" --mes "$m" --saida "$trabalho/avulsa-$u-$m" >/dev/null 2>&1 ||
                [ $? -eq 1 ]
        done
    done
    avulsas=$(menor "$(awk -v a="$(agora)" -v b="$inicio" 'BEGIN{print a-b}')" "$avulsas")

    inicio=$(agora)
    "$siga" gerar "${comum[@]}" --unidade todas --mes 01-03 --saida "$trabalho/lote" >/dev/null 2>&1 || [ $? -eq 1 ]
    lote=$(menor "$(awk -v a="$(agora)" -v b="$inicio" 'BEGIN{print a-b}')" "$lote")
done

printf 'escala %s: %d unidades x %d meses (melhor de %d rodadas)\n' "$escala" "${#unidades[@]}" "${#meses[@]}" "$rodadas"
printf 'gerações avulsas (soma): %8.2f s\n' "$avulsas"
printf 'lote:                    %8.2f s\n' "$lote"
printf 'razão lote/avulsas:      %8.3f\n' "$(awk -v a="$lote" -v b="$avulsas" 'BEGIN{print a/b}')"
