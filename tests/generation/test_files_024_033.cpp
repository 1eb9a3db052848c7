// Files 024 to 033 as a generation run writes them: the assets entered in the month, the
// fleet, and the bidding processes with their invited suppliers, publications, items,
// participants and quotations. Every expected record is written out field by field from
// the court's layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "apoio_geracao.h"
#include "registros_esperados.h"

using namespace siga;
using namespace siga::teste;
using database::Valor;
using format::Data;
using format::Decimal;
namespace fs = std::filesystem;

namespace {

const std::string JANEIRO = "01 - Janeiro";
const std::string MARCO = "03 - Março";

// The record (without its sequence number) that holds `chave` at `posicao` (1-based).
std::string registroCom(const std::vector<std::string>& registros, std::size_t posicao, const std::string& chave) {
    for (const auto& r : registros)
        if (r.size() >= posicao - 1 + chave.size() && r.compare(posicao - 1, chave.size(), chave) == 0) return r;
    ADD_FAILURE() << "nenhum registro com " << chave;
    return {};
}

// ---------------------------------------------------------------------------------------
// Assets

void departamento(CenarioGeracao& c, int codigo, int empresa, const char* poder, const char* orgao,
                  const char* unidade) {
    c.sql("INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, EMPRESA_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) "
          "VALUES (?, 'DEPARTAMENTO', ?, ?, ?, ?)",
          {codigo, empresa, poder, orgao, unidade});
}

void setor(CenarioGeracao& c, int codigo, int departamento, Valor responsavel) {
    c.sql("INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET, RESPONSA_SET) VALUES (?, 'SETOR', ?, ?)",
          {codigo, departamento, responsavel});
}

void bem(CenarioGeracao& c, const char* codigo, Data entrada, int tipo, const char* descricao, Valor empenho,
         int setor) {
    c.sql("INSERT INTO PT_CADPAT (CODIGO_PAT, DATAE_PAT, CODIGO_TIP_PAT, DISCR_PAT, NEMPG_PAT, CODIGO_SET_ATU_PAT) "
          "VALUES (?, ?, ?, ?, ?, ?)",
          {codigo, entrada, tipo, descricao, empenho, setor});
}

void movimento(CenarioGeracao& c, const char* bem, const char* tipo, Data data, long long centavos) {
    c.sql("INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (?, ?, ?, ?)",
          {bem, tipo, data, reais(centavos)});
}

const std::string SOLUCAO_BAIXAS =
    "CORRIJA NO MODULO PATRIMONIO AS MOVIMENTACOES DO BEM: O BEM SO PODE TER UMA MOVIMENTACAO DE BAIXA";

// The departments and sectors of the asset tests: one of unit 1234, one of unit 999.
void setoresDosBens(CenarioGeracao& c) {
    outraUnidade(c);
    departamento(c, 10, 1, "02", "03", "0301");
    setor(c, 100, 10, "José da Silva-Santos");
    departamento(c, 20, 2, "01", "01", "0101");
    setor(c, 200, 20, "Vereador Responsável");
}

// The assets of unit 1234 entered in January: with movements, without any, with one
// write-off and with two; those entered outside the month or in another unit's
// departments stay out.
TEST(Arquivo024, BensEntradosNoMesDaUnidade) {
    CenarioGeracao c;
    setoresDosBens(c);
    bem(c, "000123", Data(2012, 1, 15), 5, "Mesa de escritório", 42, 100);
    movimento(c, "000123", "I", Data(2012, 1, 15), 150000);
    movimento(c, "000123", "A", Data(2012, 1, 20), 25050);
    bem(c, "000124", Data(2012, 1, 31), 12, "Cadeira giratória", Valor(), 100);
    bem(c, "000125", Data(2012, 1, 1), 7, "Computador", 43, 100);
    movimento(c, "000125", "I", Data(2012, 1, 1), 80000);
    movimento(c, "000125", "B", Data(2012, 1, 25), 0);
    // Two write-offs: the later one entered first.
    bem(c, "000126", Data(2012, 1, 10), 7, "Impressora", 44, 100);
    movimento(c, "000126", "I", Data(2012, 1, 10), 120000);
    movimento(c, "000126", "B", Data(2012, 1, 27), 0);
    movimento(c, "000126", "B", Data(2012, 1, 20), 0);
    // Outside the month, and of another unit.
    bem(c, "000127", Data(2012, 2, 1), 5, "Entrada em fevereiro", 45, 100);
    bem(c, "000128", Data(2011, 12, 31), 5, "Entrada em 2011", 46, 100);
    bem(c, "000129", Data(2012, 1, 15), 5, "Bem da câmara", 47, 200);

    c.gerarArquivo(24, c.parametros(JANEIRO));

    const std::string orgaoEUnidade = dir("203", 4) + dir("301", 4);  // power 02 and organ 03; unit 0301
    const std::string responsavel = esq("JOSE DA SILVASANTOS", 50) + esq("99999999999", 14);
    const std::vector<std::string> esperado = {
        "1"                                        // record type
            + std::string("1234")                  // managing unit
            + "2012"                               // year of entry
            + esq("000123", 15)                    // asset number as stored
            + dir("5", 2)                          // asset type
            + esq("MESA DE ESCRITORIO", 100)       // description, clean
            + dir("42", 10)                        // commitment
            + "2"                                  // fixed
            + centavos(175050)                     // 1500.00 + 250.50
            + responsavel                          // person in charge and the fixed CPF
            + "15012012"                           // entry date
            + brancos(8)                           // no write-off
            + orgaoEUnidade,
        // No movement: value zero; no commitment: ten spaces.
        "1" + std::string("1234") + "2012" + esq("000124", 15) + dir("12", 2) + esq("CADEIRA GIRATORIA", 100) +
            brancos(10) + "2" + ZERO_16 + responsavel + "31012012" + brancos(8) + orgaoEUnidade,
        "1" + std::string("1234") + "2012" + esq("000125", 15) + dir("7", 2) + esq("COMPUTADOR", 100) +
            dir("43", 10) + "2" + centavos(80000) + responsavel + "01012012" + "25012012" + orgaoEUnidade,
        // Two write-offs: the earlier date goes.
        "1" + std::string("1234") + "2012" + esq("000126", 15) + dir("7", 2) + esq("IMPRESSORA", 100) +
            dir("44", 10) + "2" + centavos(120000) + responsavel + "10012012" + "20012012" + orgaoEUnidade,
    };
    EXPECT_EQ(corpos(c, "Patrimonio.txt", "Patrimonio"), esperado);

    EXPECT_EQ(errosDoArquivo(c, 24),
              (std::vector<generation::LinhaErro>{
                  linhaErro(24, "BENS PATRIMONIAIS", "000126",
                            "BEM COM 2 MOVIMENTACOES DE BAIXA - ENVIADA A DATA DA PRIMEIRA", SOLUCAO_BAIXAS),
              }));
    EXPECT_EQ(statusDe(c, "Patrimonio.txt"), "0");
}

TEST(Arquivo024, SemBaixaDuplaGeraSemErroESemBensNaoHaArquivo) {
    CenarioGeracao c;
    setoresDosBens(c);
    bem(c, "000300", Data(2012, 3, 5), 5, "Armário", 50, 100);
    movimento(c, "000300", "I", Data(2012, 3, 5), 99999);
    bem(c, "000301", Data(2012, 3, 5), 5, "Bem da câmara", 51, 200);

    c.gerarArquivo(24, c.parametros(JANEIRO));
    semArquivo(c, "Patrimonio.txt");

    c.gerarArquivo(24, c.parametros(MARCO));
    EXPECT_EQ(corpos(c, "Patrimonio.txt", "Patrimonio"),
              (std::vector<std::string>{"1" + std::string("1234") + "2012" + esq("000300", 15) + dir("5", 2) +
                                        esq("ARMARIO", 100) + dir("50", 10) + "2" + centavos(99999) +
                                        esq("JOSE DA SILVASANTOS", 50) + esq("99999999999", 14) + "05032012" +
                                        brancos(8) + dir("203", 4) + dir("301", 4)}));
    EXPECT_TRUE(errosDoArquivo(c, 24).empty());
    EXPECT_EQ(statusDe(c, "Patrimonio.txt"), "1");
}

// ---------------------------------------------------------------------------------------
// 025. Fleet

void veiculo(CenarioGeracao& c, const char* placa, Valor combustivel, Valor bem = Valor()) {
    c.sql("INSERT INTO VEICULO (PLACA, MODELO, COMBUSTIVEL, RENAVAM, CHASSI, ANO, AQUISICAO, CODIGO_TIPO_VEI, "
          "CODIGO_MARCA_VEI, CODIGO_BEM_PAR) VALUES (?, 'MODELO', ?, '1', 'CHASSI', 2011, ?, 1, 1, ?)",
          {placa, combustivel, Data(2011, 6, 1), bem});
}

TEST(Arquivo025, VeiculoComOValorEABaixaDoSeuBem) {
    CenarioGeracao c;
    setoresDosBens(c);
    bem(c, "000200", Data(2010, 3, 10), 9, "Caminhonete", 60, 100);
    movimento(c, "000200", "I", Data(2010, 3, 10), 4500000);
    movimento(c, "000200", "R", Data(2011, 3, 10), -50000);
    movimento(c, "000200", "B", Data(2012, 1, 15), 0);
    c.sql("INSERT INTO VEICULO (PLACA, MODELO, COMBUSTIVEL, RENAVAM, CHASSI, ANO, AQUISICAO, CODIGO_TIPO_VEI, "
          "CODIGO_MARCA_VEI, CODIGO_BEM_PAR) VALUES ('ABC1D23', 'Hilux', 'D', '00123456789', '9bw-zzz377vt004251', "
          "2010, '10.03.2010', 3, 45, '000200')");
    // A vehicle that is no asset: no value, no write-off, no acquisition date.
    c.sql("INSERT INTO VEICULO (PLACA, COMBUSTIVEL, ANO, CODIGO_TIPO_VEI, CODIGO_MARCA_VEI) "
          "VALUES ('XYZ9876', 'G', 2005, 12, 123)");

    c.gerarArquivo(25, c.parametros(MARCO));

    confereArquivo(c, "Frota.txt", "Frota",
                   {
                       "1"                                   // record type
                           + std::string("1234")             // managing unit
                           + esq("ABC1D23", 15)              // plate
                           + dir("3", 2)                     // vehicle type
                           + dir("45", 3)                    // make
                           + dir("3", 2)                     // diesel
                           + "0000"                          // fixed
                           + dir("123456789", 20)            // registration number
                           + esq("9BWZZZ377VT004251", 25)    // chassis, clean
                           + "2010"                          // model year
                           + "N"                             // fixed
                           + brancos(16)                     //
                           + centavos(4450000)               // 45000.00 - 500.00
                           + "2"                             // fixed
                           + brancos(10)                     //
                           + "10032010"                      // acquisition
                           + "15012012",                     // write-off of the asset
                       "1" + std::string("1234") + esq("XYZ9876", 15) + dir("12", 2) + "123" + dir("1", 2) + "0000" +
                           brancos(20) + brancos(25) + "2005" + "N" + brancos(16) + ZERO_16 + "2" + brancos(10) +
                           brancos(8) + brancos(8),
                   });
    EXPECT_TRUE(errosDoArquivo(c, 25).empty());
    EXPECT_EQ(statusDe(c, "Frota.txt"), "1");
}

// Only four fuels have a code of their own; any other is sent as gasoline.
TEST(Arquivo025, CodigoDoCombustivel) {
    const struct {
        const char* placa;
        Valor combustivel;
        std::string codigo;
    } casos[] = {
        {"GAS0001", "G", " 1"}, {"ALC0002", "A", " 2"}, {"DIE0003", "D", " 3"}, {"FLX0004", "F", " 5"},
        {"ETA0005", "E", " 1"},  // ethanol typed as "E": gasoline's code
        {"MIN0006", "g", " 1"},  // lower case: no match
        {"MIN0007", "a", " 1"},  //
        {"NUL0008", Valor(), " 1"},
    };
    CenarioGeracao c;
    for (const auto& k : casos) veiculo(c, k.placa, k.combustivel);
    c.gerarArquivo(25, c.parametros(JANEIRO));

    const auto registros = corpos(c, "Frota.txt", "Frota");
    ASSERT_EQ(registros.size(), std::size(casos));
    for (const auto& k : casos) {
        const std::string r = registroCom(registros, 6, esq(k.placa, 15));
        ASSERT_EQ(r.size(), 140u) << k.placa;
        EXPECT_EQ(r.substr(25, 2), k.codigo) << k.placa;  // positions 26 and 27
    }
}

TEST(Arquivo025, BemDoVeiculoComDuasBaixas) {
    CenarioGeracao c;
    setoresDosBens(c);
    bem(c, "000210", Data(2008, 5, 2), 9, "Ônibus", 61, 100);
    movimento(c, "000210", "I", Data(2008, 5, 2), 10000000);
    movimento(c, "000210", "B", Data(2012, 2, 10), 0);
    movimento(c, "000210", "B", Data(2012, 1, 30), 0);
    veiculo(c, "ONI2B34", "D", "000210");

    c.gerarArquivo(25, c.parametros(MARCO));

    const auto registros = corpos(c, "Frota.txt", "Frota");
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].substr(97, 16), centavos(10000000));  // value at 98
    EXPECT_EQ(registros[0].substr(124, 8), "01062011");          // acquisition at 125
    EXPECT_EQ(registros[0].substr(132, 8), "30012012");          // the earlier write-off at 133
    EXPECT_EQ(errosDoArquivo(c, 25),
              (std::vector<generation::LinhaErro>{
                  linhaErro(25, "CONTROLE DE FROTA", "ONI2B34",
                            "BEM 000210 DO VEICULO: BEM COM 2 MOVIMENTACOES DE BAIXA - ENVIADA A DATA DA PRIMEIRA",
                            SOLUCAO_BAIXAS),
              }));
    EXPECT_EQ(statusDe(c, "Frota.txt"), "0");
}

TEST(Arquivo025, SemVeiculosNaoHaArquivo) {
    CenarioGeracao c;
    c.gerarArquivo(25);
    semArquivo(c, "Frota.txt");
}

// ---------------------------------------------------------------------------------------
// Bidding

struct Licitacao {
    int numlic = 0;
    std::string proclic;
    Valor modlic = "CON4";
    Valor discr7 = "Menor Preco Global";
    Valor discr = "Objeto";
    Valor numpro = "1";
    Valor datae = Data(2012, 1, 5);
    Valor dtpub = Data(2012, 1, 10);
    Valor nropubl = "1";
    Valor nompubl = "Diario Oficial";
    Valor valor = reais(100000);
    Valor dtadj = Data(2012, 1, 18);
    Valor dthom = Data(2012, 1, 20);
};

void inserir(CenarioGeracao& c, const Licitacao& l) {
    c.sql("INSERT INTO CADLIC (NUMLIC, PROCLIC, MODLIC, DISCR7, DISCR, NUMPRO, DATAE, DTPUB, NROPUBL, NOMPUBL, VALOR, "
          "DTADJ, DTHOM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {l.numlic, l.proclic, l.modlic, l.discr7, l.discr, l.numpro, l.datae, l.dtpub, l.nropubl, l.nompubl,
           l.valor, l.dtadj, l.dthom});
}

void fornecedor(CenarioGeracao& c, int codif, Valor insmf, const char* nome) {
    c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, ?, ?)", {codif, nome, insmf});
}

void produto(CenarioGeracao& c, const char* cadpro, const char* descricao, Valor unidade) {
    c.sql("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES (?, ?, ?)", {cadpro, descricao, unidade});
}

void item(CenarioGeracao& c, int numlic, int codif, const char* cadpro, int numero, Valor quantidade,
          Valor preco = reais(100), Valor subem = 0) {
    c.sql("INSERT INTO CADPRO (NUMLIC, CODIF, CADPRO, ITEM, QUAN1, VAUN1, SUBEM) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {numlic, codif, cadpro, numero, quantidade, preco, subem});
}

void participante(CenarioGeracao& c, int numlic, int codif, const char* nome, Valor status) {
    c.sql("INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (?, ?, ?, ?)", {numlic, codif, nome, status});
}

const std::string SOLUCAO_FORNECEDOR_028 =
    "INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\"";
const std::string SOLUCAO_FORNECEDOR_031 = "INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES";

// ---------------------------------------------------------------------------------------
// 027

TEST(Arquivo027, ProcessoAdjudicadoEHomologadoNoMes) {
    CenarioGeracao c;
    inserir(c, {.numlic = 1, .proclic = "001/2012", .modlic = "CON4", .discr7 = "Menor Preco Global",
                .discr = "Aquisição de material\r\nde expediente", .numpro = "PA-15/2012", .datae = Data(2012, 1, 5),
                .dtpub = Data(2012, 1, 10), .nropubl = "Diário Oficial 123/2012", .valor = reais(1234567),
                .dtadj = Data(2012, 1, 18), .dthom = Data(2012, 1, 20)});
    // Homologated without award, homologated in February, awarded but not homologated.
    inserir(c, {.numlic = 2, .proclic = "002/2012", .dtadj = Valor(), .dthom = Data(2012, 1, 20)});
    inserir(c, {.numlic = 3, .proclic = "003/2012", .dthom = Data(2012, 2, 1)});
    inserir(c, {.numlic = 4, .proclic = "004/2012", .dthom = Valor()});

    c.gerarArquivo(27, c.parametros(JANEIRO));

    EXPECT_EQ(corpos(c, "Licitaca.txt", "Licitaca"),
              (std::vector<std::string>{
                  "1"                                                   // record type
                  + std::string("1234")                                 // managing unit
                  + esq("001/2012", 36)                                 // process number as stored
                  + "10012012"                                          // publication date
                  + brancos(8)                                          //
                  + esq("DIARIO OFICIAL 1232012", 40)                   // publication number, clean
                  + brancos(50)                                         //
                  + esq("AQUISICAO DE MATERIALDE EXPEDIENTE", 300)      // object: line break removed, clean
                  + brancos(16)                                         //
                  + dir("1", 2)                                         // modality CON4
                  + brancos(18)                                         //
                  + esq("PA152012", 16)                                 // administrative process, clean
                  + "201201"                                            // reference period of the entry
                  + centavos(1234567)                                   // estimated value
                  + "2"                                                 // lowest global price
                  + "9"                                                 // fixed
                  + "1"                                                 // fixed
                  + brancos(16)                                         //
                  + "20012012"                                          // homologation
                  + brancos(50)                                         //
                  + "05012012",                                         // entry date
              }));
    EXPECT_EQ(statusDe(c, "Licitaca.txt"), "1");
}

// Modality and criterion codes of the court's tables, compared exactly; a value outside
// the tables leaves its field blank.
TEST(Arquivo027, ModalidadeECriterioDeJulgamento) {
    const struct {
        Valor modlic, discr7;
        std::string modalidade, criterio;
    } casos[] = {
        {"CON4", "Menor Preco Global", " 1", "2"},
        {"CON7", "Menor Preco Unitario", " 2", "3"},
        {"CCO2", "Melhor Tecnica", " 5", "4"},
        {"CCO5", "Tecnica e Preco", " 6", "7"},
        {"TOM3", "menor preco global", "10", " "},   // letter case differs
        {"TOM6", "MENOR PRECO GLOBAL", "12", " "},   //
        {"PP01", "Menor Preço Global", "14", " "},   // accented
        {"PE01", "Menor Preco Global ", "15", " "},  // trailing space
        {"con4", Valor(), "  ", " "},
        {"XX99", "Maior Lance", "  ", " "},
        {Valor(), "Melhor Tecnica", "  ", "4"},
    };
    CenarioGeracao c;
    int n = 0;
    for (const auto& k : casos) {
        ++n;
        inserir(c, {.numlic = n, .proclic = "P" + std::to_string(n), .modlic = k.modlic, .discr7 = k.discr7});
    }
    c.gerarArquivo(27, c.parametros(JANEIRO));

    const auto registros = corpos(c, "Licitaca.txt", "Licitaca");
    ASSERT_EQ(registros.size(), std::size(casos));
    n = 0;
    for (const auto& k : casos) {
        const std::string proclic = "P" + std::to_string(++n);
        const std::string r = registroCom(registros, 6, esq(proclic, 36));
        ASSERT_EQ(r.size(), 606u) << proclic;
        EXPECT_EQ(r.substr(463, 2), k.modalidade) << proclic;  // positions 464 and 465
        EXPECT_EQ(r.substr(521, 1), k.criterio) << proclic;    // position 522
    }
    EXPECT_EQ(statusDe(c, "Licitaca.txt"), "1");
}

// Without an estimated value the field is zero and the log says so; without an entry
// date the reference period is the year and month the statement gives (none).
TEST(Arquivo027, SemValorEstimadoESemDataDeEntrada) {
    CenarioGeracao c;
    inserir(c, {.numlic = 7, .proclic = "007/2012", .datae = Valor(), .dtpub = Valor(), .valor = Valor()});
    c.gerarArquivo(27, c.parametros(JANEIRO));

    const auto registros = corpos(c, "Licitaca.txt", "Licitaca");
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].substr(41, 8), brancos(8));    // no publication date
    EXPECT_EQ(registros[0].substr(499, 6), dir("0", 6));  // year and month empty: "00"
    EXPECT_EQ(registros[0].substr(505, 16), ZERO_16);
    EXPECT_EQ(registros[0].substr(598, 8), brancos(8));   // no entry date
    EXPECT_EQ(errosDoArquivo(c, 27),
              (std::vector<generation::LinhaErro>{
                  valorAusente(27, "Licitaca.txt LICITACAO 007/2012", "VALOR ESTIMADO"),
              }));
    EXPECT_EQ(statusDe(c, "Licitaca.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 028 and 031: suppliers and their documents

struct Fornecedor {
    int codif;
    Valor insmf;
    const char* nome;
    std::string tipo;      // person type
    std::string digitos;   // the document's digits
    bool invalido;         // fails the check digits
};

const std::vector<Fornecedor>& fornecedores() {
    static const std::vector<Fornecedor> f = {
        {50001, "529.982.247-25", "João Ninguém", "1", "52998224725", false},                  // CPF
        {50002, "11.222.333/0001-81", "Papelaria Sul Ltda.", "2", "11222333000181", false},    // CNPJ
        {50003, "529.982.247-26", "Cpf Errado", "1", "52998224726", true},                      // CPF, last digit
        {50004, "11.222.333/0001-82", "Cnpj Errado S/A", "2", "11222333000182", true},          // CNPJ, last digit
        {50005, "1122233300018", "Treze Digitos", "1", "1122233300018", true},                  // 13 digits
        {50006, Valor(), "Sem Documento", "1", "", true},
    };
    return f;
}

// Names as the files write them.
std::string nomeLimpo(const Fornecedor& f) {
    static const std::map<int, std::string> nomes = {
        {50001, "JOAO NINGUEM"},  {50002, "PAPELARIA SUL LTDA."}, {50003, "CPF ERRADO"},
        {50004, "CNPJ ERRADO SA"}, {50005, "TREZE DIGITOS"},        {50006, "SEM DOCUMENTO"},
    };
    return nomes.at(f.codif);
}

void cadastrarFornecedores(CenarioGeracao& c) {
    for (const auto& f : fornecedores()) fornecedor(c, f.codif, f.insmf, f.nome);
}

// The log rows of the suppliers whose document fails its check digits, in supplier order.
std::vector<generation::LinhaErro> errosDosDocumentosInvalidos(int arquivo, const std::string& solucao) {
    std::vector<generation::LinhaErro> erros;
    for (const auto& f : fornecedores())
        if (f.invalido)
            erros.push_back(
                linhaErro(arquivo, "LICITACOES CONVIDADOS", std::to_string(f.codif), "CPF/CNPJ INVALIDO", solucao));
    return erros;
}

TEST(Arquivo028, ConvidadosComTipoDePessoaEDocumentoVerificado) {
    CenarioGeracao c;
    cadastrarFornecedores(c);
    fornecedor(c, 50009, "529.982.247-25", "Só Itens Sem Produto");
    produto(c, "L001", "Papel A4", "RESMA");
    produto(c, "L002", "Caneta", "UN");
    inserir(c, {.numlic = 1, .proclic = "001/2012", .datae = Data(2011, 12, 20), .dtpub = Data(2012, 1, 3)});
    // Every supplier quotes in process 1, the first two twice: one record each.
    for (const auto& f : fornecedores()) item(c, 1, f.codif, "L001", 1, reais(1000));
    item(c, 1, 50001, "L002", 2, reais(500));
    item(c, 1, 50002, "L002", 2, reais(500));
    // An item whose product is not registered brings no supplier.
    item(c, 1, 50009, "L999", 3, reais(100));
    // The invalid CPF is invited again in a second process: a second record, no second log row.
    inserir(c, {.numlic = 2, .proclic = "002/2012", .datae = Data(2012, 1, 5), .dtpub = Valor()});
    item(c, 2, 50003, "L001", 1, reais(10));
    // Not awarded, or homologated in February.
    inserir(c, {.numlic = 3, .proclic = "003/2012", .dtadj = Valor()});
    item(c, 3, 50001, "L001", 1, reais(10));
    inserir(c, {.numlic = 4, .proclic = "004/2012", .dthom = Data(2012, 2, 1)});
    item(c, 4, 50001, "L001", 1, reais(10));

    c.gerarArquivo(28, c.parametros(JANEIRO));

    std::vector<std::string> esperado;
    for (const auto& f : fornecedores())
        esperado.push_back("1"                           // record type
                           + esq("001/2012", 36)         // process
                           + "1234"                      // managing unit
                           + f.tipo                      // person type
                           + esq(f.digitos, 14)          // CPF or CNPJ, digits
                           + esq(nomeLimpo(f), 50)       // supplier, clean
                           + "03012012"                  // publication date
                           + "201112");                  // reference period of the entry date
    esperado.push_back("1" + esq("002/2012", 36) + "1234" + "1" + esq("52998224726", 14) + esq("CPF ERRADO", 50) +
                       brancos(8) + "201201");
    EXPECT_EQ(corpos(c, "ConvLic.txt", "ConvLic"), esperado);

    EXPECT_EQ(errosDoArquivo(c, 28), errosDosDocumentosInvalidos(28, SOLUCAO_FORNECEDOR_028));
    EXPECT_EQ(statusDe(c, "ConvLic.txt"), "0");
}

TEST(Arquivo028, DocumentosValidosGeramSemErro) {
    CenarioGeracao c;
    cadastrarFornecedores(c);
    produto(c, "L001", "Papel A4", "RESMA");
    inserir(c, {.numlic = 1, .proclic = "001/2012"});
    item(c, 1, 50001, "L001", 1, reais(1000));
    item(c, 1, 50002, "L001", 1, reais(1000));

    c.gerarArquivo(28, c.parametros(MARCO));
    semArquivo(c, "ConvLic.txt");

    c.gerarArquivo(28, c.parametros(JANEIRO));
    EXPECT_EQ(corpos(c, "ConvLic.txt", "ConvLic").size(), 2u);
    EXPECT_TRUE(errosDoArquivo(c, 28).empty());
    EXPECT_EQ(statusDe(c, "ConvLic.txt"), "1");
}

TEST(Arquivo031, ParticipantesComHabilitacaoEDocumentoVerificado) {
    CenarioGeracao c;
    cadastrarFornecedores(c);
    // Homologated in January without award: the participants' file takes it all the same.
    inserir(c, {.numlic = 1, .proclic = "001/2012", .datae = Data(2012, 1, 2), .dtadj = Valor()});
    const Valor situacoes[] = {"A", "I", Valor(), "a", "A", "D"};
    const std::string habilitados[] = {"S", "N", "N", "N", "S", "N"};
    std::size_t i = 0;
    for (const auto& f : fornecedores()) {
        participante(c, 1, f.codif, (std::string("Part. ") + f.nome).c_str(), situacoes[i]);
        ++i;
    }
    // Homologated in February, or not homologated.
    inserir(c, {.numlic = 2, .proclic = "002/2012", .dthom = Data(2012, 2, 10)});
    participante(c, 2, 50001, "Fora", "A");
    inserir(c, {.numlic = 3, .proclic = "003/2012", .dthom = Valor()});
    participante(c, 3, 50001, "Fora", "A");

    c.gerarArquivo(31, c.parametros(JANEIRO));

    std::vector<std::string> esperado;
    i = 0;
    for (const auto& f : fornecedores())
        esperado.push_back("1"                                    // record type
                           + esq("001/2012", 36)                  // process
                           + "1234"                               // managing unit
                           + f.tipo                               // person type
                           + esq(f.digitos, 14)                   // CPF or CNPJ, digits
                           + "3"                                  // participation
                           + esq("PART. " + nomeLimpo(f), 50)     // participant's name, clean
                           + brancos(14)                          //
                           + "201201"                             // reference period of the entry date
                           + habilitados[i++]);                   // qualified
    EXPECT_EQ(corpos(c, "PartLic.txt", "PartLic"), esperado);

    EXPECT_EQ(errosDoArquivo(c, 31), errosDosDocumentosInvalidos(31, SOLUCAO_FORNECEDOR_031));
    EXPECT_EQ(statusDe(c, "PartLic.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 029

TEST(Arquivo029, PublicacoesDoMes) {
    CenarioGeracao c;
    // Published in January, entered in December and homologated later: the reference
    // period is the publication's.
    inserir(c, {.numlic = 1, .proclic = "001/2012", .datae = Data(2011, 12, 20), .dtpub = Data(2012, 1, 31),
                .nompubl = "Diário Oficial do Município", .dtadj = Valor(), .dthom = Valor()});
    inserir(c, {.numlic = 2, .proclic = "002/2012", .dtpub = Data(2012, 1, 1), .nompubl = Valor()});
    inserir(c, {.numlic = 3, .proclic = "003/2012", .dtpub = Data(2012, 2, 1)});
    inserir(c, {.numlic = 4, .proclic = "004/2012", .dtpub = Valor()});

    c.gerarArquivo(29, c.parametros(JANEIRO));

    confereArquivo(c, "PubLic.txt", "PubLic",
                   {
                       "1"                                              // record type
                           + esq("001/2012", 36)                        // process
                           + "1234"                                     // managing unit
                           + "31012012"                                 // publication date
                           + "     0"                                   // fixed
                           + esq("DIARIO OFICIAL DO MUNICIPIO", 50)     // medium, clean
                           + "201201",                                  // reference period of the publication
                       "1" + esq("002/2012", 36) + "1234" + "01012012" + "     0" + brancos(50) + "201201",
                   });
    EXPECT_EQ(statusDe(c, "PubLic.txt"), "1");
}

// ---------------------------------------------------------------------------------------
// 030

TEST(Arquivo030, ItensDosProcessosHomologadosNoMes) {
    CenarioGeracao c;
    cadastrarFornecedores(c);
    produto(c, "L001", "Papel A4 - 75g/m²", "Resma");
    produto(c, "L002", "Caneta esferográfica", "UNIDAD");
    // Homologated in January without award: its items go all the same.
    inserir(c, {.numlic = 1, .proclic = "001/2012", .datae = Data(2011, 11, 3), .dtadj = Valor(),
                .dthom = Data(2012, 1, 31)});
    // Two suppliers quote item 1 alike: one record.
    item(c, 1, 50001, "L001", 1, reais(1250));
    item(c, 1, 50002, "L001", 1, reais(1250));
    item(c, 1, 50001, "L002", 2, reais(100000));
    inserir(c, {.numlic = 2, .proclic = "002/2012", .dthom = Data(2012, 2, 1)});
    item(c, 2, 50001, "L001", 1, reais(1));

    c.gerarArquivo(30, c.parametros(JANEIRO));

    confereArquivo(c, "ItemLic.txt", "ItemLic",
                   {
                       "1"                                    // record type
                           + std::string("1234")              // managing unit
                           + esq("001/2012", 36)              // process
                           + dir("1", 6)                      // item
                           + esq("PAPEL A4 75GM²", 60)        // description, clean
                           + "31012012"                       // homologation
                           + centavos(1250)                   // quantity 12.50
                           + "201201"                         // reference period of the homologation
                           + "RES",                           // unit, clean, cut
                       "1" + std::string("1234") + esq("001/2012", 36) + dir("2", 6) + esq("CANETA ESFEROGRAFICA", 60) +
                           "31012012" + centavos(100000) + "201201" + "UNI",
                   });
    EXPECT_EQ(statusDe(c, "ItemLic.txt"), "1");
}

TEST(Arquivo030, ItemSemQuantidade) {
    CenarioGeracao c;
    cadastrarFornecedores(c);
    produto(c, "L001", "Papel", "UN");
    inserir(c, {.numlic = 1, .proclic = "001/2012"});
    item(c, 1, 50001, "L001", 1, Valor());

    c.gerarArquivo(30, c.parametros(JANEIRO));

    const auto registros = corpos(c, "ItemLic.txt", "ItemLic");
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].substr(115, 16), ZERO_16);  // quantity at 116
    EXPECT_EQ(errosDoArquivo(c, 30),
              (std::vector<generation::LinhaErro>{
                  valorAusente(30, "ItemLic.txt LICITACAO 001/2012 ITEM 1", "QUANTIDADE"),
              }));
    EXPECT_EQ(statusDe(c, "ItemLic.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 033

// The quotation's status: the winner (SUBEM 1) whatever its price, a price of zero or
// none is an item not quoted (6), any other price a losing quotation (2).
TEST(Arquivo033, SituacaoDaCotacao) {
    const struct {
        Valor subem, preco;
        std::string situacao;
        long long centavos;  // the price as written
    } casos[] = {
        {1, reais(1250), "1", 1250}, {1, reais(0), "1", 0},         {1, Valor(), "1", 0},
        {0, reais(1250), "2", 1250}, {0, reais(0), "6", 0},         {0, Valor(), "6", 0},
        {Valor(), reais(1), "2", 1}, {Valor(), Valor(), "6", 0},    {2, reais(300), "2", 300},
    };
    CenarioGeracao c;
    cadastrarFornecedores(c);
    produto(c, "L001", "Papel", "UN");
    inserir(c, {.numlic = 1, .proclic = "001/2012", .datae = Data(2012, 1, 9)});
    int n = 0;
    for (const auto& k : casos) item(c, 1, 50002, "L001", ++n, reais(100), k.preco, k.subem);
    // A supplier of a lower code comes first; a process not awarded stays out.
    item(c, 1, 50001, "L001", 99, reais(100), reais(700), 0);
    inserir(c, {.numlic = 2, .proclic = "002/2012", .dtadj = Valor()});
    item(c, 2, 50001, "L001", 1, reais(100), reais(700), 1);

    c.gerarArquivo(33, c.parametros(JANEIRO));

    std::vector<std::string> esperado = {
        "1"                          // record type
        + esq("001/2012", 36)        // process
        + "1234"                     // managing unit
        + esq("52998224725", 14)     // CPF, digits
        + dir("99", 6)               // item
        + brancos(32)                //
        + "2"                        // status
        + "201201"                   // reference period of the entry
        + centavos(700),             // unit price
    };
    n = 0;
    for (const auto& k : casos)
        esperado.push_back("1" + esq("001/2012", 36) + "1234" + esq("11222333000181", 14) +
                           dir(std::to_string(++n), 6) + brancos(32) + k.situacao + "201201" + centavos(k.centavos));
    EXPECT_EQ(corpos(c, "Cotacao.txt", "Cotacao"), esperado);
    EXPECT_TRUE(errosDoArquivo(c, 33).empty());
    EXPECT_EQ(statusDe(c, "Cotacao.txt"), "1");
}

// ---------------------------------------------------------------------------------------
// The group in a run

// A supplier with an invalid document, invited and participating: the log keeps the
// invited file's row (same kind and key), and both files are marked with errors.
TEST(Licitacoes, FornecedorInvalidoNosDoisArquivosDeUmaGeracao) {
    CenarioGeracao c;
    cadastrarFornecedores(c);
    produto(c, "L001", "Papel", "UN");
    inserir(c, {.numlic = 1, .proclic = "001/2012"});
    item(c, 1, 50003, "L001", 1, reais(100));
    participante(c, 1, 50003, "Cpf Errado", "A");

    c.gerar(c.parametros(JANEIRO));

    EXPECT_EQ(errosDoArquivo(c, 28),
              (std::vector<generation::LinhaErro>{linhaErro(28, "LICITACOES CONVIDADOS", "50003", "CPF/CNPJ INVALIDO",
                                                            SOLUCAO_FORNECEDOR_028)}));
    EXPECT_TRUE(errosDoArquivo(c, 31).empty());
    EXPECT_EQ(statusDe(c, "ConvLic.txt"), "0");
    EXPECT_EQ(statusDe(c, "PartLic.txt"), "0");
}

// Outside January the subsidies file is not even listed; the certificates file is
// listed as not generated every month; the others are written every month.
TEST(Grupo024a033, ArquivosEmMarcoEJaneiro) {
    CenarioGeracao c;
    setoresDosBens(c);
    cadastrarFornecedores(c);
    bem(c, "000300", Data(2012, 3, 5), 5, "Armário", 50, 100);
    veiculo(c, "GAS0001", "G");
    produto(c, "L001", "Papel", "UN");
    inserir(c, {.numlic = 1, .proclic = "001/2012", .dtpub = Data(2012, 3, 2), .dtadj = Data(2012, 3, 9),
                .dthom = Data(2012, 3, 10)});
    item(c, 1, 50001, "L001", 1, reais(100));
    participante(c, 1, 50001, "Joao", "A");

    const auto r = c.gerar(c.parametros(MARCO));
    ASSERT_NE(r.desfecho, generation::DesfechoGeracao::Falhou) << r.mensagem.texto;

    EXPECT_EQ(statusDe(c, "EmpreSubvem.txt"), "(sem linha)");
    EXPECT_EQ(statusDe(c, "CPartLic.txt"), "4");
    for (const char* nome : {"Patrimonio.txt", "Frota.txt", "Licitaca.txt", "ConvLic.txt", "PubLic.txt",
                             "ItemLic.txt", "PartLic.txt", "Cotacao.txt"}) {
        EXPECT_EQ(statusDe(c, nome), "1") << nome;
        EXPECT_EQ(c.linhas(nome).size(), 3u) << nome;
    }

    c.gerar(c.parametros(JANEIRO));
    arquivoNuncaProduzido(c, "EmpreSubvem.txt");
    arquivoNuncaProduzido(c, "CPartLic.txt");
    EXPECT_EQ(statusDe(c, "Frota.txt"), "1");  // every vehicle, every month
    EXPECT_EQ(statusDe(c, "Licitaca.txt"), "3");
}

}  // namespace
