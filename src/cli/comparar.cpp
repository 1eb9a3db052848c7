/*
 * Runs the folder comparison for the command line and reports it as text or JSON. comandoComparar
 * converts the two paths, calls compararPastas, and hands the result to emTexto or emJson, which
 * walk the same per-file and per-record data. The exit code is 0 with no differences, 1 with
 * differences, and 2 when the comparison itself throws.
 */
#include "comparar.h"

#include <iostream>
#include <sstream>

#include "comum.h"
#include "generation/comparacao.h"
#include "settings/caminhos_utf8.h"

namespace siga::cli {

using namespace siga::generation;

namespace {

// Presence is decided first; only a file in both folders is then "igual" or "diferente", by its
// own igual().
const char* situacao(const ArquivoComparado& a) {
    switch (a.presenca) {
        case Presenca::SoEmA: return "so_em_a";
        case Presenca::SoEmB: return "so_em_b";
        case Presenca::Ambas: break;
    }
    return a.igual() ? "igual" : "diferente";
}

const char* mudancaJson(Mudanca m) {
    switch (m) {
        case Mudanca::Incluido: return "incluido";
        case Mudanca::Removido: return "removido";
        case Mudanca::Alterado: return "alterado";
    }
    // Reached only for a value outside the three enumerators, giving an empty string.
    return "";
}

// Builds a JSON array of quoted strings: {"a", "b"} becomes ["a", "b"], and an empty vector gives
// [].
std::string listaJson(const std::vector<std::string>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + json(v[i]);
    return s + "]";
}

// Each field becomes an object with campo, antes and depois, comma-separated as in listaJson.
std::string camposJson(const std::vector<CampoDiferente>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i)
        s += std::string(i ? ", " : "") + "{\"campo\": " + json(v[i].campo) + ", \"antes\": " + json(v[i].antes) +
             ", \"depois\": " + json(v[i].depois) + "}";
    return s + "]";
}

// codigo is echoed as codigo_saida so a reader of the JSON sees the same exit code the process
// returns.
void emJson(std::ostream& o, const ResultadoComparacao& r, const std::string& a, const std::string& b, int codigo) {
    o << "{\n  \"resultado\": " << json(r.semDiferencas() ? "sem_diferencas" : "com_diferencas")
      << ",\n  \"codigo_saida\": " << codigo << ",\n  \"pasta_a\": " << json(a) << ",\n  \"pasta_b\": " << json(b)
      << ",\n  \"resumo\": " << json(resumoComparacao(r)) << ",\n  \"arquivos\": [";
    for (std::size_t i = 0; i < r.arquivos.size(); ++i) {
        const auto& f = r.arquivos[i];
        o << (i ? "," : "") << "\n    {\"arquivo\": " << json(f.nome) << ", \"numero\": " << f.numero
          << ", \"situacao\": " << json(situacao(f)) << ", \"arquivos_a\": " << listaJson(f.arquivosA)
          << ", \"arquivos_b\": " << listaJson(f.arquivosB) << ", \"registros_a\": " << f.registrosA
          << ", \"registros_b\": " << f.registrosB << ", \"incluidos\": " << f.contar(Mudanca::Incluido)
          << ", \"removidos\": " << f.contar(Mudanca::Removido) << ", \"alterados\": " << f.contar(Mudanca::Alterado)
          << ",\n     \"cabecalho\": " << camposJson(f.cabecalho) << ",\n     \"registros\": [";
        for (std::size_t k = 0; k < f.registros.size(); ++k) {
            const auto& d = f.registros[k];
            o << (k ? "," : "") << "\n       {\"mudanca\": " << json(mudancaJson(d.mudanca))
              << ", \"chave\": " << json(d.chave) << ", \"campos_chave\": [";
            for (std::size_t c = 0; c < d.camposChave.size(); ++c)
                o << (c ? ", " : "") << "{\"campo\": " << json(d.camposChave[c].first)
                  << ", \"valor\": " << json(d.camposChave[c].second) << "}";
            o << "], \"arquivo_a\": " << json(d.arquivoA) << ", \"linha_a\": " << d.linhaA
              << ", \"arquivo_b\": " << json(d.arquivoB) << ", \"linha_b\": " << d.linhaB
              << ", \"campos\": " << camposJson(d.campos) << "}";
        }
        // An empty record list closes on the same line as "[]}"; otherwise the closing bracket
        // goes on its own indented line.
        o << (f.registros.empty() ? "]}" : "\n     ]}");
    }
    o << "\n  ]\n}\n";
}

// Where a record is: "linha 7", or "linha 7 de Dotacao_2.txt" for a file in parts.
std::string onde(const ArquivoComparado& f, const std::string& arquivo, int linha) {
    std::string s = "linha " + std::to_string(linha);
    // The part's name is added only when the record sits in a part whose name differs from the
    // compared file's.
    if (arquivo != f.nome) s += " de " + arquivo;
    return s;
}

// Equal files are skipped. A file present in one folder gets only its record count; one in both
// gets its counts of included, removed and altered records (singular for exactly 1), its header
// changes, then each record with its location: A for removed, B for included, both for altered.
void emTexto(std::ostream& o, const ResultadoComparacao& r, const std::string& a, const std::string& b) {
    o << "A: " << a << "\nB: " << b << "\n";
    for (const auto& f : r.arquivos) {
        if (f.igual()) continue;
        o << "\n" << f.descricao() << ": ";
        if (f.presenca == Presenca::SoEmA) {
            o << "só na pasta A (" << f.registrosA << (f.registrosA == 1 ? " registro)\n" : " registros)\n");
            continue;
        }
        if (f.presenca == Presenca::SoEmB) {
            o << "só na pasta B (" << f.registrosB << (f.registrosB == 1 ? " registro)\n" : " registros)\n");
            continue;
        }
        const auto inc = f.contar(Mudanca::Incluido), rem = f.contar(Mudanca::Removido),
                   alt = f.contar(Mudanca::Alterado);
        o << inc << (inc == 1 ? " incluído, " : " incluídos, ") << rem << (rem == 1 ? " removido, " : " removidos, ")
          << alt << (alt == 1 ? " alterado\n" : " alterados\n");
        for (const auto& c : f.cabecalho)
            o << "  header: " << c.campo << ": " << mostrado(c.antes) << " -> " << mostrado(c.depois) << "\n";
        for (const auto& d : f.registros) {
            o << "  " << nomeMudanca(d.mudanca) << ": " << d.chave << " (";
            if (d.mudanca == Mudanca::Removido)
                o << "A, " << onde(f, d.arquivoA, d.linhaA);
            else if (d.mudanca == Mudanca::Incluido)
                o << "B, " << onde(f, d.arquivoB, d.linhaB);
            else
                o << "A, " << onde(f, d.arquivoA, d.linhaA) << "; B, " << onde(f, d.arquivoB, d.linhaB);
            o << ")\n";
            for (const auto& c : d.campos)
                o << "    " << c.campo << ": " << mostrado(c.antes) << " -> " << mostrado(c.depois) << "\n";
        }
    }
    o << "\n" << resumoComparacao(r) << "\n";
}

}  // namespace

// On a thrown comparison the JSON mode still writes an error object to stdout, with codigo_saida
// 2, and every mode writes the message to stderr.
int comandoComparar(const OpcoesComparar& op) {
    const auto a = settings::caminhoDeUtf8(op.pastaA), b = settings::caminhoDeUtf8(op.pastaB);
    ResultadoComparacao r;
    try {
        r = compararPastas(a, b);
    } catch (const std::exception& e) {
        if (op.json)
            std::cout << "{\n  \"resultado\": \"erro\",\n  \"codigo_saida\": 2,\n  \"mensagem\": " << json(e.what())
                      << "\n}\n";
        std::cerr << "Erro: " << e.what() << "\n";
        return 2;
    }
    const int codigo = r.semDiferencas() ? 0 : 1;
    // The report is built in memory and written to stdout in one piece.
    std::ostringstream o;
    if (op.json)
        emJson(o, r, settings::utf8DeCaminho(a), settings::utf8DeCaminho(b), codigo);
    else
        emTexto(o, r, settings::utf8DeCaminho(a), settings::utf8DeCaminho(b));
    std::cout << o.str();
    return codigo;
}

}  // namespace siga::cli
