// Files 040, 041 and 044 as a generation run writes them: the commitments of the month
// with their checks of creditor, contract and bidding process, the reinforcements and
// annulments, and the liquidations. Every expected record is written out field by field
// from the court's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "apoio_geracao.h"
#include "format/utf8.h"
#include "generation/passos.h"
#include "registros_esperados.h"

using namespace siga;
using namespace siga::teste;
using database::Valor;
using format::Data;
using format::Decimal;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------
// The fixture: entity 1 (unit 1234) with two budget lines and an extra-budgetary one,
// entity 2 (unit 999) with a line of its own, five creditors.

void linha(CenarioGeracao& c, int ficha, int empresa, const char* poder, const char* orgao, const char* unidade,
           Valor projativ, const char* funcao, const char* subfuncao, const char* programa, const char* extra) {
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
          "FONCODIGO, EXTRA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '01', ?)",
          {ficha, empresa, poder, orgao, unidade, funcao, subfuncao, programa, projativ, extra});
}

void credor(CenarioGeracao& c, int codif, const char* nome, Valor insmf) {
    c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, ?, ?)", {codif, nome, insmf});
}

constexpr int FICHA_EDUCACAO = 10;  // unit 0301, organ 02 03, action 2005
constexpr int FICHA_ENCARGOS = 11;  // unit 0601, organ 02 06, action 0002
constexpr int FICHA_EXTRA = 12;     // extra-budgetary line of entity 1
constexpr int FICHA_CAMARA = 20;    // entity 2

constexpr int CNPJ_VALIDO = 1, CPF_VALIDO = 2, SEM_DOCUMENTO = 3, CPF_ERRADO = 4, CNPJ_ERRADO = 5;

void base(CenarioGeracao& c) {
    outraUnidade(c);
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('01', 'Recursos Ordinarios', '0102')");
    linha(c, FICHA_EDUCACAO, 1, "02", "03", "0301", "2005", "12", "361", "0010", "N");
    linha(c, FICHA_ENCARGOS, 1, "02", "06", "0601", "0002", "28", "843", "0000", "N");
    linha(c, FICHA_EXTRA, 1, "02", "06", "0601", "0002", "28", "843", "0000", "S");
    linha(c, FICHA_CAMARA, 2, "01", "01", "0101", "2001", "01", "031", "0002", "N");
    credor(c, CNPJ_VALIDO, "Papelaria Central Ltda", "11.222.333/0001-81");
    credor(c, CPF_VALIDO, "José da Silva", "529.982.247-25");
    credor(c, SEM_DOCUMENTO, "Associação do Bairro", nullptr);
    credor(c, CPF_ERRADO, "Maria D'Ajuda", "529.982.247-26");
    credor(c, CNPJ_ERRADO, "Construtora Horizonte", "11.222.333/0001-82");
    c.sql("INSERT INTO CONTRATOS (CODIGO, EMPRESA) VALUES ('CT-001/2012', 1)");
    c.sql("INSERT INTO CONTRATOS (CODIGO, EMPRESA) VALUES (?, 1)", {"D'ÁGUA-07"});
    c.sql("INSERT INTO CADLIC (NUMLIC, PROCLIC) VALUES (1, '15/2012')");
    c.sql("INSERT INTO CADLIC (NUMLIC, PROCLIC) VALUES (2, ?)", {"D'AGUA 3/2012"});
}

// A commitment entry; the columns a test does not name are those of an ordinary
// commitment of the Papelaria on the education line.
struct Empenho {
    int pkemp;
    int nempg;
    Data datae;
    Valor vadem;
    int ficha = FICHA_EDUCACAO;
    int codif = CNPJ_VALIDO;
    Valor tpem = "OR";
    Valor reforco = nullptr;
    Valor pkempa = nullptr;
    Valor produ = "Material";
    Valor catec = "33903016";
    Valor proclic = nullptr;
    Valor proc = nullptr;
    Valor contrato = nullptr;
};

void empenho(CenarioGeracao& c, const Empenho& e) {
    c.sql("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, PRODU, CATEC, "
          "PROCLIC, PROC, CONTRATO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {e.pkemp, e.pkempa, e.nempg, e.ficha, e.codif, e.datae, e.vadem, e.tpem, e.reforco, e.produ, e.catec,
           e.proclic, e.proc, e.contrato});
}

void liquidacao(CenarioGeracao& c, int pkemp, Data data, long centavos) {
    c.sql("INSERT INTO LIQUIDACAO (PKEMP, DATAE, VADEM) VALUES (?, ?, ?)", {pkemp, data, reais(centavos)});
}

// The detail record of Empenho.txt whose commitment number (positions 10 to 19) is `nempg`.
std::string registroDoEmpenho(const CenarioGeracao& c, int nempg) {
    std::string achado;
    for (const auto& l : c.linhas("Empenho.txt"))
        if (caracteres(l) == 500 && format::subtexto(l, 9, 10) == dir(std::to_string(nempg), 10)) {
            EXPECT_TRUE(achado.empty()) << "empenho " << nempg << " em mais de um registro";
            achado = l;
        }
    EXPECT_FALSE(achado.empty()) << "empenho " << nempg << " sem registro";
    return achado;
}

const std::string SOLUCAO_FORNECEDOR = "INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\"";
const std::string SOLUCAO_CONTRATO = "INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"CONTRATOS\"";
const std::string SOLUCAO_LICITACAO = "INFORME NO MODULO COMPRAS MENU \"LICITACOES\"";

generation::LinhaErro erroCpf(int codif, int nempg) {
    return linhaErro(40, "EMPENHOS", "(FORN. " + std::to_string(codif) + " - EMP. " + std::to_string(nempg) + ")",
                     "CPF/CNPJ INVALIDO", SOLUCAO_FORNECEDOR);
}
generation::LinhaErro erroContrato(const std::string& codigo, int nempg) {
    return linhaErro(40, "EMPENHOS", "(COD. " + codigo + " - EMP. " + std::to_string(nempg) + ")",
                     "NUMERO DO CONTRATO NAO ENCONTRADO", SOLUCAO_CONTRATO);
}
generation::LinhaErro erroLicitacao(const std::string& numero, int nempg) {
    return linhaErro(40, "EMPENHOS", "(COD. " + numero + " - EMP. " + std::to_string(nempg) + ")",
                     "NUMERO DA LICITACAO NAO ENCONTRADO", SOLUCAO_LICITACAO);
}

// ---------------------------------------------------------------------------------------
// 040

TEST(Arquivo040, EmpenhosDoMesComTodosOsCampos) {
    CenarioGeracao c;
    base(c);
    // Ordinary, with bidding process and contract, both registered; its exemption process
    // is not written because the bidding process is.
    empenho(c, {.pkemp = 1, .nempg = 15, .datae = Data(2012, 1, 10), .vadem = reais(123456),
                .produ = "Aquisição de material\r\nde expediente", .proclic = "15/2012", .proc = "7/2012",
                .contrato = "CT-001/2012"});
    // Global, not a reinforcement ("N"), a special operation, exemption process without a
    // year, a separated item code, no contract.
    empenho(c, {.pkemp = 2, .nempg = 16, .datae = Data(2012, 1, 31), .vadem = reais(8000),
                .ficha = FICHA_ENCARGOS, .codif = CPF_VALIDO, .tpem = "GL", .reforco = "N", .produ = "Diária",
                .catec = "3.3.90.14.00", .proc = "3"});
    // Left out: a reinforcement, an annulment, a zero amount, February, the extra-budgetary
    // line, the other entity.
    empenho(c, {.pkemp = 3, .nempg = 15, .datae = Data(2012, 1, 20), .vadem = reais(5000), .reforco = "S"});
    empenho(c, {.pkemp = 4, .nempg = 17, .datae = Data(2012, 1, 25), .vadem = reais(-2000), .pkempa = 1});
    empenho(c, {.pkemp = 5, .nempg = 18, .datae = Data(2012, 1, 25), .vadem = reais(0)});
    empenho(c, {.pkemp = 6, .nempg = 19, .datae = Data(2012, 2, 1), .vadem = reais(100)});
    empenho(c, {.pkemp = 7, .nempg = 20, .datae = Data(2012, 1, 5), .vadem = reais(100), .ficha = FICHA_EXTRA});
    empenho(c, {.pkemp = 8, .nempg = 21, .datae = Data(2012, 1, 5), .vadem = reais(100), .ficha = FICHA_CAMARA});

    c.gerarArquivo(40);

    confereEmOrdem(c, "Empenho.txt", "Empenho",
                   {
                       "1"                                                          // record type
                           + std::string("1234")                                    // managing unit
                           + " 301"                                                 // budget unit
                           + dir("15", 10)                                          // commitment number
                           + esq("0015/12", 36)                                     // bidding process
                           + "2012"                                                 // year
                           + "2"                                                    // action kind
                           + "2005"                                                 // project/activity
                           + " 102"                                                 // court source
                           + brancos(14)                                            // blank
                           + "33903016"                                             // expense nature
                           + centavos(123456)                                       // amount
                           + esq("AQUISICAO DE MATERIALDE EXPEDIENTE", 255)         // description
                           + "3"                                                    // ordinary
                           + "10012012"                                             // date
                           + esq("CT-001/2012", 16)                                 // contract
                           + esq("PAPELARIA CENTRAL LTDA", 50)                      // creditor
                           + "201201"                                               // competence
                           + esq("11222333000181", 14)                              // document
                           + "2"                                                    // CNPJ: legal person
                           + " 203"                                                 // organ
                           + brancos(16)                                            // no exemption process
                           + "0"                                                    // fixed code
                           + "12"                                                   // function
                           + " 361"                                                 // subfunction
                           + "  10"                                                 // programme
                           + "S"                                                    // has contract
                           + "S",                                                   // has bidding
                       "1" + std::string("1234") + " 601" + dir("16", 10) + brancos(36) + "2012" + "3" + "   2" +
                           " 102" + brancos(14) + "33901400" + centavos(8000) + esq("DIARIA", 255) + "2" +
                           "31012012" + brancos(16) + esq("JOSE DA SILVA", 50) + "201201" +
                           esq("52998224725", 14) + "1" + " 206" + esq("0003/12", 16) + "0" + "28" + " 843" +
                           "   0" + "N" + "N",
                   });
    EXPECT_TRUE(errosDoArquivo(c, 40).empty());
    EXPECT_EQ(statusDe(c, "Empenho.txt"), "1");
}

TEST(Arquivo040, SemEmpenhoNoMesNaoHaArquivo) {
    CenarioGeracao c;
    base(c);
    empenho(c, {.pkemp = 1, .nempg = 1, .datae = Data(2012, 2, 1), .vadem = reais(100)});
    c.gerarArquivo(40);
    semArquivo(c, "Empenho.txt");
}

// One commitment per case, each on its own number; the cases differ only in the data.
struct CasoEmpenho {
    const char* caso;
    int codif;
    Valor proclic, proc, contrato, tpem, projativ;
    // Expected fields: bidding process (5), action kind (7), type (14), contract (16),
    // document (19), person type (20), exemption process (22), has contract (27), has
    // bidding (28).
    std::string licitacao, tipoAcao, tipo, contratoCampo, documento, pessoa, dispensa, temContrato, temLicitacao;
};

const Valor NULO = nullptr;

std::vector<CasoEmpenho> casos() {
    return {
        {"sem documento", SEM_DOCUMENTO, NULO, NULO, NULO, "OR", "2005", "", "2", "3", "", "11111111111", "1", "",
         "N", "N"},
        {"cpf valido", CPF_VALIDO, NULO, NULO, NULO, "GL", "2005", "", "2", "2", "", "52998224725", "1", "", "N",
         "N"},
        {"cnpj valido", CNPJ_VALIDO, NULO, NULO, NULO, "ES", "1001", "", "1", "1", "", "11222333000181", "2", "",
         "N", "N"},
        {"cpf com digito errado", CPF_ERRADO, NULO, NULO, NULO, NULO, "0002", "", "3", "1", "", "52998224726", "1",
         "", "N", "N"},
        {"cnpj com digito errado", CNPJ_ERRADO, NULO, NULO, NULO, "", NULO, "", " ", "1", "", "11222333000182", "2",
         "", "N", "N"},
        {"tipo em minusculas", CNPJ_VALIDO, NULO, NULO, NULO, "or", "2005", "", "2", "1", "", "11222333000181", "2",
         "", "N", "N"},
        {"licitacao cadastrada", CNPJ_VALIDO, "15/2012", "7/2012", NULO, "OR", "2005", "0015/12", "2", "3", "",
         "11222333000181", "2", "", "N", "S"},
        {"licitacao nao cadastrada", CNPJ_VALIDO, "99/2011", NULO, NULO, "OR", "2005", "0099/11", "2", "3", "",
         "11222333000181", "2", "", "N", "S"},
        {"licitacao com apostrofo cadastrada", CNPJ_VALIDO, "D'AGUA 3/2012", NULO, NULO, "OR", "2005", "0003/12",
         "2", "3", "", "11222333000181", "2", "", "N", "S"},
        {"licitacao com apostrofo nao cadastrada", CNPJ_VALIDO, "O'NEIL/12", NULO, NULO, "OR", "2005", "0000/12",
         "2", "3", "", "11222333000181", "2", "", "N", "S"},
        {"so processo de dispensa", CNPJ_VALIDO, NULO, "7/2012", NULO, "OR", "2005", "", "2", "3", "",
         "11222333000181", "2", "0007/12", "N", "N"},
        {"licitacao vazia e dispensa sem ano", CNPJ_VALIDO, "", "12", NULO, "OR", "2005", "", "2", "3", "",
         "11222333000181", "2", "0012/12", "N", "N"},
        {"contrato cadastrado", CNPJ_VALIDO, NULO, NULO, "CT-001/2012", "OR", "2005", "", "2", "3", "CT-001/2012",
         "11222333000181", "2", "", "S", "N"},
        {"contrato nao cadastrado", CNPJ_VALIDO, NULO, NULO, "CT-999/2012", "OR", "2005", "", "2", "3",
         "CT-999/2012", "11222333000181", "2", "", "S", "N"},
        {"contrato com apostrofo cadastrado", CNPJ_VALIDO, NULO, NULO, "D'ÁGUA-07", "OR", "2005", "", "2", "3",
         "D'ÁGUA-07", "11222333000181", "2", "", "S", "N"},
        {"contrato com apostrofo nao cadastrado", CNPJ_VALIDO, NULO, NULO, "O'BRIEN-1", "OR", "2005", "", "2", "3",
         "O'BRIEN-1", "11222333000181", "2", "", "S", "N"},
        {"contrato vazio", CNPJ_VALIDO, NULO, NULO, "", "OR", "2005", "", "2", "3", "", "11222333000181", "2", "",
         "N", "N"},
        // Only spaces: no number at all, so nothing to look for.
        {"contrato so com espacos", CNPJ_VALIDO, NULO, NULO, "   ", "OR", "2005", "", "2", "3", "", "11222333000181",
         "2", "", "N", "N"},
        {"licitacao so com espacos", CNPJ_VALIDO, "   ", "8/2012", NULO, "OR", "2005", "", "2", "3", "",
         "11222333000181", "2", "0008/12", "N", "N"},
        // Every check fails at once: the three rows, in the order of the checks.
        {"tudo errado", CPF_ERRADO, "99/2011", NULO, "CT-999/2012", "OR", "2005", "0099/11", "2", "3",
         "CT-999/2012", "52998224726", "1", "", "S", "S"},
    };
}

TEST(Arquivo040, CredorProcessoContratoETipoPorCaso) {
    CenarioGeracao c;
    base(c);
    const auto tabela = casos();
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        const auto& k = tabela[i];
        const int ficha = 100 + static_cast<int>(i);
        linha(c, ficha, 1, "02", "03", "0301", k.projativ, "12", "361", "0010", "N");
        empenho(c, {.pkemp = static_cast<int>(i) + 1, .nempg = static_cast<int>(i) + 1, .datae = Data(2012, 1, 10),
                    .vadem = reais(100), .ficha = ficha, .codif = k.codif, .tpem = k.tpem, .proclic = k.proclic,
                    .proc = k.proc, .contrato = k.contrato});
    }

    c.gerarArquivo(40);

    for (std::size_t i = 0; i < tabela.size(); ++i) {
        const auto& k = tabela[i];
        SCOPED_TRACE(k.caso);
        const std::string r = registroDoEmpenho(c, static_cast<int>(i) + 1);
        EXPECT_EQ(campo(r, 20, 36), esq(k.licitacao, 36));
        EXPECT_EQ(campo(r, 60, 1), k.tipoAcao);
        EXPECT_EQ(campo(r, 362, 1), k.tipo);
        EXPECT_EQ(campo(r, 371, 16), esq(k.contratoCampo, 16));
        EXPECT_EQ(campo(r, 443, 14), esq(k.documento, 14));
        EXPECT_EQ(campo(r, 457, 1), k.pessoa);
        EXPECT_EQ(campo(r, 462, 16), esq(k.dispensa, 16));
        EXPECT_EQ(campo(r, 489, 1), k.temContrato);
        EXPECT_EQ(campo(r, 490, 1), k.temLicitacao);
    }

    // The commitments in number order, each with its checks in order.
    EXPECT_EQ(errosDoArquivo(c, 40), (std::vector<generation::LinhaErro>{
                                         erroCpf(SEM_DOCUMENTO, 1),
                                         erroCpf(CPF_ERRADO, 4),
                                         erroCpf(CNPJ_ERRADO, 5),
                                         erroLicitacao("99/2011", 8),
                                         erroLicitacao("O'NEIL/12", 10),
                                         erroContrato("CT-999/2012", 14),
                                         erroContrato("O'BRIEN-1", 16),
                                         erroCpf(CPF_ERRADO, 20),
                                         erroContrato("CT-999/2012", 20),
                                         erroLicitacao("99/2011", 20),
                                     }));
    EXPECT_EQ(statusDe(c, "Empenho.txt"), "0");
}

// The log keeps one row per commitment and creditor: the same commitment reported twice
// (two entries of it in the month) gives one row, another commitment of the same creditor
// another row. The records all stay.
TEST(Arquivo040, MesmoEmpenhoEMesmoCredorUmaLinhaNoLog) {
    CenarioGeracao c;
    base(c);
    empenho(c, {.pkemp = 1, .nempg = 30, .datae = Data(2012, 1, 3), .vadem = reais(100), .codif = CPF_ERRADO});
    empenho(c, {.pkemp = 2, .nempg = 30, .datae = Data(2012, 1, 4), .vadem = reais(200), .ficha = FICHA_ENCARGOS,
                .codif = CPF_ERRADO});
    empenho(c, {.pkemp = 3, .nempg = 31, .datae = Data(2012, 1, 5), .vadem = reais(300), .codif = CPF_ERRADO});

    c.gerarArquivo(40);

    EXPECT_EQ(c.linhas("Empenho.txt").size(), 5u);
    EXPECT_EQ(errosDoArquivo(c, 40), (std::vector<generation::LinhaErro>{erroCpf(CPF_ERRADO, 30),
                                                                          erroCpf(CPF_ERRADO, 31)}));
    EXPECT_EQ(statusDe(c, "Empenho.txt"), "0");
}

// A long description typed with line breaks: the breaks go without a space in their place,
// the text is cleaned, and only its first 250 characters go; the field's last five are
// always spaces.
TEST(Arquivo040, DescricaoLongaComQuebrasDeLinha) {
    CenarioGeracao c;
    base(c);
    const std::string produ = "Contratação de serviços\r\n" + std::string(240, 'a') + "\nFIM-DO-TEXTO";
    empenho(c, {.pkemp = 1, .nempg = 1, .datae = Data(2012, 1, 3), .vadem = reais(100), .produ = produ});
    empenho(c, {.pkemp = 2, .nempg = 2, .datae = Data(2012, 1, 3), .vadem = reais(100), .produ = nullptr});

    c.gerarArquivo(40);

    // "CONTRATACAO DE SERVICOS" is 23 characters: 227 of the "A" follow.
    EXPECT_EQ(campo(registroDoEmpenho(c, 1), 107, 255),
              "CONTRATACAO DE SERVICOS" + std::string(227, 'A') + brancos(5));
    EXPECT_EQ(campo(registroDoEmpenho(c, 2), 107, 255), brancos(255));
}

// ---------------------------------------------------------------------------------------
// 041

// Commitment 100 (education line) with reinforcements and annulments, commitment 101
// (charges line) with a reinforcement; and what the month does not take.
void movimentos(CenarioGeracao& c) {
    const Valor produ100 = "Material de limpeza\r\npara as escolas";
    empenho(c, {.pkemp = 1, .nempg = 100, .datae = Data(2012, 1, 5), .vadem = reais(100000), .produ = produ100});
    // Two reinforcements on one day: one record with their sum.
    empenho(c, {.pkemp = 2, .nempg = 100, .datae = Data(2012, 1, 20), .vadem = reais(20000), .reforco = "S",
                .produ = produ100});
    empenho(c, {.pkemp = 3, .nempg = 100, .datae = Data(2012, 1, 20), .vadem = reais(5025), .reforco = "S",
                .produ = produ100});
    // Two annulments of entry 1 on one day, under numbers of their own: one record under
    // the annulled commitment's number, with its description and the magnitude of the sum.
    empenho(c, {.pkemp = 4, .nempg = 901, .datae = Data(2012, 1, 25), .vadem = reais(-15000), .pkempa = 1,
                .produ = "Anulação parcial"});
    empenho(c, {.pkemp = 5, .nempg = 902, .datae = Data(2012, 1, 25), .vadem = reais(-50), .pkempa = 1,
                .produ = "Anulação parcial"});
    const std::string longa = "Reforço\r\npara a folha de " + std::string(260, 'x');
    empenho(c, {.pkemp = 6, .nempg = 101, .datae = Data(2012, 1, 2), .vadem = reais(300000), .ficha = FICHA_ENCARGOS,
                .produ = longa});
    empenho(c, {.pkemp = 7, .nempg = 101, .datae = Data(2012, 1, 28), .vadem = reais(99), .ficha = FICHA_ENCARGOS,
                .reforco = "S", .produ = longa});
    // Left out: February's reinforcement and annulment, the extra-budgetary line's and the
    // other entity's.
    empenho(c, {.pkemp = 8, .nempg = 100, .datae = Data(2012, 2, 1), .vadem = reais(100), .reforco = "S",
                .produ = produ100});
    empenho(c, {.pkemp = 9, .nempg = 903, .datae = Data(2012, 2, 1), .vadem = reais(-100), .pkempa = 1});
    empenho(c, {.pkemp = 10, .nempg = 102, .datae = Data(2012, 1, 5), .vadem = reais(100), .ficha = FICHA_EXTRA});
    empenho(c, {.pkemp = 11, .nempg = 102, .datae = Data(2012, 1, 6), .vadem = reais(100), .ficha = FICHA_EXTRA,
                .reforco = "S"});
    empenho(c, {.pkemp = 12, .nempg = 904, .datae = Data(2012, 1, 7), .vadem = reais(-100), .ficha = FICHA_EXTRA,
                .pkempa = 10});
    empenho(c, {.pkemp = 13, .nempg = 103, .datae = Data(2012, 1, 5), .vadem = reais(100), .ficha = FICHA_CAMARA});
    empenho(c, {.pkemp = 14, .nempg = 103, .datae = Data(2012, 1, 6), .vadem = reais(100), .ficha = FICHA_CAMARA,
                .reforco = "S"});
    empenho(c, {.pkemp = 15, .nempg = 905, .datae = Data(2012, 1, 7), .vadem = reais(-100), .ficha = FICHA_CAMARA,
                .pkempa = 13});
}

TEST(Arquivo041, ReforcosEAnulacoesDoMes) {
    CenarioGeracao c;
    base(c);
    movimentos(c);

    c.gerarArquivo(41);

    const std::string descricao100 = esq("MATERIAL DE LIMPEZAPARA AS ESCOLAS", 255);
    // "REFORCOPARA A FOLHA DE " is 23 characters: 227 of the "X" follow.
    const std::string descricao101 = "REFORCOPARA A FOLHA DE " + std::string(227, 'X') + brancos(5);
    confereEmOrdem(c, "MovEmp.txt", "MovEmp",
                   {
                       "1"                          // record type
                           + std::string("1234")    // managing unit
                           + " 301"                 // budget unit
                           + dir("100", 10)         // commitment number
                           + "2012"                 // year
                           + " 203"                 // organ
                           + "A"                    // reinforcement
                           + "20012012"             // date
                           + centavos(25025)        // 200.00 + 50.25
                           + descricao100,          // description
                       "1" + std::string("1234") + " 301" + dir("100", 10) + "2012" + " 203" + "D" + "25012012" +
                           centavos(15050) + descricao100,
                       "1" + std::string("1234") + " 601" + dir("101", 10) + "2012" + " 206" + "A" + "28012012" +
                           centavos(99) + descricao101,
                   });
    EXPECT_TRUE(errosDoArquivo(c, 41).empty());
    EXPECT_EQ(statusDe(c, "MovEmp.txt"), "1");
}

TEST(Arquivo041, SemMovimentoNoMesNaoHaArquivo) {
    CenarioGeracao c;
    base(c);
    movimentos(c);
    c.gerarArquivo(41, c.parametros("03 - Março"));
    semArquivo(c, "MovEmp.txt");
}

// ---------------------------------------------------------------------------------------
// 044

TEST(Arquivo044, LiquidacoesDoMesSomadasPorEmpenhoEDia) {
    CenarioGeracao c;
    base(c);
    movimentos(c);
    // Commitment 100 on 10 January: two liquidations of its first entry and one of its
    // reinforcement, summed; on 15 January another one, and an annulled liquidation that
    // stays out.
    liquidacao(c, 1, Data(2012, 1, 10), 30000);
    liquidacao(c, 1, Data(2012, 1, 10), 20000);
    liquidacao(c, 2, Data(2012, 1, 10), 5000);
    liquidacao(c, 1, Data(2012, 1, 15), 7550);
    liquidacao(c, 1, Data(2012, 1, 15), -10000);
    liquidacao(c, 6, Data(2012, 1, 31), 300000);
    // Left out: February, the extra-budgetary line, the other entity.
    liquidacao(c, 1, Data(2012, 2, 1), 100);
    liquidacao(c, 10, Data(2012, 1, 10), 100);
    liquidacao(c, 13, Data(2012, 1, 10), 100);

    c.gerarArquivo(44);

    const auto linhas = c.linhas("LiqEmp.txt");
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas.front(), header("LiqEmp"));
    EXPECT_EQ(linhas.back(), trailer(5));
    EXPECT_EQ(corposOrdenados(linhas),
              ordenados({
                  "1"                          // record type
                      + std::string(" 301")    // budget unit
                      + dir("100", 10)         // commitment number
                      + "1234"                 // managing unit
                      + "10012012"             // liquidation date
                      + centavos(55000)        // 300.00 + 200.00 + 50.00
                      + "2012"                 // year
                      + "201201"               // competence
                      + " 203"                 // organ
                      + "         0",          // fixed number
                  "1" + std::string(" 301") + dir("100", 10) + "1234" + "15012012" + centavos(7550) + "2012" +
                      "201201" + " 203" + "         0",
                  "1" + std::string(" 601") + dir("101", 10) + "1234" + "31012012" + centavos(300000) + "2012" +
                      "201201" + " 206" + "         0",
              }));
    EXPECT_EQ(statusDe(c, "LiqEmp.txt"), "1");
}

TEST(Arquivo044, SoAnulacaoDeLiquidacaoNaoHaArquivo) {
    CenarioGeracao c;
    base(c);
    movimentos(c);
    liquidacao(c, 1, Data(2012, 1, 15), -10000);
    c.gerarArquivo(44);
    semArquivo(c, "LiqEmp.txt");
}

// ---------------------------------------------------------------------------------------
// The three files in a run

// A March run: the status line, the status rows in order without 042 and 043, the error
// flag raised by file 040's checks.
TEST(Arquivos040a044, NaGeracaoDoMes) {
    CenarioGeracao c;
    base(c);
    empenho(c, {.pkemp = 1, .nempg = 7, .datae = Data(2012, 3, 1), .vadem = reais(100), .codif = SEM_DOCUMENTO});
    empenho(c, {.pkemp = 2, .nempg = 7, .datae = Data(2012, 3, 9), .vadem = reais(50), .codif = SEM_DOCUMENTO,
                .reforco = "S"});
    liquidacao(c, 1, Data(2012, 3, 12), 150);

    FrenteTeste frente;
    const auto r = c.gerar(c.parametros("03 - Março"), frente);
    ASSERT_EQ(r.desfecho, generation::DesfechoGeracao::ComErros) << r.mensagem.texto;

    EXPECT_EQ(statusDe(c, "Empenho.txt"), "0");
    EXPECT_EQ(statusDe(c, "MovEmp.txt"), "1");
    EXPECT_EQ(statusDe(c, "LiqEmp.txt"), "1");
    EXPECT_EQ(errosDoArquivo(c, 40), (std::vector<generation::LinhaErro>{erroCpf(SEM_DOCUMENTO, 7)}));

    // The status rows from 039 to 045, in order: nothing of 042 and 043.
    std::vector<std::string> arquivos;
    for (const auto& l : c.ultimoStatus)
        if (l.numero >= 39 && l.numero <= 45) arquivos.push_back(l.nomeArquivo);
    EXPECT_EQ(arquivos, (std::vector<std::string>{"Concilia.txt", "Empenho.txt", "MovEmp.txt", "LiqEmp.txt",
                                                  "PagEmp2.txt"}));
    EXPECT_EQ(generation::passoDoArquivo(42), nullptr);
    EXPECT_EQ(generation::passoDoArquivo(43), nullptr);
    // The movements' row keeps its file's label.
    ASSERT_NE(c.status("MovEmp.txt"), nullptr);
    EXPECT_EQ(c.status("MovEmp.txt")->rotulo, "041. MOVIMENTAÇÃO DE EMPENHOS");

    // The status line: the movements' own text once their file is open.
    const auto& rot = frente.rotulos;
    const auto it = std::find(rot.begin(), rot.end(), "040. EMPENHOS");
    ASSERT_NE(it, rot.end());
    ASSERT_GE(rot.end() - it, 4);
    EXPECT_EQ(*(it + 1), "041. MOVIMENTAÇÃO DE EMPENHOS");
    EXPECT_EQ(*(it + 2), "V.15. MOVIMENTAÇÃO DE  EMPENHOS");
    EXPECT_EQ(*(it + 3), "044. LIQUIDAÇÃO DESPESA");
}

}  // namespace
