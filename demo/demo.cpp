#include "demo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

#include "courttables/datapacket.h"
#include "database/conexao.h"
#include "esquema.h"
#include "format/decimal.h"
#include "format/utf8.h"
#include "numeracao.h"

namespace fs = std::filesystem;
using siga::courttables::Campo;
using siga::courttables::PacoteDados;
using siga::database::Comando;
using siga::database::Conexao;
using siga::database::Transacao;
using siga::database::Valor;
using siga::format::Data;
using siga::format::Decimal;
using namespace siga::demo::numeracao;

namespace siga::demo {

namespace {

const char* const kMarca = ".siga-demo";
// The installation's default user owns the demo database, so orla.ini needs no user.
const char* const kUsuarioDono = "KVTRMBQ5";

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

std::string sep() { return std::string(1, static_cast<char>(fs::path::preferred_separator)); }

void escreverTexto(const fs::path& arq, const std::string& conteudo) {
    std::ofstream f(arq, std::ios::binary | std::ios::trunc);
    f << conteudo;
    if (!f) throw std::runtime_error("Não foi possível gravar " + arq.string());
}

// Clears the folder of an earlier demo; a folder holding anything else is left alone.
void prepararPasta(const fs::path& pasta) {
    if (fs::exists(pasta)) {
        if (!fs::is_directory(pasta)) throw std::runtime_error("\"" + pasta.string() + "\" não é uma pasta.");
        bool vazia = fs::is_empty(pasta);
        if (!vazia && !fs::exists(pasta / kMarca))
            throw std::runtime_error("A pasta \"" + pasta.string() +
                                     "\" já tem arquivos e não é uma instalação de demonstração: nada foi apagado.");
        for (const auto& e : fs::directory_iterator(pasta)) fs::remove_all(e.path());
    }
    fs::create_directories(pasta);
    escreverTexto(pasta / kMarca, "Instalação de demonstração do siga: pode ser apagada e recriada.\n");
}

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
std::string codigoTceDe(const std::string& balco) {
    std::string d = balco;
    while (d.size() < 9) d += '0';
    // 1.1.1.1.1.01.00
    return d.substr(0, 1) + "." + d.substr(1, 1) + "." + d.substr(2, 1) + "." + d.substr(3, 1) + "." +
           d.substr(4, 1) + "." + d.substr(5, 2) + "." + d.substr(7, 2);
}

std::vector<Conta> planoDeContas() {
    struct C {
        const char* balco;
        const char* titulo;
        char tipo, grupo, dc;
        int primeiroMes = 1;
        const char* relacionadaA = nullptr;  // local code of the court account it was related to
    };
    static const C base[] = {
        {"1", "ATIVO", 'S', 'F', 'D'},
        {"11", "ATIVO CIRCULANTE", 'S', 'F', 'D'},
        {"111", "CAIXA E EQUIVALENTES DE CAIXA", 'S', 'F', 'D'},
        {"1111", "CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL", 'S', 'F', 'D'},
        {"11111", "BANCOS", 'S', 'F', 'D'},
        {"111110100", "BANCOS CONTA MOVIMENTO", 'A', 'F', 'D'},
        {"111110200", "BANCOS CONTA VINCULADA", 'A', 'F', 'D'},
        {"111110300", "APLICAÇÕES FINANCEIRAS DE LIQUIDEZ IMEDIATA", 'A', 'F', 'D'},
        {"112", "CRÉDITOS A CURTO PRAZO", 'S', 'F', 'D'},
        {"112110100", "CRÉDITOS TRIBUTÁRIOS A RECEBER", 'A', 'F', 'D'},
        {"12", "ATIVO NÃO CIRCULANTE", 'S', 'P', 'D'},
        {"123", "IMOBILIZADO", 'S', 'P', 'D'},
        {"123110100", "BENS MÓVEIS", 'A', 'P', 'D'},
        {"123210100", "BENS IMÓVEIS", 'A', 'P', 'D'},
        {"2", "PASSIVO", 'S', 'F', 'C'},
        {"21", "PASSIVO CIRCULANTE", 'S', 'F', 'C'},
        {"211", "OBRIGAÇÕES TRABALHISTAS A PAGAR", 'S', 'F', 'C'},
        {"211110100", "SALÁRIOS E REMUNERAÇÕES A PAGAR", 'A', 'F', 'C'},
        {"213", "FORNECEDORES A PAGAR", 'S', 'F', 'C'},
        {"213110100", "FORNECEDORES NACIONAIS", 'A', 'F', 'C'},
        {"218", "DEPÓSITOS E CONSIGNAÇÕES", 'S', 'F', 'C'},
        {"218810100", "CONSIGNAÇÕES - INSS", 'A', 'F', 'C'},
        {"218810200", "CONSIGNAÇÕES - IMPOSTO DE RENDA RETIDO", 'A', 'F', 'C'},
        {"3", "VARIAÇÃO PATRIMONIAL DIMINUTIVA", 'S', 'O', 'D'},
        {"311", "REMUNERAÇÃO A PESSOAL", 'S', 'O', 'D'},
        {"311110100", "VENCIMENTOS E SALÁRIOS", 'A', 'O', 'D'},
        {"332", "SERVIÇOS", 'S', 'O', 'D'},
        {"332110100", "SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", 'A', 'O', 'D'},
        {"4", "VARIAÇÃO PATRIMONIAL AUMENTATIVA", 'S', 'O', 'C'},
        {"411", "IMPOSTOS", 'S', 'O', 'C'},
        {"411120100", "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA", 'A', 'O', 'C'},
        {"411130100", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA", 'A', 'O', 'C'},
        {"452", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS", 'S', 'O', 'C'},
        {"452110100", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS", 'A', 'O', 'C'},
        {"452110200", "COTA-PARTE DO ICMS", 'A', 'O', 'C'},
        // Opened in March: the March chart file has new accounts too.
        {"111110400", "BANCOS CONTA VINCULADA - CONVÊNIOS", 'A', 'F', 'D', 3},
        {"123110200", "VEÍCULOS", 'A', 'P', 'D', 3},
        // The cash of the treasury, and the budget-control classes the monthly movement
        // file types apart.
        {"111110500", "CAIXA", 'A', 'F', 'D'},
        {"5", "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO", 'S', 'O', 'D'},
        {"522", "FIXAÇÃO DA DESPESA", 'S', 'O', 'D'},
        {"522110100", "DOTAÇÃO INICIAL", 'A', 'O', 'D'},
        {"522120100", "CRÉDITOS ADICIONAIS SUPLEMENTARES", 'A', 'O', 'D'},
        {"6", "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO", 'S', 'O', 'C'},
        {"622", "EXECUÇÃO DA DESPESA", 'S', 'O', 'C'},
        {"622110100", "CRÉDITO DISPONÍVEL", 'A', 'O', 'C'},
        {"622130100", "CRÉDITO EMPENHADO A LIQUIDAR", 'A', 'O', 'C'},
        // Related by mistake to a synthetic court account, which takes no postings: the
        // chart file leaves it out.
        {"112110200", "CRÉDITOS DE DÍVIDA ATIVA", 'A', 'F', 'D', 1, "112"},
    };
    std::vector<Conta> r;
    int seq = 0;
    for (const C& c : base) {
        if (c.relacionadaA) continue;
        r.push_back({c.balco, c.titulo, c.tipo, c.grupo, c.dc, codigoTceDe(c.balco), ++seq, c.primeiroMes, true});
    }
    for (const C& c : base) {
        if (!c.relacionadaA) continue;
        const Conta* alvo = nullptr;
        for (const Conta& k : r) alvo = k.balco == c.relacionadaA ? &k : alvo;
        if (!alvo) throw std::logic_error(std::string("Conta de relacionamento inexistente: ") + c.relacionadaA);
        r.push_back({c.balco, c.titulo, c.tipo, c.grupo, c.dc, alvo->codigoTce, alvo->seq, c.primeiroMes, false});
    }
    return r;
}

// Ancestors of a local code, level 1 upwards (the synthetic accounts it belongs to). A
// synthetic account heads the codes that begin with its own code without the "00" levels
// that close it: the expense element 333903000 heads its unfolding 333903001, not the
// element 333903600.
std::vector<std::string> ancestrais(const std::string& balco, const std::vector<Conta>& plano) {
    std::vector<std::string> r;
    for (const Conta& c : plano) {
        if (c.tipo != 'S' || c.balco == balco) continue;
        std::string raiz = c.balco;
        while (raiz.size() > 2 && raiz.compare(raiz.size() - 2, 2, "00") == 0) raiz.resize(raiz.size() - 2);
        if (raiz.size() < balco.size() && balco.compare(0, raiz.size(), raiz) == 0) r.push_back(c.balco);
    }
    return r;
}

struct Fonte {
    const char* local;
    const char* descricao;
    const char* tipo;
    int tce;  // -1: not related to a court source
};

const std::vector<Fonte>& fontes() {
    static const std::vector<Fonte> f = {
        {"0000", "RECURSOS ORDINÁRIOS", "L", 0},
        {"0001", "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS - EDUCAÇÃO", "V", 1},
        {"0002", "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS - SAÚDE", "V", 2},
        {"0014", "TRANSFERÊNCIAS DO SISTEMA ÚNICO DE SAÚDE", "V", 14},
        {"0019", "TRANSFERÊNCIAS DO FUNDEB - MAGISTÉRIO", "V", 19},
        {"0022", "CONVÊNIOS DA EDUCAÇÃO", "V", 22},
        {"0042", "ROYALTIES DO PETRÓLEO", "V", 42},
        {"0099", "RECURSOS A CLASSIFICAR", "L", -1},
    };
    return f;
}

struct FonteTce {
    int codigo;
    const char* descricao;
};
const std::vector<FonteTce>& fontesTce() {
    static const std::vector<FonteTce> f = {
        {0, "Recursos Ordinários"},
        {1, "Receitas de Impostos e de Transferências de Impostos - Educação"},
        {2, "Receitas de Impostos e de Transferências de Impostos - Saúde"},
        {4, "Contribuição para o Regime Próprio de Previdência"},
        {14, "Transferências de Recursos do SUS"},
        {19, "Transferências do FUNDEB - Remuneração do Magistério"},
        {22, "Transferências de Convênios - Educação"},
        {24, "Transferências de Convênios - Outros"},
        {42, "Royalties e Participações Especiais"},
        {91, "Recursos Ordinários - Exercícios Anteriores"},
    };
    return f;
}

// The digits of a code: the court's item tables write their codes without separators.
std::string digitos(const std::string& codigo) {
    std::string r;
    for (char ch : codigo)
        if (ch >= '0' && ch <= '9') r += ch;
    return r;
}

struct ItemReceita {
    const char* codre;  // local code
    const char* nome;
    const char* tce;    // court code as the older relationship wrote it (with separators)
    const char* fonte;
    const char* balco;  // local account (6)
};
const std::vector<ItemReceita>& receitas() {
    static const std::vector<ItemReceita> r = {
        {"1112020000", "IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU", "1112.02.00", "0000", "411120"},
        {"1113050000", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA - ISS", "1113.05.00", "0000", "411130"},
        {"1721010200", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS", "1721.01.02", "0000", "452110"},
        {"1722010100", "COTA-PARTE DO ICMS", "1722.01.01", "0000", "452110"},
        {"1721330000", "TRANSFERÊNCIAS DO SUS - ATENÇÃO BÁSICA", "1721.33.00", "0014", "452110"},
        {"1724010000", "TRANSFERÊNCIAS DO FUNDEB", "1724.01.00", "0019", "452110"},
        {"1325010000", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS", "1325.01.00", "0000", "411130"},
    };
    return r;
}

// Revenue items of the Prefeitura whose relationship with the court's table is still to be
// corrected: the revenue-item file sends them and the error log points to them.
struct ItemPendente {
    const char* codre;
    const char* nome;
    const char* codTce;  // court code as related, digits
    const char* fonte;
};
const std::vector<ItemPendente>& receitasPendentes() {
    static const std::vector<ItemPendente> r = {
        // Related to a code of an older court table, which this year's table no longer has;
        // it collects into the source not yet related to a court source.
        {"1990990000", "OUTRAS RECEITAS A CLASSIFICAR", "19909900", "0099"},
        // Related to the heading of the court's group instead of one of its items: the
        // heading takes no entries.
        {"1325020000", "REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS", "13250000", "0000"},
    };
    return r;
}

struct ElementoDespesa {
    const char* codigo;  // court code
    const char* nome;
    char categoria, grupo;
    const char* modalidade;
    const char* elemento;
};
const std::vector<ElementoDespesa>& despesas() {
    static const std::vector<ElementoDespesa> d = {
        {"3.1.90.11.00", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL", '3', '1', "90", "11"},
        {"3.1.90.13.00", "OBRIGAÇÕES PATRONAIS", '3', '1', "90", "13"},
        {"3.3.90.30.00", "MATERIAL DE CONSUMO", '3', '3', "90", "30"},
        {"3.3.90.36.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA", '3', '3', "90", "36"},
        {"3.3.90.39.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", '3', '3', "90", "39"},
        {"4.4.90.51.00", "OBRAS E INSTALAÇÕES", '4', '4', "90", "51"},
        {"4.4.90.52.00", "EQUIPAMENTOS E MATERIAL PERMANENTE", '4', '4', "90", "52"},
        {"3.3.90.91.00", "SENTENÇAS JUDICIAIS", '3', '3', "90", "91"},
        {"4.6.90.71.00", "PRINCIPAL DA DÍVIDA CONTRATUAL RESGATADO", '4', '6', "90", "71"},
        {"9.9.99.99.00", "RESERVA DE CONTINGÊNCIA", '9', '9', "99", "99"},
    };
    return d;
}

// Unfoldings of an expense element: local items below the element, each with its own
// account in the court-related chart under the element's account.
struct Desdobro {
    const char* elemento;  // element code
    const char* desdobro;
    const char* nome;
    bool naTabelaTce;  // false: the court's table knows the item only by its element
};
const std::vector<Desdobro>& desdobros() {
    static const std::vector<Desdobro> d = {
        {"3.3.90.30.00", "01", "COMBUSTÍVEIS E LUBRIFICANTES AUTOMOTIVOS", true},
        // The court's table stops at the element for this one: the item goes as 33903000.
        {"3.3.90.30.00", "07", "GÊNEROS DE ALIMENTAÇÃO", false},
        {"3.3.90.30.00", "16", "MATERIAL DE EXPEDIENTE", true},
    };
    return d;
}

// Local expense item code: category, group, modality, element and unfolding.
std::string catecDe(const ElementoDespesa& d, const std::string& desdobro) {
    return std::string(1, d.categoria) + d.grupo + d.modalidade + d.elemento + desdobro;
}

// The account of an expense item in the court-related chart: "3" and the item code, the
// account the budget lines and their unfoldings are related to.
std::string contaDespesaDe(const ElementoDespesa& d, const std::string& desdobro) {
    return "3" + catecDe(d, desdobro);
}

struct Ent {
    int empresa;
    const char* nome;
    int codaudesp;  // 0: not related
    const char* cnpj;
};
const std::vector<Ent>& entidades() {
    static const std::vector<Ent> e = {
        {1, "PREFEITURA MUNICIPAL DE SANTA LUZIA DO SUL", 1234, "13.927.801/0001-03"},
        {2, "CÂMARA MUNICIPAL DE SANTA LUZIA DO SUL", 1235, "14.105.704/0001-36"},
        {3, "FUNDO MUNICIPAL DE SAÚDE DE SANTA LUZIA DO SUL", 1236, "11.423.571/0001-50"},
        {4, "INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE SANTA LUZIA DO SUL", 0, "15.226.417/0001-90"},
    };
    return e;
}

// The expense accounts of the court-related chart: one per expense element, synthetic when
// the element has unfoldings, which then have analytic accounts of their own. They take no
// ledger movement and the court's chart does not list them.
std::vector<Conta> contasDespesa() {
    std::vector<Conta> r;
    for (const ElementoDespesa& d : despesas()) {
        bool temDesdobros = false;
        for (const Desdobro& x : desdobros()) temDesdobros = temDesdobros || std::string(x.elemento) == d.codigo;
        r.push_back({contaDespesaDe(d, "00"), d.nome, temDesdobros ? 'S' : 'A', 'O', 'D', "", 0, 0, false});
        for (const Desdobro& x : desdobros())
            if (std::string(x.elemento) == d.codigo)
                r.push_back({contaDespesaDe(d, x.desdobro), x.nome, 'A', 'O', 'D', "", 0, 0, false});
    }
    return r;
}

// ----------------------------------------------------------------- budget structure and plan

struct UnidadeOrc {
    int empresa;
    const char *poder, *orgao, *unidade, *nome;
};
const std::vector<UnidadeOrc>& unidadesOrcamentarias() {
    static const std::vector<UnidadeOrc> u = {
        {2, "01", "01", "0101", "CÂMARA MUNICIPAL"},
        {1, "02", "02", "0201", "GABINETE DO PREFEITO"},
        {1, "02", "03", "0301", "SECRETARIA DE EDUCAÇÃO"},
        {3, "02", "04", "0401", "FUNDO MUNICIPAL DE SAÚDE"},
        {1, "02", "05", "0501", "SECRETARIA DE OBRAS E SERVIÇOS PÚBLICOS"},
        {1, "02", "06", "0601", "ENCARGOS GERAIS DO MUNICÍPIO"},
    };
    return u;
}
std::string codloDe(const UnidadeOrc& u) { return std::string(u.orgao) + u.unidade; }

// Expense elements of a budget line, by the kind of action.
const std::vector<const char*> kCusteio = {"3.1.90.11.00", "3.3.90.30.00", "3.3.90.39.00"};
const std::vector<const char*> kInvestimento = {"4.4.90.51.00", "4.4.90.52.00"};
const std::vector<const char*> kDivida = {"4.6.90.71.00"};
const std::vector<const char*> kSentencas = {"3.3.90.91.00"};
const std::vector<const char*> kReserva = {"9.9.99.99.00"};
const std::vector<const char*> kConsumo = {"3.3.90.30.00"};

struct AcaoPlano {
    const char* projativ;   // code in the first repetition of the plan
    const char* nome;
    char tipo;              // '1' project, '2' activity, '3'/'4' special operation, '5' unclassified
    const char* indicador;  // product of the action
    const char* unidade;    // its unit of measure
    const std::vector<const char*>* elementos;
    // Amendment of the action: 'A' amounts altered by the law in force since last year,
    // 'X' excluded by the law that takes force only in July of the exercise.
    char emenda = 0;
};

struct MetaPlano {
    const char* descricao;
    const char* unidade;
    long de, ate;           // range of the reference index
    bool emendada = false;  // altered by both amendment laws
};

// The law that brought a programme into the plan: the plan's own, the amendment in force
// since June of the year before, or the one in force only from July of the exercise.
enum class Lei { Plano = 1, Emenda = 2, EmendaFutura = 3 };
enum class Orcamento { Nenhum, Dotado, SoFicha };

struct ProgramaPlano {
    int numero;  // programme code in the first repetition
    const char* nome;
    const char* objetivo;
    const char* justificativa;
    std::size_t unidade;  // index in unidadesOrcamentarias()
    const char *funcao, *subfuncao;
    std::vector<AcaoPlano> acoes;
    std::vector<MetaPlano> metas;
    bool ppa, ldo;
    Lei lei;
    bool excluido;  // excluded by the amendment law in force
    // SoFicha: no appropriation in the budget law, only a zero line opened in the distribution.
    Orcamento orcamento;
    bool repete;  // grows with the scale
};

const std::vector<ProgramaPlano>& programasPlano() {
    static const std::vector<ProgramaPlano> p = {
        {1, "PROCESSO LEGISLATIVO",
         "Assegurar o funcionamento do Poder Legislativo municipal, a fiscalização do Executivo e a participação "
         "da população nas sessões da Câmara.",
         "A Câmara precisa de estrutura adequada para legislar e fiscalizar.", 0, "01", "031",
         {{"2001", "MANUTENÇÃO DAS ATIVIDADES DA CÂMARA MUNICIPAL", '2', "SESSÃO REALIZADA", "UN", &kCusteio},
          {"1001", "REFORMA E AMPLIAÇÃO DO PLENÁRIO", '1', "OBRA CONCLUÍDA", "%", &kInvestimento}},
         {{"SESSÕES ORDINÁRIAS REALIZADAS NO ANO", "UN", 40, 60}},
         true, false, Lei::Plano, false, Orcamento::Dotado, false},
        {2, "GESTÃO ADMINISTRATIVA E FINANCEIRA",
         "Modernizar a gestão pública, com atendimento ágil ao cidadão e controle das finanças do município.",
         "Os serviços de apoio sustentam todas as secretarias.", 1, "04", "122",
         {{"2002", "MANUTENÇÃO DO GABINETE DO PREFEITO", '2', "SERVIDOR MANTIDO", "UN", &kCusteio},
          {"2003", "ADMINISTRAÇÃO GERAL E RECURSOS HUMANOS", '2', "SERVIDOR CAPACITADO", "UN", &kCusteio},
          {"5001", "APOIO ÀS AÇÕES DE DEFESA CIVIL", '5', "FAMÍLIA ATENDIDA", "UN", &kConsumo}},
         {{"ÍNDICE DE SATISFAÇÃO DO CIDADÃO COM O ATENDIMENTO", "%", 40, 70},
          {"PROCESSOS ADMINISTRATIVOS CONCLUÍDOS NO PRAZO", "%", 50, 80}},
         true, true, Lei::Plano, false, Orcamento::Dotado, true},
        {3, "EDUCAÇÃO BÁSICA DE QUALIDADE",
         "Garantir o acesso, a permanência e o sucesso escolar de todas as crianças e adolescentes do município "
         "no ensino fundamental, com professores valorizados, escolas bem equipadas e transporte escolar regular.\r\n"
         "Ampliar a oferta de educação em tempo integral, reduzir a distorção idade-série e elevar o Índice de "
         "Desenvolvimento da Educação Básica (IDEB) das escolas municipais até o último ano do plano.",
         "A rede municipal atende a maior parte dos alunos do ensino fundamental.", 2, "12", "361",
         {{"2004", "MANUTENÇÃO DO ENSINO FUNDAMENTAL", '2', "ALUNO MATRICULADO", "UN", &kCusteio, 'A'},
          {"1002", "CONSTRUÇÃO DE ESCOLA DE ENSINO FUNDAMENTAL", '1', "ESCOLA CONSTRUÍDA", "UN", &kInvestimento},
          {"2005", "TRANSPORTE ESCOLAR", '2', "ALUNO TRANSPORTADO", "UN", &kCusteio, 'X'}},
         {{"TAXA DE APROVAÇÃO NO ENSINO FUNDAMENTAL", "%", 70, 85, true},
          {"ÍNDICE DE DESENVOLVIMENTO DA EDUCAÇÃO BÁSICA - IDEB", "IND", 3, 5}},
         true, true, Lei::Plano, false, Orcamento::Dotado, true},
        {4, "ATENÇÃO BÁSICA À SAÚDE",
         "Ampliar a cobertura da atenção básica e reduzir a mortalidade infantil no município.",
         "A atenção básica resolve a maior parte das demandas de saúde.", 3, "10", "301",
         {{"2006", "MANUTENÇÃO DAS UNIDADES BÁSICAS DE SAÚDE", '2', "ATENDIMENTO REALIZADO", "UN", &kCusteio},
          {"1003", "AQUISIÇÃO DE AMBULÂNCIAS", '1', "VEÍCULO ADQUIRIDO", "UN", &kInvestimento}},
         {{"COBERTURA DA ESTRATÉGIA SAÚDE DA FAMÍLIA", "%", 50, 80},
          {"MORTALIDADE INFANTIL POR MIL NASCIDOS VIVOS", "TAXA", 10, 20}},
         true, true, Lei::Plano, false, Orcamento::Dotado, false},
        {5, "INFRAESTRUTURA URBANA",
         "Pavimentar as vias urbanas e manter a iluminação pública em todos os bairros.",
         "Incluído no plano pela revisão de 2011.", 4, "15", "451",
         {{"1004", "PAVIMENTAÇÃO DE VIAS URBANAS", '1', "VIA PAVIMENTADA", "KM", &kInvestimento},
          {"2007", "MANUTENÇÃO DA ILUMINAÇÃO PÚBLICA", '2', "PONTO DE LUZ MANTIDO", "UN", &kCusteio}},
         {{"VIAS URBANAS PAVIMENTADAS", "%", 30, 60}},
         true, false, Lei::Emenda, false, Orcamento::Dotado, true},
        {6, "ENCARGOS ESPECIAIS", "Honrar os compromissos da dívida contratual e as decisões judiciais.",
         "Despesas sem contrapartida em bens ou serviços.", 5, "28", "843",
         {{"0001", "AMORTIZAÇÃO E ENCARGOS DA DÍVIDA CONTRATUAL", '3', "PARCELA PAGA", "UN", &kDivida},
          {"0002", "PAGAMENTO DE SENTENÇAS JUDICIAIS", '4', "SENTENÇA CUMPRIDA", "UN", &kSentencas}},
         {}, true, false, Lei::Plano, false, Orcamento::Dotado, true},
        {7, "RESERVA DE CONTINGÊNCIA", "Atender a passivos contingentes e a outros riscos fiscais imprevistos.",
         "Exigida pela lei de responsabilidade fiscal.", 5, "99", "999",
         {{"9001", "RESERVA DE CONTINGÊNCIA", '4', "RESERVA CONSTITUÍDA", "UN", &kReserva}},
         {}, false, false, Lei::Plano, false, Orcamento::Dotado, false},
        {8, "PROTEÇÃO SOCIAL BÁSICA",
         "Proteger os direitos da criança e do adolescente e acompanhar as famílias em situação de risco.",
         "O conselho tutelar foi instalado durante o exercício.", 1, "08", "243",
         {{"2008", "MANUTENÇÃO DO CONSELHO TUTELAR", '2', "CONSELHEIRO EM ATIVIDADE", "UN", &kConsumo}},
         {{"FAMÍLIAS ACOMPANHADAS PELO CONSELHO TUTELAR", "UN", 100, 300}},
         true, false, Lei::Plano, false, Orcamento::SoFicha, false},
        {9, "MODERNIZAÇÃO TRIBUTÁRIA", "Atualizar o cadastro imobiliário e aumentar a arrecadação própria.",
         "Excluído do plano pela revisão de 2011.", 1, "04", "129",
         {{"2009", "RECADASTRAMENTO IMOBILIÁRIO", '2', "IMÓVEL RECADASTRADO", "UN", &kCusteio}},
         {{"IMÓVEIS RECADASTRADOS", "%", 10, 30}},
         true, false, Lei::Plano, true, Orcamento::Nenhum, false},
        {10, "CIDADE DIGITAL", "Levar internet pública e gratuita às praças e escolas do município.",
         "Incluído no plano pela revisão de 2012.", 1, "04", "126",
         {{"1005", "IMPLANTAÇÃO DE REDE PÚBLICA DE INTERNET SEM FIO", '1', "PONTO DE ACESSO INSTALADO", "UN",
           &kInvestimento}},
         {{"PONTOS DE ACESSO INSTALADOS", "UN", 0, 0}},
         true, false, Lei::EmendaFutura, false, Orcamento::Nenhum, false},
    };
    return p;
}

// Codes have four digits, so the plan stops growing at this scale; the budget lines go on.
constexpr int kRepeticoesPlano = 100;

std::string codigoPrograma(int numero, int rep) {
    std::string t = std::to_string(numero + 20 * rep);
    return std::string(4 - t.size(), '0') + t;
}

// The project/activity code of an action in a repetition of the plan: the first digit
// (its kind) stays. Special operations step by 5 so they stay below 0900, which the plan
// reads as another kind.
std::string codigoProjativ(const char* base, int rep) {
    const std::string b = base;
    const long passo = b[0] == '0' ? 5 : 10;
    std::string t = std::to_string(std::stol(b.substr(1)) + passo * rep);
    return b.substr(0, 1) + std::string(3 - t.size(), '0') + t;
}

std::string nomeRepetido(const char* nome, int rep) {
    return rep == 0 ? std::string(nome) : std::string(nome) + " - DISTRITO " + std::to_string(rep + 1);
}

const ElementoDespesa& elementoDe(const char* codigo) {
    for (const ElementoDespesa& d : despesas())
        if (std::string(d.codigo) == codigo) return d;
    throw std::logic_error(std::string("Elemento de despesa inexistente: ") + codigo);
}

// Resource source of a budget line: education and health spend their earmarked sources.
const char* fonteDaLinha(const UnidadeOrc& u, const AcaoPlano& a, const ElementoDespesa& d) {
    const std::string orgao = u.orgao;
    const bool pessoal = d.categoria == '3' && d.grupo == '1';
    if (orgao == "03") return pessoal ? "0019" : a.tipo == '1' ? "0022" : "0001";
    if (orgao == "04") return pessoal ? "0014" : "0002";
    return "0000";
}

Decimal centavos(long c) { return Decimal{c, 2}; }

// ----------------------------------------------------------------- budget guidelines and schedules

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

// Amounts in cents of the twelve months: the total in equal parts over the months from `de`
// to `ate`, the cents left by the division in the last of them, so the months add up to
// the total exactly.
std::array<std::int64_t, 12> repartir(std::int64_t total, int de, int ate) {
    std::array<std::int64_t, 12> m{};
    const int n = ate - de + 1;
    for (int i = de; i <= ate; ++i) m[static_cast<std::size_t>(i - 1)] = total / n;
    m[static_cast<std::size_t>(ate - 1)] += total - (total / n) * n;
    return m;
}

// Share of each month in the year's collection, in ten-thousandths of a percent. Property
// tax is paid mostly in the first instalments; the other revenue comes in evenly.
std::array<std::int64_t, 12> perfilArrecadacao(const std::string& codre) {
    if (codre.compare(0, 4, "1112") == 0)
        return {50000, 300000, 200000, 50000, 50000, 50000, 50000, 50000, 50000, 50000, 50000, 50000};
    return {83333, 83333, 83333, 83333, 83333, 83333, 83333, 83333, 83333, 83333, 83333, 83337};
}

const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",    "MAIO",     "JUNHO",
                              "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO",  "NOVEMBRO", "DEZEMBRO"};

// The local expense items, the revenue items still to be related, the budget guidelines law,
// the monthly collection targets of every revenue record and the monthly disbursement
// schedule of the budget.
template <class Exec>
void inserirOrcamentoLdo(Transacao& t, Exec& exec, const OpcoesDemo& op, Sorteio& rnd, std::vector<Previsao> previsoes,
                         const Cronograma& cronograma) {
    const int ano = op.ano;

    // Local expense items: every element the budget lines use, and the unfoldings of
    // material de consumo that the commitments will use.
    {
        Comando c(t,
                  "INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (?, ?, "
                  "?, ?, ?, ?, ?)");
        for (const ElementoDespesa& d : despesas()) {
            exec(c, {catecDe(d, "00"), d.nome, std::string(1, d.categoria), std::string(1, d.grupo), d.modalidade,
                     d.elemento, "00"});
            for (const Desdobro& x : desdobros())
                if (std::string(x.elemento) == d.codigo)
                    exec(c, {catecDe(d, x.desdobro), x.nome, std::string(1, d.categoria), std::string(1, d.grupo),
                             d.modalidade, d.elemento, x.desdobro});
        }
    }

    // The Prefeitura's revenue items whose court relationship is wrong.
    {
        Comando ct(t, "INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)");
        Comando c(t,
                  "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, EXTRA, FONCODIGO, "
                  "TOTOR) VALUES (?, 1, ?, '411130', ?, ?, 'S', 'N', ?, ?)");
        for (const ItemPendente& r : receitasPendentes()) {
            const Decimal totor = rnd.valor(1000, 200000);
            const int ficha = static_cast<int>(previsoes.size()) + 1;
            exec(ct, {r.codre, r.nome});
            exec(c, {ficha, r.codre, r.codTce, r.codTce, r.fonte, totor});
            previsoes.push_back({ficha, r.codre, totor});
        }
    }

    // The budget guidelines law of the exercise, and an amendment to it, which the file of
    // the law does not send.
    {
        Comando c(t,
                  "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTENVIO, DTAPROV, "
                  "DTPUBL, DTINIALT) VALUES (?, 'LDO', ?, ?, ?, ?, ?, ?, ?, ?)");
        exec(c, {4, "NV", "1.215/" + std::to_string(ano - 1), ano, ano, Data(ano - 1, 4, 14), Data(ano - 1, 6, 28),
                 Data(ano - 1, 7, 4), Data(ano, 1, 1)});
        exec(c, {5, "IN", "1.262/" + std::to_string(ano), ano, ano, Data(ano, 8, 10), Data(ano, 9, 18),
                 Data(ano, 9, 21), Data(ano, 10, 1)});
    }

    // Monthly collection targets of every revenue record.
    {
        std::string sql = "INSERT INTO PREREC (FICHA, CODRE, ANO, TOTAL, TOTALCALC";
        for (const char* m : kMeses) sql += std::string(", P") + m + ", V" + m;
        sql += ") VALUES (?, ?, ?, ?, ?";
        for (int i = 0; i < 12; ++i) sql += ", ?, ?";
        sql += ")";
        Comando c(t, sql);
        for (const Previsao& p : previsoes) {
            const std::array<std::int64_t, 12> perfil = perfilArrecadacao(p.codre);
            std::vector<Valor> v = {p.ficha, p.codre, ano, p.total, p.total};
            std::int64_t resto = p.total.valor;
            for (std::size_t i = 0; i < 12; ++i) {
                const std::int64_t mes = i < 11 ? p.total.valor * perfil[i] / 1000000 : resto;
                resto -= mes;
                v.push_back(Decimal{perfil[i], 4});
                v.push_back(centavos(mes));
            }
            exec(c, v);
        }
    }

    // Monthly disbursement schedule: current expenses evenly over the year, capital
    // expenses from March, after the bidding; the contingency reserve is released only in
    // December. Lines without appropriation are kept with zeros, as the budget has them.
    {
        std::string sql =
            "INSERT INTO CRODES (EMPRESA, ANO, TAG, PODER, ORGAO, UNIDADE, CODLO, PROJATIV, CATEGORIA, GRUPO, "
            "FONCODIGO, VDOTACAO, TOTAL_MES";
        for (const char* m : kMeses) sql += std::string(", V") + m;
        sql += ") VALUES (?, ?, 'CRONOGRAMA', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
        for (int i = 0; i < 12; ++i) sql += ", ?";
        sql += ")";
        Comando c(t, sql);
        for (const LinhaCronograma& l : cronograma.linhas()) {
            const auto meses = l.categoria == '9' ? repartir(l.centavos, 12, 12)
                               : l.categoria == '4' ? repartir(l.centavos, 3, 12)
                                                    : repartir(l.centavos, 1, 12);
            std::vector<Valor> v = {l.empresa, ano, l.poder, l.orgao, l.unidade, l.codlo, l.projativ,
                                    std::string(1, l.categoria), std::string(1, l.grupo), l.fonte,
                                    centavos(l.centavos), centavos(l.centavos)};
            for (std::int64_t m : meses) v.push_back(centavos(m));
            exec(c, v);
        }
    }
}

// The assets, the fleet and the bidding processes (defined below, with the court tables).
template <class Exec>
void inserirPatrimonioLicitacoes(Transacao& t, Exec& exec, const OpcoesDemo& op, Sorteio& rnd);

// ----------------------------------------------------------------- database

template <class Exec>
void inserirAlteracoesReceitaConciliacao(Transacao& t, Exec& exec, const OpcoesDemo& op, Sorteio& rnd);
// The payments, retentions and invoices of the year (defined below).
template <class Exec>
void inserirPagamentos(Transacao& t, Exec& exec, const OpcoesDemo& op, const std::vector<std::string>& contasPrefeitura);
// The commitments, their movements and liquidations (defined below).
long inserirEmpenhos(Transacao& t, const OpcoesDemo& op);

// The payroll, the contracts and their amendments (defined below).
template <class Exec>
void inserirFolhaContratos(Transacao& t, Exec& exec, const OpcoesDemo& op, const std::vector<std::string>& contasPrefeitura);

// The cash-book entries reconciled later, the fuel, the payables and the transfers
// (defined below).
template <class Exec>
void inserirRegularizacaoCombustivelRestos(Transacao& t, Exec& exec, const OpcoesDemo& op);
// The agreements, the works inspectors and the works (defined below).
template <class Exec>
void inserirConveniosObras(Transacao& t, Exec& exec, const OpcoesDemo& op);

long inserirBanco(Conexao& con, const OpcoesDemo& op, Sorteio& rnd) {
    long linhas = 0;
    Transacao t(con);
    auto exec = [&](Comando& c, const std::vector<Valor>& v) {
        c.executar(v);
        ++linhas;
    };
    const int ano = op.ano;

    {
        Comando c(t, "INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC, CIDADE, UF) VALUES (?, ?, ?, ?, ?, ?)");
        exec(c, {std::to_string(ano), "PREFEITURA MUNICIPAL DE SANTA LUZIA DO SUL", "PRAÇA DA MATRIZ, 1 - CENTRO",
                 "13.927.801/0001-03", "SANTA LUZIA DO SUL", "BA"});
    }
    {
        Comando c(t, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CNPJ) VALUES (?, ?, ?, ?, ?)");
        for (const Ent& e : entidades())
            exec(c, {e.empresa, e.nome, e.codaudesp ? Valor(e.codaudesp) : Valor(), std::to_string(e.empresa),
                     e.cnpj});
    }
    {
        Comando c(t, "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES (?, ?, ?, ?)");
        for (const Fonte& f : fontes())
            exec(c, {f.local, f.descricao, f.tipo, f.tce >= 0 ? Valor(std::to_string(f.tce)) : Valor()});
    }

    // Chart of accounts of the court-related plan, with the expense accounts the budget lines
    // are related to.
    const std::vector<Conta> plano = planoDeContas();
    {
        std::vector<Conta> todas = plano;
        for (const Conta& k : contasDespesa()) todas.push_back(k);
        Comando c(t,
                  "INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, SEQ_TCE, TIPO, GRUPO, D_C, N1, N2, N3, N4, N5, "
                  "N6, N7) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const Conta& k : todas) {
            const bool relacionada = k.seq > 0;
            std::vector<Valor> v = {k.balco, k.titulo, relacionada ? Valor(k.codigoTce) : Valor(),
                                    relacionada ? Valor(std::to_string(k.seq)) : Valor(), std::string(1, k.tipo),
                                    std::string(1, k.grupo), std::string(1, k.dc)};
            std::vector<std::string> anc = ancestrais(k.balco, todas);
            for (std::size_t n = 0; n < 7; ++n) v.push_back(n < anc.size() ? Valor(anc[n]) : Valor());
            exec(c, v);
        }
    }

    // Bank accounts of each entity, linked to the bank accounts of the chart. The first
    // account of each entity has its send date in January; the Prefeitura's agreement
    // accounts are opened in March.
    const int contasPorEntidade = 3 * op.escala;
    std::vector<std::string> contasPrefeitura;
    {
        Comando c(t,
                  "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, NOME_COMPLETO, BALCO, BALCO_TCE, "
                  "FONCODIGO, DT_INSERIR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        static const char* bancos[] = {"001", "104", "237"};
        static const char* tipos[] = {"111110100", "111110200", "111110300"};
        int n = 0;
        for (const Ent& e : entidades()) {
            for (int i = 0; i < contasPorEntidade; ++i, ++n) {
                std::string conta = std::to_string(10000 + n * 7) + "-" + std::to_string(n % 10);
                const char* banco = bancos[n % 3];
                std::string titulo = std::string(i % 3 == 0 ? "MOVIMENTO" : i % 3 == 1 ? "VINCULADA" : "APLICAÇÃO") +
                                     " " + std::to_string(i + 1) + " - " + e.nome;
                exec(c, {conta, e.empresa, banco, std::to_string(3000 + n % 50) + "-" + std::to_string(n % 9),
                         std::string(format::primeirosCaracteres(titulo, 16)),
                         std::string(format::primeirosCaracteres(titulo, 90)), "111110", tipos[i % 3],
                         fontes()[static_cast<std::size_t>(n) % (fontes().size() - 1)].local,
                         i == 0 ? Valor(Data(ano, 1, 2)) : Valor()});
                if (e.empresa == 1) contasPrefeitura.push_back(conta);
            }
        }
        for (int i = 0; i < op.escala; ++i) {
            std::string conta = std::to_string(20000 + i * 7) + "-" + std::to_string(i % 10);
            std::string titulo = "CONVÊNIO " + std::to_string(i + 1) + " - EDUCAÇÃO - " + entidades()[0].nome;
            exec(c, {conta, 1, "001", "3001-" + std::to_string(i % 9),
                     std::string(format::primeirosCaracteres(titulo, 16)),
                     std::string(format::primeirosCaracteres(titulo, 90)), "111110", "111110400", "0022",
                     Data(ano, 3, 5)});
        }
    }

    // The year's daily ledger: movements on analytic accounts, every month. In the month
    // an account opens every such account moves, so the month's new accounts exist.
    {
        Comando c(t,
                  "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?)");
        const int porMes = 20 * op.escala;
        for (int mes = 1; mes <= 12; ++mes) {
            std::vector<const Conta*> abertas, novas;
            for (const Conta& k : plano) {
                if (k.tipo != 'A' || k.primeiroMes > mes) continue;
                abertas.push_back(&k);
                if (k.primeiroMes == mes) novas.push_back(&k);
            }
            for (int i = 0; i < porMes || i < static_cast<int>(novas.size()); ++i) {
                const Ent& e = entidades()[static_cast<std::size_t>(rnd.entre(0, 2))];
                const Conta& k = i < static_cast<int>(novas.size())
                                     ? *novas[static_cast<std::size_t>(i)]
                                     : *abertas[static_cast<std::size_t>(rnd.entre(0, static_cast<long>(abertas.size()) - 1))];
                int dia = static_cast<int>(rnd.entre(1, 28));
                Decimal v = rnd.valor(50, 90000);
                bool debito = k.dc == 'D';
                exec(c, {e.empresa, k.balco, Data(ano, mes, dia), static_cast<int>(rnd.entre(1, 2)),
                         debito ? Valor(v) : Valor(Decimal{0, 2}), debito ? Valor(Decimal{0, 2}) : Valor(v),
                         "MOVIMENTO DE " + std::string(k.titulo)});
            }
        }
    }

    // Payment orders: those that pay commitments are split among them; the others (transfers
    // between accounts) need no split.
    {
        Comando co(t, "INSERT INTO ORDPAG (ORDPG, DTPAG, COMP, VALOR, CONTA, CHEQN) VALUES (?, ?, ?, ?, ?, ?)");
        Comando cr(t,
                   "INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        int ordem = 0, empenho = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            for (int i = 0; i < 3 * op.escala; ++i) {
                ++ordem;
                const bool comEmpenho = i % 3 != 2;
                const Data dia(ano, mes, static_cast<int>(rnd.entre(2, 28)));
                const long total = rnd.entre(10000, 5000000);
                const std::string& conta = contasPrefeitura[static_cast<std::size_t>(ordem) % contasPrefeitura.size()];
                const std::string cheque = chequeOrdem(ordem);
                exec(co, {ordem, dia, comEmpenho ? "S" : "N", centavos(total), conta, cheque});
                if (!comEmpenho) continue;
                // Every other order pays two commitments.
                const long primeiro = i % 3 == 1 ? total / 3 : total;
                std::vector<long> partes = {primeiro};
                if (primeiro != total) partes.push_back(total - primeiro);
                for (long parte : partes) {
                    ++empenho;
                    exec(cr, {ordem, ordem, empenho, nempgComum(empenho), Valor(), dia, centavos(parte), conta,
                              cheque});
                }
            }
        }
    }

    // Revenue items of each entity that collects revenue; the forecast of each goes on to the
    // monthly collection targets.
    std::vector<Previsao> previsoes;
    {
        Comando ct(t, "INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)");
        for (const ItemReceita& r : receitas()) exec(ct, {r.codre, r.nome});
        Comando c(t,
                  "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, EXTRA, FONCODIGO, "
                  "TOTOR) VALUES (?, ?, ?, ?, ?, ?, 'S', 'N', ?, ?)");
        for (const Ent& e : entidades()) {
            if (e.empresa == 2 || e.codaudesp == 0) continue;  // the chamber collects no revenue
            for (const ItemReceita& r : receitas()) {
                const Decimal totor = rnd.valor(10000, 5000000);
                const int ficha = static_cast<int>(previsoes.size()) + 1;
                // The court code as the court's table writes it; the older form stays beside it.
                exec(c, {ficha, e.empresa, r.codre, r.balco, r.tce, digitos(r.tce), r.fonte, totor});
                previsoes.push_back({ficha, r.codre, totor});
            }
        }
    }

    // Organs and budget units.
    {
        Comando co(t, "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES (?, ?, ?)");
        exec(co, {"01", "01", "CÂMARA MUNICIPAL"});
        exec(co, {"02", "02", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO"});
        exec(co, {"02", "03", "SECRETARIA MUNICIPAL DE EDUCAÇÃO"});
        exec(co, {"02", "04", "SECRETARIA MUNICIPAL DE SAÚDE"});
        exec(co, {"02", "05", "SECRETARIA MUNICIPAL DE OBRAS E SERVIÇOS PÚBLICOS"});
        exec(co, {"02", "06", "ENCARGOS GERAIS DO MUNICÍPIO"});
        Comando cu(t, "INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES (?, ?, ?, ?, ?)");
        for (const UnidadeOrc& u : unidadesOrcamentarias()) exec(cu, {codloDe(u), u.poder, u.orgao, u.unidade, u.nome});
    }

    // The multi-year plan: its law and two amendment laws, one in force since June of last
    // year, the other only from July of the exercise.
    {
        Comando c(t,
                  "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTENVIO, DTAPROV, "
                  "DTPUBL, DTINIALT) VALUES (?, 'PPA', ?, ?, ?, ?, ?, ?, ?, ?)");
        exec(c, {1, "NV", "1.102/" + std::to_string(ano - 3), ano - 2, ano + 1, Data(ano - 3, 8, 31),
                 Data(ano - 3, 11, 20), Data(ano - 3, 11, 25), Data(ano - 2, 1, 1)});
        exec(c, {2, "IN", "1.187/" + std::to_string(ano - 1), ano - 2, ano + 1, Data(ano - 1, 3, 15),
                 Data(ano - 1, 5, 10), Data(ano - 1, 5, 20), Data(ano - 1, 6, 1)});
        exec(c, {3, "IN", "1.240/" + std::to_string(ano), ano - 2, ano + 1, Data(ano, 4, 2), Data(ano, 6, 5),
                 Data(ano, 6, 12), Data(ano, 7, 1)});
    }

    // Programmes, their actions and indicators; repeated per district as the scale grows.
    const int repeticoesPlano = std::min(op.escala, kRepeticoesPlano);
    {
        Comando cProg(t, "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES (?, ?, ?)");
        Comando cAtiv(t, "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE) VALUES (?, ?, ?, ?, ?)");
        Comando cPpa(t,
                     "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA, JUSTIF) VALUES "
                     "(?, ?, ?, ?, ?, ?, ?, ?)");
        Comando cAlt(t, "INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (?, ?, ?)");
        Comando cAcao(t,
                      "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, "
                      "CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Comando cAcaoAlt(t,
                         "INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4) VALUES "
                         "(?, ?, ?, ?, ?, ?, ?)");
        Comando cMeta(t,
                      "INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICER, "
                      "INDICEF, ANO1, ANO2, ANO3, ANO4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Comando cMetaAlt(t,
                         "INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, INDICER, INDICEF, ANO1, ANO2, ANO3, "
                         "ANO4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int rep = 0; rep < repeticoesPlano; ++rep) {
            int acao = 0, meta = 0;
            for (const ProgramaPlano& p : programasPlano()) {
                if (rep > 0 && !p.repete) continue;
                const UnidadeOrc& u = unidadesOrcamentarias()[p.unidade];
                const int codprog = (rep + 1) * 100 + p.numero;  // the plan's key, unlike the programme code
                const int lei = static_cast<int>(p.lei);
                const std::string lanc = p.lei == Lei::Plano ? "NV" : "IN";
                exec(cProg, {codigoPrograma(p.numero, rep), nomeRepetido(p.nome, rep), p.objetivo});
                exec(cPpa, {codprog, codigoPrograma(p.numero, rep), lanc, lei, p.ppa ? "S" : "N", p.ldo ? "S" : "N",
                            p.orcamento == Orcamento::Nenhum ? "N" : "S", p.justificativa});
                if (p.excluido) exec(cAlt, {codprog, 2, "EX"});
                for (const AcaoPlano& a : p.acoes) {
                    const int codacao = (rep + 1) * 100 + ++acao;
                    exec(cAtiv, {codigoProjativ(a.projativ, rep), nomeRepetido(a.nome, rep), std::string(1, a.tipo),
                                 a.indicador, a.unidade});
                    exec(cAcao, {codacao, codprog, codigoProjativ(a.projativ, rep), u.empresa, u.poder, u.orgao,
                                 u.unidade, lanc, lei, rnd.valor(20000, 1500000), rnd.valor(20000, 1500000),
                                 rnd.valor(20000, 1500000), rnd.valor(20000, 1500000)});
                    if (a.emenda == 'A')
                        exec(cAcaoAlt, {codacao, 2, "AL", centavos(0), centavos(0), rnd.valor(10000, 200000),
                                        rnd.valor(10000, 200000)});
                    if (a.emenda == 'X')
                        exec(cAcaoAlt, {codacao, 3, "EX", centavos(0), centavos(0), centavos(0), centavos(0)});
                }
                for (const MetaPlano& m : p.metas) {
                    const int codmeta = (rep + 1) * 100 + ++meta;
                    // Reference index, then a steady rise to the final one over the four years.
                    const long ref = rnd.entre(m.de * 100, m.ate * 100);
                    const long passo = rnd.entre(0, 250);
                    exec(cMeta, {codmeta, codprog, nomeRepetido(m.descricao, rep), m.unidade, lanc, lei,
                                 centavos(ref), centavos(ref + 4 * passo), centavos(ref + passo),
                                 centavos(ref + 2 * passo), centavos(ref + 3 * passo), centavos(ref + 4 * passo)});
                    if (m.emendada) {
                        exec(cMetaAlt, {codmeta, 2, "AL", centavos(0), centavos(500), centavos(0), centavos(0),
                                        centavos(200), centavos(300)});
                        exec(cMetaAlt, {codmeta, 3, "AL", centavos(0), centavos(150), centavos(0), centavos(0),
                                        centavos(0), centavos(150)});
                    }
                }
            }
        }
    }

    // The budget law (DESORC) and its distribution in budget lines (DESDIS), one line per
    // action and expense element. The budget keeps growing with the scale after the plan
    // stops: the later repetitions open more lines on the same actions.
    Cronograma cronograma;
    {
        Comando co(t,
                   "INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
                   "PROJATIV, CATEC, FONCODIGO, DOTAC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Comando cd(t,
                   "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
                   "PROJATIV, ACAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONCODIGO, DOTAC, EXTRA, "
                   "BALCO, BALCO_TCE, COD_TCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '00', ?, ?, 'N', "
                   "?, ?, ?)");
        int ficha = 0;
        for (int r = 0; r < op.escala; ++r) {
            const int rep = r % repeticoesPlano;
            for (const ProgramaPlano& p : programasPlano()) {
                if ((r > 0 && !p.repete) || p.orcamento == Orcamento::Nenhum) continue;
                const UnidadeOrc& u = unidadesOrcamentarias()[p.unidade];
                const std::string programa = codigoPrograma(p.numero, rep);
                for (const AcaoPlano& a : p.acoes) {
                    const std::string projativ = codigoProjativ(a.projativ, rep);
                    for (const char* codigo : *a.elementos) {
                        const ElementoDespesa& d = elementoDe(codigo);
                        const std::string catec = catecDe(d, "00");
                        const char* fonte = fonteDaLinha(u, a, d);
                        const Decimal dotac =
                            p.orcamento == Orcamento::SoFicha ? centavos(0) : rnd.valor(5000, 900000);
                        if (p.orcamento == Orcamento::Dotado)
                            exec(co, {u.empresa, u.poder, u.orgao, u.unidade, codloDe(u), p.funcao, p.subfuncao,
                                      programa, projativ, catec, fonte, dotac});
                        const bool pessoal = d.categoria == '3' && d.grupo == '1';
                        exec(cd, {++ficha, u.empresa, u.poder, u.orgao, u.unidade, codloDe(u), p.funcao, p.subfuncao,
                                  programa, projativ, projativ, catec, std::string(1, d.categoria),
                                  std::string(1, d.grupo), d.modalidade, d.elemento, fonte, dotac,
                                  pessoal ? "311110" : "332110", d.codigo, d.codigo});
                        cronograma.somar({u.empresa, u.poder, u.orgao, u.unidade, codloDe(u), projativ, d.categoria,
                                          d.grupo, fonte},
                                         dotac.valor);
                    }
                }
            }
        }

        // Lines opened during the year by additional credits, without an initial
        // appropriation: each month from February one per repetition, under the
        // Prefeitura's actions, on the agreements' source. The month's appropriation file
        // sends the lines added in it.
        Comando cn(t,
                   "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
                   "PROJATIV, ACAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONCODIGO, DOTAC, EXTRA, "
                   "BALCO, BALCO_TCE, COD_TCE, DT_INSERIR) SELECT CAST(? AS INTEGER), EMPRESA, PODER, ORGAO, UNIDADE, CODLO, "
                   "FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                   "DESDOBRO, '0022', 0, EXTRA, BALCO, BALCO_TCE, COD_TCE, ? FROM DESDIS WHERE FICHA = ?");
        Comando modelos(t, "SELECT FICHA FROM DESDIS WHERE EMPRESA = 1 AND FONCODIGO <> '0022' ORDER BY FICHA");
        std::vector<int> fichas;
        modelos.abrir();
        while (modelos.proxima()) fichas.push_back(static_cast<int>(modelos[0].inteiro()));
        int aberta = 0;
        for (int r = 0; r < op.escala && !fichas.empty(); ++r)
            for (int mes = 2; mes <= 12; ++mes, ++aberta)
                exec(cn, {800000 + aberta, Data(ano, mes, 1 + (aberta * 11) % 28),
                          fichas[static_cast<std::size_t>(aberta * 7) % fichas.size()]});
    }
    inserirPatrimonioLicitacoes(t, exec, op, rnd);
    inserirAlteracoesReceitaConciliacao(t, exec, op, rnd);
    inserirPagamentos(t, exec, op, contasPrefeitura);
    linhas += inserirEmpenhos(t, op);
    inserirFolhaContratos(t, exec, op, contasPrefeitura);
    inserirRegularizacaoCombustivelRestos(t, exec, op);
    inserirConveniosObras(t, exec, op);
    inserirOrcamentoLdo(t, exec, op, rnd, previsoes, cronograma);
    t.commit();
    return linhas;
}

// ----------------------------------------------------------------- assets, fleet and bidding

// Check digits of the taxpayer registers, so the demo's suppliers carry real-looking
// numbers: a CPF from nine digits, a CNPJ from twelve.
int digitoVerificador(const std::string& d, const std::vector<int>& pesos) {
    int soma = 0;
    for (std::size_t i = 0; i < pesos.size(); ++i) soma += (d[i] - '0') * pesos[i];
    const int r = 11 - soma % 11;
    return r >= 10 ? 0 : r;
}

std::string cpfValido(long base) {
    std::string d = std::to_string(100000000 + base % 800000000);
    d += static_cast<char>('0' + digitoVerificador(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    d += static_cast<char>('0' + digitoVerificador(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
}

std::string cnpjValido(long base) {
    std::string d = std::to_string(10000000 + base % 80000000) + "0001";
    d += static_cast<char>('0' + digitoVerificador(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    d += static_cast<char>('0' + digitoVerificador(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" +
           d.substr(12, 2);
}

// The fixed assets of the Prefeitura's and the Câmara's departments with their movements,
// the fleet, and the bidding processes of the year with their items, invited suppliers,
// participants and quotations. Besides the ordinary data: assets with two write-offs,
// suppliers whose CPF or CNPJ fails its check digits, modality and criterion texts the
// court's tables do not know, every fuel code.
template <class Exec>
void inserirPatrimonioLicitacoes(Transacao& t, Exec& exec, const OpcoesDemo& op, Sorteio& rnd) {
    const int ano = op.ano;

    // Departments (the Câmara's last: its assets belong to another managing unit) and two
    // sectors in each.
    struct Departamento {
        int codigo, empresa;
        const char *poder, *orgao, *unidade, *nome;
    };
    static const Departamento departamentos[] = {
        {2401, 1, "02", "02", "0201", "GABINETE DO PREFEITO"},
        {2402, 1, "02", "03", "0301", "SECRETARIA DE EDUCAÇÃO"},
        {2403, 1, "02", "05", "0501", "SECRETARIA DE OBRAS E SERVIÇOS PÚBLICOS"},
        {2404, 2, "01", "01", "0101", "CÂMARA MUNICIPAL"},
    };
    static const char* const responsaveis[] = {"Antônio Carlos Mendes", "Luíza d'Ávila Prado",
                                               "Raimundo Nonato-Silva", "Joana Batista",
                                               "Francisco das Chagas", "Marta Rocha",
                                               "Vereador Pedro Alves", "Sônia Reis"};
    std::vector<int> setores;  // by department, two each
    {
        Comando cd(t,
                   "INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, EMPRESA_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) "
                   "VALUES (?, ?, ?, ?, ?, ?)");
        Comando cs(t,
                   "INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET, RESPONSA_SET) VALUES (?, ?, ?, ?)");
        std::size_t r = 0;
        for (const Departamento& d : departamentos) {
            exec(cd, {d.codigo, d.nome, d.empresa, d.poder, d.orgao, d.unidade});
            for (int s = 1; s <= 2; ++s) {
                const int codigo = d.codigo * 10 + s;
                exec(cs, {codigo, std::string(s == 1 ? "ALMOXARIFADO - " : "ADMINISTRAÇÃO - ") + d.nome, d.codigo,
                          responsaveis[r++ % std::size(responsaveis)]});
                setores.push_back(codigo);
            }
        }
    }

    // Assets entered every month: three per scale step in the Prefeitura's departments and
    // one in the Câmara's. Most have an entry movement, some an increase; some are written
    // off, and the first asset of January and of March twice.
    {
        static const char* const descricoes[] = {
            "Mesa de escritório em MDF", "Cadeira giratória com braços", "Microcomputador - Core i5 4GB",
            "Impressora multifuncional", "Armário de aço 2 portas", "Ar-condicionado split 12.000 BTU",
            "Bebedouro elétrico", "Projetor multimídia", "Estante de aço", "Notebook 14\""};
        Comando cp(t,
                   "INSERT INTO PT_CADPAT (CODIGO_PAT, DATAE_PAT, CODIGO_TIP_PAT, DISCR_PAT, NEMPG_PAT, "
                   "CODIGO_SET_ATU_PAT) VALUES (?, ?, ?, ?, ?, ?)");
        Comando cm(t, "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (?, ?, ?, ?)");
        int n = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            const int porMes = 4 * op.escala;
            for (int i = 0; i < porMes; ++i) {
                ++n;
                const std::string numero = std::to_string(n);
                const std::string codigo = "BP" + std::string(numero.size() < 6 ? 6 - numero.size() : 0, '0') + numero;
                const bool camara = i % 4 == 3;
                const std::size_t setor = camara ? 6 + static_cast<std::size_t>(i % 2)
                                                 : static_cast<std::size_t>(rnd.entre(0, 5));
                const int dia = static_cast<int>(rnd.entre(1, format::diasNoMes(mes, ano)));
                exec(cp, {codigo, Data(ano, mes, dia), static_cast<int>(rnd.entre(1, 20)),
                          descricoes[static_cast<std::size_t>(n) % std::size(descricoes)],
                          n % 5 == 0 ? Valor() : Valor(static_cast<int>(rnd.entre(1, 900))), setores[setor]});
                const bool duasBaixas = i == 0 && (mes == 1 || mes == 3);
                if (n % 6 == 5 && !duasBaixas) continue;  // no movement yet
                exec(cm, {codigo, "I", Data(ano, mes, dia), rnd.valor(150, 9000)});
                if (n % 4 == 1) exec(cm, {codigo, "A", Data(ano, mes, dia), rnd.valor(10, 500)});
                if (duasBaixas || n % 7 == 3) {
                    const int diaBaixa = std::min(dia + 1, format::diasNoMes(mes, ano));
                    exec(cm, {codigo, "B", Data(ano, mes, diaBaixa), Decimal{0, 2}});
                    if (duasBaixas) exec(cm, {codigo, "B", Data(ano, mes, dia), Decimal{0, 2}});
                }
            }
        }
    }

    // The fleet: vehicles of every fuel, most of them assets bought in earlier years; the
    // first one's asset was written off twice.
    {
        static const char* const combustiveis[] = {"G", "A", "D", "F", "E", ""};
        static const char* const modelos[] = {"GOL 1.0", "UNO MILLE", "HILUX CD 4X4", "ÔNIBUS ESCOLAR", "AMBULÂNCIA",
                                              "MOTO CG 150"};
        Comando cp(t,
                   "INSERT INTO PT_CADPAT (CODIGO_PAT, DATAE_PAT, CODIGO_TIP_PAT, DISCR_PAT, NEMPG_PAT, "
                   "CODIGO_SET_ATU_PAT) VALUES (?, ?, 9, ?, NULL, ?)");
        Comando cm(t, "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (?, ?, ?, ?)");
        Comando cv(t,
                   "INSERT INTO VEICULO (PLACA, MODELO, COMBUSTIVEL, RENAVAM, CHASSI, ANO, AQUISICAO, CODIGO_TIPO_VEI, "
                   "CODIGO_MARCA_VEI, CODIGO_BEM_PAR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const int veiculos = 6 * op.escala;
        for (int i = 0; i < veiculos; ++i) {
            const std::size_t k = static_cast<std::size_t>(i) % std::size(combustiveis);
            const int anoModelo = ano - static_cast<int>(rnd.entre(1, 8));
            const Data aquisicao(anoModelo, static_cast<int>(rnd.entre(1, 12)), static_cast<int>(rnd.entre(1, 28)));
            const std::string numero = std::to_string(1000 + i);
            const std::string placa = "FRT" + numero;
            // Every sixth vehicle is lent to the municipality: no asset of its own.
            Valor bem;
            if (i % 6 != 5) {
                const std::string codigo = "BV0" + numero;
                bem = Valor(codigo);
                exec(cp, {codigo, aquisicao, std::string("VEÍCULO ") + modelos[k] + " PLACA " + placa,
                          setores[static_cast<std::size_t>(i) % 6]});
                exec(cm, {codigo, "I", aquisicao, rnd.valor(25000, 350000)});
                if (i == 0 || i % 9 == 4) exec(cm, {codigo, "B", Data(ano, 1, 10), Decimal{0, 2}});
                if (i == 0) exec(cm, {codigo, "B", Data(ano, 2, 3), Decimal{0, 2}});
            }
            exec(cv, {placa, modelos[k], *combustiveis[k] ? Valor(combustiveis[k]) : Valor(),
                      "00" + std::to_string(rnd.entre(100000000, 999999999)),
                      "9BW" + std::string(k % 2 ? "zzz" : "-ZZZ") + std::to_string(rnd.entre(10000000, 99999999)),
                      anoModelo, aquisicao, static_cast<int>(k) + 1, static_cast<int>(rnd.entre(1, 120)), bem});
        }
    }

    // Suppliers: the odd documents first (the last of them only ever takes part, never
    // quotes), then ordinary people and companies.
    struct Fornecedor {
        int codif;
        std::string nome;
    };
    std::vector<Fornecedor> fornecedores = {
        {50000, "JOSÉ CARLOS DE ALMEIDA"},          {50001, "PAPELARIA CENTRAL LTDA"},
        {50002, "MARIA APARECIDA SOUZA"},           {50003, "CONSTRUTORA BOA OBRA LTDA"},
        {50004, "DISTRIBUIDORA SÃO JORGE EIRELI"},   {50005, "PEDRO HENRIQUE LIMA"},
    };
    {
        Comando c(t, "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO) VALUES (?, ?, ?, ?)");
        exec(c, {50000, fornecedores[0].nome, "529.982.247-25", "RUA DIREITA, 10"});        // valid CPF
        exec(c, {50001, fornecedores[1].nome, "11.222.333/0001-81", "PRAÇA DA MATRIZ, 5"});   // valid CNPJ
        exec(c, {50002, fornecedores[2].nome, "529.982.247-52", "RUA DO CAMPO, 33"});       // CPF, wrong digits
        exec(c, {50003, fornecedores[3].nome, "11.444.777/0001-16", "AV. BRASIL, 1200"});     // CNPJ, wrong digits
        exec(c, {50004, fornecedores[4].nome, "1144477700016", "ROD. BA-001, KM 3"});         // 13 digits
        exec(c, {50005, fornecedores[5].nome, "111.444.777-53", "RUA NOVA, 8"});              // CPF, wrong digits
        static const char* const pessoas[] = {"ANA PAULA", "CARLOS EDUARDO", "FRANCISCA", "JOÃO BATISTA"};
        static const char* const empresas[] = {"COMERCIAL", "DISTRIBUIDORA", "INFORMÁTICA", "MATERIAIS"};
        const int outros = 10 * op.escala;
        for (int i = 0; i < outros; ++i) {
            const int codif = codifFornecedor(i);
            const bool empresa = i % 2 == 1;
            std::string nome = empresa ? std::string(empresas[i / 2 % 4]) + " SANTA LUZIA " + std::to_string(i) + " LTDA"
                                       : std::string(pessoas[i / 2 % 4]) + " DOS SANTOS " + std::to_string(i);
            exec(c, {codif, nome, empresa ? cnpjValido(4471000 + 37L * i) : cpfValido(31337000 + 53L * i),
                     "RUA " + std::to_string(i + 1)});
            fornecedores.push_back({codif, nome});
        }
    }

    // Products the processes buy.
    struct Produto {
        const char *codigo, *nome, *unidade;
    };
    static const Produto produtos[] = {
        {"L0001", "Papel A4 75g/m² - resma", "RESMA"}, {"L0002", "Caneta esferográfica azul", "UN"},
        {"L0003", "Gasolina comum", "LT"},            {"L0004", "Óleo diesel S10", "LT"},
        {"L0005", "Cimento CP-II 50kg", "SC"},         {"L0006", "Merenda escolar - arroz", "KG"},
        {"L0007", "Medicamento - dipirona 500mg", "CX"}, {"L0008", "Serviço de manutenção predial", "SERV"},
        {"L0009", "Microcomputador", "UN"},            {"L0010", "Toner para impressora", "UNIDAD"},
    };
    {
        Comando c(t, "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES (?, ?, ?)");
        for (const Produto& p : produtos) exec(c, {p.codigo, p.nome, p.unidade});
    }

    // The processes: three a month per scale step, published, awarded and homologated in
    // their month, with every modality and judging criterion the court knows and one it
    // does not. Their items are quoted by three suppliers: the winner, a losing price and
    // one that did not quote (price zero or none); the first two are qualified.
    {
        static const char* const modalidades[] = {"CON4", "CON7", "CCO2", "CCO5", "TOM3",
                                                  "TOM6", "PP01", "PE01", "DISP"};
        static const char* const criterios[] = {"Menor Preco Global", "Menor Preco Unitario", "Melhor Tecnica",
                                                "Tecnica e Preco", "menor preco global", "Maior Desconto"};
        static const char* const objetos[] = {
            "Aquisição de material de expediente para as secretarias",
            "Aquisição de combustíveis para a frota municipal",
            "Contratação de empresa para reforma da Escola Municipal São José\r\ncom fornecimento de material",
            "Aquisição de gêneros alimentícios para a merenda escolar",
            "Aquisição de medicamentos para o Fundo Municipal de Saúde"};
        Comando cl(t,
                   "INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, MODLIC, DISCR7, DISCR, DATAE, DTPUB, NROPUBL, "
                   "NOMPUBL, VALOR, DTADJ, DTHOM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Comando ci(t,
                   "INSERT INTO CADPRO (NUMLIC, CODIF, CADPRO, ITEM, QUAN1, VAUN1, SUBEM) VALUES (?, ?, ?, ?, ?, ?, ?)");
        Comando cp(t, "INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (?, ?, ?, ?)");
        const std::size_t comuns = fornecedores.size() - 6;
        int numlic = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            for (int i = 0; i < 3 * op.escala; ++i) {
                ++numlic;
                const std::string numero = std::to_string(numlic);
                const std::string proclic = numeroProcesso(numlic) + "/" + std::to_string(ano);
                const int diaPub = static_cast<int>(rnd.entre(1, 10));
                const Data entrada = mes > 1 && i % 2 ? Data(ano, mes - 1, 20) : Data(ano, mes, diaPub);
                // Past the month's first two: now and then one never awarded, or one
                // homologated only the next month.
                const bool semAdjudicacao = i >= 2 && numlic % 4 == 1;
                const bool homologaDepois = i >= 2 && numlic % 4 == 3 && mes < 12;
                const Data homologacao = homologaDepois ? Data(ano, mes + 1, 5) : Data(ano, mes, 25);
                exec(cl, {numlic, proclic, "PA-" + numero + "/" + std::to_string(ano),
                          modalidades[static_cast<std::size_t>(numlic + 7) % std::size(modalidades)],
                          criterios[static_cast<std::size_t>(numlic + 4) % std::size(criterios)],
                          objetos[static_cast<std::size_t>(numlic - 1) % std::size(objetos)], entrada,
                          Data(ano, mes, diaPub), "DOM " + numero + "/" + std::to_string(ano),
                          numlic % 3 ? "DIÁRIO OFICIAL DO MUNICÍPIO" : "JORNAL A TARDE", rnd.valor(8000, 650000),
                          semAdjudicacao ? Valor() : Valor(Data(ano, mes, 20)), homologacao});

                // The month's first two processes bring the suppliers with odd documents.
                std::array<std::size_t, 3> quem{};
                if (i == 0)
                    quem = {0, 2, 3};
                else if (i == 1)
                    quem = {1, 4, 0};
                else
                    for (std::size_t q = 0; q < 3; ++q)
                        quem[q] = 6 + (static_cast<std::size_t>(numlic) * 3 + q) % comuns;
                const int itens = 1 + numlic % 3;
                for (int it = 1; it <= itens; ++it) {
                    const Produto& p = produtos[static_cast<std::size_t>(numlic + it) % std::size(produtos)];
                    const Decimal quantidade{rnd.entre(1, 500) * 100 + (it == 2 ? 50 : 0), 2};
                    const Decimal preco = rnd.valor(2, 900);
                    exec(ci, {numlic, fornecedores[quem[0]].codif, p.codigo, it, quantidade, preco, 1});
                    exec(ci, {numlic, fornecedores[quem[1]].codif, p.codigo, it, quantidade,
                              Decimal{preco.valor + rnd.entre(1, 5000), 2}, 0});
                    exec(ci, {numlic, fornecedores[quem[2]].codif, p.codigo, it, quantidade,
                              it % 2 ? Valor(Decimal{0, 2}) : Valor(), Valor()});
                }
                for (std::size_t q = 0; q < 3; ++q)
                    exec(cp, {numlic, fornecedores[quem[q]].codif, fornecedores[quem[q]].nome, q < 2 ? "A" : "I"});
                // A participant turned away before quoting, whose CPF fails its check digits.
                if (i == 0) exec(cp, {numlic, 50005, fornecedores[5].nome, "I"});
            }
        }
    }
}

// ----------------------------------------------------------------- budget alterations, revenue and reconciliation

// The alterations of the budget with their decrees, the revenue collected by account, the
// updates of the revenue forecast, the budget-control entries of the daily ledger, and the
// cash book, transfers and bank statements the reconciliation compares, in January and in
// March; beside them the other entities' rows, which unit 1234 never sends, and amounts
// left blank, which the error log points to. Grows with the scale.
template <class Exec>
void inserirAlteracoesReceitaConciliacao(Transacao& t, Exec& exec, const OpcoesDemo& op, Sorteio& rnd) {
    const int ano = op.ano;
    const std::string sufixoAno = "/" + std::to_string(ano);

    // What the earlier steps inserted: budget lines, revenue items and bank accounts.
    auto primeiraColuna = [&](const char* sql) {
        std::vector<Valor> v;
        Comando q(t, sql);
        q.abrir();
        while (q.proxima()) v.push_back(q[std::size_t{0}]);
        return v;
    };
    const std::vector<Valor> dotadas =
        primeiraColuna("SELECT FICHA FROM DESDIS WHERE EMPRESA = 1 AND DOTAC <> 0 ORDER BY FICHA");
    const std::vector<Valor> semDotacao =
        primeiraColuna("SELECT FICHA FROM DESDIS WHERE EMPRESA = 1 AND DOTAC = 0 ORDER BY FICHA");
    const std::vector<Valor> fichasCamara = primeiraColuna("SELECT FICHA FROM DESDIS WHERE EMPRESA = 2 ORDER BY FICHA");
    const std::vector<Valor> receitasPrefeitura =
        primeiraColuna("SELECT FICHA FROM RECDIS WHERE EMPRESA = 1 AND EXTRA = 'N' ORDER BY FICHA");
    const std::vector<Valor> receitasFundo =
        primeiraColuna("SELECT FICHA FROM RECDIS WHERE EMPRESA = 3 AND EXTRA = 'N' ORDER BY FICHA");
    const std::vector<Valor> bancosPrefeitura = primeiraColuna(
        "SELECT CONTA FROM DESCON WHERE EMPRESA = 1 AND COALESCE(BANCO, '000') <> '000' ORDER BY CONTA");
    const std::vector<Valor> bancosCamara = primeiraColuna(
        "SELECT CONTA FROM DESCON WHERE EMPRESA = 2 AND COALESCE(BANCO, '000') <> '000' ORDER BY CONTA");
    const std::vector<Valor> bancosFundo = primeiraColuna(
        "SELECT CONTA FROM DESCON WHERE EMPRESA = 3 AND COALESCE(BANCO, '000') <> '000' ORDER BY CONTA");
    if (dotadas.size() < 12 || semDotacao.empty() || fichasCamara.empty() || receitasPrefeitura.size() < 7 ||
        receitasFundo.empty() || bancosPrefeitura.size() < 2 || bancosCamara.empty() || bancosFundo.empty())
        throw std::logic_error("Dados de demonstração incompletos para as alterações, a receita e a conciliação.");
    auto de = [](const std::vector<Valor>& v, std::size_t i) -> const Valor& { return v[i % v.size()]; };
    const Valor nulo;

    // The Prefeitura's cash: one account without a bank, one with bank 000.
    {
        Comando c(t,
                  "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, NOME_COMPLETO, BALCO, BALCO_TCE, "
                  "FONCODIGO) VALUES (?, 1, ?, NULL, ?, ?, '111110', '111110500', '0000')");
        exec(c, {"CX-TESOURO", nulo, "CAIXA TESOURARIA", "CAIXA DA TESOURARIA - " + std::string(entidades()[0].nome)});
        exec(c, {"CX-ARRECADA", "000", "CAIXA ARRECADAC", "CAIXA DA ARRECADAÇÃO - " + std::string(entidades()[0].nome)});
    }

    Comando cDecreto(t, "INSERT INTO CADDECRETO (DECRETO, DTLAN, HISTORICO) VALUES (?, ?, ?)");
    Comando cAlteracao(t, "INSERT INTO DESALD (FICHA, IE, DECRETO, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?)");
    Comando cReceita(t, "INSERT INTO RECEIT (FICHA, CONTA, DTLAN, VAREC, HISTORICO) VALUES (?, ?, ?, ?, ?)");
    Comando cPrevisao(t, "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (?, ?, ?)");
    Comando cRazao(t,
                   "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?)");
    Comando cCaixa(t,
                   "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CHEQN, NOME, DEBIT, CREDI, CONCILIADO, DTCONCILIA) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Comando cExtrato(t,
                     "INSERT INTO EXTRATO_BANCARIO (CONTA, DTLAN, DOCUMENTO, NOME, DEBIT, CREDI, CONCILIADO, "
                     "DTCONCILIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    Comando cTransferencia(t,
                           "INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CONTAORIGEM, CONTADESTINO, VALOR, NOME, CHEQN, "
                           "TIPODOCFINAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

    static const char* const historicos[] = {
        "Abre crédito suplementar ao orçamento vigente, por anulação de dotações.",
        "Abre crédito especial para a implantação de programa novo\r\ne dá outras providências.",
        "Remaneja dotações entre elementos de despesa da mesma unidade orçamentária.",
    };
    const Decimal zero = centavos(0);
    int decretos = 0, registroCaixa = 0, transferencias = 0;
    auto novoDecreto = [&](int mes, int dia) {
        std::string n = std::to_string(++decretos);
        n = std::string(n.size() < 3 ? 3 - n.size() : 0, '0') + n + sufixoAno;
        exec(cDecreto, {n, Data(ano, mes, dia), historicos[decretos % 3]});
        return n;
    };
    auto caixa = [&](const Valor& conta, Data dia, Valor cheque, const char* nome, Decimal debito, Decimal credito,
                     Data conciliacao) {
        exec(cCaixa, {++registroCaixa, conta, dia, cheque, nome, debito, credito,
                      conciliacao.vazia() ? nulo : Valor("S"), conciliacao.vazia() ? nulo : Valor(conciliacao)});
    };
    auto extrato = [&](const Valor& conta, Data dia, Valor documento, const char* nome, Decimal debito,
                       Decimal credito, Data conciliacao) {
        exec(cExtrato, {conta, dia, documento, nome, debito, credito, conciliacao.vazia() ? nulo : Valor("S"),
                        conciliacao.vazia() ? nulo : Valor(conciliacao)});
    };
    auto transferencia = [&](const Valor& origem, const Valor& destino, Data dia, Decimal valor, Data conciliaOrigem,
                             Data conciliaDestino) {
        const int n = ++transferencias;
        const std::string cheque = "TR-" + std::to_string(700000 + n);
        exec(cTransferencia, {n, dia, origem, destino, valor, "TRANSFERÊNCIA ENTRE CONTAS", cheque, 2});
        // The transfer is entered in the cash book of both accounts.
        caixa(origem, dia, cheque, "TRANSFERÊNCIA ENVIADA", zero, valor, conciliaOrigem);
        caixa(destino, dia, cheque, "TRANSFERÊNCIA RECEBIDA", valor, zero, conciliaDestino);
    };

    for (const int mes : {1, 3}) {
        for (int r = 0; r < op.escala; ++r) {
            const std::size_t k = static_cast<std::size_t>(r) * 13;
            const Data diaAlteracao(ano, mes, 10 + r % 15);

            // Budget alterations of every kind, on lines with and without an initial
            // appropriation: supplements, a zero sum, reductions, kinds the court does not
            // type (6).
            {
                const std::string d = novoDecreto(mes, 3 + r % 5);
                struct A {
                    const Valor& ficha;
                    const char* ie;
                    std::vector<Decimal> valores;
                };
                const Decimal a = rnd.valor(1000, 90000);
                const A alteracoes[] = {
                    {de(dotadas, k), "1", {rnd.valor(1000, 90000)}},
                    {de(semDotacao, r), "1", {rnd.valor(1000, 90000)}},
                    {de(dotadas, k + 1), "1", {a, Decimal{-a.valor, 2}}},
                    {de(dotadas, k + 2), "1", {Decimal{-rnd.valor(100, 5000).valor, 2}}},
                    {de(dotadas, k + 3), "2", {rnd.valor(1000, 90000)}},
                    {de(semDotacao, r), "2", {rnd.valor(1000, 90000)}},
                    {de(dotadas, k + 4), "3", {rnd.valor(1000, 90000)}},
                    {de(semDotacao, r), "3", {rnd.valor(1000, 90000)}},
                    {de(dotadas, k + 5), "4", {Decimal{-rnd.valor(100, 5000).valor, 2}}},
                    {de(semDotacao, r), "4", {Decimal{-rnd.valor(100, 5000).valor, 2}}},
                    {de(dotadas, k + 6), "5", {rnd.valor(1000, 90000)}},
                    {de(dotadas, k + 7), "6", {rnd.valor(1000, 90000)}},
                    {de(dotadas, k + 8), "8", {rnd.valor(1000, 90000)}},
                    {de(dotadas, k + 9), "8", {Decimal{-rnd.valor(100, 5000).valor, 2}}},
                    {de(dotadas, k + 10), "9", {rnd.valor(1000, 90000)}},
                    {de(semDotacao, r), "9", {Decimal{-rnd.valor(100, 5000).valor, 2}}},
                };
                for (const A& x : alteracoes)
                    for (const Decimal& v : x.valores) exec(cAlteracao, {x.ficha, x.ie, d, diaAlteracao, v});
                // Entries typed without their amount: the file sends zero and the log says so.
                if (r == 0)
                    for (int i = 0; i < 2; ++i) exec(cAlteracao, {de(dotadas, 11), "1", d, diaAlteracao, nulo});
                // The chamber's own decree and alteration.
                const std::string dc = novoDecreto(mes, 4);
                exec(cAlteracao, {de(fichasCamara, r), "1", dc, diaAlteracao, rnd.valor(1000, 20000)});
            }

            // Revenue collected by the Prefeitura on its bank accounts and in its cash; a day
            // whose deductions exceed the collection, and one that nets to zero.
            {
                for (std::size_t i = 0; i < receitasPrefeitura.size(); ++i) {
                    const Valor& conta = de(bancosPrefeitura, k + i);
                    const Data dia(ano, mes, 3 + static_cast<int>((i * 3 + static_cast<std::size_t>(r)) % 25));
                    exec(cReceita, {receitasPrefeitura[i], conta, dia, rnd.valor(100, 50000), "ARRECADAÇÃO DO DIA"});
                    if (i % 3 == 0)
                        exec(cReceita, {receitasPrefeitura[i], conta, dia, rnd.valor(100, 5000), "ARRECADAÇÃO DO DIA"});
                }
                exec(cReceita, {receitasPrefeitura[0], "CX-TESOURO", Data(ano, mes, 8), rnd.valor(10, 900),
                                "RECEBIMENTO EM ESPÉCIE"});
                exec(cReceita, {receitasPrefeitura[1], "CX-ARRECADA", Data(ano, mes, 9), rnd.valor(10, 900),
                                "RECEBIMENTO EM ESPÉCIE"});
                const Decimal bruto = rnd.valor(100, 5000);
                exec(cReceita, {receitasPrefeitura[5], de(bancosPrefeitura, k), Data(ano, mes, 20), bruto,
                                "ARRECADAÇÃO DO DIA"});
                exec(cReceita, {receitasPrefeitura[5], de(bancosPrefeitura, k), Data(ano, mes, 20),
                                Decimal{-(bruto.valor + rnd.valor(10, 500).valor), 2}, "DEDUÇÃO PARA O FUNDEB"});
                const Decimal estornado = rnd.valor(100, 5000);
                exec(cReceita, {receitasPrefeitura[6], de(bancosPrefeitura, k), Data(ano, mes, 21), estornado,
                                "ARRECADAÇÃO DO DIA"});
                exec(cReceita, {receitasPrefeitura[6], de(bancosPrefeitura, k), Data(ano, mes, 21),
                                Decimal{-estornado.valor, 2}, "ESTORNO DE ARRECADAÇÃO"});
                // The health fund's revenue, sent by its own unit.
                exec(cReceita, {de(receitasFundo, r), de(bancosFundo, r), Data(ano, mes, 11), rnd.valor(100, 50000),
                                "ARRECADAÇÃO DO DIA"});
            }

            // Updates of the revenue forecast: an increase, a reduction, a zero one; and one
            // typed without its amount.
            {
                exec(cPrevisao, {de(receitasPrefeitura, k), Data(ano, mes, 12), rnd.valor(1000, 90000)});
                exec(cPrevisao, {de(receitasPrefeitura, k + 1), Data(ano, mes, 18),
                                 Decimal{-rnd.valor(1000, 30000).valor, 2}});
                exec(cPrevisao, {de(receitasPrefeitura, k + 2), Data(ano, mes, 25), zero});
                if (r == 0) exec(cPrevisao, {de(receitasPrefeitura, 3), Data(ano, mes, 27), nulo});
                exec(cPrevisao, {de(receitasFundo, r), Data(ano, mes, 12), rnd.valor(1000, 90000)});
            }

            // Entries of the daily ledger the movement types tell apart: kinds 31, 32 and
            // above, and the budget-control classes 5 and 6.
            {
                struct M {
                    int ug;
                    const char* balco;
                    int ie;
                    bool debito;
                };
                const M movimentos[] = {
                    {1, "111110100", 31, true},  {1, "111110100", 32, false}, {1, "111110200", 45, true},
                    {1, "522110100", 1, true},   {1, "522120100", 2, true},   {1, "622110100", 1, false},
                    {1, "622130100", 33, false}, {3, "522110100", 1, true},
                };
                for (const M& m : movimentos) {
                    const Decimal v = rnd.valor(100, 90000);
                    exec(cRazao, {m.ug, m.balco, Data(ano, mes, 5 + r % 20), m.ie, m.debito ? v : zero,
                                  m.debito ? zero : v, "LANÇAMENTO DE CONTROLE"});
                }
                // Debits left blank on every entry of a group.
                if (r == 0)
                    exec(cRazao, {1, "622130100", Data(ano, mes, 26), 34, nulo, rnd.valor(100, 900),
                                  "LANÇAMENTO SEM DÉBITO INFORMADO"});
            }

            // The cash book and the bank statement of a Prefeitura account, with a transfer
            // to the next account: what the bank has not yet taken, and the reverse, at the
            // end of January and of March.
            {
                const Valor& conta = de(bancosPrefeitura, static_cast<std::size_t>(r));
                const Valor& outra = de(bancosPrefeitura, static_cast<std::size_t>(r) + 1);
                const std::string n = std::to_string(860000 + registroCaixa);
                if (mes == 1) {
                    caixa(conta, Data(ano, 1, 5), nulo, "DEPÓSITO DA COTA DO FPM", rnd.valor(50000, 90000), zero,
                          Data(ano, 1, 10));
                    caixa(conta, Data(ano, 1, 12), n, "PAGAMENTO DE FORNECEDOR", zero, rnd.valor(100, 9000),
                          Data(ano, 1, 20));
                    // A cheque the bank paid only in February.
                    caixa(conta, Data(ano, 1, 25), "CH-" + n + "-1", "PAGAMENTO DE SERVIÇOS", zero,
                          rnd.valor(100, 9000), Data(ano, 2, 6));
                    caixa(conta, Data(ano, 1, 30), nulo, "DEPÓSITO DA ARRECADAÇÃO DO ISS", rnd.valor(100, 9000),
                          zero, Data(ano, 2, 2));
                    // Never reconciled: still an item in March, dated then on the month's first day.
                    caixa(conta, Data(ano, 1, 28), "DOC", "PAGAMENTO DE TARIFA DE CARTÓRIO", zero,
                          rnd.valor(10, 300), Data());
                    transferencia(conta, outra, Data(ano, 1, 16), rnd.valor(1000, 9000), Data(ano, 1, 17),
                                  Data(ano, 1, 17));
                    extrato(conta, Data(ano, 1, 5), "FPM", "CRÉDITO DA COTA DO FPM", rnd.valor(50000, 90000), zero,
                            Data(ano, 1, 10));
                    extrato(conta, Data(ano, 1, 31), nulo, "TARIFA BANCÁRIA", zero, rnd.valor(5, 90), Data(ano, 2, 3));
                    extrato(conta, Data(ano, 1, 31), "RD-" + n, "RENDIMENTO DE APLICAÇÃO", rnd.valor(1, 90), zero,
                            Data());
                } else {
                    caixa(conta, Data(ano, 3, 6), nulo, "DEPÓSITO DA COTA DO ICMS", rnd.valor(5000, 9000), zero,
                          Data(ano, 3, 8));
                    caixa(conta, Data(ano, 3, 20), n, "PAGAMENTO A FORNECEDOR", zero, rnd.valor(100, 900), Data());
                    caixa(conta, Data(ano, 3, 29), nulo, "DEPÓSITO DA ARRECADAÇÃO DO IPTU", rnd.valor(100, 9000),
                          zero, Data(ano, 4, 3));
                    // Taken by the bank at once, entered in the other account's book only in April.
                    transferencia(conta, outra, Data(ano, 3, 15), rnd.valor(1000, 9000), Data(ano, 3, 16),
                                  Data(ano, 4, 2));
                    extrato(conta, Data(ano, 3, 30), nulo, "TARIFA BANCÁRIA", zero, rnd.valor(5, 90), Data());
                    extrato(conta, Data(ano, 3, 31), "RD-" + n, "RENDIMENTO DE APLICAÇÃO", rnd.valor(1, 90), zero,
                            Data());
                }
                // The chamber's account, reconciled by its own unit.
                caixa(de(bancosCamara, r), Data(ano, mes, 10), nulo, "REPASSE DO DUODÉCIMO", rnd.valor(10000, 90000),
                      zero, Data());
            }
        }
    }

    // A February alteration: neither the January nor the March file sends it.
    const std::string d = novoDecreto(2, 3);
    exec(cAlteracao, {de(dotadas, 0), "2", d, Data(ano, 2, 15), rnd.valor(1000, 9000)});
}

// ----------------------------------------------------------------- payments, retentions and invoices

// Zero-filled to twelve digits, as invoices are numbered.
std::string numeroNota(long n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 12 ? 12 - s.size() : 0, '0') + s;
}

// The payments of every month: commitments of the Prefeitura's budget lines paid by cheque
// or transfer (one global commitment paid in sub-commitment shares), with their invoices
// and the taxes retained from them; payments of the extra-budgetary lines (account 3211,
// account 3237, the retentions paid over); the chamber's own, which unit 1234 never
// sends. January and March hold an invoice and a retention without amount, which the
// error log points to. Keys: commitments 500001.. (numbers 50001-99999, then 3050000..),
// creditors 60001.., lines 900001.., retention items 900101.., payment orders 500001...
template <class Exec>
void inserirPagamentos(Transacao& t, Exec& exec, const OpcoesDemo& op, const std::vector<std::string>& contasPrefeitura) {
    const int ano = op.ano;
    // A sequence of its own: the data inserted after this keeps its numbers.
    Sorteio rnd(op.semente + 45049);

    // Budget lines the commitments are made on: current expenses other than personnel.
    struct Dotacao {
        int ficha;
        std::string catec;
    };
    auto dotacoes = [&](int empresa) {
        std::vector<Dotacao> v;
        Comando q(t,
                  "SELECT FICHA, CATEC FROM DESDIS WHERE EMPRESA = ? AND EXTRA = 'N' AND CATEGORIA = '3' AND "
                  "GRUPO = '3' ORDER BY FICHA");
        q.abrir({empresa});
        while (q.proxima()) v.push_back({static_cast<int>(q["FICHA"].inteiro()), q["CATEC"].texto()});
        q.fechar();
        if (v.empty()) throw std::logic_error("Demonstração sem dotação de custeio da entidade " + std::to_string(empresa));
        return v;
    };
    const std::vector<Dotacao> dotPrefeitura = dotacoes(1), dotCamara = dotacoes(2);

    // The Prefeitura's movement accounts, a cash account of its own and the chamber's.
    std::vector<std::string> contas;
    for (std::size_t i = 0; i < contasPrefeitura.size(); i += 3) contas.push_back(contasPrefeitura[i]);
    const std::string caixa = "CDCAIXA01", caixaCamara = "CDCAIXA02";
    {
        Comando c(t,
                  "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, RECUR, NOME_COMPLETO, BALCO, BALCO_TCE, FONCODIGO) "
                  "VALUES (?, ?, '000', ?, ?, '111110', '111110100', '0000')");
        exec(c, {caixa, 1, "CAIXA GERAL", "CAIXA GERAL - " + std::string(entidades()[0].nome)});
        exec(c, {caixaCamara, 2, "CAIXA CÂMARA", "CAIXA GERAL - " + std::string(entidades()[1].nome)});
    }

    // Creditors: documents valid, missing and with wrong check digits.
    enum Credor { Comercio = 60001, Pessoa, SemDocumento, CpfErrado, CnpjErrado, Inss, Receita, FornecedorCamara };
    {
        Comando c(t, "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO) VALUES (?, ?, ?, ?)");
        exec(c, {Comercio, "COMERCIAL SANTA LUZIA LTDA", "07.348.152/0001-29", "RUA DO COMÉRCIO, 120"});
        exec(c, {Pessoa, "JOÃO PEREIRA DOS SANTOS", "314.159.265-90", "RUA DAS FLORES, 15"});
        exec(c, {SemDocumento, "MARIA D'ÁVILA - SERVIÇOS GERAIS", Valor(), "ESTRADA DO CAMPO, S/N"});
        exec(c, {CpfErrado, "ANTÔNIO CARLOS DE SOUZA", "271.828.182-00", "RUA NOVA, 8"});
        exec(c, {CnpjErrado, "CONSTRUTORA HORIZONTE LTDA", "04.511.347/0001-99", "AVENIDA BRASIL, 900"});
        exec(c, {Inss, "INSTITUTO NACIONAL DO SEGURO SOCIAL", "29.979.036/0001-40", "BRASÍLIA - DF"});
        exec(c, {Receita, "SECRETARIA DA RECEITA FEDERAL DO BRASIL", "00.394.460/0058-87", "BRASÍLIA - DF"});
        exec(c, {FornecedorCamara, "PAPELARIA DO LEGISLATIVO LTDA", "11.222.333/0001-81", "PRAÇA DA MATRIZ, 2"});
    }
    const int credores[] = {Comercio, Pessoa, SemDocumento, CpfErrado, CnpjErrado};

    // Extra-budgetary lines: no programme, action or expense element, so no budget file
    // takes them.
    enum Linha { Linha3211 = 900001, Linha3237, LinhaInss, LinhaIrrf, LinhaInssCamara, Linha3237Camara };
    {
        Comando c(t,
                  "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FONCODIGO, DOTAC, EXTRA, BALCO, "
                  "BALCO_TCE, COD_TCE) VALUES (?, ?, ?, ?, ?, ?, '0000', 0, 'S', ?, ?, ?)");
        struct L {
            int ficha, empresa;
            const char *poder, *orgao, *unidade, *balco, *balcoTce;
        };
        const L linhas[] = {
            {Linha3211, 1, "02", "06", "0601", "321101", "2.1.3.1.1.01.00"},
            {Linha3237, 1, "02", "06", "0601", "323701", "2.1.3.1.1.01.00"},
            {LinhaInss, 1, "02", "06", "0601", "218810", "2.1.8.8.1.01.00"},
            {LinhaIrrf, 1, "02", "06", "0601", "218820", "2.1.8.8.1.02.00"},
            {LinhaInssCamara, 2, "01", "01", "0101", "218810", "2.1.8.8.1.01.00"},
            {Linha3237Camara, 2, "01", "01", "0101", "323701", "2.1.3.1.1.01.00"},
        };
        for (const L& l : linhas)
            exec(c, {l.ficha, l.empresa, l.poder, l.orgao, l.unidade, std::string(l.orgao) + l.unidade, l.balco,
                     l.balcoTce, l.balcoTce});
    }

    // Revenue items of the retentions (extra-budgetary: no revenue file takes them). The
    // ISS item has no court account: the retention file makes one from its code.
    enum Item { ItemIrrf = 900101, ItemIss, ItemInss, ItemInssCamara };
    {
        Comando c(t,
                  "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO, BALCO_TCE, EXP_TCE, EXTRA, FONCODIGO, TOTOR) "
                  "VALUES (?, ?, ?, ?, ?, 'N', 'S', '0000', 0)");
        exec(c, {ItemIrrf, 1, "1112.04.31", "218820", "218810200"});
        exec(c, {ItemIss, 1, "1113.05.01", "218830", Valor()});
        exec(c, {ItemInss, 1, "1210.29.01", "218810", "218810100"});
        exec(c, {ItemInssCamara, 2, "1210.29.01", "218810", "218810100"});
    }

    Comando cEmp(t,
                 "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, SUBEM, PRODU, CATEC, "
                 "CODLO_ANT) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, ?)");
    Comando cPag(t,
                 "INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Comando cRet(t, "INSERT INTO RECEIT (FICHA, CONTA, DTLAN, VAREC, PKEMP, NUMSUB, HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?)");
    Comando cNota(t, "INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?)");

    struct Empenho {
        int pkemp, nempg;
    };
    int empenhos = 0, ordens = 0;
    auto empenhar = [&](int ficha, const Valor& catec, int codif, const Data& data, const Decimal& valor,
                        const char* tpem, const std::string& produ, const Valor& codloAnt = Valor()) {
        ++empenhos;
        // Below the payroll's commitments (1000001..).
        if (500000 + empenhos >= 1000000) throw std::logic_error("A numeração dos empenhos pagos se esgotou.");
        const Empenho e{500000 + empenhos, nempgPagamentos(empenhos)};
        exec(cEmp, {e.pkemp, e.nempg, ficha, codif, data, valor, tpem,
                    std::string(tpem) == "GL" ? Valor(2) : Valor(), produ, catec, codloAnt});
        return e;
    };
    // A payment order of one or more shares of a commitment.
    auto pagar = [&](const Empenho& e, const Valor& numsub, const Data& dia, const std::vector<Decimal>& partes,
                     const std::string& conta, const Valor& cheque) {
        ++ordens;
        // Below the payroll's orders (1000001..).
        if (500000 + ordens >= 1000000) throw std::logic_error("A numeração das ordens de pagamento se esgotou.");
        for (const Decimal& parte : partes)
            exec(cPag, {500000 + ordens, 500000 + ordens, e.pkemp, e.nempg, numsub, dia, parte, conta, cheque});
    };
    auto reter = [&](int item, const std::string& conta, const Data& dia, const Valor& valor, const Empenho& e,
                     const Valor& numsub, const std::string& historico) {
        exec(cRet, {item, conta, dia, valor, e.pkemp, numsub, historico + " - EMPENHO " + std::to_string(e.nempg)});
    };
    auto parte = [](const Decimal& total, long milesimos) { return Decimal{total.valor * milesimos / 1000, 2}; };
    auto menos = [](const Decimal& a, const Decimal& b) { return Decimal{a.valor - b.valor, 2}; };

    for (int mes = 1; mes <= 12; ++mes) {
        // The odd cases go once in the months the demo is run for.
        const bool mesDeTeste = mes == 1 || mes == 3;
        for (int k = 0; k < op.escala; ++k) {
            const std::string& conta = contas[static_cast<std::size_t>(mes + k) % contas.size()];
            const Data inicio(ano, mes, static_cast<int>(rnd.entre(1, 4)));
            const Data dia1(ano, mes, static_cast<int>(rnd.entre(5, 14)));
            const Data dia2(ano, mes, static_cast<int>(rnd.entre(15, 28)));
            const Dotacao& d1 = dotPrefeitura[static_cast<std::size_t>(mes * 7 + k) % dotPrefeitura.size()];
            const Dotacao& d2 = dotPrefeitura[static_cast<std::size_t>(mes * 7 + k + 1) % dotPrefeitura.size()];
            const int credor = credores[static_cast<std::size_t>(mes + k) % 5];
            const long base = 100000L * mes + k;
            std::int64_t inssDoMes = 0, irrfDoMes = 0;

            // An ordinary commitment paid by cheque, less the income tax and the ISS it
            // retains (their discount share is no payment); its invoice.
            {
                const Decimal valor = rnd.valor(800, 25000);
                const Empenho e = empenhar(d1.ficha, d1.catec, credor, inicio, valor, "OR",
                                           "AQUISIÇÃO DE MATERIAL E SERVIÇOS PARA A MANUTENÇÃO DAS ATIVIDADES");
                const Decimal irrf = parte(valor, 15), iss = parte(valor, 50);
                pagar(e, Valor(), dia1, {menos(menos(valor, irrf), iss)}, conta, std::to_string(850000 + base));
                pagar(e, Valor(), dia1, {Decimal{irrf.valor + iss.valor, 2}}, conta, "DESCON IRRF/ISS");
                reter(ItemIrrf, conta, dia1, irrf, e, Valor(), "IRRF RETIDO");
                reter(ItemIss, conta, dia1, iss, e, Valor(), "ISS RETIDO");
                irrfDoMes += irrf.valor;
                exec(cNota, {e.pkemp, k % 2 ? "NF" + numeroNota(base).substr(2) : numeroNota(base), "1",
                             Data(ano, mes, inicio.dia() + 1), valor});
                if (k == 0) {
                    // An invoice number the court does not take.
                    exec(cNota, {e.pkemp, "000000000000", "1", inicio, Decimal{0, 2}});
                    if (mesDeTeste) reter(ItemInss, conta, dia1, Valor(), e, Valor(), "INSS RETIDO SEM VALOR");
                }
            }
            // A global commitment paid in two sub-commitment shares on one day, one by a
            // cheque typed with its bank's prefix (longer than the court's eight places),
            // the other by transfer; its invoice counts once.
            {
                const Decimal valor = rnd.valor(3000, 60000);
                const Empenho e = empenhar(d2.ficha, d2.catec, Pessoa, inicio, valor, "GL",
                                           "PRESTAÇÃO DE SERVIÇOS DE MANUTENÇÃO PREDIAL - GLOBAL");
                const Decimal primeira = parte(valor, 400), inss = parte(valor, 110);
                pagar(e, 1, dia2, {primeira}, conta, "CH-" + std::to_string(1000000000L + base));
                pagar(e, 2, dia2, {menos(menos(valor, primeira), inss)}, conta, Valor());
                reter(ItemInss, conta, dia2, inss, e, 2, "INSS RETIDO");
                inssDoMes += inss.valor;
                exec(cNota, {e.pkemp, numeroNota(500000 + base), "A", inicio, valor});
                if (k == 0 && mesDeTeste) exec(cNota, {e.pkemp, numeroNota(900000 + base), "A", inicio, Valor()});
            }
            // A payment on an extra-budgetary line of account 3211: the organ comes from the
            // commitment's former location.
            {
                const Decimal valor = rnd.valor(500, 9000);
                const Empenho e = empenhar(Linha3211, Valor(), Comercio, inicio, valor, "OR",
                                           "PAGAMENTO DE DESPESA DO EXERCÍCIO ANTERIOR", "020501");
                pagar(e, Valor(), dia1, {valor}, caixa, std::to_string(860000 + base));
            }
            // Extra-budgetary payments of account 3237: by cheque in two shares, and by
            // transfer.
            {
                const Decimal valor = rnd.valor(200, 5000);
                const Empenho e = empenhar(Linha3237, Valor(), credor, inicio, valor, "OR", "DEVOLUÇÃO DE CAUÇÃO");
                const Decimal primeira = parte(valor, 600);
                pagar(e, Valor(), dia1, {primeira, menos(valor, primeira)}, conta, std::to_string(870000 + base));
                const Decimal outro = rnd.valor(100, 3000);
                const Empenho f = empenhar(Linha3237, Valor(), credores[static_cast<std::size_t>(mes + k + 2) % 5],
                                           inicio, outro, "OR", "DEVOLUÇÃO DE DEPÓSITO");
                pagar(f, Valor(), dia2, {outro}, caixa, k % 2 ? Valor("TED") : Valor());
            }
            // The retentions of the month paid over: the INSS by cheque, the income tax by
            // transfer.
            {
                const Decimal inss{inssDoMes > 0 ? inssDoMes : 100, 2};
                const Empenho e = empenhar(LinhaInss, Valor(), Inss, dia2, inss, "OR", "RECOLHIMENTO DO INSS RETIDO");
                pagar(e, Valor(), dia2, {inss}, conta, "CH " + std::to_string(880000 + base));
                const Decimal irrf{irrfDoMes > 0 ? irrfDoMes : 100, 2};
                const Empenho f = empenhar(LinhaIrrf, Valor(), Receita, dia2, irrf, "OR", "RECOLHIMENTO DO IRRF RETIDO");
                pagar(f, Valor(), dia2, {irrf}, conta, Valor());
            }
            // The chamber's payments, invoice and retention: another managing unit.
            {
                const Dotacao& d = dotCamara[static_cast<std::size_t>(mes + k) % dotCamara.size()];
                const Decimal valor = rnd.valor(500, 8000);
                const Empenho e = empenhar(d.ficha, d.catec, FornecedorCamara, inicio, valor, "OR",
                                           "MATERIAL DE EXPEDIENTE DA CÂMARA");
                const Decimal inss = parte(valor, 110);
                pagar(e, Valor(), dia1, {menos(valor, inss)}, caixaCamara, chequeCamara(mes, k));
                reter(ItemInssCamara, caixaCamara, dia1, inss, e, Valor(), "INSS RETIDO");
                exec(cNota, {e.pkemp, numeroNota(700000 + base), "1", inicio, valor});
                const Empenho f = empenhar(LinhaInssCamara, Valor(), Inss, dia2, inss, "OR", "RECOLHIMENTO DO INSS");
                pagar(f, Valor(), dia2, {inss}, caixaCamara, std::to_string(891000 + base));
                const Empenho g = empenhar(Linha3237Camara, Valor(), Pessoa, dia2, inss, "OR", "DEVOLUÇÃO DE CAUÇÃO");
                pagar(g, Valor(), dia2, {inss}, caixaCamara, Valor());
            }
        }
    }
}

// ----------------------------------------------------------------- commitments, their movements and liquidations

// Creditors of the commitments: CODIF 1 to 9999. The first ones carry the documents the
// commitments file checks: valid and invalid CPF and CNPJ, and one without a document.
struct CredorDemo {
    int codif;
    const char* nome;
    const char* insmf;  // nullptr: no document
    bool valido;
};
const std::vector<CredorDemo>& credoresFixos() {
    static const std::vector<CredorDemo> c = {
        {1, "PAPELARIA E LIVRARIA CENTRAL LTDA", "11.222.333/0001-81", true},
        {2, "POSTO SÃO JORGE COMBUSTÍVEIS LTDA", "04.252.011/0001-10", true},
        {3, "JOSÉ CARLOS DE OLIVEIRA", "529.982.247-25", true},
        {4, "ANA PAULA DOS SANTOS", "111.444.777-35", true},
        {5, "ASSOCIAÇÃO COMUNITÁRIA DO BAIRRO NOVO", nullptr, false},
        {6, "MARIA D'AJUDA FERREIRA", "529.982.247-26", false},
        {7, "CONSTRUTORA HORIZONTE LTDA", "11.222.333/0001-82", false},
    };
    return c;
}
constexpr int kCredorSemDocumento = 5, kCredorCpfErrado = 6, kCredorCnpjErrado = 7;

const char* const kDescricoesEmpenho[] = {
    "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE PARA A SECRETARIA DE EDUCAÇÃO",
    "Fornecimento de combustível (gasolina e óleo diesel)\r\npara os veículos da frota municipal",
    "Serviços de manutenção da rede de iluminação pública\r\nconforme contrato",
    "Pagamento de diárias a servidor em viagem à capital",
    "Gêneros alimentícios para a merenda escolar - 1º trimestre",
    "Obras de pavimentação da Rua São José\r\n\r\n(medição parcial)",
};

// A description longer than the court's 250 characters, typed over several lines.
std::string descricaoLonga(int n) {
    std::string s = "Contratação de empresa especializada para prestação de serviços de limpeza urbana,\r\n"
                    "coleta de resíduos sólidos e capina nos distritos do município, incluindo o fornecimento\r\n"
                    "de mão de obra, equipamentos e materiais necessários à perfeita execução dos serviços,\r\n"
                    "conforme termo de referência e proposta vencedora - lote ";
    return s + std::to_string(n);
}

long centavosDe(const Valor& v) {
    Decimal d = v.decimal();
    while (d.escala < 2) d.valor *= 10, ++d.escala;
    while (d.escala > 2) d.valor /= 10, --d.escala;
    return static_cast<long>(d.valor);
}

// The commitments of the exercise and what follows them: every commitment the payment
// shares pay (PKEMP and NEMPG as the shares name them, on a budget line of the Prefeitura,
// dated on or before the payment and worth at least what it pays), others of the
// Prefeitura, of the other entities and of an extra-budgetary line, reinforcements,
// annulments and liquidations, month by month. The odd cases come every month: creditors
// without a valid document, a contract and a bidding process the registers do not hold,
// codes holding an apostrophe, a long description.
// Keys: DESPES.PKEMP 1-499999 with NEMPG below 50000 (then 2050000..), DESFOR.CODIF 1-9999
// (then 209899..), CADLIC.NUMLIC 90000-99999, extra-budgetary DESDIS.FICHA 700000-700099;
// CONTRATOS and LIQUIDACAO by their identity. Its random numbers come from a stream of
// their own, so the data of the other files do not change with it.
long inserirEmpenhos(Transacao& t, const OpcoesDemo& op) {
    long linhas = 0;
    auto exec = [&](Comando& c, const std::vector<Valor>& v) {
        c.executar(v);
        ++linhas;
    };
    Sorteio rnd(op.semente ^ 0x0400410044ULL);
    const int ano = op.ano;

    // Budget lines: the Prefeitura's and the other entities'.
    std::vector<int> fichasPrefeitura, fichasOutras;
    std::map<int, std::string> catecDaFicha;
    {
        Comando q(t, "SELECT FICHA, EMPRESA, CATEC FROM DESDIS WHERE EXTRA = 'N' AND FICHA < 900000 ORDER BY FICHA");
        q.abrir();
        while (q.proxima()) {
            const int ficha = static_cast<int>(q["FICHA"].inteiro());
            (q["EMPRESA"].inteiro() == 1 ? fichasPrefeitura : fichasOutras).push_back(ficha);
            catecDaFicha[ficha] = q["CATEC"].texto();
        }
    }
    if (fichasPrefeitura.empty() || fichasOutras.empty())
        throw std::logic_error("Demonstração sem dotações para os empenhos.");
    auto sortear = [&](const std::vector<int>& v) {
        return v[static_cast<std::size_t>(rnd.entre(0, static_cast<long>(v.size()) - 1))];
    };

    // Extra-budgetary lines of the Prefeitura: their commitments reach no file.
    const int fichaExtra = 700001;
    {
        Comando c(t,
                  "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FONCODIGO, DOTAC, EXTRA) "
                  "VALUES (?, 1, '02', '06', '0601', '060601', '0000', 0, 'S')");
        exec(c, {fichaExtra});
    }

    // Creditors: the fixed ones, then valid ones growing with the scale.
    std::vector<int> credoresValidos;
    {
        Comando c(t, "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO) VALUES (?, ?, ?, ?)");
        for (const CredorDemo& k : credoresFixos()) {
            exec(c, {k.codif, k.nome, k.insmf ? Valor(k.insmf) : Valor(), "RUA DO COMÉRCIO, " + std::to_string(k.codif)});
            if (k.valido) credoresValidos.push_back(k.codif);
        }
        const int gerados = 10 * op.escala;
        for (int i = 0; i < gerados; ++i) {
            const int codif = codifCredor(i);
            const bool pj = i % 3 == 0;
            const std::string nome = pj ? "COMERCIAL " + std::to_string(codif) + " LTDA"
                                        : "FORNECEDOR PESSOA FÍSICA " + std::to_string(codif);
            exec(c, {codif, nome, pj ? cnpjValido(codif * 7919L) : cpfValido(codif * 104729L),
                     "AVENIDA CENTRAL, " + std::to_string(codif)});
            credoresValidos.push_back(codif);
        }
    }

    // Contracts and bidding processes the commitments cite. The bidding processes have no
    // award, homologation or publication date, so no bidding file takes them.
    std::vector<std::string> contratos, licitacoes;
    const std::string anoTxt = std::to_string(ano);
    {
        Comando c(t, "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, OBJETO, VALCON) VALUES (?, 1, ?, ?, ?)");
        const int n = 2 + op.escala;
        for (int i = 0; i < n; ++i) {
            std::string codigo = "CT-" + std::to_string(401 + i) + "/" + anoTxt;
            exec(c, {codigo, credoresValidos[static_cast<std::size_t>(i) % credoresValidos.size()],
                     "CONTRATO DE FORNECIMENTO " + std::to_string(i + 1), rnd.valor(10000, 500000)});
            contratos.push_back(std::move(codigo));
        }
        exec(c, {"D'ÁGUA-07/" + anoTxt, 2, "FORNECIMENTO DE ÁGUA MINERAL", rnd.valor(1000, 20000)});
        Comando l(t, "INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, DISCR) VALUES (?, ?, ?, ?)");
        const int m = std::min(2 + op.escala, 9999);
        for (int i = 0; i < m; ++i) {
            std::string proclic = std::to_string(9001 + i) + "/" + anoTxt;
            exec(l, {90000 + i, proclic, std::to_string(301 + i) + "/" + anoTxt,
                     "PROCESSO LICITATÓRIO " + std::to_string(i + 1)});
            licitacoes.push_back(std::move(proclic));
        }
    }
    const std::string contratoApostrofo = "D'ÁGUA-07/" + anoTxt;
    const std::string contratoInexistente = "CT-9999/" + std::to_string(ano - 1);
    const std::string licitacaoInexistente = "9999/" + std::to_string(ano - 1);

    Comando ce(t,
               "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, PRODU, CATEC, "
               "PROCLIC, PROC, CONTRATO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Comando cl(t, "INSERT INTO LIQUIDACAO (PKEMP, DATAE, VADEM, HISTORICO) VALUES (?, ?, ?, ?)");

    struct Emp {
        int pkemp = 0, nempg = 0, ficha = 0, codif = 0;
        Data data;
        long centavos = 0;
        std::string tpem = "OR";
        std::string produ;
        Valor proclic, proc, contrato;
    };
    auto inserir = [&](const Emp& e, const Valor& reforco, const Valor& pkempa) {
        std::string catec = catecDaFicha[e.ficha];
        // Material de consumo is committed by its unfoldings.
        if (catec.size() >= 8 && catec.compare(2, 4, "9030") == 0)
            catec = catec.substr(0, 6) + (e.nempg % 2 ? "01" : "16");
        exec(ce, {e.pkemp, pkempa, e.nempg, e.ficha, e.codif, e.data, Decimal{e.centavos, 2}, e.tpem, reforco,
                  e.produ, catec.empty() ? Valor() : Valor(catec), e.proclic, e.proc, e.contrato});
    };
    auto liquidar = [&](int pkemp, Data d, long centavos) {
        exec(cl, {pkemp, d, Decimal{centavos, 2}, "LIQUIDAÇÃO DO EMPENHO"});
    };

    // Numbers after those the payment shares use (nempg counts them, as nempgComum numbers).
    int pkemp = 0, nempg = 0;
    std::vector<Emp> pagos;
    {
        Comando q(t,
                  "SELECT PKEMP, MIN(NEMPG) AS NEMPG, MIN(DTLAN) AS DTLAN, SUM(VALOR) AS VALOR FROM RATEIO_PAGAMENTO "
                  "WHERE PKEMP BETWEEN 1 AND 499999 GROUP BY PKEMP ORDER BY PKEMP");
        q.abrir();
        while (q.proxima()) {
            Emp e;
            e.pkemp = static_cast<int>(q["PKEMP"].inteiro());
            e.nempg = static_cast<int>(q["NEMPG"].inteiro());
            e.data = q["DTLAN"].data();
            e.centavos = centavosDe(q["VALOR"]);
            pagos.push_back(e);
            pkemp = std::max(pkemp, e.pkemp);
            nempg = std::max(nempg, ordinalNempgComum(e.nempg));
        }
    }
    auto novo = [&](int mes) {
        Emp e;
        e.pkemp = ++pkemp;
        e.nempg = nempgComum(++nempg);
        // Below the payments' commitments (500001..), which the queries here leave out by range.
        if (pkemp > 499999) throw std::logic_error("A numeração dos empenhos da demonstração se esgotou.");
        e.data = Data(ano, mes, static_cast<int>(rnd.entre(1, 28)));
        return e;
    };
    auto descricao = [&](int n) {
        return std::string(kDescricoesEmpenho[static_cast<std::size_t>(n) % std::size(kDescricoesEmpenho)]);
    };
    // Process, contract and type of an ordinary commitment, by its number.
    auto classificar = [&](Emp& e) {
        e.tpem = e.nempg % 7 == 0 ? "ES" : e.nempg % 5 == 0 ? "GL" : "OR";
        if (e.nempg % 4 == 0) e.proclic = licitacoes[static_cast<std::size_t>(e.nempg / 4) % licitacoes.size()];
        if (e.nempg % 4 == 1) e.proc = std::to_string(e.nempg % 97 + 1) + "/" + anoTxt;
        if (e.nempg % 3 == 0) e.contrato = contratos[static_cast<std::size_t>(e.nempg / 3) % contratos.size()];
        e.produ = descricao(e.nempg);
    };

    // The commitments the payments pay, dated in the payment's month on or before it.
    for (Emp& e : pagos) {
        const long pago = e.centavos;
        e.data = Data(ano, e.data.mes(), static_cast<int>(rnd.entre(1, e.data.dia())));
        e.ficha = sortear(fichasPrefeitura);
        e.codif = sortear(credoresValidos);
        e.centavos = pago + rnd.entre(0, pago / 5);
        classificar(e);
        inserir(e, "N", Valor());
        // Liquidated on the commitment's day for what is paid.
        liquidar(e.pkemp, e.data, pago);
    }

    for (int mes = 1; mes <= 12; ++mes) {
        // Commitments of the month not yet paid: half of them liquidated in part, some
        // reinforced, some annulled in part, one liquidation annulled.
        std::vector<Emp> doMes;
        for (int i = 0; i < 2 * op.escala; ++i) {
            Emp e = novo(mes);
            e.ficha = sortear(fichasPrefeitura);
            e.codif = sortear(credoresValidos);
            e.centavos = rnd.entre(5000, 3000000);
            classificar(e);
            inserir(e, Valor(), Valor());
            doMes.push_back(e);
        }
        for (std::size_t i = 0; i < doMes.size(); ++i) {
            const Emp& e = doMes[i];
            const Data depois(ano, mes, std::min(28, e.data.dia() + static_cast<int>(rnd.entre(0, 5))));
            if (i % 2 == 0) liquidar(e.pkemp, depois, e.centavos / 2);
            if (i % 2 == 1) {
                // Reinforcement: an entry of its own under the same number.
                Emp r = e;
                r.pkemp = ++pkemp;
                r.data = depois;
                r.centavos = rnd.entre(1000, 200000);
                inserir(r, "S", Valor());
                liquidar(r.pkemp, depois, r.centavos);
            }
            if (i % 2 == 0) {
                // Annulment of a part: a negative entry naming the entry it annuls.
                Emp a = e;
                a.pkemp = ++pkemp;
                a.data = depois;
                a.centavos = -(e.centavos / 4 + 1);
                a.produ = "ANULAÇÃO PARCIAL DO EMPENHO " + std::to_string(e.nempg);
                inserir(a, "N", e.pkemp);
            }
        }
        if (!doMes.empty()) liquidar(doMes.front().pkemp, Data(ano, mes, 28), -(doMes.front().centavos / 10 + 1));

        // The odd cases of the month, each a commitment of the Prefeitura liquidated whole.
        auto estranho = [&](int codif, Valor proclic, Valor contrato, std::string produ, const char* tpem) {
            Emp e = novo(mes);
            e.ficha = sortear(fichasPrefeitura);
            e.codif = codif;
            e.centavos = rnd.entre(10000, 900000);
            e.tpem = tpem;
            e.proclic = std::move(proclic);
            e.contrato = std::move(contrato);
            e.produ = std::move(produ);
            inserir(e, Valor(), Valor());
            liquidar(e.pkemp, e.data, e.centavos);
        };
        estranho(kCredorSemDocumento, Valor(), Valor(), "Subvenção social à associação comunitária", "OR");
        estranho(kCredorCpfErrado, Valor(), Valor(), "Serviços prestados por pessoa física", "ES");
        estranho(kCredorCnpjErrado, Valor(), Valor(), "Obra de reforma da escola municipal", "GL");
        estranho(1, Valor(), contratoInexistente, "Material de expediente (contrato do ano anterior)", "OR");
        estranho(2, licitacaoInexistente, Valor(), "Combustível (licitação do ano anterior)", "OR");
        estranho(2, Valor(), contratoApostrofo, "Água mineral para as repartições", "GL");
        estranho(3, licitacoes.front(), Valor(), descricaoLonga(mes), "");

        // Other entities and the extra-budgetary line: their commitments, reinforcements
        // and liquidations reach none of the Prefeitura's files.
        for (int i = 0; i < op.escala + 1; ++i) {
            Emp e = novo(mes);
            const bool extra = i == 0;
            e.ficha = extra ? fichaExtra : sortear(fichasOutras);
            e.codif = sortear(credoresValidos);
            e.centavos = rnd.entre(5000, 500000);
            e.produ = extra ? "RETENÇÃO DE INSS A RECOLHER" : descricao(e.nempg);
            inserir(e, Valor(), Valor());
            liquidar(e.pkemp, e.data, e.centavos);
            Emp r = e;
            r.pkemp = ++pkemp;
            r.centavos = rnd.entre(1000, 50000);
            inserir(r, "S", Valor());
        }
    }
    return linhas;
}

// ----------------------------------------------------------------- payroll, contracts and amendments

// The payroll of every month and the contracts with their amendments. The payroll is
// paid on the Prefeitura's personnel lines, summed per commitment and day: a salary
// commitment paid by cheque in two shares and by transfer, less a discount share and a
// share of zero, and the employer's contributions as a global commitment paid in
// sub-commitment shares; the chamber's payroll, which unit 1234 never sends; a
// consignment paid on an extra-budgetary line and a service paid on a current-expense
// line, which are no payroll. Each month's contracts start in it: one with commitments
// on two budget lines (the court receives it once per line), one without commitments,
// and the chamber's; their kinds run through the court's table and beyond it, their
// contractors have a CNPJ, a CPF typed with dots and a dash, or no document. The
// amendments of the month amend contracts of that month and earlier. January and March
// hold a contract and an amendment without amount, which the error log points to, and a
// payroll text of several lines longer than the court's 120 places.
// Keys: DESPES.PKEMP 1000001.. with NEMPG 100001-119999, then 4020000.. (payment orders
// numbered as the commitments), DESFOR.CODIF 70001.., DESDIS.FICHA 600001, contract codes
// "CT5-..."; CONTRATOS, CONTRATOSADITAMENTO and RATEIO_PAGAMENTO by their identity.
template <class Exec>
void inserirFolhaContratos(Transacao& t, Exec& exec, const OpcoesDemo& op, const std::vector<std::string>& contasPrefeitura) {
    const int ano = op.ano;
    const std::string anoTxt = std::to_string(ano);
    // A sequence of its own: the data inserted after this keeps its numbers.
    Sorteio rnd(op.semente + 50067);

    auto fichas = [&](int empresa, const char* grupo) {
        std::vector<int> v;
        Comando q(t,
                  "SELECT FICHA FROM DESDIS WHERE EMPRESA = ? AND EXTRA = 'N' AND CATEGORIA = '3' AND GRUPO = ? "
                  "AND FICHA < 600000 ORDER BY FICHA");
        q.abrir({empresa, grupo});
        while (q.proxima()) v.push_back(static_cast<int>(q["FICHA"].inteiro()));
        q.fechar();
        if (v.empty())
            throw std::logic_error("Demonstração sem dotação do grupo " + std::string(grupo) + " da entidade " +
                                   std::to_string(empresa));
        return v;
    };
    const std::vector<int> pessoal = fichas(1, "1"), custeio = fichas(1, "3"), pessoalCamara = fichas(2, "1"),
                           custeioCamara = fichas(2, "3");
    if (contasPrefeitura.empty()) throw std::logic_error("Demonstração sem conta bancária da Prefeitura.");
    const std::string& conta = contasPrefeitura.front();

    // Payroll consignments: an extra-budgetary line of the Prefeitura.
    const int linhaConsignacoes = 600001;
    {
        Comando c(t,
                  "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FONCODIGO, DOTAC, EXTRA, BALCO, "
                  "BALCO_TCE, COD_TCE) VALUES (?, 1, '02', '06', '0601', '060601', '0000', 0, 'S', '218890', "
                  "'2.1.8.8.1.99.00', '2.1.8.8.1.99.00')");
        exec(c, {linhaConsignacoes});
    }

    // Contractors: a company, a person whose CPF is typed with dots and a dash, a
    // cooperative without a document.
    enum Contratado { Construtora = 70001, Consultora, Cooperativa };
    {
        Comando c(t, "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO) VALUES (?, ?, ?, ?)");
        exec(c, {Construtora, "CONSTRUTORA VALE DO SUL LTDA", cnpjValido(7000123L), "RODOVIA BA-120, KM 4"});
        exec(c, {Consultora, "ANA MARIA DE JESUS - CONSULTORIA", cpfValido(70002003L), "RUA DA IGREJA, 31"});
        exec(c, {Cooperativa, "COOPERATIVA DE TRANSPORTE ESCOLAR D'OESTE", Valor(), "ESTRADA VICINAL, S/N"});
    }
    const int contratados[] = {Construtora, Consultora, Cooperativa};
    // The accounting system's contract kinds: those of the court's table and others.
    const Valor tipos[] = {"1", "2", "3", "4", "5", "6", "7", "8", "", Valor()};

    Comando cEmp(t,
                 "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, SUBEM, PRODU, CATEC, "
                 "CONTRATO) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, ?)");
    Comando cPag(t,
                 "INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Comando cCon(t,
                 "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, NPROLI, OBJETO, DTASSI, VIGENI, VIGENF, VEICPUB, "
                 "DTPUBL, VALCON, TIPOCO, FLEGAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Comando cAdi(t,
                 "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR) "
                 "VALUES (?, ?, ?, ?, ?, ?)");

    struct Empenho {
        int pkemp, nempg;
    };
    int empenhos = 0;
    // The accounting system keeps a commitment's expense item dotted: "3.1.90.11.00".
    auto empenhar = [&](int ficha, int codif, const Data& data, const Decimal& valor, const char* tpem,
                        const std::string& produ, const char* catec, const Valor& contrato = Valor()) {
        ++empenhos;
        // Below the payables' commitments (1200000..).
        if (1000000 + empenhos >= 1200000) throw std::logic_error("A numeração da folha de pagamento se esgotou.");
        const Empenho e{1000000 + empenhos, nempgFolha(empenhos)};
        exec(cEmp, {e.pkemp, e.nempg, ficha, codif, data, valor, tpem, std::string(tpem) == "GL" ? Valor(2) : Valor(),
                    produ, catec, contrato});
        return e;
    };
    auto pagar = [&](const Empenho& e, const Valor& numsub, const Data& dia, const Decimal& valor, const Valor& cheque) {
        exec(cPag, {e.pkemp, e.pkemp, e.pkemp, e.nempg, numsub, dia, valor, conta, cheque});
    };
    auto parte = [](const Decimal& total, long milesimos) { return Decimal{total.valor * milesimos / 1000, 2}; };
    auto menos = [](const Decimal& a, const Decimal& b) { return Decimal{a.valor - b.valor, 2}; };
    auto doisDigitos = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    static const char* const meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                        "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

    std::vector<std::string> contratosComEmpenho;  // of the Prefeitura, in the order made
    for (int mes = 1; mes <= 12; ++mes) {
        const bool mesDeTeste = mes == 1 || mes == 3;
        const std::string nomeMes = meses[mes - 1];
        const int ultimo = mes == 2 ? 28 : 30;
        for (int k = 0; k < op.escala; ++k) {
            const Data inicio(ano, mes, static_cast<int>(rnd.entre(1, 5)));
            const Data pagamento(ano, mes, static_cast<int>(rnd.entre(20, ultimo)));
            const int fichaPessoal = pessoal[static_cast<std::size_t>(mes + k) % pessoal.size()];
            const int fichaCusteio = custeio[static_cast<std::size_t>(mes * 3 + k) % custeio.size()];
            const std::string sufixo = sufixoContrato(mes, k);

            // Salaries: two cheque shares on the payday, summed, one by transfer, a
            // discount share and a share of zero, which are no payments.
            {
                const Decimal liquido = rnd.valor(20000, 400000);
                const Decimal inss = parte(liquido, 110);
                std::string produ = "FOLHA DE PAGAMENTO DOS SERVIDORES EFETIVOS - " + nomeMes + "/" + anoTxt;
                if (mesDeTeste && k == 0)
                    produ = "Folha de pagamento dos servidores efetivos da Secretaria de Educação\r\n"
                            "competência " + nomeMes + "/" + anoTxt +
                            " - vencimentos, gratificações e adicionais por tempo de serviço";
                const Empenho e = empenhar(fichaPessoal, Construtora, inicio,
                                           Decimal{liquido.valor + inss.valor, 2}, "OR", produ, "3.1.90.11.00");
                const Decimal primeira = parte(liquido, 600), segunda = parte(liquido, 300);
                pagar(e, Valor(), pagamento, primeira, chequeFolha(920000, mes, k));
                pagar(e, Valor(), pagamento, segunda, chequeFolha(921000, mes, k));
                pagar(e, Valor(), pagamento, menos(menos(liquido, primeira), segunda), Valor());
                pagar(e, Valor(), pagamento, inss, "DESCON INSS");
                pagar(e, Valor(), pagamento, Decimal{0, 2}, chequeFolha(922000, mes, k));
            }
            // The employer's contributions: a global commitment paid in two sub-commitments.
            {
                const Decimal valor = rnd.valor(5000, 90000);
                const Empenho e = empenhar(fichaPessoal, Consultora, inicio, valor, "GL",
                                           "OBRIGAÇÕES PATRONAIS - " + nomeMes + "/" + anoTxt, "3.1.90.13.00");
                const Decimal primeira = parte(valor, 700);
                pagar(e, 1, pagamento, primeira, chequeFolha(923000, mes, k));
                pagar(e, 2, pagamento, menos(valor, primeira), Valor("TED"));
            }
            // The chamber's payroll.
            {
                const Decimal valor = rnd.valor(10000, 80000);
                const Empenho e =
                    empenhar(pessoalCamara[static_cast<std::size_t>(mes + k) % pessoalCamara.size()], Construtora,
                             inicio, valor, "OR", "FOLHA DOS SERVIDORES DA CÂMARA - " + nomeMes, "3.1.90.11.00");
                pagar(e, Valor(), pagamento, valor, chequeFolha(924000, mes, k));
            }
            if (k == 0) {
                // Consignments paid over and a service: no payroll.
                const Decimal consignado = rnd.valor(500, 9000);
                const Empenho e = empenhar(linhaConsignacoes, Cooperativa, pagamento, consignado, "OR",
                                           "CONSIGNAÇÕES EM FOLHA A RECOLHER", "3.1.90.11.00");
                pagar(e, Valor(), pagamento, consignado, std::to_string(925000 + mes * 1000));
                const Decimal servico = rnd.valor(500, 9000);
                const Empenho f = empenhar(fichaCusteio, Construtora, inicio, servico, "OR",
                                           "SERVIÇOS DE REPARO NA REDE ELÉTRICA", "3.3.90.39.00");
                pagar(f, Valor(), pagamento, servico, std::to_string(926000 + mes * 1000));
            }

            // The month's contracts.
            const std::string codigoA = "CT5-" + sufixo + "A/" + anoTxt;
            const std::string codigoB = "CT5-" + sufixo + "B/" + anoTxt;
            const std::string codigoC = "CT5-" + sufixo + "C/" + anoTxt;
            const Data assinatura(ano, mes, static_cast<int>(rnd.entre(1, 9)));
            const Data vigencia(ano, mes, static_cast<int>(rnd.entre(10, 28)));
            const Valor tipo = tipos[static_cast<std::size_t>(mes + k) % std::size(tipos)];
            {
                const Decimal valor = rnd.valor(20000, 900000);
                const bool semValor = mesDeTeste && k == 0;
                exec(cCon, {codigoA, 1, contratados[static_cast<std::size_t>(mes + k) % 3],
                            "PL-" + std::to_string(30 + mes) + "/" + anoTxt,
                            "EXECUÇÃO DE SERVIÇOS DE MANUTENÇÃO DAS ESCOLAS MUNICIPAIS - LOTE " + std::to_string(k + 1),
                            assinatura, vigencia, Data(ano, 12, 31), "DIÁRIO OFICIAL DO MUNICÍPIO",
                            Data(ano, mes, std::min(28, assinatura.dia() + 2)),
                            semValor ? Valor() : Valor(valor), tipo, "LEI Nº 8.666/93, ART. 23"});
                // Committed on two budget lines.
                const Decimal metade = parte(valor, 500);
                empenhar(fichaCusteio, Construtora, vigencia, metade, "OR", "MANUTENÇÃO DAS ESCOLAS - " + codigoA,
                         "3.3.90.39.00", codigoA);
                empenhar(custeio[static_cast<std::size_t>(mes * 3 + k + 1) % custeio.size()], Construtora, vigencia,
                         metade, "OR", "MANUTENÇÃO DAS ESCOLAS - " + codigoA, "3.3.90.39.00", codigoA);
                contratosComEmpenho.push_back(codigoA);
            }
            // Without commitments, not published, without end of validity.
            exec(cCon, {codigoB, 1, contratados[static_cast<std::size_t>(mes + k + 1) % 3], Valor(),
                        "ASSESSORIA TÉCNICA NA ELABORAÇÃO DE PROJETOS", assinatura, vigencia, Valor(), Valor(), Valor(),
                        rnd.valor(1000, 60000), tipos[static_cast<std::size_t>(mes + k + 3) % std::size(tipos)],
                        Valor()});
            // The chamber's, committed on its own line, and amended in the month.
            exec(cCon, {codigoC, 2, Construtora, Valor(), "REFORMA DO PLENÁRIO", assinatura, vigencia,
                        Data(ano, 12, 31), "DIÁRIO OFICIAL DO MUNICÍPIO", vigencia, rnd.valor(1000, 90000), "1",
                        Valor()});
            if (k == 0) {
                empenhar(custeioCamara[static_cast<std::size_t>(mes) % custeioCamara.size()], Construtora, vigencia,
                         rnd.valor(1000, 9000), "OR", "REFORMA DO PLENÁRIO", "3.3.90.39.00", codigoC);
                exec(cAdi, {codigoC, "1º TERMO ADITIVO", "PRORROGAÇÃO DE PRAZO", vigencia, Data(ano + 1, 6, 30),
                            rnd.valor(100, 5000)});
            }

            // The month's amendments: of this month's contract and of an earlier one, and
            // of the contract without commitments, which the court does not receive.
            const Data aditamento(ano, mes, static_cast<int>(rnd.entre(20, 28)));
            exec(cAdi, {codigoA, "TA Nº 01/" + anoTxt, "ACRÉSCIMO DE 25% - QUANTITATIVO", aditamento,
                        Valor(), mesDeTeste && k == 0 ? Valor() : Valor(rnd.valor(1000, 90000))});
            const std::string& anterior =
                contratosComEmpenho[static_cast<std::size_t>(rnd.entre(0, static_cast<long>(contratosComEmpenho.size()) - 1))];
            exec(cAdi, {anterior, "TERMO ADITIVO " + doisDigitos(mes), "PRORROGAÇÃO DE PRAZO POR DOZE MESES",
                        aditamento, Data(ano + 1, 12, 31), Decimal{0, 2}});
            exec(cAdi, {codigoB, "1", "REAJUSTE DE PREÇOS", aditamento, Valor(), rnd.valor(100, 900)});
        }
        // A contract of the Prefeitura without a start of validity: no month sends it.
        if (mes == 1) {
            exec(cCon, {"CT5-SEMVIGENCIA", 1, Construtora, Valor(), "CONTRATO SEM VIGÊNCIA INFORMADA", Valor(), Valor(),
                        Valor(), Valor(), Valor(), rnd.valor(1000, 9000), "1", Valor()});
        }
    }
}

// ----------------------------------------------------------------- regularisation, fuel, payables and transfers

// The end of the year's second stage of files, in January and in March: cash-book entries
// of earlier months the bank reconciled in the month, the fuel the "CMB" vehicles took on
// requisitions paid in the month, the payables of earlier years (partly paid or annulled
// before the year) with their cancellations in the month, and the transfers between the
// Prefeitura's accounts. Beside them what unit 1234 never sends (the chamber's entries
// and transfers, an account outside the court chart, other months, a vehicle without a
// destination, an ordinary budget line) and the odd cases: amounts left blank, fuels the
// court has no code for, transfers of every kind of document, without a cheque or from a
// cash account. Every entity's fuel and payables go to every unit.
// Keys: ORDCAI.REG and TRANSFERENCIA.NTRANSF from 1000000, DESPES.PKEMP from 1200000
// with NEMPG from 120000, DESDIS.FICHA, REQUI.REQUI, DESTINO.COD and
// CENTROCUSTO.CODCCUSTO from 1200000, DESFOR.CODIF 80000, CADEST.CADPRO "CMB...", plates
// "CMB...", DESCON accounts "MB-...". Its random numbers come from a stream of their own.
template <class Exec>
void inserirRegularizacaoCombustivelRestos(Transacao& t, Exec& exec, const OpcoesDemo& op) {
    const int ano = op.ano;
    Sorteio rnd(op.semente ^ 0x0870990ULL);
    const Valor nulo;
    const Decimal zero = centavos(0);
    const std::size_t escala = static_cast<std::size_t>(op.escala);

    // The bank accounts the earlier steps opened on accounts of the court chart.
    auto contasDe = [&](int empresa) {
        std::vector<std::string> v;
        Comando q(t,
                  "SELECT CONTA FROM DESCON WHERE EMPRESA = ? AND COALESCE(BANCO, '000') <> '000' AND EXISTS "
                  "(SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO = DESCON.BALCO_TCE) ORDER BY CONTA");
        q.abrir({empresa});
        while (q.proxima()) v.push_back(q[std::size_t{0}].texto());
        q.fechar();
        return v;
    };
    const std::vector<std::string> bancos = contasDe(1), bancosCamara = contasDe(2);
    if (bancos.size() < 2 || bancosCamara.empty())
        throw std::logic_error("Dados de demonstração incompletos para a regularização e as transferências.");
    auto banco = [&](std::size_t i) -> const std::string& { return bancos[i % bancos.size()]; };

    // A cash account of the Prefeitura on the chart's account, and a bank account whose
    // court account the chart does not hold.
    const std::string caixa = "MB-CAIXA", foraDoPlano = "MB-FORAPLANO";
    {
        Comando c(t,
                  "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, NOME_COMPLETO, BALCO, BALCO_TCE, "
                  "FONCODIGO) VALUES (?, 1, ?, ?, ?, ?, '111110', ?, '0000')");
        exec(c, {caixa, nulo, nulo, "CAIXA PEQUENO", "CAIXA PARA PEQUENAS DESPESAS - " + std::string(entidades()[0].nome),
                 "111110100"});
        exec(c, {foraDoPlano, "237", "0911-2", "CONTA ANTIGA", "CONTA DE PROGRAMA EXTINTO - " + std::string(entidades()[0].nome),
                 "111119900"});
    }

    // 087: cash-book entries of the months before, reconciled in January and in March.
    {
        Comando c(t,
                  "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CHEQN, NOME, DEBIT, CREDI, CONCILIADO, DTCONCILIA) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        int reg = 1000000;
        auto entrada = [&](const std::string& conta, Data dia, Valor cheque, const char* nome, Valor debito,
                           Valor credito, Data conciliacao) {
            exec(c, {reg++, conta, dia, cheque, nome, debito, credito, "S", conciliacao});
        };
        for (const int mes : {1, 3}) {
            for (std::size_t r = 0; r < escala; ++r) {
                const int d = static_cast<int>(r % 27);
                const Data antes = mes == 1 ? Data(ano - 1, 12, 1 + d) : Data(ano, 2, 1 + d);
                const Data muitoAntes = mes == 1 ? Data(ano - 1, 10, 1 + d) : Data(ano, 1, 1 + d);
                const Data noMes(ano, mes, 2 + d);
                const std::string& conta = banco(r);
                const std::string cheque = "CH-" + std::to_string(870000 + reg);
                // Sent: a cheque and a deposit the bank took in the month, a cash withdrawal.
                entrada(conta, antes, cheque, "CHEQUE COMPENSADO NO MÊS", zero, rnd.valor(100, 9000), noMes);
                entrada(conta, muitoAntes, nulo, "Depósito identificado\r\npelo banco no mês", rnd.valor(100, 9000),
                        zero, noMes);
                entrada(caixa, antes, nulo, "SUPRIMENTO DE CAIXA - ADIANTAMENTO", zero, rnd.valor(10, 500), noMes);
                // Not sent: entered and reconciled in the month, no amount, reconciled in a
                // later month, an account outside the chart, the chamber's account.
                entrada(conta, noMes, cheque + "-A", "LANÇADO E CONCILIADO NO MÊS", zero, rnd.valor(10, 900), noMes);
                entrada(conta, antes, nulo, "LANÇAMENTO SEM VALOR", zero, zero, noMes);
                entrada(conta, antes, nulo, "CONCILIADO NO MÊS SEGUINTE", rnd.valor(10, 900), zero,
                        Data(ano, mes + 1, 3));
                entrada(foraDoPlano, antes, nulo, "CONTA FORA DO PLANO", rnd.valor(10, 900), zero, noMes);
                entrada(bancosCamara[r % bancosCamara.size()], antes, nulo, "REPASSE DO DUODÉCIMO",
                        rnd.valor(1000, 9000), zero, noMes);
                // A credit typed without its amount: the sum is empty, the file sends zero.
                if (r == 0) entrada(conta, antes, nulo, "ESTORNO SEM VALOR INFORMADO", rnd.valor(10, 90), nulo, noMes);
            }
        }
    }

    // 095: transfers from the Prefeitura's accounts, of every kind of document, with and
    // without a cheque; the chamber's and February's are not sent.
    {
        Comando c(t,
                  "INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CONTAORIGEM, CONTADESTINO, VALOR, NOME, CHEQN, "
                  "TIPODOCFINAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        int n = 1000000;
        const Valor tipos[] = {1, 2, 3, 5, 6, 4, nulo};
        auto transferir = [&](const std::string& origem, const std::string& destino, Data dia, Valor valor, Valor cheque,
                              const Valor& tipo, const char* nome) {
            exec(c, {n++, dia, origem, destino, valor, nome, cheque, tipo});
        };
        for (const int mes : {1, 2, 3}) {
            for (std::size_t r = 0; r < escala; ++r) {
                const Data dia(ano, mes, 3 + static_cast<int>(r % 25));
                if (mes == 2) {
                    transferir(banco(r), banco(r + 1), dia, rnd.valor(100, 9000), "FEV", 2, "TRANSFERÊNCIA DE FEVEREIRO");
                    continue;
                }
                for (std::size_t k = 0; k < std::size(tipos); ++k) {
                    // No cheque (the transfer's number goes), a bank transfer code, a cheque.
                    const Valor cheque = k % 3 == 0   ? nulo
                                         : k % 3 == 1 ? Valor("TED " + std::to_string(40000 + n))
                                                      : Valor("CH 00" + std::to_string(5000 + n));
                    transferir(banco(r + k), banco(r + k + 1), dia, rnd.valor(100, 90000), cheque, tipos[k],
                               "Transferência entre contas\r\n- recursos próprios");
                }
                transferir(caixa, banco(r), dia, rnd.valor(10, 900), nulo, 2, "DEPÓSITO DO CAIXA NO BANCO");
                transferir(bancosCamara[r % bancosCamara.size()], caixa, dia, rnd.valor(100, 900), "CAM", 2,
                           "TRANSFERÊNCIA DA CÂMARA");
                if (r == 0) {
                    // Sent though its account is not in the chart; typed without its amount.
                    transferir(foraDoPlano, banco(r), dia, rnd.valor(100, 900), "ENCERRAMENTO", 2,
                               "ENCERRAMENTO DA CONTA ANTIGA");
                    transferir(banco(r), banco(r + 1), dia, nulo, "SEM VALOR", 3, "TRANSFERÊNCIA SEM VALOR INFORMADO");
                }
            }
        }
    }

    // 091: vehicles of every fuel, the court's and others, and the fuel requisitions paid
    // in January, February and March.
    {
        Comando cp(t, "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES (?, ?, 'LT')");
        exec(cp, {"CMB001", "GASOLINA COMUM"});
        exec(cp, {"CMB002", "ETANOL HIDRATADO"});
        exec(cp, {"CMB003", "ÓLEO DIESEL S10"});
        Comando cd(t, "INSERT INTO DESTINO (COD, NOME) VALUES (?, ?)");
        Comando cc(t, "INSERT INTO CENTROCUSTO (CODCCUSTO, DESCRICAO) VALUES (?, ?)");
        static const char* const setores[] = {"SECRETARIA MUNICIPAL DE SAÚDE", "SECRETARIA MUNICIPAL DE EDUCAÇÃO",
                                              "SECRETARIA DE OBRAS E SERVIÇOS PÚBLICOS"};
        static const char* const centros[] = {"FROTA DA SAÚDE", "TRANSPORTE ESCOLAR", "MÁQUINAS E CAMINHÕES"};
        for (int i = 0; i < 3; ++i) {
            exec(cd, {1200000 + i, setores[i]});
            exec(cc, {1200000 + i, centros[i]});
        }

        Comando cv(t, "INSERT INTO VEICULO (PLACA, MODELO, COMBUSTIVEL, ANO, DESTINO) VALUES (?, ?, ?, ?, ?)");
        Comando cr(t, "INSERT INTO REQUI (REQUI, DTPAG, CODCCUSTO) VALUES (?, ?, ?)");
        Comando ci(t,
                   "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2) VALUES (?, ?, ?, ?, ?, ?)");
        struct Veiculo {
            std::string placa;
            Valor combustivel;
            const char* item;
            int centro;
        };
        // Gasoline, alcohol, diesel, flex; then fuels the court has no code for.
        static const char* const combustiveis[] = {"G", "A", "D", "F", "E", "g", ""};
        static const char* const modelos[] = {"GOL 1.0", "UNO MILLE", "CAMINHÃO BAÚ", "SPIN 1.8", "MOTO ELÉTRICA",
                                              "KOMBI", "TRATOR"};
        std::vector<Veiculo> frota;
        for (std::size_t r = 0; r < escala; ++r) {
            for (std::size_t k = 0; k <= std::size(combustiveis); ++k) {
                const bool semCombustivel = k == std::size(combustiveis);  // fuel left null
                const std::size_t m = semCombustivel ? 0 : k;
                Veiculo v{"CMB" + std::to_string(10000 + frota.size()),
                          semCombustivel ? nulo : Valor(combustiveis[k]),
                          combustiveis[m][0] == 'D' ? "CMB003" : combustiveis[m][0] == 'A' ? "CMB002" : "CMB001",
                          static_cast<int>(1200000 + frota.size() % 3)};
                exec(cv, {v.placa, modelos[m], v.combustivel, ano - static_cast<int>(k), v.centro});
                frota.push_back(std::move(v));
            }
            // A vehicle whose destination is not on file: its requisitions are not sent.
            exec(cv, {"CMBSD" + std::to_string(r), "VAN", "D", ano - 3, 1299999});
        }
        // A backhoe whose fillings are typed without their value: its value goes as zero.
        exec(cv, {"CMB0000", "RETROESCAVADEIRA", "D", ano - 5, 1200002});
        int requi = 1200000;
        for (const int mes : {1, 2, 3}) {
            for (std::size_t i = 0; i < frota.size(); ++i) {
                const Veiculo& v = frota[i];
                const Data pago(ano, mes, 1 + static_cast<int>((i * 5) % 28));
                exec(cr, {requi, pago, v.centro});
                // Two fillings on one requisition: their litres and values are summed.
                for (int abastecimento = 0; abastecimento < 2; ++abastecimento) {
                    const long litros = rnd.entre(2000, 8000);  // in hundredths
                    exec(ci, {requi, v.item, v.placa, v.centro, centavos(litros),
                              centavos(litros * rnd.entre(450, 650) / 100)});
                }
                // Not counted: an item without quantity, without plate, not in stock.
                if (i % 4 == 0) {
                    exec(ci, {requi, v.item, v.placa, v.centro, zero, rnd.valor(1, 50)});
                    exec(ci, {requi, v.item, nulo, v.centro, rnd.valor(10, 50), rnd.valor(50, 300)});
                    exec(ci, {requi, "CMB999", v.placa, v.centro, rnd.valor(10, 50), rnd.valor(50, 300)});
                }
                ++requi;
            }
            exec(cr, {requi, Data(ano, mes, 15), 1200000});
            exec(ci, {requi, "CMB003", "CMBSD0", 1200000, rnd.valor(10, 90), rnd.valor(50, 500)});
            ++requi;
            exec(cr, {requi, Data(ano, mes, 20), 1200002});
            exec(ci, {requi, "CMB003", "CMB0000", 1200002, rnd.valor(50, 150), nulo});
            ++requi;
        }
    }

    // 092 and 093: the payables' budget lines (account 3211) of the Prefeitura and of the
    // chamber, and an ordinary line; commitments of earlier years, paid and annulled in
    // part before the year, and their cancellations in January, February and March.
    {
        Comando cf(t, "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO) VALUES (?, ?, ?, ?)");
        exec(cf, {80000, "CONSTRUTORA DOS RESTOS LTDA", cnpjValido(80000123), "RUA DO PORTO, 87"});
        enum Ficha { Restos = 1200000, RestosRoyalties, RestosCamara, Ordinaria };
        Comando cl(t,
                   "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, FONCODIGO, "
                   "DOTAC, EXTRA, BALCO, BALCO_TCE, COD_TCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'S', ?, ?, ?)");
        exec(cl, {Restos, 1, "02", "06", "0601", "020601", "04", "122", "0000", "321101", "2.1.3.1.1.01.00",
                  "2.1.3.1.1.01.00"});
        exec(cl, {RestosRoyalties, 1, "02", "05", "0501", "020501", "15", "451", "0042", "321102", "2.1.3.1.1.02.00",
                  "2.1.3.1.1.02.00"});
        exec(cl, {RestosCamara, 2, "01", "01", "0101", "010101", "01", "031", "0000", "321101", "2.1.3.1.1.01.00",
                  "2.1.3.1.1.01.00"});
        exec(cl, {Ordinaria, 1, "02", "06", "0601", "020601", "04", "122", "0000", "332110", "3.3.2.1.1.01.00",
                  "3.3.2.1.1.01.00"});

        Comando ce(t,
                   "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU, CATEC, "
                   "ANO_RESTO, FRC, CFPRO_ANT, CATEC_ANT) VALUES (?, ?, ?, ?, 80000, ?, ?, 'OR', ?, ?, ?, ?, ?, ?)");
        Comando cp(t, "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, DTLAN, VALOR, CONTA, CHEQN) VALUES (?, ?, ?, ?, ?, ?)");
        int pkemp = 1200000, nempg = kPrimeiroNempgRestos;
        struct Resto {
            int pkemp, nempg, ficha, ano;
            const char *frc, *cfpro, *catec;
        };
        auto inscrever = [&](int ficha, int anoResto, const char* frc, const char* cfpro, const char* catec,
                             Decimal valor, const char* produ) {
            Resto r{pkemp++, nempg++, ficha, anoResto, frc, cfpro, catec};
            const Data dia(anoResto, 1 + static_cast<int>(rnd.entre(0, 11)), static_cast<int>(rnd.entre(1, 28)));
            exec(ce, {r.pkemp, nulo, r.nempg, ficha, dia, valor, produ, std::string(catec) + ".00", anoResto, frc, cfpro,
                      catec});
            return r;
        };
        auto movimentar = [&](const Resto& r, Data dia, Decimal valor) {
            exec(ce, {pkemp++, r.pkemp, r.nempg, r.ficha, dia, valor, "CANCELAMENTO DE RESTOS A PAGAR",
                      std::string(r.catec) + ".00", r.ano, r.frc, r.cfpro, r.catec});
        };
        for (std::size_t i = 0; i < escala; ++i) {
            // Left to pay at the start of the year; the first partly paid before it (the
            // file sends the commitment's whole amount).
            const Resto a = inscrever(Restos, ano - 1, "0001", "12.361.0003", "3.3.90.30", rnd.valor(1000, 90000),
                                      "MATERIAL DE CONSUMO PARA AS ESCOLAS");
            exec(cp, {a.pkemp, a.nempg, Data(ano - 1, 12, 20), rnd.valor(100, 900), banco(i), "CH-RP"});
            const Resto b = inscrever(Restos, ano - 1, "0001", "12.361.0003", "3.3.90.30", rnd.valor(1000, 90000),
                                      "MERENDA ESCOLAR");
            const Resto c = inscrever(RestosRoyalties, ano - 2, "0042", "15.451.0010", "4.4.90.51",
                                      rnd.valor(10000, 900000), "Pavimentação de vias\r\n(saldo da obra)");
            const Resto camara = inscrever(RestosCamara, ano - 1, "0000", "01.031.0001", "3.3.90.39",
                                           rnd.valor(1000, 9000), "SERVIÇOS GRÁFICOS DA CÂMARA");
            // Paid, or annulled, in full before the year; a commitment of an ordinary line.
            const Decimal pago = rnd.valor(1000, 9000);
            const Resto d = inscrever(Restos, ano - 1, "0002", "10.301.0002", "3.3.90.30", pago, "MEDICAMENTOS");
            exec(cp, {d.pkemp, d.nempg, Data(ano - 1, 12, 28), pago, banco(i), "CH-RP"});
            const Decimal anulado = rnd.valor(1000, 9000);
            const Resto e = inscrever(Restos, ano - 1, "0002", "10.301.0002", "3.3.90.30", anulado, "EXAMES");
            movimentar(e, Data(ano - 1, 12, 30), Decimal{-anulado.valor, 2});
            inscrever(Ordinaria, ano - 1, "0000", "04.122.0001", "3.3.90.39", rnd.valor(100, 900), "NÃO É RESTO");

            // Cancellations: two of one day and kind (summed), the chamber's, February's.
            for (const int mes : {1, 3}) {
                const Data dia(ano, mes, 10 + static_cast<int>(i % 15));
                movimentar(a, dia, Decimal{-rnd.valor(1, 90).valor, 2});
                movimentar(b, dia, Decimal{-rnd.valor(1, 90).valor, 2});
                movimentar(c, Data(ano, mes, 28), Decimal{-rnd.valor(100, 900).valor, 2});
                movimentar(camara, dia, Decimal{-rnd.valor(10, 90).valor, 2});
            }
            movimentar(c, Data(ano, 2, 14), Decimal{-rnd.valor(100, 900).valor, 2});
        }
    }
}

// ----------------------------------------------------------------- agreements and works

// The agreements of the year with their participants and amendments, the register of
// works inspectors, and the works of the year with their inspectors, measurements and
// contracts. Every month the Prefeitura signs agreements, some linked to two of its
// commitments, and amends them (an end date early in a month, one without end date); it
// contracts works dated in the month, one dated in the month before and one contracted in
// the month before, of every court work type and of types the court's table does not
// know. The odd cases come every month: an agreement without a registered participant,
// one whose participant is missing from the creditors, one without amount and its
// amendment without amount; a work whose unit does not begin with a number, one without
// quantity, one without amount, a situation that is no digit, a measurement without
// amount. The Câmara's agreements and works, and the Prefeitura's agreements linked only
// to other entities' commitments, never reach unit 1234's files (the latter reach 070
// and 071 but not 072). The agreements are linked to commitments of the year by link
// group and code, which no other file reads. Keys: CADCONV and CADCONVADITAMENTO,
// CADOBRA, CADOBRAFISCAL, CADOBRAMEDICAO by identity, their codes beginning "CV7-" and
// "OB7-"; CADFISCAL "F7-..."; DESFOR.CODIF 75000-79999 (then 404999..); the works' contracts (CONTRATOS,
// by identity) "OB7-C..." without start of validity, so no contract file takes them.
template <class Exec>
void inserirConveniosObras(Transacao& t, Exec& exec, const OpcoesDemo& op) {
    const int ano = op.ano;
    const int escala = op.escala;
    // A sequence of its own: the data of the other files does not move with it.
    Sorteio rnd(op.semente ^ 0x0680860086ULL);
    auto dia = [&](int mes, int d) { return Data(ano, mes, std::min(28, std::max(1, d))); };
    auto mesAnterior = [&](int mes, int d) { return mes == 1 ? Data(ano - 1, 12, d) : Data(ano, mes - 1, d); };
    // Another day of the month of `d`.
    auto noMesDe = [](Data d, int outro) { return Data(d.ano(), d.mes(), std::min(28, std::max(1, outro))); };
    auto numero = [](const char* prefixo, int n) {
        std::string s = std::to_string(n);
        return std::string(prefixo) + std::string(s.size() < 5 ? 5 - s.size() : 0, '0') + s;
    };

    // Participants of the agreements: associations and foundations, people, one without
    // document.
    std::vector<int> participantes;
    {
        Comando c(t, "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO) VALUES (?, ?, ?, ?)");
        const int n = 3 * escala + 3;
        for (int i = 0; i < n; ++i) {
            const int codif = codifParticipante(i);
            std::string nome;
            Valor insmf;
            switch (i % 4) {
                case 0:
                    nome = "ASSOCIAÇÃO DE MORADORES DO BAIRRO " + std::to_string(i + 1);
                    insmf = cnpjValido(7500000 + 41L * i);
                    break;
                case 1:
                    nome = "FUNDAÇÃO D'ÁVILA DE APOIO À CULTURA " + std::to_string(i + 1);
                    insmf = cnpjValido(7600000 + 43L * i);
                    break;
                case 2:
                    nome = "JOANA MARIA DOS SANTOS " + std::to_string(i + 1);
                    insmf = cpfValido(75000000 + 47L * i);
                    break;
                default:
                    nome = "GRUPO DE CAPOEIRA SÃO BENTO " + std::to_string(i + 1);
                    if (i != 3) insmf = cpfValido(76000000 + 53L * i);
            }
            exec(c, {codif, nome, insmf, "RUA DOS CONVÊNIOS, " + std::to_string(i + 1)});
            participantes.push_back(codif);
        }
    }
    const int participanteInexistente = 79999;

    // The commitments the agreements are linked to, the Prefeitura's and the other
    // entities', each linked once.
    std::vector<int> empenhosPrefeitura, empenhosOutras;
    {
        Comando q(t,
                  "SELECT D.PKEMP, B.EMPRESA FROM DESPES D INNER JOIN DESDIS B ON B.FICHA = D.FICHA WHERE D.PKEMP "
                  "BETWEEN 1 AND 499999 AND B.EXTRA = 'N' AND D.VINGRUPO IS NULL ORDER BY D.PKEMP");
        q.abrir();
        while (q.proxima())
            (q["EMPRESA"].inteiro() == 1 ? empenhosPrefeitura : empenhosOutras)
                .push_back(static_cast<int>(q["PKEMP"].inteiro()));
    }
    Comando vinculo(t, "UPDATE DESPES SET VINGRUPO = ?, VINCODIGO = ? WHERE PKEMP = ?");
    std::size_t proximoPrefeitura = 0, proximoOutras = 0;
    auto vincular = [&](const std::string& grupo, const std::string& codigo, bool prefeitura) {
        const std::vector<int>& v = prefeitura ? empenhosPrefeitura : empenhosOutras;
        std::size_t& i = prefeitura ? proximoPrefeitura : proximoOutras;
        if (i >= v.size())
            throw std::runtime_error("A demonstração não tem empenhos bastantes para os vínculos dos convênios.");
        vinculo.executar({grupo, codigo, v[i++]});
    };

    // The register of works inspectors; the second has neither CREA nor CPF.
    std::vector<std::string> fiscais;
    {
        Comando c(t, "INSERT INTO CADFISCAL (CODIGO, NOME, CREA, CPF) VALUES (?, ?, ?, ?)");
        const int n = std::min(2 * escala + 2, 9999);
        for (int i = 0; i < n; ++i) {
            std::string codigo = "F7-" + std::to_string(1000 + i);
            const bool incompleto = i == 1;
            exec(c, {codigo, "ENGENHEIRO FISCAL D'OBRAS " + std::to_string(i + 1),
                     incompleto ? Valor() : Valor("BA-" + std::to_string(70000 + i) + "/D"),
                     incompleto ? Valor() : Valor(cpfValido(77000000 + 59L * i))});
            fiscais.push_back(std::move(codigo));
        }
    }
    auto fiscal = [&](int n) { return fiscais[static_cast<std::size_t>(n) % fiscais.size()]; };

    Comando cConv(t,
                  "INSERT INTO CADCONV (CONVENIO, NUMCONV, EMPRESA, CODIF, NOME, ESPECIF, DATA, DTVENC, DTPUB, "
                  "LEGISLACAONUM, VALOR, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Comando cAdit(t,
                  "INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR) "
                  "VALUES (?, ?, ?, ?, ?, ?)");
    Comando cObra(t,
                  "INSERT INTO CADOBRA (NUMERO, EMPRESA, DATA, DESCRICAO, PRAZO, DATACON, DATAREC, DATAINI, SITUACAO, "
                  "VALOR, NUMLIC, JUSTIFICATIVA, CONTRATO, LOCALIZACAO, CEP, BAIRRO, FUNCAO, TIPO, UNIDADE, QUANT) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Comando cFiscal(t, "INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, DTINI, DTFIM) VALUES (?, ?, ?, ?)");
    Comando cMedicao(t,
                     "INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, DTINI, DTFIM, DTMED, VALOR, NOTA, DTNOTA, "
                     "NUMFISCAL1, NUMFISCAL2, CPF, NOME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Comando cContrato(t,
                      "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, OBJETO, VALCON, NUMOBRA) VALUES (?, ?, ?, ?, ?, "
                      "?)");

    static const char* const funcoes[] = {"CONCEDENTE", "CONVENENTE", "INTERVENIENTE", "EXECUTOR"};
    static const char* const objetos[] = {
        "Construção de quadra poliesportiva na Escola Municipal São José",
        "Transporte escolar dos alunos da zona rural\r\nconforme plano de trabalho",
        "Apoio às ações de atenção básica à saúde - PSF",
        "Aquisição de gêneros para a merenda escolar d'Escola Rural",
    };
    int convenios = 0;
    // An agreement signed on `data`, linked to `vinculos` commitments of the Prefeitura (or
    // of the other entities), with its amendments.
    struct Aditivo {
        Data dtlan;
        Valor encerramento;
        Valor valor;
    };
    auto convenio = [&](int empresa, Valor codif, Data data, Valor valor, int vinculos, bool vinculoPrefeitura,
                        const std::vector<Aditivo>& aditivos) {
        const int n = ++convenios;
        const std::string codigo = numero("CV7-", n);
        const std::string vincodigo = numero("CV7", n);
        exec(cConv, {codigo, codigo + "/" + std::to_string(ano), empresa, codif, funcoes[n % 4],
                     std::string(objetos[n % 4]) + " - termo " + std::to_string(n), data,
                     Data(data.ano() + 1, data.mes(), data.dia()),
                     n % 3 == 2 ? Valor() : Valor(dia(data.mes(), data.dia() + 3)),
                     "LEI MUNICIPAL Nº " + std::to_string(1300 + n) + "/" + std::to_string(ano), valor, "7",
                     vincodigo});
        for (int i = 0; i < vinculos; ++i) vincular("7", vincodigo, vinculoPrefeitura);
        int termo = 0;
        for (const Aditivo& a : aditivos)
            exec(cAdit, {codigo, "TA-" + std::to_string(++termo) + "/" + std::to_string(ano),
                         "Prorrogação do prazo de vigência\r\ne acréscimo de valor - termo " + std::to_string(termo),
                         a.dtlan, a.encerramento, a.valor});
    };

    static const char* const tipos[] = {
        "25 - PAVIMENTAÇÃO", "26 - EDIFICAÇÃO", "27 - SANEAMENTO", "28 - DRENAGEM", "29 - ILUMINAÇÃO",
        "30 - PONTES E VIADUTOS", "31 - ESTRADAS VICINAIS", "32 - OUTRAS", "24 - REFORMA", "33 - PRAÇAS", "",
    };
    static const char* const situacoes[] = {"1 - EM ANDAMENTO", " 2 - CONCLUÍDA", "3 - PARALISADA", "EM LICITAÇÃO"};
    static const char* const unidades[] = {"01 - M2", "05 - M3", "12 - KM", "7 - UNIDADE"};
    static const char* const bairros[] = {"CENTRO", "BAIRRO NOVO", "SÃO JOÃO", "ALTO DA BOA VISTA"};
    int obras = 0, contratos = 0;
    // A work with its inspectors, measurements and contract. `estranho` picks the odd
    // case it carries: 1 a unit that is no number, 2 no quantity, 3 no amount, 4 a
    // measurement without amount.
    auto obra = [&](int empresa, Data data, Data datacon, int estranho) {
        const int n = ++obras;
        const std::string num = numero("OB7-", n);
        const bool comContrato = n % 4 != 3;
        exec(cObra, {num, empresa, data,
                     "Obra de " + std::string(tipos[n % std::size(tipos)]) + "\r\nno bairro " + bairros[n % 4] +
                         " - etapa " + std::to_string(n),
                     static_cast<int>(rnd.entre(90, 720)), datacon, n % 5 == 0 ? Valor(noMesDe(datacon, 28)) : Valor(),
                     noMesDe(datacon, datacon.dia() + 2), situacoes[n % std::size(situacoes)],
                     estranho == 3 ? Valor() : Valor(rnd.valor(50000, 3000000)),
                     "7" + std::to_string(100 + n % 900) + "/" + std::to_string(ano),
                     "Necessidade de atender à população do bairro " + std::string(bairros[(n + 1) % 4]),
                     comContrato ? "S" : "N", "RUA " + std::to_string(n) + " DE JULHO, S/N", "45990-000",
                     bairros[n % 4], n % 2 ? "15.451.0012" : "12.361", tipos[n % std::size(tipos)],
                     estranho == 1 ? Valor("M2 - METRO QUADRADO") : Valor(unidades[n % std::size(unidades)]),
                     estranho == 2 ? Valor() : Valor(Decimal{rnd.entre(1000, 90000000), 3})});
        exec(cFiscal, {num, fiscal(n), data, n % 2 ? Valor() : Valor(Data(ano, 12, 31))});
        if (n % 2 == 0) exec(cFiscal, {num, fiscal(n + 1), data, Valor()});
        const int medicoes = 1 + n % 2;
        for (int m = 1; m <= medicoes; ++m) {
            const bool semValor = estranho == 4 && m == 1;
            exec(cMedicao, {num, std::to_string(m), noMesDe(data, 1), data, noMesDe(data, data.dia() + 1),
                            semValor ? Valor() : Valor(rnd.valor(1000, 200000)),
                            "NF-" + std::to_string(7000 + n * 3 + m), noMesDe(data, data.dia() + 1), fiscal(n),
                            m == 2 ? Valor(fiscal(n + 1)) : Valor(), cpfValido(78000000 + 61L * n),
                            "RESPONSÁVEL TÉCNICO D'OBRA " + std::to_string(n)});
        }
        if (comContrato)
            exec(cContrato, {numero("OB7-C", ++contratos), empresa,
                             participantes[static_cast<std::size_t>(n) % participantes.size()],
                             "EXECUÇÃO DA OBRA " + num, rnd.valor(50000, 3000000), num});
    };

    for (int mes = 1; mes <= 12; ++mes) {
        // The Prefeitura's agreements of the month, every other one linked to two of its
        // commitments; each amended in the month.
        for (int k = 0; k <= escala; ++k) {
            const Data data = dia(mes, 1 + (k * 7 + mes) % 25);
            const Data depois = dia(mes, data.dia() + 2);
            std::vector<Aditivo> aditivos = {{depois, Data(ano + 1, 1 + k % 12, 1 + k % 9), rnd.valor(1000, 90000)}};
            if (k % 2 == 1) aditivos.push_back({dia(mes, data.dia() + 3), Valor(), rnd.valor(1000, 90000)});
            if (k % 3 == 2) aditivos.push_back({dia(mes, 28), Data(ano, 12, 20 + k % 10), rnd.valor(1000, 90000)});
            convenio(1, participantes[static_cast<std::size_t>(mes * 7 + k) % participantes.size()], data,
                     rnd.valor(20000, 2000000), k % 2 == 0 ? 2 : 1, true, aditivos);
        }
        // Without participant, with a participant the creditors do not hold, without
        // amount (and its amendment too).
        convenio(1, Valor(), dia(mes, 10), rnd.valor(5000, 50000), 1, true, {});
        convenio(1, participanteInexistente, dia(mes, 11), rnd.valor(5000, 50000), 1, true, {});
        convenio(1, participantes.front(), dia(mes, 12), Valor(), 1, true,
                 {{dia(mes, 13), Data(ano + 1, 2, 3), Valor()}});
        // Linked only to other entities' commitments: its amendment is not the unit's.
        convenio(1, participantes.back(), dia(mes, 14), rnd.valor(5000, 50000), 1, false,
                 {{dia(mes, 15), Data(ano + 1, 3, 4), rnd.valor(1000, 9000)}});
        // The Câmara's.
        convenio(2, participantes.front(), dia(mes, 16), rnd.valor(5000, 50000), 1, false,
                 {{dia(mes, 17), Data(ano + 1, 4, 5), rnd.valor(1000, 9000)}});

        // Works dated and contracted in the month, the odd ones first; one contracted in
        // the month but dated in the month before, one the reverse; the Câmara's.
        for (int k = 0; k < escala + 4; ++k) obra(1, dia(mes, 2 + k % 20), dia(mes, 3 + k % 20), k < 4 ? k + 1 : 0);
        obra(1, mesAnterior(mes, 20), dia(mes, 5), 0);
        obra(1, dia(mes, 6), mesAnterior(mes, 21), 0);
        obra(2, dia(mes, 7), dia(mes, 7), 0);
    }
}

// ----------------------------------------------------------------- court tables and annexes

PacoteDados pacote(std::vector<Campo> campos) {
    PacoteDados p;
    p.campos = std::move(campos);
    return p;
}

void tabelasTce(const fs::path& td, int ano) {
    using courttables::campoInteiro;
    using courttables::campoReal;
    using courttables::campoTexto;
    const std::string a = std::to_string(ano);

    PacoteDados plano = pacote({campoTexto("ANO", 4), campoTexto("CODIGO", 30), campoTexto("DESCRICAO", 255),
                                campoInteiro("SEQ"), campoTexto("TIPO", 1)});
    for (const Conta& k : planoDeContas())
        if (k.naTabelaTce)
            plano.linhas.push_back({a, k.codigoTce, std::string(k.titulo), std::to_string(k.seq),
                                std::string(k.tipo == 'A' ? "S" : "N")});
    courttables::gravarPacoteDados(plano, td / "PLANO_CONTAS_2012_BA.XML");

    PacoteDados rec = pacote({campoTexto("ANO", 4), campoTexto("CODIGO", 30), campoTexto("DESCRICAO", 255),
                              campoTexto("TIPO", 1)});
    for (const ItemReceita& r : receitas()) {
        const std::string c = digitos(r.tce);
        // The heading of each item (its first four digits), which takes no postings.
        const std::string pai = c.substr(0, 4) + "0000";
        bool existe = false;
        for (const auto& l : rec.linhas) existe = existe || (l[1] && *l[1] == pai);
        if (!existe) rec.linhas.push_back({a, pai, std::string("RECEITAS ") + r.nome, std::string("N")});
        rec.linhas.push_back({a, c, std::string(r.nome), std::string("S")});
    }
    courttables::gravarPacoteDados(rec, td / "ESP_RECEITA_2012_BA.XML");

    PacoteDados desp = pacote({campoTexto("ANO", 4), campoTexto("CODIGO", 30), campoTexto("DESCRICAO", 255),
                               campoTexto("TIPO", 1)});
    for (const ElementoDespesa& d : despesas()) {
        desp.linhas.push_back({a, digitos(d.codigo), std::string(d.nome), std::string("S")});
        for (const Desdobro& x : desdobros())
            if (x.naTabelaTce && std::string(x.elemento) == d.codigo)
                desp.linhas.push_back({a, catecDe(d, x.desdobro), std::string(x.nome), std::string("S")});
    }
    courttables::gravarPacoteDados(desp, td / "ESP_DESPESA_2012_BA.XML");

    PacoteDados fon = pacote({campoTexto("ANO", 4), campoInteiro("CODIGO"), campoTexto("DESCRICAO", 80)});
    for (const FonteTce& f : fontesTce())
        fon.linhas.push_back({a, std::to_string(f.codigo), std::string(f.descricao)});
    courttables::gravarPacoteDados(fon, td / "FONTE_RECURSO_2012_BA.XML");
}

std::string real(const Decimal& d) { return d.texto(); }

// The budget guidelines law's annexes keep the rows of earlier laws beside those of the
// exercise; the files send only the exercise's.
void anexosLdo(const fs::path& dados, int ano, Sorteio& rnd) {
    using courttables::campoInteiro;
    using courttables::campoReal;
    using courttables::campoTexto;
    const std::string a = std::to_string(ano);
    const std::string anterior = std::to_string(ano - 1);

    PacoteDados riscos = pacote({campoInteiro("COD"), campoTexto("DESC1", 50), campoReal("VANO1"),
                                 campoTexto("DESC2", 50), campoReal("VANO2"), campoInteiro("ANO"),
                                 campoTexto("SQL", 256), campoTexto("TOT", 256)});
    static const char* r1[] = {"DEMANDAS JUDICIAIS", "DÍVIDAS EM PROCESSO DE RECONHECIMENTO", "FRUSTRAÇÃO DE ARRECADAÇÃO"};
    static const char* r2[] = {"ABERTURA DE CRÉDITOS ADICIONAIS", "REDUÇÃO DE DESPESAS DISCRICIONÁRIAS",
                               "LIMITAÇÃO DE EMPENHO"};
    for (int i = 0; i < 3; ++i)
        riscos.linhas.push_back({std::to_string(i + 1), std::string(r1[i]), real(rnd.valor(10000, 200000)),
                                 std::string(r2[i]), real(rnd.valor(10000, 200000)), a, std::string(), std::string()});
    riscos.linhas.push_back({std::string("1"), std::string("DEMANDAS JUDICIAIS"), real(rnd.valor(10000, 200000)),
                             std::string("ABERTURA DE CRÉDITOS ADICIONAIS"), real(rnd.valor(10000, 200000)), anterior,
                             std::string(), std::string()});
    courttables::gravarPacoteDados(riscos, dados / "LDORISCO.XML");

    PacoteDados ren = pacote({campoInteiro("ANO"), campoTexto("SQL", 256), campoTexto("TOT", 256), campoInteiro("COD"),
                              campoTexto("SETOR", 50), campoTexto("TRIBUTO", 50), campoReal("VANO1"),
                              campoReal("VANO2"), campoReal("VANO3"), campoTexto("COMPE", 15)});
    static const char* setores[] = {"INDÚSTRIA", "COMÉRCIO", "SERVIÇOS"};
    static const char* tributos[] = {"ISS", "IPTU", "TAXA DE LICENÇA"};
    for (int i = 0; i < 3; ++i)
        ren.linhas.push_back({a, std::string(), std::string(), std::to_string(i + 1), std::string(setores[i]),
                              std::string(tributos[i]), real(rnd.valor(5000, 80000)), real(rnd.valor(5000, 80000)),
                              real(rnd.valor(5000, 80000)), std::string("AUMENTO DE BASE")});
    // A waiver that starts only next year: nothing is waived in the exercise.
    ren.linhas.push_back({a, std::string(), std::string(), std::string("4"), std::string("AGRICULTURA FAMILIAR"),
                          std::string("ITBI"), real(Decimal{0, 2}), real(rnd.valor(5000, 80000)),
                          real(rnd.valor(5000, 80000)), std::string("AUMENTO DE BASE")});
    ren.linhas.push_back({anterior, std::string(), std::string(), std::string("1"), std::string("INDÚSTRIA"),
                          std::string("ISS"), real(rnd.valor(5000, 80000)), real(rnd.valor(5000, 80000)),
                          real(rnd.valor(5000, 80000)), std::string("AUMENTO DE BASE")});
    courttables::gravarPacoteDados(ren, dados / "LDORENUNCIA.XML");

    PacoteDados metas = pacote({campoInteiro("ANO"), campoTexto("SQL", 256), campoTexto("TOT", 256),
                                campoInteiro("COD"), campoTexto("ESP", 50), campoReal("VCRRA"), campoReal("VCSTA"),
                                campoReal("VPIBA"), campoReal("VCRRB"), campoReal("VCSTB"), campoReal("VPIBB"),
                                campoReal("VCRRC"), campoReal("VCSTC"), campoReal("VPIBC")});
    static const char* esp[] = {"RECEITA TOTAL", "RECEITAS PRIMÁRIAS", "DESPESA TOTAL", "DESPESAS PRIMÁRIAS",
                                "RESULTADO PRIMÁRIO", "RESULTADO NOMINAL", "DÍVIDA PÚBLICA CONSOLIDADA",
                                "DÍVIDA CONSOLIDADA LÍQUIDA"};
    auto meta = [&](const std::string& anoMeta, int cod) {
        std::vector<courttables::Valor> l = {anoMeta, std::string(), std::string(), std::to_string(cod),
                                             std::string(esp[cod - 1])};
        for (int k = 0; k < 9; ++k) l.push_back(real(rnd.valor(100000, 90000000)));
        metas.linhas.push_back(l);
    };
    // The exercise's law sets no nominal result target (code 6): the file sends 0 for it.
    for (int cod = 1; cod <= 8; ++cod)
        if (cod != 6) meta(a, cod);
    for (int cod = 1; cod <= 8; ++cod) meta(anterior, cod);
    courttables::gravarPacoteDados(metas, dados / "LDOMETAS.XML");
}

// The local chart of each entity as the send-date screen of the accounting accounts shows
// it (CONPLA_ORLA, read by no court file): dates before, at and after the exercise's first
// month, and one account not yet dated.
void inserirElencoOrla(Conexao& con, int ano) {
    struct C {
        const char* balco;
        const char* titulo;
        const char* dc;
        Data data;
    };
    const C contas[] = {
        {"111101", "CAIXA", "D", Data(ano, 1, 15)},
        {"111201", "BANCOS CONTA MOVIMENTO", "D", Data(ano - 1, 3, 3)},
        {"111202", "BANCOS CONTA VINCULADA", "D", Data(ano, 2, 1)},
        {"112101", "CRÉDITOS TRIBUTÁRIOS A RECEBER", "D", Data()},
        {"211101", "SALÁRIOS E REMUNERAÇÕES A PAGAR", "C", Data(ano, 1, 1)},
        {"213101", "FORNECEDORES NACIONAIS", "C", Data(ano, 3, 1)},
    };
    Transacao t(con);
    Comando c(t, "INSERT INTO CONPLA_ORLA (EMPRESA, BALCO, TITCO, D_C, TIPO, DT_INSERIR) VALUES (?, ?, ?, ?, 'A', ?)");
    for (const Ent& e : entidades())
        for (const C& k : contas) c.executar({e.empresa, k.balco, k.titulo, k.dc, Valor(k.data)});
    t.commit();
}

}  // namespace

ResumoDemo construirDemo(const fs::path& pastaDada, const OpcoesDemo& op,
                         const std::function<void(const std::string&)>& progresso) {
    auto passo = [&](const std::string& s) {
        if (progresso) progresso(s);
    };
    if (op.escala < 1) throw std::runtime_error("A escala deve ser um número inteiro a partir de 1.");
    if (op.escala > kEscalaMaxima)
        throw std::runtime_error("A escala da demonstração vai até " + std::to_string(kEscalaMaxima) +
                                 ": a partir de " + std::to_string(kEscalaMaxima + 1) +
                                 " a numeração das licitações do ano alcança a dos processos citados pelos empenhos.");
    const fs::path pasta = fs::absolute(pastaDada).lexically_normal();
    prepararPasta(pasta);
    const std::string ano = std::to_string(op.ano);
    const fs::path dados = pasta / ("ARQ" + ano);
    const fs::path td = pasta / "TABDEF";
    fs::create_directories(dados);
    fs::create_directories(td);

    passo("orla.ini");
    std::string base = pasta.string();
    if (base.empty() || base.back() != fs::path::preferred_separator) base += sep();
    escreverTexto(pasta / "orla.ini", "[ORLA]\r\nAno=" + ano + "\r\nServidor=\r\nCaminho_Base_Dados=" + base +
                                          "\r\nDiretorio_Servidor=" + base + "\r\nDLL=\r\n");

    Sorteio rnd(op.semente);
    ResumoDemo r;
    r.pasta = pasta;
    r.banco = dados / ("ORLA" + ano + ".FDB");

    passo("base de dados " + r.banco.string());
    database::ParametrosConexao p;
    p.banco = r.banco.string();
    p.usuario = kUsuarioDono;
    {
        Conexao con = schema::criarBanco(p);
        passo("dados do exercício (escala " + std::to_string(op.escala) + ")");
        r.linhas = inserirBanco(con, op, rnd);
        inserirElencoOrla(con, op.ano);
    }

    passo("tabelas do TCM em " + td.string());
    tabelasTce(td, op.ano);
    passo("anexos da LDO em " + dados.string());
    anexosLdo(dados, op.ano, rnd);
    return r;
}

}  // namespace siga::demo
