#pragma once
// What the sections of the demo builder share: the random stream, the counted inserts and
// the municipality's reference data (chart of accounts, sources, revenue items, expense
// elements, entities and budget units). Each section of the database is a source file of
// its own; construirDemo (demo.cpp) runs them in a fixed order, since they draw from the
// same random stream and later sections read the rows earlier ones inserted.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "database/conexao.h"
#include "demo.h"
#include "format/decimal.h"

namespace siga::demo {

using database::Comando;
using database::Conexao;
using database::Transacao;
using database::Valor;
using format::Data;
using format::Decimal;

// splitmix64: the same seed gives the same numbers on every platform and compiler.
class Sorteio {
public:
    explicit Sorteio(std::uint64_t semente) : s_(semente) {}
    std::uint64_t proximo() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Integer in [a, b].
    long entre(long a, long b) { return a + static_cast<long>(proximo() % static_cast<std::uint64_t>(b - a + 1)); }
    // Amount in cents between a and b reais.
    Decimal valor(long a, long b) { return Decimal{entre(a * 100, b * 100), 2}; }

private:
    std::uint64_t s_;
};

// The inserts of the demo, each counted as one row of the summary.
class Gravador {
public:
    void operator()(Comando& c, const std::vector<Valor>& v) {
        c.executar(v);
        ++linhas_;
    }
    long linhas() const { return linhas_; }

private:
    long linhas_ = 0;
};

// A section of the database: its inserts go in the one transaction of the demo.
class Secao {
protected:
    Secao(Transacao& t, Gravador& exec, const OpcoesDemo& op) : t(t), exec(exec), op(op), ano(op.ano) {}
    Transacao& t;
    Gravador& exec;
    const OpcoesDemo& op;
    const int ano;
};

inline Decimal centavos(long c) { return Decimal{c, 2}; }

// ----------------------------------------------------------------- the municipality

struct Conta {
    std::string balco;      // local code of the court-related chart
    std::string titulo;
    char tipo;              // 'A' analytic, 'S' synthetic
    char grupo;             // 'F' financial, 'P' permanent, 'O' budget
    char dc;                // 'D' / 'C'
    std::string codigoTce;  // court code it is related to
    int seq;                // court sequence it is related to
    int primeiroMes;        // month of its first movement
    bool naTabelaTce;       // false: a local detail the court chart lacks
};

// The court chart code of a local code: its digits grouped as the court writes them.
std::string codigoTceDe(const std::string& balco);
std::vector<Conta> planoDeContas();
// Ancestors of a local code, level 1 upwards (the synthetic accounts it belongs to).
std::vector<std::string> ancestrais(const std::string& balco, const std::vector<Conta>& plano);

struct Fonte {
    const char* local;
    const char* descricao;
    const char* tipo;
    int tce;  // -1: not related to a court source
};
const std::vector<Fonte>& fontes();

struct FonteTce {
    int codigo;
    const char* descricao;
};
const std::vector<FonteTce>& fontesTce();

// The digits of a code: the court's item tables write their codes without separators.
std::string digitos(const std::string& codigo);

struct ItemReceita {
    const char* codre;  // local code
    const char* nome;
    const char* tce;    // court code as the older relationship wrote it (with separators)
    const char* fonte;
    const char* balco;  // local account (6)
};
const std::vector<ItemReceita>& receitas();

// Revenue items of the Prefeitura whose relationship with the court's table is still to be
// corrected: the revenue-item file sends them and the error log points to them.
struct ItemPendente {
    const char* codre;
    const char* nome;
    const char* codTce;  // court code as related, digits
    const char* fonte;
};
const std::vector<ItemPendente>& receitasPendentes();

struct ElementoDespesa {
    const char* codigo;  // court code
    const char* nome;
    char categoria, grupo;
    const char* modalidade;
    const char* elemento;
};
const std::vector<ElementoDespesa>& despesas();
const ElementoDespesa& elementoDe(const char* codigo);

// Unfoldings of an expense element: local items below the element, each with its own
// account in the court-related chart under the element's account.
struct Desdobro {
    const char* elemento;  // element code
    const char* desdobro;
    const char* nome;
    bool naTabelaTce;  // false: the court's table knows the item only by its element
};
const std::vector<Desdobro>& desdobros();

// Local expense item code: category, group, modality, element and unfolding.
std::string catecDe(const ElementoDespesa& d, const std::string& desdobro);
// The account of an expense item in the court-related chart.
std::string contaDespesaDe(const ElementoDespesa& d, const std::string& desdobro);
// The expense accounts of the court-related chart, one per expense element and unfolding.
std::vector<Conta> contasDespesa();

struct Ent {
    int empresa;
    const char* nome;
    int codaudesp;  // 0: not related
    const char* cnpj;
};
const std::vector<Ent>& entidades();

struct UnidadeOrc {
    int empresa;
    const char *poder, *orgao, *unidade, *nome;
};
const std::vector<UnidadeOrc>& unidadesOrcamentarias();
std::string codloDe(const UnidadeOrc& u);

// Taxpayer numbers with their check digits: a CPF from nine digits, a CNPJ from twelve.
std::string cpfValido(long base);
std::string cnpjValido(long base);

// ----------------------------------------------------------------- what sections pass on

// The forecast of one revenue record, which the monthly collection targets spread.
struct Previsao {
    int ficha;
    std::string codre;
    Decimal total;
};

// One line of the monthly disbursement schedule: the budget lines of an entity summed per
// budget unit, action, category, group and source.
struct LinhaCronograma {
    int empresa;
    std::string poder, orgao, unidade, codlo, projativ;
    char categoria, grupo;
    std::string fonte;
    std::int64_t centavos = 0;
};

class Cronograma {
public:
    void somar(LinhaCronograma chave, std::int64_t centavos) {
        const std::string k = std::to_string(chave.empresa) + "|" + chave.codlo + "|" + chave.projativ + "|" +
                              chave.categoria + chave.grupo + "|" + chave.fonte;
        const auto [it, nova] = indice_.emplace(k, linhas_.size());
        if (nova) linhas_.push_back(std::move(chave));
        linhas_[it->second].centavos += centavos;
    }
    const std::vector<LinhaCronograma>& linhas() const { return linhas_; }

private:
    std::map<std::string, std::size_t> indice_;
    std::vector<LinhaCronograma> linhas_;
};

// ----------------------------------------------------------------- the sections, in the order they run
// Those given `rnd` draw from the demo's one stream, so moving one of them, or a draw inside
// one, changes the numbers of all that follow; the others have streams of their own. A
// statement draws at most once where the order of its draws would be the compiler's
// (function arguments); a braced list's elements are drawn left to right.

// The municipality, its entities and resource sources, the court-related chart of
// accounts, the organs and budget units (cadastros.cpp).
void inserirMunicipio(Transacao& t, Gravador& exec, const OpcoesDemo& op, const std::vector<Conta>& plano);
void inserirOrgaosUnidades(Transacao& t, Gravador& exec);
// The local chart of each entity as the send-date screen shows it (cadastros.cpp).
void inserirElencoOrla(Conexao& con, int ano);

// The bank accounts of each entity, the Prefeitura's first (razao_banco.cpp).
std::vector<std::string> inserirContasBancarias(Transacao& t, Gravador& exec, const OpcoesDemo& op);
// The year's daily ledger and the payment orders (razao_banco.cpp).
void inserirRazaoDiario(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd,
                        const std::vector<Conta>& plano);
void inserirOrdensPagamento(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd,
                            const std::vector<std::string>& contasPrefeitura);

// The revenue items and their forecasts; the multi-year plan; the budget law and its lines
// (orcamento.cpp).
std::vector<Previsao> inserirItensReceita(Transacao& t, Gravador& exec, Sorteio& rnd);
void inserirPlanoPlurianual(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd);
Cronograma inserirOrcamento(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd);
// The assets, the fleet and the bidding processes (patrimonio_licitacoes.cpp).
void inserirPatrimonioLicitacoes(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd);
// The budget alterations, the revenue collected and the reconciliation
// (alteracoes_receita_conciliacao.cpp).
void inserirAlteracoesReceitaConciliacao(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd);
// The payments, retentions and invoices of the year (pagamentos.cpp).
void inserirPagamentos(Transacao& t, Gravador& exec, const OpcoesDemo& op,
                       const std::vector<std::string>& contasPrefeitura);
// The commitments, their movements and liquidations (empenhos.cpp).
void inserirEmpenhos(Transacao& t, Gravador& exec, const OpcoesDemo& op);
// The payroll, the contracts and their amendments (folha_contratos.cpp).
void inserirFolhaContratos(Transacao& t, Gravador& exec, const OpcoesDemo& op,
                           const std::vector<std::string>& contasPrefeitura);
// The cash-book entries reconciled later, the fuel, the payables and the transfers
// (regularizacao_restos.cpp).
void inserirRegularizacaoCombustivelRestos(Transacao& t, Gravador& exec, const OpcoesDemo& op);
// The agreements, the works inspectors and the works (convenios_obras.cpp).
void inserirConveniosObras(Transacao& t, Gravador& exec, const OpcoesDemo& op);
// Last: the local expense items, the budget guidelines law, the collection targets and
// the disbursement schedule (ldo.cpp).
void inserirOrcamentoLdo(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd,
                         std::vector<Previsao> previsoes, const Cronograma& cronograma);

// The court's tables and the budget guidelines law's annexes, files beside the database
// (tabelas_tce.cpp).
void tabelasTce(const std::filesystem::path& td, int ano);
void anexosLdo(const std::filesystem::path& dados, int ano, Sorteio& rnd);

}  // namespace siga::demo
