#pragma once
// Relating the accounting entities (TABEMPRESA) to the court's managing unit codes
// (CODAUDESP): the list the entity relationship screen and `siga entidades` edit, and
// the texts of the entity pick list ("Pesquisa de Empresas", its rows read by
// database::listaEntidades).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/conexao.h"
#include "database/lista_editavel.h"

namespace siga::relationships {

namespace textos {
inline constexpr const char* TITULO_TELA = "Relacionamento das Entidades Contábeis (ORLA - SIGA)";
inline constexpr const char* BARRA_TITULO = "  Relacionamento do Códigos da Entidade com os Códigos SIGA";
inline constexpr const char* DICA = "Informe o Código SIGA para a Entidade";
inline constexpr const char* TOPICO_AJUDA = "::/IDH_Topic2090.htm";
inline constexpr const char* TITULO = "Atenção";
inline constexpr const char* SALVO = "Alteração Salva Com Sucesso!";
inline constexpr const char* TITULO_PESQUISA = "Pesquisa de Empresas";
// Another user changed the code of some entity after the list was read.
inline constexpr const char* CONFLITO =
    "A alteração não foi salva: outro usuário alterou o Código SIGA destas entidades depois que a lista foi "
    "lida:\r";
inline constexpr const char* CONFLITO_FIM =
    "\rOs valores atuais foram lidos. Confira e clique em OK de novo para gravar os seus, ou em Voltar para "
    "desistir.";
// The entities could not be read (the database's own text follows).
inline constexpr const char* ERRO_LEITURA = "Não foi possível ler as entidades (TABEMPRESA): ";
inline constexpr const char* CODIGO_INVALIDO = "O Código SIGA deve ter só dígitos (no máximo 2147483647).";
}  // namespace textos

// A court code as typed: digits only and within the integer column; the empty text (or
// blanks) clears the code. nullopt for anything else.
std::optional<database::Valor> codigoDigitado(std::string_view texto);

struct ResultadoSalvar {
    bool salvo = false;
    std::string mensagem;  // shown under the title "Atenção"
    // Entities another user changed meanwhile: "EMPRESA - NOME (agora: CODAUDESP)".
    std::vector<std::string> conflitos;
};

class RelacionamentoEntidades {
public:
    RelacionamentoEntidades();

    // Every entity, in the order of its code.
    void carregar(database::Transacao& t);

    std::size_t linhas() const { return lista_.linhas(); }
    database::ListaEditavel& lista() { return lista_; }
    const database::ListaEditavel& lista() const { return lista_; }
    std::size_t colunaEmpresa() const;
    std::size_t colunaNome() const;
    std::size_t colunaCodigo() const;

    std::string empresa(std::size_t linha) const;
    std::string nome(std::size_t linha) const;
    std::string codigo(std::size_t linha) const;  // "" when not related

    // The row of an entity code, when listed.
    std::optional<std::size_t> linhaDaEmpresa(std::string_view empresa) const;

    // Types a court code into a row (see codigoDigitado); false, with nothing changed, for
    // a text that is not a code.
    bool definirCodigo(std::size_t linha, std::string_view texto);

    bool pendente() const { return lista_.pendente(); }

    // "&OK": the edits in one transaction on `con`, every changed entity only while its
    // code is still the one read. Saved (also with nothing to save): committed, and the
    // message "Alteração Salva Com Sucesso!". Otherwise nothing is written, the edits stay
    // and the values the other user wrote are read as the new starting point, so a second
    // "&OK" writes over them knowingly. Database errors go to the caller, with nothing
    // written.
    ResultadoSalvar salvar(database::Conexao& con);

private:
    database::ListaEditavel lista_;
};

}  // namespace siga::relationships
