/*
 * Checks a folder of court files from the command line. Options are first turned into
 * OpcoesValidacao, each number being checked for digits, length and range. validarPasta then
 * produces the per-file and per-problem result. That result is printed either as one JSON object
 * or as one text line per problem followed by a summary. The exit status is 0 when the result is
 * clean, 1 when it is not, and 2 when the handler catches an error.
 */
#include "validar.h"

#include <iostream>
#include <sstream>

#include "comum.h"
#include "format/funcoes.h"
#include "generation/validacao.h"
#include "settings/caminhos_utf8.h"
#include "settings/erros.h"

namespace siga::cli {

using namespace siga::generation;

namespace {

// The text is trimmed and must be non-empty, no longer than digitosMax and unchanged by
// format::SO_NUMEROS; only then is it converted. The length cap of four digits keeps stoi in
// range. For example, " 2024 " gives 2024 and "20245" is refused.
int numeroEntre(const std::string& texto, int digitosMax, int minimo, int maximo, const std::string& erro) {
    const std::string t(format::apara(texto));
    if (t.empty() || static_cast<int>(t.size()) > digitosMax || format::SO_NUMEROS(t) != t)
        throw settings::ErroConfiguracao(erro);
    const int n = std::stoi(t);
    if (n < minimo || n > maximo) throw settings::ErroConfiguracao(erro);
    return n;
}

OpcoesValidacao opcoesDe(const OpcoesValidar& op) {
    OpcoesValidacao o;
    if (op.unidade) {
        // The unit is only validated as a number; the trimmed text is what is kept, so "0012"
        // stays "0012".
        numeroEntre(*op.unidade, 4, 0, 9999, "Unidade Gestora inválida: \"" + *op.unidade + "\" (até 4 algarismos).");
        o.unidade = std::string(format::apara(*op.unidade));
    }
    if (op.ano) o.ano = numeroEntre(*op.ano, 4, 1900, 9999, "Ano inválido: \"" + *op.ano + "\" (use AAAA).");
    // A month of one or two digits is accepted, so both "3" and "03" give 3.
    if (op.mes) o.mes = numeroEntre(*op.mes, 2, 1, 12, "Mês inválido: \"" + *op.mes + "\" (use 01 a 12).");
    return o;
}

// Example: 2 files holding 10 lines, with 3 problems all in one file, gives "2 arquivos
// verificados (10 linhas): 3 problemas em 1 arquivo."
std::string resumo(const ResultadoValidacao& r) {
    std::size_t linhas = 0, comProblema = 0;
    for (const auto& a : r.arquivos) {
        linhas += static_cast<std::size_t>(a.linhas);
        if (a.problemas) ++comProblema;
    }
    if (r.arquivos.empty()) return "Nenhum arquivo na pasta.";
    std::ostringstream o;
    o << r.arquivos.size() << (r.arquivos.size() == 1 ? " arquivo verificado (" : " arquivos verificados (") << linhas
      << (linhas == 1 ? " linha): " : " linhas): ");
    if (r.limpo())
        o << "nenhum problema; a pasta pode ser enviada.";
    else
        o << r.totalProblemas() << (r.totalProblemas() == 1 ? " problema em " : " problemas em ") << comProblema
          << (comProblema == 1 ? " arquivo." : " arquivos.");
    return o.str();
}

}  // namespace

int comandoValidar(const OpcoesValidar& op) {
    const auto caminho = settings::caminhoDeUtf8(op.pasta);
    ResultadoValidacao r;
    try {
        // opcoesDe runs inside the try. The handler prints a JSON error object to stdout when json
        // is set, and prints the message to stderr in either case.
        r = validarPasta(caminho, opcoesDe(op));
    } catch (const std::exception& e) {
        if (op.json)
            std::cout << "{\n  \"resultado\": \"erro\",\n  \"codigo_saida\": 2,\n  \"mensagem\": " << json(e.what())
                      << "\n}\n";
        std::cerr << "Erro: " << e.what() << "\n";
        return 2;
    }
    const int codigo = r.limpo() ? 0 : 1;
    if (op.json) {
        std::ostringstream o;
        std::size_t linhas = 0;
        for (const auto& a : r.arquivos) linhas += static_cast<std::size_t>(a.linhas);
        o << "{\n  \"resultado\": " << json(r.limpo() ? "ok" : "com_problemas") << ",\n  \"codigo_saida\": " << codigo
          << ",\n  \"pasta\": " << json(settings::utf8DeCaminho(caminho)) << ",\n  \"resumo\": " << json(resumo(r))
          << ",\n  \"arquivos_verificados\": " << r.arquivos.size() << ",\n  \"linhas_verificadas\": " << linhas
          << ",\n  \"total_problemas\": " << r.totalProblemas()
          << ",\n  \"problemas_nao_listados\": " << r.problemasNaoListados << ",\n  \"arquivos\": [";
        // Every entry except the first is preceded by a comma, so the array has no trailing comma.
        for (std::size_t i = 0; i < r.arquivos.size(); ++i) {
            const auto& a = r.arquivos[i];
            o << (i ? "," : "") << "\n    {\"arquivo\": " << json(a.nome) << ", \"numero\": " << a.numero
              << ", \"linhas\": " << a.linhas << ", \"problemas\": " << a.problemas << "}";
        }
        o << "\n  ],\n  \"problemas\": [";
        for (std::size_t i = 0; i < r.problemas.size(); ++i) {
            const auto& p = r.problemas[i];
            o << (i ? "," : "") << "\n    {\"arquivo\": " << json(p.arquivo) << ", \"linha\": " << p.linha
              << ", \"coluna\": " << p.coluna << ", \"campo\": " << json(p.campo)
              << ", \"descricao\": " << json(p.descricao) << "}";
        }
        o << "\n  ]\n}\n";
        std::cout << o.str();
        return codigo;
    }
    std::ostringstream o;
    // The problems are printed first. Then each file whose problem count exceeds its listed
    // problems gets one extra line; for example, 30 counted and 20 listed gives "mais 10 problemas
    // não listados".
    for (const auto& p : r.problemas) o << textoProblema(p) << "\n";
    for (const auto& a : r.arquivos) {
        const std::size_t listados = static_cast<std::size_t>(std::count_if(
            r.problemas.begin(), r.problemas.end(), [&](const ProblemaValidacao& p) { return p.arquivo == a.nome; }));
        if (a.problemas > listados)
            o << a.nome << ":0:0: Arquivo: mais " << (a.problemas - listados) << " problemas não listados\n";
    }
    o << resumo(r) << "\n";
    std::cout << o.str();
    return codigo;
}

}  // namespace siga::cli
