/*
 * Creates the database through the connection and runs each embedded script in list order,
 * rethrowing any failure with the failing script's name.
 */
#include "esquema.h"

#include "database/script.h"

namespace siga::schema {

database::Conexao criarBanco(const database::ParametrosConexao& p) {
    database::Conexao c = database::Conexao::criar(p);
    for (const Script& s : scripts()) {
        try {
            database::executarScript(c, s.texto);
        } catch (const database::ErroBanco& e) {
            throw database::ErroBanco("Erro ao criar a estrutura da base (" + s.nome + "): " + e.what());
        }
    }
    return c;
}

}  // namespace siga::schema
