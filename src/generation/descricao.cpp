/*
 * Checks a file description's shape and builds the text of single fields of a record.
 * problemasDescricao gathers every fault as a Portuguese line that begins with the file's number
 * and name, and validarDescricao joins those lines into one ErroDescricaoTce. The number and
 * amount builders first add any digits the framing will cut to the caller's Estouro list, then
 * return the framed text, so the caller can log overflows after the record is built.
 */
#include "generation/descricao.h"

#include "format/funcoes.h"
#include "format/utf8.h"

namespace siga::generation {

std::vector<std::string> problemasDescricao(const FormaDescricao& f) {
    std::vector<std::string> p;
    const std::string nome = "Arquivo " + std::to_string(f.numero) + " (" + f.nomeArquivo + "): ";
    if (f.numero <= 0) p.push_back(nome + "número do arquivo inválido.");
    if (f.nomeArquivo.empty()) p.push_back(nome + "nome do arquivo vazio.");
    const auto tamanhoTag = format::comprimento(f.tag);
    if (tamanhoTag == 0 || tamanhoTag > static_cast<std::size_t>(LARGURA_TAG))
        p.push_back(nome + "tag do header deve ter de 1 a 15 caracteres.");
    if (f.campos.empty()) p.push_back(nome + "nenhum campo descrito.");
    // The sum is a long long, so adding many int widths cannot overflow before it is compared with
    // the record length.
    long long soma = 0;
    int sequencias = 0;
    for (std::size_t i = 0; i < f.campos.size(); ++i) {
        const auto& c = f.campos[i];
        const std::string campo = "campo " + std::to_string(i + 1) + " \"" + c.nome + "\" ";
        // Every width goes into the sum, zero or negative ones too, so a bad width usually also
        // shows up as a sum mismatch.
        soma += c.largura;
        if (c.largura <= 0) p.push_back(nome + campo + "com largura " + std::to_string(c.largura) + ".");
        if (c.ehSequencia) {
            ++sequencias;
            if (i + 1 != f.campos.size()) p.push_back(nome + campo + "(sequência) não é o último campo.");
            if (c.largura != LARGURA_SEQUENCIA)
                p.push_back(nome + campo + "(sequência) deve ter largura 10.");
        } else if (!c.temValor) {
            p.push_back(nome + campo + "sem conteúdo definido.");
        }
    }
    // Both zero and two sequence fields land here; with two, the earlier one has also been
    // reported as not last.
    if (sequencias != 1)
        p.push_back(nome + "o número de sequência deve aparecer uma vez, como último campo.");
    if (soma != f.comprimentoRegistro)
        p.push_back(nome + "a soma das larguras (" + std::to_string(soma) +
                    ") difere do comprimento do registro (" +
                    std::to_string(f.comprimentoRegistro) + ").");
    return p;
}

void validarDescricao(const FormaDescricao& forma) {
    const auto problemas = problemasDescricao(forma);
    if (problemas.empty()) return;
    std::string mensagem = "Descrição de arquivo inválida:";
    for (const auto& p : problemas) mensagem += "\n" + p;
    throw ErroDescricaoTce(mensagem);
}

std::string textoDoCampo(int largura, std::string_view texto) {
    return format::FORMATA_TEXTO(largura, format::TIRA_ENTER(texto));
}

std::string digitosAlemDaLargura(std::string_view texto, int largura) {
    const std::string digitos = format::SO_NUMEROS(texto);
    // For example, if SO_NUMEROS of "00.1234" gives "001234", the significant part is "1234": with
    // width 3 it is returned, and with width 4 the result is empty. Text of only zeros, or with no
    // digits, returns empty.
    const auto primeiro = digitos.find_first_not_of('0');
    if (primeiro == std::string::npos) return {};
    const std::string significativos = digitos.substr(primeiro);
    // A negative width counts as 0, so any significant digit is then beyond it.
    if (significativos.size() <= static_cast<std::size_t>(largura < 0 ? 0 : largura)) return {};
    return significativos;
}

std::string montaCampoNumero(int largura, std::string_view texto, const std::string& nome,
                             std::vector<Estouro>& estouros) {
    std::string digitos = digitosAlemDaLargura(texto, largura);
    if (!digitos.empty()) estouros.push_back(Estouro{nome, largura, std::move(digitos)});
    return textoDoCampo(largura, format::FORMATA_NUMERO(texto, largura));
}

int digitosQueCabemNoValor(std::string_view texto, int largura) {
    // The text is trimmed before the sign is tested, so " -12,50" with width 5 keeps 4 digits.
    return format::apara(texto).substr(0, 1) == "-" ? largura - 1 : largura;
}

std::string digitosDoValorAlemDaLargura(std::string_view texto, int largura) {
    return digitosAlemDaLargura(texto, digitosQueCabemNoValor(texto, largura));
}

std::string montaCampoValor(int largura, std::string_view texto, const std::string& nome,
                            std::vector<Estouro>& estouros) {
    std::string digitos = digitosDoValorAlemDaLargura(texto, largura);
    // The logged width is the number of digits that fit, not the field width, so a negative amount
    // is reported with one digit fewer.
    if (!digitos.empty()) estouros.push_back(Estouro{nome, digitosQueCabemNoValor(texto, largura), std::move(digitos)});
    return textoDoCampo(largura, format::FORMATA_VALOR(texto, largura));
}

}  // namespace siga::generation
