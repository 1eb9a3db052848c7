#pragma once
// What the generation screen and the batch screen show alike: the blue title panel, the
// body that scrolls on a small screen, and the responsible official's group.
#include <QString>

class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace siga::ui {
class CampoData;
}

namespace siga::generation::ui {

// The title panel ("pnlTopo") with its title label ("pTitulo"); the caller adds what
// goes on its right to `linha`.
struct PainelTitulo {
    QFrame* painel = nullptr;
    QLabel* titulo = nullptr;
    QHBoxLayout* linha = nullptr;
};
PainelTitulo painelTitulo(QWidget* tela, const QString& texto = {});

// The screen's body ("corpo") inside a scroll area ("rolagem") added to `raiz`: on a
// small screen (1024x768 under a task bar) the layouts shrink down to what the controls
// need, and below that the screen scrolls, so nothing is ever out of reach.
QWidget* corpoRolavel(QWidget* tela, QVBoxLayout* raiz, QVBoxLayout*& layoutCorpo);

// "Responsável": name ("edNome"), CPF ("edCPF"), start of mandate ("evDtInicio") and act
// type ("cbAto", the court's list, none chosen), under the captions given.
struct GrupoResponsavel {
    QGroupBox* grupo = nullptr;
    QLineEdit* nome = nullptr;
    QLineEdit* cpf = nullptr;
    siga::ui::CampoData* inicioMandato = nullptr;
    QComboBox* tipoAto = nullptr;
};
GrupoResponsavel grupoResponsavel(QWidget* pai, const char* rotuloNome, const char* rotuloCpf);

}  // namespace siga::generation::ui
