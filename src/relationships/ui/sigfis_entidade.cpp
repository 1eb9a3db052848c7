#include "relationships/ui/sigfis_entidade.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ajuda.h"
#include "ui/estilo.h"
#include "ui/mensagens.h"
#include "ui/modelo_lista_editavel.h"

namespace siga::relationships::ui {

namespace {
// The court code's cell takes digits only.
class DelegadoCodigo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* ed = new QLineEdit(pai);
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), ed));
        ed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return ed;
    }
};
}  // namespace

TfrmSIGFISEntidade::TfrmSIGFISEntidade(siga::ui::Sessao& sessao, QWidget* pai) : QDialog(pai), sessao_(sessao) {
    setObjectName(QStringLiteral("frmSIGFISEntidade"));
    setWindowTitle(QString::fromUtf8(textos::TITULO_TELA));
    resize(760, 520);

    auto* barra = new QLabel(QString::fromUtf8(textos::BARRA_TITULO), this);
    barra->setObjectName(QStringLiteral("pTitulo"));
    barra->setMinimumHeight(34);
    barra->setStyleSheet(QStringLiteral(
        "QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e8c, stop:1 #4f86c6);"
        " color: white; font-weight: bold; font-size: 11pt; padding-left: 6px; }"));

    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdEntidade"));
    siga::ui::estiloGrade(grade_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grade_->verticalHeader()->hide();
    grade_->verticalHeader()->setDefaultSectionSize(grade_->fontMetrics().height() + 8);

    auto* dica = new QLabel(QString::fromUtf8(textos::DICA), this);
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
    corpo->addWidget(grade_, 1);
    corpo->addLayout(rodape);
    l->addLayout(corpo, 1);

    connect(btnOK_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAjuda_, &QToolButton::clicked, this,
            [this] { siga::ui::ABRE_AJUDA(this, QString::fromUtf8(textos::TOPICO_AJUDA)); });

    carregar();
}

void TfrmSIGFISEntidade::carregar() {
    try {
        database::Transacao t(sessao_.dm.conexao());
        rel_.carregar(t);
        t.commit();
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, "Atenção", std::string("Não foi possível ler as entidades (TABEMPRESA): ") + e.what(),
                          siga::ui::IconeCaixa::Erro);
    }
    using C = siga::ui::ModeloListaEditavel::Coluna;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    modelo_ = new siga::ui::ModeloListaEditavel(
        rel_.lista(),
        {C{"EMPRESA", QStringLiteral("EMPRESA"), direita}, C{"NOME", QStringLiteral("NOME")},
         C{"CODAUDESP", QStringLiteral("CODAUDESP"), direita}},
        [this](std::size_t linha, std::size_t, const QString& texto) {
            return rel_.definirCodigo(linha, texto.toStdString());
        },
        this);
    grade_->setModel(modelo_);
    grade_->setItemDelegateForColumn(2, new DelegadoCodigo(grade_));
    grade_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setMinimumSectionSize(90);
    if (modelo_->rowCount() > 0) grade_->setCurrentIndex(modelo_->index(0, 2));
}

void TfrmSIGFISEntidade::concluirEdicao() {
    // The cell being typed in is posted first, as the grid does when it loses the focus.
    {
        if (QWidget* ed = QApplication::focusWidget(); ed && ed != grade_ && grade_->viewport()->isAncestorOf(ed)) {
            QMetaObject::invokeMethod(grade_, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, ed));
            QMetaObject::invokeMethod(grade_, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, ed),
                                      Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        }
    }
}

bool TfrmSIGFISEntidade::salvar() {
    concluirEdicao();
    ResultadoSalvar r;
    try {
        r = rel_.salvar(sessao_.dm.conexao());
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, "Atenção", std::string("A alteração não foi salva: ") + e.what(), siga::ui::IconeCaixa::Erro);
        return false;
    }
    const int linha = grade_->currentIndex().row();
    modelo_->recarregado();
    if (linha >= 0 && linha < modelo_->rowCount()) grade_->setCurrentIndex(modelo_->index(linha, 2));
    siga::ui::caixaSistema(this, textos::TITULO, r.mensagem, r.salvo ? siga::ui::IconeCaixa::Informacao : siga::ui::IconeCaixa::Aviso);
    return r.salvo;
}

}  // namespace siga::relationships::ui
