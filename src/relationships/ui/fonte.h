#pragma once
// The resource-source relationship screen ("(ORLA - SIGA)"): the court code (FONCODIGOTCE)
// of every local source, typed into the grid or picked from the court's sources with F2,
// and saved with "&OK". What it does lives in relationships::RelacionamentoFontes.
#include <QDialog>

#include "ui/sessao.h"
#include "relationships/fontes.h"

class QPushButton;
class QTableView;
class QToolButton;

namespace siga::ui {
class ModeloListaEditavel;
}

namespace siga::relationships::ui {

class TfrmFonte : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFonte(siga::ui::Sessao& sessao, QWidget* pai = nullptr);

    QTableView* grade() const { return grade_; }
    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }
    QToolButton* btnAjuda() const { return btnAjuda_; }
    RelacionamentoFontes& relacionamento() { return rel_; }
    siga::ui::ModeloListaEditavel* modelo() const { return modelo_; }

    // F2: the court source pick list for the current row; the code chosen goes into the
    // row (in memory until "&OK"). True when a code was put in.
    bool localizarFonteTce();
    // "&OK": posts the cell being edited and saves. True when saved.
    bool salvar();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregar();
    void concluirEdicao();

    siga::ui::Sessao& sessao_;
    RelacionamentoFontes rel_;
    siga::ui::ModeloListaEditavel* modelo_ = nullptr;
    QTableView* grade_;
    QPushButton* btnOK_;
    QPushButton* btnVoltar_;
    QToolButton* btnAjuda_;
};

}  // namespace siga::relationships::ui
