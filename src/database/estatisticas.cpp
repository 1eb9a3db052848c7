/*
 * Finds the user indexes whose statistics were never computed on tables that now hold rows,
 * refreshes them, and checks whether the connected user may do so. The finder reads the catalogue
 * in one transaction opened with Instantaneo and groups the indexes by table. It then probes each
 * table for a row, and the refresher takes the resulting list. identificadorSql quotes every name
 * that goes into these statements.
 */
#include "database/estatisticas.h"

#include <algorithm>
#include <map>

#include "format/texto.h"

namespace siga::database {

// Each double quote is doubled and the whole name is wrapped in quotes, so a"b becomes "a""b".
std::string identificadorSql(const std::string& nome) {
    std::string s = "\"";
    for (char c : nome) {
        if (c == '"') s += '"';
        s += c;
    }
    return s + "\"";
}

std::vector<std::string> indicesComEstatisticaVelha(Conexao& con) {
    Transacao t(con, Transacao::Instantaneo{});
    // Indexes with no distinct keys recorded, by table; inactive ones serve no plan.
    std::map<std::string, std::vector<std::string>> porTabela;
    {
        Comando q(t,
                  "SELECT I.RDB$RELATION_NAME AS TABELA, I.RDB$INDEX_NAME AS INDICE FROM RDB$INDICES I "
                  "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = I.RDB$RELATION_NAME "
                  "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 "
                  "AND R.RDB$VIEW_BLR IS NULL AND COALESCE(I.RDB$STATISTICS, 0) = 0");
        q.abrir();
        // Catalogue names are trimmed before use, so a quoted name has no trailing blanks.
        // Grouping in a map gives the probe loop one query per table.
        while (q.proxima()) porTabela[std::string(format::apara(q["TABELA"].texto()))].push_back(
            std::string(format::apara(q["INDICE"].texto())));
    }
    std::vector<std::string> velhos;
    for (const auto& [tabela, indices] : porTabela) {
        // The table's name comes from the catalogue; quoted all the same.
        Comando q(t, "SELECT FIRST 1 1 AS UM FROM " + identificadorSql(tabela));
        q.abrir();
        // Only a table with at least one row keeps its indexes in the result, because an empty
        // table's zero statistics are still true. The map yields entries in table order, so the
        // sort below puts the result in index-name order.
        if (q.proxima()) velhos.insert(velhos.end(), indices.begin(), indices.end());
    }
    t.commit();
    std::sort(velhos.begin(), velhos.end());
    return velhos;
}

void atualizarEstatisticas(Conexao& con, const std::vector<std::string>& indices) {
    for (const std::string& indice : indices) {
        Transacao t(con);
        // Each index gets its own transaction and is committed at once, so refreshes already done
        // stay when a later statement throws.
        t.executar("SET STATISTICS INDEX " + identificadorSql(indice));
        t.commit();
    }
}

PermissaoEstatisticas permissaoEstatisticas(Conexao& con) {
    Transacao t(con, Transacao::Instantaneo{});
    Comando q(t,
              "SELECT CURRENT_USER AS USUARIO, CURRENT_ROLE AS PAPEL, M.MON$OWNER AS DONO FROM MON$DATABASE M");
    q.abrir();
    PermissaoEstatisticas p;
    if (q.proxima()) {
        p.usuario = std::string(format::apara(q["USUARIO"].texto()));
        p.dono = q["DONO"].nulo() ? std::string() : std::string(format::apara(q["DONO"].texto()));
        const std::string papel = q["PAPEL"].nulo() ? std::string() : std::string(format::apara(q["PAPEL"].texto()));
        // User names are kept in upper case unless quoted: compared as the engine keeps them.
        p.pode = p.usuario == "SYSDBA" || (!p.dono.empty() && p.usuario == p.dono) || papel == "RDB$ADMIN";
    }
    t.commit();
    return p;
}

}  // namespace siga::database
