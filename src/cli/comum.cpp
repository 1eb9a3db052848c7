/*
 * Helpers every `siga` command calls first. abrirInstalacao finds the installation and refuses one
 * with no orla.ini. conectar opens the database and turns the "database not found" error into
 * printed lines and a false return. json quotes text for the --json outputs. Commands call
 * abrirInstalacao, build a Tdm from its orlaIni(), then call conectar before they open any
 * transaction.
 */
#include "comum.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "settings/caminhos_utf8.h"
#include "settings/erros.h"

namespace fs = std::filesystem;

namespace siga::cli {

settings::Instalacao abrirInstalacao(const std::string& pasta) {
    // An empty folder becomes nullopt, so localizar does its own search instead of looking in an
    // empty path.
    settings::Instalacao inst =
        settings::Instalacao::localizar(pasta.empty() ? std::nullopt : std::optional<std::string>(pasta));
    // Checked here so that a missing orla.ini fails with the options that name the installation,
    // before anything tries to read it.
    if (!fs::exists(inst.arquivoOrlaIni())) {
        throw settings::ErroConfiguracao("Arquivo de configuração não encontrado: " +
                                         settings::utf8DeCaminho(inst.arquivoOrlaIni()) +
                                         " (indique a instalação com --instalacao PASTA ou ORLA_INSTALACAO).");
    }
    return inst;
}

bool conectar(database::Tdm& dm) {
    try {
        dm.conexao();
        return true;
    } catch (const database::ErroBaseNaoEncontrada& e) {
        std::cerr << database::kTituloErroBase << ": " << e.what() << "\n";
        if (!e.banco().empty()) std::cerr << "Base: " << e.banco() << "\n";
        if (!e.causa().empty()) std::cerr << "Causa: " << e.causa() << "\n";
        return false;
    }
}

std::string json(std::string_view s) {
    std::string r = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': r += "\\\""; break;
            case '\\': r += "\\\\"; break;
            case '\n': r += "\\n"; break;
            // CR is written as \n too, so the message boxes' "\r" line breaks read as line breaks
            // in the JSON.
            case '\r': r += "\\n"; break;
            case '\t': r += "\\t"; break;
            default:
                if (c < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", c);
                    r += b;
                } else {
                    r += static_cast<char>(c);
                }
        }
    }
    return r + "\"";
}

}  // namespace siga::cli
