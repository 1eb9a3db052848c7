#!/usr/bin/env bash
# Compares the demo installations two builds of siga make: for each scale, builds the demo
# with both, dumps every user table in a stable order (all columns, rows ordered by all
# of them) and runs the January, March and December generation for unit 1234 (MESES="01 03"
# picks others), then compares the dumps and the files written (the first line of each
# file, which carries the date and time of the run, is left out). Prints one line per
# scale and exits 1 when anything differs; the dumps and the files stay in PASTA.
#   scripts/comparar_demo.sh SIGA_ANTES SIGA_DEPOIS PASTA [ESCALA ...]   (default: 1 10 100)
# SIGA_ANTES may be "-" to reuse what an earlier run left in PASTA/antes (the build the
# changes started from need not be kept; a month it has no files of is told, not compared).
# Needs isql-fb (package firebird3.0-utils).
set -euo pipefail
[ $# -ge 3 ] || { sed -n '2,11p' "$0" >&2; exit 2; }
antes="$1"
depois="$2"
pasta="$3"
shift 3
escalas=("$@")
[ ${#escalas[@]} -gt 0 ] || escalas=(1 10 100)
read -r -a meses <<<"${MESES:-01 03 12}"
command -v isql-fb >/dev/null || { echo "falta isql-fb (pacote firebird3.0-utils)" >&2; exit 2; }
mkdir -p "$pasta"

# Every user table, each with its columns in order; text BLOBs are cast so that their
# content, not their id, is dumped and ordered.
despejar() {
    local banco="$1" saida="$2" consulta="$pasta/colunas.sql"
    cat >"$consulta" <<'SQL'
SET HEADING OFF;
SELECT TRIM(R.RDB$RELATION_NAME) || ' ' || TRIM(F.RDB$FIELD_NAME) || ' ' || T.RDB$FIELD_TYPE
FROM RDB$RELATIONS R
JOIN RDB$RELATION_FIELDS F ON F.RDB$RELATION_NAME = R.RDB$RELATION_NAME
JOIN RDB$FIELDS T ON T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE
WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL
ORDER BY R.RDB$RELATION_NAME, F.RDB$FIELD_POSITION;
SQL
    isql-fb -user KVTRMBQ5 -q -i "$consulta" "$banco" | awk 'NF == 3' >"$pasta/colunas.txt"
    awk '
        function fechar() {
            if (tabela == "") return
            printf "SELECT %s FROM %s ORDER BY %s;\n", sel, tabela, ord
        }
        {
            col = ($3 == 261) ? "CAST(" $2 " AS VARCHAR(8000))" : $2
            if ($1 != tabela) { fechar(); tabela = $1; sel = col; ord = col; print "SELECT '\''### " $1 "'\'' FROM RDB$DATABASE;" }
            else { sel = sel ", " col; ord = ord ", " col }
        }
        END { fechar() }
    ' "$pasta/colunas.txt" >"$pasta/despejo.sql"
    { echo "SET LIST ON;"; cat "$pasta/despejo.sql"; } >"$pasta/despejo2.sql"
    isql-fb -user KVTRMBQ5 -q -ch WIN1252 -i "$pasta/despejo2.sql" "$banco" >"$saida"
}

# Builds the demo with one siga, dumps it and generates January and March.
montar() {
    local siga="$1" destino="$2" escala="$3"
    rm -rf "$destino"
    mkdir -p "$destino"
    "$siga" demo "$destino/demo" --escala "$escala" >/dev/null 2>&1
    despejar "$destino/demo/ARQ2012/ORLA2012.FDB" "$destino/tabelas.txt"
    local mes rc
    for mes in "${meses[@]}"; do
        rc=0
        "$siga" gerar --instalacao "$destino/demo" --mes "$mes" --unidade 1234 --nome "COMPARACAO" \
            --cpf 52998224725 --saida "$destino/saida$mes" >/dev/null 2>&1 || rc=$?
        [ "$rc" -le 1 ] || { echo "siga gerar falhou ($rc): $siga, escala $escala, mês $mes" >&2; exit 2; }
    done
}

# The files of a generation without their first line.
corpo() {
    local d="$1" f
    (cd "$d" && find . -type f | LC_ALL=C sort) | while read -r f; do
        echo "=== $f"
        tail -n +2 "$d/$f"
    done
}

diferente=0
for e in "${escalas[@]}"; do
    [ "$antes" = "-" ] || montar "$antes" "$pasta/antes/$e" "$e"
    montar "$depois" "$pasta/depois/$e" "$e"
    resultado="iguais"
    cmp -s "$pasta/antes/$e/tabelas.txt" "$pasta/depois/$e/tabelas.txt" || resultado="TABELAS DIFERENTES"
    for mes in "${meses[@]}"; do
        if [ ! -d "$pasta/antes/$e/saida$mes" ]; then
            resultado="$resultado (mês $mes sem referência)"
        elif ! cmp -s <(corpo "$pasta/antes/$e/saida$mes") <(corpo "$pasta/depois/$e/saida$mes"); then
            resultado="$resultado; ARQUIVOS DE $mes DIFERENTES"
        fi
    done
    linhas="$(wc -l <"$pasta/depois/$e/tabelas.txt")"
    echo "escala $e: $resultado ($linhas linhas de despejo)"
    [[ "$resultado" == iguais* ]] && [[ "$resultado" != *DIFERENTES* ]] || diferente=1
done
exit "$diferente"
