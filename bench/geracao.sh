#!/usr/bin/env bash
# Benchmark of the monthly generation: for each scale, builds a demo installation, runs a
# full January generation for unit 1234 with `siga gerar`, and runs the same selections
# bare (siga-bench-selecoes: every value read, nothing written), and reads every row and
# value of every table those statements read, once (siga-bench-varredura: the physical
# floor). Prints the wall time and peak memory of each, the ratios of the run's wall time
# to both floors (best of RODADAS runs), and the number of SQL statements the run
# executed. Beside the wall times, the processor time (user + system) of the run and of the
# scan floor and their ratio (cpu_razao_varr): on a busy machine the wall times swell with
# the load, the processor times much less. The column validar_s times `siga validar` on the January folder the run wrote
# (best of RODADAS): the check before sending reads each file once. After the table, per
# scale, the files that took longest in the best run (`siga gerar --tempos`; ARQUIVOS of
# them, default 10): seconds, statements, rows read and records written, and each one's
# share of the run's wall time.
# Each demo database has its index statistics refreshed before it is measured, as
# `siga conexao` asks of a database whose indexes were made on empty tables;
# ESTATISTICAS=velhas measures them as the demo leaves them.
#   bench/geracao.sh [ESCALA ...]        (default: 1 10)
# DEMOS=PASTA keeps the demo installations in PASTA (demo-<escala>) and reuses those
# already there: a demo at scale 1000 takes minutes to build. A kept demo is measured as
# it is (a January run only stamps the budget lines again, with the same date).
# Needs a build in ./build (scripts/compilar.sh; SIGA_BUILD names another) and
# /usr/bin/time (GNU time).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${SIGA_BUILD:-$raiz/build}"
siga="$build/src/cli/siga"
piso="$build/bench/siga-bench-selecoes"
varredura="$build/bench/siga-bench-varredura"
arquivos="${ARQUIVOS:-10}"
rodadas="${RODADAS:-3}"
[ -x "$siga" ] && [ -x "$piso" ] && [ -x "$varredura" ] || { echo "compile antes: scripts/compilar.sh" >&2; exit 2; }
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
    local wall kb usr sys
    wall="$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$rel")"
    kb="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$rel")"
    usr="$(awk -F': ' '/User time \(seconds\)/ {print $2}' "$rel")"
    sys="$(awk -F': ' '/System time \(seconds\)/ {print $2}' "$rel")"
    # h:mm:ss or m:ss.cc -> seconds; then the peak, and the processor time (user + system)
    awk -v t="$wall" -v kb="$kb" -v u="$usr" -v y="$sys" 'BEGIN { n = split(t, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.3f %d %.3f\n", s, kb, u + y }'
}

melhor() {  # best wall time of RODADAS runs, with the peak memory of that run; its stderr
    local best="" linha  # is kept in melhor-stderr.txt
    for ((i = 0; i < rodadas; i++)); do
        linha="$(medir "$@")"
        if [ -z "$best" ] || awk -v a="${linha%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then
            best="$linha"
            cp "$trabalho/stderr.txt" "$trabalho/melhor-stderr.txt"
            cp "$trabalho/stdout.txt" "$trabalho/melhor-stdout.txt"
        fi
    done
    echo "$best"
}

printf "%-7s %-10s %-10s %-10s %-11s %-10s %-8s %-11s %-8s %-9s %-10s %-9s %-9s %-15s %s\n" escala "geracao_s" \
    "geracao_MB" "selecoes_s" "selecoes_MB" "varrer_s" razao "razao_varr" comandos "linhas" "validar_s" \
    "cpu_ger_s" "cpu_var_s" "cpu_razao_varr" "carga"
echo "estatísticas dos índices: ${ESTATISTICAS:-atualizadas}"
tempos=""
for escala in "${escalas[@]}"; do
    if [ -n "${DEMOS:-}" ]; then
        mkdir -p "$DEMOS"
        inst="$DEMOS/demo-$escala"
    else
        inst="$trabalho/demo-$escala"
    fi
    [ -n "${DEMOS:-}" ] && [ -e "$inst/orla.ini" ] || "$siga" demo "$inst" --escala "$escala" >/dev/null 2>&1
    [ "${ESTATISTICAS:-}" = velhas ] || "$siga" conexao --instalacao "$inst" --atualizar-estatisticas >/dev/null
    saida="$trabalho/saida-$escala"
    g="$(melhor "$siga" gerar --instalacao "$inst" --mes 01 --unidade 1234 --nome "BENCHMARK" \
        --cpf 52998224725 --saida "$saida" --json --tempos)"
    # Statements the run executed (its --json report): the same at every scale when no
    # file runs a statement per row.
    comandos="$(sed -n 's/.*"comandos_sql": \([0-9]*\).*/\1/p' "$trabalho/melhor-stdout.txt")"
    tempos+="$(printf '\nescala %s: os %s arquivos mais demorados da melhor geração\n' "$escala" "$arquivos")"$'\n'
    tempos+="$(head -1 "$trabalho/melhor-stderr.txt") parte_%"$'\n'
    tempos+="$(grep -E '^[0-9]{3} ' "$trabalho/melhor-stderr.txt" | sort -k2,2 -g -r | head -n "$arquivos" |
        awk -v total="${g%% *}" '{ printf "%s %.1f\n", $0, (total > 0 ? 100 * $2 / total : 0) }')"$'\n'
    s="$(melhor "$piso" "$inst" 1 1234)"
    r="$(melhor "$varredura" "$inst" 1 1234)"
    linhas="$(cat "$saida"/*.txt 2>/dev/null | wc -l)"
    v="$(melhor "$siga" validar "$saida" --unidade 1234 --ano 2012 --mes 01)"
    carga="$(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo -)"
    awk -v e="$escala" -v g="$g" -v s="$s" -v r="$r" -v l="$linhas" -v c="$comandos" -v v="$v" -v k="$carga" 'BEGIN {
        split(g, a, " "); split(s, b, " "); split(r, f, " "); split(v, d, " ");
        printf "%-7s %-10.3f %-10.1f %-10.3f %-11.1f %-10.3f %-8.2f %-11.2f %-8s %-9s %-10.3f %-9.3f %-9.3f %-15.2f %-8s\n",
            e, a[1], a[2] / 1024, b[1], b[2] / 1024, f[1], (b[1] > 0 ? a[1] / b[1] : 0), (f[1] > 0 ? a[1] / f[1] : 0),
            c, l, d[1], a[3], f[3], (f[3] > 0 ? a[3] / f[3] : 0), k }'
done
printf '%s' "$tempos"
