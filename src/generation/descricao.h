#pragma once
// A court file's detail record described as data: the record length and the ordered
// fields, each with its name, its width and how its text is built from the row being
// written. The record type is the first field and the sequence number (made with
// `CampoTce<L>::sequencia()`) the last; the writer fills the sequence number in.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/valor.h"
#include "generation/registro.h"

namespace siga::generation {

// A description that cannot produce its records (widths that do not add up ...).
class ErroDescricaoTce : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// How the framing finishes a field's text before FORMATA_TEXTO of the width.
enum class Formato {
    Texto,   // as built
    Numero,  // FORMATA_NUMERO of the width; a number with more digits than the width is
             // cut as the layout says, and reported
    Valor,   // an amount's VALOR_TEXTO, then FORMATA_VALOR of the width; an amount with
             // more digits than the width is cut as the layout says, and reported
    // Written as built, like Texto; they say what the field holds, for whoever checks a
    // file against its description:
    Data,          // FORMATA_DATA: ddmmyyyy, or spaces for no date
    ValorEscrito,  // an amount: framed by the writer from the field's `quantia`, or by the
                   // file's code (ArquivoEmGeracao::valor); the width's digits, zero-filled
};

// One field of a detail record.
// A date field: ddmmyyyy.
inline constexpr int LARGURA_DATA = 8;

template <class Linha>
struct CampoTce {
    std::string nome;  // as the court's layout names it: "Unidade Gestora", "Exercício" ...
    int largura = 0;
    // The field's text for a row. Empty only for the sequence number.
    std::function<std::string(const Linha&)> valor;
    Formato formato = Formato::Texto;
    bool ehSequencia = false;
    // An amount field built with `quantia`: the amount of the row, the field's name and the
    // record's key as the error log gives them (no key: the description's).
    std::function<database::Valor(const Linha&)> montante = {};
    std::function<std::string(const Linha&)> rotuloMontante = {};
    std::function<std::string(const Linha&)> chaveMontante = {};
    // Digits a field's own rule cut off its number (empty when nothing was cut): logged as
    // any number wider than its field.
    std::function<std::string(const Linha&)> cortado = {};

    static CampoTce sequencia() { return CampoTce{"Sequencial", LARGURA_SEQUENCIA, {}, Formato::Texto, true}; }
    static CampoTce tipoRegistro() {
        return CampoTce{"Tipo de Registro", 1, [](const Linha&) { return std::string(TIPO_DETALHE); }};
    }
    static CampoTce brancos(std::string nome, int largura) {
        return CampoTce{std::move(nome), largura, [](const Linha&) { return std::string(); }};
    }
    static CampoTce fixo(std::string nome, int largura, std::string texto) {
        return CampoTce{std::move(nome), largura, [texto = std::move(texto)](const Linha&) { return texto; }};
    }
    // A number field: the builder gives the number's text (separators allowed); the
    // framing applies FORMATA_NUMERO of the width.
    static CampoTce numero(std::string nome, int largura, std::function<std::string(const Linha&)> f) {
        return CampoTce{std::move(nome), largura, std::move(f), Formato::Numero};
    }
    // An amount field: the builder gives VALOR_TEXTO of the amount; the framing applies
    // FORMATA_VALOR of the width.
    static CampoTce monetario(std::string nome, int largura, std::function<std::string(const Linha&)> f) {
        return CampoTce{std::move(nome), largura, std::move(f), Formato::Valor};
    }
    // A date field: the builder gives FORMATA_DATA of the date (eight spaces for none).
    static CampoTce data(std::string nome, std::function<std::string(const Linha&)> f) {
        return CampoTce{std::move(nome), LARGURA_DATA, std::move(f), Formato::Data};
    }
    // An amount the file's code has framed already (ArquivoEmGeracao::valor, which logs a
    // null or too wide amount under the record's key): written as given.
    static CampoTce valorEscrito(std::string nome, int largura, std::function<std::string(const Linha&)> f) {
        return CampoTce{std::move(nome), largura, std::move(f), Formato::ValorEscrito};
    }
    // An amount of the row, framed by the writer with the field's width (VALOR_TEXTO with 2
    // decimals, FORMATA_VALOR): a null amount goes as zero, a wider one is cut as the layout
    // says, and either is logged naming `rotulo` and the record's key (`chave`, or the
    // description's), in the order of the fields, before any number cut in the record.
    static CampoTce quantia(std::string nome, int largura, std::function<database::Valor(const Linha&)> f,
                            std::function<std::string(const Linha&)> rotulo,
                            std::function<std::string(const Linha&)> chave = {}) {
        CampoTce c{std::move(nome), largura, {}, Formato::ValorEscrito};
        c.montante = std::move(f);
        c.rotuloMontante = std::move(rotulo);
        c.chaveMontante = std::move(chave);
        return c;
    }
    static CampoTce quantia(std::string nome, int largura, std::function<database::Valor(const Linha&)> f,
                            std::string rotulo, std::function<std::string(const Linha&)> chave = {}) {
        return quantia(std::move(nome), largura, std::move(f),
                       [rotulo = std::move(rotulo)](const Linha&) { return rotulo; }, std::move(chave));
    }
};

template <class Linha>
struct DescricaoArquivo {
    int comprimentoRegistro = 0;
    std::vector<CampoTce<Linha>> campos;
    // The record's key in the error log (a number wider than its field); without it the
    // record is named by its sequence number.
    std::function<std::string(const Linha&)> chave = {};
};

// What the checks of a description look at, without the builders' row type.
struct FormaCampo {
    std::string nome;
    int largura = 0;
    bool temValor = false;
    bool ehSequencia = false;
    Formato formato = Formato::Texto;
};
struct FormaDescricao {
    int numero = 0;
    std::string nomeArquivo;
    std::string tag;
    int comprimentoRegistro = 0;
    std::vector<FormaCampo> campos;
};

template <class Linha>
std::vector<FormaCampo> formaDosCampos(const DescricaoArquivo<Linha>& d) {
    std::vector<FormaCampo> v;
    for (const auto& c : d.campos)
        v.push_back(FormaCampo{c.nome, c.largura, c.valor || c.montante, c.ehSequencia, c.formato});
    return v;
}

// Every fault of a description, in Portuguese; empty when it is sound: the widths add
// up to the record length, every width is positive, every field but the sequence
// number has a builder, the sequence number (width 10) is the last field and occurs
// once, the file has a number, a name and a tag of 1 to 15 characters.
std::vector<std::string> problemasDescricao(const FormaDescricao& forma);

// Throws ErroDescricaoTce listing every fault of the description.
void validarDescricao(const FormaDescricao& forma);

// One field's text as it goes into a record: CR and LF removed, then FORMATA_TEXTO.
std::string textoDoCampo(int largura, std::string_view texto);

// A number wider than its field: what the error log says of it.
struct Estouro {
    std::string campo;
    int largura = 0;
    std::string digitos;  // the number's significant digits
};

// The significant digits of a number field's text (SO_NUMEROS without leading zeros)
// when there are more of them than `largura`; empty otherwise.
std::string digitosAlemDaLargura(std::string_view texto, int largura);

// The detail record of a row, with its sequence number; refused (ErroRegistroTce) when
// its length differs from the declared one. Number fields wider than their width are
// added to `estouros`. The amount fields (`quantia`, their `montante`) are framed by
// `enquadra(valor, largura, rotulo, chave)`, which logs what it must.
template <class Linha, class Enquadra>
std::string montaRegistro(const DescricaoArquivo<Linha>& d, const Linha& linha, int sequencia,
                          const std::string& nomeArquivo, std::vector<Estouro>& estouros, Enquadra&& enquadra);
// A description without amount fields of its own.
template <class Linha>
std::string montaRegistro(const DescricaoArquivo<Linha>& d, const Linha& linha, int sequencia,
                          const std::string& nomeArquivo, std::vector<Estouro>& estouros);

std::string montaCampoNumero(int largura, std::string_view texto, const std::string& nome,
                             std::vector<Estouro>& estouros);
std::string montaCampoValor(int largura, std::string_view texto, const std::string& nome,
                            std::vector<Estouro>& estouros);
// The digits FORMATA_VALOR of the width keeps for an amount: the width, or one less for a
// negative amount, whose sign takes a place.
int digitosQueCabemNoValor(std::string_view texto, int largura);
// The digits of an amount's text beyond what FORMATA_VALOR of the width keeps; empty
// when it fits.
std::string digitosDoValorAlemDaLargura(std::string_view texto, int largura);
// Throws ErroRegistroTce when the record (in characters) is not `esperado` long.
void confereComprimento(const std::string& registro, int esperado, const std::string& nomeArquivo,
                        int sequencia);

template <class Linha, class Enquadra>
std::string montaRegistro(const DescricaoArquivo<Linha>& d, const Linha& linha, int sequencia,
                          const std::string& nomeArquivo, std::vector<Estouro>& estouros, Enquadra&& enquadra) {
    std::string registro;
    registro.reserve(static_cast<std::size_t>(d.comprimentoRegistro > 0 ? d.comprimentoRegistro : 0));
    for (const auto& campo : d.campos) {
        if (campo.ehSequencia)
            registro += textoDoCampo(campo.largura, campoSequencia(sequencia));
        else if (campo.montante)
            registro += textoDoCampo(
                campo.largura,
                enquadra(campo.montante(linha), campo.largura, campo.rotuloMontante(linha),
                         campo.chaveMontante ? campo.chaveMontante(linha)
                         : d.chave          ? d.chave(linha)
                                            : "REGISTRO " + std::to_string(sequencia)));
        else if (!campo.valor)
            registro += textoDoCampo(campo.largura, "");
        else if (campo.formato == Formato::Numero)
            registro += montaCampoNumero(campo.largura, campo.valor(linha), campo.nome, estouros);
        else if (campo.formato == Formato::Valor)
            registro += montaCampoValor(campo.largura, campo.valor(linha), campo.nome, estouros);
        else
            registro += textoDoCampo(campo.largura, campo.valor(linha));
        if (campo.cortado) {
            std::string digitos = campo.cortado(linha);
            if (!digitos.empty()) estouros.push_back(Estouro{campo.nome, campo.largura, std::move(digitos)});
        }
    }
    confereComprimento(registro, d.comprimentoRegistro, nomeArquivo, sequencia);
    return registro;
}

template <class Linha>
std::string montaRegistro(const DescricaoArquivo<Linha>& d, const Linha& linha, int sequencia,
                          const std::string& nomeArquivo, std::vector<Estouro>& estouros) {
    return montaRegistro(d, linha, sequencia, nomeArquivo, estouros,
                         [&](const database::Valor&, int, const std::string& rotulo, const std::string&) -> std::string {
                             throw ErroDescricaoTce("Arquivo " + nomeArquivo + ": o valor \"" + rotulo +
                                                    "\" não tem quem o grave.");
                         });
}

}  // namespace siga::generation
