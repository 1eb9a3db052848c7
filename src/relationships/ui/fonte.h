#pragma once
// The resource-source relationship screen ("(ORLA - SIGA)"): the court code (FONCODIGOTCE)
// of every local source, typed into the grid or picked from the court's sources with F2,
// and saved with "&OK". What it does lives in relationships::RelacionamentoFontes.
#include "ui/tela_edicao.h"
#include "relationships/fontes.h"

class QPushButton;
class QToolButton;

namespace siga::relationships::ui {

class TfrmFonte : public siga::ui::TelaEdicao {
    Q_OBJECT
public:
    explicit TfrmFonte(siga::ui::Sessao& sessao, QWidget* pai = nullptr);

    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }
    QToolButton* btnAjuda() const { return btnAjuda_; }
    RelacionamentoFontes& relacionamento() { return rel_; }

    // F2: the court source pick list for the current row; the code chosen goes into the
    // row (in memory until "&OK"). True when a code was put in.
    bool localizarFonteTce();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    siga::ui::ResultadoEdicao gravar(database::Conexao& conexao) override;

private:
    void carregar();

    RelacionamentoFontes rel_;
    QPushButton* btnOK_;
    QPushButton* btnVoltar_;
    QToolButton* btnAjuda_;
};

}  // namespace siga::relationships::ui
