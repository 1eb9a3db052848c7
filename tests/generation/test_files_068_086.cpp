// Files 068 to 086 as a generation run writes them: the agreements with their participants
// and amendments, the works inspectors, and the works with their inspectors, measurements
// and contracts; and the numbers of the range that are listed but never written. Every
// expected record is written out field by field from the court's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "apoio_geracao.h"
#include "registros_esperados.h"

using namespace siga;
using namespace siga::teste;
using database::Valor;
using format::Data;
using generation::LinhaErro;
namespace fs = std::filesystem;

namespace {

// Log rows in a fixed order, to compare without the order of the selection.
std::vector<LinhaErro> porChave(std::vector<LinhaErro> v) {
    // std::tie compares TIPO first and ID only on a tie, so two runs that log the same rows in a
    // different order give equal vectors; the vector is taken by value and sorted, leaving the
    // caller's copy as it was.
    std::sort(v.begin(), v.end(), [](const LinhaErro& a, const LinhaErro& b) {
        return std::tie(a.TIPO, a.ID) < std::tie(b.TIPO, b.ID);
    });
    return v;
}

// Unit 1234 is entity 1; entity 2 is managing unit 999, whose rows never reach unit
// 1234's files. Creditors: 1 a company, 2 a person, 3 without document.
void base(CenarioGeracao& c) {
    // The other managing unit comes first so that every test also has rows of entity 2 in the
    // database, which the expected files must leave out.
    outraUnidade(c);
    c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Construtora Horizonte Ltda', '12.345.678/0001-90')");
    c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'José d''Ávila-Souza', '529.982.247-25')");
    c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (3, 'Associação do Bairro', NULL)");
}

// One CADCONV row. empresa is the entity the agreement belongs to and codif its creditor, which
// may be null or not registered in DESFOR. vingrupo and vincodigo default to null and are set only
// by the 072 tests.
struct Convenio {
    const char* convenio;
    const char* numconv;
    int empresa;
    // A Valor rather than an int, so that nulo() can stand for an agreement without a creditor.
    Valor codif;
    const char* funcao;
    std::string especif;
    Data data;
    Data dtvenc;
    Data dtpub;
    const char* lei;
    Valor valor;
    // The link group and code together tie an agreement to commitments; 072 matches them as a pair
    // against the same columns in DESPES.
    Valor vingrupo = nulo();
    Valor vincodigo = nulo();
};

// Every column is bound as a parameter, so texts with apostrophes, line breaks or accents reach
// the table unchanged and the cleaning seen in the files is the generator's own.
void convenio(CenarioGeracao& c, const Convenio& k) {
    c.sql("INSERT INTO CADCONV (CONVENIO, NUMCONV, EMPRESA, CODIF, NOME, ESPECIF, DATA, DTVENC, DTPUB, "
          "LEGISLACAONUM, VALOR, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {k.convenio, k.numconv, k.empresa, k.codif, k.funcao, k.especif, k.data, k.dtvenc, k.dtpub, k.lei, k.valor,
           k.vingrupo, k.vincodigo});
}

// ---------------------------------------------------------------------------------------
// 070 and 071

// The agreements of the examples: a full one, one without dates nor creditor, one whose
// creditor is a person, one whose creditor has no document, one whose creditor is not
// registered; and agreements of another unit and other months.
void convenios(CenarioGeracao& c) {
    // The full case: a lower-case number with a hyphen and a slash, a specification with CR LF, an
    // apostrophe and accents, and every date and the law filled in.
    convenio(c, {"CV-701", "cv-701/2012", 1, 1, "Concedente",
                 "Construção da\r\nquadra d'água do bairro São João", jan(5), Data(2013, 12, 31), jan(10),
                 "Lei 1.234/2011", reais(15000050)});
    // No due date, publication date, law, role or creditor: 070 still writes it with those fields
    // blank, and 071 leaves it out for lack of a participant.
    convenio(c, {"CV-702", "702", 1, nulo(), "", "Reforma", jan(31), Data(), Data(), "", reais(100)});
    // Creditor 2 holds a person's document, so its 071 record gets person type "1".
    convenio(c, {"CV-703", "703/2012", 1, 2, "Interveniente", "Merenda", jan(1), Data(2012, 6, 30), jan(2),
                 "Decreto 45", reais(990)});
    // Creditor 3 has no document in DESFOR, and the value is zero, which 070 writes as ZERO_16
    // without any log entry.
    convenio(c, {"CV-704", "704", 1, 3, "Convenente", "Esporte", jan(20), Data(2012, 12, 31), jan(21), "", reais(0)});
    // Creditor 99 has no DESFOR row: the agreement is in 070 but not in 071.
    convenio(c, {"CV-705", "705", 1, 99, "Executor", "Saúde", jan(20), Data(2012, 12, 31), jan(21), "", reais(1)});
    // Left out of unit 1234's files: another unit, the month before, the month after.
    convenio(c, {"CV-791", "791", 2, 1, "Concedente", "Outra unidade", jan(10), Data(), Data(), "", reais(1)});
    // The last day of the year before and the first day of the month after bound the month on both
    // sides; neither may show up in January's files.
    convenio(c, {"CV-792", "792", 1, 1, "Concedente", "Ano anterior", Data(2011, 12, 31), Data(), Data(), "",
                 reais(1)});
    convenio(c, {"CV-793", "793", 1, 1, "Concedente", "Fevereiro", Data(2012, 2, 1), Data(), Data(), "", reais(1)});
}

TEST(Arquivo070, ConveniosDoMesDaUnidade) {
    CenarioGeracao c;
    base(c);
    convenios(c);
    c.gerarArquivo(70);

    // Builds one expected 070 line from the strings the field will carry. The agreement date is
    // asked for once but written twice: after the date field and again at the end.
    auto registro = [](const std::string& numero, const std::string& objeto, const std::string& data,
                       const std::string& vencimento, const std::string& lei, const std::string& publicacao,
                       const std::string& valor) {
        return "1"                      // record type
               + std::string("1234")    // managing unit
               + esq(numero, 16)        // agreement number
               + esq(objeto, 300)       // specification
               + data                   // agreement date
               + vencimento             // due date
               + esq(lei, 50)           // law number
               + brancos(50)            //
               + publicacao             // publication date
               + valor                  // agreement value
               + " 1"                   // constant
               + "201201"               // competence
               + data                   // agreement date again
               + "N";                   // constant
    };
    // The number "cv-701/2012" comes out as "CV7012012" (upper case, hyphen and slash dropped),
    // and CR LF goes without a space in its place, which joins "DA" and "QUADRA".
    confereArquivo(c, "Convenio.txt", "Convenio",
                   {
                       // Line breaks, apostrophes, hyphens and slashes go; accents are undone.
                       registro("CV7012012", "CONSTRUCAO DAQUADRA DAGUA DO BAIRRO SAO JOAO", "05012012", "31122013",
                                "LEI 1.2342011", "10012012", centavos(15000050)),
                       registro("702", "REFORMA", "31012012", brancos(8), "", brancos(8), centavos(100)),
                       registro("7032012", "MERENDA", "01012012", "30062012", "DECRETO 45", "02012012",
                                centavos(990)),
                       registro("704", "ESPORTE", "20012012", "31122012", "", "21012012", ZERO_16),
                       registro("705", "SAUDE", "20012012", "31122012", "", "21012012", centavos(1)),
                   });
    const auto linhas = c.linhas("Convenio.txt");
    // Index 0 and the last index are left out of the loop, so only the record lines between them
    // are measured; each must have the same fixed width whatever its text.
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 488u);
    // Status "1" is what a file gets when it is written and nothing is logged; compare "0" where a
    // value was missing.
    EXPECT_EQ(statusDe(c, "Convenio.txt"), "1");
    // A zero value and a creditor that is not registered are accepted without any log row.
    EXPECT_TRUE(c.ultimoLog.empty());
}

TEST(Arquivo071, UmParticipantePorConvenioComCredorCadastrado) {
    CenarioGeracao c;
    base(c);
    convenios(c);
    c.gerarArquivo(71);

    // The 071 layout puts the agreement number before the managing unit, the other way round from
    // 070.
    auto registro = [](const std::string& numero, const std::string& tipo, const std::string& documento,
                       const std::string& nome, const std::string& valor, const std::string& funcao,
                       const std::string& data, const std::string& vencimento) {
        return "1"                      // record type
               + esq(numero, 16)        // agreement number, before the unit
               + std::string("1234")    // managing unit
               + tipo                   // person type
               + esq(documento, 14)     // participant document
               + esq(nome, 50)          // participant name
               + valor                  // value
               + brancos(112)           //
               + "201201"               // competence
               + esq(funcao, 40)        // role
               + data                   // agreement date
               + vencimento;            // due date
    };
    // The company document loses its slash and hyphen but keeps its dots, giving 16 characters
    // that are cut to the first 14; the person's document loses only its hyphen and fits.
    confereArquivo(c, "PartConv.txt", "PartConv",
                   {
                       // 14 digits: a company; the cleaned text keeps its dots and is cut to 14.
                       registro("CV7012012", "2", "12.345.6780001", "CONSTRUTORA HORIZONTE LTDA", centavos(15000050),
                                "CONCEDENTE", "05012012", "31122013"),
                       registro("7032012", "1", "529.982.24725", "JOSE DAVILASOUZA", centavos(990), "INTERVENIENTE",
                                "01012012", "30062012"),
                       // No document: a person, and the field blank.
                       registro("704", "1", "", "ASSOCIACAO DO BAIRRO", ZERO_16, "CONVENENTE", "20012012",
                                "31122012"),
                   });
    const auto linhas = c.linhas("PartConv.txt");
    // Same check as for 070: every line between the first and the last has this one width.
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 286u);
    EXPECT_EQ(statusDe(c, "PartConv.txt"), "1");
}

// An agreement without an amount still goes, with zero, and the user is told which one.
TEST(Arquivos070e071, ConvenioSemValorSaiComZeroEEntraNoLog) {
    CenarioGeracao c;
    base(c);
    // The number "CV-710" is kept raw in the log key but written cleaned as "CV710" in the file.
    convenio(c, {"CV-710", "CV-710", 1, 1, "Concedente", "Sem valor", jan(9), Data(), Data(), "", nulo()});
    convenio(c, {"CV-711", "711", 1, 1, "Concedente", "Com valor", jan(9), Data(), Data(), "", reais(2500)});

    c.gerarArquivo(70);
    auto linhas = c.linhas("Convenio.txt");
    ASSERT_EQ(linhas.size(), 4u);
    std::map<std::string, std::string> valores;
    // The two records may come in any order, so each value is keyed by its number field; position
    // 6 is where the number starts after the one-character type and four-character unit, and 446
    // is the first character of the value.
    for (std::size_t i = 1; i < 3; ++i) valores[campo(linhas[i], 6, 16)] = campo(linhas[i], 446, 16);
    EXPECT_EQ(valores[esq("CV710", 16)], ZERO_16);
    EXPECT_EQ(valores[esq("711", 16)], centavos(2500));
    // Status "0" marks a file that was written but has log rows, here for the missing value only;
    // the other agreement is unaffected.
    EXPECT_EQ(statusDe(c, "Convenio.txt"), "0");
    EXPECT_EQ(errosDoArquivo(c, 70),
              (std::vector<LinhaErro>{valorAusente(70, "Convenio.txt CONVENIO CV-710", "Valor do Convênio")}));

    c.gerarArquivo(71);
    linhas = c.linhas("PartConv.txt");
    ASSERT_EQ(linhas.size(), 4u);
    valores.clear();
    // In 071 the number comes right after the type, hence position 2, and the participation value
    // starts at 87.
    for (std::size_t i = 1; i < 3; ++i) valores[campo(linhas[i], 2, 16)] = campo(linhas[i], 87, 16);
    EXPECT_EQ(valores[esq("CV710", 16)], ZERO_16);
    EXPECT_EQ(valores[esq("711", 16)], centavos(2500));
    EXPECT_EQ(statusDe(c, "PartConv.txt"), "0");
    // 071 logs the same agreement again under its own file name and field label, so each file
    // reports its own missing value.
    EXPECT_EQ(errosDoArquivo(c, 71), (std::vector<LinhaErro>{valorAusente(71, "PartConv.txt CONVENIO CV-710",
                                                                        "Valor da Participação")}));
}

TEST(Arquivos070e071, SemConveniosNoMesNaoHaArquivo) {
    CenarioGeracao c;
    base(c);
    convenios(c);
    fs::create_directories(c.saida);
    // A leftover file from an earlier run, so the check after generation shows that an empty month
    // removes it instead of leaving it in place.
    std::ofstream(c.saida / "Convenio.txt") << "arquivo do mês passado\r\n";
    // None of the agreements is dated in April, so both 070 and 071 find no rows.
    const auto p = c.parametros("04 - Abril");
    c.gerarArquivo(70, p);
    semArquivo(c, "Convenio.txt");
    c.gerarArquivo(71, p);
    semArquivo(c, "PartConv.txt");
}

// ---------------------------------------------------------------------------------------
// 072

// Budget lines 1 and 2 of entity 1, 9 of entity 2; commitments linked to agreements by
// link group and code.
void linhasEEmpenhos(CenarioGeracao& c) {
    // Each budget line (FICHA) gets its entity here; 072 decides whether a commitment counts for
    // the unit by the entity of its line.
    for (auto [ficha, empresa] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{9, 2}})
        c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (?, ?, 'N')", {ficha, empresa});
}

void empenhoVinculado(CenarioGeracao& c, int pkemp, int ficha, const char* grupo, const char* codigo) {
    // The same number serves as both PKEMP and NEMPG, and the commitment date lies in the year
    // before, which shows that the commitment's own date does not limit 072.
    c.sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO) "
          "VALUES (?, ?, ?, ?, 100, 'OR', ?, ?)",
          {pkemp, pkemp, ficha, Data(2011, 11, 1), grupo, codigo});
}

// One CADCONVADITAMENTO row. DTLAN is what places the amendment in a month, and DATAENCERRAMENTO
// is written as the end date.
void aditivo(CenarioGeracao& c, const char* convenio, const char* termo, const std::string& descricao, Data dtlan,
             Data encerramento, Valor valor) {
    c.sql("INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR) "
          "VALUES (?, ?, ?, ?, ?, ?)",
          {convenio, termo, descricao, dtlan, encerramento, valor});
}

// Expected 072 line. The law and publication date come from the agreement, not from the amendment,
// and the competence is that of the amendment date.
std::string registro072(const std::string& convenio, const std::string& termo, const std::string& descricao,
                        const std::string& data, const std::string& encerramento, const std::string& lei,
                        const std::string& publicacao, const std::string& valor) {
    return "1"                    // record type
           + std::string("1234")  // managing unit
           + esq(convenio, 16)    // agreement
           + esq(termo, 16)       // amendment term
           + brancos(17)          //
           + esq(descricao, 300)  // description
           + brancos(50)          //
           + data                 // amendment date
           + encerramento         // end date
           + esq(lei, 100)        // law number of the agreement
           + brancos(8)           //
           + brancos(50)          //
           + publicacao           // publication date of the agreement
           + valor                // amendment value
           + "1 "                 // "1" left-aligned
           + "201201"             // competence of the amendment date
           + data;                // amendment date again
}

TEST(Arquivo072, AditivosDoMesDeConveniosVinculadosAEmpenhosDaUnidade) {
    CenarioGeracao c;
    base(c);
    linhasEEmpenhos(c);
    // Agreement 1: linked to two commitments on lines of entity 1 (one record per amendment).
    convenio(c, {"CV-721", "721", 2, 1, "Concedente", "Convênio 1", Data(2011, 5, 2), Data(), Data(2011, 5, 10),
                 "Lei 77/2011", reais(1), "G1", "C1"});
    empenhoVinculado(c, 1, 1, "G1", "C1");
    // The second linked commitment is on another line of the same entity and does not double the
    // amendments.
    empenhoVinculado(c, 2, 2, "G1", "C1");
    // Agreement 2: linked only to a line of entity 2; agreement 3: to nothing; agreement 4:
    // the same code under another group.
    convenio(c, {"CV-722", "722", 1, 1, "Concedente", "Convênio 2", jan(2), Data(), Data(), "", reais(1), "G2", "C2"});
    empenhoVinculado(c, 3, 9, "G2", "C2");
    convenio(c, {"CV-723", "723", 1, 1, "Concedente", "Convênio 3", jan(2), Data(), Data(), "", reais(1), "G3", "C3"});
    // The code "C1" matches agreement 1's commitments but the group does not, so nothing links
    // this one.
    convenio(c, {"CV-724", "724", 1, 1, "Concedente", "Convênio 4", jan(2), Data(), Data(), "", reais(1), "GX", "C1"});

    // The end date goes as a date whatever its day: the 5th keeps its leading zero and the
    // end date's own year, not the exercise's.
    aditivo(c, "CV-721", "TA-01/2012", "Prorrogação\r\ndo prazo", jan(3), Data(2013, 3, 5), reais(5000000));
    aditivo(c, "CV-721", "2", "Acréscimo", jan(31), Data(2012, 12, 25), reais(1));
    aditivo(c, "CV-721", "3", "Sem encerramento", jan(15), Data(), reais(0));
    // The amendments dated in February and in the December before fall outside January and are not
    // written.
    aditivo(c, "CV-721", "4", "Fevereiro", Data(2012, 2, 1), Data(), reais(1));
    aditivo(c, "CV-721", "5", "Dezembro", Data(2011, 12, 31), Data(), reais(1));
    aditivo(c, "CV-722", "1", "Outra entidade", jan(3), Data(), reais(1));
    aditivo(c, "CV-723", "1", "Sem empenho", jan(3), Data(), reais(1));
    aditivo(c, "CV-724", "1", "Outro grupo", jan(3), Data(), reais(1));

    c.gerarArquivo(72);
    // Only amendments 1 to 3 of CV-721 remain: "TA-01/2012" becomes "TA012012", and the amendment
    // with zero value gets ZERO_16 with no log row.
    confereArquivo(c, "AdConv.txt", "AdConv",
                   {
                       registro072("CV721", "TA012012", "PRORROGACAODO PRAZO", "03012012", "05032013", "LEI 772011",
                                   "10052011", centavos(5000000)),
                       registro072("CV721", "2", "ACRESCIMO", "31012012", "25122012", "LEI 772011", "10052011",
                                   centavos(1)),
                       registro072("CV721", "3", "SEM ENCERRAMENTO", "15012012", brancos(8), "LEI 772011",
                                   "10052011", ZERO_16),
                   });
    const auto linhas = c.linhas("AdConv.txt");
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 628u);
    EXPECT_EQ(statusDe(c, "AdConv.txt"), "1");
    EXPECT_TRUE(c.ultimoLog.empty());
}

// Two entities related to the same managing unit: an amendment linked to lines of both is
// sent once for each.
TEST(Arquivo072, DuasEntidadesDaMesmaUnidadeDaoDoisRegistros) {
    CenarioGeracao c;
    base(c);
    // TABEMPRESA ties entity 3 to the same audit code 1234, so its lines count for this managing
    // unit as well.
    c.sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO MUNICIPAL', 1234, '3')");
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')");
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (3, 3, 'N')");
    convenio(c, {"CV-731", "731", 1, 1, "Concedente", "Convênio", jan(2), Data(), Data(), "", reais(1), "G", "C"});
    empenhoVinculado(c, 1, 1, "G", "C");
    // One commitment on a line of entity 1 and one on a line of entity 3 give two identical
    // records for the single amendment.
    empenhoVinculado(c, 2, 3, "G", "C");
    aditivo(c, "CV-731", "1", "Aditivo", jan(4), Data(2012, 7, 1), reais(700));

    c.gerarArquivo(72);
    const std::string r =
        registro072("CV731", "1", "ADITIVO", "04012012", "01072012", "", brancos(8), centavos(700));
    // The agreement has neither law nor publication date, so those fields are blank in both
    // copies.
    confereArquivo(c, "AdConv.txt", "AdConv", {r, r});
}

TEST(Arquivo072, AditivoSemValorSaiComZeroEEntraNoLog) {
    CenarioGeracao c;
    base(c);
    linhasEEmpenhos(c);
    convenio(c, {"CV-741", "741", 1, 1, "Concedente", "Convênio", jan(2), Data(), Data(), "", reais(1), "G", "C"});
    empenhoVinculado(c, 1, 1, "G", "C");
    // An amendment with a null value, no end date and a term with a hyphen.
    aditivo(c, "CV-741", "TA-9", "Aditivo", jan(4), Data(), nulo());
    c.gerarArquivo(72);
    confereArquivo(c, "AdConv.txt", "AdConv",
                   {registro072("CV741", "TA9", "ADITIVO", "04012012", brancos(8), "", brancos(8), ZERO_16)});
    // The missing value turns the status to "0", and the log key carries both the agreement and
    // the raw term.
    EXPECT_EQ(statusDe(c, "AdConv.txt"), "0");
    EXPECT_EQ(errosDoArquivo(c, 72), (std::vector<LinhaErro>{valorAusente(72, "AdConv.txt CONVENIO CV-741 TERMO TA-9",
                                                                        "Valor do Aditivo")}));
}

// The end date, for every kind of day: always the amendment's own date, ddmmyyyy.
TEST(Arquivo072, DataDeEncerramento) {
    struct Caso {
        Data encerramento;
        std::string campo;
    };
    // Each case pairs a stored end date with the 8 characters expected in the file; an empty Data
    // gives blanks.
    const std::vector<Caso> casos = {
        {Data(2012, 1, 1), "01012012"},    // the first day: its leading zero stays
        {Data(2012, 9, 9), "09092012"},
        {Data(2012, 12, 10), "10122012"},
        {Data(2014, 2, 28), "28022014"},   // a later year stays its own
        {Data(2011, 10, 31), "31102011"},  // and so does an earlier one
        {Data(), brancos(8)},
    };
    CenarioGeracao c;
    base(c);
    linhasEEmpenhos(c);
    convenio(c, {"CV-751", "751", 1, 1, "Concedente", "Convênio", jan(2), Data(), Data(), "", reais(1), "G", "C"});
    empenhoVinculado(c, 1, 1, "G", "C");
    for (std::size_t i = 0; i < casos.size(); ++i)
        aditivo(c, "CV-751", std::to_string(i + 1).c_str(), "Aditivo", jan(5), casos[i].encerramento, reais(1));
    c.gerarArquivo(72);
    const auto linhas = c.linhas("AdConv.txt");
    ASSERT_EQ(linhas.size(), casos.size() + 2);
    std::map<std::string, std::string> porTermo;
    // The term starts at position 22, after type, unit and agreement, and the end date at 413,
    // right after the amendment date.
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) porTermo[campo(linhas[i], 22, 16)] = campo(linhas[i], 413, 8);
    for (std::size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(porTermo[esq(std::to_string(i + 1), 16)], casos[i].campo) << i;
}

// ---------------------------------------------------------------------------------------
// 081

void fiscais(CenarioGeracao& c) {
    // An inspector with every field: the apostrophe, accent, hyphen and slashes are cleaned away,
    // while the dots of the registration and document are kept.
    c.sql("INSERT INTO CADFISCAL (CODIGO, NOME, CREA, CPF) VALUES ('F-701', 'João d''Almeida', 'BA-12.345/D', "
          "'529.982.247-25')");
    // An inspector with neither registration nor document: both fields are written blank.
    c.sql("INSERT INTO CADFISCAL (CODIGO, NOME, CREA, CPF) VALUES ('702', 'Maria Souza', NULL, NULL)");
}

// Expected 081 lines, one per inspector in the order they are inserted; each body is 101
// characters long (1+4+10+50+16+20).
const std::vector<std::string> FISCAIS = {
    "1" + std::string("1234") + esq("F701", 10) + esq("JOAO DALMEIDA", 50) + esq("BA12.345D", 16) +
        esq("52998224725", 20),
    "1" + std::string("1234") + esq("702", 10) + esq("MARIA SOUZA", 50) + brancos(16) + brancos(20),
};

// The register has no entity nor date: the same records go every month.
TEST(Arquivo081, TodoOCadastroDeFiscaisTodoMes) {
    CenarioGeracao c;
    base(c);
    fiscais(c);
    // The same register is generated for three months and must give the same records with status
    // "1" each time.
    for (const char* mes : {"01 - Janeiro", "03 - Março", "12 - Dezembro"}) {
        c.gerarArquivo(81, c.parametros(mes));
        confereArquivo(c, "Fiscal.txt", "Fiscal", FISCAIS);
        const auto linhas = c.linhas("Fiscal.txt");
        for (std::size_t i = 1; i + 1 < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 111u);
        EXPECT_EQ(statusDe(c, "Fiscal.txt"), "1") << mes;
    }
}

// And for every managing unit, which only changes the unit field.
TEST(Arquivo081, OutraUnidadeRecebeOsMesmosFiscais) {
    CenarioGeracao c;
    base(c);
    fiscais(c);
    auto p = c.parametros();
    // Unit 999 and entity 2 belong together, as set up for the other managing unit.
    p.unidade = "999";
    p.entidade = "2";
    c.gerarArquivo(81, p);
    auto linhas = c.linhas("Fiscal.txt");
    ASSERT_EQ(linhas.size(), 4u);
    std::vector<std::string> corpos;
    // Only the first 101 characters of each line are compared, the length of the bodies in
    // FISCAIS.
    for (std::size_t i = 1; i < 3; ++i) corpos.push_back(linhas[i].substr(0, 101));
    std::vector<std::string> esperados;
    // f is a copy, so FISCAIS keeps unit 1234; the unit takes the four characters after the record
    // type and "999" is right-aligned in them.
    for (std::string f : FISCAIS) esperados.push_back(f.replace(1, 4, " 999"));
    EXPECT_EQ(ordenados(corpos), ordenados(esperados));
}

TEST(Arquivo081, CadastroVazioNaoDeixaArquivo) {
    CenarioGeracao c;
    // No base, so CADFISCAL is empty and 081 writes no file at all.
    c.gerarArquivo(81);
    semArquivo(c, "Fiscal.txt");
}

// ---------------------------------------------------------------------------------------
// 082 to 086

struct Obra {
    std::string numero;
    int empresa = 1;
    Data data;
    Data datacon;
    // The defaults give a record that needs no log row: type "25 - Pavimentação" becomes "1", unit
    // "01" becomes " 1", and quantity 1.000 is written with three decimals.
    Valor tipo = "25 - Pavimentação";
    Valor situacao = "1";
    Valor unidade = "01";
    // Decimal{1000, 3} is 1000 thousandths, so a quantity of 1.
    Valor quant = Valor(format::Decimal{1000, 3});
    Valor valor = reais(100);
};

void obra(CenarioGeracao& c, const Obra& o) {
    // Only number, entity, dates, situation, value, type, unit and quantity vary; the other
    // columns are fixed, with CONTRATO 'N' and a term of 30.
    c.sql("INSERT INTO CADOBRA (NUMERO, EMPRESA, DATA, DESCRICAO, PRAZO, DATACON, DATAREC, DATAINI, SITUACAO, VALOR, "
          "NUMLIC, JUSTIFICATIVA, CONTRATO, LOCALIZACAO, CEP, BAIRRO, FUNCAO, TIPO, UNIDADE, QUANT) VALUES "
          "(?, ?, ?, 'Obra', 30, ?, NULL, NULL, ?, ?, NULL, NULL, 'N', NULL, NULL, NULL, NULL, ?, ?, ?)",
          {o.numero, o.empresa, o.data, o.datacon, o.situacao, o.valor, o.tipo, o.unidade, o.quant});
}

// The full record of a work, every field from a value of its own.
TEST(Arquivo082, ObraContratadaNoMes) {
    CenarioGeracao c;
    base(c);
    // Every optional column is filled here, with text that needs cleaning: a situation with a
    // leading space, a lower-case contract flag, a postal code with a hyphen and "s/n" in the
    // location.
    c.sql("INSERT INTO CADOBRA (NUMERO, EMPRESA, DATA, DESCRICAO, PRAZO, DATACON, DATAREC, DATAINI, SITUACAO, VALOR, "
          "NUMLIC, JUSTIFICATIVA, CONTRATO, LOCALIZACAO, CEP, BAIRRO, FUNCAO, TIPO, UNIDADE, QUANT) VALUES "
          "(?, 1, ?, ?, 180, ?, NULL, ?, ' 2 - Em andamento', 1234567.89, '007/2012', ?, 's', 'Rua São José, s/n', "
          "'45990-000', 'Centro', '15.451.0012', '25 - Pavimentação', '05 - m2', 12.5)",
          {"OB-7001", Data(2011, 12, 10), "Pavimentação da Rua\r\nSão José", jan(15), jan(20),
           "Necessidade de acesso ao posto de saúde"});
    c.gerarArquivo(82);

    // Traces: 1234567.89 is written as centavos(123456789); " 2 - Em andamento" gives situation
    // "2"; the function keeps its first five characters, "15.45"; and 12.5 becomes "12500",
    // right-aligned in 16. The start date fills both date fields after the blank receipt date.
    const std::string r = "1"                                               // record type
                          + std::string("1234")                             // managing unit
                          + esq("OB7001", 10)                               // work number
                          + "10122011"                                      // work date
                          + esq("PAVIMENTACAO DA RUASAO JOSE", 255)         // description
                          + dir("180", 6)                                   // term
                          + "15012012"                                      // contract date
                          + brancos(8)                                      // no receipt date
                          + "20012012" + "20012012"                         // start date, twice
                          + "2"                                             // situation
                          + centavos(123456789)                             // value
                          + brancos(16)                                     //
                          + esq("0072012", 36)                              // bidding number
                          + brancos(9)                                      //
                          + esq("NECESSIDADE DE ACESSO AO POSTO DE SAUDE", 255)  // justification
                          + "N"                                             // constant
                          + "S"                                             // contract flag
                          + esq("RUA SAO JOSE, SN", 50)                     // location
                          + "45990000"                                      // postal code
                          + esq("CENTRO", 50)                               // district
                          + esq("15.45", 6)                                 // function: first five
                          + "1"                                             // type 25
                          + " 5"                                            // unit "05"
                          + brancos(11) + "12500";                          // quantity 12.5
    confereArquivo(c, "Obra.txt", "Obra", {r});
    // at(1) is the only record line, between the first and the last.
    ASSERT_EQ(c.linhas("Obra.txt").at(1).size(), 794u);
    EXPECT_EQ(statusDe(c, "Obra.txt"), "1");
    EXPECT_TRUE(c.ultimoLog.empty());
}

// Type, situation, unit and quantity: cases that differ only in data, one work each.
TEST(Arquivo082, TipoSituacaoUnidadeEQuantidade) {
    // Each case holds the four stored values and the text expected in the type, situation, unit
    // and quantity fields.
    struct Caso {
        Valor tipo, situacao, unidade, quant;
        std::string campoTipo, campoSituacao, campoUnidade, campoQuantidade;
    };
    // Builds a quantity from thousandths: q(12500) is 12.5 and is written as "12500".
    auto q = [](long long milesimos) { return Valor(format::Decimal{milesimos, 3}); };
    // Types 25 to 31 map to "1" to "7", and any other text, number, empty or null type to "8". The
    // situation keeps its first non-blank character when it is a digit and is a blank otherwise.
    // The unit's leading number is right-aligned in 2, so "-3" gives " 3". A negative quantity
    // loses its sign, and a 15-digit quantity fills the field but for one blank.
    const std::vector<Caso> casos = {
        {"25", "1", "01", q(12500), "1", "1", " 1", brancos(11) + "12500"},
        {"26 - Edificação", "2", "12 - un", q(0), "2", "2", "12", brancos(15) + "0"},
        {"27", "  3 - Paralisada", "5", q(1), "3", "3", " 5", brancos(15) + "1"},
        {"28", "4", "7 ", q(123456789012345LL), "4", "4", " 7", " 123456789012345"},
        {"29", "A1", "00", q(-2500), "5", " ", " 0", brancos(12) + "2500"},
        {"30", "", "-3", q(999), "6", " ", " 3", brancos(13) + "999"},
        {"31", nulo(), "99 - km", q(1000), "7", " ", "99", brancos(12) + "1000"},
        {"32", "9", "01", q(1000), "8", "9", " 1", brancos(12) + "1000"},
        {"24", "0", "01", q(1000), "8", "0", " 1", brancos(12) + "1000"},
        {"33", "1", "01", q(1000), "8", "1", " 1", brancos(12) + "1000"},
        {"2", "1", "01", q(1000), "8", "1", " 1", brancos(12) + "1000"},
        {"", "1", "01", q(1000), "8", "1", " 1", brancos(12) + "1000"},
        {nulo(), "1", "01", q(1000), "8", "1", " 1", brancos(12) + "1000"},
        {"x25", "1", "01", q(1000), "8", "1", " 1", brancos(12) + "1000"},
    };
    CenarioGeracao c;
    base(c);
    for (std::size_t i = 0; i < casos.size(); ++i) {
        Obra o;
        // The hyphen in "OB7-i" is dropped in the file, which is how records are looked up under
        // "OB7" followed by i.
        o.numero = "OB7-" + std::to_string(i);
        o.data = jan(2);
        o.datacon = jan(2);
        o.tipo = casos[i].tipo;
        o.situacao = casos[i].situacao;
        o.unidade = casos[i].unidade;
        o.quant = casos[i].quant;
        obra(c, o);
    }
    c.gerarArquivo(82);
    const auto linhas = c.linhas("Obra.txt");
    ASSERT_EQ(linhas.size(), casos.size() + 2);
    std::map<std::string, std::string> porObra;
    // Records are keyed by the work number at position 6, so each case finds its own line whatever
    // order the works come in.
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) porObra[campo(linhas[i], 6, 10)] = linhas[i];
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const std::string& l = porObra[esq("OB7" + std::to_string(i), 10)];
        ASSERT_EQ(l.size(), 794u) << i;
        // Type is one character at 766, situation at 317 right before the value, and the unit and
        // quantity come right after the type.
        EXPECT_EQ(campo(l, 766, 1), casos[i].campoTipo) << "caso " << i;
        EXPECT_EQ(campo(l, 317, 1), casos[i].campoSituacao) << "caso " << i;
        EXPECT_EQ(campo(l, 767, 2), casos[i].campoUnidade) << "caso " << i;
        EXPECT_EQ(campo(l, 769, 16), casos[i].campoQuantidade) << "caso " << i;
    }
    EXPECT_EQ(statusDe(c, "Obra.txt"), "1");
    EXPECT_TRUE(c.ultimoLog.empty());
}

// The solution text logged for every unit error of 082, whichever way the unit failed.
const char* const SOLUCAO_UNIDADE =
    "INFORME NO CADASTRO DA OBRA, NO SISTEMA CONTÁBIL, A UNIDADE DE MEDIDA COMEÇANDO PELO SEU CÓDIGO NUMÉRICO "
    "(EX.: 01) E GERE O ARQUIVO NOVAMENTE";

// A unit that writes no number, a work without quantity or value: the record goes with
// the unit blank and zeros, the user is told the work and the field, and the file's
// other works go as they are.
TEST(Arquivo082, UnidadeSemNumeroEObraSemQuantidadeOuValorNaoParamOArquivo) {
    struct Caso {
        std::string numero, noArquivo;
        Valor unidade, quant, valor;
        std::string campoUnidade, campoQuantidade, campoValor;
        std::vector<LinhaErro> erros;
    };
    // The integer 5 with no decimals; written with three decimals, it gives "5000".
    const Valor cinco = Valor(format::Decimal{5, 0});
    // A unit that begins with a letter, a digit followed by a letter, or none at all leaves the
    // unit blank and is logged under "OBRAS". A null quantity is written as zero and logged under
    // "VALOR NÃO INFORMADO". A null value gives ZERO_16 through valorAusente. OB-76 has no error
    // and is written like the rest.
    const std::vector<Caso> casos = {
        {"OB-71", "OB71", "M2 - metro quadrado", cinco, reais(100), brancos(2), brancos(12) + "5000",
         centavos(100),
         {linhaErro(82, "OBRAS", "Obra.txt OBRA OB-71 UNIDADE",
                    "A UNIDADE DE MEDIDA \"M2 - metro quadrado\" NÃO COMEÇA POR UM NÚMERO - CAMPO \"Unidade\" "
                    "GRAVADO EM BRANCO",
                    SOLUCAO_UNIDADE)}},
        {"OB-72", "OB72", "5a", cinco, reais(100), brancos(2), brancos(12) + "5000", centavos(100),
         {linhaErro(82, "OBRAS", "Obra.txt OBRA OB-72 UNIDADE",
                    "A UNIDADE DE MEDIDA \"5a\" NÃO COMEÇA POR UM NÚMERO - CAMPO \"Unidade\" GRAVADO EM BRANCO",
                    SOLUCAO_UNIDADE)}},
        {"OB-73", "OB73", nulo(), cinco, reais(100), brancos(2), brancos(12) + "5000", centavos(100),
         {linhaErro(82, "OBRAS", "Obra.txt OBRA OB-73 UNIDADE",
                    "UNIDADE DE MEDIDA NÃO INFORMADA - CAMPO \"Unidade\" GRAVADO EM BRANCO", SOLUCAO_UNIDADE)}},
        {"OB-74", "OB74", "01", nulo(), reais(100), " 1", brancos(15) + "0", centavos(100),
         {linhaErro(82, "VALOR NÃO INFORMADO", "Obra.txt OBRA OB-74 QUANTIDADE",
                    "VALOR NÃO INFORMADO NO CAMPO \"Quantidade\" - GRAVADO COMO ZERO",
                    "INFORME NO CADASTRO DA OBRA, NO SISTEMA CONTÁBIL, A QUANTIDADE E GERE O ARQUIVO NOVAMENTE")}},
        {"OB-75", "OB75", "01", cinco, nulo(), " 1", brancos(12) + "5000", ZERO_16,
         {valorAusente(82, "Obra.txt OBRA OB-75", "Valor da Obra")}},
        {"OB-76", "OB76", "01", cinco, reais(100), " 1", brancos(12) + "5000", centavos(100), {}},
    };
    CenarioGeracao c;
    base(c);
    for (const Caso& k : casos) {
        Obra o;
        o.numero = k.numero;
        o.data = jan(2);
        o.datacon = jan(2);
        o.unidade = k.unidade;
        o.quant = k.quant;
        o.valor = k.valor;
        obra(c, o);
    }
    c.gerarArquivo(82);
    const auto linhas = c.linhas("Obra.txt");
    ASSERT_EQ(linhas.size(), casos.size() + 2);
    std::map<std::string, std::string> porObra;
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) porObra[campo(linhas[i], 6, 10)] = linhas[i];
    std::vector<LinhaErro> esperados;
    for (const Caso& k : casos) {
        const std::string& l = porObra[esq(k.noArquivo, 10)];
        ASSERT_EQ(l.size(), 794u) << k.numero;
        EXPECT_EQ(campo(l, 767, 2), k.campoUnidade) << k.numero;
        EXPECT_EQ(campo(l, 769, 16), k.campoQuantidade) << k.numero;
        EXPECT_EQ(campo(l, 318, 16), k.campoValor) << k.numero;
        for (const auto& e : k.erros) esperados.push_back(e);
    }
    // Both sides are put in porChave's order, since the log is not promised to follow the works'
    // order.
    EXPECT_EQ(porChave(errosDoArquivo(c, 82)), porChave(esperados));
    // Any logged problem turns the file's status to "0", even though every work was written.
    EXPECT_EQ(statusDe(c, "Obra.txt"), "0");
}

// Works of the examples of 082 to 086: "OB-7101" contracted in January but dated in
// December, "OB-7102" dated in January but contracted in December, "OB-7103" both in
// January, and works of another unit and of February. Each has an inspector, a
// measurement and a contract.
void obrasDoMes(CenarioGeracao& c) {
    // Creates one work together with an inspector whose period starts on the work date, a
    // measurement with period and date on the work date, and a contract "CT-<number>" of entity 1
    // pointing at the work.
    auto nova = [&](const char* numero, int empresa, Data data, Data datacon) {
        Obra o;
        o.numero = numero;
        o.empresa = empresa;
        o.data = data;
        o.datacon = datacon;
        obra(c, o);
        // DTFIM is null, so the inspection period is left open.
        c.sql("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, DTINI, DTFIM) VALUES (?, 'F-701', ?, NULL)",
              {numero, data});
        c.sql("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, DTINI, DTFIM, DTMED, VALOR, NOTA, DTNOTA, NUMFISCAL1, "
              "NUMFISCAL2, CPF, NOME) VALUES (?, '1', ?, ?, ?, 10, NULL, NULL, 'F-701', NULL, NULL, NULL)",
              {numero, data, data, data});
        c.sql("INSERT INTO CONTRATOS (CODIGO, EMPRESA, NUMOBRA) VALUES (?, 1, ?)",
              {std::string("CT-") + numero, numero});
    };
    // Dated in December but contracted in January: only 082 takes it.
    nova("OB-7101", 1, Data(2011, 12, 20), jan(10));
    // Dated in January but contracted in December: 083, 084 and 086 take it, 082 does not.
    nova("OB-7102", 1, jan(11), Data(2011, 12, 21));
    // Both dates in January, so every one of the four files takes it.
    nova("OB-7103", 1, jan(31), jan(1));
    // Entity 2's work falls outside unit 1234 in every file, although its contract row is written
    // under entity 1.
    nova("OB-7191", 2, jan(12), jan(12));
    // February on both dates is outside January for every file.
    nova("OB-7192", 1, Data(2012, 2, 1), Data(2012, 2, 1));
}

// The work's contract date chooses it for 082; its own date for 083, 084 and 086.
TEST(Arquivos082a086, DataDoContratoParaAObraDataDaObraParaOResto) {
    CenarioGeracao c;
    base(c);
    obrasDoMes(c);
    // Number 85 is not among them: its file is never written.
    std::map<int, std::pair<std::string, std::vector<std::string>>> arquivos = {
        {82, {"Obra.txt", {}}}, {83, {"ObraFis.txt", {}}}, {84, {"ObraMed.txt", {}}}, {86, {"ObraContrato.txt", {}}}};
    for (auto& [n, a] : arquivos) {
        c.gerarArquivo(n);
        const auto linhas = c.linhas(a.first);
        for (std::size_t i = 1; i + 1 < linhas.size(); ++i) a.second.push_back(campo(linhas[i], 6, 10));
        std::sort(a.second.begin(), a.second.end());
        EXPECT_EQ(statusDe(c, a.first), "1") << a.first;
    }
    // 082 chooses by contract date: works 7101 and 7103.
    EXPECT_EQ(arquivos[82].second, (std::vector<std::string>{esq("OB7101", 10), esq("OB7103", 10)}));
    // 083, 084 and 086 choose by the work's own date: works 7102 and 7103.
    for (int n : {83, 84, 86})
        EXPECT_EQ(arquivos[n].second, (std::vector<std::string>{esq("OB7102", 10), esq("OB7103", 10)})) << n;

    // In April none of them.
    for (auto& [n, a] : arquivos) {
        // April has no work by either date, so no file is left for any of the four.
        c.gerarArquivo(n, c.parametros("04 - Abril"));
        semArquivo(c, a.first);
    }
}

TEST(Arquivo083, FiscaisDasObrasDoMes) {
    CenarioGeracao c;
    base(c);
    Obra o;
    o.numero = "OB-7201";
    o.data = jan(9);
    o.datacon = Data(2011, 11, 1);
    obra(c, o);
    // The inspection period comes from the CADOBRAFISCAL row; the work's contract date is in
    // November, so only its own date brings it into January.
    c.sql("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, DTINI, DTFIM) VALUES ('OB-7201', 'F-701', ?, ?)",
          {jan(9), Data(2012, 6, 30)});
    // fiscais() is never called in this test, so these inspectors are written from CADOBRAFISCAL
    // alone, with no CADFISCAL row behind them.
    c.sql("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, DTINI, DTFIM) VALUES ('OB-7201', '702', NULL, NULL)");
    // This link points at a work that does not exist and is not written.
    c.sql("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, DTINI, DTFIM) VALUES ('OB-7299', '703', NULL, NULL)");
    c.gerarArquivo(83);
    auto registro = [](const std::string& fiscal, const std::string& inicio, const std::string& fim) {
        return "1"                      // record type
               + std::string("1234")    // managing unit
               + esq("OB7201", 10)      // work number
               + brancos(16)            //
               + esq(fiscal, 10)        // inspector number
               + "201201"               // competence of the work date
               + inicio + fim;          // inspection period
    };
    // Null period dates give 8 blanks each.
    confereArquivo(c, "ObraFis.txt", "ObraFis",
                   {registro("F701", "09012012", "30062012"), registro("702", brancos(8), brancos(8))});
    EXPECT_EQ(c.linhas("ObraFis.txt").at(1).size(), 73u);
}

TEST(Arquivo084, MedicoesDasObrasDoMes) {
    CenarioGeracao c;
    base(c);
    Obra o;
    o.numero = "OB-7301";
    o.data = jan(9);
    o.datacon = jan(9);
    obra(c, o);
    // Measurement with every field: "M-01" becomes "M01", 45678.9 becomes centavos(4567890), and
    // the invoice loses its hyphen and slash.
    c.sql("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, DTINI, DTFIM, DTMED, VALOR, NOTA, DTNOTA, NUMFISCAL1, "
          "NUMFISCAL2, CPF, NOME) VALUES ('OB-7301', 'M-01', ?, ?, ?, 45678.9, 'NF-000123/A', ?, 'F-701', '702', "
          "'529.982.247-25', 'João d''Almeida')",
          {jan(1), jan(15), jan(16), jan(20)});
    // An all-null measurement: blanks for the three dates, ZERO_16 for the value, and blanks for
    // every later field.
    c.sql("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, DTINI, DTFIM, DTMED, VALOR, NOTA, DTNOTA, NUMFISCAL1, "
          "NUMFISCAL2, CPF, NOME) VALUES ('OB-7301', '2', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
          "NULL)");
    c.gerarArquivo(84);
    // The CPF loses its hyphen and keeps its dots, and is cut to 11 characters, which leaves its
    // last two digits out.
    confereArquivo(c, "ObraMed.txt", "ObraMed",
                   {
                       "1"                                  // record type
                           + std::string("1234")            // managing unit
                           + esq("OB7301", 10)              // work number
                           + esq("M01", 10)                 // measurement number
                           + "201201"                       // competence of the work date
                           + "01012012" + "15012012"        // measured period
                           + "16012012"                     // measurement date
                           + centavos(4567890)              // measured value
                           + esq("NF000123A", 20)           // invoice
                           + "20012012"                     // invoice date
                           + esq("F701", 10)                // first inspector
                           + esq("702", 10)                 // second inspector
                           + "529.982.247"                  // cleaned CPF, dots kept, cut to 11
                           + esq("JOAO DALMEIDA", 100),     // name
                       // Without an amount: zero, and logged.
                       "1" + std::string("1234") + esq("OB7301", 10) + esq("2", 10) + "201201" + brancos(24) +
                           ZERO_16 + brancos(20) + brancos(8) + brancos(20) + brancos(11) + brancos(100),
                   });
    EXPECT_EQ(c.linhas("ObraMed.txt").at(1).size(), 240u);
    // Only the null value is logged; the other null fields are written blank without a log row.
    EXPECT_EQ(statusDe(c, "ObraMed.txt"), "0");
    EXPECT_EQ(errosDoArquivo(c, 84),
              (std::vector<LinhaErro>{valorAusente(84, "ObraMed.txt OBRA OB-7301 MEDICAO 2", "Valor Medido")}));
}

TEST(Arquivo086, ContratosDasObrasDoMes) {
    CenarioGeracao c;
    base(c);
    Obra o;
    o.numero = "OB-7401";
    o.data = jan(9);
    o.datacon = jan(9);
    obra(c, o);
    // The slash and hyphen of the contract code are dropped in the file.
    c.sql("INSERT INTO CONTRATOS (CODIGO, EMPRESA, NUMOBRA) VALUES ('CT-7401/2012', 1, 'OB-7401')");
    c.sql("INSERT INTO CONTRATOS (CODIGO, EMPRESA, NUMOBRA) VALUES ('CT-7402', 1, 'OB-7401')");
    // A contract without a work is not written.
    c.sql("INSERT INTO CONTRATOS (CODIGO, EMPRESA, NUMOBRA) VALUES ('CT-7403', 1, NULL)");
    c.gerarArquivo(86);
    // Two contracts on the same work give two records, each with the competence of the work's
    // date.
    confereArquivo(c, "ObraContrato.txt", "ObraContrato",
                   {
                       "1" + std::string("1234") + esq("OB7401", 10) + esq("CT74012012", 16) + "201201",
                       "1" + std::string("1234") + esq("OB7401", 10) + esq("CT7402", 16) + "201201",
                   });
    EXPECT_EQ(c.linhas("ObraContrato.txt").at(1).size(), 47u);
}

// ---------------------------------------------------------------------------------------
// The range in a whole run

const std::vector<std::string> NAO_PRODUZIDOS = {"DivFunda.txt", "MovDivid.txt", "DotConv.txt", "Bolsa.txt",
                                                 "Concurso.txt", "Area.txt",     "Pessoal.txt", "BenefPen.txt",
                                                 "ProvApo.txt",  "ContrataMdo.txt"};

// Reads the whole file in binary mode, so "\r\n" is compared byte for byte instead of being turned
// into "\n".
std::string conteudo(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every number of the range in order, with its label; the numbers never written keep any
// file of their name as it was.
TEST(Arquivos068a086, NumerosDaFaixaNaGeracao) {
    CenarioGeracao c;
    base(c);
    fiscais(c);
    fs::create_directories(c.saida);
    // Each file of a number that is never written is seeded with text from another month, to show
    // that the run neither removes nor rewrites it.
    for (const auto& nome : NAO_PRODUZIDOS) std::ofstream(c.saida / nome, std::ios::binary) << "de outro mês\r\n";
    FrenteTeste f;
    // A full run, with only the creditors, the other unit and the inspectors in the database.
    const auto r = c.gerar(c.parametros(), f);
    ASSERT_EQ(r.desfecho, generation::DesfechoGeracao::Sucesso) << r.mensagem.texto;

    std::vector<std::pair<int, std::string>> listados;
    // Only the status lines of numbers 68 to 86 are kept, in the order the run listed them.
    for (const auto& l : c.ultimoStatus)
        if (l.numero >= 68 && l.numero <= 86) listados.emplace_back(l.numero, l.rotulo);
    // Number 77 is not expected: the run lists no status line for it.
    const std::vector<std::pair<int, std::string>> esperados = {
        {68, "068. INSCRIÇÃO OPERAÇÃO DE CRÉDITO - DIVIDA FUNDADA"},
        {69, "069. MOVIMENTAÇÃO DA OPERAÇÃO DE CRÉDITO"},
        {70, "070. CONVENIOS"},
        {71, "071. PARTICIPANTES DE CONVENIO"},
        {72, "072. ADITIVO DE CONVENIO"},
        {73, "073. DOTAÇÃO DE CONVÊNIO"},
        {74, "074. BOLSISTA/ESTAGIÁRIO"},
        {75, "075. CONCURSO"},
        {76, "076. ESPECIALIDADES DE CONCURSO"},
        {78, "078. ATOS DE PESSOAL"},
        {79, "079. BENEFICIÁRIOS DE PENSÃO"},
        {80, "080. PROVENTOS APOSENTADORIA/PENSAO"},
        {81, "081. FISCAL DE OBRA"},
        {82, "082. OBRAS"},
        {83, "083. OBRA FISCAL"},
        {84, "084. OBRA MEDIÇÃO"},
        {85, "085. CONTRATAÇÃO DE MÃO DE OBRA"},
        {86, "086. OBRA CONTRATO"},
    };
    EXPECT_EQ(listados, esperados);
    for (const auto& nome : NAO_PRODUZIDOS) {
        // Status "4" goes with the numbers that are never written, and their seeded content must
        // still be there.
        EXPECT_EQ(statusDe(c, nome), "4") << nome;
        EXPECT_EQ(conteudo(c.saida / nome), "de outro mês\r\n") << nome;
    }
    EXPECT_EQ(statusDe(c, "Fiscal.txt"), "1");
    // Without agreements or works in the month, these files get status "3", while the inspectors'
    // register is written with "1".
    for (const char* nome : {"Convenio.txt", "PartConv.txt", "AdConv.txt", "Obra.txt", "ObraFis.txt", "ObraMed.txt",
                             "ObraContrato.txt"})
        EXPECT_EQ(statusDe(c, nome), "3") << nome;

    // The status line shows every number's label, written or not, in the range's order.
    std::vector<std::string> rotulos;
    // Labels begin with the three-digit number, so comparing the first three characters against
    // "067" and "087" keeps numbers 068 to 086; the size check drops labels too short to hold a
    // number and a name.
    for (const auto& rotulo : f.rotulos)
        if (rotulo.size() > 4 && rotulo.compare(0, 3, "067") > 0 && rotulo.compare(0, 3, "087") < 0)
            rotulos.push_back(rotulo);
    std::vector<std::string> rotulosEsperados;
    for (const auto& [n, rotulo] : esperados) rotulosEsperados.push_back(rotulo);
    EXPECT_EQ(rotulos, rotulosEsperados);
}

// "Cancelar" is looked at after each file written, never after a number that is not.
TEST(Arquivos068a086, CancelarParaDepoisDoProximoArquivoGravado) {
    // pressionadoEm is the label on screen when the stop is asked for; ultimoListado is the last
    // number with a status line when the run ends.
    struct Caso {
        std::string pressionadoEm;
        int ultimoListado;
    };
    // A stop asked for at a number that is not written waits for the next number that is: from 068
    // or 069 the run still writes 070, and from 073 to 080 it still writes 081. From 085 it goes
    // on to 086.
    const std::vector<Caso> casos = {
        {"068. INSCRIÇÃO OPERAÇÃO DE CRÉDITO - DIVIDA FUNDADA", 70},
        {"069. MOVIMENTAÇÃO DA OPERAÇÃO DE CRÉDITO", 70},
        {"070. CONVENIOS", 70},
        {"072. ADITIVO DE CONVENIO", 72},
        {"073. DOTAÇÃO DE CONVÊNIO", 81},
        {"080. PROVENTOS APOSENTADORIA/PENSAO", 81},
        {"081. FISCAL DE OBRA", 81},
        {"085. CONTRATAÇÃO DE MÃO DE OBRA", 86},
        {"086. OBRA CONTRATO", 86},
    };
    for (const Caso& k : casos) {
        CenarioGeracao c;
        base(c);
        fiscais(c);
        // Asks for the stop from inside the label callback, the moment the chosen label is shown,
        // and then still lets the base class record the label.
        struct Frente : FrenteTeste {
            std::string em;
            void rotuloStatus(std::string r) override {
                // parada is used through request_stop, so the run sees a stop request from here on
                // and ends with Cancelado.
                if (r == em) parada.request_stop();
                FrenteTeste::rotuloStatus(std::move(r));
            }
        } f;
        f.em = k.pressionadoEm;
        const auto r = c.gerar(c.parametros("03 - Março"), f);
        EXPECT_EQ(r.desfecho, generation::DesfechoGeracao::Cancelado) << k.pressionadoEm;
        EXPECT_EQ(r.mensagem.texto, "Operação Cancelada!!");
        ASSERT_FALSE(c.ultimoStatus.empty());
        // The last status line shows where the run stopped: the number of the first file written
        // after the stop was asked for.
        EXPECT_EQ(c.ultimoStatus.back().numero, k.ultimoListado) << k.pressionadoEm;
    }
}

}  // namespace
