/*
 * Shows the result of comparing two send folders as a dialog with a grid. It can print that
 * result, or save it as PDF, in landscape. linhasDaComparacao flattens ResultadoComparacao into
 * one row per difference; ModeloComparacao exposes those rows to the QTableView;
 * documentoImpressao turns the same rows into HTML for QTextDocument to print. abrirComparacao
 * lets the user pick the other folder, and mostrarComparacao runs compararPastas and shows its
 * errors in a message box.
 */
#include "generation/ui/comparacao_tela.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

#include "settings/caminhos_utf8.h"
#include "ui/mensagens.h"
#include "ui/modal.h"
#include "ui/visualizar_impressao.h"

namespace siga::generation::ui {

namespace {

constexpr const char* TITULO = "Comparação dos arquivos do SIGA";
constexpr const char* TITULO_IMPRESSO = "COMPARAÇÃO DOS ARQUIVOS DO SIGA";

QString q(const std::string& s) { return QString::fromStdString(s); }

// Singular for exactly one: "1 registro", "3 registros".
std::string registros(std::size_t n) { return std::to_string(n) + (n == 1 ? " registro" : " registros"); }

// The page of the printed comparison: A4 landscape, the grid being wide.
void configurar(QPagedPaintDevice& d) {
    d.setPageSize(QPageSize(QPageSize::A4));
    d.setPageOrientation(QPageLayout::Landscape);
    d.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

}  // namespace

// A file present in only one folder gives a single row with its record count. Otherwise there is
// one row per changed header field. A record that was not altered gives one row carrying its key;
// an altered record gives one row per changed field, each repeating the file name and the key.
std::vector<LinhaComparacao> linhasDaComparacao(const ResultadoComparacao& r) {
    std::vector<LinhaComparacao> v;
    for (const auto& f : r.arquivos) {
        if (f.presenca == Presenca::SoEmA) {
            v.push_back({f.descricao(), "só na pasta A", "", "", registros(f.registrosA), ""});
            continue;
        }
        if (f.presenca == Presenca::SoEmB) {
            v.push_back({f.descricao(), "só na pasta B", "", "", "", registros(f.registrosB)});
            continue;
        }
        for (const auto& c : f.cabecalho) v.push_back({f.nome, "header", "", c.campo, mostrado(c.antes), mostrado(c.depois)});
        for (const auto& d : f.registros) {
            // A removed record exists only in folder A, so its file name is taken from there;
            // every other change is named by its file in B.
            const std::string& arquivo = d.mudanca == Mudanca::Removido ? d.arquivoA : d.arquivoB;
            if (d.mudanca != Mudanca::Alterado) {
                v.push_back({arquivo, nomeMudanca(d.mudanca), d.chave, "", "", ""});
                continue;
            }
            for (const auto& c : d.campos)
                v.push_back({arquivo, nomeMudanca(d.mudanca), d.chave, c.campo, mostrado(c.antes), mostrado(c.depois)});
        }
    }
    return v;
}

ModeloComparacao::ModeloComparacao(std::vector<LinhaComparacao> linhas, QObject* pai)
    : QAbstractTableModel(pai), linhas_(std::move(linhas)) {}

int ModeloComparacao::rowCount(const QModelIndex& pai) const {
    // A flat table: no row has children, so any valid parent reports zero rows.
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ModeloComparacao::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : NumeroColunas; }

QVariant ModeloComparacao::data(const QModelIndex& i, int papel) const {
    // The tooltip returns the same text as the display, so a value cut off at the column edge can
    // still be read whole.
    if (!i.isValid() || i.row() >= rowCount() || (papel != Qt::DisplayRole && papel != Qt::ToolTipRole)) return {};
    const auto& l = linhas_[static_cast<std::size_t>(i.row())];
    switch (i.column()) {
        case Arquivo: return q(l.arquivo);
        case Diferenca: return q(l.diferenca);
        case Registro: return q(l.registro);
        case Campo: return q(l.campo);
        case Antes: return q(l.antes);
        case Depois: return q(l.depois);
        default: return {};
    }
}

QVariant ModeloComparacao::headerData(int secao, Qt::Orientation o, int papel) const {
    // Vertical headers, and roles other than display, fall back to the base class's defaults.
    if (o != Qt::Horizontal || papel != Qt::DisplayRole) return QAbstractTableModel::headerData(secao, o, papel);
    switch (secao) {
        case Arquivo: return QStringLiteral("Arquivo");
        case Diferenca: return QStringLiteral("Diferença");
        case Registro: return QStringLiteral("Registro");
        case Campo: return QStringLiteral("Campo");
        case Antes: return QStringLiteral("Antes (A)");
        case Depois: return QStringLiteral("Depois (B)");
        default: return {};
    }
}

TfrmComparacao::TfrmComparacao(ResultadoComparacao resultado, QString pastaA, QString pastaB, QWidget* pai)
    : QDialog(pai), resultado_(std::move(resultado)), pastaA_(std::move(pastaA)), pastaB_(std::move(pastaB)) {
    setObjectName(QStringLiteral("frmComparacao"));
    setWindowTitle(QString::fromUtf8(TITULO));
    // Room for the grid, within the work area of a 1024x768 screen.
    QSize tamanho(1100, 620);
    if (const QScreen* tela = pai ? pai->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        // Leaves 40 by 60 pixels of the screen's work area for the window frame; on a large screen
        // 1100 by 620 stays as it is.
        tamanho = tamanho.boundedTo(QSize(area.width() - 40, area.height() - 60));
    }
    resize(tamanho);
    auto* layout = new QVBoxLayout(this);

    // The folder paths are escaped because the label renders this text as rich text; a path
    // containing "<" or "&" would otherwise be read as markup.
    auto* pastas = new QLabel(QStringLiteral("<b>A (antes):</b> %1<br><b>B (depois):</b> %2")
                                  .arg(pastaA_.toHtmlEscaped(), pastaB_.toHtmlEscaped()),
                              this);
    pastas->setObjectName(QStringLiteral("lblPastas"));
    pastas->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(pastas);

    auto* resumo = new QLabel(q(resumoComparacao(resultado_)), this);
    resumo->setObjectName(QStringLiteral("lblResumo"));
    resumo->setWordWrap(true);
    QFont negrito = resumo->font();
    negrito.setBold(true);
    resumo->setFont(negrito);
    layout->addWidget(resumo);

    modelo_ = new ModeloComparacao(linhasDaComparacao(resultado_), this);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdComparacao"));
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setAlternatingRowColors(true);
    grade_->setWordWrap(false);  // a long key is cut at the column's edge; its tooltip has it whole
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    // Each column as wide as what it shows, within bounds: a long key does not push the
    // values out of sight.
    grade_->resizeColumnsToContents();
    // The last column is skipped because it stretches to fill the rest of the width. Example: a
    // key column measured at 600 pixels becomes 420, and a 40-pixel field column widens to 90.
    for (int c = 0; c + 1 < ModeloComparacao::NumeroColunas; ++c)
        grade_->setColumnWidth(c, std::clamp(grade_->columnWidth(c), 90, c == ModeloComparacao::Registro ? 420 : 220));
    layout->addWidget(grade_, 1);

    auto* botoes = new QDialogButtonBox(this);
    auto* btnImprimir = botoes->addButton(QStringLiteral("Imprimir"), QDialogButtonBox::ActionRole);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto* btnFechar = botoes->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmComparacao::imprimir);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);
}

// Builds the printed page from the same model rows and header texts as the grid, so paper and
// screen show the same columns. The table is left out when there are no differences.
QString TfrmComparacao::documentoImpressao() const {
    QString h = QStringLiteral("<html><body style=\"font-family: sans-serif; font-size: 8pt\">");
    h += QStringLiteral("<p style=\"font-size: 12pt\"><b>%1</b></p>").arg(QString::fromUtf8(TITULO_IMPRESSO));
    h += QStringLiteral("<p><b>A (antes):</b> %1<br><b>B (depois):</b> %2</p>")
             .arg(pastaA_.toHtmlEscaped(), pastaB_.toHtmlEscaped());
    h += QStringLiteral("<p><b>%1</b></p>").arg(q(resumoComparacao(resultado_)).toHtmlEscaped());
    if (!modelo_->linhas().empty()) {
        h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><thead><tr>");
        for (int c = 0; c < ModeloComparacao::NumeroColunas; ++c)
            h += QStringLiteral("<th align=\"left\" bgcolor=\"#e0e0e0\">%1</th>")
                     .arg(modelo_->headerData(c, Qt::Horizontal).toString().toHtmlEscaped());
        h += QStringLiteral("</tr></thead>");
        for (const auto& l : modelo_->linhas()) {
            h += QStringLiteral("<tr>");
            for (const auto* s : {&l.arquivo, &l.diferenca, &l.registro, &l.campo, &l.antes, &l.depois})
                h += QStringLiteral("<td>%1</td>").arg(q(*s).toHtmlEscaped());
            h += QStringLiteral("</tr>");
        }
        h += QStringLiteral("</table>");
    }
    return h + QStringLiteral("</body></html>");
}

void TfrmComparacao::imprimir() {
    const QString html = documentoImpressao();
    // The lambda holds its own copy of the HTML, so each print or PDF request rebuilds a
    // QTextDocument from it.
    auto imprimeEm = [html](QPagedPaintDevice& d) {
        QTextDocument doc;
        doc.setHtml(html);
        doc.print(&d);
    };
    QPrinter impressora(QPrinter::HighResolution);
    // The printer gets the landscape A4 page before the preview opens, so the preview shows the
    // final layout.
    configurar(impressora);
    siga::ui::visualizarImpressao(
        this, impressora,
        {"frmComparacaoImpressao", TITULO_IMPRESSO, "Salvar a comparação em PDF (Ctrl+S)", "COMPARACAO_SIGA.pdf", true,
         [imprimeEm](QPrinter& p) { imprimeEm(p); },
         [imprimeEm](const std::filesystem::path& f) {
             QPdfWriter pdf(QString::fromStdString(settings::utf8DeCaminho(f)));
             // The PDF writer gets the same page setup as the printer, at a fixed 300 dpi.
             configurar(pdf);
             pdf.setResolution(300);
             imprimeEm(pdf);
         }});
}

void mostrarComparacao(QWidget* pai, const QString& pastaA, const QString& pastaB) {
    ResultadoComparacao r;
    try {
        // QString::toStdString yields UTF-8, which caminhoDeUtf8 turns back into a path.
        r = compararPastas(settings::caminhoDeUtf8(pastaA.toStdString()), settings::caminhoDeUtf8(pastaB.toStdString()));
    } catch (const std::exception& e) {
        // On a failed comparison the user sees the error and no dialog opens.
        siga::ui::caixaSistema(pai, TITULO, e.what(), siga::ui::IconeCaixa::Erro);
        return;
    }
    TfrmComparacao tela(std::move(r), pastaA, pastaB, pai);
    siga::ui::MOSTRA_MODAL(&tela);
}

void abrirComparacao(QWidget* pai, const QString& pastaAtual) {
    // The send to compare with is usually a sibling of the output folder (another month,
    // the copy kept of what went to the court): the chooser opens beside it, not inside.
    QDir inicio(pastaAtual);
    // cdUp fails when the folder is a root or has no parent, and an empty or missing folder is
    // kept as given; in those cases the chooser starts at pastaAtual itself.
    const QString onde = !pastaAtual.isEmpty() && inicio.exists() && inicio.cdUp() ? inicio.absolutePath() : pastaAtual;
    const QString outra = QFileDialog::getExistingDirectory(pai, QStringLiteral("Comparar com…"), onde);
    if (outra.isEmpty()) return;
    // The chosen folder is passed as A (before) and the current output folder as B (after).
    mostrarComparacao(pai, outra, pastaAtual);
}

}  // namespace siga::generation::ui
