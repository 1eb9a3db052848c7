#pragma once
// The Qt table model of an editable list (database::ListaEditavel): every relationship
// and utility grid sits on one. Columns are chosen and titled by the screen; only the
// list's editable columns take input, through the screen's editor function (which
// checks the text and refuses what the column cannot hold). Rows cannot be added.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "database/lista_editavel.h"

namespace siga::ui {

class ModeloListaEditavel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        std::string nome;  // column of the list
        QString titulo;
        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    };
    // Writes a typed text into a cell of the list; false when the text is refused.
    using Editor = std::function<bool(std::size_t linha, std::size_t coluna, const QString& texto)>;

    ModeloListaEditavel(database::ListaEditavel& lista, std::vector<Coluna> colunas, Editor editor,
                        QObject* pai = nullptr);

    // The list was read again (or saved): the grid shows it anew.
    void recarregado();
    // The list's column behind a grid column.
    std::size_t colunaDaLista(int coluna) const;
    // The grid column that shows the list's column `nome`; -1 when the grid does not show it.
    int colunaDaGrade(std::string_view nome) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int papel = Qt::EditRole) override;

private:
    database::ListaEditavel& lista_;
    std::vector<Coluna> colunas_;
    std::vector<std::size_t> indices_;
    Editor editor_;
};

}  // namespace siga::ui
