/*
 * Shows the error report in the shared print preview: the report is built once from the header and
 * rows, a high-resolution printer gets the report's page setup, and both the print and the
 * save-as-PDF callbacks draw from that one object. The lambdas capture rel by reference, so they
 * are usable only while this function runs.
 */
#include "generation/ui/visualizar_erros.h"

#include <QPrinter>

#include "ui/visualizar_impressao.h"
#include "generation/relatorio/relatorio_erros.h"

namespace siga::generation::ui {

void visualizarRelatorioErros(QWidget* pai, const CabecalhoRelatorio& cabecalho, const std::vector<LinhaErro>& linhas) {
    const relatorio::RelatorioErros rel(cabecalho, linhas);
    QPrinter impressora(QPrinter::HighResolution);
    relatorio::configurarPagina(impressora);
    siga::ui::visualizarImpressao(pai, impressora,
                             {"frmRelatorioErros", relatorio::TITULO_RELATORIO, "Salvar o relatório em PDF (Ctrl+S)",
                              "RELATORIO_ERROS_SIGA.pdf", false, [&rel](QPrinter& p) { rel.imprimir(p); },
                              [&rel](const std::filesystem::path& f) { rel.gravarPdf(f); }});
}

}  // namespace siga::generation::ui
