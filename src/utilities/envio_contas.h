#pragma once
// The send dates (DT_INSERIR) of the bank and cash accounts (DESCON) and of the accounts
// of the local chart (CONPLA_ORLA): the date from which an account counts as new and is
// sent to the court. The grids of "Acerta Conta Corrente ..." and "Acerta Elenco Contábil
// ..." and `siga envio contas-correntes|elenco` edit these lists.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/conexao.h"
#include "database/lista_editavel.h"
#include "database/tdm.h"
#include "format/data.h"

namespace siga::utilities {

namespace textos_envio {
inline constexpr const char* TITULO_CONTA_CORRENTE = "Acerta Conta Corrente para Exportar para o  SIGA";
inline constexpr const char* TITULO_ELENCO = "Acerta Elenco Contábil para Exportar para o  SIGA";
inline constexpr const char* BARRA_CONTA_CORRENTE = "   Relação de Contas Corrente";
inline constexpr const char* GRUPO_ENTIDADE = " Selecione a Entidade ";
inline constexpr const char* CONSOLIDADO = "00 - CONSOLIDADO";
inline constexpr const char* SELECIONE_ENTIDADE = "Selecione uma Entidade ...";
inline constexpr const char* TITULO_ENTIDADE = "ATENÇÃO";
inline constexpr const char* ROTULO_REFERENCIA = "Selecione a Referência que Deseja Importar no SIGA";
inline constexpr const char* NOTA =
    "Altere a Coluna Data de Acordo com a Refêrencia que\rDeseja que Conta seja Exportada para o SIGA.";
inline constexpr const char* DATA_INVALIDA = "Data Inválida!";
inline constexpr const char* TITULO = "Atenção";
inline constexpr const char* SALVO = "Informações Salvas Com Sucesso!";
inline constexpr const char* CORRIGIDO = "Foi Corrigido as Datas Anteriores à 31/01/";
inline constexpr const char* ROTULO_ELENCO = "Elenco de Conta Contábil ";
inline constexpr const char* ROTULO_DATA_MAIOR = "Data Maior que:";
inline constexpr const char* AJUDA_CONTA_CORRENTE = "::/IDH_Topic130.htm";
inline constexpr const char* AJUDA_ELENCO = "::/IDH_Topic120.htm";
inline constexpr const char* CONFLITO =
    "As informações não foram salvas: outro usuário alterou estas contas depois que a lista foi lida:";
inline constexpr const char* CONFLITO_FIM =
    "Os valores atuais foram lidos. Confira e clique em Salvar de novo para gravar os seus, ou em Voltar para "
    "desistir.";
}  // namespace textos_envio

// The entity list: "00 - CONSOLIDADO", then each entity as its number in two digits (or
// more, when it has them), " - " and its name.
std::vector<std::string> entradasEntidades(const std::vector<database::Entidade>& entidades);

// The entity of an entry: the whole number before " - " (0 for the consolidated entry);
// nullopt when the entry holds no number (nothing chosen).
std::optional<std::int64_t> empresaDaEntrada(std::string_view entrada);

struct ResultadoSalvarEnvio {
    bool salvo = false;
    std::string mensagem;
    std::vector<std::string> conflitos;  // the accounts another user changed meanwhile
};

// A date typed into the grid: "dd/mm/aaaa", or empty for no date. False for anything else.
bool dataDigitada(std::string_view texto, database::Valor& valor);

// "Acerta Conta Corrente para Exportar para o  SIGA": DESCON with its entity's name; only
// DT_INSERIR is edited, rows are found by CONTA alone.
class ContasCorrentes {
public:
    ContasCorrentes();

    // "Aplicar": every account (no entity, or 0), or those of one entity.
    void carregar(database::Transacao& t, std::optional<std::int64_t> empresa = std::nullopt);

    std::size_t linhas() const { return lista_.linhas(); }
    database::ListaEditavel& lista() { return lista_; }
    const database::ListaEditavel& lista() const { return lista_; }
    std::string texto(std::size_t linha, std::string_view coluna) const;

    bool definirData(std::size_t linha, std::string_view texto);
    // "Alterar Todas": the date into every row (edits stay pending).
    void alterarTodas(format::Data data);
    bool pendente() const { return lista_.pendente(); }
    // "&Salvar": the pending edits in one transaction, each account only while its date is
    // still the one read.
    ResultadoSalvarEnvio salvar(database::Conexao& con);

private:
    database::ListaEditavel lista_;
};

// "Acerta Elenco Contábil para Exportar para o  SIGA": the accounts of CONPLA_ORLA (key
// EMPRESA and BALCO), with the computed CONTA (BALCO followed by EMPRESA in two digits)
// and a filter over the rows read.
class ElencoContabil {
public:
    ElencoContabil();

    // Reads every account; the filter is dropped.
    void carregar(database::Transacao& t);

    std::size_t linhas() const { return lista_.linhas(); }
    database::ListaEditavel& lista() { return lista_; }
    const database::ListaEditavel& lista() const { return lista_; }
    std::string conta(std::size_t linha) const;
    std::string texto(std::size_t linha, std::string_view coluna) const;

    // The rows of the grid (all, or those the filter keeps), in the order read.
    const std::vector<std::size_t>& visiveis() const { return visiveis_; }
    // "Filtrar": rows whose CONTA begins with `conta` (trimmed; empty: any) and whose
    // DT_INSERIR is later than `maiorQue` (no date: any). Neither: every row.
    void filtrar(std::string_view conta, format::Data maiorQue);

    bool definirData(std::size_t linha, std::string_view texto);
    bool definirTitulo(std::size_t linha, std::string_view texto);  // TITCO, up to 50 characters
    bool definirDC(std::size_t linha, std::string_view texto);      // D_C: one character or empty
    // "Alterar Todas": the date into every row of the grid as filtered.
    void alterarTodas(format::Data data);
    bool pendente() const { return lista_.pendente(); }
    ResultadoSalvarEnvio salvar(database::Conexao& con);

    // "Corrigir Datas": every account whose date is on or before 31 January of the
    // exercise (MEXER of CADCLI) gets 1 January, committed at once; the list is read again
    // without filter. Returns the message ("Foi Corrigido as Datas Anteriores à 31/01/AAAA")
    // and, through `corrigidas`, the accounts changed.
    std::string corrigirDatas(database::Conexao& con, std::uint64_t* corrigidas = nullptr);

private:
    database::ListaEditavel lista_;
    std::vector<std::size_t> visiveis_;
};

}  // namespace siga::utilities
