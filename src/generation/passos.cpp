/*
 * Builds the run's step table from every layouts group and checks it. PASSOS concatenates the
 * groups' registrations, sorts them by file number, and throws if problemasRegistros finds any
 * fault. passoDoArquivo and maximoProgressoGeral then read that sorted table. nomeDaParte and
 * parteDoNome are inverses for the names of a file written in parts.
 */
#include "generation/passos.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "generation/layouts/layouts.h"

namespace siga::generation {

// Collects every fault instead of stopping at the first. A number registered three times gives two
// duplicate lines. Only produced steps have their code and record description checked.
std::vector<std::string> problemasRegistros(const std::vector<Passo>& passos) {
    std::vector<std::string> p;
    std::set<int> vistos;
    for (const Passo& passo : passos) {
        const std::string nome = "Arquivo " + std::to_string(passo.numero) + " (" + passo.nomeArquivo + "): ";
        if (passo.numero < 1 || passo.numero > 99) p.push_back(nome + "número fora de 1 a 99.");
        if (!vistos.insert(passo.numero).second) p.push_back(nome + "número registrado mais de uma vez.");
        if (passo.rotulo.empty() || passo.nomeArquivo.empty()) p.push_back(nome + "sem rótulo ou nome de arquivo.");
        if (passo.tipo == TipoPasso::Produzido) {
            if (!passo.gerar) p.push_back(nome + "arquivo gerado sem código.");
            for (auto& problema : problemasDescricao(passo.forma())) p.push_back(std::move(problema));
        }
    }
    return p;
}

namespace {

// "Dotacao.txt" -> ("Dotacao", ".txt"); a name without a dot has no extension.
std::pair<std::string_view, std::string_view> baseEExtensao(std::string_view nome) {
    // Splits at the last dot, so "a.b.txt" gives ("a.b", ".txt").
    const auto ponto = nome.rfind('.');
    if (ponto == std::string_view::npos) return {nome, {}};
    return {nome.substr(0, ponto), nome.substr(ponto)};
}

}  // namespace

std::string nomeDaParte(std::string_view nomeArquivo, std::size_t parte) {
    const auto [base, extensao] = baseEExtensao(nomeArquivo);
    return std::string(base) + "_" + std::to_string(parte) + std::string(extensao);
}

std::size_t parteDoNome(std::string_view nomeArquivo, std::string_view nome) {
    const auto [base, extensao] = baseEExtensao(nomeArquivo);
    // The name must be longer than base, underscore and extension together, so at least one
    // character lies between them. "Dotacao_12.txt" gives 12, while "Dotacao_01.txt",
    // "Dotacao_0.txt" and "Dotacao_x.txt" give 0. The cap of nine digits keeps the number within
    // any size_t.
    if (nome.size() <= base.size() + 1 + extensao.size()) return 0;
    if (nome.substr(0, base.size()) != base || nome[base.size()] != '_') return 0;
    if (nome.substr(nome.size() - extensao.size()) != extensao) return 0;
    const std::string_view n = nome.substr(base.size() + 1, nome.size() - base.size() - 1 - extensao.size());
    if (n.empty() || n.size() > 9 || n[0] == '0') return 0;
    std::size_t parte = 0;
    for (char c : n) {
        if (c < '0' || c > '9') return 0;
        parte = parte * 10 + static_cast<std::size_t>(c - '0');
    }
    return parte;
}

const std::vector<Passo>& PASSOS() {
    static const std::vector<Passo> passos = [] {
        std::vector<Passo> v;
        for (auto* grupo : layouts::GRUPOS)
            for (auto& passo : grupo()) v.push_back(std::move(passo));
        // stable_sort keeps the group order among equal numbers, but any such tie is reported as a
        // duplicate below anyway.
        std::stable_sort(v.begin(), v.end(), [](const Passo& a, const Passo& b) { return a.numero < b.numero; });
        // A registration that cannot run is a fault of this build, not of the user's data.
        const auto problemas = problemasRegistros(v);
        if (!problemas.empty()) {
            std::string m = "Registro de arquivos inválido:";
            for (const auto& pr : problemas) m += "\n" + pr;
            // An exception from the initializer leaves the static unset, so the next call to
            // PASSOS builds the table again and throws again.
            throw ErroDescricaoTce(m);
        }
        return v;
    }();
    return passos;
}

const Passo* passoDoArquivo(int numero) {
    const auto& passos = PASSOS();
    // A binary search, valid because PASSOS is sorted by numero. A number with no step returns
    // nullptr.
    const auto it = std::lower_bound(passos.begin(), passos.end(), numero,
                                     [](const Passo& p, int n) { return p.numero < n; });
    if (it == passos.end() || it->numero != numero) return nullptr;
    return &*it;
}

int maximoProgressoGeral(bool naoExportarIniciais) {
    int total = 0;
    for (const auto& passo : PASSOS()) {
        // Initial files are left out of the run entirely, progress included.
        if (naoExportarIniciais && passo.inicial) continue;
        total += passo.avancoGeral;
    }
    return total;
}

}  // namespace siga::generation
