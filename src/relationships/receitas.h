#pragma once
// Relating the budget revenue items (RECDIS, EXTRA = 'N') to the court's revenue codes
// (COD_TCE) and their export flag (EXP_TCE): the list of the revenue relationship screen
// (TFM9) and of `siga receitas`, its automatic classification, and the court's revenue
// list (ESP_RECEITA_2012_BA.XML) that serves as its pick list and as a printable table.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "courttables/tabela_tce.h"
#include "database/conexao.h"
#include "database/lista_editavel.h"

namespace siga::relationships {

namespace textos_receita {
inline constexpr const char* TITULO = "Relacionamento da Receita Orçamentária";
inline constexpr const char* CAPTION = "   Relacionamento da Receita Orçamentária";
inline constexpr const char* PAGINA = "RECEITA ORÇAMENTÁRIA";
inline constexpr const char* CONSOLIDADO = "<CONSOLIDADO>";
inline constexpr const char* GRUPO_ENTIDADE = " Selecione a Entidade";
inline constexpr const char* APLICAR = "Aplicar";
inline constexpr const char* CLASSIFICACAO = "Classificação Automática";
inline constexpr const char* SALVAR = "&Salvar";
inline constexpr const char* VOLTAR = "&Voltar";
inline constexpr const char* DICA_F2 = "F2 - para Relacionar Receitas do TCM";
inline constexpr const char* DICA = "Preencha a Coluna Plano TCM";
inline constexpr const char* RODAPE = "Setas de Direção = Navegação";
inline constexpr const char* ROTULO_TCM = "TCM-BA: ";
inline constexpr const char* MARCAR = "Marcar Todos os Itens";
inline constexpr const char* DESMARCAR = "Desmarcar Todos os Itens";
inline constexpr const char* REGISTROS = " Registro Encontrados...";
inline constexpr const char* SELECIONE = "Selecione uma Entidade ...";
inline constexpr const char* TITULO_SELECIONE = "ATENÇÃO";
inline constexpr const char* TITULO_SALVO = "Atenção";
inline constexpr const char* SALVO = "Informações Salvas Com Sucesso!";
inline constexpr const char* SEM_XML =
    "Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!\rO seguinte erro ocorreu: Arquivo XML "
    "não Encontrado";
// Another user changed some item after the list was read.
inline constexpr const char* CONFLITO =
    "As informações não foram salvas: outro usuário alterou estas fichas de receita depois que a lista foi lida:\r";
inline constexpr const char* CONFLITO_FIM =
    "\rOs valores atuais foram lidos. Confira e clique em Salvar de novo para gravar os seus, ou em Voltar para "
    "desistir.";
inline constexpr const char* CODIGO_LONGO = "O código do TCM tem no máximo 18 caracteres.";

// The court revenue list (TFLReceita).
inline constexpr const char* CAPTION_CONSULTA = "SIGFIS - Especificação Receita";
inline constexpr const char* TITULO_CONSULTA = "ITENS DE RECEITA TCM - BA";
inline constexpr const char* CAPTION_ESCOLHA = "SIGA - Especificação Receita";
inline constexpr const char* ROTULO_PESQUISA = "(Digite o Código para Localizar o Item)";
inline constexpr const char* REGISTROS_TCE = " Registro Encontrados";
inline constexpr const char* IMPRIMIR = "Imprimir";
inline constexpr const char* COLUNA_CODIGO = "CÓDIGO";
inline constexpr const char* COLUNA_DESCRICAO = "DESCRIÇÃO";
inline constexpr const char* COLUNA_LANCAMENTO = "LANÇ.";
inline constexpr const char* TITULO_RELATORIO = "TABELA DA ESPECIFICAÇÃO DA RECEITA  -  TCM - BA";
inline constexpr const char* SIM = "SIM";
}  // namespace textos_receita

// An entry of the entity list: "<CONSOLIDADO>" (no entity) or "EMPRESA - NOME".
struct EntradaEntidade {
    std::string texto;
    std::optional<long long> empresa;  // nullopt for "<CONSOLIDADO>"
};

// "<CONSOLIDADO>" and then every entity by name, whatever the size of its code.
std::vector<EntradaEntidade> entidadesReceita(database::Transacao& t);

// The court revenue table in the order of its codes.
courttables::TabelaTce ordenadaPorCodigo(courttables::TabelaTce tabela);

// The court code "CODIGO = 'prefixo*'" picks: the rows whose code begins with the prefix.
std::vector<std::size_t> itensComPrefixo(const courttables::TabelaTce& tabela, std::string_view prefixo);

// The court revenue list's search box, as the user types: the items whose code begins with
// the text or whose description holds it, case and accents aside (relationships/pesquisa.h);
// every item for an empty text. In table order.
std::vector<std::size_t> itensDaPesquisa(const courttables::TabelaTce& tabela, std::string_view texto);

// The description panel under the grid: seventeen spaces, the code, two spaces and the
// court's description; "" when the code is not in the table.
std::string textoPainel(const courttables::TabelaTce* tabela, std::string_view codTce);

// How an item stands towards the court.
enum class SituacaoReceita {
    Relacionada,
    SemCodigo,        // COD_TCE empty
    SemLancamento,    // related to a court item that takes no postings (TIPO "N")
    ForaDaTabela,     // a code the court's table does not have
};
const char* textoSituacao(SituacaoReceita s);
SituacaoReceita situacaoReceita(const courttables::TabelaTce* tabela, std::string_view codTce);
// Shown in red on the grid: no court code, or a code (its first 8 characters, digits
// only) of a court item with TIPO "N".
bool receitaEmVermelho(const courttables::TabelaTce* tabela, std::string_view codTce);

struct ResultadoSalvarReceitas {
    bool salvo = false;
    std::string mensagem;
    std::vector<std::string> conflitos;  // "FICHA - CODRE - NOMRE (agora: ...)"
};

class RelacionamentoReceitas {
public:
    RelacionamentoReceitas();

    // The budget revenue items of one entity (nullopt or 0: of every entity), by FICHA.
    // Drops unsaved edits.
    void carregar(database::Transacao& t, std::optional<long long> empresa = std::nullopt);
    // Reads again with the last selection.
    void recarregar(database::Transacao& t) { carregar(t, empresa_); }
    std::optional<long long> empresa() const { return empresa_; }

    std::size_t linhas() const { return lista_.linhas(); }
    database::ListaEditavel& lista() { return lista_; }
    const database::ListaEditavel& lista() const { return lista_; }
    std::size_t coluna(std::string_view nome) const;

    std::string codTce(std::size_t linha) const;  // trimmed; "" when not related
    std::string ficha(std::size_t linha) const;
    std::string codre(std::size_t linha) const;
    std::string nomre(std::size_t linha) const;
    std::string expTce(std::size_t linha) const;

    // Types a court code (blanks around it dropped; empty clears it). Returns "" when
    // taken, else why it was refused (nothing changed).
    std::string definirCodTce(std::size_t linha, std::string_view texto);
    // "Marcar Todos os Itens" (true) / "Desmarcar Todos os Itens" (false), in the list only.
    void marcarTodos(bool exportar);

    // "Classificação Automática" over the list as it is: every item without a court code
    // gets the first court code, in code order, that begins with the first 10 characters
    // of its local code without the points. Items with a code, and items whose local code
    // has no digit to search by, are left alone. Returns how many were related.
    std::size_t classificar(const courttables::TabelaTce& tabela);

    bool pendente() const { return lista_.pendente(); }

    // "&Salvar": the changed COD_TCE and EXP_TCE in one transaction, located by FICHA and
    // only while they still hold the values read. Saved (also with nothing to save):
    // committed, "Informações Salvas Com Sucesso!". Otherwise rolled back, the edits stay
    // and the other user's values become the values read.
    ResultadoSalvarReceitas salvar(database::Conexao& con);

private:
    database::ListaEditavel lista_;
    std::optional<long long> empresa_;
};

}  // namespace siga::relationships
