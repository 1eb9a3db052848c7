#include "generation/passos.h"

#include <algorithm>

namespace siga::generation {

namespace {

constexpr TipoPasso GERA = TipoPasso::Produzido;
constexpr TipoPasso NAO = TipoPasso::NaoProduzido;
// Whether the step belongs to the initial files (sent in January runs only).
constexpr bool INICIAL = true;
constexpr bool SEMPRE = false;

}  // namespace

const std::vector<Passo>& PASSOS() {
    // One line per file, in the order the run writes them. Numbers 042, 043, 054 to 060
    // and 077 do not exist in this layout version.
    // File 013 may be split into Dotacao_1.txt, Dotacao_2.txt...; its step keeps the base name.
    static const std::vector<Passo> passos{
        // num  status label                                                   file name                   header tag           kind  initial  overall
        {1,  "001. CARGOS",                                                  "Cargos.txt",               "",                  NAO,  SEMPRE,  2},
        {2,  "002. CONTA CONTÁBIL",                                          "ContaCont.txt",            "ContaCont",         GERA, SEMPRE,  1},
        {3,  "003. PROGRAMAS PPA",                                           "ProgramaPPA.txt",          "ProgramaPPA",       GERA, INICIAL, 1},
        {4,  "004. INDICADORES PROGRAMA",                                    "IndProg.txt",              "IndProg",           GERA, INICIAL, 1},
        {5,  "005. ORGÃO",                                                   "Orgao.txt",                "Orgao",             GERA, INICIAL, 1},
        {6,  "006. UNIDADE ORÇAMENTARIA",                                    "UnidOrca.txt",             "UnidOrca",          GERA, INICIAL, 1},
        {7,  "007. PROGRAMA",                                                "Programa.txt",             "Programa",          GERA, INICIAL, 1},
        {8,  "008. PROJETO ATIVIDADE",                                       "ProjAtv.txt",              "ProjAtv",           GERA, INICIAL, 1},
        {9,  "009. ITENS DA RECEITA",                                        "EspRec.txt",               "EspRec",            GERA, INICIAL, 1},
        {10, "010. ITENS DESPESA",                                           "EspDesp.txt",              "EspDesp",           GERA, INICIAL, 1},
        {11, "011. FONTE DE RECURSO",                                        "Fonte.txt",                "Fonte",             GERA, INICIAL, 1},
        {12, "012. PREVISÃO DE RECEITA",                                     "PrevRec.txt",              "PrevRec",           GERA, INICIAL, 1},
        {13, "013. DOTAÇÃO ORÇAMENTÁRIA",                                    "Dotacao.txt",              "Dotacao",           GERA, SEMPRE,  1},
        {14, "014. LIMITES PARA ALTERAÇÃO DE CRÉDITOS",                      "LimiteCred.txt",           "",                  NAO,  INICIAL, 1},
        {15, "015. DIRETRIZES ORÇAMENTÁRIAS",                                "Processo_LDO.txt",         "Processo_LDO",      GERA, INICIAL, 1},
        {16, "016. ALIENAÇÃO DE BENS",                                       "AlienacaoBEM.txt",         "",                  NAO,  INICIAL, 1},
        {17, "017. APLICAÇÃO DO BEM ALIENADO",                               "Aplicacao_Alienacao.txt",  "",                  NAO,  INICIAL, 1},
        {18, "018. METAS FÍSICAS",                                           "MetasFisicas.txt",         "MetasFisicas",      GERA, INICIAL, 1},
        {19, "019. RISCOS FISCAIS",                                          "RiscosFiscais.txt",        "RiscosFiscais",     GERA, INICIAL, 1},
        {20, "020. RENUNCIA DE RECEITA",                                     "RenunciaReceita.txt",      "RenunciaReceita",   GERA, INICIAL, 1},
        {21, "021. METAS ANUAIS",                                            "MetasAnuais.txt",          "MetasAnuais",       GERA, INICIAL, 1},
        {22, "022. METAS DE ARRECADAÇÃO",                                    "MetasArrecada.txt",        "MetasArrecada",     GERA, INICIAL, 1},
        {23, "023. CRONOGRAMA DE DESEMBOLSO",                                "CronoDesemb.txt",          "CronoDesemb",       GERA, INICIAL, 1},
        {24, "024. BENS PATRIMONIAIS",                                       "Patrimonio.txt",           "Patrimonio",        GERA, SEMPRE,  1},
        {25, "025. CONTROLE DE FROTA",                                       "Frota.txt",                "Frota",             GERA, SEMPRE,  1},
        {26, "026. SUBVENÇÕES DE EMPRESA",                                   "EmpreSubvem.txt",          "",                  NAO,  INICIAL, 1},
        {27, "027. PRCESSO LICITARIO",                                       "Licitaca.txt",             "Licitaca",          GERA, SEMPRE,  1},
        {28, "028. CONVIDADOS LICITAÇÃO",                                    "ConvLic.txt",              "ConvLic",           GERA, SEMPRE,  1},
        {29, "029. PUBLICIDADE LICITAÇÃO",                                   "PubLic.txt",               "PubLic",            GERA, SEMPRE,  1},
        {30, "030. ITENS LICITAÇÃO",                                         "ItemLic.txt",              "ItemLic",           GERA, SEMPRE,  1},
        {31, "031. PARTICIPANTES DE LICITAÇÃO",                              "PartLic.txt",              "PartLic",           GERA, SEMPRE,  1},
        {32, "032. CERTIDÕES DE LICITAÇÃO",                                  "CPartLic.txt",             "",                  NAO,  SEMPRE,  1},
        {33, "033. COTAÇÃO - PARTICIPANTES DA LICITAÇÃO",                    "Cotacao.txt",              "Cotacao",           GERA, SEMPRE,  1},
        {34, "034. ALTERAÇÃO ORÇAMENTARIA",                                  "AltOrc.txt",               "AltOrc",            GERA, SEMPRE,  1},
        {35, "035. PROJETO ATIVIDADE",                                       "Dispensa.txt",             "",                  NAO,  SEMPRE,  1},
        {36, "036. RECEITA ARRECADADA",                                      "RecLanc2.txt",             "RecLanc2",          GERA, SEMPRE,  1},
        {37, "037. ATUALIZAÇÃO PREVISTA RECEITA",                            "APrevRec.txt",             "APrevRec",          GERA, SEMPRE,  1},
        {38, "038. MOVIMENTO CONTABIL MENSAL",                               "MovConta.txt",             "MovConta",          GERA, SEMPRE,  1},
        {39, "039. CONCILIAÇÃO",                                             "Concilia.txt",             "Concilia",          GERA, SEMPRE,  1},
        {40, "040. EMPENHOS",                                                "Empenho.txt",              "Empenho",           GERA, SEMPRE,  1},
        {41, "041. MOVIMENTAÇÃO DE EMPENHOS",                                "MovEmp.txt",               "MovEmp",            GERA, SEMPRE,  1},
        {44, "044. LIQUIDAÇÃO DESPESA",                                      "LiqEmp.txt",               "LiqEmp",            GERA, SEMPRE,  1},
        {45, "045. PAGAMENTO DE EMPENHOS",                                   "PagEmp2.txt",              "PagEmp2",           GERA, SEMPRE,  1},
        {46, "046. PAGAMENTO EXTRA-ORÇAMENTÁRIO",                            "PagExtraorc.txt",          "PagExtraorc",       GERA, SEMPRE,  1},
        {47, "047. RETENÇÃO EMPENHO",                                        "Retencao.txt",             "Retencao",          GERA, SEMPRE,  1},
        {48, "048. PAGAMENTO DE RETENÇÃO",                                   "PagRetencao.txt",          "PagRetencao",       GERA, SEMPRE,  1},
        {49, "049. NOTA FISCAL",                                             "NotaFisc.txt",             "NotaFisc",          GERA, SEMPRE,  1},
        // Second stage.
        {50, "050. FOLHA DE PAGAMENTO",                                      "FolhaPgt.txt",             "FolhaPgt",          GERA, SEMPRE,  1},
        {51, "051. DIÁRIAS DE EMPENHO",                                      "Diaria.txt",               "",                  NAO,  SEMPRE,  1},
        {52, "052. EMPENHOS DIVERSOS",                                       "DocDiver.txt",             "",                  NAO,  SEMPRE,  1},
        {53, "053. PROCESSOS DE PAGAMENTO",                                  "Processo.txt",             "",                  NAO,  SEMPRE,  1},
        {61, "061. CONTRATOS",                                               "Contrato.txt",             "Contrato",          GERA, SEMPRE,  1},
        {62, "062. CERTIDÃO DE CONTRATO",                                    "CertCont.txt",             "",                  NAO,  SEMPRE,  1},
        {63, "063. ADITIVO DE CONTRATO",                                     "AdCont.txt",               "AdCont",            GERA, SEMPRE,  1},
        {64, "064. CERTIDÃO DE ADITIVOS",                                    "CertAditivo.txt",          "",                  NAO,  SEMPRE,  1},
        {65, "065. RESCISÃO DE CONTRATO",                                    "ResCont.txt",              "",                  NAO,  SEMPRE,  1},
        {66, "066. TERMO DE CESSÃO DE DIREITO",                              "TermoCont.txt",            "",                  NAO,  SEMPRE,  1},
        {67, "067. DOTAÇÃO DE CONTRATO",                                     "DotCont.txt",              "",                  NAO,  SEMPRE,  1},
        {68, "068. INSCRIÇÃO OPERAÇÃO DE CRÉDITO - DIVIDA FUNDADA",          "DivFunda.txt",             "",                  NAO,  SEMPRE,  1},
        {69, "069. MOVIMENTAÇÃO DA OPERAÇÃO DE CRÉDITO",                     "MovDivid.txt",             "",                  NAO,  SEMPRE,  1},
        {70, "070. CONVENIOS",                                               "Convenio.txt",             "Convenio",          GERA, SEMPRE,  1},
        {71, "071. PARTICIPANTES DE CONVENIO",                               "PartConv.txt",             "PartConv",          GERA, SEMPRE,  1},
        {72, "072. ADITIVO DE CONVENIO",                                     "AdConv.txt",               "AdConv",            GERA, SEMPRE,  1},
        {73, "073. DOTAÇÃO DE CONVÊNIO",                                     "DotConv.txt",              "",                  NAO,  SEMPRE,  1},
        {74, "074. BOLSISTA/ESTAGIÁRIO",                                     "Bolsa.txt",                "",                  NAO,  SEMPRE,  1},
        {75, "075. CONCURSO",                                                "Concurso.txt",             "",                  NAO,  SEMPRE,  1},
        {76, "076. ESPECIALIDADES DE CONCURSO",                              "Area.txt",                 "",                  NAO,  SEMPRE,  1},
        {78, "078. ATOS DE PESSOAL",                                         "Pessoal.txt",              "",                  NAO,  SEMPRE,  1},
        {79, "079. BENEFICIÁRIOS DE PENSÃO",                                 "BenefPen.txt",             "",                  NAO,  SEMPRE,  1},
        {80, "080. PROVENTOS APOSENTADORIA/PENSAO",                          "ProvApo.txt",              "",                  NAO,  SEMPRE,  1},
        {81, "081. FISCAL DE OBRA",                                          "Fiscal.txt",               "Fiscal",            GERA, SEMPRE,  1},
        {82, "082. OBRAS",                                                   "Obra.txt",                 "Obra",              GERA, SEMPRE,  1},
        {83, "083. OBRA FISCAL",                                             "ObraFis.txt",              "ObraFis",           GERA, SEMPRE,  1},
        {84, "084. OBRA MEDIÇÃO",                                            "ObraMed.txt",              "ObraMed",           GERA, SEMPRE,  1},
        {85, "085. CONTRATAÇÃO DE MÃO DE OBRA",                              "ContrataMdo.txt",          "",                  NAO,  SEMPRE,  1},
        {86, "086. OBRA CONTRATO",                                           "ObraContrato.txt",         "ObraContrato",      GERA, SEMPRE,  1},
        {87, "087. REGULARIZAÇÃO",                                           "Regulariza.txt",           "Regulariza",        GERA, SEMPRE,  1},
        {88, "088. TERMO DE PARCERIA/SUBVENÇÃO/OSCIP",                       "Termoparc.txt",            "",                  NAO,  SEMPRE,  1},
        {89, "089. PRORROGAÇÃO DE TERMO DE PARCERIA/SUBVENÇÃO/OSCIP",        "Prorrogparc.txt",          "",                  NAO,  SEMPRE,  1},
        {90, "090. FOLHA DE PAGAMENTO SALÁRIOS",                             "Salarioeduc.txt",          "",                  NAO,  SEMPRE,  1},
        {91, "091. CONSUMO DE COMBUSTÍVEL",                                  "Combustivel.txt",          "Combustivel",       GERA, SEMPRE,  1},
        {92, "092. RESTOS A PAGAR",                                          "RestoPagar.txt",           "RestoPagar",        GERA, INICIAL, 1},
        {93, "093. MOVIMENTAÇÃO DE RESTOS A PAGAR",                          "MovRestoPagar.txt",        "MovRestoPagar",     GERA, SEMPRE,  1},
        {94, "094. FAIXA SALARIAL",                                          "FaixaSalario.txt",         "",                  NAO,  SEMPRE,  1},
        {95, "095. MOVIEMTAÇÃO BANCÁRIA",                                    "MovBancaria.txt",          "MovBancaria",       GERA, SEMPRE,  1},
        {96, "096. DESPESAS COM PUBLICIDADE",                                "Publicidade.txt",          "",                  NAO,  SEMPRE,  1},
        {97, "097. EXECUTOR DA PUBLICIDADE",                                 "Executpubli.txt",          "",                  NAO,  SEMPRE,  1},
        {98, "098. DESPESAS COM PUBLICIDADE-EMPRESA",                        "PublicidEmp.txt",          "",                  NAO,  SEMPRE,  1},
        {99, "099. EXERCUTOR DA PUBLICIDADE-EMPRESA",                        "ExecPublEmp.txt",          "",                  NAO,  SEMPRE,  1},
    };
    return passos;
}

const Passo* passoDoArquivo(int numero) {
    const auto& passos = PASSOS();
    const auto it = std::lower_bound(passos.begin(), passos.end(), numero,
                                     [](const Passo& p, int n) { return p.numero < n; });
    if (it == passos.end() || it->numero != numero) return nullptr;
    return &*it;
}

int maximoProgressoGeral(bool naoExportarIniciais) {
    int total = 0;
    for (const auto& passo : PASSOS()) {
        // Initial files are left out of the run entirely, progress included.
        if (naoExportarIniciais && passo.inicial) continue;
        total += passo.avancoGeral;
    }
    return total;
}

}  // namespace siga::generation
