#pragma once
// What the tests of the comparison of two sends share: court files written by hand (header,
// records with their sequence numbers, trailer) and the comparison of changed fields.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "generation/comparacao.h"

namespace siga::generation {
inline bool operator==(const CampoDiferente& a, const CampoDiferente& b) {
    return a.campo == b.campo && a.antes == b.antes && a.depois == b.depois;
}
inline void PrintTo(const CampoDiferente& c, std::ostream* o) { *o << c.campo << ": " << c.antes << " -> " << c.depois; }
}  // namespace siga::generation

namespace siga::teste::comparacao {

namespace fs = std::filesystem;


inline std::string ler(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void grava(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

inline std::vector<std::string> linhasCrLf(const std::string& bytes) {
    std::vector<std::string> v;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto fim = bytes.find("\r\n", i);
        v.push_back(bytes.substr(i, fim - i));
        i = fim + 2;
    }
    return v;
}

inline std::string juntaCrLf(const std::vector<std::string>& linhas) {
    std::string s;
    for (const auto& l : linhas) s += l + "\r\n";
    return s;
}

inline std::string aDireita(const std::string& s, std::size_t largura) { return std::string(largura - s.size(), ' ') + s; }
inline std::string aEsquerda(const std::string& s, std::size_t largura) { return s + std::string(largura - s.size(), ' '); }
inline std::string seq(int n) { return aDireita(std::to_string(n), 10); }

inline std::string header(const std::string& tag, const std::string& data = "12/12/2026", const std::string& hora = "10:20:30",
                   const std::string& nome = "PREFEITURA MUNICIPAL") {
    return "0" + aEsquerda(tag, 15) + data + hora + "   1" + aEsquerda("SIGA", 10) + "1234" + aEsquerda(nome, 100) + seq(1);
}

// A whole file: the header, the records (without their sequence number) and the trailer.
inline std::string arquivo(const std::string& cabecalho, const std::vector<std::string>& corpos) {
    std::vector<std::string> linhas{cabecalho};
    int n = 1;
    for (const auto& c : corpos) linhas.push_back(c + seq(++n));
    linhas.push_back("9" + seq(n + 1));
    return juntaCrLf(linhas);
}

}  // namespace siga::teste::comparacao
