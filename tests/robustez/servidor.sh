#!/usr/bin/env bash
# Server mode, as most installations run: the exercise's database opened through a
# Firebird server (orla.ini "Servidor"). Starts Debian's server for the test (as the
# firebird user, fbguard -daemon, a lock folder of its own), makes a demo installation
# in server mode and checks:
#   - the January and March runs through the server write the same files as the same
#     runs on the embedded engine (apart from the header's date and time);
#   - a wrong password in orla.ini gives the server's refusal and exit 2;
#   - the budget lines held by another user's open transaction during the January
#     stamp: the run gives up with its message, writes no court file and leaves the
#     database as it was.
# The server is stopped at the end, whatever happens.
#
#   servidor.sh SIGA PASTA
# Exit 77 (skipped) when the server is not installed or the test cannot start it.
set -uo pipefail
export LC_ALL=C.UTF-8
source "$(dirname "$0")/comum.sh"

SIGA="$1"
PASTA="$2"
FBGUARD=/usr/sbin/fbguard
SENHAS=/etc/firebird/3.0/SYSDBA.password
ISQL="$(command -v isql-fb || command -v isql || true)"

if [ ! -x "$FBGUARD" ] || [ ! -r "$SENHAS" ] || ! id firebird >/dev/null 2>&1 || [ -z "$ISQL" ]; then
    echo "servidor Firebird não instalado (firebird3.0-server): teste pulado"
    exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "é preciso ser root para iniciar o servidor como o usuário firebird: teste pulado"
    exit 77
fi

# One server test at a time on the machine (another build's suite may be running it):
# both would start and stop the same port's server.
exec 9>/tmp/siga-teste-servidor.lock
flock 9

rm -rf "$PASTA"
mkdir -p "$PASTA"
chmod 755 "$PASTA"
# The password the package chose at install time.
senha=$(sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$SENHAS")
[ -n "$senha" ] || { echo "senha do SYSDBA não encontrada em $SENHAS" >&2; exit 1; }

# The server, with its own lock folder: the embedded engine of the other tests keeps
# its own in /tmp/firebird, owned by whoever ran first.
trava="$PASTA/trava"
mkdir -p "$trava"
chown firebird:firebird "$trava"
pidguarda="$trava/fbguard.pid"
parar_servidor() {
    if [ -f "$pidguarda" ]; then
        local pid
        pid=$(cat "$pidguarda")
        # fbguard stops the server it guards when it is asked to end.
        kill -TERM "$pid" 2>/dev/null
        for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
        rm -f "$pidguarda"
    fi
}
trap parar_servidor EXIT
if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    # A server the machine already runs (the package's service): used as it is, and
    # left running.
    echo "usando o servidor Firebird que já atende na porta 3050"
else
    su -s /bin/sh firebird -c "FIREBIRD_LOCK='$trava' $FBGUARD -daemon -pidfile '$pidguarda'" || {
        echo "o servidor Firebird não pôde ser iniciado: teste pulado"; exit 77; }
fi

falhas=0
falha() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }

"$SIGA" demo "$PASTA/embutida" >/dev/null || { echo "siga demo falhou" >&2; exit 1; }
"$SIGA" demo "$PASTA/servidor" >/dev/null || { echo "siga demo falhou" >&2; exit 1; }
inst="$PASTA/servidor"
banco="$inst/ARQ2012/ORLA2012.FDB"
# The database file belongs to the server, as on a server machine.
chown firebird:firebird "$banco"
sed -i 's/^Servidor=.*$/Servidor=localhost\r/' "$inst/orla.ini"
printf 'SO_Servidor=LINUX\r\nUsuario=SYSDBA\r\nSenha=%s\r\n' "$senha" >>"$inst/orla.ini"

# The server answers once it is up.
pronto=""
for _ in $(seq 1 50); do
    if "$SIGA" conexao --instalacao "$inst" >"$PASTA/conexao.txt" 2>&1; then pronto=1; break; fi
    sleep 0.2
done
if [ -z "$pronto" ]; then
    falha "siga conexao pelo servidor falhou: $(cat "$PASTA/conexao.txt")"
    exit 1
fi
grep -qF "Base: localhost:$banco" "$PASTA/conexao.txt" || falha "a conexão não passou pelo servidor: $(head -3 "$PASTA/conexao.txt")"

resumo() {
    (cd "$1" && for f in *.txt; do
        [ -e "$f" ] || continue
        echo "== $f"
        awk 'NR == 1 { $0 = substr($0, 1, 16) "                  " substr($0, 35) } { print }' "$f"
    done)
}
gerar() {
    local instalacao="$1" mes="$2" saida="$3"
    shift 3
    timeout 300 "$SIGA" gerar --instalacao "$instalacao" --mes "$mes" --unidade 1234 --nome "SECRETARIO DE TESTE" \
        --cpf 52998224725 --data-mandato 01/01/2009 --tipo-ato 1 --saida "$saida" "$@"
}
dotacoes() {
    echo "select count(*), count(DT_INSERIR), min(DT_INSERIR), max(DT_INSERIR) from DESDIS;" |
        timeout 60 "$ISQL" -q -user SYSDBA -password "$senha" "localhost:$banco" 2>&1 | tr -s ' \n' ' '
}

# The budget lines held by another user: the January run waits, then gives up.
antes=$(dotacoes)
fifo="$PASTA/isql.fifo"
mkfifo "$fifo"
"$ISQL" -q -user SYSDBA -password "$senha" "localhost:$banco" <"$fifo" >"$PASTA/isql.txt" 2>&1 &
pid_isql=$!
exec 7>"$fifo"
echo "update DESDIS set DT_INSERIR = DT_INSERIR;" >&7
sleep 1
saida_cmd=$(gerar "$inst" 01 "$PASTA/bloqueada" 2>&1)
rc=$?
echo "rollback; exit;" >&7
exec 7>&-
wait "$pid_isql" 2>/dev/null
[ "$rc" -eq 2 ] || falha "com as dotações bloqueadas a geração saiu com $rc: $saida_cmd"
grep -qF "as dotações (DESDIS) estão em uso por outro usuário" <<<"$saida_cmd" ||
    falha "com as dotações bloqueadas falta a mensagem: $saida_cmd"
[ -z "$(ls "$PASTA/bloqueada"/*.txt 2>/dev/null)" ] || falha "com as dotações bloqueadas a geração gravou arquivos"
[ "$(dotacoes)" = "$antes" ] || falha "com as dotações bloqueadas a base mudou: $antes -> $(dotacoes)"

# March before January (January stamps the budget lines), each through the server and
# on the embedded engine.
for mes in 03 01; do
    gerar "$PASTA/embutida" $mes "$PASTA/embutida-$mes" >"$PASTA/embutida-$mes.txt" 2>&1
    rc_e=$?
    gerar "$inst" $mes "$PASTA/servidor-$mes" >"$PASTA/servidor-$mes.txt" 2>&1
    rc_s=$?
    if [ "$rc_s" -ne "$rc_e" ] || { [ "$rc_s" -ne 0 ] && [ "$rc_s" -ne 1 ]; }; then
        falha "mês $mes: pelo servidor saiu com $rc_s, embutido com $rc_e: $(head -c 3000 "$PASTA/servidor-$mes.txt")"
        continue
    fi
    if [ "$(ls "$PASTA/servidor-$mes"/*.txt | wc -l)" -lt 20 ]; then
        falha "mês $mes: pelo servidor gravou poucos arquivos"
    fi
    for f in "$PASTA/servidor-$mes"/*.txt; do
        defeito=$(arquivo_inteiro "$f")
        [ -z "$defeito" ] || falha "mês $mes: $defeito"
    done
    if ! diff <(resumo "$PASTA/embutida-$mes") <(resumo "$PASTA/servidor-$mes") >"$PASTA/diferenca-$mes.txt"; then
        falha "mês $mes: pelo servidor os arquivos diferem: $(head -5 "$PASTA/diferenca-$mes.txt")"
    fi
done

# A wrong password: the server's refusal, said clearly.
sed -i 's/^Senha=.*$/Senha=senha-errada\r/' "$inst/orla.ini"
saida_cmd=$(gerar "$inst" 03 "$PASTA/senha-errada" 2>&1)
rc=$?
[ "$rc" -eq 2 ] || falha "senha errada: saiu com $rc"
grep -qF "Your user name and password are not defined" <<<"$saida_cmd" || falha "senha errada: falta a recusa do servidor: $saida_cmd"
grep -qF "senha-errada" <<<"$saida_cmd" && falha "senha errada: a mensagem mostra a senha"

echo "servidor: $falhas falhas"
[ "$falhas" -eq 0 ]
