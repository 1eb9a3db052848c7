# What the robustness tests share.

# A whole court file: prints nothing when it is one, the first fault otherwise.
arquivo_inteiro() {
    awk -v nome="$(basename "$1")" '
        function erro(m) { print nome ":" NR ": " m; falhou = 1; exit }
        {
            if (substr($0, length($0), 1) != "\r") erro("linha sem CR LF")
            linha = substr($0, 1, length($0) - 1)
            if (NR > 1 && ultimo_tipo == "9") erro("registro depois do trailer")
            tipo = substr(linha, 1, 1)
            if (NR == 1) {
                if (tipo != "0" || length(linha) != 162) erro("header inválido")
            } else if (tipo == "9") {
                if (length(linha) != 11 || substr(linha, 2) + 0 != NR) erro("trailer não traz a contagem " NR)
            } else if (tipo != "1") {
                erro("tipo de registro \"" tipo "\"")
            }
            if (tipo != "9" && substr(linha, length(linha) - 9) + 0 != NR) erro("sequência fora de ordem")
            ultimo_tipo = tipo
        }
        END {
            if (falhou) exit 1
            if (NR == 0) { print nome ": vazio"; exit 1 }
            if (ultimo_tipo != "9") { print nome ": sem trailer (arquivo incompleto)"; exit 1 }
        }' "$1" || true
}
