/*
 * Holds a table's rows twice: as read in originais_ and as edited in valores_. Alongside them it
 * keeps the column names, an editable flag per column and the positions of the key columns, all
 * rebuilt by carregar. definir changes only valores_, the alterada checks compare the two copies,
 * and aplicar turns the differences into guarded UPDATEs. After the caller's commit or rollback,
 * confirmar, descartar or releituraOriginais bring the copies back in step. Every column index
 * follows the order of the selection's columns.
 */
#include "database/lista_editavel.h"

#include <stdexcept>

#include "format/texto.h"

namespace siga::database {

ListaEditavel::ListaEditavel(DefinicaoListaEditavel definicao) : def_(std::move(definicao)) {}

int ListaEditavel::indiceColuna(std::string_view nome) const {
    for (std::size_t i = 0; i < nomes_.size(); ++i)
        if (format::igualSemCaixa(nomes_[i], nome)) return static_cast<int>(i);
    return -1;
}

std::size_t ListaEditavel::indiceObrigatorio(std::string_view nome) const {
    const int i = indiceColuna(nome);
    if (i < 0)
        throw ErroBanco("A seleção de " + def_.tabela + " não traz a coluna " + std::string(nome) + ".");
    return static_cast<std::size_t>(i);
}

// A column index past the list reads as not editable instead of failing.
bool ListaEditavel::editavel(std::size_t c) const { return c < editavel_.size() && editavel_[c]; }

void ListaEditavel::carregar(Transacao& t, const std::vector<Valor>& parametros) {
    Comando c(t, def_.selecao);
    c.abrir(parametros);
    std::vector<std::vector<Valor>> lidos;
    nomes_.clear();
    for (std::size_t i = 0; i < c.colunas(); ++i) nomes_.push_back(c.nomeColuna(i));
    while (c.proxima()) {
        std::vector<Valor> linha;
        linha.reserve(nomes_.size());
        for (std::size_t i = 0; i < nomes_.size(); ++i) linha.push_back(c[i]);
        lidos.push_back(std::move(linha));
    }
    c.fechar();

    // The flags and key positions are rebuilt after the names, because both are looked up by name,
    // without regard to case, in the new selection.
    editavel_.assign(nomes_.size(), false);
    for (const auto& e : def_.editaveis) editavel_[indiceObrigatorio(e)] = true;
    colunasChave_.clear();
    for (const auto& k : def_.chave) colunasChave_.push_back(indiceObrigatorio(k));
    // Both copies start equal, so no row counts as changed right after loading.
    originais_ = lidos;
    valores_ = std::move(lidos);
}

const Valor& ListaEditavel::valor(std::size_t linha, std::size_t coluna) const {
    return valores_.at(linha).at(coluna);
}

const Valor& ListaEditavel::original(std::size_t linha, std::size_t coluna) const {
    return originais_.at(linha).at(coluna);
}

bool ListaEditavel::alterada(std::size_t linha, std::size_t coluna) const {
    return !(valor(linha, coluna) == original(linha, coluna));
}

bool ListaEditavel::alterada(std::size_t linha) const {
    // Only editable columns are compared, since definir refuses to change any other column.
    for (std::size_t c = 0; c < nomes_.size(); ++c)
        if (editavel_[c] && alterada(linha, c)) return true;
    return false;
}

bool ListaEditavel::pendente() const {
    for (std::size_t l = 0; l < valores_.size(); ++l)
        if (alterada(l)) return true;
    return false;
}

void ListaEditavel::definir(std::size_t linha, std::size_t coluna, Valor v) {
    if (linha >= valores_.size() || coluna >= nomes_.size())
        throw std::out_of_range("célula fora da lista de " + def_.tabela);
    if (!editavel_[coluna])
        throw std::invalid_argument("a coluna " + nomes_[coluna] + " de " + def_.tabela + " não é editável");
    valores_[linha][coluna] = std::move(v);
}

std::vector<std::size_t> ListaEditavel::aplicar(Transacao& t) const {
    std::vector<std::size_t> conflitos;
    for (std::size_t l = 0; l < valores_.size(); ++l) {
        if (!alterada(l)) continue;
        std::string sql = "UPDATE " + def_.tabela + " SET ";
        std::string condicao;
        std::vector<Valor> novos, chaves, antigos;
        bool primeira = true;
        for (std::size_t c = 0; c < nomes_.size(); ++c) {
            if (!editavel_[c] || !alterada(l, c)) continue;
            sql += (primeira ? "" : ", ") + nomes_[c] + " = ?";
            primeira = false;
            novos.push_back(valores_[l][c]);
            // The column must still hold what was read; a null is compared as null.
            if (originais_[l][c].nulo()) {
                condicao += " AND " + nomes_[c] + " IS NULL";
            } else {
                condicao += " AND " + nomes_[c] + " = ?";
                antigos.push_back(originais_[l][c]);
            }
        }
        sql += " WHERE ";
        for (std::size_t k = 0; k < colunasChave_.size(); ++k) {
            sql += (k ? " AND " : "") + nomes_[colunasChave_[k]] + " = ?";
            // The key is taken from the values read, so the row is found by the identity it had
            // when it was loaded.
            chaves.push_back(originais_[l][colunasChave_[k]]);
        }
        sql += condicao;
        // Parameters follow the placeholders' order in the text: new values, then key values, then
        // the non-null originals. For a key ID and an edited column A read as 5 and set to 7, the
        // text is UPDATE T SET A = ? WHERE ID = ? AND A = ? with parameters 7, the row's ID and 5.
        // Had A been read as null, the tail would be AND A IS NULL and the 5 would be absent.
        std::vector<Valor> parametros = std::move(novos);
        parametros.insert(parametros.end(), chaves.begin(), chaves.end());
        parametros.insert(parametros.end(), antigos.begin(), antigos.end());
        // Zero rows touched means the key or a guarded column no longer matched. The row's index
        // is recorded and the loop goes on with the next row.
        if (t.executar(sql, parametros) == 0) conflitos.push_back(l);
    }
    return conflitos;
}

// Call this only after the commit; otherwise the next aplicar would guard against values the table
// never held.
void ListaEditavel::confirmar() { originais_ = valores_; }

void ListaEditavel::descartar() { valores_ = originais_; }

std::vector<std::size_t> ListaEditavel::releituraOriginais(Transacao& t, const std::vector<std::size_t>& linhas) {
    std::vector<std::size_t> removidas;
    // There is nothing to do when no rows are asked for or when no column is editable.
    if (linhas.empty()) return removidas;
    std::string sql = "SELECT ";
    std::vector<std::size_t> colunas;
    for (std::size_t c = 0; c < nomes_.size(); ++c)
        if (editavel_[c]) {
            sql += (colunas.empty() ? "" : ", ") + nomes_[c];
            colunas.push_back(c);
        }
    if (colunas.empty()) return removidas;
    sql += " FROM " + def_.tabela + " WHERE ";
    for (std::size_t k = 0; k < colunasChave_.size(); ++k) sql += (k ? " AND " : "") + nomes_[colunasChave_[k]] + " = ?";
    Comando q(t, sql);
    for (std::size_t l : linhas) {
        std::vector<Valor> chave;
        for (std::size_t k : colunasChave_) chave.push_back(originais_.at(l)[k]);
        // One statement serves every row: it is reopened with that row's key and closed after
        // each.
        q.abrir(chave);
        if (q.proxima()) {
            for (std::size_t i = 0; i < colunas.size(); ++i) {
                // A column the user did not edit shows what the other user wrote; an edited
                // one keeps the user's value.
                const std::size_t c = colunas[i];
                // Whether the user edited the cell is judged before the original is replaced.
                const bool editada = !(valores_[l][c] == originais_[l][c]);
                originais_[l][c] = q[i];
                if (!editada) valores_[l][c] = originais_[l][c];
            }
        } else {
            // A row gone from the table goes back to its last values read, which drops its edits.
            valores_[l] = originais_[l];
            removidas.push_back(l);
        }
        q.fechar();
    }
    return removidas;
}

}  // namespace siga::database
