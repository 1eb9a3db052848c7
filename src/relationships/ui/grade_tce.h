#pragma once
// What the grids of the source and revenue screens share: their row colours (alternate
// rows EF EF E6 / F7 F7 EF, the selected cell F7 DE 9C with black text unless the model
// says otherwise) and reading a court table of the session's court tables folder.
#include <QColor>
#include <QStyledItemDelegate>

#include "ui/sessao.h"
#include "relationships/tabelas_tce.h"

class QAbstractItemView;

namespace siga::relationships::ui {

// Roles a model may answer for the selected cell's colours.
inline constexpr int PapelFundoSelecao = Qt::UserRole + 40;
inline constexpr int PapelTextoSelecao = Qt::UserRole + 41;

inline QColor corLinha(int linha) {
    // Record numbers count from 1: the first row is an odd one.
    return linha % 2 == 0 ? QColor(0xEF, 0xEF, 0xE6) : QColor(0xF7, 0xF7, 0xEF);
}
inline QColor corSelecao() { return QColor(0xF7, 0xDE, 0x9C); }

class DelegadoCores : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& i) const override;
};

// Puts the delegate on a grid and drops the alternate colours of the common style (the
// model gives each row its own background).
void coresDaGrade(QAbstractItemView* grade);

// A court table of the folder CAMINHO("TD") of the session's installation; a folder that
// cannot be resolved is an error message like a missing file.
TabelaLida lerTabelaDaSessao(const siga::ui::Sessao& sessao, const courttables::ArquivoTce& arquivo);

}  // namespace siga::relationships::ui
