#include "utilities/importa_receitas.h"

#include <system_error>

#include "format/texto.h"
#include "format/utf8.h"
#include "settings/caminhos_utf8.h"

namespace siga::utilities {

namespace fs = std::filesystem;
using courttables::campoTexto;

namespace {

// The text as a field of that width holds it.
std::string cortado(const std::string& texto, std::size_t largura) {
    return std::string(format::primeirosCaracteres(texto, largura));
}

// The first character, in capitals ("s" gives "S"); empty for an empty cell.
std::string primeiraMaiuscula(const std::string& texto) {
    return format::maiusculasLatinas(format::primeirosCaracteres(texto, 1));
}

}  // namespace

courttables::PacoteDados tabelaDaPlanilha(const Planilha& planilha, const ProgressoImportacao& progresso) {
    courttables::PacoteDados p;
    p.campos = {campoTexto("ANO", 4), campoTexto("CODIGO", 30), campoTexto("DESCRICAO", 255), campoTexto("TIPO", 1)};
    const std::size_t n = planilha.linhasUsadas();
    // One row past the used range is read too: it is empty and ends the table.
    for (std::size_t r = 1; r <= n + 1; ++r) {
        const std::string codigo = planilha.celula(r, 1);
        if (format::apara(codigo).empty()) break;
        const std::string descricao = cortado(planilha.celula(r, 2), 255);
        p.linhas.push_back({std::string(textos_importacao::ANO), cortado(codigo, 30), descricao,
                            primeiraMaiuscula(planilha.celula(r, 3))});
        if (progresso) progresso(p.linhas.size(), n + 1, descricao);
    }
    return p;
}

ResultadoImportacao importarReceitas(const fs::path& planilha, const fs::path& pasta,
                                     const ProgressoImportacao& progresso) {
    std::error_code ec;
    if (!fs::is_regular_file(planilha, ec)) throw ErroImportacao(textos_importacao::NAO_LOCALIZADO);
    if (pasta.empty() || !fs::is_directory(pasta, ec))
        throw ErroImportacao(textos_importacao::PASTA_INEXISTENTE + settings::utf8DeCaminho(pasta) + "." +
                             textos_importacao::NADA_ALTERADO);

    Planilha p;
    try {
        p = lerPlanilha(planilha);
    } catch (const ErroPlanilha& e) {
        throw ErroImportacao(e.what() + std::string(textos_importacao::NADA_ALTERADO));
    }
    const courttables::PacoteDados tabela = tabelaDaPlanilha(p, progresso);
    // An empty table would leave the run without a single valid revenue code.
    if (tabela.linhas.empty())
        throw ErroImportacao(std::string(textos_importacao::SEM_LINHAS) + settings::utf8DeCaminho(planilha) +
                             textos_importacao::SEM_LINHAS_FIM + textos_importacao::NADA_ALTERADO);

    ResultadoImportacao r;
    r.arquivo = pasta / textos_importacao::ARQUIVO_TABELA;
    r.linhas = tabela.linhas.size();
    try {
        // Written beside the old table and renamed over it only when complete.
        courttables::gravarPacoteDados(tabela, r.arquivo);
    } catch (const std::exception& e) {
        throw ErroImportacao(e.what() + std::string(textos_importacao::NADA_ALTERADO));
    }
    return r;
}

}  // namespace siga::utilities
