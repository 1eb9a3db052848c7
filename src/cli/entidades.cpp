/*
 * Lists or changes the court codes (CODAUDESP) of the accounting entities. The relationship is
 * loaded in one committed transaction. It is then either printed as a tab-separated table or
 * changed in memory pair by pair and written with rel.salvar. Every --definir pair is applied to
 * the loaded copy before salvar is called, so any refused pair returns 2 and the database is not
 * touched.
 */
#include "entidades.h"

#include <iostream>

#include "comum.h"
#include "relationships/entidades.h"

namespace siga::cli {

namespace {
// The message boxes' "\r" line breaks become newlines on the terminal.
std::string linhas(std::string texto) {
    for (char& c : texto)
        if (c == '\r') c = '\n';
    return texto;
}
}  // namespace

int comandoEntidades(const std::string& instalacao, const std::vector<std::string>& definicoes) {
    settings::Instalacao inst = abrirInstalacao(instalacao);
    database::Tdm dm(inst.orlaIni());
    // conectar has already printed the reason; 3 is the "database could not be reached" status.
    if (!conectar(dm)) return 3;

    relationships::RelacionamentoEntidades rel;
    {
        database::Transacao t(dm.conexao());
        rel.carregar(t);
        t.commit();
    }
    if (definicoes.empty()) {
        std::cout << "EMPRESA\tNOME\tCODAUDESP\n";
        for (std::size_t l = 0; l < rel.linhas(); ++l)
            std::cout << rel.empresa(l) << "\t" << rel.nome(l) << "\t" << rel.codigo(l) << "\n";
        return 0;
    }

    // Every pair is checked before anything is written: one refused, none saved.
    for (const std::string& d : definicoes) {
        // Only the first '=' splits: "12=AB=C" gives entity "12" and code "AB=C".
        const auto igual = d.find('=');
        if (igual == std::string::npos) {
            std::cerr << "Use EMPRESA=CODAUDESP (recebido \"" << d << "\").\n";
            return 2;
        }
        const std::string empresa = d.substr(0, igual);
        const std::string codigo = d.substr(igual + 1);
        const auto linha = rel.linhaDaEmpresa(empresa);
        if (!linha) {
            std::cerr << "Entidade contábil " << empresa << " não encontrada.\n";
            return 2;
        }
        // A false return here means the code itself was refused for that row, not that the entity
        // is missing.
        if (!rel.definirCodigo(*linha, codigo)) {
            std::cerr << "Entidade " << empresa << ": \"" << codigo << "\". " << relationships::textos::CODIGO_INVALIDO
                      << "\n";
            return 2;
        }
    }
    // Reached only when every pair was accepted; a success message goes to standard output and a
    // refusal to the error output.
    const relationships::ResultadoSalvar r = rel.salvar(dm.conexao());
    (r.salvo ? std::cout : std::cerr) << linhas(r.mensagem) << "\n";
    return r.salvo ? 0 : 2;
}

}  // namespace siga::cli
