/*
 * Keeps the full result of the base statement in resultado_, and in visiveis_ the indices of the
 * rows the search text lets through; filtrar rebuilds the grid model from these two each time it
 * runs. The constructor calls pesquisar once, which reads the statement inside a transaction and
 * then filters. Each edit of the search box calls filtrar alone and does not touch the database.
 * An event filter on the search box and the grid turns Enter into accept and turns Down or
 * PageDown into a move to the grid. valor maps the grid's current row back through visiveis_ to
 * read a column of the chosen row.
 */
#include "utilities/ui/consulta.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/mensagens.h"

namespace siga::utilities::ui {

void coresGradeUtilitarios(QTableView* grade) {
    grade->setAlternatingRowColors(true);
    grade->setStyleSheet(QStringLiteral(
        "QTableView { background-color: rgb(218, 218, 197); alternate-background-color: rgb(249, 249, 247);"
        " color: black; selection-background-color: rgb(255, 182, 108); selection-color: black; }"));
    // Hiding the vertical header removes the row numbers. Row height is the font height plus 8
    // pixels; for example, a 16-pixel font gives 24-pixel rows.
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 8);
}

TfrmCosulta::TfrmCosulta(siga::ui::Sessao& sessao, DefinicaoConsulta definicao, QWidget* pai)
    : QDialog(pai), sessao_(sessao), definicao_(std::move(definicao)) {
    setObjectName(QStringLiteral("frmCosulta"));
    setWindowTitle(QStringLiteral("Cosulta ..."));
    resize(720, 460);

    edPesquisa_ = new QLineEdit(this);
    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    btnPesquisar_ = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar_->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar_->setAutoDefault(false);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdConsulta"));
    // Selection is whole rows, one at a time, and cells cannot be edited, so the current row is
    // the only choice the grid offers.
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    coresGradeUtilitarios(grade_);
    modelo_ = new QStandardItemModel(this);
    grade_->setModel(modelo_);
    // The columns follow what they show, whatever the search leaves in the grid.
    grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The last column takes whatever width the content-sized columns leave over.
    grade_->horizontalHeader()->setStretchLastSection(true);
    btnOK_ = new QPushButton(QStringLiteral("&OK"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    btnOK_->setAutoDefault(false);
    btnVoltar_ = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar_->setAutoDefault(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(edPesquisa_, 1);
    topo->addWidget(btnPesquisar_);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btnOK_);
    rodape->addWidget(btnVoltar_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(grade_, 1);
    l->addLayout(rodape);

    connect(btnPesquisar_, &QPushButton::clicked, this, &TfrmCosulta::pesquisar);
    // Filtering runs on every text change, in memory only.
    connect(edPesquisa_, &QLineEdit::textChanged, this, &TfrmCosulta::filtrar);
    // The filter watches both widgets so that Enter and the arrow keys behave the same way in
    // either one.
    edPesquisa_->installEventFilter(this);
    grade_->installEventFilter(this);
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    // Double-clicking has already made the clicked row current, so after accept valor reads that
    // row.
    connect(grade_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) accept();
    });

    // The first read happens before the dialog is shown; if it fails, the error box appears over
    // this dialog and the grid opens empty.
    pesquisar();
    edPesquisa_->setFocus();
}

void TfrmCosulta::pesquisar() {
    try {
        database::Transacao t(sessao_.dm.conexao());
        resultado_ = executarConsulta(t, definicao_);
        t.commit();
    } catch (const std::exception& e) {
        // Clearing the result on failure keeps rows from the last successful read from staying on
        // screen.
        resultado_ = {};
        siga::ui::caixaSistema(this, "Atenção", std::string("Não foi possível consultar: ") + e.what(), siga::ui::IconeCaixa::Erro);
    }
    // filtrar runs after success and after failure alike, so the grid always matches resultado_.
    filtrar();
}

void TfrmCosulta::filtrar() {
    // The filter sees the whole result, and visiveis_ receives indices into resultado_.linhas, in
    // the order the grid will show them. For example, if rows 1 and 3 of five match, visiveis_ is
    // {1, 3} and grid row 0 shows linhas[1].
    visiveis_ = filtrarConsulta(resultado_, definicao_, edPesquisa_->text().toStdString());
    // clear() also removes the headers, so they are set again on every pass from the result's
    // column names.
    modelo_->clear();
    QStringList titulos;
    for (const std::string& c : resultado_.colunas) titulos << QString::fromStdString(c);
    modelo_->setHorizontalHeaderLabels(titulos);
    for (std::size_t l : visiveis_) {
        QList<QStandardItem*> itens;
        for (const std::string& v : resultado_.linhas[l]) itens << new QStandardItem(QString::fromStdString(v));
        modelo_->appendRow(itens);
    }
    // Selecting row 0 also makes it current, so Enter or OK picks the first match without further
    // input.
    if (modelo_->rowCount() > 0) grade_->selectRow(0);
}

bool TfrmCosulta::eventFilter(QObject* o, QEvent* e) {
    // Only key presses on the two watched widgets are handled here; every other event falls
    // through to QDialog.
    if (e->type() == QEvent::KeyPress && (o == edPesquisa_ || o == grade_)) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter picks the highlighted row.
            if (grade_->currentIndex().isValid()) accept();
            // Enter is consumed even when there is no current row, so it never reaches the
            // dialog's default-button handling.
            return true;
        }
        // Down and PageDown jump to the grid only from the search box and only when there are
        // rows; otherwise the line edit keeps those keys.
        if (o == edPesquisa_ && (k == Qt::Key_Down || k == Qt::Key_PageDown) && modelo_->rowCount() > 0) {
            grade_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

QString TfrmCosulta::valor(const QString& coluna) const {
    const int c = resultado_.indice(coluna.toStdString());
    const int l = grade_->currentIndex().row();
    // There are three guards: an unknown column (indice below 0), no current row (-1), and a row
    // past the filtered list.
    if (c < 0 || l < 0 || l >= static_cast<int>(visiveis_.size())) return {};
    // The grid row is mapped through visiveis_; for example, current row 1 with visiveis_ {1, 3}
    // reads resultado_.linhas[3].
    return QString::fromStdString(resultado_.linhas[visiveis_[static_cast<std::size_t>(l)]][static_cast<std::size_t>(c)]);
}

}  // namespace siga::utilities::ui
