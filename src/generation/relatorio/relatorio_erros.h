#pragma once
// The printed error report "RELATORIO DE ERROS EXPORTAÇÃO SIGA": the error log grouped by
// TIPO and then by ID, each group kept together on a page, on A4 portrait with 6.35 mm
// margins. The same pages are previewed, printed and written as PDF (also by the command
// line, without a display).
#include <filesystem>
#include <vector>

#include <QImage>
#include <QRectF>
#include <QString>

#include "generation/cabecalho_relatorio.h"
#include "generation/log_erros.h"

class QPagedPaintDevice;
class QPaintDevice;

namespace siga::generation::relatorio {

inline constexpr const char* TITULO_RELATORIO = "RELATORIO DE ERROS EXPORTAÇÃO SIGA";
inline constexpr double MARGEM_MM = 6.35;

// A4 portrait with the report's margins.
void configurarPagina(QPagedPaintDevice& dispositivo);

class RelatorioErros {
public:
    enum class Estilo {
        Exercicio,    // "Exercício: 2012"
        Titulo,       // the report's title
        Cliente,      // client name
        Endereco,     // address, CNPJ
        Pagina,       // "Página X de Y"
        Grupo,        // the header of an ID group: "Tipo: ..." and "ID: ..."
        Rotulo,       // "Erro:", "Solução:"
        Texto,        // a line of an error or of its solution
        Fundo,        // the shaded box behind a group header (no text)
        Linha,        // a rule (no text)
    };
    struct Elemento {
        QRectF area;  // in the device's pixels, inside the page's margins
        QString texto;
        Estilo estilo = Estilo::Texto;
        int grupo = -1;  // the ID group (index into the ordered rows) the element belongs to
    };
    struct Pagina {
        std::vector<Elemento> elementos;
    };

    RelatorioErros(CabecalhoRelatorio cabecalho, std::vector<LinhaErro> linhas);

    // The rows in the report's order: grouped by TIPO (the groups in the order each TIPO
    // first appears in the log), within a TIPO in the log's order.
    const std::vector<LinhaErro>& linhasOrdenadas() const { return ordenadas_; }

    // The pages as laid out for this device (its page size and resolution).
    std::vector<Pagina> paginar(QPagedPaintDevice& dispositivo) const;
    // The same for any device, given the printable area in its pixels.
    std::vector<Pagina> paginar(QPaintDevice& dispositivo, double largura, double altura) const;
    // Lays out and paints every page on the device (a printer, a PDF writer).
    void imprimir(QPagedPaintDevice& dispositivo) const;
    // One page (from 0) as an A4 picture at this resolution (the README's pictures).
    QImage imagemPagina(int pagina, int dpi) const;

    // Writes the report as PDF. Throws std::runtime_error (Portuguese, naming the file)
    // when the file cannot be written. Needs a Qt GUI application: see AplicacaoSemTela.
    void gravarPdf(const std::filesystem::path& arquivo) const;

private:
    CabecalhoRelatorio cabecalho_;
    std::vector<LinhaErro> ordenadas_;
};

// A Qt GUI application for a program with no window of its own (the command line): made
// only when none exists; on systems with a display server it uses the "offscreen" platform
// so no display is needed.
class AplicacaoSemTela {
public:
    AplicacaoSemTela();
    ~AplicacaoSemTela();
    AplicacaoSemTela(const AplicacaoSemTela&) = delete;
    AplicacaoSemTela& operator=(const AplicacaoSemTela&) = delete;

private:
    struct Dados;
    Dados* d_ = nullptr;
};

// The command line's report: the rows of the log written as a PDF.
void gravarRelatorioPdf(const std::filesystem::path& arquivo, const CabecalhoRelatorio& cabecalho,
                        const std::vector<LinhaErro>& linhas);

}  // namespace siga::generation::relatorio
