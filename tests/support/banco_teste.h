#pragma once
// Test databases: an empty accounting database is created once per test program from the
// schema scripts; each test works on its own copy of that file.
#include <filesystem>
#include <string>

#include "database/conexao.h"

namespace siga::teste {

// A folder of its own under the system's temporary folder, removed when the object dies.
class PastaTemporaria {
public:
    explicit PastaTemporaria(const std::string& prefixo = "siga-teste");
    ~PastaTemporaria();
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;
    const std::filesystem::path& caminho() const { return caminho_; }
    std::filesystem::path operator/(const std::string& nome) const { return caminho_ / nome; }

private:
    std::filesystem::path caminho_;
};

// Connection parameters for a database file (embedded engine, no server).
database::ParametrosConexao parametros(const std::filesystem::path& arquivo);

// An empty database made from the schema, created on first call.
const std::filesystem::path& bancoModelo();

// Copies the empty database to `destino` and returns its connection parameters.
database::ParametrosConexao copiaDoBancoVazio(const std::filesystem::path& destino);

}  // namespace siga::teste
