#pragma once
// The printed court revenue list "TABELA DA ESPECIFICAÇÃO DA RECEITA  -  TCM - BA": the
// items of the list as it is filtered, one line each (CÓDIGO, DESCRIÇÃO, LANÇ.), on A4
// with 6.35 mm margins, previewed on screen, printed or saved as PDF.
#include <filesystem>
#include <string>
#include <vector>

#include <QImage>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPaintDevice;
class QWidget;

namespace siga::relationships::ui {

struct ItemImpresso {
    std::string codigo;
    std::string descricao;
    std::string tipo;
};

class RelatorioReceita {
public:
    enum class Estilo { Titulo, Pagina, Cabecalho, Texto, Linha, Nota };
    struct Elemento {
        QRectF area;  // in the device's pixels, inside the margins
        QString texto;
        Estilo estilo = Estilo::Texto;
        int item = -1;  // the item a detail line belongs to
        bool centralizado = false;  // the LANÇ. column
    };
    struct Pagina {
        std::vector<Elemento> elementos;
    };

    // `nota`: a line under the title of every page (the search that cut the list), or none.
    explicit RelatorioReceita(std::vector<ItemImpresso> itens, std::string nota = {});
    const std::vector<ItemImpresso>& itens() const { return itens_; }
    const std::string& nota() const { return nota_; }

    // The pages laid out for a device, given its printable area in its pixels.
    std::vector<Pagina> paginar(QPaintDevice& dispositivo, double largura, double altura) const;
    void imprimir(QPagedPaintDevice& dispositivo) const;
    // One page (from 0) as an A4 picture at this resolution.
    QImage imagemPagina(int pagina, int dpi) const;
    // Throws std::runtime_error (Portuguese, naming the file) when it cannot be written.
    void gravarPdf(const std::filesystem::path& arquivo) const;

private:
    std::vector<ItemImpresso> itens_;
    std::string nota_;
};

// The line of a list cut by a search: what was searched and how many items of the table
// the list holds.
std::string notaFiltro(const std::string& pesquisa, std::size_t itens, std::size_t total);

// The preview, maximised at page width, with "Salvar em PDF...".
void visualizarRelatorioReceita(QWidget* pai, const RelatorioReceita& relatorio);

}  // namespace siga::relationships::ui
