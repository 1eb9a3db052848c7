#!/usr/bin/env bash
# The desktop program, a real process, ends on SIGTERM and on SIGINT as "Sair" does, with
# exit status 0 (the embedded database engine, which starts with the program, installs
# handlers of its own that would otherwise take the signal and leave the program running).
#
#   sinal_desktop.sh DESKTOP SIGA PASTA
set -uo pipefail
DESKTOP="$1"
SIGA="$2"
PASTA="$3"
rm -rf "$PASTA"
mkdir -p "$PASTA"
"$SIGA" demo "$PASTA/demo" >/dev/null || { echo "siga demo falhou" >&2; exit 1; }

falhas=0
for sinal in TERM INT; do
    QT_QPA_PLATFORM=offscreen "$DESKTOP" --instalacao "$PASTA/demo" >"$PASTA/$sinal.log" 2>&1 &
    pid=$!
    sleep 4  # the window is up and the database open
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "FALHA [$sinal]: o programa não ficou aberto" >&2
        sed 's/^/    /' "$PASTA/$sinal.log" >&2
        falhas=$((falhas + 1))
        continue
    fi
    kill -"$sinal" "$pid"
    for _ in $(seq 1 80); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.25
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FALHA [$sinal]: o programa continuou aberto 20 s depois do sinal" >&2
        kill -KILL "$pid"
        wait "$pid" 2>/dev/null
        falhas=$((falhas + 1))
        continue
    fi
    wait "$pid"
    rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "FALHA [$sinal]: saiu com $rc (esperado 0)" >&2
        falhas=$((falhas + 1))
    else
        echo "ok    [$sinal]"
    fi
done
[ "$falhas" -eq 0 ]
