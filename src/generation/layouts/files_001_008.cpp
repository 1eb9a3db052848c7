// Files 001 to 008: offices (never written), the chart of accounts of the month, the
// multi-year plan's programmes and indicators, and the budget structure of the managing
// unit (organs, budget units, programmes, projects/activities).
#include <filesystem>
#include <memory>
#include <string>

#include "courttables/tabela_tce.h"
#include "format/funcoes.h"
#include "format/utf8.h"
#include "generation/auxiliares.h"
#include "generation/layouts/layouts.h"
#include "generation/layouts/layouts_comum.h"
#include "generation/listas_ppa.h"

namespace siga::generation::layouts {

using database::Comando;
using database::Valor;
using format::FORMATA_NUMERO;
using format::LIMPA_TEXTO;

namespace {


// ---------------------------------------------------------------------------------------
// 002. CONTA CONTÁBIL

struct Linha002 : LinhaSelecao {
    // Each column is read by name from the rows of SQL_002. When the row has a bank, BALCO already
    // holds the account code joined to the bank account number, as "BALCO-CONTA".
    Col BALCO{this, "BALCO"}, SEQ_TCE{this, "SEQ_TCE"}, TITCO{this, "TITCO"}, D_C{this, "D_C"},
        FONCODIGO{this, "FONCODIGO"}, BANCO{this, "BANCO"}, AGENCIA{this, "AGENCIA"}, CONTA{this, "CONTA"};
    std::string fonte;  // FONTE_TCE of FONCODIGO, "0" without a source
    // The selection turns a missing bank into "000" with COALESCE, so a null bank also counts as
    // no bank.
    bool semBanco() const { return BANCO.texto() == "000"; }
};

// Gives the one-character class of the account. Example: a code starting "1111" whose row has
// BANCO "000" gives "4". The same code with a bank goes to CLASSE_CONTA, and then BALCO carries
// its "-CONTA" suffix.
std::string classe002(const Linha002& l) {
    const std::string balco = l.BALCO.texto();
    // rfind with position 0 only tries the start of the string, so this is a prefix test.
    if (balco.rfind("1111", 0) == 0 && l.semBanco()) return "4";
    // Every account that is not a bankless "1111" account takes its class from CLASSE_CONTA.
    return CLASSE_CONTA(balco);
}

// New analytic accounts of the month: bank accounts first moved in the month or sent in
// the period, then every account first moved in the month. An account is first moved in
// the month when the earliest month of its entries is that month (entries without a date
// count for no month). That earliest month comes from one grouped pass over the ledger,
// joined to the chart by equality: asked again for each account (and for each of its
// bank accounts) the ledger would be read once per account, and the run would grow with
// the square of the ledger. The pass is made once: each account it gives goes bare (K 0)
// and with each of its bank accounts (K 1). The ledger is grouped by an expression of the
// account code so that it is read in its stored order and sorted, not walked through the
// account index, which visits a data page for every entry. The bank accounts sent in the
// period are the other half of the union, which removes what both give.
const char* const SQL_002 =
    "SELECT CASE COALESCE(C.BANCO,'000') WHEN '000' THEN A.BALCO ELSE (A.BALCO||'-'||C.CONTA) END AS BALCO, "
    "A.CODIGO_TCE, A.SEQ_TCE, COALESCE(C.NOME_COMPLETO, A.TITCO) AS TITCO, A.D_C, C.FONCODIGO, "
    "COALESCE(C.BANCO,'000') AS BANCO, C.AGENCIA, C.CONTA "
    "FROM (SELECT L.BALCO||'' AS BALCO, MIN(EXTRACT(MONTH FROM L.DATAE)) AS MES FROM CONDIA_TCE L GROUP BY 1) P "
    "INNER JOIN CONPLA_TCE A ON A.BALCO = P.BALCO "
    "CROSS JOIN (SELECT 0 AS COM_BANCO FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE) K "
    "LEFT JOIN DESCON C ON K.COM_BANCO = 1 AND C.BALCO_TCE = A.BALCO AND COALESCE(C.BANCO,'000') <> '000' "
    "WHERE P.MES = ? AND (A.TIPO = 'A') AND (K.COM_BANCO = 0 OR C.BALCO_TCE IS NOT NULL) "
    "UNION "
    "SELECT CASE COALESCE(C.BANCO,'000') WHEN '000' THEN A.BALCO ELSE (A.BALCO||'-'||C.CONTA) END AS BALCO, "
    "A.CODIGO_TCE, A.SEQ_TCE, COALESCE(C.NOME_COMPLETO, A.TITCO) AS TITCO, A.D_C, C.FONCODIGO, "
    "COALESCE(C.BANCO,'000') AS BANCO, C.AGENCIA, C.CONTA "
    "FROM CONPLA_TCE A INNER JOIN DESCON C ON C.BALCO_TCE = A.BALCO "
    "WHERE (A.BALCO IS NOT NULL) AND (A.TIPO = 'A') AND (COALESCE(C.BANCO,'000') <> '000') "
    "AND C.DT_INSERIR >= ? AND C.DT_INSERIR <= ? "
    "ORDER BY 1";

// The month's number, the period's first and last days.
std::vector<Valor> parametros002(const ContextoGeracao& ctx) {
    // The order follows the three placeholders: the month number for P.MES in the first half of
    // the union, then the DT_INSERIR bounds in the second half.
    return {Valor(ctx.periodo.numeroMes()), Valor(ctx.periodo.inicio), Valor(ctx.periodo.fim)};
}

// Solution text shown with errors about how the chart of accounts is related to the court's codes.
const char* const SOLUCAO_RELACIONAMENTO_CONTAS =
    "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\" - \"RELACIONAMENTO DO PLANO DE CONTAS\"";
// Solution text shown when a bank account lacks its agency or account number.
const char* const SOLUCAO_CONTA_CORRENTE =
    "INFORME NO MODULO CONTAS MENU \"CONTA CORRENTE\" - \"MANUTENCAOO\", ORCAMENTARIO";

// The court's chart of accounts, read once per run when the file is there.
struct PlanoContasTce {
    // Stays false when the court's chart file is not in the tables folder; contaEnviada then lets
    // every account through.
    bool presente = false;
    // Loaded with the "TIPO" column, which contaEnviada reads through tipo().
    courttables::TabelaTce tabela;
};

// The lambda builds the shared object. A missing file, or an error while checking for it, leaves
// presente false instead of stopping the run.
const PlanoContasTce& planoContasTce(ContextoGeracao& ctx) {
    return ctx.compartilhadoDoLote<PlanoContasTce>([&] {
        auto p = std::make_unique<PlanoContasTce>();
        const auto arquivo = ctx.pastaTabelas / std::string(courttables::PLANO_CONTAS.arquivo);
        std::error_code ec;
        // The error_code overload does not throw; a failed check returns false, the same as a
        // missing file.
        if (std::filesystem::is_regular_file(arquivo, ec)) {
            p->tabela = courttables::TabelaTce::carregar(arquivo, {"TIPO"});
            p->presente = true;
        }
        return p;
    });
}

// Only the court's analytic accounts (TIPO "S") are sent; an account related to a
// sequence the court's chart does not hold is logged instead.
bool contaEnviada(SaidaArquivo<Linha002>& arq, const PlanoContasTce& plano, const Linha002& l) {
    // A blank sequence, or a chart that is not there, lets the account through. verificar002 then
    // logs the blank sequence after the record is written.
    const std::string seq(format::apara(l.SEQ_TCE.texto()));
    if (seq.empty() || !plano.presente) return true;
    std::optional<std::size_t> linhaTce;
    // A sequence that is not a number leaves linhaTce empty, so it is logged the same way as a
    // sequence the chart does not hold.
    if (auto n = inteiroDeTexto(seq)) linhaTce = plano.tabela.localizarPorSeq(*n);
    if (!linhaTce) {
        arq.erro("CONTA CONTÁBIL", l.BALCO.texto(),
                 "SEQUÊNCIA DO TCE " + seq + " NÃO ENCONTRADA NO ELENCO DE CONTAS DO TCE",
                 SOLUCAO_RELACIONAMENTO_CONTAS);
        return false;
    }
    // Any TIPO other than "S" drops the account without an error.
    return plano.tabela.tipo(*linhaTce) == "S";
}

// Runs after the record is written, so these errors are logged while the record stays in the file.
void verificar002(SaidaArquivo<Linha002>& arq, const Linha002& l) {
    const std::string balco = l.BALCO.texto(), conta = l.CONTA.texto();
    if (format::apara(l.SEQ_TCE.texto()).empty())
        arq.erro("CONTA CONTÁBIL", conta, "INFORMAÇÃO DE RELACIONAMENTO DE CODIGO DO TCE INVÁLIDO",
                 SOLUCAO_RELACIONAMENTO_CONTAS);
    // Only class "1" accounts that have a bank must carry an agency and an account number.
    if (CLASSE_CONTA(balco) == "1" && !l.semBanco()) {
        if (format::EM_BRANCO(l.AGENCIA.texto()))
            arq.erro("CONTA CONTABIL", balco + "-" + conta, "INFORMAÇÃO DE AGENCIA INVÁLIDO", SOLUCAO_CONTA_CORRENTE);
        if (format::EM_BRANCO(conta))
            arq.erro("CONTA CONTABIL", balco + "-" + conta, "INFORMAÇÃO DE CONTA INVÁLIDO", SOLUCAO_CONTA_CORRENTE);
    }
}

// Every row of the selection either becomes one record or is skipped. A skipped row still calls
// avancar, so the count of handled rows keeps pace with the selection.
void gerar002(ContextoGeracao& ctx, SaidaArquivo<Linha002>& arq) {
    const PlanoContasTce& plano = planoContasTce(ctx);
    paraCadaLinha(ctx, arq, [&](Linha002& l) {
        if (!contaEnviada(arq, plano, l)) {
            arq.avancar();
            return;
        }
        // The field "Fonte de Recurso" reads l.fonte, so it must be set before detalhe. A null or
        // blank FONCODIGO goes as "0"; any other code is mapped through the run's source table.
        l.fonte = EM_BRANCO_OU_NULO(l.FONCODIGO.valor()) ? std::string("0") : ctx.fontes.FONTE_TCE(l.FONCODIGO.texto());
        arq.detalhe(l);
        // Checked after detalhe: a failing check logs an error but never withdraws the record.
        verificar002(arq, l);
    });
}

// One record per sent account, 184 characters wide. The selection gives the rows and gerar002
// decides which of them are written.
Passo passo002() {
    using C = Campo<Linha002>;
    // The period field joins the four-character year and the two-character month, giving six
    // characters. The title is cleaned to fit its 50 characters.
    return produzido<Linha002>({
        .numero = 2, .rotulo = "002. CONTA CONTÁBIL", .nomeArquivo = "ContaCont.txt", .tag = "ContaCont",
        .inicial = SEMPRE, .comprimentoRegistro = 184,
        .campos = {
            C::tipoRegistro(),
            C::numero("Exercício", 4, [](const Linha002& l) { return l.c->ano; }),
            C::numero("Unidade Gestora", 4, [](const Linha002& l) { return l.c->unidade; }),
            {"Código da Conta", 34, [](const Linha002& l) { return l.BALCO.texto(); }},
            C::numero("Classe da Conta", 1, classe002),
            C::numero("Período de Referência", 6, [](const Linha002& l) { return l.c->ano + l.c->mes; }),
            C::brancos("Brancos", 34),
            C::numero("Sequência do TCE", 4, [](const Linha002& l) { return l.SEQ_TCE.texto(); }),
            C::numero("Fonte de Recurso", 4, [](const Linha002& l) { return l.fonte; }),
            {"Título da Conta", 50, [](const Linha002& l) { return LIMPA_TEXTO(l.TITCO.texto()); }},
            C::fixo("Código Fixo", 4, "S"),
            {"Natureza", 1,
             [](const Linha002& l) {
                 // D_C is used as it stands, without trimming.
                 const std::string dc = l.D_C.texto();
                 // "D" and "C" pass through unchanged; a blank or any other value goes as "M".
                 return dc == "D" || dc == "C" ? dc : std::string("M");
             }},
            C::fixo("Tipo do TCE", 1, "1"),
            {"Banco", 4,
             [](const Linha002& l) {
                 // A bank code is padded with spaces on the left to four characters. Without a
                 // bank, all three bank fields go empty.
                 return l.semBanco() ? std::string() : format::ESPACOS_ESQUERDA(4, l.BANCO.texto());
             }},
            {"Agência", 12,
             [](const Linha002& l) { return l.semBanco() ? std::string() : LIMPA_TEXTO(l.AGENCIA.texto()); }},
            {"Número da Conta Bancária", 10,
             [](const Linha002& l) { return l.semBanco() ? std::string() : LIMPA_TEXTO(l.CONTA.texto()); }},
            C::sequencia(),
        },
        .chave = [](const Linha002& l) { return "CONTA " + l.BALCO.texto(); },
        .selecoes = {selecao<Linha002>(SQL_002, parametros002)},
        .gerar = gerar002,
    });
}

// ---------------------------------------------------------------------------------------
// Plan years of files 003 and 004

struct AnosPlano {
    // Both are the texts of the first plan row, and both stay empty when PPA_CADASTRO has no
    // matching row.
    std::string ANOINI, ANOFIM;
};

// Shared by files 003 and 004, so the query runs at most once for both. Only the first row in
// CODLEI order is used, even when several plans match.
const AnosPlano& anosDoPlano(ContextoGeracao& ctx) {
    return ctx.compartilhado<AnosPlano>([&] {
        auto a = std::make_unique<AnosPlano>();
        Comando q(ctx.transacao,
                  "SELECT ANOINI, ANOFIM FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV' "
                  "ORDER BY CODLEI");
        // The column positions are taken once and then used to index the current row.
        const auto anoini = q.coluna("ANOINI"), anofim = q.coluna("ANOFIM");
        q.abrir();
        if (q.proxima()) {
            a->ANOINI = q[anoini].texto();
            a->ANOFIM = q[anofim].texto();
        }
        // The query is closed before the lambda returns, whether or not a row was found.
        q.fechar();
        return a;
    });
}

// The plan in force at the period end, built once per run for files 003 and 004.
struct ProgramasPpa {
    // Holds the lists loaded with the programmes in force at the end of the period.
    ListasPpa listas;
};

// Returns a non-const reference into the shared object. Both 003 and 004 see the same programme
// list.
ListasPpa& programasPpa(ContextoGeracao& ctx) {
    return ctx.compartilhado<ProgramasPpa>([&] {
               auto l = std::make_unique<ProgramasPpa>(ProgramasPpa{ListasPpa(ctx.transacao)});
               // Loads the "PPA" module's programmes as of ctx.periodo.fim, the last day of the
               // period.
               l->listas.CARREGA_PROGRAMAS_PPA("PPA", ctx.periodo.fim);
               return l;
           })
        .listas;
}

// Formats a value with two decimal places, for the monetary fields of 003 and 004.
std::string valorReal(double v) { return format::VALOR_TEXTO(2, v); }

// ---------------------------------------------------------------------------------------
// 003. PROGRAMAS PPA

struct Linha003 {
    // Each of the three pointers points to an object that gerar003 keeps alive while the records
    // are written: the local Comum, an element of the shared list and the shared plan years.
    const Comum* c = nullptr;
    const ProgramaPpa* p = nullptr;
    const AnosPlano* anos = nullptr;
};

// Writes one record per programme of the plan.
void gerar003(ContextoGeracao& ctx, SaidaArquivo<Linha003>& arq) {
    const Comum comum = Comum::de(ctx);
    const auto& programas = programasPpa(ctx).CdsPrograma();
    // With no programmes, nothing is written: iniciar is never called and the plan years are never
    // queried.
    if (programas.empty()) return;
    const AnosPlano& anos = anosDoPlano(ctx);
    // The count given to iniciar must equal the number of detalhe calls that follow, here one per
    // programme.
    arq.iniciar(static_cast<int>(programas.size()));
    for (const auto& p : programas) arq.detalhe(Linha003{&comum, &p, &anos});
}

Passo passo003() {
    using C = Campo<Linha003>;
    return produzido<Linha003>({
        .numero = 3, .rotulo = "003. PROGRAMAS PPA", .nomeArquivo = "ProgramaPPA.txt", .tag = "ProgramaPPA",
        .inicial = INICIAL, .comprimentoRegistro = 219,
        .campos = {
            C::tipoRegistro(),
            C::numero("Código do Programa", 4, [](const Linha003& l) { return l.p->PROGRAMA; }),
            C::brancos("Brancos", 2),
            {"Nome do Programa", 50, [](const Linha003& l) { return LIMPA_TEXTO(format::TIRA_ENTER(l.p->NOMEPROGRAMA)); }},
            C::numero("Unidade Gestora", 4, [](const Linha003& l) { return l.c->unidade; }),
            C::brancos("Brancos", 4),
            {"Objetivo", 120,
             [](const Linha003& l) {
                 // Line breaks are removed and the text is cleaned, then cut to the field's 120
                 // characters.
                 return std::string(format::primeirosCaracteres(LIMPA_TEXTO(format::TIRA_ENTER(l.p->OBJETIVO)), 120));
             }},
            C::monetario("Valor Total do Programa", 16, [](const Linha003& l) { return valorReal(l.p->TOTALPROG); }),
            C::numero("Ano Inicial do PPA", 4, [](const Linha003& l) { return l.anos->ANOINI; }),
            C::numero("Ano Final do PPA", 4, [](const Linha003& l) { return l.anos->ANOFIM; }),
            C::sequencia(),
        },
        .chave = [](const Linha003& l) { return "PROGRAMA " + l.p->PROGRAMA; },
        .gerar = gerar003,
    });
}

// ---------------------------------------------------------------------------------------
// 004. INDICADORES PROGRAMA

struct Linha004 {
    // Same pointer scheme as Linha003; programa points to the code string of a programme in the
    // shared list.
    const Comum* c = nullptr;
    const std::string* programa = nullptr;
    const MetaPpa* m = nullptr;
    const AnosPlano* anos = nullptr;
};

// Writes one record per indicator of each programme.
void gerar004(ContextoGeracao& ctx, SaidaArquivo<Linha004>& arq) {
    const Comum comum = Comum::de(ctx);
    ListasPpa& listas = programasPpa(ctx);
    // The indicator list is refilled per programme; a list of its own keeps the
    // programme list of file 003 untouched.
    ListasPpa indicadores(ctx.transacao);
    // The list is held by value, so reloading the indicators cannot change it while it is walked.
    const auto programas = listas.CdsPrograma();
    // With no programmes the file stays empty, as in 003.
    if (programas.empty()) return;
    const AnosPlano& anos = anosDoPlano(ctx);
    // The count is the number of programmes, not of indicators. Indicators are written with
    // escreve, and avancar is called once per programme to match that count.
    arq.iniciar(static_cast<int>(programas.size()));
    for (const auto& p : programas) {
        // Indicators belong to the programme's key; the record shows its code.
        indicadores.CARREGA_INDICADORES_PPA(std::to_string(p.CODPROG), ctx.periodo.fim);
        // A programme without indicators writes nothing but still advances the count.
        for (const auto& m : indicadores.CdsMetasPPA()) arq.escreve(Linha004{&comum, &p.PROGRAMA, &m, &anos});
        arq.avancar();
    }
}

Passo passo004() {
    using C = Campo<Linha004>;
    return produzido<Linha004>({
        .numero = 4, .rotulo = "004. INDICADORES PROGRAMA", .nomeArquivo = "IndProg.txt", .tag = "IndProg",
        .inicial = INICIAL, .comprimentoRegistro = 185,
        .campos = {
            C::tipoRegistro(),
            C::numero("Código do Indicador", 6, [](const Linha004& l) { return std::to_string(l.m->CODMETA); }),
            C::numero("Unidade Gestora", 4, [](const Linha004& l) { return l.c->unidade; }),
            C::numero("Código do Programa", 4, [](const Linha004& l) { return *l.programa; }),
            {"Indicador", 120, [](const Linha004& l) { return LIMPA_TEXTO(format::TIRA_ENTER(l.m->INDICADOR)); }},
            C::monetario("Índice de Referência", 16, [](const Linha004& l) { return valorReal(l.m->INDICER); }),
            C::monetario("Índice Final", 16, [](const Linha004& l) { return valorReal(l.m->INDICEF); }),
            C::numero("Ano Inicial do PPA", 4, [](const Linha004& l) { return l.anos->ANOINI; }),
            C::numero("Ano Final do PPA", 4, [](const Linha004& l) { return l.anos->ANOFIM; }),
            C::sequencia(),
        },
        .chave = [](const Linha004& l) { return "PROGRAMA " + *l.programa + " INDICADOR " + std::to_string(l.m->CODMETA); },
        .gerar = gerar004,
    });
}

// ---------------------------------------------------------------------------------------
// 005. ORGÃO

struct Linha005 : LinhaSelecao {
    Col ORGAO{this, "ORGAO"}, NOME{this, "NOME"}, TIPO{this, "TIPO"};
};

// TIPO is trimmed first. "1" and "2" are kept; blank, null or any other value becomes "3".
std::string tipoEntidade(const Linha005& l) {
    const std::string t(format::apara(l.TIPO.texto()));
    return t == "1" || t == "2" ? t : std::string("3");
}

// The organ code is PODER joined to ORGAO. DISTINCT also covers EMPRESA and TIPO, so an organ
// reached through two companies of the unit gives two rows.
const char* const SQL_005 =
    "SELECT DISTINCT (A.PODER||A.ORGAO) AS ORGAO, A.NOME, B.EMPRESA, Z.TIPO FROM TABORGAO A "
    "INNER JOIN DESORC B ON B.PODER = A.PODER INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA "
    "WHERE (Z.CODAUDESP = ?)";

// The responsible person's CPF and the mandate start come from the run's common data, so every
// organ carries the same ones. SO_NUMEROS keeps only their digits.
Passo passo005() {
    using C = Campo<Linha005>;
    return produzido<Linha005>({
        .numero = 5, .rotulo = "005. ORGÃO", .nomeArquivo = "Orgao.txt", .tag = "Orgao",
        .inicial = INICIAL, .comprimentoRegistro = 101,
        .campos = {
            C::tipoRegistro(),
            C::numero("Exercício", 4, [](const Linha005& l) { return l.c->ano; }),
            C::numero("Unidade Gestora", 4, [](const Linha005& l) { return l.c->unidade; }),
            C::numero("Código do Órgão", 4, [](const Linha005& l) { return l.ORGAO.texto(); }),
            {"Nome do Órgão", 50, [](const Linha005& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::numero("Tipo da Entidade", 6, tipoEntidade),
            {"CPF do Responsável", 11, [](const Linha005& l) { return format::SO_NUMEROS(l.c->cpf); }},
            C::fixo("Código Fixo", 1, "1"),
            C::data("Início do Mandato", [](const Linha005& l) { return format::SO_NUMEROS(l.c->dataMandato); }),
            C::numero("Código Fixo", 2, [](const Linha005&) { return std::string("1"); }),
            C::sequencia(),
        },
        .chave = [](const Linha005& l) { return "ORGAO " + l.ORGAO.texto(); },
        .selecoes = {selecao<Linha005>(SQL_005, unidade)},
        .gerar = registroPorLinha<Linha005>,
    });
}

// ---------------------------------------------------------------------------------------
// 006. UNIDADE ORÇAMENTARIA

struct Linha006 : LinhaSelecao {
    // ORGAO is built the same way as in 005, PODER joined to ORGAO, so a budget unit's record
    // carries its organ's code.
    Col ORGAO{this, "ORGAO"}, NOME{this, "NOME"}, UNIDADE{this, "UNIDADE"};
};

// The units are reached through DESORC by CODLO. DISTINCT removes the duplicates that come from
// several budget lines of the same unit.
const char* const SQL_006 =
    "SELECT DISTINCT (A.PODER||A.ORGAO) AS ORGAO, A.NOME, A.UNIDADE FROM TABUNIDADE A "
    "INNER JOIN DESORC B ON B.CODLO = A.CODLO INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA "
    "WHERE (Z.CODAUDESP = ?)";

// One record per row, with the six-character fixed code between the name and the organ.
Passo passo006() {
    using C = Campo<Linha006>;
    return produzido<Linha006>({
        .numero = 6, .rotulo = "006. UNIDADE ORÇAMENTARIA", .nomeArquivo = "UnidOrca.txt", .tag = "UnidOrca",
        .inicial = INICIAL, .comprimentoRegistro = 83,
        .campos = {
            C::tipoRegistro(),
            C::numero("Exercício", 4, [](const Linha006& l) { return l.c->ano; }),
            C::numero("Unidade Gestora", 4, [](const Linha006& l) { return l.c->unidade; }),
            C::numero("Código da Unidade Orçamentária", 4, [](const Linha006& l) { return l.UNIDADE.texto(); }),
            {"Nome da Unidade Orçamentária", 50, [](const Linha006& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::fixo("Código Fixo", 6, "000000"),
            C::numero("Código do Órgão", 4, [](const Linha006& l) { return l.ORGAO.texto(); }),
            C::sequencia(),
        },
        .chave = [](const Linha006& l) { return "ORGAO " + l.ORGAO.texto() + " UNIDADE " + l.UNIDADE.texto(); },
        .selecoes = {selecao<Linha006>(SQL_006, unidade)},
        .gerar = registroPorLinha<Linha006>,
    });
}

// ---------------------------------------------------------------------------------------
// 007. PROGRAMA

struct Linha007 : LinhaSelecao {
    // VALOR is the summed appropriation, which may be null when every DOTAC in the group is null.
    Col PROGRAMA{this, "PROGRAMA"}, NOME{this, "NOME"}, VALOR{this, "VALOR"};
};

// Two placeholders, both filled with the unit's code through unidadeDuasVezes. The first half sums
// the budget (DESORC), the second the distribution (DESDIS).
const char* const SQL_007 =
    "SELECT A.PROGRAMA, A.NOME, SUM(B.DOTAC) AS VALOR FROM TABPROGRAMA A INNER JOIN DESORC B "
    "ON A.PROGRAMA = B.PROGRAMA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA WHERE "
    "Z.CODAUDESP = ? GROUP BY A.PROGRAMA, A.NOME "
    "UNION "
    "SELECT A.PROGRAMA, A.NOME, SUM(B.DOTAC) AS VALOR FROM TABPROGRAMA A INNER JOIN DESDIS B "
    "ON A.PROGRAMA = B.PROGRAMA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA WHERE "
    "Z.CODAUDESP = ? GROUP BY A.PROGRAMA, A.NOME";

// A programme in both the budget and the distribution with different sums gives
// two records: UNION removes identical rows only.
Passo passo007() {
    using C = Campo<Linha007>;
    return produzido<Linha007>({
        .numero = 7, .rotulo = "007. PROGRAMA", .nomeArquivo = "Programa.txt", .tag = "Programa",
        .inicial = INICIAL, .comprimentoRegistro = 211,
        .campos = {
            C::tipoRegistro(),
            C::numero("Código do Programa", 4, [](const Linha007& l) { return l.PROGRAMA.texto(); }),
            C::fixo("Código Fixo", 1, "0"),
            C::fixo("Código Fixo", 1, "0"),
            {"Nome do Programa", 50,
             [](const Linha007& l) {
                 // The name is cleaned, then cut to the 50 characters of the field.
                 return std::string(format::primeirosCaracteres(LIMPA_TEXTO(l.NOME.texto()), 50));
             }},
            C::numero("Unidade Gestora", 4, [](const Linha007& l) { return l.c->unidade; }),
            C::numero("Exercício", 4, [](const Linha007& l) { return l.c->ano; }),
            C::brancos("Brancos", 120),
            C::quantia("Valor do Programa", 16, [](const Linha007& l) { return l.VALOR.valor(); }, "VALOR DO PROGRAMA"),
            C::sequencia(),
        },
        .chave = [](const Linha007& l) { return "PROGRAMA " + l.PROGRAMA.texto(); },
        .selecoes = {selecao<Linha007>(SQL_007, unidadeDuasVezes)},
        .gerar = registroPorLinha<Linha007>,
    });
}

// ---------------------------------------------------------------------------------------
// 008. PROJETO ATIVIDADE

struct Linha008 : LinhaSelecao {
    // TIPOATIV is "1", "2" or "3", with TIPO "3" and "4" both mapped to "3". Any other TIPO gives
    // null.
    Col TIPOATIV{this, "TIPOATIV"}, PROJATIV{this, "PROJATIV"}, NOME{this, "NOME"}, FUNCAO{this, "FUNCAO"},
        SUBFUNCAO{this, "SUBFUNCAO"}, PROGRAMA{this, "PROGRAMA"};
};

// The second half adds projects/activities found only in zero-appropriation, budgetary
// distribution lines.
const char* const SQL_008 =
    "SELECT CASE WHEN A.TIPO = '1' THEN '1' WHEN A.TIPO = '2' THEN '2' WHEN A.TIPO IN ('3','4') "
    "THEN '3' END AS TIPOATIV, A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA FROM "
    "TABPROJATIV A INNER JOIN DESORC B ON B.PROJATIV = A.PROJATIV INNER JOIN TABEMPRESA Z ON "
    "Z.EMPRESA = B.EMPRESA WHERE Z.CODAUDESP = ? "
    "UNION "
    "SELECT CASE WHEN A.TIPO = '1' THEN '1' WHEN A.TIPO = '2' THEN '2' WHEN A.TIPO IN ('3','4') "
    "THEN '3' END AS TIPOATIV, A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA FROM "
    "TABPROJATIV A INNER JOIN DESDIS B ON B.PROJATIV = A.PROJATIV INNER JOIN TABEMPRESA Z ON "
    "Z.EMPRESA = B.EMPRESA WHERE B.DOTAC = 0 AND B.EXTRA = 'N' AND Z.CODAUDESP = ? GROUP BY "
    "B.EMPRESA, A.PROJATIV, A.NOME, A.TIPO, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA";

// One record per row of the union. A project/activity found under several functions, subfunctions
// or programmes gives several records with the same key.
Passo passo008() {
    using C = Campo<Linha008>;
    // The name takes up to 255 cleaned characters, and the three 120-character blank fields keep
    // the record at 655.
    return produzido<Linha008>({
        .numero = 8, .rotulo = "008. PROJETO ATIVIDADE", .nomeArquivo = "ProjAtv.txt", .tag = "ProjAtv",
        .inicial = INICIAL, .comprimentoRegistro = 655,
        .campos = {
            C::tipoRegistro(),
            C::numero("Exercício", 4, [](const Linha008& l) { return l.c->ano; }),
            C::numero("Unidade Gestora", 4, [](const Linha008& l) { return l.c->unidade; }),
            C::numero("Tipo da Ação", 1, [](const Linha008& l) { return l.TIPOATIV.texto(); }),
            C::numero("Código do Projeto/Atividade", 4, [](const Linha008& l) { return l.PROJATIV.texto(); }),
            {"Nome do Projeto/Atividade", 255, [](const Linha008& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::brancos("Brancos", 120),
            C::fixo("Código Fixo", 6, "000000"),
            C::numero("Função", 2, [](const Linha008& l) { return l.FUNCAO.texto(); }),
            C::numero("Subfunção", 4, [](const Linha008& l) { return l.SUBFUNCAO.texto(); }),
            C::numero("Código do Programa", 4, [](const Linha008& l) { return l.PROGRAMA.texto(); }),
            C::brancos("Brancos", 120),
            C::brancos("Brancos", 120),
            C::sequencia(),
        },
        .chave = [](const Linha008& l) { return "PROJATIV " + l.PROJATIV.texto(); },
        .selecoes = {selecao<Linha008>(SQL_008, unidadeDuasVezes)},
        .gerar = registroPorLinha<Linha008>,
    });
}

}  // namespace

// The steps come in file order. File 001 is registered as not produced, so it still shows in the
// list without being written.
std::vector<Passo> passos_001_008() {
    return {
        naoProduzido(1, "001. CARGOS", "Cargos.txt", SEMPRE, 2),
        passo002(),
        passo003(),
        passo004(),
        passo005(),
        passo006(),
        passo007(),
        passo008(),
    };
}

}  // namespace siga::generation::layouts
