#!/usr/bin/env bash
# Bad inputs, one table: what a user edits by hand or receives from elsewhere, damaged in
# the ways it gets damaged. Each case gives the exit status and the clear message it must
# give, and afterwards nothing is lost:
#   - the budget lines (DESDIS) in the database are as they were when the run is refused
#     before it gets under way (a January run stamps them before its first file);
#   - the output folder holds only whole court files, and the court file of an earlier
#     run that was left there is untouched unless the run got as far as rewriting it;
#   - the installation's settings and tables are as they were.
#
#   entradas_ruins.sh SIGA PASTA
set -uo pipefail
export LC_ALL=C.UTF-8
source "$(dirname "$0")/comum.sh"

SIGA="$1"
PASTA="$2"
rm -rf "$PASTA"
mkdir -p "$PASTA"
"$SIGA" demo "$PASTA/base" >/dev/null || { echo "siga demo falhou" >&2; exit 1; }

ISQL="$(command -v isql-fb || command -v isql || true)"
raiz=0
[ "$(id -u)" -eq 0 ] && raiz=1

# The reference: one undisturbed March run, for a court file to leave in the output folder.
"$SIGA" gerar --instalacao "$PASTA/base" --mes 03 --unidade 1234 --nome TESTE --cpf 52998224725 \
    --data-mandato 01/01/2009 --tipo-ato 1 --saida "$PASTA/referencia" >/dev/null 2>&1
[ -f "$PASTA/referencia/Empenho.txt" ] || { echo "a geração de referência não gravou Empenho.txt" >&2; exit 1; }

falhas=0
casos=0
montado=""
imutavel=""

# The budget lines as the database holds them.
dotacoes() {
    if [ -z "$ISQL" ]; then echo "sem isql"; return; fi
    local banco="$1"
    [ -f "$banco" ] || { echo "sem base"; return; }
    echo "select count(*), count(DT_INSERIR), min(DT_INSERIR), max(DT_INSERIR) from DESDIS;" |
        timeout 60 "$ISQL" -q -user SYSDBA "$banco" 2>&1 | tr -s ' \n' ' '
}

# A fresh installation in $inst with an output folder $saida holding an earlier court file.
novo() {
    inst="$PASTA/casos/$1"
    saida="$inst/saida"
    rm -rf "$inst"
    mkdir -p "$PASTA/casos"
    cp -a "$PASTA/base" "$inst"
    sed -i "s#$PASTA/base/#$inst/#g" "$inst/orla.ini"
    rm -f "$inst/LOG_ERROS.XML"
    mkdir -p "$saida"
    cp -p "$PASTA/referencia/Empenho.txt" "$saida/Empenho.txt"
    banco="$inst/ARQ2012/ORLA2012.FDB"
    mes=01
    extra=()
    unidade=1234
    cpf=52998224725
    responsavel="SECRETARIO DE TESTE"
}

# caso NAME EXPECTED_STATUS MESSAGE PREPARE [--preservado]
#   PREPARE damages the installation (a function of this file); the run is January's,
#   so that a run that gets under way would stamp the budget lines.
caso() {
    local nome="$1" rc_esperado="$2" mensagem="$3" preparar="$4"
    casos=$((casos + 1))
    novo "$nome"
    $preparar
    local antes_dotacoes antes_saida antes_inst
    antes_dotacoes=$(dotacoes "$PASTA/base/ARQ2012/ORLA2012.FDB")
    [ -f "$banco" ] && antes_dotacoes=$(dotacoes "$banco")
    antes_saida=$( [ -d "$saida" ] && cd "$saida" && sha256sum -- * 2>/dev/null)
    antes_inst=$(cd "$inst" && find . \( -path ./saida -o -path ./cheio \) -prune -o -type f ! -name '*.FDB' ! -name 'LOG_ERROS.XML' ! -name TCMBAPARAM.ini -print0 | sort -z | xargs -0 sha256sum)

    local saida_cmd rc
    saida_cmd=$(timeout 120 "${comando[@]:-$SIGA}" gerar --instalacao "$inst" --mes "$mes" --unidade "$unidade" \
        --nome "$responsavel" --cpf "$cpf" --data-mandato 01/01/2009 --tipo-ato 1 --saida "${destino:-$saida}" \
        "${extra[@]}" 2>&1)
    rc=$?
    depois_preparar=${depois:-}
    [ -n "$depois_preparar" ] && $depois_preparar
    destino=""
    depois=""
    comando=()

    local erro=""
    if [ "$rc" -ne "$rc_esperado" ]; then
        erro="saiu com $rc (esperado $rc_esperado)"
    elif [ "$rc" -ge 128 ] && [ "$rc" -ne 130 ]; then
        erro="terminou por sinal ($rc)"
    elif ! grep -qF -- "$mensagem" <<<"$saida_cmd"; then
        erro="falta a mensagem \"$mensagem\""
    fi
    # Nothing lost.
    if [ -z "$erro" ] && [ -f "$banco" ] && [ "$rc" -eq 2 ] && [ -z "${reescreve:-}" ] && [ "$(dotacoes "$banco")" != "$antes_dotacoes" ]; then
        erro="a base de dados mudou: $antes_dotacoes -> $(dotacoes "$banco")"
    fi
    if [ -z "$erro" ] && [ -d "$saida" ]; then
        for f in "$saida"/*.txt; do
            [ -e "$f" ] || continue
            local defeito
            defeito=$(arquivo_inteiro "$f")
            [ -z "$defeito" ] || { erro="arquivo incompleto: $defeito"; break; }
        done
        if [ -z "$erro" ] && [ "$rc" -eq 2 ] && [ -z "${reescreve:-}" ]; then
            local depois_saida
            depois_saida=$(cd "$saida" && sha256sum -- * 2>/dev/null)
            [ "$depois_saida" = "$antes_saida" ] || erro="a pasta de saída mudou numa geração recusada"
        fi
    fi
    if [ -z "$erro" ]; then
        local depois_inst
        depois_inst=$(cd "$inst" && find . \( -path ./saida -o -path ./cheio \) -prune -o -type f ! -name '*.FDB' ! -name 'LOG_ERROS.XML' ! -name TCMBAPARAM.ini -print0 | sort -z | xargs -0 sha256sum)
        [ "$depois_inst" = "$antes_inst" ] || erro="um arquivo da instalação mudou"
    fi
    reescreve=""
    if [ -n "$erro" ]; then
        echo "FALHA [$nome]: $erro" >&2
        echo "$saida_cmd" | grep -v '^[A-Za-z_0-9]*\.txt ' | head -15 | sed 's/^/    /' >&2
        falhas=$((falhas + 1))
    else
        echo "ok    [$nome]"
    fi
}

# The same bytes every time (a compressed file's start, then numbers and NULs), so that
# the message is always the same.
binario() { { printf '\x1f\x8b\x08\x00\x00\x00'; seq 1 2000 | tr '\n' '\0'; } >"$1"; }
utf16() { iconv -f UTF-8 -t UTF-16 "$1" >"$1.16" && mv "$1.16" "$1"; }
tabela="TABDEF/PLANO_CONTAS_2012_BA.XML"

# --- orla.ini
orla_ausente() { rm "$inst/orla.ini"; }
orla_vazio() { : >"$inst/orla.ini"; }
orla_binario() { binario "$inst/orla.ini"; }
orla_truncado() { printf '[ORLA]\r\nAno=20' >"$inst/orla.ini"; }
orla_utf16() { utf16 "$inst/orla.ini"; }
caso orla_ausente 2 "orla.ini" orla_ausente
caso orla_vazio 2 'O valor de "Ano"' orla_vazio
caso orla_binario 2 "não é um arquivo de configurações válido: contém dados binários" orla_binario
caso orla_truncado 2 "Base de Dados do sistema não encontrada" orla_truncado
caso orla_utf16 2 "está gravado em UTF-16" orla_utf16

# --- TCMBAPARAM.ini: the remembered inputs, refused before anything is written.
tcmbaparam_binario() { binario "$inst/ARQ2012/TCMBAPARAM.ini"; }
tcmbaparam_utf16() {
    printf '[TCMBA]\r\nNOME=JOSE\r\n' >"$inst/ARQ2012/TCMBAPARAM.ini"
    utf16 "$inst/ARQ2012/TCMBAPARAM.ini"
}
caso tcmbaparam_binario 2 "TCMBAPARAM.ini\" não é um arquivo de configurações válido: contém dados binários" tcmbaparam_binario
caso tcmbaparam_utf16 2 "TCMBAPARAM.ini\" não é um arquivo de configurações válido: está gravado em UTF-16" tcmbaparam_utf16

# --- court tables: missing is refused before the run; damaged stops it at the first
# file that reads the table, naming the file and the fault.
tabela_ausente() { rm "$inst/$tabela"; }
tabela_vazia() { : >"$inst/$tabela"; reescreve=1; }
tabela_binaria() { binario "$inst/$tabela"; reescreve=1; }
tabela_truncada() { head -c 2000 "$PASTA/base/$tabela" >"$inst/$tabela"; reescreve=1; }
tabela_latin1() { iconv -f UTF-8 -t LATIN1 "$PASTA/base/$tabela" >"$inst/$tabela"; reescreve=1; }
tabela_sem_tipo() {
    sed -i 's#<FIELD attrname="TIPO" fieldtype="string" WIDTH="1"/>##; s# TIPO="[NS]"##' "$inst/$tabela"
    reescreve=1
}
caso tabela_ausente 2 'Não Foi Localizado o Arquivo de Parâmetros "ELENCO DE CONTA CONTÁBIL"' tabela_ausente
caso tabela_vazia 2 "PLANO_CONTAS_2012_BA.XML\" inválido: arquivo vazio" tabela_vazia
caso tabela_binaria 2 "PLANO_CONTAS_2012_BA.XML\" inválido: não é um documento XML" tabela_binaria
caso tabela_truncada 2 "está truncado" tabela_truncada
caso tabela_latin1 2 "declarado como UTF-8, mas com bytes inválidos em UTF-8" tabela_latin1
caso tabela_sem_tipo 2 "PLANO_CONTAS_2012_BA.XML\" inválido: falta a coluna TIPO" tabela_sem_tipo

# --- annexes
anexo_texto_em_valor() { sed -i '0,/VCRRA="[^"]*"/s//VCRRA="MUITO"/' "$inst/ARQ2012/LDOMETAS.XML"; reescreve=1; }
caso anexo_texto_em_valor 2 'Valor "MUITO" do campo "VCRRA" não é um número' anexo_texto_em_valor

# --- the database
base_falsa() { echo "isto não é uma base de dados" >"$banco"; }
base_outro_exercicio() {
    mkdir -p "$inst/ARQ2013"
    mv "$banco" "$inst/ARQ2013/ORLA2013.FDB"
    banco="$inst/ARQ2013/ORLA2013.FDB"
    sed -i 's/^Ano=2012/Ano=2013/' "$inst/orla.ini"
}
caso base_falsa 2 "Base de Dados do sistema não encontrada" base_falsa
caso base_outro_exercicio 2 "é do exercício 2012, mas o orla.ini indica o ano 2013" base_outro_exercicio

# --- the output folder
saida_e_arquivo() { : >"$inst/arquivo"; destino="$inst/arquivo/sub"; }
caso saida_e_arquivo 2 "Não é possível gravar na pasta \"$PASTA/casos/saida_e_arquivo/arquivo/sub\": ela não existe e não pôde ser criada (parte do caminho não é uma pasta)." saida_e_arquivo

saida_somente_leitura() {
    if [ "$raiz" -eq 1 ]; then
        chattr +i "$saida" 2>/dev/null && imutavel="$saida"
    else
        chmod 555 "$saida"
    fi
    depois=liberar_saida
}
liberar_saida() {
    [ -n "$imutavel" ] && chattr -i "$imutavel"
    imutavel=""
    chmod 755 "$saida"
}
if [ "$raiz" -eq 0 ] || chattr +i "$PASTA" 2>/dev/null; then
    [ "$raiz" -eq 1 ] && chattr -i "$PASTA"
    caso saida_somente_leitura 2 "/saida\": sem permissão de acesso." saida_somente_leitura
else
    echo "pulado [saida_somente_leitura]: sem chattr nesta máquina"
fi

# A full disk: a small folder of its own when it can be mounted, else a limit on the
# size of the files the run may write.
disco_cheio() {
    mkdir -p "$inst/cheio"
    if [ "$raiz" -eq 1 ] && mount -t tmpfs -o size=48k tmpfs "$inst/cheio" 2>/dev/null; then
        montado="$inst/cheio"
        cp -p "$PASTA/referencia/Empenho.txt" "$inst/cheio/Empenho.txt"
        saida="$inst/cheio"
    else
        comando=(bash -c 'trap "" XFSZ; ulimit -f 24; exec "$0" "$@"' "$SIGA")
    fi
    mes=03
    reescreve=1
    depois=desmontar
}
desmontar() {
    if [ -n "$montado" ]; then
        local de="$montado"
        montado=""
        # What it held is checked here, before the folder goes.
        for f in "$de"/*.txt; do
            [ -e "$f" ] || continue
            [ -z "$(arquivo_inteiro "$f")" ] || { echo "FALHA [disco_cheio]: $(arquivo_inteiro "$f")" >&2; falhas=$((falhas + 1)); }
        done
        [ -z "$(find "$de" -name '*.tmp')" ] || { echo "FALHA [disco_cheio]: temporário deixado" >&2; falhas=$((falhas + 1)); }
        umount "$de"
        saida="$inst/saida"
    fi
}
caso disco_cheio 2 "disco cheio" disco_cheio

# --- what is typed
nada() { :; }
mes_13() { mes=13; }
unidade_com_letra() { unidade=12a4; }
cpf_com_letras() { cpf=529982247AB; }
caso mes_13 2 'Mês inválido: "13"' mes_13
caso unidade_com_letra 2 'Nenhuma entidade contábil tem a Unidade Gestora "12a4"' unidade_com_letra
caso cpf_com_letras 2 'CPF inválido: "529982247AB"' cpf_com_letras
# Eleven digits that are no CPF (a wrong check digit; one digit eleven times): refused
# before anything is written, with the field named.
cpf_digito_errado() { cpf=12345678900; }
cpf_digitos_iguais() { cpf=11111111111; }
caso cpf_digito_errado 2 'O Campo CPF do Responsável não contém um CPF válido!' cpf_digito_errado
caso cpf_digitos_iguais 2 'O Campo CPF do Responsável não contém um CPF válido!' cpf_digitos_iguais

# A name Windows-1252 cannot hold: the run goes on, and the name is remembered whole.
nome_fora_1252() { responsavel="JOSÉ 日本 😀 DA SILVA"; mes=03; reescreve=1; depois=nome_guardado; }
nome_guardado() {
    grep -qF "NOME=JOSÉ 日本 😀 DA SILVA" "$inst/ARQ2012/TCMBAPARAM.ini" ||
        { echo "FALHA [nome_fora_1252]: o nome não foi guardado inteiro" >&2; falhas=$((falhas + 1)); }
}
caso nome_fora_1252 1 "Arquivos Gerados Com Erro" nome_fora_1252

# A run with errors, on a terminal: where its log is and how to get the report, never a
# button to click.
com_erros_no_terminal() { mes=03; reescreve=1; depois=sem_botao_no_terminal; }
sem_botao_no_terminal() {
    if grep -qF "Visualizar Erros" <<<"$saida_cmd"; then
        echo "FALHA [com_erros_no_terminal]: o terminal é mandado clicar em Visualizar Erros" >&2
        falhas=$((falhas + 1))
    fi
    if ! grep -qF "As ocorrências estão no log de erros: $inst/LOG_ERROS.XML" <<<"$saida_cmd"; then
        echo "FALHA [com_erros_no_terminal]: não diz onde está o log de erros" >&2
        falhas=$((falhas + 1))
    fi
}
caso com_erros_no_terminal 1 "siga relatorio-erros --instalacao \"$PASTA/casos/com_erros_no_terminal\" relatorio.pdf" \
    com_erros_no_terminal

echo "$casos casos, $falhas falhas"
[ "$falhas" -eq 0 ]
