/*
 * Builds the screen where the court code of each accounting entity is typed: a title bar, a grid,
 * and a footer with help, a hint, OK and Voltar. The constructor lays out the widgets and then
 * calls `carregar`. `carregar` reads the relationship through the base screen's `ler` and wraps
 * `rel_.lista()` in an editable list model whose edits go to `rel_.definirCodigo`. Saving goes
 * through `gravar` to `rel_.salvar`, and after a save `mostrarGravado` reloads while keeping the
 * current row.
 */
#include "relationships/ui/sigfis_entidade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/modelo_lista_editavel.h"

namespace siga::relationships::ui {

namespace {
// The court code's cell takes digits only.
class DelegadoCodigo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The validator accepts zero to ten digits, so an empty cell or a partly typed code is allowed
    // while no other character can be entered.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* ed = new QLineEdit(pai);
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), ed));
        ed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return ed;
    }
};
}  // namespace

TfrmSIGFISEntidade::TfrmSIGFISEntidade(siga::ui::Sessao& sessao, QWidget* pai)
    : TelaEdicao(sessao, {textos::TITULO, "A alteração não foi salva: ", "Atenção"}, pai) {
    setObjectName(QStringLiteral("frmSIGFISEntidade"));
    setWindowTitle(QString::fromUtf8(textos::TITULO_TELA));
    resize(760, 520);

    auto* barra = barraTitulo(QString::fromUtf8(textos::BARRA_TITULO), 34, this);
    QTableView* g = criarGrade("grdEntidade", QAbstractItemView::SelectRows, false, 8, this);

    auto* dica = new QLabel(QString::fromUtf8(textos::DICA), this);
    dica->setObjectName(QStringLiteral("lblDica"));
    btnOK_ = botaoSalvar(QStringLiteral("&OK"), "btnOK", this);
    btnVoltar_ = botaoVoltar(QStringLiteral("&Voltar"), "btnVoltar", this);
    btnAjuda_ = botaoAjuda(textos::TOPICO_AJUDA, this);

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
    corpo->addWidget(g, 1);
    corpo->addLayout(rodape);
    l->addLayout(corpo, 1);

    // Runs after `criarGrade`, because `carregar` reaches the grid through `grade()`.
    carregar();
}

void TfrmSIGFISEntidade::carregar() {
    // The model below is built from `rel_.lista()` after `ler` returns, with no check of what
    // `ler` reported.
    ler([this](database::Transacao& t) { rel_.carregar(t); }, "Atenção", textos::ERRO_LEITURA);
    using C = siga::ui::ModeloListaEditavel::Coluna;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    auto* m = new siga::ui::ModeloListaEditavel(
        rel_.lista(),
        {C{"EMPRESA", QStringLiteral("EMPRESA"), direita}, C{"NOME", QStringLiteral("NOME")},
         C{"CODAUDESP", QStringLiteral("CODAUDESP"), direita}},
        [this](std::size_t linha, std::size_t, const QString& texto) {
            return rel_.definirCodigo(linha, texto.toStdString());
        },
        this);
    definirModelo(m);
    QTableView* g = grade();
    g->setModel(m);
    // Only the CODAUDESP column (index 2) gets the digits-only editor.
    g->setItemDelegateForColumn(2, new DelegadoCodigo(g));
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    g->horizontalHeader()->setMinimumSectionSize(90);
    // Puts the cursor on the first row's code cell so typing starts there; an empty list leaves no
    // current cell.
    if (m->rowCount() > 0) g->setCurrentIndex(m->index(0, 2));
}

siga::ui::ResultadoEdicao TfrmSIGFISEntidade::gravar(database::Conexao& conexao) {
    // Copies the saved flag and the message of `ResultadoSalvar` into the base screen's result.
    const ResultadoSalvar r = rel_.salvar(conexao);
    return {r.salvo, r.mensagem};
}

// The row stays current, on its code.
void TfrmSIGFISEntidade::mostrarGravado(const QModelIndex& atual) { recarregarEm(atual, 2); }

}  // namespace siga::relationships::ui
