/*
 * The court revenue item list: TFLReceita owns the court table, sorted by code, and a
 * ModeloReceitaTce that points into it. The model shows only the table rows that itensDaPesquisa
 * returns for the search text. Each change in the search box re-runs the filter, resets the model,
 * puts the cursor on the first match and updates the count. Whether Enter and a double click
 * choose an item depends on escolhendo(); otherwise Enter only searches. After an accepted close,
 * escolhido maps the current view row through linhas() back to a table code. Printing takes the
 * visible rows and adds a note when they are fewer than the whole table.
 */
#include "relationships/ui/l_receita.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/estilo.h"
#include "ui/mensagens.h"
#include "relationships/receitas.h"
#include "relationships/ui/grade_tce.h"
#include "relationships/ui/relatorio_receita.h"

namespace siga::relationships::ui {

using namespace textos_receita;

// The items shown: CÓDIGO, DESCRIÇÃO, LANÇ.; an item that takes no postings (TIPO "N") on
// 00 80 80 with white text, and when selected with text F7 DE 9C.
class ModeloReceitaTce : public QAbstractTableModel {
public:
    // The model only holds a pointer: the dialog's tabela_ must stay in place while the model
    // lives. A null pointer gives an empty model.
    explicit ModeloReceitaTce(const courttables::TabelaTce* tabela, QObject* pai)
        : QAbstractTableModel(pai), tabela_(tabela) {}

    // The reset around the swap makes views drop their old indexes. View rows are positions in
    // linhas_, and its values are table rows. If the search matches table rows 4 and 9, linhas_ is
    // {4, 9} and view row 1 shows table row 9.
    void filtrar(const std::string& texto) {
        beginResetModel();
        linhas_ = tabela_ ? itensDaPesquisa(*tabela_, texto) : std::vector<std::size_t>{};
        endResetModel();
    }
    const std::vector<std::size_t>& linhas() const { return linhas_; }

    // The model is a flat table: any valid parent has no rows or columns.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(linhas_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant headerData(int s, Qt::Orientation o, int papel) const override {
        if (o != Qt::Horizontal || papel != Qt::DisplayRole) return {};
        static const char* const titulos[] = {COLUNA_CODIGO, COLUNA_DESCRICAO, COLUNA_LANCAMENTO};
        // Only sections 0 to 2 have titles; any other section gets an empty QVariant.
        return s >= 0 && s < 3 ? QString::fromUtf8(titulos[s]) : QVariant();
    }
    QVariant data(const QModelIndex& i, int papel) const override {
        if (!i.isValid() || !tabela_) return {};
        // at() throws for a view row outside linhas_.
        const std::size_t l = linhas_.at(static_cast<std::size_t>(i.row()));
        // An item of TIPO "N" is teal with white text. When selected it stays teal with text in
        // corSelecao, so it still stands apart. Other items alternate by view row, and their
        // selected colours are corSelecao with black text.
        const bool semLancamento = tabela_->tipo(l) == "N";
        const QColor verdeAgua(0x00, 0x80, 0x80);
        switch (papel) {
            case Qt::DisplayRole:
                switch (i.column()) {
                    case 0: return QString::fromStdString(tabela_->codigo(l));
                    case 1: return QString::fromStdString(tabela_->descricao(l));
                    default: return QString::fromStdString(tabela_->tipo(l));
                }
            case Qt::TextAlignmentRole:
                return i.column() == 2 ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
            case Qt::BackgroundRole: return semLancamento ? verdeAgua : corLinha(i.row());
            case Qt::ForegroundRole: return semLancamento ? QColor(Qt::white) : QColor(Qt::black);
            case PapelFundoSelecao: return semLancamento ? verdeAgua : corSelecao();
            case PapelTextoSelecao: return semLancamento ? corSelecao() : QColor(Qt::black);
            default: return {};
        }
    }

private:
    const courttables::TabelaTce* tabela_;
    std::vector<std::size_t> linhas_;
};

TFLReceita::TFLReceita(TabelaLida tabela, QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FLReceita"));
    setWindowTitle(QString::fromUtf8(CAPTION_CONSULTA));
    resize(820, 560);
    // The table is sorted once on load, and the model's row indexes refer to this sorted copy.
    if (tabela.tabela)
        tabela_ = ordenadaPorCodigo(std::move(*tabela.tabela));
    else
        erro_ = tabela.erro;

    lblTitulo_ = new QLabel(QString::fromUtf8(TITULO_CONSULTA), this);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo_->setAlignment(Qt::AlignCenter);
    lblTitulo_->setMinimumHeight(30);
    lblTitulo_->setStyleSheet(QStringLiteral(
        "QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e8c, stop:1 #4f86c6);"
        " color: white; font-weight: bold; font-size: 11pt; }"));

    auto* lblErro = new QLabel(siga::ui::textoTela(erro_), this);
    lblErro->setObjectName(QStringLiteral("lblErro"));
    lblErro->setWordWrap(true);
    lblErro->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; padding: 6px; }"));
    lblErro->setVisible(!erro_.empty());

    edPesquisa_ = new QLineEdit(this);
    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa_->setMaxLength(30);
    auto* rotulo = new QLabel(QString::fromUtf8(ROTULO_PESQUISA), this);
    rotulo->setObjectName(QStringLiteral("lblPesquisa"));
    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(edPesquisa_);
    pesquisa->addWidget(rotulo, 1);

    // &*tabela_ points into the dialog's own copy, or is null when loading failed.
    modelo_ = new ModeloReceitaTce(tabela_ ? &*tabela_ : nullptr, this);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdReceita"));
    siga::ui::estiloGrade(grade_);
    coresDaGrade(grade_);
    grade_->setModel(modelo_);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->verticalHeader()->hide();
    // Each row is the font height plus 6 pixels.
    grade_->verticalHeader()->setDefaultSectionSize(grade_->fontMetrics().height() + 6);
    grade_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The grid's filter handles Enter while choosing. The box's filter moves focus to the grid on
    // Down.
    grade_->installEventFilter(this);
    edPesquisa_->installEventFilter(this);

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    btnImprimir_ = new QPushButton(QString::fromUtf8(IMPRIMIR), this);
    btnImprimir_->setObjectName(QStringLiteral("btnImprimir"));
    btnOK_ = new QPushButton(QStringLiteral("&OK"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    btnVoltar_ = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    // Enter in the search box searches: no button takes it.
    for (QPushButton* b : {btnImprimir_, btnOK_, btnVoltar_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblStatus_, 1);
    rodape->addWidget(btnImprimir_);
    rodape->addWidget(btnOK_);
    rodape->addWidget(btnVoltar_);

    auto* l = new QVBoxLayout(this);
    l->addWidget(lblTitulo_);
    l->addWidget(lblErro);
    l->addLayout(pesquisa);
    l->addWidget(grade_, 1);
    l->addLayout(rodape);

    connect(edPesquisa_, &QLineEdit::textChanged, this, [this] { pesquisar(); });
    // The list follows the box as the user types; Enter there picks the highlighted item
    // when the list picks for its caller.
    connect(edPesquisa_, &QLineEdit::returnPressed, this, [this] {
        // When not choosing, Enter re-runs the search. When choosing, it accepts only if there is
        // a current index, so an empty list does nothing.
        if (!escolhendo())
            pesquisar();
        else if (grade_->currentIndex().isValid())
            accept();
    });
    // OK always accepts; escolhido then yields nullopt if there is no current row.
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnImprimir_, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(grade_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (escolhendo() && i.isValid()) accept();
    });

    // Runs the first filter with the empty box so the list and count are filled before the dialog
    // is shown.
    pesquisar();
}

// DEVOLVE is compared with SIM on each call, so the mode is read afresh every time.
bool TFLReceita::escolhendo() const { return DEVOLVE == QString::fromUtf8(SIM); }

void TFLReceita::definirTitulo(const QString& titulo) { lblTitulo_->setText(titulo); }

// setting the same text would emit no textChanged, so the search is run directly here.
void TFLReceita::definirPesquisa(const QString& texto) {
    if (edPesquisa_->text() == texto)
        pesquisar();
    else
        edPesquisa_->setText(texto);  // searches through textChanged
}

void TFLReceita::pesquisar() {
    modelo_->filtrar(edPesquisa_->text().toStdString());
    // The first match becomes current after every filter; an empty result leaves none.
    if (modelo_->rowCount() > 0) grade_->setCurrentIndex(modelo_->index(0, 0));
    atualizarStatus();
}

void TFLReceita::atualizarStatus() {
    // For example, 37 matches give "37" followed by REGISTROS_TCE.
    lblStatus_->setText(QString::number(modelo_->rowCount()) + QString::fromUtf8(REGISTROS_TCE));
}

const std::vector<std::size_t>& TFLReceita::visiveis() const { return modelo_->linhas(); }

const courttables::TabelaTce* TFLReceita::tabela() const { return tabela_ ? &*tabela_ : nullptr; }

// Returns nullopt unless the dialog was accepted, the table is loaded and there is a valid current
// row. View row r is mapped through linhas()[r] to the table's code.
std::optional<std::string> TFLReceita::escolhido() const {
    if (result() != QDialog::Accepted || !tabela_) return std::nullopt;
    const int r = grade_->currentIndex().row();
    if (r < 0 || r >= modelo_->rowCount()) return std::nullopt;
    return tabela_->codigo(modelo_->linhas()[static_cast<std::size_t>(r)]);
}

bool TFLReceita::eventFilter(QObject* o, QEvent* e) {
    if (o == edPesquisa_ && e->type() == QEvent::KeyPress) {
        // Down goes from the search box to the list, on the highlighted item.
        const int k = static_cast<QKeyEvent*>(e)->key();
        if ((k == Qt::Key_Down || k == Qt::Key_PageDown) && modelo_->rowCount() > 0) {
            grade_->setFocus();
            return true;
        }
    }
    // Enter is taken only while choosing; otherwise it reaches the grid's own handling.
    if (o == grade_ && e->type() == QEvent::KeyPress && escolhendo()) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The error warning appears once, at the first show, over the visible dialog.
void TFLReceita::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!erro_.empty() && !avisado_) {
        avisado_ = true;
        siga::ui::caixaSistema(this, TITULO_SALVO, erro_, siga::ui::IconeCaixa::Aviso);
    }
}

// Items are printed in their visible order. A note is added only when fewer than all rows are
// shown: 5 of 120 gives notaFiltro(text, 5, 120). With no table loaded there are no items and no
// note.
void TFLReceita::imprimir() {
    std::vector<ItemImpresso> itens;
    if (tabela_)
        for (std::size_t l : modelo_->linhas())
            itens.push_back({tabela_->codigo(l), tabela_->descricao(l), tabela_->tipo(l)});
    // A list cut by the search says so on every page: the printout (or its PDF) is never
    // taken for the whole table.
    std::string nota;
    if (tabela_ && itens.size() < tabela_->tamanho())
        nota = notaFiltro(edPesquisa_->text().trimmed().toStdString(), itens.size(), tabela_->tamanho());
    visualizarRelatorioReceita(this, RelatorioReceita(std::move(itens), std::move(nota)));
}

}  // namespace siga::relationships::ui
