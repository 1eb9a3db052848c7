#pragma once
// The inputs of a generation run: what the user types (on the screen, or as options of
// `siga gerar`) read once, by one parser, into values that cannot be wrong: the month,
// the responsible official's CPF, the mandate date, the act type and the managing unit.
// The run takes only these.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "format/data.h"

namespace siga::generation {

enum class Icone { Informacao, Aviso, Erro, Nenhum };

// The input of the generation screen a message puts the focus on.
enum class Entrada { Nenhuma, Mes, Nome, Cpf, DataMandato, Caminho, Entidade, Unidade };

// A message box of the run: title, text (line breaks as "\r"), icon, and the input the
// screen puts the focus on.
struct Mensagem {
    std::string titulo;
    std::string texto;
    Icone icone = Icone::Informacao;
    Entrada foco = Entrada::Nenhuma;
};

// The month list of the generation screen, "01 - Janeiro" .. "12 - Dezembro".
const std::vector<std::string>& MESES();

// A reference month, 1 to 12.
class Mes {
public:
    // The month list's text: its first two characters are the month, 01 to 12.
    static std::optional<Mes> daLista(std::string_view texto);
    // The month as a number typed alone, "1" .. "12" or "01" .. "09".
    static std::optional<Mes> doNumero(std::string_view texto);
    static std::optional<Mes> de(int numero);

    int numero() const { return numero_; }
    std::string doisDigitos() const;        // "01" .. "12"
    const std::string& texto() const;       // the month list's text, "01 - Janeiro"
    // The initial files go with January runs only.
    bool janeiro() const { return numero_ == 1; }
    friend bool operator==(const Mes&, const Mes&) = default;

private:
    explicit Mes(int n) : numero_(n) {}
    int numero_;
};

// The eleven digits of a CPF as typed (dots, dash and spaces aside); nullopt when the text
// holds anything else or another number of digits. Says nothing of the check digits.
std::optional<std::string> digitosDoCpf(std::string_view texto);

// The responsible official's CPF: eleven digits (dots, dash and spaces aside) whose two
// check digits are right, and not one digit eleven times (those pass the check digits
// but belong to nobody).
bool cpfResponsavelValido(std::string_view cpf);

// A valid CPF of the responsible official, kept as typed: the records take its digits.
class Cpf {
public:
    static std::optional<Cpf> de(std::string_view texto);
    const std::string& texto() const { return texto_; }
    std::string digitos() const;
    operator const std::string&() const { return texto_; }

private:
    explicit Cpf(std::string t) : texto_(std::move(t)) {}
    std::string texto_;
};

// "Dt Ini. Mandato:": a valid date, or none.
class DataMandato {
public:
    DataMandato() = default;  // none
    // "dd/mm/aaaa"; a blank text is no date; nullopt for anything else.
    static std::optional<DataMandato> de(std::string_view texto);
    const std::optional<format::Data>& data() const { return data_; }
    // "dd/mm/aaaa", or "" without a date.
    const std::string& texto() const { return texto_; }
    operator const std::string&() const { return texto_; }

private:
    std::optional<format::Data> data_;
    std::string texto_;
};

// "Tipo de Ato Juridico:", 1 to 4, and its text on the screen's list.
class TipoAto {
public:
    // The list's texts, "1 - Lei" .. "4 - Outros".
    static const std::vector<std::string>& TIPOS();
    // The list's text or the number alone ("1" .. "4"), spaces aside.
    static std::optional<TipoAto> de(std::string_view texto);
    int numero() const { return numero_; }
    const std::string& texto() const { return TIPOS()[static_cast<std::size_t>(numero_ - 1)]; }

private:
    explicit TipoAto(int n) : numero_(n) {}
    int numero_;
};

// The managing unit code (TABEMPRESA.CODAUDESP): a whole number not below zero. The
// records write it as typed; the statements bind its number.
class UnidadeGestora {
public:
    static std::optional<UnidadeGestora> de(std::string_view texto);
    const std::string& texto() const { return texto_; }
    std::int64_t numero() const { return numero_; }
    operator const std::string&() const { return texto_; }

private:
    UnidadeGestora(std::string t, std::int64_t n) : texto_(std::move(t)), numero_(n) {}
    std::string texto_;
    std::int64_t numero_;
};

// What the user typed on the generation screen, or gave `siga gerar`, as text.
struct EntradasDigitadas {
    std::string mes;           // the month list text ("01 - Janeiro"); its first two characters count
    std::string nome;          // responsible official
    std::string cpf;
    std::string dataMandato;   // "Dt Ini. Mandato:" (dd/mm/aaaa), or empty
    std::string tipoAto;       // "1 - Lei" .. "4 - Outros", or empty
    std::string pastaSaida;    // "Salvo Arquivos em"
    std::string entidade;      // TABEMPRESA.EMPRESA
    std::string nomeEntidade;
    std::string unidade;       // managing unit code (TABEMPRESA.CODAUDESP)
    bool somentePreenchidos = true;  // "Mostrar Somente os Itens Preenchidos"
};

// The inputs of a run, read.
struct ParametrosGeracao {
    Mes mes;
    std::string nome;  // never blank
    Cpf cpf;
    DataMandato dataMandato;
    std::optional<TipoAto> tipoAto;
    std::string pastaSaida;  // never blank
    std::string entidade;    // never blank
    std::string nomeEntidade;
    UnidadeGestora unidade;
    bool naoExportarIniciais = false;  // follows the month: every month but January
    bool somentePreenchidos = true;
};

// An input refused: the message and the input it puts the focus on.
struct RecusaEntrada {
    Entrada campo = Entrada::Nenhuma;
    Mensagem mensagem;
};

// What the installation checks between the inputs, where the user meets it: the exercise
// year once the month is read, the output folder once its name is read. Each gives the
// message that refuses the run, or nothing.
struct VerificacoesDaInstalacao {
    std::function<std::optional<Mensagem>(const Mes&)> aposMes;
    std::function<std::optional<Mensagem>(const std::string& pasta)> aposPasta;
};

// Reads the inputs in the screen's order (month, name, CPF, mandate date, act type, folder,
// entity, unit) and gives the first refusal with its message, or the parameters.
std::variant<ParametrosGeracao, RecusaEntrada> lerParametros(const EntradasDigitadas& e,
                                                             const VerificacoesDaInstalacao& instalacao = {});

// The exercise year of the database (CADCLI.MEXER) against the installation's (orla.ini
// "Ano"): the message when both are given and differ.
std::optional<std::string> exercicioDivergente(std::string_view banco, std::string_view doBanco,
                                               std::string_view doIni);

}  // namespace siga::generation
