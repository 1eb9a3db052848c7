/*
 * Provides what every edit screen shares. salvar first posts the cell being typed through
 * concluirEdicao, then calls the subclass's gravar on the session's connection, shows the list
 * again through mostrarGravado and reports the result. The part builders connect their widgets to
 * these steps, and criarGrade stores the grid it makes in grade_, which salvar, postarCelula and
 * recarregarEm then use. A screen that builds its own grid must hand it over with definirGrade,
 * and recarregarEm needs definirModelo to have been called first.
 */
#include "ui/tela_edicao.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "ui/ajuda.h"
#include "ui/estilo.h"
#include "ui/mensagens.h"
#include "ui/modelo_lista_editavel.h"

namespace siga::ui {

TelaEdicao::TelaEdicao(Sessao& sessao, Textos textos, QWidget* pai)
    : QDialog(pai), sessao_(sessao), textos_(std::move(textos)) {}

bool TelaEdicao::salvar(bool avisar) {
    // A cell the screen refuses stops the save before anything reaches the database.
    if (!concluirEdicao()) return false;
    ResultadoEdicao r;
    try {
        r = gravar(sessao_.dm.conexao());
    } catch (const std::exception& e) {
        caixaSistema(this, textos_.tituloErroGravar.empty() ? textos_.titulo : textos_.tituloErroGravar,
                     textos_.erroGravar + e.what(), IconeCaixa::Erro);
        return false;
    }
    // The list is shown again whether gravar saved or refused; only the exception path above skips
    // this.
    mostrarGravado(grade_->currentIndex());
    // With avisar false a successful save stays silent, but a refusal is always shown, as a
    // warning.
    if (!r.salvo || avisar)
        caixaSistema(this, textos_.titulo, r.mensagem, r.salvo ? IconeCaixa::Informacao : IconeCaixa::Aviso);
    return r.salvo;
}

void TelaEdicao::mostrarGravado(const QModelIndex& atual) { recarregarEm(atual); }

bool TelaEdicao::concluirEdicao() {
    postarCelula();
    return true;
}

void TelaEdicao::postarCelula() {
    // Only an editor open inside the grid's viewport counts; when the grid itself has the focus,
    // no cell is being typed in.
    if (QWidget* ed = QApplication::focusWidget(); ed && ed != grade_ && grade_->viewport()->isAncestorOf(ed)) {
        // commitData and closeEditor are the view's own slots, called directly so the model holds
        // the typed value before the caller goes on.
        QMetaObject::invokeMethod(grade_, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, ed));
        QMetaObject::invokeMethod(grade_, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, ed),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

void TelaEdicao::recarregarEm(const QModelIndex& atual, int coluna) {
    modelo_->recarregado();
    // The row is kept only while it still exists: if row 7 was current and the reloaded list has 5
    // rows, no cell is made current.
    if (atual.isValid() && atual.row() < modelo_->rowCount())
        grade_->setCurrentIndex(modelo_->index(atual.row(), coluna >= 0 ? coluna : atual.column()));
}

bool TelaEdicao::ler(const std::function<void(database::Transacao&)>& leitura, std::string_view titulo,
                     std::string_view erro) {
    try {
        // The commit runs only if leitura returns normally; an exception from leitura or from the
        // commit is caught and reported, and the transaction is not committed.
        database::Transacao t(sessao_.dm.conexao());
        leitura(t);
        t.commit();
        return true;
    } catch (const std::exception& e) {
        caixaSistema(this, titulo, std::string(erro) + e.what(), IconeCaixa::Erro);
        return false;
    }
}

QLabel* TelaEdicao::barraTitulo(const QString& texto, int altura, QWidget* pai) {
    auto* barra = new QLabel(texto, pai);
    barra->setObjectName(QStringLiteral("pTitulo"));
    barra->setMinimumHeight(altura);
    barra->setStyleSheet(QStringLiteral(
        "QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e8c, stop:1 #4f86c6);"
        " color: white; font-weight: bold; font-size: 11pt; padding-left: 6px; }"));
    return barra;
}

QTableView* TelaEdicao::criarGrade(const char* nome, QAbstractItemView::SelectionBehavior selecao, bool f2Lista,
                                   int folgaLinha, QWidget* pai) {
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    estiloGrade(g);
    g->setSelectionBehavior(selecao);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click, any typed key, or a click on the selected cell opens the editor; F2
    // (EditKeyPressed) is added only when the screen has no pick list on F2.
    QAbstractItemView::EditTriggers gatilhos =
        QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked;
    if (!f2Lista) gatilhos |= QAbstractItemView::EditKeyPressed;
    g->setEditTriggers(gatilhos);
    g->verticalHeader()->hide();
    // Row height is the font's line height plus folgaLinha pixels: a 16-pixel line with folgaLinha
    // 4 gives 20-pixel rows.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + folgaLinha);
    // Records this grid as the one salvar and postarCelula work on; a second call replaces the
    // first grid.
    grade_ = g;
    return g;
}

QPushButton* TelaEdicao::botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Without auto-default, a focused button does not become the dialog's default button.
    b->setAutoDefault(false);
    return b;
}

QPushButton* TelaEdicao::botaoSalvar(const QString& texto, const char* nome, QWidget* pai) {
    QPushButton* b = botao(texto, nome, pai);
    // The returned bool is dropped, and the button always saves with avisar true.
    connect(b, &QPushButton::clicked, this, [this] { salvar(); });
    return b;
}

QPushButton* TelaEdicao::botaoVoltar(const QString& texto, const char* nome, QWidget* pai) {
    QPushButton* b = botao(texto, nome, pai);
    // The pending edits go with the screen; nothing is left open in the database.
    connect(b, &QPushButton::clicked, this, &QDialog::reject);
    return b;
}

QToolButton* TelaEdicao::botaoAjuda(const char* topico, QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QStringLiteral("btnAjuda"));
    b->setIcon(pai->style()->standardIcon(QStyle::SP_DialogHelpButton));
    b->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    b->setShortcut(QKeySequence(Qt::Key_F1));
    const QString t = QString::fromUtf8(topico);
    // The topic is converted to a QString once and captured by value.
    connect(b, &QToolButton::clicked, this, [this, t] { ABRE_AJUDA(this, t); });
    return b;
}

}  // namespace siga::ui
