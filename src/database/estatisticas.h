#pragma once
// Index statistics of the accounting database. A database created empty at the start of
// the exercise keeps the statistics its indexes had then (no distinct keys) until a backup
// and restore or an explicit refresh; the engine then picks plans that walk whole indexes
// for every row, and a month's run on a large municipality takes many times longer.
#include <string>
#include <vector>

#include "database/conexao.h"

namespace siga::database {

// The user indexes whose statistics still say "no distinct keys" on a table that has rows:
// their statistics were never computed since the table was empty. Names trimmed, in name
// order.
std::vector<std::string> indicesComEstatisticaVelha(Conexao& con);

// Recomputes the statistics of the given indexes (SET STATISTICS INDEX), each in its own
// transaction, committed. Needs the owner of the database or SYSDBA.
void atualizarEstatisticas(Conexao& con, const std::vector<std::string>& indices);

// Who may refresh the statistics: the owner of the database, SYSDBA, or a user working
// under the RDB$ADMIN role. Read from the attachment itself (CURRENT_USER, CURRENT_ROLE,
// MON$DATABASE.MON$OWNER); names trimmed.
struct PermissaoEstatisticas {
    std::string usuario;  // the connected user
    std::string dono;     // the database's owner
    bool pode = false;    // the connected user may refresh them
};
PermissaoEstatisticas permissaoEstatisticas(Conexao& con);

// A name as a quoted SQL identifier: "NAME", inner quotes doubled.
std::string identificadorSql(const std::string& nome);

}  // namespace siga::database
