#pragma once
// The DDL of the accounting database, embedded in the program.
#include <string>
#include <vector>

#include "database/conexao.h"

namespace siga::schema {

struct Script {
    std::string nome;
    std::string texto;
};

// The scripts in the order they must run: tables, indexes, views, procedures.
const std::vector<Script>& scripts();

// Creates an empty accounting database at p.banco and runs every script on it.
// A database file already there is an error (it is never overwritten).
database::Conexao criarBanco(const database::ParametrosConexao& p);

}  // namespace siga::schema
