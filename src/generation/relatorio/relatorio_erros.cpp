/*
 * Lays out the error report as pages of positioned elements and then paints them on a printer, a
 * PDF writer or an image. The constructor reorders the rows so that each TIPO's rows are together.
 * paginar measures text on the target device and produces a list of Pagina, each holding
 * rectangles, texts and styles. imprimir, imagemPagina and gravarPdf all paint that same list
 * through pintar, so preview, print and PDF match. AplicacaoSemTela provides the Qt GUI
 * application that font measuring and QPdfWriter need when there is no window.
 */
#include "generation/relatorio/relatorio_erros.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include "settings/caminhos_utf8.h"

namespace siga::generation::relatorio {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Sizes are in points, so the same style comes out larger in pixels on a higher-resolution device;
// paginar and pintar both use this function, so measuring and drawing agree.
QFont fonte(RelatorioErros::Estilo e) {
    using E = RelatorioErros::Estilo;
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    switch (e) {
        case E::Titulo: f.setPointSizeF(13); f.setBold(true); break;
        case E::Cliente: f.setPointSizeF(10.5); f.setBold(true); break;
        case E::Grupo: f.setPointSizeF(9); f.setBold(true); break;
        case E::Rotulo: f.setPointSizeF(8.5); f.setBold(true); break;
        case E::Texto: f.setPointSizeF(8.5); break;
        default: f.setPointSizeF(8.5); break;
    }
    return f;
}

// A text broken into the lines that fit a width; line breaks inside the text are kept.
struct LinhaQuebrada {
    QString texto;
    double altura = 0;
};

// Each returned line is drawn later as a single line of text, so all wrapping happens here, at the
// given width in the device's pixels.
std::vector<LinhaQuebrada> quebrar(QString texto, const QFont& f, QPaintDevice* d, double largura) {
    // Every kind of line break becomes QChar::LineSeparator, which QTextLayout treats as a forced
    // break; "\r\n" is replaced first so that it counts as one break, not two.
    texto.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    texto.replace(QChar('\r'), QChar::LineSeparator);
    texto.replace(QChar('\n'), QChar::LineSeparator);
    std::vector<LinhaQuebrada> v;
    const double alturaVazia = QFontMetricsF(f, d).lineSpacing();
    // Empty text still yields one line one lineSpacing high, so a blank Erro or Solução keeps its
    // row, and callers may always use front().
    if (texto.isEmpty()) {
        v.push_back({QString(), alturaVazia});
        return v;
    }
    QTextLayout layout(texto, f, d);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opcao);
    layout.beginLayout();
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        linha.setLineWidth(largura);
        QString parte = texto.mid(linha.textStart(), linha.textLength());
        while (!parte.isEmpty() && (parte.back() == QChar::LineSeparator)) parte.chop(1);
        // A line is never shorter than an empty line of the font, so blank lines between
        // paragraphs keep their height.
        v.push_back({parte, std::max(linha.height(), alturaVazia)});
    }
    layout.endLayout();
    return v;
}

// The measures of a page on a device, in its pixels.
struct Medidas {
    double dpi = 72;
    double largura = 0;
    double altura = 0;
    // Millimetres to device pixels: at 300 dpi, mm(25.4) = 300 and mm(5) is about 59.
    double mm(double x) const { return x * dpi / 25.4; }
};

Medidas medidas(QPagedPaintDevice& d) {
    Medidas m;
    m.dpi = d.logicalDpiY();
    // The paint rectangle lies inside the page layout's margins, so every element coordinate is
    // relative to the margin corner.
    const QRect r = d.pageLayout().paintRectPixels(d.logicalDpiY());
    m.largura = r.width();
    m.altura = r.height();
    return m;
}

// The printable area of an A4 page with the report's margins, at a resolution.
Medidas medidasA4(double dpi) {
    Medidas m;
    m.dpi = dpi;
    // At 96 dpi the width is (210 − 12.7) × 96 / 25.4, about 745.7 pixels.
    m.largura = (210.0 - 2 * MARGEM_MM) * dpi / 25.4;
    m.altura = (297.0 - 2 * MARGEM_MM) * dpi / 25.4;
    return m;
}

void pintar(QPainter& p, const RelatorioErros::Pagina& pg, double dpi) {
    using Estilo = RelatorioErros::Estilo;
    // Rules stay at least one pixel wide and grow with resolution: 2 pixels at 300 dpi.
    const double espessura = std::max(1.0, dpi / 150.0);
    for (const auto& e : pg.elementos) {
        switch (e.estilo) {
            case Estilo::Fundo:
                p.fillRect(e.area, QColor(228, 232, 238));
                break;
            case Estilo::Linha:
                p.setPen(QPen(Qt::black, espessura));
                // A rule's rectangle has zero height, so only its top edge is drawn.
                p.drawLine(e.area.topLeft(), e.area.topRight());
                break;
            default: {
                p.setPen(Qt::black);
                p.setFont(fonte(e.estilo));
                int alinhamento = Qt::AlignLeft | Qt::AlignTop;
                if (e.estilo == Estilo::Titulo || e.estilo == Estilo::Cliente || e.estilo == Estilo::Endereco)
                    alinhamento = Qt::AlignHCenter | Qt::AlignTop;
                else if (e.estilo == Estilo::Pagina)
                    alinhamento = Qt::AlignRight | Qt::AlignTop;
                // TextSingleLine applies because quebrar has already split long text into separate
                // elements.
                p.drawText(e.area, alinhamento | Qt::TextSingleLine, e.texto);
            }
        }
    }
}

}  // namespace

void configurarPagina(QPagedPaintDevice& d) {
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(MARGEM_MM, MARGEM_MM, MARGEM_MM, MARGEM_MM), QPageLayout::Millimeter);
    d.setPageLayout(layout);
}

// A std::map alone would order the TIPOs alphabetically; ordemTipos keeps the order of first
// appearance. Example: rows with TIPOs B, A, B come out as B, B, A, and within a TIPO the rows
// keep their original order.
RelatorioErros::RelatorioErros(CabecalhoRelatorio cabecalho, std::vector<LinhaErro> linhas)
    : cabecalho_(std::move(cabecalho)) {
    // Rows of one TIPO together, the TIPOs in the order they first appear.
    std::vector<std::string> ordemTipos;
    std::map<std::string, std::vector<LinhaErro>> porTipo;
    for (auto& l : linhas) {
        auto [it, novo] = porTipo.try_emplace(l.TIPO);
        if (novo) ordemTipos.push_back(l.TIPO);
        it->second.push_back(std::move(l));
    }
    for (const auto& t : ordemTipos)
        for (auto& l : porTipo[t]) ordenadas_.push_back(std::move(l));
}

std::vector<RelatorioErros::Pagina> RelatorioErros::paginar(QPagedPaintDevice& d) const {
    return paginar(d, medidas(d).largura, medidas(d).altura);
}

// A page header comes first. Each TIPO's rows follow, and each row is laid out as one ID group.
// Page breaks are chosen so that groups stay whole where possible. Page numbers are filled in only
// once the total is known.
std::vector<RelatorioErros::Pagina> RelatorioErros::paginar(QPaintDevice& d, double largura, double altura) const {
    Medidas m;
    m.dpi = d.logicalDpiY();
    m.largura = largura;
    m.altura = altura;
    std::vector<Pagina> paginas;
    double y = 0;
    double inicioCorpo = 0;
    // The body stops 5 mm above the page's bottom, leaving room for the footer rule drawn 2 mm
    // above it.
    const double fimCorpo = m.altura - m.mm(5);

    auto linhaDe = [&](Estilo e) { return QFontMetricsF(fonte(e), &d).lineSpacing(); };

    // Adds the header elements of a new page and moves y and inicioCorpo to just below its top
    // rule. Every layout position depends on these two values being reset here.
    auto novaPagina = [&] {
        paginas.emplace_back();
        auto& el = paginas.back().elementos;
        double yy = 0;
        const double h1 = linhaDe(Estilo::Exercicio);
        el.push_back({QRectF(0, yy, m.largura * 0.6, h1), "Exercício: " + q(cabecalho_.exercicio), Estilo::Exercicio});
        // The page number box is left empty; its text is set after all pages exist.
        el.push_back({QRectF(m.largura * 0.6, yy, m.largura * 0.4, h1), QString(), Estilo::Pagina});
        yy += h1 + m.mm(1);
        const double h2 = linhaDe(Estilo::Titulo);
        el.push_back({QRectF(0, yy, m.largura, h2), QString::fromUtf8(TITULO_RELATORIO), Estilo::Titulo});
        yy += h2 + m.mm(1);
        const double h3 = linhaDe(Estilo::Cliente);
        el.push_back({QRectF(0, yy, m.largura, h3), q(cabecalho_.cliente), Estilo::Cliente});
        yy += h3;
        const double h4 = linhaDe(Estilo::Endereco);
        el.push_back({QRectF(0, yy, m.largura, h4), q(cabecalho_.endereco), Estilo::Endereco});
        yy += h4;
        el.push_back({QRectF(0, yy, m.largura, h4), "CNPJ: " + q(cabecalho_.cnpj), Estilo::Endereco});
        yy += h4 + m.mm(1.5);
        el.push_back({QRectF(0, yy, m.largura, 0), QString(), Estilo::Linha});
        yy += m.mm(2.5);
        // The page footer: a rule.
        el.push_back({QRectF(0, m.altura - m.mm(2), m.largura, 0), QString(), Estilo::Linha});
        inicioCorpo = yy;
        y = yy;
    };

    // The pieces of an ID group, laid out from y = 0; their total height.
    struct Peca {
        Elemento e;
        bool quebraAntes = false;  // a line of a long text may go to the next page
    };
    const double larguraRotulo = m.mm(18);
    const double larguraTexto = m.largura - larguraRotulo - m.mm(2);

    // Builds one ID group at y = 0 and returns its pieces. The header is shaded, with Tipo in the
    // left 58% and ID on the right, each wrapped to its column. The Erro and Solução blocks
    // follow. altura receives the group's height plus a 2.5 mm gap.
    auto montarGrupo = [&](const LinhaErro& l, int indice, double& altura) {
        std::vector<Peca> pecas;
        const double pad = m.mm(0.8);
        const double colTipo = m.largura * 0.58;
        auto tipo = quebrar("Tipo: " + q(l.TIPO), fonte(Estilo::Grupo), &d, colTipo - 2 * pad);
        auto id = quebrar("ID: " + q(l.ID), fonte(Estilo::Grupo), &d, m.largura - colTipo - 2 * pad);
        double ht = 0, hi = 0;
        for (const auto& x : tipo) ht += x.altura;
        for (const auto& x : id) hi += x.altura;
        // The shaded box is as tall as the taller of the two header columns, plus padding above
        // and below.
        const double hCab = std::max(ht, hi) + 2 * pad;
        pecas.push_back({{QRectF(0, 0, m.largura, hCab), QString(), Estilo::Fundo, indice}});
        double yy = pad;
        for (const auto& x : tipo) {
            pecas.push_back({{QRectF(pad, yy, colTipo - 2 * pad, x.altura), x.texto, Estilo::Grupo, indice}});
            yy += x.altura;
        }
        yy = pad;
        for (const auto& x : id) {
            pecas.push_back({{QRectF(colTipo + pad, yy, m.largura - colTipo - 2 * pad, x.altura), x.texto, Estilo::Grupo,
                              indice}});
            yy += x.altura;
        }
        yy = hCab + m.mm(0.8);
        auto bloco = [&](const QString& rotulo, const std::string& texto) {
            auto linhas = quebrar(q(texto), fonte(Estilo::Texto), &d, larguraTexto);
            pecas.push_back(
                {{QRectF(0, yy, larguraRotulo, linhas.front().altura), rotulo, Estilo::Rotulo, indice}, true});
            bool primeira = true;
            for (const auto& x : linhas) {
                pecas.push_back(
                    {{QRectF(larguraRotulo + m.mm(2), yy, larguraTexto, x.altura), x.texto, Estilo::Texto, indice},
                     !primeira});
                primeira = false;
                yy += x.altura;
            }
        };
        bloco(QStringLiteral("Erro:"), l.ERRO);
        bloco(QString::fromUtf8("Solução:"), l.SOLUCAO);
        altura = yy + m.mm(2.5);
        return pecas;
    };

    novaPagina();
    // Computed after the first page header, because inicioCorpo is set by novaPagina. All page
    // headers have the same height, so this value holds for every page.
    const double alturaCorpo = fimCorpo - inicioCorpo;

    std::size_t i = 0;
    while (i < ordenadas_.size()) {
        // A TIPO group: kept on one page when it fits on a page of its own.
        std::size_t fimTipo = i;
        while (fimTipo < ordenadas_.size() && ordenadas_[fimTipo].TIPO == ordenadas_[i].TIPO) ++fimTipo;
        std::vector<std::vector<Peca>> grupos;
        std::vector<double> alturas;
        double alturaTipo = 0;
        for (std::size_t k = i; k < fimTipo; ++k) {
            double a = 0;
            grupos.push_back(montarGrupo(ordenadas_[k], static_cast<int>(k), a));
            alturas.push_back(a);
            alturaTipo += a;
        }
        // A TIPO goes to a new page only when the current page has already been used, the TIPO
        // does not fit on what is left, and it would fit on an empty page. A TIPO taller than a
        // whole page starts where it is.
        if (y > inicioCorpo && y + alturaTipo > fimCorpo && alturaTipo <= alturaCorpo) novaPagina();

        for (std::size_t g = 0; g < grupos.size(); ++g) {
            // An ID group: kept on one page when it fits on a page of its own; a longer one
            // goes on line by line.
            if (y > inicioCorpo && y + alturas[g] > fimCorpo &&
                (alturas[g] <= alturaCorpo || y + alturaCorpo * 0.3 > fimCorpo))
                novaPagina();
            // Pieces are placed at their group offset plus base. After a break, deslocamento
            // subtracts the offset of the piece that moved, so that piece lands at the new page's
            // body top and the pieces after it keep their spacing.
            double base = y;
            double deslocamento = 0;  // what the group has moved up by page breaks
            for (auto& p : grupos[g]) {
                QRectF a = p.e.area.translated(0, base - deslocamento);
                // Only pieces marked quebraAntes can start a new page; any other piece stays on
                // the page of the piece before it.
                if (a.bottom() > fimCorpo && p.quebraAntes) {
                    novaPagina();
                    deslocamento = p.e.area.top();
                    base = y;
                    a = p.e.area.translated(0, base - deslocamento);
                }
                Elemento e = p.e;
                e.area = a;
                paginas.back().elementos.push_back(std::move(e));
            }
            // Places the next group below this one on the current page, including the pages this
            // group has added.
            y = base - deslocamento + alturas[g];
        }
        i = fimTipo;
    }

    const int total = static_cast<int>(paginas.size());
    for (int n = 0; n < total; ++n)
        for (auto& e : paginas[static_cast<std::size_t>(n)].elementos)
            if (e.estilo == Estilo::Pagina)
                e.texto = QString::fromUtf8("Página %1 de %2").arg(n + 1).arg(total);
    return paginas;
}

void RelatorioErros::imprimir(QPagedPaintDevice& d) const {
    // The layout is made with the device's own page size and resolution, so text measuring and
    // painting happen at the same scale.
    const std::vector<Pagina> paginas = paginar(d);
    QPainter p;
    if (!p.begin(&d)) throw std::runtime_error("não foi possível abrir o dispositivo de impressão");
    bool primeira = true;
    for (const Pagina& pg : paginas) {
        // A page is already open when painting begins, so newPage is called only between pages;
        // calling it before the first would leave a blank page.
        if (!primeira) d.newPage();
        primeira = false;
        pintar(p, pg, d.logicalDpiY());
    }
    p.end();
}

QImage RelatorioErros::imagemPagina(int pagina, int dpi) const {
    const double pontosPorMetro = dpi / 0.0254;
    // The image covers the whole A4 sheet, margins included: at 96 dpi, 210 / 25.4 × 96 + 0.5
    // truncates to 794 pixels.
    const int largura = static_cast<int>(210.0 / 25.4 * dpi + 0.5);
    const int altura = static_cast<int>(297.0 / 25.4 * dpi + 0.5);
    QImage img(largura, altura, QImage::Format_RGB32);
    // Setting dots per metre makes the image's logical dpi equal to dpi, so the fonts in paginar
    // are measured at the same scale the page is laid out at.
    img.setDotsPerMeterX(static_cast<int>(pontosPorMetro + 0.5));
    img.setDotsPerMeterY(static_cast<int>(pontosPorMetro + 0.5));
    img.fill(Qt::white);
    const Medidas m = medidasA4(dpi);
    const std::vector<Pagina> paginas = paginar(img, m.largura, m.altura);
    // A page index outside the report gives a blank white sheet instead of an error.
    if (pagina < 0 || pagina >= static_cast<int>(paginas.size())) return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Element coordinates are relative to the margin corner, so the painter is moved in by the
    // margin on both axes.
    p.translate(m.mm(MARGEM_MM), m.mm(MARGEM_MM));
    pintar(p, paginas[static_cast<std::size_t>(pagina)], dpi);
    p.end();
    return img;
}

void RelatorioErros::gravarPdf(const std::filesystem::path& arquivo) const {
    const QString nome = QString::fromStdString(settings::utf8DeCaminho(arquivo));
    QPdfWriter w(nome);
    configurarPagina(w);
    // The resolution is set before imprimir, because paginar measures text in the writer's pixels.
    w.setResolution(300);
    w.setTitle(QString::fromUtf8(TITULO_RELATORIO));
    w.setCreator(QStringLiteral("siga"));
    try {
        imprimir(w);
    } catch (const std::exception&) {
        throw std::runtime_error("Não foi possível gravar o relatório em " + settings::utf8DeCaminho(arquivo) +
                                 " (verifique a pasta e as permissões).");
    }
}

// QGuiApplication keeps references to argc and argv, so both live here for as long as the
// application does.
struct AplicacaoSemTela::Dados {
    int argc = 1;
    char nome[8] = "siga";
    char* argv[2] = {nome, nullptr};
    QGuiApplication* app = nullptr;
};

AplicacaoSemTela::AplicacaoSemTela() {
    // When an application already exists it is used, and d_ stays null, so the destructor does
    // nothing.
    if (QCoreApplication::instance()) return;
#ifndef _WIN32
    // A platform the user has already chosen is left alone; offscreen is set only when the
    // variable is unset or empty.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    d_ = new Dados;
    d_->app = new QGuiApplication(d_->argc, d_->argv);
}

AplicacaoSemTela::~AplicacaoSemTela() {
    if (!d_) return;
    delete d_->app;
    delete d_;
}

void gravarRelatorioPdf(const std::filesystem::path& arquivo, const CabecalhoRelatorio& cabecalho,
                        const std::vector<LinhaErro>& linhas) {
    // The application must exist before RelatorioErros measures fonts or creates the QPdfWriter,
    // and it is destroyed when this function returns.
    AplicacaoSemTela app;
    RelatorioErros(cabecalho, linhas).gravarPdf(arquivo);
}

}  // namespace siga::generation::relatorio
