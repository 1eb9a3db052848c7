#pragma once
// The entity relationship screen ("Relacionamento das Entidades Contábeis (ORLA - SIGA)"):
// the court code (CODAUDESP) of every accounting entity, typed into a grid and saved with
// "&OK". What it does lives in relationships::RelacionamentoEntidades.
#include <QDialog>

#include "ui/sessao.h"
#include "relationships/entidades.h"

class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace siga::ui {
class ModeloListaEditavel;
}

namespace siga::relationships::ui {

class TfrmSIGFISEntidade : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSIGFISEntidade(siga::ui::Sessao& sessao, QWidget* pai = nullptr);

    QTableView* grade() const { return grade_; }
    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }
    QToolButton* btnAjuda() const { return btnAjuda_; }
    RelacionamentoEntidades& relacionamento() { return rel_; }
    siga::ui::ModeloListaEditavel* modelo() const { return modelo_; }

    // "&OK": posts the cell being edited and saves. True when saved.
    bool salvar();

private:
    void carregar();
    void concluirEdicao();

    siga::ui::Sessao& sessao_;
    RelacionamentoEntidades rel_;
    siga::ui::ModeloListaEditavel* modelo_ = nullptr;
    QTableView* grade_;
    QPushButton* btnOK_;
    QPushButton* btnVoltar_;
    QToolButton* btnAjuda_;
};

}  // namespace siga::relationships::ui
