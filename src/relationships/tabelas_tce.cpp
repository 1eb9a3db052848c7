/*
 * Reads one court table file from a folder into a TabelaLida. A missing file, or a std::exception
 * thrown while loading, becomes a message that names the table and the path, plus the exception
 * text for a load failure.
 */
#include "relationships/tabelas_tce.h"

#include <system_error>

#include "settings/caminhos_utf8.h"

namespace siga::relationships {

TabelaLida lerTabelaTce(const std::filesystem::path& pasta, const courttables::ArquivoTce& arquivo) {
    TabelaLida r;
    const std::filesystem::path caminho = pasta / std::string(arquivo.arquivo);
    const std::string nome = settings::utf8DeCaminho(caminho);
    std::error_code ec;
    // The error_code overload keeps a filesystem failure from throwing; such a file is reported as
    // absent.
    if (!std::filesystem::is_regular_file(caminho, ec)) {
        r.ausente = true;
        r.erro = "A tabela " + std::string(arquivo.nome) + " do TCM-BA não foi encontrada:\r" + nome +
                 "\rAtualize as tabelas do TCM na pasta das tabelas (TD) do orla.ini.";
        return r;
    }
    try {
        r.tabela = courttables::TabelaTce::carregar(caminho);
    } catch (const std::exception& e) {
        r.erro = "A tabela " + std::string(arquivo.nome) + " do TCM-BA não pôde ser lida:\r" + nome + "\r" + e.what();
    }
    return r;
}

}  // namespace siga::relationships
