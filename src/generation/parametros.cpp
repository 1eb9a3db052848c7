/*
 * Reads and checks the text a user types for a run, turning it into values that only exist when
 * they are valid. Mes, Cpf, DataMandato, TipoAto and UnidadeGestora are built only through their
 * static factories, which return nullopt on bad text, so every object that exists holds a valid
 * value. lerParametros chains these factories in the screen's order and stops at the first
 * refusal. The installation's own checks run at two fixed points in that chain.
 */
#include "generation/parametros.h"

#include "courttables/tabela.h"
#include "format/funcoes.h"
#include "generation/geracao.h"

namespace siga::generation {

// Built once on first call. doisDigitos and texto index it with numero_ - 1, which stays in range
// because a Mes can only come from de, and de takes only 1..12.
const std::vector<std::string>& MESES() {
    static const std::vector<std::string> meses = {
        "01 - Janeiro", "02 - Fevereiro", "03 - Março",    "04 - Abril",
        "05 - Maio",    "06 - Junho",     "07 - Julho",    "08 - Agosto",
        "09 - Setembro", "10 - Outubro",  "11 - Novembro", "12 - Dezembro"};
    return meses;
}

namespace {

bool digito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<Mes> Mes::de(int numero) {
    if (numero < 1 || numero > 12) return std::nullopt;
    return Mes(numero);
}

// Only the first two characters count, and both must be digits: "03 - Março" gives 3, while "3 -
// Março" is refused because its second character is a space. "13 - ..." passes the digit test, but
// de then refuses it.
std::optional<Mes> Mes::daLista(std::string_view texto) {
    if (texto.size() < 2 || !digito(texto[0]) || !digito(texto[1])) return std::nullopt;
    return de((texto[0] - '0') * 10 + (texto[1] - '0'));
}

// At most two digits after format::apara: "3" and "03" give 3. "123" fails the length test, and
// "00" fails in de.
std::optional<Mes> Mes::doNumero(std::string_view texto) {
    texto = format::apara(texto);
    if (texto.empty() || texto.size() > 2) return std::nullopt;
    int n = 0;
    for (char c : texto) {
        if (!digito(c)) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return de(n);
}

std::string Mes::doisDigitos() const { return MESES()[static_cast<std::size_t>(numero_ - 1)].substr(0, 2); }

const std::string& Mes::texto() const { return MESES()[static_cast<std::size_t>(numero_ - 1)]; }

// Dots, dashes and spaces are skipped, and any other character refuses the whole text:
// "123.456.789-09" gives "12345678909". Eleven digits are required, with no check of the check
// digits.
std::optional<std::string> digitosDoCpf(std::string_view texto) {
    std::string digitos;
    for (char c : texto) {
        if (digito(c)) digitos += c;
        else if (c != '.' && c != '-' && c != ' ') return std::nullopt;
    }
    if (digitos.size() != 11) return std::nullopt;
    return digitos;
}

bool cpfResponsavelValido(std::string_view cpf) {
    const auto digitos = digitosDoCpf(cpf);
    if (!digitos) return false;
    // A CPF made of one repeated digit is refused here, before the check-digit test runs.
    if (digitos->find_first_not_of((*digitos)[0]) == std::string::npos) return false;
    return format::VALIDA_CPF_CNPJ(*digitos);
}

std::optional<Cpf> Cpf::de(std::string_view texto) {
    if (!cpfResponsavelValido(texto)) return std::nullopt;
    // Keeps the text exactly as typed. digitos() dereferences digitosDoCpf without testing it,
    // which holds only because this factory has already validated the text.
    return Cpf(std::string(texto));
}

std::string Cpf::digitos() const { return *digitosDoCpf(texto_); }

std::optional<DataMandato> DataMandato::de(std::string_view texto) {
    DataMandato d;
    // Blank text is a success, not a refusal: it gives a DataMandato with no date and empty text.
    if (format::EM_BRANCO(texto)) return d;
    const bool forma = texto.size() == 10 && texto[2] == '/' && texto[5] == '/' && digito(texto[0]) &&
                       digito(texto[1]) && digito(texto[3]) && digito(texto[4]) && digito(texto[6]) &&
                       digito(texto[7]) && digito(texto[8]) && digito(texto[9]);
    if (!forma) return std::nullopt;
    // n(i, k) reads k digits starting at position i. For "05/02/2021" the Data gets 2021, 2, 5
    // (year, month, day), and valida() then refuses dates that do not exist, such as "31/02/2021".
    const auto n = [&](std::size_t i, std::size_t k) {
        int v = 0;
        for (std::size_t j = i; j < i + k; ++j) v = v * 10 + (texto[j] - '0');
        return v;
    };
    const format::Data data(n(6, 4), n(3, 2), n(0, 2));
    if (!data.valida()) return std::nullopt;
    d.data_ = data;
    d.texto_ = std::string(texto);
    return d;
}

const std::vector<std::string>& TipoAto::TIPOS() {
    static const std::vector<std::string> tipos = {"1 - Lei", "2 - Decreto", "3 - Portaria", "4 - Outros"};
    return tipos;
}

std::optional<TipoAto> TipoAto::de(std::string_view texto) {
    const std::string_view t = format::apara(texto);
    // A single digit 1..4 or an exact list text is accepted: both "2" and "2 - Decreto" give 2.
    // The list's position i maps to number i + 1.
    if (t.size() == 1 && t[0] >= '1' && t[0] <= '4') return TipoAto(t[0] - '0');
    for (std::size_t i = 0; i < TIPOS().size(); ++i)
        if (t == TIPOS()[i]) return TipoAto(static_cast<int>(i) + 1);
    return std::nullopt;
}

std::optional<UnidadeGestora> UnidadeGestora::de(std::string_view texto) {
    if (format::EM_BRANCO(texto)) return std::nullopt;
    // A negative number is refused. The text is kept as typed for the records, and the number is
    // kept for the statements.
    const auto n = courttables::inteiroDeTexto(texto);
    if (!n || *n < 0) return std::nullopt;
    return UnidadeGestora(std::string(texto), *n);
}

std::variant<ParametrosGeracao, RecusaEntrada> lerParametros(const EntradasDigitadas& e,
                                                             const VerificacoesDaInstalacao& instalacao) {
    using namespace mensagens;
    // Refusals built here put the focus on the field they name. Refusals from the installation
    // keep the focus their own message carries.
    const auto recusa = [](Entrada campo, std::string texto, Icone icone = Icone::Informacao) {
        return RecusaEntrada{campo, Mensagem{TITULO, std::move(texto), icone, campo}};
    };
    const auto daInstalacao = [](Mensagem m) { return RecusaEntrada{m.foco, std::move(m)}; };

    const auto mes = Mes::daLista(e.mes);
    if (!mes) return recusa(Entrada::Mes, ESCOLHA_MES);
    // The installation's check runs right after the month, so its message comes before any refusal
    // of name, CPF or later fields.
    if (instalacao.aposMes)
        if (auto m = instalacao.aposMes(*mes)) return daInstalacao(std::move(*m));

    if (format::EM_BRANCO(e.nome)) return recusa(Entrada::Nome, NOME_VAZIO);
    if (format::EM_BRANCO(e.cpf)) return recusa(Entrada::Cpf, CPF_VAZIO);
    const auto cpf = Cpf::de(e.cpf);
    if (!cpf) return recusa(Entrada::Cpf, CPF_INVALIDO);
    const auto data = DataMandato::de(e.dataMandato);
    if (!data) return recusa(Entrada::DataMandato, DATA_MANDATO_INVALIDA);
    std::optional<TipoAto> ato;
    if (!format::EM_BRANCO(e.tipoAto)) {
        ato = TipoAto::de(e.tipoAto);
        // An act type that is filled in but not recognised is refused with no field focused. A
        // blank one leaves tipoAto empty.
        if (!ato) return recusa(Entrada::Nenhuma, TIPO_ATO_INVALIDO);
    }

    if (format::EM_BRANCO(e.pastaSaida)) return recusa(Entrada::Caminho, CAMINHO_INVALIDO);
    if (instalacao.aposPasta)
        if (auto m = instalacao.aposPasta(e.pastaSaida)) return daInstalacao(std::move(*m));

    if (format::EM_BRANCO(e.entidade)) return recusa(Entrada::Entidade, ESCOLHA_ENTIDADE);
    if (format::EM_BRANCO(e.unidade)) return recusa(Entrada::Unidade, UNIDADE_VAZIA, Icone::Aviso);
    const auto unidade = UnidadeGestora::de(e.unidade);
    if (!unidade) return recusa(Entrada::Unidade, UNIDADE_NAO_NUMERICA, Icone::Aviso);

    // naoExportarIniciais is derived from the month: it is false only for January, the month the
    // initial files go with.
    return ParametrosGeracao{*mes,         e.nome,         *cpf,     *data,
                             ato,          e.pastaSaida,   e.entidade, e.nomeEntidade,
                             *unidade,     !mes->janeiro(), e.somentePreenchidos};
}

std::optional<std::string> exercicioDivergente(std::string_view banco, std::string_view doBanco,
                                               std::string_view doIni) {
    doBanco = format::apara(doBanco);
    doIni = format::apara(doIni);
    // Nothing is reported when either year is blank or both are equal after format::apara.
    if (doBanco.empty() || doIni.empty() || doBanco == doIni) return std::nullopt;
    return mensagens::exercicioDeOutroAno(banco, doBanco, doIni);
}

}  // namespace siga::generation
