/*
 * Adapts a ListaEditavel, held by reference, to a QAbstractTableModel. Grid column k shows the
 * list column named by colunas_[k].nome, whose position recarregado looks up into indices_. Each
 * data call reads straight from the list. Writes go through the editor function, and the model
 * only announces the change. The list must outlive the model, and recarregado must run after the
 * list's columns change, since indices_ is built only there.
 */
#include "ui/modelo_lista_editavel.h"

#include <QFont>

namespace siga::ui {

ModeloListaEditavel::ModeloListaEditavel(database::ListaEditavel& lista, std::vector<Coluna> colunas, Editor editor,
                                         QObject* pai)
    : QAbstractTableModel(pai), lista_(lista), colunas_(std::move(colunas)), editor_(std::move(editor)) {
    recarregado();
}

void ModeloListaEditavel::recarregado() {
    beginResetModel();
    indices_.clear();
    for (const auto& c : colunas_) {
        const int i = lista_.indiceColuna(c.nome);
        // A name the list lacks is stored as size_t(-1), so that grid column shows nothing and
        // cannot be edited.
        indices_.push_back(i < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(i));
    }
    endResetModel();
}

// at throws for a grid column outside colunas_.
std::size_t ModeloListaEditavel::colunaDaLista(int coluna) const { return indices_.at(static_cast<std::size_t>(coluna)); }

int ModeloListaEditavel::rowCount(const QModelIndex& pai) const {
    // The table is flat: only the invisible root has rows.
    return pai.isValid() ? 0 : static_cast<int>(lista_.linhas());
}

int ModeloListaEditavel::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloListaEditavel::data(const QModelIndex& i, int papel) const {
    if (!i.isValid()) return {};
    const std::size_t c = colunaDaLista(i.column());
    // The bound check also rejects a stored index the list no longer has, e.g. after its columns
    // shrank without a recarregado.
    if (c == static_cast<std::size_t>(-1) || c >= lista_.colunas()) return {};
    const std::size_t l = static_cast<std::size_t>(i.row());
    switch (papel) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Display and edit both give the cell's text, so an editor starts from what is shown.
            return QString::fromStdString(lista_.valor(l, c).texto());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(colunas_[static_cast<std::size_t>(i.column())].alinhamento);
        case Qt::FontRole:
            // An edit not yet saved shows in bold.
            if (lista_.editavel(c) && lista_.alterada(l, c)) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        default:
            return {};
    }
}

QVariant ModeloListaEditavel::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < static_cast<int>(colunas_.size()))
        return colunas_[static_cast<std::size_t>(secao)].titulo;
    // The vertical header shows no row numbers.
    if (o == Qt::Vertical && papel == Qt::DisplayRole) return {};
    return QAbstractTableModel::headerData(secao, o, papel);
}

Qt::ItemFlags ModeloListaEditavel::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const std::size_t c = colunaDaLista(i.column());
    // size_t(-1) fails the bound check, so a column the list lacks stays read-only.
    if (c < lista_.colunas() && lista_.editavel(c)) f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloListaEditavel::setData(const QModelIndex& i, const QVariant& v, int papel) {
    if (!i.isValid() || papel != Qt::EditRole) return false;
    const std::size_t c = colunaDaLista(i.column());
    if (c >= lista_.colunas() || !lista_.editavel(c) || !editor_) return false;
    // The editor writes into the list itself; a refused text leaves the cell as it was.
    if (!editor_(static_cast<std::size_t>(i.row()), c, v.toString())) return false;
    // The whole row is announced, so every cell of it is redrawn, including the bold of the edited
    // one.
    emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
    return true;
}

int ModeloListaEditavel::colunaDaGrade(std::string_view nome) const {
    // If a name appears twice among the columns, the first match wins.
    for (std::size_t c = 0; c < colunas_.size(); ++c)
        if (colunas_[c].nome == nome) return static_cast<int>(c);
    return -1;
}

}  // namespace siga::ui
