/*
 * Runs the spreadsheet import from the command line. The output folder is the one given, or else
 * the installation's "TD" path, and both paths go from UTF-8 to native paths. The command prints
 * the success text with the written file and its row count. An ErroImportacao is printed to stderr
 * and becomes status 2.
 */
#include "importar_receitas.h"

#include <iostream>

#include "comum.h"
#include "settings/caminhos_utf8.h"
#include "utilities/importa_receitas.h"

namespace siga::cli {

int comandoImportarReceitas(const std::string& instalacao, const std::string& planilha, const std::string& saida) {
    std::string pasta = saida;
    // The installation is opened only when no folder was given, so an explicit --saida works
    // without a readable orla.ini.
    if (pasta.empty()) pasta = abrirInstalacao(instalacao).CAMINHO("TD");
    try {
        const utilities::ResultadoImportacao r =
            utilities::importarReceitas(settings::caminhoDeUtf8(planilha), settings::caminhoDeUtf8(pasta));
        std::cout << utilities::textos_importacao::SUCESSO << "\n"
                  << settings::utf8DeCaminho(r.arquivo) << ": " << r.linhas << " linha(s).\n";
        return 0;
    } catch (const utilities::ErroImportacao& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
}

}  // namespace siga::cli
