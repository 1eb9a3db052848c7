#pragma once
// An editable list of rows read once from one table: the grid of a relationship or
// utility screen sits on it. The rows are read in one statement and kept in memory; the
// user's edits stay in memory until they are applied, in one transaction, each changed row
// updating only its changed columns and only while those columns still hold the values
// read (the optimistic check: a row another user changed meanwhile is not overwritten).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "database/conexao.h"
#include "database/valor.h"

namespace siga::database {

struct DefinicaoListaEditavel {
    // The table the edits are written to. Table and column names are fixed in the program
    // text: nothing typed by a user ever becomes a name in a statement.
    std::string tabela;
    // The statement that reads the rows; it returns the key and editable columns by name.
    std::string selecao;
    std::vector<std::string> chave;      // columns that identify a row of the table
    std::vector<std::string> editaveis;  // columns the user may change
};

class ListaEditavel {
public:
    explicit ListaEditavel(DefinicaoListaEditavel definicao);

    // Reads every row of the selection (dropping what was there, edits included).
    void carregar(Transacao& t, const std::vector<Valor>& parametros = {});

    std::size_t linhas() const { return valores_.size(); }
    std::size_t colunas() const { return nomes_.size(); }
    const std::string& nomeColuna(std::size_t c) const { return nomes_.at(c); }
    // Index of a column (by name, without regard to case), or -1.
    int indiceColuna(std::string_view nome) const;
    bool editavel(std::size_t c) const;

    // The value shown (the edit, when there is one) and the value read.
    const Valor& valor(std::size_t linha, std::size_t coluna) const;
    const Valor& original(std::size_t linha, std::size_t coluna) const;
    bool alterada(std::size_t linha, std::size_t coluna) const;
    bool alterada(std::size_t linha) const;
    // Some edit is waiting to be applied.
    bool pendente() const;

    // Edits a cell. Throws std::invalid_argument for a column that is not editable and
    // std::out_of_range for a cell outside the list. Giving back the value read undoes
    // the edit.
    void definir(std::size_t linha, std::size_t coluna, Valor v);

    // Writes the edits in `t`: one UPDATE per changed row, of its changed columns, that
    // requires each of them to still hold the value read. Returns the rows that no longer
    // matched (another user changed them); nothing is committed here: the caller commits
    // when the list is empty and rolls back otherwise. Database errors go to the caller.
    std::vector<std::size_t> aplicar(Transacao& t) const;

    // After the commit: the values written become the values read.
    void confirmar();
    // Drops every edit.
    void descartar();
    // Reads again, for the given rows, the values now in the table as the values read,
    // keeping the user's edits (a column the user did not edit takes the new value too):
    // after a conflict the user sees what the other user wrote
    // and a new apply writes over it knowingly. A row no longer in the table loses its
    // edits (there is nothing left to write to); those rows are returned.
    std::vector<std::size_t> releituraOriginais(Transacao& t, const std::vector<std::size_t>& linhas);

    const DefinicaoListaEditavel& definicao() const { return def_; }

private:
    std::size_t indiceObrigatorio(std::string_view nome) const;

    DefinicaoListaEditavel def_;
    std::vector<std::string> nomes_;
    std::vector<bool> editavel_;
    std::vector<std::size_t> colunasChave_;
    std::vector<std::vector<Valor>> originais_;
    std::vector<std::vector<Valor>> valores_;
};

}  // namespace siga::database
