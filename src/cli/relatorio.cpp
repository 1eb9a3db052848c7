/*
 * Builds the PDF error report from the last run's error log. comandoRelatorioErros chooses between
 * the log in the installation folder and the one in the user's data folder, loads it, and only
 * then connects to the database. gravarRelatorio reads the report header inside a committed
 * transaction and then writes the PDF from the log rows.
 */
#include "relatorio.h"

#include <iostream>

#include "comum.h"
#include "generation/cabecalho_relatorio.h"
#include "generation/relatorio/relatorio_erros.h"
#include "settings/caminhos_utf8.h"

namespace fs = std::filesystem;

namespace siga::cli {

// The header is read and its transaction committed before the PDF is drawn, so the PDF is not
// written while a transaction is open.
void gravarRelatorio(database::Tdm& dm, const std::vector<generation::LinhaErro>& linhas, const fs::path& arquivo) {
    generation::CabecalhoRelatorio cab;
    {
        database::Transacao t(dm.conexao());
        cab = generation::lerCabecalhoRelatorio(t);
        t.commit();
    }
    generation::relatorio::gravarRelatorioPdf(arquivo, cab, linhas);
}

int comandoRelatorioErros(const std::string& instalacao, const std::string& arquivo) {
    settings::Instalacao inst = abrirInstalacao(instalacao);
    // The log is in the installation folder, or in the user's data folder when the
    // installation folder could not be written: the newer of the two is the last run's.
    fs::path log = inst.pasta() / std::string(generation::kArquivoLogErros);
    const fs::path usuario = generation::LogErros::pastaDadosUsuario();
    std::error_code ec;
    if (!usuario.empty()) {
        const fs::path alternativo = usuario / std::string(generation::kArquivoLogErros);
        // The user-folder log wins when it exists and the installation's log is either missing or
        // older; otherwise the installation's log is kept.
        if (fs::is_regular_file(alternativo, ec) &&
            (!fs::is_regular_file(log, ec) || fs::last_write_time(alternativo, ec) > fs::last_write_time(log, ec)))
            log = alternativo;
    }
    // The chosen log must exist as a regular file; otherwise the command returns 2 before touching
    // the database.
    if (!fs::is_regular_file(log, ec)) {
        std::cerr << "Nenhum log de erros encontrado (" << settings::utf8DeCaminho(log)
                  << "): gere os arquivos primeiro.\n";
        return 2;
    }
    const generation::LogErros erros = generation::LogErros::carregar(log);

    database::Tdm dm(inst.orlaIni());
    if (!conectar(dm)) return 3;
    gravarRelatorio(dm, erros.linhas(), settings::caminhoDeUtf8(arquivo));
    std::cout << "Relatório de erros: " << arquivo << " (" << erros.tamanho()
              << (erros.tamanho() == 1 ? " ocorrência" : " ocorrências") << ", de " << settings::utf8DeCaminho(log)
              << ")\n";
    return 0;
}

}  // namespace siga::cli
