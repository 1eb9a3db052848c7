#!/usr/bin/env bash
# A run killed at any moment (power cut, task manager) leaves nothing that looks like a
# court file and is not one, and the next run puts everything right.
#
#   morte_subita.sh SIGA PASTA [PONTOS] [SEMENTE]
#
# On a demo installation: one undisturbed January run gives the reference files; then,
# PONTOS times, a run into the same output folder is killed with SIGKILL after a random
# delay (drawn from SEMENTE, so a failure can be replayed) and the folder is checked:
#   - every *.txt in it is a whole court file: header, detail records numbered 2, 3, ...
#     in order, trailer with the line count, CR LF everywhere;
#   - LOG_ERROS.XML is the one before the run or a whole new one;
#   - the next run succeeds and writes the same files as the reference (apart from the
#     header's date and time); a temporary file left behind is hidden and taken by
#     neither the next run nor the check before sending.
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/comum.sh"

SIGA="$1"
PASTA="$2"
PONTOS="${3:-50}"
SEMENTE="${4:-20120131}"

rm -rf "$PASTA"
mkdir -p "$PASTA"
# The embedded engine keeps its lock tables in shared memory under FIREBIRD_LOCK. A process
# killed while it holds their mutex leaves every later process of the machine that uses
# the same folder waiting for ever (a reboot clears it). The runs killed here get a folder
# of their own, so no other test is caught, and it is cleared after each kill: nothing
# else uses it, and the dead process no longer does.
export FIREBIRD_LOCK="$PASTA/travas"
mkdir -p "$FIREBIRD_LOCK"
inst="$PASTA/demo"
"$SIGA" demo "$inst" >/dev/null
gerar=("$SIGA" gerar --instalacao "$inst" --mes 01 --unidade 1234 --nome "SECRETARIO DE TESTE"
       --cpf 52998224725 --data-mandato 01/01/2009 --tipo-ato 1 --json)

falhas=0
falha() {
    echo "FALHA (ponto $ponto, espera ${espera_us}us, semente $SEMENTE): $*" >&2
    falhas=$((falhas + 1))
}

# The output folder's court files with the header's date and time blanked out, one
# listing to compare with another.
resumo() {
    local pasta="$1"
    (cd "$pasta" && for f in *.txt; do
        [ -e "$f" ] || continue
        echo "== $f"
        awk 'NR == 1 { $0 = substr($0, 1, 16) "                  " substr($0, 35) } { print }' "$f"
    done)
}

log_inteiro() {
    [ -f "$1" ] && tail -c 64 "$1" | tr -d '\r\n ' | grep -q '</DATAPACKET>$'
}

# The reference: an undisturbed run, timed to know where to kill.
inicio=$(date +%s%N)
set +e
"${gerar[@]}" --saida "$PASTA/referencia" >"$PASTA/referencia.json" 2>&1
rc_ref=$?
set -e
duracao_us=$(( ($(date +%s%N) - inicio) / 1000 ))
if [ "$rc_ref" -ne 0 ] && [ "$rc_ref" -ne 1 ]; then
    echo "a geração de referência falhou ($rc_ref):" >&2
    cat "$PASTA/referencia.json" >&2
    exit 1
fi
resumo "$PASTA/referencia" >"$PASTA/referencia.resumo"
n_ref=$(ls "$PASTA/referencia"/*.txt | wc -l)
# Kills spread over the whole run and a little past its end.
limite_us=$(( duracao_us * 12 / 10 + 1000 ))
echo "referência: $n_ref arquivos em ${duracao_us}us; $PONTOS pontos até ${limite_us}us, semente $SEMENTE"

RANDOM=$SEMENTE
saida="$PASTA/saida"
mortos=0
restos=0
for ((ponto = 1; ponto <= PONTOS; ponto++)); do
    espera_us=$(( (RANDOM * 32768 + RANDOM) % limite_us ))
    cp -p "$inst/LOG_ERROS.XML" "$PASTA/log_anterior.xml"

    "${gerar[@]}" --saida "$saida" >/dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%06d' $((espera_us / 1000000)) $((espera_us % 1000000)))"
    if kill -KILL "$pid" 2>/dev/null; then mortos=$((mortos + 1)); fi
    wait "$pid" 2>/dev/null || true
    rm -rf "$FIREBIRD_LOCK"
    mkdir -p "$FIREBIRD_LOCK"

    if [ -d "$saida" ]; then
        for f in "$saida"/*.txt; do
            [ -e "$f" ] || continue
            defeito=$(arquivo_inteiro "$f")
            [ -z "$defeito" ] || falha "arquivo incompleto depois da morte: $defeito"
        done
    fi
    if ! cmp -s "$inst/LOG_ERROS.XML" "$PASTA/log_anterior.xml" && ! log_inteiro "$inst/LOG_ERROS.XML"; then
        falha "LOG_ERROS.XML não é o anterior nem um inteiro novo"
    fi
    temporarios=0
    [ -d "$saida" ] && temporarios=$(find "$saida" -maxdepth 1 -name '*.tmp' | wc -l)

    # The next run puts everything right.
    set +e
    # A hang fails the point instead of holding the suite.
    timeout -s KILL 300 "${gerar[@]}" --saida "$saida" >"$PASTA/seguinte.json" 2>&1
    rc=$?
    set -e
    if [ "$rc" -ne "$rc_ref" ]; then
        falha "a geração seguinte saiu com $rc (a de referência com $rc_ref): $(head -c 2000 "$PASTA/seguinte.json")"
    fi
    resumo "$saida" >"$PASTA/seguinte.resumo"
    if ! cmp -s "$PASTA/referencia.resumo" "$PASTA/seguinte.resumo"; then
        falha "a geração seguinte não gravou os mesmos arquivos: $(diff "$PASTA/referencia.resumo" "$PASTA/seguinte.resumo" | head -5)"
    fi
    if ! log_inteiro "$inst/LOG_ERROS.XML"; then
        falha "a geração seguinte não deixou um LOG_ERROS.XML inteiro"
    fi
    # What a killed run left behind is a hidden temporary file that neither the next run
    # nor the check before sending takes for a court file.
    if [ -n "$(find "$saida" -maxdepth 1 -name '*.tmp' ! -name '.*')" ]; then
        falha "temporário com nome visível: $(find "$saida" -maxdepth 1 -name '*.tmp' ! -name '.*')"
    fi
    if [ "$temporarios" -gt 0 ] && ! "$SIGA" validar "$saida" --unidade 1234 --ano 2012 --mes 01 >"$PASTA/validar.txt" 2>&1; then
        falha "a verificação antes do envio recusou a pasta com temporários: $(head -c 2000 "$PASTA/validar.txt")"
    fi
    restos=$((restos + temporarios))
done

echo "$PONTOS pontos, $mortos processos mortos antes do fim, $restos temporários deixados, $falhas falhas"
[ "$falhas" -eq 0 ]
