#pragma once
// "Acerta Informações Gerais para Importação" (TfrmAcerto): four groups (programme,
// action, budget unit, expense record), each with its code box, search button, reference
// list and "Executar". What "Executar" does lives in utilities::AcertoGeral.
#include <array>

#include <QDialog>

#include "ui/sessao.h"
#include "utilities/acerto.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace siga::utilities::ui {

class TfrmAcerto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcerto(siga::ui::Sessao& sessao, QWidget* pai = nullptr);

    struct Grupo {
        QLineEdit* edCodigo = nullptr;
        QToolButton* btnPesquisa = nullptr;
        QComboBox* cboReferencia = nullptr;
        QPushButton* btnExecutar = nullptr;
    };
    const Grupo& grupo(GrupoAcerto g) const { return grupos_[static_cast<int>(g)]; }
    QPushButton* btnVoltar() const { return btnVoltar_; }
    QToolButton* btnAjuda() const { return btnAjuda_; }
    const AcertoGeral& acerto() const { return acerto_; }

    // "Executar" of a group; returns what happened (the message was shown).
    ResultadoAcerto executar(GrupoAcerto g);
    // The search button: the lookup of the group; the chosen code goes into the box.
    void pesquisar(GrupoAcerto g);

private:
    siga::ui::Sessao& sessao_;
    AcertoGeral acerto_;
    std::array<Grupo, 4> grupos_;
    QPushButton* btnVoltar_;
    QToolButton* btnAjuda_;
};

}  // namespace siga::utilities::ui
