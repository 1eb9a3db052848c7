#include "relationships/ui/fonte.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ajuda.h"
#include "ui/estilo.h"
#include "ui/mensagens.h"
#include "ui/modal.h"
#include "ui/modelo_lista_editavel.h"
#include "courttables/tabela.h"
#include "relationships/ui/fonte_tce.h"
#include "relationships/ui/grade_tce.h"

namespace siga::relationships::ui {

using namespace textos_fontes;

namespace {
// The grid's rows on their alternate backgrounds.
class ModeloFontes : public siga::ui::ModeloListaEditavel {
public:
    using siga::ui::ModeloListaEditavel::ModeloListaEditavel;
    QVariant data(const QModelIndex& i, int papel) const override {
        if (papel == Qt::BackgroundRole && i.isValid()) return corLinha(i.row());
        if (papel == Qt::ForegroundRole && i.isValid()) return QColor(Qt::black);
        return siga::ui::ModeloListaEditavel::data(i, papel);
    }
};
}  // namespace

TfrmFonte::TfrmFonte(siga::ui::Sessao& sessao, QWidget* pai) : QDialog(pai), sessao_(sessao) {
    setObjectName(QStringLiteral("frmFonte"));
    setWindowTitle(QString::fromUtf8(TITULO_TELA));
    resize(860, 560);

    auto* barra = new QLabel(QString::fromUtf8(BARRA_TITULO), this);
    barra->setObjectName(QStringLiteral("pTitulo"));
    barra->setMinimumHeight(34);
    barra->setStyleSheet(QStringLiteral(
        "QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e8c, stop:1 #4f86c6);"
        " color: white; font-weight: bold; font-size: 11pt; padding-left: 6px; }"));
    auto* instrucao = new QLabel(QString::fromUtf8(INSTRUCAO), this);
    instrucao->setObjectName(QStringLiteral("lblInstrucao"));
    instrucao->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));

    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdFontes"));
    siga::ui::estiloGrade(grade_);
    coresDaGrade(grade_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    // F2 is the pick list here, not the cell editor.
    grade_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::SelectedClicked);
    grade_->verticalHeader()->hide();
    grade_->verticalHeader()->setDefaultSectionSize(grade_->fontMetrics().height() + 8);
    grade_->installEventFilter(this);

    auto* dica = new QLabel(QString::fromUtf8(DICA_F2), this);
    dica->setObjectName(QStringLiteral("lblDica"));
    btnOK_ = new QPushButton(QStringLiteral("&OK"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    btnOK_->setAutoDefault(false);
    btnVoltar_ = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar_->setAutoDefault(false);
    btnAjuda_ = new QToolButton(this);
    btnAjuda_->setObjectName(QStringLiteral("btnAjuda"));
    btnAjuda_->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    btnAjuda_->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    btnAjuda_->setShortcut(QKeySequence(Qt::Key_F1));

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(btnAjuda_);
    rodape->addWidget(dica, 1);
    rodape->addWidget(btnOK_);
    rodape->addWidget(btnVoltar_);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 8);
    l->addWidget(barra);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 0);
    corpo->addWidget(instrucao);
    corpo->addWidget(grade_, 1);
    corpo->addLayout(rodape);
    l->addLayout(corpo, 1);

    connect(btnOK_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAjuda_, &QToolButton::clicked, this,
            [this] { siga::ui::ABRE_AJUDA(this, QString::fromUtf8(TOPICO_AJUDA)); });

    carregar();
}

void TfrmFonte::carregar() {
    try {
        database::Transacao t(sessao_.dm.conexao());
        rel_.carregar(t);
        t.commit();
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, TITULO, std::string("Não foi possível ler as fontes de recurso (FONCODIGO): ") + e.what(),
                          siga::ui::IconeCaixa::Erro);
    }
    using C = siga::ui::ModeloListaEditavel::Coluna;
    modelo_ = new ModeloFontes(
        rel_.lista(),
        {C{"FONCODIGO", QString::fromUtf8("Código")}, C{"FONCODIGODESC", QString::fromUtf8("Descrição")},
         C{"TIPO", QStringLiteral("Tipo"), Qt::AlignHCenter | Qt::AlignVCenter},
         C{"FONCODIGOTCE", QString::fromUtf8("Código do TCM"), Qt::AlignRight | Qt::AlignVCenter}},
        [this](std::size_t linha, std::size_t coluna, const QString& texto) {
            const std::string recusa = rel_.definir(linha, rel_.lista().nomeColuna(coluna), texto.toStdString());
            if (!recusa.empty()) siga::ui::caixaSistema(this, TITULO, recusa, siga::ui::IconeCaixa::Aviso);
            return recusa.empty();
        },
        this);
    grade_->setModel(modelo_);
    grade_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setMinimumSectionSize(70);
    if (modelo_->rowCount() > 0) grade_->setCurrentIndex(modelo_->index(0, 3));
}

bool TfrmFonte::eventFilter(QObject* o, QEvent* e) {
    if (o == grade_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        localizarFonteTce();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

bool TfrmFonte::localizarFonteTce() {
    concluirEdicao();
    const int linha = grade_->currentIndex().row();
    if (linha < 0 || linha >= modelo_->rowCount()) return false;
    const auto l = static_cast<std::size_t>(linha);
    TfrmFonteTce lista(lerTabelaDaSessao(sessao_, courttables::FONTE_RECURSO), this);
    lista.definirTexto(QString::fromStdString(rel_.fonte(l) + " - " + rel_.descricao(l)));
    if (siga::ui::MOSTRA_MODAL(&lista) != QDialog::Accepted || lista.fontes().empty()) return false;
    const auto escolhida = lista.escolhida();
    if (!escolhida) return false;
    bool posto = false;
    if (const auto n = courttables::inteiroDeTexto(escolhida->CODIGO))
        posto = rel_.escolherCodigoTce(l, *n);
    else
        posto = rel_.definir(l, "FONCODIGOTCE", escolhida->CODIGO).empty();
    if (!posto) {
        siga::ui::caixaSistema(this, TITULO, CODIGO_LONGO, siga::ui::IconeCaixa::Aviso);
        return false;
    }
    const QModelIndex celula = modelo_->index(linha, 3);
    emit modelo_->dataChanged(modelo_->index(linha, 0), celula);
    grade_->setCurrentIndex(celula);
    return true;
}

void TfrmFonte::concluirEdicao() {
    // The cell being typed in is posted first, as the grid does when it loses the focus.
    if (QWidget* ed = QApplication::focusWidget(); ed && ed != grade_ && grade_->viewport()->isAncestorOf(ed)) {
        QMetaObject::invokeMethod(grade_, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, ed));
        QMetaObject::invokeMethod(grade_, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, ed),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

bool TfrmFonte::salvar() {
    concluirEdicao();
    ResultadoSalvarFontes r;
    try {
        r = rel_.salvar(sessao_.dm.conexao());
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, TITULO, std::string("A alteração não foi salva: ") + e.what(), siga::ui::IconeCaixa::Erro);
        return false;
    }
    const QModelIndex atual = grade_->currentIndex();
    modelo_->recarregado();
    if (atual.isValid() && atual.row() < modelo_->rowCount())
        grade_->setCurrentIndex(modelo_->index(atual.row(), atual.column()));
    siga::ui::caixaSistema(this, TITULO, r.mensagem, r.salvo ? siga::ui::IconeCaixa::Informacao : siga::ui::IconeCaixa::Aviso);
    return r.salvo;
}

}  // namespace siga::relationships::ui
