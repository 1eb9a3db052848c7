/*
 * Pins the table returned by PASSOS(), one row per layout file number from 1 to 99 in ascending
 * order, with no row for the ten numbers in SEM_PASSO. passoDoArquivo finds a row by number and
 * returns its address in that table, or null for a gap or a number out of range. Further tests fix
 * which steps are never produced, which are initial files, each row's label, file name and header
 * tag, and the weight each step adds to overall progress. maximoProgressoGeral is checked both
 * with and without the initial files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "generation/passos.h"

using namespace siga::generation;

namespace {

// Numbers that this layout version has no step for.
const std::set<int> SEM_PASSO = {42, 43, 54, 55, 56, 57, 58, 59, 60, 77};

// Both ends are included; de greater than ate gives an empty set.
std::set<int> intervalo(int de, int ate) {
    std::set<int> s;
    for (int n = de; n <= ate; ++n) s.insert(n);
    return s;
}

// Merges the sets, so a number listed twice counts once.
std::set<int> uniao(std::initializer_list<std::set<int>> partes) {
    std::set<int> s;
    for (const auto& p : partes) s.insert(p.begin(), p.end());
    return s;
}

// The size test comes first, so substr is never asked for more characters than the text holds.
bool terminaCom(std::string_view texto, std::string_view fim) {
    return texto.size() >= fim.size() && texto.substr(texto.size() - fim.size()) == fim;
}

}  // namespace

// Strict increase also rules out duplicate numbers, and the ends are fixed at 1 and 99.
TEST(Passos, NumerosEmOrdemDeUmANoventaENove) {
    const auto& passos = PASSOS();
    ASSERT_FALSE(passos.empty());
    EXPECT_EQ(passos.front().numero, 1);
    EXPECT_EQ(passos.back().numero, 99);
    for (std::size_t i = 1; i < passos.size(); ++i) {
        EXPECT_LT(passos[i - 1].numero, passos[i].numero) << "posição " << i;
    }
}

TEST(Passos, NumerosSemPassoFicamDeFora) {
    for (int n = 1; n <= 99; ++n) {
        // Every number from 1 to 99 is either a gap, giving null, or finds the row bearing that
        // same number.
        const Passo* p = passoDoArquivo(n);
        if (SEM_PASSO.count(n)) {
            EXPECT_EQ(p, nullptr) << n;
        } else {
            ASSERT_NE(p, nullptr) << n;
            EXPECT_EQ(p->numero, n);
        }
    }
    for (int n : {-1, 0, 100, 999}) EXPECT_EQ(passoDoArquivo(n), nullptr) << n;
}

TEST(Passos, BuscaDevolveALinhaDaTabela) {
    // The lookup must return the address of the row itself, not of a copy.
    for (const auto& passo : PASSOS()) EXPECT_EQ(passoDoArquivo(passo.numero), &passo);
}

TEST(Passos, ArquivosNuncaProduzidos) {
    const std::set<int> esperado = uniao({
        {1, 14, 16, 17, 26, 32, 35},
        {51, 52, 53, 62, 64, 65, 66, 67},
        {68, 69, 73, 74, 75, 76, 78, 79, 80, 85},
        {88, 89, 90, 94, 96, 97, 98, 99},
    });
    std::set<int> naoProduzidos;
    for (const auto& passo : PASSOS()) {
        if (passo.tipo == TipoPasso::NaoProduzido) naoProduzidos.insert(passo.numero);
    }
    EXPECT_EQ(naoProduzidos, esperado);
}

TEST(Passos, ArquivosIniciais) {
    // Three ranges plus two single steps: 3–12 is 10 steps, 14–23 is 10 more, and 26 and 92 add 2,
    // giving 22.
    const std::set<int> esperado = uniao({intervalo(3, 12), intervalo(14, 23), {26, 92}});
    std::set<int> iniciais;
    for (const auto& passo : PASSOS()) {
        if (passo.inicial) iniciais.insert(passo.numero);
    }
    EXPECT_EQ(iniciais, esperado);
}

TEST(Passos, RotuloComecaPeloNumero) {
    for (const auto& passo : PASSOS()) {
        char prefixo[8];
        // Step 7 gives "007. ": five characters plus the terminator, which fits in 8.
        std::snprintf(prefixo, sizeof prefixo, "%03d. ", passo.numero);
        EXPECT_TRUE(passo.rotulo.starts_with(prefixo)) << passo.rotulo;
        // The label must hold text beyond its five-character prefix.
        EXPECT_GT(passo.rotulo.size(), 5u) << passo.numero;
    }
}

TEST(Passos, NomeEEtiquetaDoArquivo) {
    std::set<std::string> nomes, etiquetas;
    for (const auto& passo : PASSOS()) {
        EXPECT_TRUE(terminaCom(passo.nomeArquivo, ".txt")) << passo.numero;
        EXPECT_GT(passo.nomeArquivo.size(), 4u) << passo.numero;
        // Two steps writing the same file would overwrite one another.
        EXPECT_TRUE(nomes.insert(passo.nomeArquivo).second) << passo.nomeArquivo;
        if (passo.tipo != TipoPasso::NaoProduzido) {
            // The header keeps 15 characters for the tag.
            EXPECT_GE(passo.tag.size(), 1u) << passo.numero;
            EXPECT_LE(passo.tag.size(), 15u) << passo.numero;
            // Tags must also be unique among produced steps.
            EXPECT_TRUE(etiquetas.insert(passo.tag).second) << passo.tag;
        } else {
            // A step that is never produced has no tag.
            EXPECT_TRUE(passo.tag.empty()) << passo.numero;
        }
    }
}

// Every step against the layouts, written out from them: order, label, file name, header
// tag, whether the layout produces the file, and whether it goes in January only.
TEST(Passos, CadaPassoComoOLeiauteDiz) {
    struct Caso {
        int numero;
        std::string_view rotulo, nome, tag;
        bool produzido;
        bool inicial;
    };
    constexpr bool G = true, N = false, I = true, S = false;
    const Caso casos[] = {
        {1, "001. CARGOS", "Cargos.txt", "", N, S},
        {2, "002. CONTA CONTÁBIL", "ContaCont.txt", "ContaCont", G, S},
        {3, "003. PROGRAMAS PPA", "ProgramaPPA.txt", "ProgramaPPA", G, I},
        {4, "004. INDICADORES PROGRAMA", "IndProg.txt", "IndProg", G, I},
        {5, "005. ORGÃO", "Orgao.txt", "Orgao", G, I},
        {6, "006. UNIDADE ORÇAMENTARIA", "UnidOrca.txt", "UnidOrca", G, I},
        {7, "007. PROGRAMA", "Programa.txt", "Programa", G, I},
        {8, "008. PROJETO ATIVIDADE", "ProjAtv.txt", "ProjAtv", G, I},
        {9, "009. ITENS DA RECEITA", "EspRec.txt", "EspRec", G, I},
        {10, "010. ITENS DESPESA", "EspDesp.txt", "EspDesp", G, I},
        {11, "011. FONTE DE RECURSO", "Fonte.txt", "Fonte", G, I},
        {12, "012. PREVISÃO DE RECEITA", "PrevRec.txt", "PrevRec", G, I},
        {13, "013. DOTAÇÃO ORÇAMENTÁRIA", "Dotacao.txt", "Dotacao", G, S},
        {14, "014. LIMITES PARA ALTERAÇÃO DE CRÉDITOS", "LimiteCred.txt", "", N, I},
        {15, "015. DIRETRIZES ORÇAMENTÁRIAS", "Processo_LDO.txt", "Processo_LDO", G, I},
        {16, "016. ALIENAÇÃO DE BENS", "AlienacaoBEM.txt", "", N, I},
        {17, "017. APLICAÇÃO DO BEM ALIENADO", "Aplicacao_Alienacao.txt", "", N, I},
        {18, "018. METAS FÍSICAS", "MetasFisicas.txt", "MetasFisicas", G, I},
        {19, "019. RISCOS FISCAIS", "RiscosFiscais.txt", "RiscosFiscais", G, I},
        {20, "020. RENUNCIA DE RECEITA", "RenunciaReceita.txt", "RenunciaReceita", G, I},
        {21, "021. METAS ANUAIS", "MetasAnuais.txt", "MetasAnuais", G, I},
        {22, "022. METAS DE ARRECADAÇÃO", "MetasArrecada.txt", "MetasArrecada", G, I},
        {23, "023. CRONOGRAMA DE DESEMBOLSO", "CronoDesemb.txt", "CronoDesemb", G, I},
        {24, "024. BENS PATRIMONIAIS", "Patrimonio.txt", "Patrimonio", G, S},
        {25, "025. CONTROLE DE FROTA", "Frota.txt", "Frota", G, S},
        {26, "026. SUBVENÇÕES DE EMPRESA", "EmpreSubvem.txt", "", N, I},
        {27, "027. PRCESSO LICITARIO", "Licitaca.txt", "Licitaca", G, S},
        {28, "028. CONVIDADOS LICITAÇÃO", "ConvLic.txt", "ConvLic", G, S},
        {29, "029. PUBLICIDADE LICITAÇÃO", "PubLic.txt", "PubLic", G, S},
        {30, "030. ITENS LICITAÇÃO", "ItemLic.txt", "ItemLic", G, S},
        {31, "031. PARTICIPANTES DE LICITAÇÃO", "PartLic.txt", "PartLic", G, S},
        {32, "032. CERTIDÕES DE LICITAÇÃO", "CPartLic.txt", "", N, S},
        {33, "033. COTAÇÃO - PARTICIPANTES DA LICITAÇÃO", "Cotacao.txt", "Cotacao", G, S},
        {34, "034. ALTERAÇÃO ORÇAMENTARIA", "AltOrc.txt", "AltOrc", G, S},
        {35, "035. PROJETO ATIVIDADE", "Dispensa.txt", "", N, S},
        {36, "036. RECEITA ARRECADADA", "RecLanc2.txt", "RecLanc2", G, S},
        {37, "037. ATUALIZAÇÃO PREVISTA RECEITA", "APrevRec.txt", "APrevRec", G, S},
        {38, "038. MOVIMENTO CONTABIL MENSAL", "MovConta.txt", "MovConta", G, S},
        {39, "039. CONCILIAÇÃO", "Concilia.txt", "Concilia", G, S},
        {40, "040. EMPENHOS", "Empenho.txt", "Empenho", G, S},
        {41, "041. MOVIMENTAÇÃO DE EMPENHOS", "MovEmp.txt", "MovEmp", G, S},
        {44, "044. LIQUIDAÇÃO DESPESA", "LiqEmp.txt", "LiqEmp", G, S},
        {45, "045. PAGAMENTO DE EMPENHOS", "PagEmp2.txt", "PagEmp2", G, S},
        {46, "046. PAGAMENTO EXTRA-ORÇAMENTÁRIO", "PagExtraorc.txt", "PagExtraorc", G, S},
        {47, "047. RETENÇÃO EMPENHO", "Retencao.txt", "Retencao", G, S},
        {48, "048. PAGAMENTO DE RETENÇÃO", "PagRetencao.txt", "PagRetencao", G, S},
        {49, "049. NOTA FISCAL", "NotaFisc.txt", "NotaFisc", G, S},
        {50, "050. FOLHA DE PAGAMENTO", "FolhaPgt.txt", "FolhaPgt", G, S},
        {51, "051. DIÁRIAS DE EMPENHO", "Diaria.txt", "", N, S},
        {52, "052. EMPENHOS DIVERSOS", "DocDiver.txt", "", N, S},
        {53, "053. PROCESSOS DE PAGAMENTO", "Processo.txt", "", N, S},
        {61, "061. CONTRATOS", "Contrato.txt", "Contrato", G, S},
        {62, "062. CERTIDÃO DE CONTRATO", "CertCont.txt", "", N, S},
        {63, "063. ADITIVO DE CONTRATO", "AdCont.txt", "AdCont", G, S},
        {64, "064. CERTIDÃO DE ADITIVOS", "CertAditivo.txt", "", N, S},
        {65, "065. RESCISÃO DE CONTRATO", "ResCont.txt", "", N, S},
        {66, "066. TERMO DE CESSÃO DE DIREITO", "TermoCont.txt", "", N, S},
        {67, "067. DOTAÇÃO DE CONTRATO", "DotCont.txt", "", N, S},
        {68, "068. INSCRIÇÃO OPERAÇÃO DE CRÉDITO - DIVIDA FUNDADA", "DivFunda.txt", "", N, S},
        {69, "069. MOVIMENTAÇÃO DA OPERAÇÃO DE CRÉDITO", "MovDivid.txt", "", N, S},
        {70, "070. CONVENIOS", "Convenio.txt", "Convenio", G, S},
        {71, "071. PARTICIPANTES DE CONVENIO", "PartConv.txt", "PartConv", G, S},
        {72, "072. ADITIVO DE CONVENIO", "AdConv.txt", "AdConv", G, S},
        {73, "073. DOTAÇÃO DE CONVÊNIO", "DotConv.txt", "", N, S},
        {74, "074. BOLSISTA/ESTAGIÁRIO", "Bolsa.txt", "", N, S},
        {75, "075. CONCURSO", "Concurso.txt", "", N, S},
        {76, "076. ESPECIALIDADES DE CONCURSO", "Area.txt", "", N, S},
        {78, "078. ATOS DE PESSOAL", "Pessoal.txt", "", N, S},
        {79, "079. BENEFICIÁRIOS DE PENSÃO", "BenefPen.txt", "", N, S},
        {80, "080. PROVENTOS APOSENTADORIA/PENSAO", "ProvApo.txt", "", N, S},
        {81, "081. FISCAL DE OBRA", "Fiscal.txt", "Fiscal", G, S},
        {82, "082. OBRAS", "Obra.txt", "Obra", G, S},
        {83, "083. OBRA FISCAL", "ObraFis.txt", "ObraFis", G, S},
        {84, "084. OBRA MEDIÇÃO", "ObraMed.txt", "ObraMed", G, S},
        {85, "085. CONTRATAÇÃO DE MÃO DE OBRA", "ContrataMdo.txt", "", N, S},
        {86, "086. OBRA CONTRATO", "ObraContrato.txt", "ObraContrato", G, S},
        {87, "087. REGULARIZAÇÃO", "Regulariza.txt", "Regulariza", G, S},
        {88, "088. TERMO DE PARCERIA/SUBVENÇÃO/OSCIP", "Termoparc.txt", "", N, S},
        {89, "089. PRORROGAÇÃO DE TERMO DE PARCERIA/SUBVENÇÃO/OSCIP", "Prorrogparc.txt", "", N, S},
        {90, "090. FOLHA DE PAGAMENTO SALÁRIOS", "Salarioeduc.txt", "", N, S},
        {91, "091. CONSUMO DE COMBUSTÍVEL", "Combustivel.txt", "Combustivel", G, S},
        {92, "092. RESTOS A PAGAR", "RestoPagar.txt", "RestoPagar", G, I},
        {93, "093. MOVIMENTAÇÃO DE RESTOS A PAGAR", "MovRestoPagar.txt", "MovRestoPagar", G, S},
        {94, "094. FAIXA SALARIAL", "FaixaSalario.txt", "", N, S},
        {95, "095. MOVIEMTAÇÃO BANCÁRIA", "MovBancaria.txt", "MovBancaria", G, S},
        {96, "096. DESPESAS COM PUBLICIDADE", "Publicidade.txt", "", N, S},
        {97, "097. EXECUTOR DA PUBLICIDADE", "Executpubli.txt", "", N, S},
        {98, "098. DESPESAS COM PUBLICIDADE-EMPRESA", "PublicidEmp.txt", "", N, S},
        {99, "099. EXERCUTOR DA PUBLICIDADE-EMPRESA", "ExecPublEmp.txt", "", N, S},
    };
    const auto& passos = PASSOS();
    // Equal sizes plus the row-by-row comparison also pin the order of the table.
    ASSERT_EQ(passos.size(), std::size(casos));
    for (std::size_t i = 0; i < passos.size(); ++i) {
        const Caso& c = casos[i];
        const Passo& p = passos[i];
        EXPECT_EQ(p.numero, c.numero) << i;
        EXPECT_EQ(p.rotulo, c.rotulo) << c.numero;
        EXPECT_EQ(p.nomeArquivo, c.nome) << c.numero;
        // For a step that is never produced, the tag is expected to be empty whatever the row
        // says.
        EXPECT_EQ(p.tag, c.produzido ? c.tag : "") << c.numero;
        EXPECT_EQ(p.tipo != TipoPasso::NaoProduzido, c.produzido) << c.numero;
        EXPECT_EQ(p.inicial, c.inicial) << c.numero;
        // Only Cargos, step 1, advances overall progress by 2.
        EXPECT_EQ(p.avancoGeral, c.numero == 1 ? 2 : 1) << c.numero;
    }
}

TEST(Passos, SoOCargosAvancaDoisPassos) {
    for (const auto& passo : PASSOS()) {
        EXPECT_EQ(passo.avancoGeral, passo.numero == 1 ? 2 : 1) << passo.numero;
    }
}

// 99 numbers minus 10 gaps leave 89 steps. Cargos is not an initial file, so it still counts twice
// without them: 90 − 22 = 68.
TEST(Passos, MaximoDoProgressoGeral) {
    // 89 steps, the Cargos step counting twice.
    EXPECT_EQ(maximoProgressoGeral(false), 90);
    // Without the initial files the 22 steps of 003-012, 014-023, 026 and 092 drop out.
    EXPECT_EQ(maximoProgressoGeral(true), 68);
}
