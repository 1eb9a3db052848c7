#include "demo.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "courttables/datapacket.h"
#include "database/conexao.h"
#include "esquema.h"
#include "format/decimal.h"
#include "format/utf8.h"

namespace fs = std::filesystem;
using siga::courttables::Campo;
using siga::courttables::PacoteDados;
using siga::database::Comando;
using siga::database::Conexao;
using siga::database::Transacao;
using siga::database::Valor;
using siga::format::Data;
using siga::format::Decimal;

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
    std::string codigoTce;  // court code
    int seq;                // court sequence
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
    };
    std::vector<Conta> r;
    int seq = 0;
    for (const C& c : base) r.push_back({c.balco, c.titulo, c.tipo, c.grupo, c.dc, codigoTceDe(c.balco), ++seq});
    return r;
}

// Ancestors of a local code, level 1 upwards (the synthetic accounts it belongs to).
std::vector<std::string> ancestrais(const std::string& balco, const std::vector<Conta>& plano) {
    std::vector<std::string> r;
    for (const Conta& c : plano)
        if (c.tipo == 'S' && c.balco.size() < balco.size() && balco.compare(0, c.balco.size(), c.balco) == 0)
            r.push_back(c.balco);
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

struct ItemReceita {
    const char* codre;  // local code
    const char* nome;
    const char* tce;    // court code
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
    };
    return d;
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

// ----------------------------------------------------------------- database

long inserirBanco(Conexao& con, const OpcoesDemo& op, Sorteio& rnd) {
    long linhas = 0;
    Transacao t(con);
    auto exec = [&](Comando& c, const std::vector<Valor>& v) {
        c.executar(v);
        ++linhas;
    };

    {
        Comando c(t, "INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC, CIDADE, UF) VALUES (?, ?, ?, ?, ?, ?)");
        exec(c, {std::to_string(op.ano), "PREFEITURA MUNICIPAL DE SANTA LUZIA DO SUL", "PRAÇA DA MATRIZ, 1 - CENTRO",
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

    // Chart of accounts of the court-related plan.
    const std::vector<Conta> plano = planoDeContas();
    {
        Comando c(t,
                  "INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, SEQ_TCE, TIPO, GRUPO, D_C, N1, N2, N3, N4, N5, "
                  "N6, N7) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const Conta& k : plano) {
            std::vector<Valor> v = {k.balco, k.titulo, k.codigoTce, std::to_string(k.seq), std::string(1, k.tipo),
                                    std::string(1, k.grupo), std::string(1, k.dc)};
            std::vector<std::string> anc = ancestrais(k.balco, plano);
            for (std::size_t n = 0; n < 7; ++n) v.push_back(n < anc.size() ? Valor(anc[n]) : Valor());
            exec(c, v);
        }
    }

    // Bank accounts of each entity, linked to the bank accounts of the chart.
    const int contasPorEntidade = 3 * op.escala;
    std::vector<std::string> contasBancarias;
    {
        Comando c(t,
                  "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, NOME_COMPLETO, BALCO, BALCO_TCE, "
                  "FONCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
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
                         std::string(format::primeirosCaracteres(titulo, 16)), std::string(format::primeirosCaracteres(titulo, 90)), "111110", tipos[i % 3],
                         fontes()[static_cast<std::size_t>(n) % (fontes().size() - 1)].local});
                contasBancarias.push_back(tipos[i % 3]);
            }
        }
    }

    // The year's daily ledger: movements on analytic accounts, every month.
    {
        Comando c(t,
                  "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?)");
        std::vector<const Conta*> analiticas;
        for (const Conta& k : plano)
            if (k.tipo == 'A') analiticas.push_back(&k);
        const int porMes = 20 * op.escala;
        for (int mes = 1; mes <= 12; ++mes) {
            for (int i = 0; i < porMes; ++i) {
                const Ent& e = entidades()[static_cast<std::size_t>(rnd.entre(0, 2))];
                // In January every analytic account moves, so the month's new accounts exist.
                const Conta& k = (mes == 1 && i < static_cast<int>(analiticas.size()))
                                     ? *analiticas[static_cast<std::size_t>(i)]
                                     : *analiticas[static_cast<std::size_t>(rnd.entre(0, static_cast<long>(analiticas.size()) - 1))];
                int dia = static_cast<int>(rnd.entre(1, 28));
                Decimal v = rnd.valor(50, 90000);
                bool debito = k.dc == 'D';
                exec(c, {e.codaudesp, k.balco, Data(op.ano, mes, dia), static_cast<int>(rnd.entre(1, 2)),
                         debito ? Valor(v) : Valor(Decimal{0, 2}), debito ? Valor(Decimal{0, 2}) : Valor(v),
                         "MOVIMENTO DE " + std::string(k.titulo)});
            }
        }
    }

    // Revenue items of each entity that collects revenue.
    {
        Comando ct(t, "INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)");
        for (const ItemReceita& r : receitas()) exec(ct, {r.codre, r.nome});
        Comando c(t,
                  "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, EXTRA, FONCODIGO, "
                  "TOTOR) VALUES (?, ?, ?, ?, ?, ?, 'S', 'N', ?, ?)");
        int ficha = 0;
        for (const Ent& e : entidades()) {
            if (e.empresa == 2 || e.codaudesp == 0) continue;  // the chamber collects no revenue
            for (const ItemReceita& r : receitas())
                exec(c, {++ficha, e.empresa, r.codre, r.balco, r.tce, r.tce, r.fonte, rnd.valor(10000, 5000000)});
        }
    }

    // Organs, budget units and the budget lines (appropriations) of each entity.
    {
        Comando co(t, "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES (?, ?, ?)");
        exec(co, {"01", "01", "CÂMARA MUNICIPAL"});
        exec(co, {"02", "02", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO"});
        exec(co, {"02", "03", "SECRETARIA MUNICIPAL DE EDUCAÇÃO"});
        exec(co, {"02", "04", "SECRETARIA MUNICIPAL DE SAÚDE"});
        struct U {
            int empresa;
            const char *poder, *orgao, *unidade, *nome, *funcao, *subfuncao, *programa, *projativ;
        };
        static const U unidades[] = {
            {2, "01", "01", "0101", "CÂMARA MUNICIPAL", "01", "031", "0001", "2001"},
            {1, "02", "02", "0201", "GABINETE DO PREFEITO", "04", "122", "0002", "2002"},
            {1, "02", "03", "0301", "SECRETARIA DE EDUCAÇÃO", "12", "361", "0003", "2003"},
            {3, "02", "04", "0401", "FUNDO MUNICIPAL DE SAÚDE", "10", "301", "0004", "2004"},
        };
        Comando cu(t, "INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES (?, ?, ?, ?, ?)");
        Comando cd(t,
                   "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
                   "PROJATIV, ACAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONCODIGO, DOTAC, EXTRA, "
                   "BALCO, BALCO_TCE, COD_TCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '00', ?, ?, 'N', "
                   "?, ?, ?)");
        int ficha = 0;
        for (const U& u : unidades) {
            std::string codlo = std::string(u.orgao) + u.unidade;
            exec(cu, {codlo, u.poder, u.orgao, u.unidade, u.nome});
            for (int rep = 0; rep < op.escala; ++rep) {
                for (const ElementoDespesa& d : despesas()) {
                    std::string catec = std::string(1, d.categoria) + d.grupo + d.modalidade + d.elemento + "00";
                    const char* fonte = u.empresa == 3 ? "0014" : (std::string(u.orgao) == "03" ? "0001" : "0000");
                    exec(cd, {++ficha, u.empresa, u.poder, u.orgao, u.unidade, codlo, u.funcao, u.subfuncao,
                              u.programa, u.projativ, u.projativ, catec, std::string(1, d.categoria),
                              std::string(1, d.grupo), d.modalidade, d.elemento, fonte, rnd.valor(5000, 900000),
                              "332110", d.codigo, d.codigo});
                }
            }
        }
    }
    t.commit();
    return linhas;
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
        plano.linhas.push_back({a, k.codigoTce, std::string(k.titulo), std::to_string(k.seq),
                                std::string(k.tipo == 'A' ? "S" : "N")});
    courttables::gravarPacoteDados(plano, td / "PLANO_CONTAS_2012_BA.XML");

    PacoteDados rec = pacote({campoTexto("ANO", 4), campoTexto("CODIGO", 30), campoTexto("DESCRICAO", 255),
                              campoTexto("TIPO", 1)});
    for (const ItemReceita& r : receitas()) {
        std::string c = r.tce;
        // The synthetic parent of each item (the first four digits), which takes no postings.
        std::string pai = c.substr(0, 4) + ".00.00";
        bool existe = false;
        for (const auto& l : rec.linhas) existe = existe || (l[1] && *l[1] == pai);
        if (!existe) rec.linhas.push_back({a, pai, std::string("RECEITAS ") + r.nome, std::string("N")});
        rec.linhas.push_back({a, c, std::string(r.nome), std::string("S")});
    }
    courttables::gravarPacoteDados(rec, td / "ESP_RECEITA_2012_BA.XML");

    PacoteDados desp = pacote({campoTexto("ANO", 4), campoTexto("CODIGO", 30), campoTexto("DESCRICAO", 255),
                               campoTexto("TIPO", 1)});
    for (const ElementoDespesa& d : despesas()) desp.linhas.push_back({a, std::string(d.codigo), std::string(d.nome), std::string("S")});
    courttables::gravarPacoteDados(desp, td / "ESP_DESPESA_2012_BA.XML");

    PacoteDados fon = pacote({campoTexto("ANO", 4), campoInteiro("CODIGO"), campoTexto("DESCRICAO", 80)});
    for (const FonteTce& f : fontesTce())
        fon.linhas.push_back({a, std::to_string(f.codigo), std::string(f.descricao)});
    courttables::gravarPacoteDados(fon, td / "FONTE_RECURSO_2012_BA.XML");
}

std::string real(const Decimal& d) { return d.texto(); }

void anexosLdo(const fs::path& dados, int ano, Sorteio& rnd) {
    using courttables::campoInteiro;
    using courttables::campoReal;
    using courttables::campoTexto;
    const std::string a = std::to_string(ano);

    PacoteDados riscos = pacote({campoInteiro("COD"), campoTexto("DESC1", 50), campoReal("VANO1"),
                                 campoTexto("DESC2", 50), campoReal("VANO2"), campoInteiro("ANO"),
                                 campoTexto("SQL", 256), campoTexto("TOT", 256)});
    static const char* r1[] = {"DEMANDAS JUDICIAIS", "DÍVIDAS EM PROCESSO DE RECONHECIMENTO", "FRUSTRAÇÃO DE ARRECADAÇÃO"};
    static const char* r2[] = {"ABERTURA DE CRÉDITOS ADICIONAIS", "REDUÇÃO DE DESPESAS DISCRICIONÁRIAS",
                               "LIMITAÇÃO DE EMPENHO"};
    for (int i = 0; i < 3; ++i)
        riscos.linhas.push_back({std::to_string(i + 1), std::string(r1[i]), real(rnd.valor(10000, 200000)),
                                 std::string(r2[i]), real(rnd.valor(10000, 200000)), a, std::string(), std::string()});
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
    courttables::gravarPacoteDados(ren, dados / "LDORENUNCIA.XML");

    PacoteDados metas = pacote({campoInteiro("ANO"), campoTexto("SQL", 256), campoTexto("TOT", 256),
                                campoInteiro("COD"), campoTexto("ESP", 50), campoReal("VCRRA"), campoReal("VCSTA"),
                                campoReal("VPIBA"), campoReal("VCRRB"), campoReal("VCSTB"), campoReal("VPIBB"),
                                campoReal("VCRRC"), campoReal("VCSTC"), campoReal("VPIBC")});
    static const char* esp[] = {"RECEITA TOTAL", "RECEITAS PRIMÁRIAS", "DESPESA TOTAL", "DESPESAS PRIMÁRIAS",
                                "RESULTADO PRIMÁRIO", "RESULTADO NOMINAL", "DÍVIDA PÚBLICA CONSOLIDADA",
                                "DÍVIDA CONSOLIDADA LÍQUIDA"};
    for (int i = 0; i < 8; ++i) {
        std::vector<courttables::Valor> l = {a, std::string(), std::string(), std::to_string(i + 1), std::string(esp[i])};
        for (int k = 0; k < 9; ++k) l.push_back(real(rnd.valor(100000, 90000000)));
        metas.linhas.push_back(l);
    }
    courttables::gravarPacoteDados(metas, dados / "LDOMETAS.XML");
}

}  // namespace

ResumoDemo construirDemo(const fs::path& pastaDada, const OpcoesDemo& op,
                         const std::function<void(const std::string&)>& progresso) {
    auto passo = [&](const std::string& s) {
        if (progresso) progresso(s);
    };
    if (op.escala < 1) throw std::runtime_error("A escala deve ser um número inteiro a partir de 1.");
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
    }

    passo("tabelas do TCM em " + td.string());
    tabelasTce(td, op.ano);
    passo("anexos da LDO em " + dados.string());
    anexosLdo(dados, op.ano, rnd);
    return r;
}

}  // namespace siga::demo
