/*
 * A dialog that shows a court account table in a four-column grid, filtered live by a search box
 * and two checkboxes. aplicarFiltro copies the widgets into filtro_ and stores the matching table
 * indices in linhas_. mostrar draws those indices, and atual maps the grid's current row back
 * through them. Choosing by double-click or Enter accepts only accounts that take postings, and
 * escolhida reads the choice after the dialog closes. definirManutencao with a connection reveals
 * Importar, which imports the rows currently listed.
 */
#include "relationships/ui/elenco_contas_tce.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/estilo.h"
#include "ui/mensagens.h"

namespace siga::relationships::ui {

namespace t = textos_plano;

TfrmElencoContasTce::TfrmElencoContasTce(const std::filesystem::path& pastaTabelas, QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmElencoContasTce"));
    setWindowTitle(QString::fromUtf8(t::TITULO_ELENCO));
    resize(820, 540);

    lblTitulo_ = new QLabel(this);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo_->setMinimumHeight(30);
    lblTitulo_->setStyleSheet(QStringLiteral(
        "QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e8c, stop:1 #4f86c6);"
        " color: white; font-weight: bold; font-size: 10pt; padding-left: 6px; }"));

    edPesquisa_ = new QLineEdit(this);
    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    chUsarFiltro_ = new QCheckBox(QString::fromUtf8(t::USAR_FILTRO), this);
    chUsarFiltro_->setObjectName(QStringLiteral("chUsarFiltro"));
    chFiltrarConta_ = new QCheckBox(QString::fromUtf8(t::FILTRAR_POR_CONTA), this);
    chFiltrarConta_->setObjectName(QStringLiteral("chFiltrarConta"));

    grade_ = new QTableWidget(this);
    grade_->setObjectName(QStringLiteral("grdElenco"));
    siga::ui::estiloGrade(grade_);
    grade_->setColumnCount(4);
    grade_->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QString::fromUtf8("DESCRIÇÃO"),
                                       QString::fromUtf8("LANÇ."), QStringLiteral("SEQ.")});
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    btnOK_ = new QPushButton(QStringLiteral("&OK"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    // With autoDefault off, no push button claims Enter as the default action, so Enter is handled
    // by the event filter.
    btnOK_->setAutoDefault(false);
    btnVoltar_ = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar_->setAutoDefault(false);
    btnImportar_ = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar_->setObjectName(QStringLiteral("btnImportar"));
    btnImportar_->setAutoDefault(false);
    // Stays hidden until definirManutencao receives a non-null connection.
    btnImportar_->setVisible(false);

    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Pesquisa:"), this));
    pesquisa->addWidget(edPesquisa_, 1);
    pesquisa->addWidget(chUsarFiltro_);
    pesquisa->addWidget(chFiltrarConta_);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnImportar_);
    botoes->addWidget(lblStatus_, 1);
    botoes->addWidget(btnOK_);
    botoes->addWidget(btnVoltar_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblTitulo_);
    l->addLayout(pesquisa);
    l->addWidget(grade_, 1);
    l->addLayout(botoes);

    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnImportar_, &QPushButton::clicked, this, [this] { importar(); });
    connect(grade_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { escolher(); });
    // The list follows the search box as the user types, in both search modes.
    connect(edPesquisa_, &QLineEdit::textChanged, this, [this] { aplicarFiltro(); });
    connect(chUsarFiltro_, &QCheckBox::clicked, this, [this] { aplicarFiltro(); });
    connect(chFiltrarConta_, &QCheckBox::clicked, this, [this] { aplicarFiltro(); });
    // The dialog filters the keys of both the search box and the grid; see eventFilter.
    edPesquisa_->installEventFilter(this);
    grade_->installEventFilter(this);

    // Loaded before the first aplicarFiltro, which checks carregado(). A failed load shows a
    // warning and leaves the grid empty.
    elenco_ = carregarElencoTce(pastaTabelas);
    if (!elenco_.carregado())
        siga::ui::caixaSistema(this, t::TITULO, elenco_.erro, siga::ui::IconeCaixa::Aviso);
    aplicarFiltro();
    edPesquisa_->setFocus();
}

void TfrmElencoContasTce::definirTitulo(const QString& titulo) { lblTitulo_->setText(titulo); }

void TfrmElencoContasTce::definirManutencao(database::Conexao* conexao) {
    conexao_ = conexao;
    btnImportar_->setVisible(conexao != nullptr);
}

void TfrmElencoContasTce::aplicarFiltro() {
    filtro_.texto = edPesquisa_->text().toStdString();
    // The typed text also serves as the code typed into the filter.
    filtro_.codigoDigitado = filtro_.texto;
    filtro_.usarFiltroConta = chUsarFiltro_->isChecked();
    filtro_.filtrarPorConta = chFiltrarConta_->isChecked();
    // When no table is loaded, the list is empty rather than filtered.
    linhas_ = elenco_.carregado() ? filtrarElenco(*elenco_.tabela, filtro_) : std::vector<std::size_t>{};
    mostrar();
}

void TfrmElencoContasTce::mostrar() {
    // Clearing to zero rows first drops the old items before the new ones are set.
    grade_->setRowCount(0);
    grade_->setRowCount(static_cast<int>(linhas_.size()));
    const QColor teal(0, 128, 128);
    for (int r = 0; r < static_cast<int>(linhas_.size()); ++r) {
        const std::size_t l = linhas_[static_cast<std::size_t>(r)];
        const auto& e = *elenco_.tabela;
        const auto seq = e.seq(l);
        const QString valores[4] = {QString::fromStdString(e.codigo(l)), QString::fromStdString(e.descricao(l)),
                                    QString::fromStdString(e.tipo(l)),
                                    seq ? QString::number(*seq) : QString()};
        // An account that takes no postings is drawn teal with white text in all four columns.
        const bool semLancamento = !recebeLancamento(e, l);
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(valores[c]);
            if (c >= 2) item->setTextAlignment(Qt::AlignCenter);
            // Court accounts that take no entries stand out.
            if (semLancamento) {
                item->setBackground(teal);
                item->setForeground(Qt::white);
            }
            grade_->setItem(r, c, item);
        }
    }
    // Highlights the first match, which Enter in the search box then chooses.
    if (!linhas_.empty()) grade_->selectRow(0);
    lblStatus_->setText(QString::number(linhas_.size()) + QString::fromUtf8(t::REGISTROS_ELENCO));
}

std::optional<std::size_t> TfrmElencoContasTce::atual() const {
    const int r = grade_->currentRow();
    // A grid row with no entry in linhas_, or no current row, gives nullopt.
    if (r < 0 || r >= static_cast<int>(linhas_.size())) return std::nullopt;
    return linhas_[static_cast<std::size_t>(r)];
}

std::optional<std::size_t> TfrmElencoContasTce::escolhida() const {
    // Gives nullopt after Voltar or any rejection, even when a row is highlighted.
    if (result() != QDialog::Accepted) return std::nullopt;
    return atual();
}

void TfrmElencoContasTce::escolher() {
    const auto l = atual();
    if (!l) return;
    if (recebeLancamento(*elenco_.tabela, *l)) {
        accept();
        return;
    }
    // The dialog stays open, so the user can pick another account.
    siga::ui::caixaSistema(this, t::TITULO, t::CONTA_TIPO_N, siga::ui::IconeCaixa::Informacao);
}

void TfrmElencoContasTce::importar() {
    if (!conexao_ || !elenco_.carregado()) return;
    // Imports only the indices now in linhas_, that is, the rows the current filter shows.
    const ResultadoImportacaoElenco r = importarElenco(*conexao_, *elenco_.tabela, linhas_);
    siga::ui::caixaSistema(this, t::TITULO, r.mensagem, r.importado ? siga::ui::IconeCaixa::Informacao : siga::ui::IconeCaixa::Erro);
}

bool TfrmElencoContasTce::eventFilter(QObject* o, QEvent* e) {
    // Events other than key presses go straight to QDialog.
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == edPesquisa_) {
        if (enter) {
            // The list already follows the box: Enter picks the highlighted account.
            escolher();
            return true;
        }
        if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) {
            // Down moves focus to the next widget in tab order and Up to the previous one; the key
            // is consumed either way.
            focusNextPrevChild(k->key() == Qt::Key_Down);
            return true;
        }
    } else if (o == grade_ && enter) {
        escolher();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace siga::relationships::ui
