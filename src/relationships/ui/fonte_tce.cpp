/*
 * The court source pick list: the constructor either takes the sources from the read table or
 * keeps its error message. It then fills a read-only three-column grid once, and wires the search
 * box, buttons and double click. Typing runs pesquisar, which hides the rows that don't match and
 * repaints the alternate colours by visible position. escolhivel and escolhida refuse rows that
 * are out of range or hidden, and escolhivel also refuses rows without a code. A read error shows
 * as a red label and, at the first show only, in a warning box. After the dialog closes, escolhida
 * returns a copy of the current source, but only if the dialog was accepted.
 */
#include "relationships/ui/fonte_tce.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/mensagens.h"
#include "relationships/pesquisa.h"
#include "relationships/ui/grade_tce.h"

namespace siga::relationships::ui {

using namespace textos_fontes;

TfrmFonteTce::TfrmFonteTce(TabelaLida tabela, QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmFonteTce"));
    setWindowTitle(QString::fromUtf8(TITULO_PESQUISA));
    resize(640, 460);
    // Only one of the two is kept. A read table fills fontes_ and leaves erro_ empty. Otherwise
    // fontes_ stays empty and erro_ holds the message.
    if (tabela.tabela)
        fontes_ = fontesTce(*tabela.tabela);
    else
        erro_ = tabela.erro;

    auto* titulo = new QLabel(QString::fromUtf8(TITULO_TABELA), this);
    titulo->setObjectName(QStringLiteral("pTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setMinimumHeight(30);
    titulo->setStyleSheet(QStringLiteral(
        "QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e8c, stop:1 #4f86c6);"
        " color: white; font-weight: bold; font-size: 11pt; }"));

    edPesquisa_ = new QLineEdit(this);
    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa_->setPlaceholderText(QString::fromUtf8("Código ou descrição"));
    auto* pesquisa = new QHBoxLayout;
    auto* rotuloPesquisa = new QLabel(QStringLiteral("Pes&quisa:"), this);
    rotuloPesquisa->setBuddy(edPesquisa_);
    pesquisa->addWidget(rotuloPesquisa);
    pesquisa->addWidget(edPesquisa_, 1);

    grade_ = new QTableWidget(this);
    grade_->setObjectName(QStringLiteral("grdFontes"));
    coresDaGrade(grade_);
    grade_->setColumnCount(3);
    grade_->setHorizontalHeaderLabels(
        {QStringLiteral("CODIGO"), QString::fromUtf8("DESCRICAO"), QStringLiteral("ANO")});
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Rows are created only here; searching just hides and recolours them. Grid row i therefore
    // always matches fontes_[i], which escolhivel and escolhida rely on.
    grade_->setRowCount(static_cast<int>(fontes_.size()));
    for (int i = 0; i < static_cast<int>(fontes_.size()); ++i) {
        const FonteTce& f = fontes_[static_cast<std::size_t>(i)];
        const QString textos[] = {QString::fromStdString(f.CODIGO), QString::fromStdString(f.DESCRICAO),
                                  QString::fromStdString(f.ANO)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // The first colours go by source index i; pesquisar later recolours by visible count.
            item->setBackground(corLinha(i));
            item->setForeground(Qt::black);
            if (c == 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade_->setItem(i, c, item);
        }
    }
    // Selecting row 0 gives Enter a current row at once. An empty list leaves none, and OK starts
    // disabled.
    if (!fontes_.empty()) grade_->selectRow(0);

    auto* lblErro = new QLabel(siga::ui::textoTela(erro_), this);
    lblErro->setObjectName(QStringLiteral("lblErro"));
    lblErro->setWordWrap(true);
    lblErro->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; padding: 6px; }"));
    // The label always exists but is shown only when there is an error.
    lblErro->setVisible(!erro_.empty());

    auto* rotulo = new QLabel(QString::fromUtf8(ROTULO_TCM), this);
    rotulo->setObjectName(QStringLiteral("lblTcm"));
    rotulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    lblTexto_ = new QLabel(this);
    lblTexto_->setObjectName(QStringLiteral("lblTexto"));
    auto* barra = new QHBoxLayout;
    barra->addWidget(rotulo);
    barra->addWidget(lblTexto_, 1);

    // The status starts at the full count, for example 12 sources gives "12" followed by
    // REGISTROS. pesquisar then replaces it with the visible count.
    lblStatus_ = new QLabel(QString::number(fontes_.size()) + QString::fromUtf8(REGISTROS), this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    btnOK_ = new QPushButton(QStringLiteral("&OK"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    btnOK_->setDefault(true);
    btnOK_->setEnabled(!fontes_.empty());
    btnVoltar_ = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblStatus_, 1);
    rodape->addWidget(btnOK_);
    rodape->addWidget(btnVoltar_);

    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(lblErro);
    l->addLayout(pesquisa);
    l->addWidget(grade_, 1);
    l->addLayout(barra);
    l->addLayout(rodape);

    connect(edPesquisa_, &QLineEdit::textChanged, this, [this] { pesquisar(); });
    // Enter in the search box or in the grid reaches "&OK", the default button.
    connect(btnOK_, &QPushButton::clicked, this, [this] {
        // OK accepts only when the current row can be chosen. Otherwise the click does nothing and
        // the dialog stays open.
        if (escolhivel(grade_->currentRow())) accept();
    });
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        // Only a row with a court code picks.
        if (escolhivel(linha)) accept();
    });
    // The filter on the box turns Down and PageDown into a move to the grid. Focus starts in the
    // box so typing searches at once.
    edPesquisa_->installEventFilter(this);
    edPesquisa_->setFocus();
}

bool TfrmFonteTce::eventFilter(QObject* o, QEvent* e) {
    if (o == edPesquisa_ && e->type() == QEvent::KeyPress) {
        // Down goes from the search box to the list, on the highlighted source.
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Focus moves only when there is a current row. Returning true keeps the box from also
        // acting on the key.
        if ((k == Qt::Key_Down || k == Qt::Key_PageDown) && grade_->currentRow() >= 0) {
            grade_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The bounds are tested first, so isRowHidden and fontes_ are reached only with a valid row.
// Hidden rows and rows with a blank CODIGO are refused.
bool TfrmFonteTce::escolhivel(int linha) const {
    return linha >= 0 && linha < static_cast<int>(fontes_.size()) && !grade_->isRowHidden(linha) &&
           !fontes_[static_cast<std::size_t>(linha)].CODIGO.empty();
}

// Each source is tested with Pesquisa::casa on code and description. n counts only visible rows,
// so the colours alternate on what is seen. If rows 0, 2 and 3 match, they get corLinha(0), (1)
// and (2) while row 1 is hidden.
void TfrmFonteTce::pesquisar() {
    const Pesquisa p(edPesquisa_->text().toStdString());
    int primeira = -1;
    int n = 0;
    for (int i = 0; i < static_cast<int>(fontes_.size()); ++i) {
        const FonteTce& f = fontes_[static_cast<std::size_t>(i)];
        const bool ve = p.casa(f.CODIGO, f.DESCRICAO);
        grade_->setRowHidden(i, !ve);
        if (!ve) continue;
        if (primeira < 0) primeira = i;
        for (int c = 0; c < grade_->columnCount(); ++c)
            if (auto* item = grade_->item(i, c)) item->setBackground(corLinha(n));
        ++n;
    }
    // The first visible row is selected. With none visible, the current cell is cleared to (−1,
    // −1), so escolhivel and escolhida find no row, and OK is disabled below.
    if (primeira >= 0)
        grade_->selectRow(primeira);
    else
        grade_->setCurrentCell(-1, -1);
    btnOK_->setEnabled(primeira >= 0);
    lblStatus_->setText(QString::number(n) + QString::fromUtf8(REGISTROS));
}

// The unhidden grid rows are counted, which equals the n of the last pesquisar.
int TfrmFonteTce::visiveis() const {
    int n = 0;
    for (int i = 0; i < grade_->rowCount(); ++i) n += grade_->isRowHidden(i) ? 0 : 1;
    return n;
}

void TfrmFonteTce::definirTexto(const QString& texto) { lblTexto_->setText(texto); }

// The box comes after the base showEvent so it sits over the visible dialog. avisado_ limits it to
// the first show.
void TfrmFonteTce::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!erro_.empty() && !avisado_) {
        avisado_ = true;
        siga::ui::caixaSistema(this, TITULO, erro_, siga::ui::IconeCaixa::Aviso);
    }
}

// Returns nullopt unless the dialog was accepted and the current row is in range and visible. The
// source is returned by value.
std::optional<FonteTce> TfrmFonteTce::escolhida() const {
    if (result() != QDialog::Accepted) return std::nullopt;
    const int l = grade_->currentRow();
    if (l < 0 || l >= static_cast<int>(fontes_.size()) || grade_->isRowHidden(l)) return std::nullopt;
    return fontes_[static_cast<std::size_t>(l)];
}

}  // namespace siga::relationships::ui
