#include "banco_teste.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <cstdio>
#include <random>

#include "esquema.h"

namespace fs = std::filesystem;

namespace siga::teste {

namespace {


// FNV-1a of the schema scripts: a model database is reused by every test process of the
// same schema (ctest runs each test in its own process).
std::string assinaturaEsquema() {
    std::uint64_t h = 1469598103934665603ULL;
    for (const auto& s : schema::scripts())
        for (unsigned char c : s.texto) {
            h ^= c;
            h *= 1099511628211ULL;
        }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

}  // namespace

database::ParametrosConexao parametros(const fs::path& arquivo) {
    database::ParametrosConexao p;
    p.banco = arquivo.string();
    p.usuario = "SYSDBA";
    return p;
}

const fs::path& bancoModelo() {
    static const fs::path modelo = [] {
        fs::path pasta = fs::temp_directory_path() / "siga-modelos";
        fs::create_directories(pasta);
        fs::path arquivo = pasta / ("MODELO-KVTRMBQ5-" + assinaturaEsquema() + ".FDB");
        if (!fs::exists(arquivo)) {
            // Built under a name of its own and renamed whole, so a parallel test process
            // never copies half a database.
            PastaTemporaria obra("siga-modelo");
            fs::path novo = obra.caminho() / "MODELO.FDB";
            // Owned by the installation's default user, so an orla.ini without a user
            // reaches every table, as in a real installation.
            database::ParametrosConexao dono = parametros(novo);
            dono.usuario = "KVTRMBQ5";
            database::Conexao c = schema::criarBanco(dono);
            c.desconectar();
            fs::path parcial = pasta / ("MODELO-KVTRMBQ5-" + assinaturaEsquema() + "-" +
                                        obra.caminho().filename().string() + ".tmp");
            fs::copy_file(novo, parcial, fs::copy_options::overwrite_existing);
            fs::rename(parcial, arquivo);
        }
        return arquivo;
    }();
    return modelo;
}

database::ParametrosConexao copiaDoBancoVazio(const fs::path& destino) {
    fs::copy_file(bancoModelo(), destino, fs::copy_options::overwrite_existing);
    return parametros(destino);
}

}  // namespace siga::teste
