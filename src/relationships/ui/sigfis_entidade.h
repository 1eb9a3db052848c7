#pragma once
// The entity relationship screen ("Relacionamento das Entidades Contábeis (ORLA - SIGA)"):
// the court code (CODAUDESP) of every accounting entity, typed into a grid and saved with
// "&OK". What it does lives in relationships::RelacionamentoEntidades.
#include "ui/tela_edicao.h"
#include "relationships/entidades.h"

class QPushButton;
class QToolButton;

namespace siga::relationships::ui {

class TfrmSIGFISEntidade : public siga::ui::TelaEdicao {
    Q_OBJECT
public:
    explicit TfrmSIGFISEntidade(siga::ui::Sessao& sessao, QWidget* pai = nullptr);

    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }
    QToolButton* btnAjuda() const { return btnAjuda_; }
    RelacionamentoEntidades& relacionamento() { return rel_; }

protected:
    siga::ui::ResultadoEdicao gravar(database::Conexao& conexao) override;
    void mostrarGravado(const QModelIndex& atual) override;

private:
    void carregar();

    RelacionamentoEntidades rel_;
    QPushButton* btnOK_;
    QPushButton* btnVoltar_;
    QToolButton* btnAjuda_;
};

}  // namespace siga::relationships::ui
