#pragma once
// An in-memory table read from (and written back to) a data packet: the court tables,
// the budget-law annexes, the error log and the relationship files all live in one.
// Rows keep the order they were read or added in until the table is ordered.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "courttables/datapacket.h"

namespace siga::courttables {

// A misuse of a table: a field it does not have, a value its field cannot hold.
class ErroTabela : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An integer written as text ("12", " -3 "); nullopt when blank or not an integer.
std::optional<std::int64_t> inteiroDeTexto(std::string_view texto);

// A number written as text ("1.5", "1,5", "2E3"); nullopt when blank or not a number.
std::optional<double> realDeTexto(std::string_view texto);

class Tabela {
public:
    Tabela() = default;
    explicit Tabela(std::vector<Campo> campos);
    // `origem` names the table in messages (the file it came from).
    explicit Tabela(PacoteDados pacote, std::string origem = {});

    // Reads a packet file; throws ErroPacoteDados naming the file when it cannot.
    static Tabela carregar(const std::filesystem::path& arquivo);

    PacoteDados pacote() const;
    // Writes the table as a UTF-8 packet, safely (see gravarPacoteDados).
    void gravar(const std::filesystem::path& arquivo) const;

    const std::string& origem() const { return origem_; }
    const std::vector<Campo>& campos() const { return pacote_.campos; }
    const Atributos& parametros() const { return pacote_.parametros; }

    // Fields are named without regard to letter case, as the datasets do.
    std::optional<std::size_t> indiceCampo(std::string_view nome) const;
    bool temCampo(std::string_view nome) const { return indiceCampo(nome).has_value(); }
    // The field's index; throws ErroTabela when the table has no such field.
    std::size_t campo(std::string_view nome) const;

    std::size_t tamanho() const { return pacote_.linhas.size(); }
    bool vazia() const { return pacote_.linhas.empty(); }

    // Values. A row index out of range throws std::out_of_range.
    const Valor& valor(std::size_t linha, std::size_t campo) const;
    const Valor& valor(std::size_t linha, std::string_view campo) const;
    bool nulo(std::size_t linha, std::string_view campo) const { return !valor(linha, campo); }
    // The text of the value; empty for null.
    std::string texto(std::size_t linha, std::string_view campo) const;
    // nullopt for null or blank; throws ErroTabela when the value is not an integer.
    std::optional<std::int64_t> inteiro(std::size_t linha, std::string_view campo) const;
    // nullopt for null or blank; throws ErroTabela when the value is not a number.
    std::optional<double> real(std::size_t linha, std::string_view campo) const;

    // Appends a row with every value null; returns its index.
    std::size_t adicionarLinha();
    // Sets a value. A text field with a WIDTH keeps at most that many characters (a
    // longer value is cut, as the datasets do); a numeric field takes only a number and
    // throws ErroTabela otherwise.
    void definir(std::size_t linha, std::size_t campo, Valor valor);
    void definir(std::size_t linha, std::string_view campo, Valor valor);
    void definirInteiro(std::size_t linha, std::string_view campo, std::optional<std::int64_t> valor);
    void definirReal(std::size_t linha, std::string_view campo, std::optional<double> valor);
    void excluirLinha(std::size_t linha);
    void esvaziar();

    // The first row whose field holds exactly this text (never a null); a linear search.
    std::optional<std::size_t> localizar(std::string_view campo, std::string_view valor) const;
    // The rows, in table order, for which the condition holds.
    std::vector<std::size_t> filtrar(const std::function<bool(std::size_t)>& condicao) const;

    // Orders the rows by one or more fields, ascending, keeping the order of equal rows.
    // Nulls come first; numeric fields compare as numbers, others as text.
    void ordenarPor(std::string_view campo);
    void ordenarPor(const std::vector<std::string>& campos);

private:
    std::vector<Valor>& linhaValida(std::size_t linha);
    const std::vector<Valor>& linhaValida(std::size_t linha) const;

    PacoteDados pacote_;
    std::string origem_;
};

}  // namespace siga::courttables
