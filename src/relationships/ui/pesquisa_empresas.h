#pragma once
// The entity pick list ("Pesquisa de Empresas"): every entity ordered by name; "&Ok" (or a
// double-click on a row) closes with the current row chosen, "&Cancela" without. It goes
// with the screen that opened it: closed when that screen closes or hides, and not shown
// at all for a screen that is no longer on view.
#include <optional>
#include <vector>

#include <QDialog>

#include "ui/sessao.h"
#include "database/entidades.h"
#include "relationships/entidades.h"

class QPushButton;
class QTableWidget;

namespace siga::relationships::ui {

class TfrmPesquisaEmpresas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPesquisaEmpresas(siga::ui::Sessao& sessao, QWidget* pai = nullptr);

    // The current row, after "&Ok".
    std::optional<database::EntidadeContabil> escolhida() const;
    const std::vector<database::EntidadeContabil>& empresas() const { return empresas_; }

    QTableWidget* grade() const { return grade_; }
    QPushButton* btnOk() const { return btnOk_; }
    QPushButton* btnCancela() const { return btnCancela_; }

    int exec() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::vector<database::EntidadeContabil> empresas_;
    QTableWidget* grade_;
    QPushButton* btnOk_;
    QPushButton* btnCancela_;
};

}  // namespace siga::relationships::ui
