#pragma once
// Building blocks of the records a test expects, each field written out by hand: text
// fields padded on the right, numbers on the left, the header and trailer of the runs of
// `CenarioGeracao` (unit 1234, PREFEITURA MUNICIPAL, 12/12/2026 at 10:20:30).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "apoio_geracao.h"

namespace siga::teste {

// Characters (code points) of a UTF-8 text: a width counts characters, never bytes.
inline std::size_t caracteres(std::string_view texto) {
    std::size_t n = 0;
    for (unsigned char b : texto)
        if ((b & 0xC0) != 0x80) ++n;
    return n;
}

// A text field: the text, then spaces up to the width.
inline std::string esq(std::string_view texto, std::size_t largura) {
    const std::size_t n = caracteres(texto);
    EXPECT_LE(n, largura) << texto;
    std::string s(texto);
    if (n < largura) s.append(largura - n, ' ');
    return s;
}

// A numeric field: spaces, then the number.
inline std::string dir(std::string_view texto, std::size_t largura) {
    const std::size_t n = caracteres(texto);
    EXPECT_LE(n, largura) << texto;
    if (n > largura) return std::string(texto);
    return std::string(largura - n, ' ') + std::string(texto);
}

inline std::string brancos(std::size_t n) { return std::string(n, ' '); }

// The record sequence number that ends every record but the trailer.
inline std::string seq(int n) { return dir(std::to_string(n), 10); }

// An amount field of 16 digits from a number of centavos.
inline std::string centavos(long long n) {
    const std::string d = std::to_string(n);
    return std::string(16 - d.size(), '0') + d;
}

inline const std::string ZERO_16 = "0000000000000000";

// The header of every file of these runs.
inline std::string header(std::string_view tag) {
    return "0"                                 // record type
           + esq(tag, 15)                      // file tag
           + "12/12/2026"                      // generation date
           + "10:20:30"                        // generation time
           + "   1"                            // constant 1
           + "SIGA      "                      // system
           + "1234"                            // managing unit
           + esq("PREFEITURA MUNICIPAL", 100)  // entity name
           + seq(1);                           // sequence number
}

inline std::string trailer(int linhas) { return "9" + seq(linhas); }

// The detail records of a file whose selection has no fixed order: each record must
// carry its line number; the records without it, sorted.
inline std::vector<std::string> corposOrdenados(const std::vector<std::string>& linhas) {
    std::vector<std::string> corpos;
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) {
        const auto& l = linhas[i];
        if (l.size() < 10) {
            ADD_FAILURE() << "registro curto: " << l;
            continue;
        }
        EXPECT_EQ(l.substr(l.size() - 10), seq(static_cast<int>(i) + 1)) << l;
        corpos.push_back(l.substr(0, l.size() - 10));
    }
    std::sort(corpos.begin(), corpos.end());
    return corpos;
}

// The error-log rows of one court file after a run, in the order they were added.
inline std::vector<generation::LinhaErro> errosDoArquivo(const CenarioGeracao& c, int arquivo) {
    std::vector<generation::LinhaErro> v;
    for (const auto& l : c.ultimoLog)
        if (l.SEQ == arquivo) v.push_back(l);
    return v;
}

// An error-log row as a check writes it, with a solution short enough to show whole.
inline generation::LinhaErro linhaErro(int arquivo, std::string tipo, std::string id, std::string erro,
                                       std::string solucao) {
    generation::LinhaErro l;
    l.SEQ = arquivo;
    l.TIPO = std::move(tipo);
    l.ID = std::move(id);
    l.ERRO = std::move(erro);
    l.SOLUCAO = solucao;
    l.CORRIGIR = solucao;
    return l;
}

// The status code of a file's row after a run ("0" .. "4"), or "(sem linha)".
inline std::string statusDe(const CenarioGeracao& c, const std::string& nome) {
    const auto* s = c.status(nome);
    return s ? generation::codigoSituacao(s->status) : std::string("(sem linha)");
}

inline std::vector<std::string> ordenados(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace siga::teste
