#!/usr/bin/env bash
# Benchmark of the monthly generation: for each scale, builds a demo installation, runs a
# full January generation for unit 1234 with `siga gerar`, and runs the same selections
# bare (siga-bench-selecoes: every value read, nothing written). Prints the wall time and
# peak memory of each, the ratio of the wall times (best of RODADAS runs), and the number of
# SQL statements the run executed. The last column times `siga validar` on the January
# folder the run wrote (best of RODADAS): the check before sending reads each file once.
#   bench/geracao.sh [ESCALA ...]        (default: 1 10)
# Needs a build in ./build (scripts/compilar.sh; SIGA_BUILD names another) and
# /usr/bin/time (GNU time).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${SIGA_BUILD:-$raiz/build}"
siga="$build/src/cli/siga"
piso="$build/bench/siga-bench-selecoes"
rodadas="${RODADAS:-3}"
[ -x "$siga" ] && [ -x "$piso" ] || { echo "compile antes: scripts/compilar.sh" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "falta /usr/bin/time (pacote time)" >&2; exit 2; }
escalas=("$@")
[ ${#escalas[@]} -gt 0 ] || escalas=(1 10)
trabalho="$(mktemp -d "${TMPDIR:-/tmp}/siga-bench.XXXXXX")"
trap 'rm -rf "$trabalho"' EXIT

# Runs a command under GNU time; prints "<wall seconds> <peak KB>".
medir() {
    local rel="$trabalho/time.txt"
    /usr/bin/time -v -o "$rel" "$@" >"$trabalho/stdout.txt" 2>"$trabalho/stderr.txt" || {
        local rc=$?
        # exit 1 of siga gerar means "generated with logged inconsistencies"; of siga
        # validar, problems found (told in its report)
        if [ "$rc" -ne 1 ]; then cat "$trabalho/stderr.txt" >&2; echo "falhou ($rc): $*" >&2; exit 2; fi
    }
    local wall kb
    wall="$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$rel")"
    kb="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$rel")"
    # h:mm:ss or m:ss.cc -> seconds
    awk -v t="$wall" -v kb="$kb" 'BEGIN { n = split(t, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.3f %d\n", s, kb }'
}

melhor() {  # best wall time of RODADAS runs, with the peak memory of that run
    local best="" linha
    for ((i = 0; i < rodadas; i++)); do
        linha="$(medir "$@")"
        if [ -z "$best" ] || awk -v a="${linha%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then best="$linha"; fi
    done
    echo "$best"
}

printf "%-7s %-10s %-12s %-10s %-12s %-8s %-10s %-10s %s\n" escala "geracao_s" "geracao_MB" "selecoes_s" "selecoes_MB" razao comandos linhas "validar_s"
for escala in "${escalas[@]}"; do
    inst="$trabalho/demo-$escala"
    "$siga" demo "$inst" --escala "$escala" >/dev/null 2>&1
    saida="$trabalho/saida-$escala"
    g="$(melhor "$siga" gerar --instalacao "$inst" --mes 01 --unidade 1234 --nome "BENCHMARK" \
        --cpf 52998224725 --saida "$saida" --json)"
    # Statements the run executed (its --json report): the same at every scale when no
    # file runs a statement per row.
    comandos="$(sed -n 's/.*"comandos_sql": \([0-9]*\).*/\1/p' "$trabalho/stdout.txt")"
    s="$(melhor "$piso" "$inst" 1 1234)"
    linhas="$(cat "$saida"/*.txt 2>/dev/null | wc -l)"
    v="$(melhor "$siga" validar "$saida" --unidade 1234 --ano 2012 --mes 01)"
    awk -v e="$escala" -v g="$g" -v s="$s" -v l="$linhas" -v c="$comandos" -v v="$v" 'BEGIN {
        split(g, a, " "); split(s, b, " "); split(v, d, " ");
        printf "%-7s %-10.3f %-12.1f %-10.3f %-12.1f %-8.2f %-10s %-10s %.3f\n", e, a[1], a[2] / 1024, b[1], b[2] / 1024, (b[1] > 0 ? a[1] / b[1] : 0), c, l, d[1] }'
done
