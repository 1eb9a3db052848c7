/*
 * Builds four identical groups from the values of GrupoAcerto and wires each group's buttons to
 * executar or pesquisar, with that group's value captured in the lambdas. The AcertoGeral member
 * is constructed with the exercise year before any widget exists, and its reference list fills the
 * combo box of every group. executar passes the group's reference and code text to
 * AcertoGeral::executar on the session connection, shows the returned message, and moves focus to
 * the field the outcome points at. pesquisar opens a TfrmCosulta for the group and copies the
 * chosen code back into the group's box.
 */
#include "utilities/ui/acerto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ajuda.h"
#include "ui/mensagens.h"
#include "ui/modal.h"
#include "utilities/ui/consulta.h"

namespace siga::utilities::ui {

namespace {
// These are the object-name suffixes, indexed by the loop counter that is also cast to
// GrupoAcerto, so their order must follow the enumeration; for example, index 1 yields "gbAcao",
// "edAcao" and "btnExecutarAcao".
const char* const NOMES[] = {"Programa", "Acao", "Unidade", "Ficha"};

// Reads the year in a short transaction that is committed only on success. Any std::exception is
// turned into 0 instead of escaping, so building the dialog never fails on this read.
int exercicio(siga::ui::Sessao& s) {
    try {
        database::Transacao t(s.dm.conexao());
        const int ano = exercicioDaBase(t);
        t.commit();
        return ano;
    } catch (const std::exception&) {
        return 0;  // no exercise: the lists stay empty and nothing can be executed
    }
}
}  // namespace

// acerto_ is initialised from the sessao parameter, not from the sessao_ member, so the exercise
// read does not depend on the order in which the members are declared.
TfrmAcerto::TfrmAcerto(siga::ui::Sessao& sessao, QWidget* pai)
    : QDialog(pai), sessao_(sessao), acerto_(exercicio(sessao)) {
    setObjectName(QStringLiteral("frmAcerto"));
    setWindowTitle(QString::fromUtf8(textos_acerto::TITULO_TELA));

    auto* l = new QVBoxLayout(this);
    // The bound 4 ties together NOMES, the four slots of grupos_ and the enumeration values 0 to
    // 3; changing one of them means changing all of them.
    for (int i = 0; i < 4; ++i) {
        const auto g = static_cast<GrupoAcerto>(i);
        const TextosGrupo& tx = textosGrupo(g);
        const QString nome = QString::fromLatin1(NOMES[i]);
        auto* caixa = new QGroupBox(QString::fromUtf8(tx.grupo), this);
        caixa->setObjectName(QStringLiteral("gb") + nome);
        Grupo& gr = grupos_[static_cast<std::size_t>(i)];
        gr.edCodigo = new QLineEdit(caixa);
        gr.edCodigo->setObjectName(QStringLiteral("ed") + nome);
        gr.btnPesquisa = new QToolButton(caixa);
        gr.btnPesquisa->setObjectName(QStringLiteral("btnPesquisa") + nome);
        gr.btnPesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        gr.btnPesquisa->setToolTip(QStringLiteral("Pesquisar"));
        gr.cboReferencia = new QComboBox(caixa);
        gr.cboReferencia->setObjectName(QStringLiteral("cboReferencia") + nome);
        // Every group gets the same reference list. QComboBox makes the first added item current,
        // so executar sends that item unless the user picks another one; with no references the
        // current text is empty.
        for (const std::string& r : acerto_.referencias()) gr.cboReferencia->addItem(QString::fromStdString(r));
        gr.btnExecutar = new QPushButton(QStringLiteral("Executar"), caixa);
        gr.btnExecutar->setObjectName(QStringLiteral("btnExecutar") + nome);
        // With autoDefault off, Enter pressed inside the dialog does not click this button through
        // QDialog's default-button handling.
        gr.btnExecutar->setAutoDefault(false);

        auto* grade = new QGridLayout(caixa);
        grade->addWidget(new QLabel(QString::fromUtf8(tx.rotulo), caixa), 0, 0);
        grade->addWidget(new QLabel(QString::fromUtf8(textos_acerto::ROTULO_REFERENCIA), caixa), 0, 2);
        auto* codigo = new QHBoxLayout;
        codigo->addWidget(gr.edCodigo, 1);
        codigo->addWidget(gr.btnPesquisa);
        grade->addLayout(codigo, 1, 0);
        grade->addWidget(gr.cboReferencia, 1, 2);
        grade->addWidget(gr.btnExecutar, 1, 3);
        // Columns 0 and 2 split the spare width equally, column 1 is a gap of at least 16 pixels,
        // and column 3 keeps Executar at its natural size.
        grade->setColumnStretch(0, 1);
        grade->setColumnMinimumWidth(1, 16);
        grade->setColumnStretch(2, 1);
        l->addWidget(caixa);

        // The lambdas capture g by value, so each button acts on its own group; passing this as
        // the context object drops the connection when the dialog is destroyed.
        connect(gr.btnExecutar, &QPushButton::clicked, this, [this, g] { executar(g); });
        connect(gr.btnPesquisa, &QToolButton::clicked, this, [this, g] { pesquisar(g); });
    }

    btnAjuda_ = new QToolButton(this);
    btnAjuda_->setObjectName(QStringLiteral("btnAjuda"));
    btnAjuda_->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    btnAjuda_->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    btnAjuda_->setShortcut(QKeySequence(Qt::Key_F1));
    btnVoltar_ = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar_->setAutoDefault(false);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(btnAjuda_);
    rodape->addStretch(1);
    rodape->addWidget(btnVoltar_);
    l->addLayout(rodape);

    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAjuda_, &QToolButton::clicked, this,
            [this] { siga::ui::ABRE_AJUDA(this, QString::fromUtf8(textos_acerto::TOPICO_AJUDA)); });
    // The width is fixed at 720, and the height is the layout's size hint once all five rows
    // exist.
    resize(720, sizeHint().height());
}

ResultadoAcerto TfrmAcerto::executar(GrupoAcerto g) {
    const Grupo& gr = grupo(g);
    // The reference and code are read at click time and converted to std::string as UTF-8.
    const ResultadoAcerto r = acerto_.executar(sessao_.dm.conexao(), g, gr.cboReferencia->currentText().toStdString(),
                                               gr.edCodigo->text().toStdString());
    using S = ResultadoAcerto::Situacao;
    const bool sucesso = r.situacao == S::Efetuado;
    // With semTitulo the box has an empty title and an information icon. Otherwise Efetuado shows
    // information and any other outcome shows a warning; for example, NaoEncontrado gives a
    // warning titled TITULO and then focus moves to the code box.
    siga::ui::caixaSistema(this, r.semTitulo ? "" : textos_acerto::TITULO, r.mensagem,
                      sucesso || r.semTitulo ? siga::ui::IconeCaixa::Informacao : siga::ui::IconeCaixa::Aviso);
    // Outcomes that name no field, such as Efetuado, leave the focus where it is.
    if (r.situacao == S::SemReferencia)
        gr.cboReferencia->setFocus();
    else if (r.situacao == S::SemCodigo || r.situacao == S::CodigoInvalido || r.situacao == S::NaoEncontrado)
        gr.edCodigo->setFocus();
    return r;
}

void TfrmAcerto::pesquisar(GrupoAcerto g) {
    // The lookup lives on the stack and is destroyed when pesquisar returns; consultaDoGrupo(g)
    // chooses the statement for the group.
    TfrmCosulta consulta(sessao_, consultaDoGrupo(g), this);
    if (siga::ui::MOSTRA_MODAL(&consulta) == QDialog::Accepted) {
        // valor returns an empty string when no row is current or the column name is unknown, and
        // in that case the box keeps its earlier text.
        const QString codigo = consulta.valor(QString::fromLatin1(colunaCodigoDoGrupo(g)));
        if (!codigo.isEmpty()) grupo(g).edCodigo->setText(codigo);
    }
    // Focus goes back to the code box whether the lookup was accepted or cancelled.
    grupo(g).edCodigo->setFocus();
}

}  // namespace siga::utilities::ui
