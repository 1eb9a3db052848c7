/*
 * Finds the first row whose cell in the named list column equals a key, and makes it the current,
 * selected and centred row. It works only on views whose model is a ModeloListaEditavel, and it
 * compares both sides after passing them through format::apara. It returns false without touching
 * the grid when the view, model, column or a matching row is missing.
 */
#include "ui/posicionar_grade.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QTableView>

#include "ui/modelo_lista_editavel.h"
#include "format/texto.h"

namespace siga::ui {

bool posicionarGrade(QTableView* grade, std::string_view coluna, std::string_view chave) {
    if (!grade) return false;
    auto* modelo = qobject_cast<ModeloListaEditavel*>(grade->model());
    if (!modelo) return false;
    const int c = modelo->colunaDaGrade(coluna);
    if (c < 0) return false;
    const std::string_view procurada = format::apara(chave);
    for (int r = 0; r < modelo->rowCount(); ++r) {
        const QModelIndex i = modelo->index(r, c);
        // The displayed text is compared row by row, so the search is linear in the number of
        // rows.
        const std::string texto = modelo->data(i, Qt::DisplayRole).toString().toStdString();
        if (format::apara(texto) != procurada) continue;
        grade->setCurrentIndex(i);
        if (grade->selectionModel())
            grade->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grade->scrollTo(i, QAbstractItemView::PositionAtCenter);
        return true;
    }
    return false;
}

}  // namespace siga::ui
