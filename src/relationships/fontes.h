#pragma once
// Relating the local resource sources (FONCODIGO) to the court's source codes
// (FONCODIGOTCE): the list the source relationship screen and `siga fontes` work on, and
// the court's sources of its pick list (FONTE_RECURSO_2012_BA.XML).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "courttables/tabela_tce.h"
#include "database/conexao.h"
#include "database/lista_editavel.h"

namespace siga::relationships {

namespace textos_fontes {
inline constexpr const char* TITULO_TELA = "(ORLA - SIGA)";
inline constexpr const char* BARRA_TITULO = "  Relacionamento dos Códigos da Fonte de Recurso com os Códigos SIGA";
inline constexpr const char* INSTRUCAO = "Preencha a Coluna \"Código do TCM\"";
inline constexpr const char* DICA_F2 = "F2 - Localizar o Código da Fonte de Recurso";
inline constexpr const char* TOPICO_AJUDA = "::/IDH_Topic2100.htm";
inline constexpr const char* TITULO = "Atenção";
inline constexpr const char* SALVO = "Alteração Salva Com Sucesso!";
inline constexpr const char* TITULO_PESQUISA = "SIGA - Fonte de Recurso";
inline constexpr const char* TITULO_TABELA = "FONTE DE RECURSO TCM - BA";
inline constexpr const char* ROTULO_TCM = "TCM - BA:";
inline constexpr const char* REGISTROS = " Registro Encontrados";
// Another user changed some source after the list was read.
inline constexpr const char* CONFLITO =
    "A alteração não foi salva: outro usuário alterou estas fontes de recurso depois que a lista foi lida:\r";
inline constexpr const char* CONFLITO_FIM =
    "\rOs valores atuais foram lidos. Confira e clique em OK de novo para gravar os seus, ou em Voltar para "
    "desistir.";
inline constexpr const char* CODIGO_LONGO = "O Código do TCM tem no máximo 4 caracteres.";
inline constexpr const char* DESCRICAO_LONGA = "A descrição da fonte tem no máximo 250 caracteres.";
inline constexpr const char* TIPO_LONGO = "O tipo da fonte tem no máximo 1 caractere.";
}  // namespace textos_fontes

// A court source of the pick list.
struct FonteTce {
    std::string ANO;
    std::string CODIGO;
    std::string DESCRICAO;
};

// The court's sources in the order of the file.
std::vector<FonteTce> fontesTce(const courttables::TabelaTce& tabela);

// How a local source stands towards the court.
enum class SituacaoFonte {
    Relacionada,     // its court code is in the court's table (or the table was not read)
    SemCodigo,       // no court code yet
    ForaDaTabela,    // a court code the court's table does not have
};
const char* textoSituacao(SituacaoFonte s);

struct ResultadoSalvarFontes {
    bool salvo = false;
    std::string mensagem;  // shown under the title "Atenção"
    // Sources another user changed meanwhile: "FONCODIGO - FONCODIGODESC (agora: ...)".
    std::vector<std::string> conflitos;
};

class RelacionamentoFontes {
public:
    RelacionamentoFontes();

    // Every local source, in the order of its code.
    void carregar(database::Transacao& t);

    std::size_t linhas() const { return lista_.linhas(); }
    database::ListaEditavel& lista() { return lista_; }
    const database::ListaEditavel& lista() const { return lista_; }
    std::size_t coluna(std::string_view nome) const;

    std::string fonte(std::size_t linha) const;
    std::string descricao(std::size_t linha) const;
    std::string tipo(std::size_t linha) const;
    std::string codigoTce(std::size_t linha) const;  // "" when not related

    std::optional<std::size_t> linhaDaFonte(std::string_view fonte) const;

    // Types a text into an editable cell (description, type or court code): blanks around
    // it are dropped, the empty text clears the cell. The local code itself is never
    // changed here: the budget lines, commitments and revenue items point at it.
    // Returns an empty text when taken, else why it was refused (nothing changed).
    std::string definir(std::size_t linha, std::string_view coluna, std::string_view texto);
    // The court code chosen on the pick list: the digits of the integer, no leading zeros.
    bool escolherCodigoTce(std::size_t linha, std::int64_t codigo);

    SituacaoFonte situacao(std::size_t linha, const courttables::TabelaTce* tabela) const;

    bool pendente() const { return lista_.pendente(); }

    // "&OK": the edits in one transaction, every changed source only while its changed
    // columns still hold the values read. Saved (also with nothing to save): committed,
    // with "Alteração Salva Com Sucesso!". Otherwise nothing is written, the edits stay and
    // the other user's values become the values read, so a second "&OK" writes over them
    // knowingly. Database errors go to the caller, with nothing written.
    ResultadoSalvarFontes salvar(database::Conexao& con);

private:
    database::ListaEditavel lista_;
};

}  // namespace siga::relationships
