/*
 * The resource-source relationship screen builds a grid on a TelaEdicao, loads the relationship
 * rows into rel_, and lets the user set each row's court code in one of two ways. The user can
 * type it into the last column or press F2 to pick it from the court's list. Both paths go through
 * rel_, which may refuse a value with a message. A refusal raises a warning. The constructor lays
 * out the widgets before calling carregar, because carregar puts its model on grade(). gravar
 * hands the connection to rel_.salvar and passes the outcome back to the base screen.
 */
#include "relationships/ui/fonte.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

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
    // The background comes from corLinha by row index, so rows 0 and 1 alternate. Text is black on
    // both shades. Every other role falls through to the base model.
    QVariant data(const QModelIndex& i, int papel) const override {
        if (papel == Qt::BackgroundRole && i.isValid()) return corLinha(i.row());
        if (papel == Qt::ForegroundRole && i.isValid()) return QColor(Qt::black);
        return siga::ui::ModeloListaEditavel::data(i, papel);
    }
};
}  // namespace

TfrmFonte::TfrmFonte(siga::ui::Sessao& sessao, QWidget* pai)
    : TelaEdicao(sessao, {TITULO, "A alteração não foi salva: ", {}}, pai) {
    setObjectName(QStringLiteral("frmFonte"));
    setWindowTitle(QString::fromUtf8(TITULO_TELA));
    resize(860, 560);

    auto* barra = barraTitulo(QString::fromUtf8(BARRA_TITULO), 34, this);
    auto* instrucao = new QLabel(QString::fromUtf8(INSTRUCAO), this);
    instrucao->setObjectName(QStringLiteral("lblInstrucao"));
    instrucao->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));

    // F2 is the pick list here, not the cell editor.
    QTableView* g = criarGrade("grdFontes", QAbstractItemView::SelectItems, true, 8, this);
    coresDaGrade(g);
    // Without this filter, eventFilter would never see the grid's F2 and the grid would handle the
    // key itself.
    g->installEventFilter(this);

    auto* dica = new QLabel(QString::fromUtf8(DICA_F2), this);
    dica->setObjectName(QStringLiteral("lblDica"));
    btnOK_ = botaoSalvar(QStringLiteral("&OK"), "btnOK", this);
    btnVoltar_ = botaoVoltar(QStringLiteral("&Voltar"), "btnVoltar", this);
    btnAjuda_ = botaoAjuda(TOPICO_AJUDA, this);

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
    corpo->addWidget(g, 1);
    corpo->addLayout(rodape);
    l->addLayout(corpo, 1);

    // carregar must run last: it sets the model on grade(), so the grid must already exist.
    carregar();
}

void TfrmFonte::carregar() {
    // rel_ is filled inside the transaction that ler supplies. The model below is then built from
    // rel_.lista() whatever ler reports.
    ler([this](database::Transacao& t) { rel_.carregar(t); }, TITULO,
        "Não foi possível ler as fontes de recurso (FONCODIGO): ");
    using C = siga::ui::ModeloListaEditavel::Coluna;
    // The four columns read from rel_.lista(). The edit callback maps the grid column to its list
    // column name with nomeColuna, and rel_.definir judges the text.
    auto* m = new ModeloFontes(
        rel_.lista(),
        {C{"FONCODIGO", QString::fromUtf8("Código")}, C{"FONCODIGODESC", QString::fromUtf8("Descrição")},
         C{"TIPO", QStringLiteral("Tipo"), Qt::AlignHCenter | Qt::AlignVCenter},
         C{"FONCODIGOTCE", QString::fromUtf8("Código do TCM"), Qt::AlignRight | Qt::AlignVCenter}},
        [this](std::size_t linha, std::size_t coluna, const QString& texto) {
            // definir answers with a refusal text, and an empty one means accepted. A non-empty
            // one is shown as a warning and the callback returns false to the model.
            const std::string recusa = rel_.definir(linha, rel_.lista().nomeColuna(coluna), texto.toStdString());
            if (!recusa.empty()) siga::ui::caixaSistema(this, TITULO, recusa, siga::ui::IconeCaixa::Aviso);
            return recusa.empty();
        },
        this);
    definirModelo(m);
    QTableView* g = grade();
    g->setModel(m);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    g->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    g->horizontalHeader()->setMinimumSectionSize(70);
    // Starting on column 3, the court code, puts the cursor where typing or F2 acts. An empty list
    // skips this, since there is no row 0.
    if (m->rowCount() > 0) g->setCurrentIndex(m->index(0, 3));
}

bool TfrmFonte::eventFilter(QObject* o, QEvent* e) {
    // Only F2 on the grid is consumed here (returns true), so the grid's own handling never sees
    // it. All other events go to TelaEdicao.
    if (o == grade() && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        localizarFonteTce();
        return true;
    }
    return TelaEdicao::eventFilter(o, e);
}

bool TfrmFonte::localizarFonteTce() {
    concluirEdicao();
    const int linha = grade()->currentIndex().row();
    // With no current row (−1) or a row past the model, the pick ends with false before any dialog
    // opens.
    if (linha < 0 || linha >= modelo()->rowCount()) return false;
    const auto l = static_cast<std::size_t>(linha);
    // The court table is read from the session's folder on each F2. The dialog's bottom bar shows
    // the local source as "code - description".
    TfrmFonteTce lista(lerTabelaDaSessao(sessao_, courttables::FONTE_RECURSO), this);
    lista.definirTexto(QString::fromStdString(rel_.fonte(l) + " - " + rel_.descricao(l)));
    // A cancelled dialog, or a table that yielded no sources, returns false and leaves the row
    // untouched.
    if (siga::ui::MOSTRA_MODAL(&lista) != QDialog::Accepted || lista.fontes().empty()) return false;
    const auto escolhida = lista.escolhida();
    if (!escolhida) return false;
    bool posto = false;
    // A code that inteiroDeTexto reads as an integer goes to escolherCodigoTce. Any other code is
    // put as text into FONCODIGOTCE through definir, which counts as put only when it returns an
    // empty refusal.
    if (const auto n = courttables::inteiroDeTexto(escolhida->CODIGO))
        posto = rel_.escolherCodigoTce(l, *n);
    else
        posto = rel_.definir(l, "FONCODIGOTCE", escolhida->CODIGO).empty();
    // If either path fails, CODIGO_LONGO is shown and false is returned.
    if (!posto) {
        siga::ui::caixaSistema(this, TITULO, CODIGO_LONGO, siga::ui::IconeCaixa::Aviso);
        return false;
    }
    // rel_ changed the row behind the model's back, so dataChanged over columns 0 to 3 makes the
    // view redraw it. The cursor is then put on the code cell.
    const QModelIndex celula = modelo()->index(linha, 3);
    emit modelo()->dataChanged(modelo()->index(linha, 0), celula);
    grade()->setCurrentIndex(celula);
    return true;
}

// The salvo flag and mensagem from rel_.salvar become the ResultadoEdicao that the base screen
// acts on.
siga::ui::ResultadoEdicao TfrmFonte::gravar(database::Conexao& conexao) {
    const ResultadoSalvarFontes r = rel_.salvar(conexao);
    return {r.salvo, r.mensagem};
}

}  // namespace siga::relationships::ui
