/*
 * Lays out the report's items as pages of placed text and rule elements, then paints those pages
 * on a printer, a PDF writer or an A4 image. `paginar` is the one layout step, and the printing,
 * picture and PDF paths all use it. It measures with the target device's fonts and DPI, so page
 * breaks follow the device it is given. Each laid-out page then goes to `pintar`. Page numbers are
 * written only after the whole list has been paged, because the total is unknown until then.
 * `visualizarRelatorioReceita` hands `imprimir` and `gravarPdf` to the shared print preview.
 */
#include "relationships/ui/relatorio_receita.h"

#include <algorithm>
#include <stdexcept>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "ui/visualizar_impressao.h"
#include "generation/relatorio/relatorio_erros.h"
#include "relationships/receitas.h"
#include "settings/caminhos_utf8.h"

namespace siga::relationships::ui {

namespace {

// Only the picture path applies this margin itself; printers and the PDF writer supply a paint
// rectangle that already lies inside their page margins.
constexpr double MARGEM_MM = generation::relatorio::MARGEM_MM;

// Every style is Arial at a fixed point size. Texto and Linha fall to the default 8 pt, and
// Linha's font is never used because `pintar` draws rules before it sets any font.
QFont fonte(RelatorioReceita::Estilo e) {
    using E = RelatorioReceita::Estilo;
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    switch (e) {
        case E::Titulo: f.setPointSizeF(12); f.setBold(true); break;
        case E::Cabecalho: f.setPointSizeF(8.5); f.setBold(true); break;
        case E::Pagina: f.setPointSizeF(7.5); break;
        case E::Nota: f.setPointSizeF(8); f.setItalic(true); break;
        default: f.setPointSizeF(8); break;
    }
    return f;
}

// The words of a text in lines that fit a width (a word longer than the width is cut).
std::vector<QString> quebrar(const QString& texto, const QFontMetricsF& fm, double largura) {
    std::vector<QString> linhas;
    QString atual;
    for (const QString& palavra : texto.split(QChar(' '), Qt::SkipEmptyParts)) {
        const QString tentativa = atual.isEmpty() ? palavra : atual + QChar(' ') + palavra;
        if (fm.horizontalAdvance(tentativa) <= largura || atual.isEmpty()) {
            atual = tentativa;
            // Cuts the longest prefix that fits, keeping at least one character so the loop ends.
            // With room for 5 characters, "ABCDEFGHIJKL" gives "ABCDE" and "FGHIJ", and "KL" stays
            // open for the next word.
            while (fm.horizontalAdvance(atual) > largura && atual.size() > 1) {
                int n = atual.size();
                while (n > 1 && fm.horizontalAdvance(atual.left(n)) > largura) --n;
                linhas.push_back(atual.left(n));
                atual = atual.mid(n);
            }
        } else {
            linhas.push_back(atual);
            atual = palavra;
        }
    }
    // An empty or blank description still yields one empty line, so its item keeps one row of
    // height.
    if (!atual.isEmpty() || linhas.empty()) linhas.push_back(atual);
    return linhas;
}

// Rules are drawn along the top edge of their area. Pen width grows one pixel per 150 dpi with a
// minimum of 1, so 300 dpi draws 2 px.
void pintar(QPainter& p, const RelatorioReceita::Pagina& pg, double dpi) {
    using E = RelatorioReceita::Estilo;
    for (const auto& e : pg.elementos) {
        if (e.estilo == E::Linha) {
            p.setPen(QPen(Qt::black, std::max(1.0, dpi / 150.0)));
            p.drawLine(e.area.topLeft(), e.area.topRight());
            continue;
        }
        p.setPen(Qt::black);
        p.setFont(fonte(e.estilo));
        int alinhamento = Qt::AlignLeft | Qt::AlignTop;
        if (e.estilo == E::Titulo) alinhamento = Qt::AlignHCenter | Qt::AlignTop;
        if (e.estilo == E::Pagina) alinhamento = Qt::AlignRight | Qt::AlignTop;
        // `centralizado` overrides the style's alignment, which is how the LANÇ. header and cells
        // are centred. TextSingleLine is used because `quebrar` has already wrapped the text.
        if (e.centralizado) alinhamento = Qt::AlignHCenter | Qt::AlignTop;
        p.drawText(e.area, alinhamento | Qt::TextSingleLine, e.texto);
    }
}

}  // namespace

RelatorioReceita::RelatorioReceita(std::vector<ItemImpresso> itens, std::string nota)
    : itens_(std::move(itens)), nota_(std::move(nota)) {}

// With pesquisa "agua", 3 items and 120 in total, the note reads: Lista filtrada pela pesquisa
// "agua": 3 de 120 itens da tabela.
std::string notaFiltro(const std::string& pesquisa, std::size_t itens, std::size_t total) {
    return "Lista filtrada pela pesquisa \"" + pesquisa + "\": " + std::to_string(itens) + " de " +
           std::to_string(total) + " itens da tabela.";
}

// Column widths are given in millimetres and converted with the device's logical DPI. At 300 dpi,
// 28 mm is about 331 px. The description column takes what is left of the width after a 2 mm gap.
std::vector<RelatorioReceita::Pagina> RelatorioReceita::paginar(QPaintDevice& d, double largura, double altura) const {
    const double dpi = d.logicalDpiY();
    auto mm = [dpi](double x) { return x * dpi / 25.4; };
    const double colCodigo = mm(28);
    const double colTipo = mm(14);
    const double colDescricao = largura - colCodigo - colTipo - mm(2);
    const QFontMetricsF fmTexto(fonte(Estilo::Texto), &d);
    const double hTexto = fmTexto.lineSpacing();
    // The body stops 4 mm above the bottom, leaving room for the closing rule drawn at 2 mm.
    const double fimCorpo = altura - mm(4);

    std::vector<Pagina> paginas;
    double y = 0;
    // Repeats the header on every page: page number, title, the optional note, column headings and
    // a rule. It then sets `y` to where the first detail row goes.
    auto novaPagina = [&] {
        paginas.emplace_back();
        auto& el = paginas.back().elementos;
        const double hPag = QFontMetricsF(fonte(Estilo::Pagina), &d).lineSpacing();
        // Empty for now; the loop at the end fills it once the page count is known.
        el.push_back({QRectF(0, 0, largura, hPag), QString(), Estilo::Pagina});
        double yy = hPag;
        const double hTit = QFontMetricsF(fonte(Estilo::Titulo), &d).lineSpacing();
        el.push_back({QRectF(0, yy, largura, hTit), QString::fromUtf8(textos_receita::TITULO_RELATORIO), Estilo::Titulo});
        yy += hTit + mm(3);
        if (!nota_.empty()) {
            const double hNota = QFontMetricsF(fonte(Estilo::Nota), &d).lineSpacing();
            el.push_back({QRectF(0, yy, largura, hNota), QString::fromStdString(nota_), Estilo::Nota});
            yy += hNota + mm(2);
        }
        const double hCab = QFontMetricsF(fonte(Estilo::Cabecalho), &d).lineSpacing();
        el.push_back({QRectF(0, yy, colCodigo, hCab), QString::fromUtf8(textos_receita::COLUNA_CODIGO), Estilo::Cabecalho});
        el.push_back({QRectF(colCodigo, yy, colDescricao, hCab), QString::fromUtf8(textos_receita::COLUNA_DESCRICAO),
                      Estilo::Cabecalho});
        el.push_back({QRectF(largura - colTipo, yy, colTipo, hCab), QString::fromUtf8(textos_receita::COLUNA_LANCAMENTO),
                      Estilo::Cabecalho, -1, true});
        yy += hCab + mm(0.8);
        el.push_back({QRectF(0, yy, largura, 0), QString(), Estilo::Linha});
        el.push_back({QRectF(0, altura - mm(2), largura, 0), QString(), Estilo::Linha});
        y = yy + mm(1.2);
    };
    novaPagina();
    for (std::size_t i = 0; i < itens_.size(); ++i) {
        const ItemImpresso& it = itens_[i];
        const std::vector<QString> linhas = quebrar(QString::fromStdString(it.descricao), fmTexto, colDescricao);
        const double h = hTexto * static_cast<double>(linhas.size());
        // An item's lines are never split: if the whole block does not fit, the item starts on a
        // new page.
        if (y + h > fimCorpo) novaPagina();
        const int item = static_cast<int>(i);
        auto& el = paginas.back().elementos;
        el.push_back({QRectF(0, y, colCodigo, hTexto), QString::fromStdString(it.codigo), Estilo::Texto, item});
        for (std::size_t k = 0; k < linhas.size(); ++k)
            el.push_back({QRectF(colCodigo, y + hTexto * static_cast<double>(k), colDescricao, hTexto), linhas[k],
                          Estilo::Texto, item});
        el.push_back({QRectF(largura - colTipo, y, colTipo, hTexto), QString::fromStdString(it.tipo), Estilo::Texto, item,
                      true});
        y += h;
    }
    // Example: with 3 pages, the second page's number reads "Página 2 de 3".
    const int total = static_cast<int>(paginas.size());
    for (int n = 0; n < total; ++n)
        for (auto& e : paginas[static_cast<std::size_t>(n)].elementos)
            if (e.estilo == Estilo::Pagina) e.texto = QString::fromUtf8("Página %1 de %2").arg(n + 1).arg(total);
    return paginas;
}

void RelatorioReceita::imprimir(QPagedPaintDevice& d) const {
    // The paint rectangle is taken in device pixels at the same DPI that `paginar` uses to
    // measure, so the layout and the painting agree.
    const QRect r = d.pageLayout().paintRectPixels(d.logicalDpiY());
    const std::vector<Pagina> paginas = paginar(d, r.width(), r.height());
    QPainter p;
    if (!p.begin(&d)) throw std::runtime_error("não foi possível abrir o dispositivo de impressão");
    bool primeira = true;
    for (const Pagina& pg : paginas) {
        // The device already stands on its first page, so a new page is requested only before the
        // second and later pages.
        if (!primeira) d.newPage();
        primeira = false;
        pintar(p, pg, d.logicalDpiY());
    }
    p.end();
}

QImage RelatorioReceita::imagemPagina(int pagina, int dpi) const {
    // A4 is converted from millimetres with rounding; at 100 dpi this gives 827 × 1169 px.
    const int largura = static_cast<int>(210.0 / 25.4 * dpi + 0.5);
    const int altura = static_cast<int>(297.0 / 25.4 * dpi + 0.5);
    QImage img(largura, altura, QImage::Format_RGB32);
    // Setting dots per metre makes the image's logical DPI match `dpi`, so the font measuring in
    // `paginar` uses the same scale as the painting.
    const int pontosPorMetro = static_cast<int>(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(pontosPorMetro);
    img.setDotsPerMeterY(pontosPorMetro);
    img.fill(Qt::white);
    const double margem = MARGEM_MM * dpi / 25.4;
    const std::vector<Pagina> paginas = paginar(img, largura - 2 * margem, altura - 2 * margem);
    // A page number outside the range returns the blank white page instead of throwing.
    if (pagina < 0 || pagina >= static_cast<int>(paginas.size())) return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Element areas are relative to the margins, so the painter is shifted by one margin before
    // painting.
    p.translate(margem, margem);
    pintar(p, paginas[static_cast<std::size_t>(pagina)], dpi);
    p.end();
    return img;
}

void RelatorioReceita::gravarPdf(const std::filesystem::path& arquivo) const {
    QPdfWriter w(QString::fromStdString(settings::utf8DeCaminho(arquivo)));
    generation::relatorio::configurarPagina(w);
    // At 300 dpi, every millimetre conversion in `paginar` is done at that resolution.
    w.setResolution(300);
    w.setTitle(QString::fromUtf8(textos_receita::TITULO_RELATORIO));
    w.setCreator(QStringLiteral("siga"));
    try {
        imprimir(w);
    } catch (const std::exception&) {
        throw std::runtime_error("Não foi possível gravar a tabela em " + settings::utf8DeCaminho(arquivo) +
                                 " (verifique a pasta e as permissões).");
    }
}

void visualizarRelatorioReceita(QWidget* pai, const RelatorioReceita& rel) {
    QPrinter impressora(QPrinter::HighResolution);
    generation::relatorio::configurarPagina(impressora);
    // The callbacks capture `rel` by reference, so `rel` must still exist whenever the preview
    // calls them.
    siga::ui::visualizarImpressao(pai, impressora,
                             {"frmRelatorioReceita", textos_receita::TITULO_RELATORIO, "Salvar a tabela em PDF (Ctrl+S)",
                              "TABELA_RECEITA_TCM.pdf", true, [&rel](QPrinter& p) { rel.imprimir(p); },
                              [&rel](const std::filesystem::path& f) { rel.gravarPdf(f); }});
}

}  // namespace siga::relationships::ui
