#pragma once
// Relating the accounts of the court-related chart (CONPLA_TCE) to the court's chart of
// accounts: the court code (CODIGO_TCE) and the court sequence (SEQ_TCE) of every account
// sent to the court. The list the screen "(ORLA - SIGA)" and `siga plano-contas` edit, the
// court chart pick list ("SIGFIS - Elenco de Contas TCM - BA") and its maintenance import.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "courttables/tabela_tce.h"
#include "database/conexao.h"
#include "database/lista_editavel.h"

namespace siga::relationships {

namespace textos_plano {
inline constexpr const char* TITULO_TELA = "(ORLA - SIGA)";
inline constexpr const char* BARRA_TITULO = "  Relacionamento dos Códigos do\r  Plano de Contas ORLA com o SIGA";
inline constexpr const char* TOPICO_AJUDA = "::/IDH_Topic2110.htm";
inline constexpr const char* TITULO = "Atenção";
inline constexpr const char* F2 = "F2 - Localizar Plano de Contas TCM";
inline constexpr const char* MOSTRAR_SEM_RELACIONAMENTO = "Mostrar Itens sem Relacionamento";
inline constexpr const char* REGISTROS = " Registro Encontrados...";
inline constexpr const char* BARRA_TCE = "TCM-BA: ";
inline constexpr const char* SALVO = "Alteração Salva Com Sucesso!";
inline constexpr const char* LISTA_VAZIA = "É preciso Efetuar os Lançamentos do Diário para fazer o Relacinamento!";
inline constexpr const char* TABDEF =
    "Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!\rO seguinte erro ocorreu: ";
inline constexpr const char* XML_NAO_ENCONTRADO = "Arquivo XML não Encontrado";
inline constexpr const char* SALVAR_ANTES =
    "Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?";
inline constexpr const char* CONTA_TITULO = "CONTAS do Títulos não podem Receber Lançamento.!";
inline constexpr const char* CONTA_TIPO_N = "CONTAS do Tipo \"N\" não podem Receber Lançamento.!";
inline constexpr const char* TITULO_SALVAR_XML = "Salvando Arquivo XML";
inline constexpr const char* EXPORTADO_INICIO = "Arquivo:\r\r";
inline constexpr const char* EXPORTADO_FIM = "\r\rSalvo com Sucesso!";
inline constexpr const char* IMPORTADO = "Operação Concluída com Sucesso!";
// The list shows part of the chart; the file has the whole relationship (the count between).
inline constexpr const char* EXPORTADO_COMPLETO =
    "\r\rA lista mostra só parte das contas, mas o arquivo leva o relacionamento de todas: ";
inline constexpr const char* EXPORTADO_COMPLETO_FIM = " conta(s) relacionada(s).";
// The court chart pick list.
inline constexpr const char* TITULO_ELENCO = "SIGFIS - Elenco de Contas TCM - BA";
inline constexpr const char* REGISTROS_ELENCO = " Registro Encontrados";
inline constexpr const char* USAR_FILTRO = "Usar Filtro (Conta)";
inline constexpr const char* FILTRAR_POR_CONTA = "Filtrar por Conta";
inline constexpr const char* IMPORTACAO_ERRO = "Deu Erro...";
inline constexpr const char* IMPORTACAO_OK = "Importado Com Sucesso!!!...";
// Another user changed the relationship of some account after the list was read.
inline constexpr const char* CONFLITO =
    "A alteração não foi salva: outro usuário alterou o relacionamento destas contas depois que a lista foi "
    "lida:\r";
inline constexpr const char* CONFLITO_FIM =
    "\rOs valores atuais foram lidos. Confira e salve de novo para gravar os seus, ou clique em Voltar para "
    "desistir.";
inline constexpr const char* CODIGO_LONGO = "O Código TCM tem no máximo 30 caracteres.";
// A court code typed in the grid that the court chart does not hold (the code between the
// two texts): the account keeps the relation it had.
inline constexpr const char* CODIGO_FORA_DO_ELENCO = "O Código TCM \"";
inline constexpr const char* CODIGO_FORA_DO_ELENCO_FIM =
    "\" não existe no Elenco de Contas do TCM.\rA conta continua com o relacionamento que tinha. Use F2 para "
    "localizar a conta do TCM.";
// Without the court chart a typed code has no sequence to take.
inline constexpr const char* DIGITADO_SEM_ELENCO =
    "Sem o Elenco de Contas do TCM o Código TCM digitado não pode ser conferido nem receber a sua sequência; "
    "a conta continua com o relacionamento que tinha.";
}  // namespace textos_plano

// Which accounts the list holds.
enum class ExibicaoPlano {
    Inicial,            // on opening: moved, linked to a bank account, ancestors of moved F/P accounts
    SemRelacionamento,  // "Mostrar Itens sem Relacionamento" ticked: moved without sequence, plus titles
    Todas,              // unticked afterwards: every moved account plus every title account
};

// The selection of each list (fixed texts: nothing typed goes into them).
const std::string& selecaoPlano(ExibicaoPlano exibicao);

// The court chart of the court tables folder, or why it could not be read: a missing file
// and a damaged one are told apart, each naming the file.
struct ElencoTce {
    std::optional<courttables::TabelaTce> tabela;
    std::string erro;  // the full message ("Tabdef está desatualizado! ...") when absent
    std::filesystem::path arquivo;

    bool carregado() const { return tabela.has_value(); }
};
ElencoTce carregarElencoTce(const std::filesystem::path& pastaTabelas);

// A court code typed in the grid: taken, or refused with the reason.
struct CodigoDigitado {
    bool aceito = false;
    std::string mensagem;  // why it was refused ("" on a title account, whose cell takes no typing)
};

struct ResultadoSalvarPlano {
    bool salvo = false;
    std::string mensagem;  // shown under "Atenção"
    std::vector<std::string> conflitos;
};

// What F2 on a row leads to.
enum class AcaoF2 {
    SemElenco,      // the court chart is missing: the "Tabdef" message, nothing else
    ContaTitulo,    // a title account: the message, its codes emptied
    AbrirElenco,    // an analytic account: open the pick list
};

class RelacionamentoPlanoContas {
public:
    RelacionamentoPlanoContas();

    // Reads the list; the edits not saved are dropped.
    void carregar(database::Transacao& t, ExibicaoPlano exibicao = ExibicaoPlano::Inicial);
    ExibicaoPlano exibicao() const { return exibicao_; }

    // The court chart the lookups use (none: the lookups find nothing).
    void definirElenco(const courttables::TabelaTce* elenco) { elenco_ = elenco; }
    const courttables::TabelaTce* elenco() const { return elenco_; }

    std::size_t linhas() const { return lista_.linhas(); }
    database::ListaEditavel& lista() { return lista_; }
    const database::ListaEditavel& lista() const { return lista_; }
    std::size_t colunaBalco() const;
    std::size_t colunaTitco() const;
    std::size_t colunaCodigo() const;
    std::size_t colunaSeq() const;

    std::string balco(std::size_t linha) const;
    std::string titco(std::size_t linha) const;
    std::string codigo(std::size_t linha) const;  // CODIGO_TCE, "" when none
    std::string seq(std::size_t linha) const;     // SEQ_TCE, "" when none
    std::string tipo(std::size_t linha) const;
    bool sintetica(std::size_t linha) const { return tipo(linha) == "S"; }

    std::optional<std::size_t> linhaDaConta(std::string_view balco) const;

    // The court chart row of the account's court code.
    std::optional<std::size_t> contaTce(std::size_t linha) const;
    // The bar below the grid: 17 spaces, the code, two spaces and the court description;
    // empty when the code is not in the court chart.
    std::string barraTce(std::size_t linha) const;
    // Drawn as a problem: an analytic account without code or sequence, or related to a
    // court account that does not receive entries.
    bool pendente(std::size_t linha) const;

    // Typing the court code (trimmed). The code must be an account of the court chart that
    // receives entries: the row then takes the chart's code and its sequence (SEQ_TCE), so
    // the relation never keeps the sequence of the code it replaced. A blank text takes
    // both away. Refused, with nothing changed: a title account, a code wider than the
    // column, a code the chart does not hold, a court account without entries (TIPO "N"),
    // and any code while the chart could not be read.
    CodigoDigitado definirCodigo(std::size_t linha, std::string_view texto);

    // F2 on a row. On a title account its code and sequence are emptied (in the list).
    AcaoF2 f2(std::size_t linha);
    // The pick list's title for a row: BALCO - TITCO; and its account-class prefix.
    std::string tituloElenco(std::size_t linha) const;
    std::string prefixoClasse(std::size_t linha) const;
    // The court account chosen in the pick list (a row of the chart): false, nothing changed,
    // when it does not receive entries (TIPO "N"); otherwise the row's code and sequence.
    bool relacionar(std::size_t linha, std::size_t linhaElenco);

    // Sets a row's code and sequence (the import).
    void definirRelacao(std::size_t linha, std::string_view codigo, std::string_view seq);

    bool alteracoesPendentes() const { return lista_.pendente(); }

    // "&Salvar": the edits in one transaction, each changed account only while its
    // columns still hold the values read. Saved (also with nothing to save): committed,
    // "Alteração Salva Com Sucesso!". Otherwise nothing is written, the edits stay and the
    // other user's values are read as the new starting point. Database errors go to the
    // caller, with nothing written.
    ResultadoSalvarPlano salvar(database::Conexao& con);

private:
    void definirTexto(std::size_t linha, std::size_t coluna, std::string_view texto);

    database::ListaEditavel lista_;
    ExibicaoPlano exibicao_ = ExibicaoPlano::Inicial;
    const courttables::TabelaTce* elenco_ = nullptr;
};

// The court chart pick list's filter, as its check boxes and search box leave it.
struct FiltroElenco {
    std::string prefixo;          // the account-class prefix set by the caller
    std::string texto;            // the search box
    bool usarFiltroConta = false; // "Usar Filtro (Conta)": only codes beginning with the prefix
    bool filtrarPorConta = false; // "Filtrar por Conta": the search box searches codes only
    std::string codigoDigitado;   // with "Filtrar por Conta": the code typed
};
// The chart rows the filter lets through, in chart order: codes that begin with the search
// text or descriptions that hold it, as the pick lists search (relationships/pesquisa.h);
// with "Filtrar por Conta" only the codes. Texts are matched literally (quotes, "%" and "*"
// are characters like any other).
std::vector<std::size_t> filtrarElenco(const courttables::TabelaTce& elenco, const FiltroElenco& filtro);

// The chosen court account may be related: only accounts that receive entries (TIPO "S").
bool recebeLancamento(const courttables::TabelaTce& elenco, std::size_t linha);

struct ResultadoImportacaoElenco {
    bool importado = false;
    std::string mensagem;
    std::size_t incluidas = 0;
};
// The maintenance import: every chart row given (the filtered ones) whose local code
// (SO_NUMEROS of CODIGO) is not yet a CONPLA_TCE account becomes one, with TITCO = the
// description and TIPO "S" for a court account without entries, "A" otherwise; all in one
// transaction, rolled back on any error ("Deu Erro..." followed by the cause).
ResultadoImportacaoElenco importarElenco(database::Conexao& con, const courttables::TabelaTce& elenco,
                                         const std::vector<std::size_t>& linhas);

}  // namespace siga::relationships
