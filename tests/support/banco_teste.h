#pragma once
// Test databases: an empty accounting database is created once per test program from the
// schema scripts; each test works on its own copy of that file.
#include <filesystem>
#include <string>

#include "database/conexao.h"
#include "pasta_temporaria.h"

namespace siga::teste {

// Connection parameters for a database file (embedded engine, no server).
database::ParametrosConexao parametros(const std::filesystem::path& arquivo);

// An empty database made from the schema, created on first call.
const std::filesystem::path& bancoModelo();

// Copies the empty database to `destino` and returns its connection parameters.
database::ParametrosConexao copiaDoBancoVazio(const std::filesystem::path& destino);

}  // namespace siga::teste
