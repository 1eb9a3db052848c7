#pragma once
// Building blocks of the records a test expects, each field written out by hand: text
// fields padded on the right, numbers on the left, the header and trailer of the runs of
// `CenarioGeracao` (unit 1234, PREFEITURA MUNICIPAL, 12/12/2026 at 10:20:30).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "apoio_geracao.h"
#include "format/utf8.h"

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

inline std::vector<std::string> ordenados(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The status code of a file's row after a run ("0" .. "4"), or "(sem linha)".
inline std::string statusDe(const CenarioGeracao& c, const std::string& nome) {
    const auto* s = c.status(nome);
    return s ? generation::codigoSituacao(s->status) : std::string("(sem linha)");
}

// A field of a record by its 1-based start and width in characters, as the layout table
// gives them.
inline std::string campo(const std::string& registro, std::size_t inicio, std::size_t largura) {
    return std::string(format::subtexto(registro, inicio - 1, largura));
}

// A whole file: header with its tag, the records in any order, trailer with the line count.
inline void confereArquivo(const CenarioGeracao& c, const std::string& nome, const std::string& tag,
                           const std::vector<std::string>& corpos) {
    const auto linhas = c.linhas(nome);
    ASSERT_EQ(linhas.size(), corpos.size() + 2) << nome;
    EXPECT_EQ(linhas.front(), header(tag)) << nome;
    EXPECT_EQ(linhas.back(), trailer(static_cast<int>(corpos.size()) + 2)) << nome;
    EXPECT_EQ(corposOrdenados(linhas), ordenados(corpos)) << nome;
}

// A whole file in the order written: header with its tag, the records, the trailer.
inline void confereEmOrdem(const CenarioGeracao& c, const std::string& nome, const std::string& tag,
                           const std::vector<std::string>& corpos) {
    const auto linhas = c.linhas(nome);
    ASSERT_EQ(linhas.size(), corpos.size() + 2) << nome;
    EXPECT_EQ(linhas.front(), header(tag)) << nome;
    for (std::size_t i = 0; i < corpos.size(); ++i)
        EXPECT_EQ(linhas[i + 1], corpos[i] + seq(static_cast<int>(i) + 2)) << nome << " registro " << i + 1;
    EXPECT_EQ(linhas.back(), trailer(static_cast<int>(corpos.size()) + 2)) << nome;
}

// The detail records of a file in the order written, each checked against its line
// number, the header and trailer checked too.
inline std::vector<std::string> corpos(const CenarioGeracao& c, const std::string& nome, const std::string& tag) {
    const auto linhas = c.linhas(nome);
    if (linhas.size() < 2) {
        ADD_FAILURE() << nome << ": " << linhas.size() << " linhas";
        return {};
    }
    EXPECT_EQ(linhas.front(), header(tag)) << nome;
    EXPECT_EQ(linhas.back(), trailer(static_cast<int>(linhas.size()))) << nome;
    std::vector<std::string> v;
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) {
        EXPECT_GE(linhas[i].size(), 10u) << linhas[i];
        if (linhas[i].size() < 10) continue;
        EXPECT_EQ(linhas[i].substr(linhas[i].size() - 10), seq(static_cast<int>(i) + 1)) << linhas[i];
        v.push_back(linhas[i].substr(0, linhas[i].size() - 10));
    }
    return v;
}

// A file without data: its status says so ("3") and no file is left.
inline void semArquivo(const CenarioGeracao& c, const std::string& nome) {
    EXPECT_EQ(statusDe(c, nome), "3") << nome;
    EXPECT_FALSE(std::filesystem::exists(c.saida / nome)) << nome;
}

// A file the layout never produces: its status says so ("4") and no file is written.
inline void arquivoNuncaProduzido(const CenarioGeracao& c, const std::string& nome) {
    EXPECT_EQ(statusDe(c, nome), "4") << nome;
    EXPECT_FALSE(std::filesystem::exists(c.saida / nome)) << nome;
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

// The log row of an amount the database left null: written as zero, and the user told.
inline const std::string SOLUCAO_VALOR = "INFORME O VALOR NO SISTEMA CONTÁBIL E GERE O ARQUIVO NOVAMENTE";

inline generation::LinhaErro valorAusente(int arquivo, const std::string& id, const std::string& campo) {
    return linhaErro(arquivo, "VALOR NÃO INFORMADO", id,
                     "VALOR NÃO INFORMADO NO CAMPO \"" + campo + "\" - GRAVADO COMO ZERO", SOLUCAO_VALOR);
}

}  // namespace siga::teste
