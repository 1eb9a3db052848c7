/*
 * Builds the pieces the generation and batch screens share and hands back pointers to them in
 * small structs, so each screen places and fills them itself. Every widget is created with a Qt
 * parent (the screen, the panel or the group) that owns and deletes it; the scroll body has no
 * parent until setWidget gives it to the scroll area. Object names are set on each piece, and the
 * title panel's style sheet selects by its name.
 */
#include "generation/ui/partes_tela.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "generation/parametros.h"
#include "ui/campo_data.h"

namespace siga::generation::ui {

// The gradient and white label colour are scoped by the name #pnlTopo, so they stay inside the
// panel; the trailing stretch keeps the title on the left, and whatever the caller adds to linha
// afterwards sits at the right edge.
PainelTitulo painelTitulo(QWidget* tela, const QString& texto) {
    PainelTitulo p;
    p.painel = new QFrame(tela);
    p.painel->setObjectName(QStringLiteral("pnlTopo"));
    p.painel->setStyleSheet(QStringLiteral(
        "#pnlTopo { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #163e73, stop:1 #3f7cc0); }"
        " #pnlTopo QLabel { color: white; }"));
    p.linha = new QHBoxLayout(p.painel);
    p.linha->setContentsMargins(12, 6, 12, 6);
    p.titulo = new QLabel(texto, p.painel);
    p.titulo->setObjectName(QStringLiteral("pTitulo"));
    // The title font is the inherited one scaled by 1.6 and made bold, so it follows the system
    // font size.
    QFont ft = p.titulo->font();
    ft.setPointSizeF(ft.pointSizeF() * 1.6);
    ft.setBold(true);
    p.titulo->setFont(ft);
    p.linha->addWidget(p.titulo);
    p.linha->addStretch();
    return p;
}

// setWidgetResizable lets the body grow with the area and shrink to its layouts' minimum, below
// which scroll bars appear; stretch factor 1 gives the scroll area all spare height in raiz.
// layoutCorpo is an out parameter the caller then fills.
QWidget* corpoRolavel(QWidget* tela, QVBoxLayout* raiz, QVBoxLayout*& layoutCorpo) {
    auto* rolagem = new QScrollArea(tela);
    rolagem->setObjectName(QStringLiteral("rolagem"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto* corpo = new QWidget;
    corpo->setObjectName(QStringLiteral("corpo"));
    layoutCorpo = new QVBoxLayout(corpo);
    layoutCorpo->setContentsMargins(10, 8, 10, 6);
    rolagem->setWidget(corpo);
    raiz->addWidget(rolagem, 1);
    return corpo;
}

// A grid of four columns: a caption row, the name spanning all four, then captions and fields of
// CPF, mandate date and act type side by side in columns 0 to 2.
GrupoResponsavel grupoResponsavel(QWidget* pai, const char* rotuloNome, const char* rotuloCpf) {
    GrupoResponsavel g;
    g.grupo = new QGroupBox(QString::fromUtf8("Responsável"), pai);
    auto* lr = new QGridLayout(g.grupo);
    g.nome = new QLineEdit(g.grupo);
    g.nome->setObjectName(QStringLiteral("edNome"));
    g.nome->setMinimumWidth(180);
    g.cpf = new QLineEdit(g.grupo);
    g.cpf->setObjectName(QStringLiteral("edCPF"));
    g.cpf->setMaxLength(14);
    g.inicioMandato = new siga::ui::CampoData(g.grupo);
    g.inicioMandato->setObjectName(QStringLiteral("evDtInicio"));
    g.tipoAto = new QComboBox(g.grupo);
    g.tipoAto->setObjectName(QStringLiteral("cbAto"));
    for (const auto& t : TipoAto::TIPOS()) g.tipoAto->addItem(QString::fromStdString(t));
    // No act type is preselected, so the combo shows nothing until the screen loads a value or the
    // user picks one.
    g.tipoAto->setCurrentIndex(-1);
    // Each caption is set as buddy of its field, so a mnemonic in the caption text moves focus to
    // that field.
    auto rotulo = [&](const char* t, QWidget* alvo) {
        auto* l = new QLabel(QString::fromUtf8(t), g.grupo);
        l->setBuddy(alvo);
        return l;
    };
    lr->addWidget(rotulo(rotuloNome, g.nome), 0, 0, 1, 4);
    lr->addWidget(g.nome, 1, 0, 1, 4);
    lr->addWidget(rotulo(rotuloCpf, g.cpf), 2, 0);
    lr->addWidget(rotulo("Dt Ini. Mandato:", g.inicioMandato), 2, 1);
    lr->addWidget(rotulo("Tipo de Ato Juridico:", g.tipoAto), 2, 2);
    lr->addWidget(g.cpf, 3, 0);
    lr->addWidget(g.inicioMandato, 3, 1);
    lr->addWidget(g.tipoAto, 3, 2);
    // The name takes the width; CPF, date and act keep the width their texts need.
    lr->setColumnStretch(3, 1);
    // Width caps: the date field at its own size hint plus 20 pixels and CPF at the width of a
    // 15-character sample mask plus 16, so the fields do not widen with the group.
    g.inicioMandato->setMaximumWidth(g.inicioMandato->sizeHint().width() + 20);
    g.cpf->setMaximumWidth(g.cpf->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000-000")) + 16);
    return g;
}

}  // namespace siga::generation::ui
