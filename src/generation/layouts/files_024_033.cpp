// Files 024 to 033: the assets entered in the month, the vehicle fleet, and the bidding
// processes closed in the month with their invited suppliers, publications, items,
// participants and price quotations. Files 026 (subsidies to companies) and 032
// (participants' certificates) are listed but never written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/funcoes.h"
#include "generation/layouts/layouts.h"
#include "generation/layouts/layouts_comum.h"
#include "generation/layouts/regras_comuns.h"

namespace siga::generation::layouts {

using database::Valor;
using format::LIMPA_TEXTO;
using format::SO_NUMEROS;

namespace {

// A code of a fixed table, compared exactly as stored (letter case included).
struct Codigo {
    // de is the stored value, matched by exact string_view equality, so letter case and any
    // trailing spaces count; para is the court's code returned for it, a string literal in every
    // table of this file.
    std::string_view de;
    const char* para;
};

// Scans the table in order and returns the code of the first entry whose de equals valor, or an
// empty string when none does; callers treat that empty result as "not in the table". For example,
// COMBUSTIVEIS with "D" gives "03", while "d" gives "" because the match is exact.
template <std::size_t N>
std::string codigoDaTabela(const Codigo (&tabela)[N], std::string_view valor) {
    for (const Codigo& c : tabela)
        if (c.de == valor) return c.para;
    return {};
}

// ---------------------------------------------------------------------------------------
// Write-off of an asset: an asset holds at most one write-off movement. One with more
// is sent with its earliest write-off date, and the user is told to correct its
// movements; the file still goes.

const char* const SOLUCAO_BAIXAS =
    "CORRIJA NO MODULO PATRIMONIO AS MOVIMENTACOES DO BEM: O BEM SO PODE TER UMA MOVIMENTACAO DE BAIXA";

// The count text comes from the BAIXAS column, so an asset with 3 write-offs gives "BEM COM 3
// MOVIMENTACOES DE BAIXA - ENVIADA A DATA DA PRIMEIRA". The first date named here is the
// MIN(DATA_MOV) that the SQL puts in DATA_BAIXA.
std::string erroBaixas(const Col& baixas) {
    return "BEM COM " + baixas.texto() + " MOVIMENTACOES DE BAIXA - ENVIADA A DATA DA PRIMEIRA";
}

// BAIXAS is a COUNT(*), which yields 0 rather than null for an asset without write-offs; 0 and 1
// pass, and only 2 or more report an error.
bool maisDeUmaBaixa(const Col& baixas) { return baixas.valor().inteiro() > 1; }

// ---------------------------------------------------------------------------------------
// 024. BENS PATRIMONIAIS

struct Linha024 : LinhaSelecao {
    // Each Col takes this row and a name that matches a column or alias of SQL_024. Renaming one
    // side without the other breaks the link between the SELECT and the field lambdas.
    Col CODIGO_PAT{this, "CODIGO_PAT"}, DATAE_PAT{this, "DATAE_PAT"}, CODIGO_TIP_PAT{this, "CODIGO_TIP_PAT"},
        DISCR_PAT{this, "DISCR_PAT"}, NEMPG_PAT{this, "NEMPG_PAT"}, RESPONSA_SET{this, "RESPONSA_SET"},
        CPF_RESPONSA{this, "CPF_RESPONSA"}, ORGAO{this, "ORGAO"}, UNIDADE_DES{this, "UNIDADE_DES"},
        VALOR{this, "VALOR"}, DATA_BAIXA{this, "DATA_BAIXA"}, BAIXAS{this, "BAIXAS"};
};

// The assets entered in the period in the managing unit's departments, with the sum of
// their movements, their (earliest) write-off date and how many write-offs they have.
const char* const SQL_024 =
    "SELECT P.CODIGO_PAT, P.DATAE_PAT, P.CODIGO_TIP_PAT, P.DISCR_PAT, P.NEMPG_PAT, S.RESPONSA_SET, "
    "'99999999999' AS \"CPF_RESPONSA\", (D.PODER_DES||D.ORGAO_DES) AS ORGAO, D.UNIDADE_DES, "
    "COALESCE((SELECT SUM(PT_MOVBEM.VALOR_MOV) FROM PT_MOVBEM WHERE (PT_MOVBEM.CODIGO_PAT_MOV = P.CODIGO_PAT)),0) "
    "AS VALOR, "
    "(SELECT MIN(PT_MOVBEM.DATA_MOV) FROM PT_MOVBEM WHERE (PT_MOVBEM.TIPO_MOV = 'B') AND "
    "(PT_MOVBEM.CODIGO_PAT_MOV = P.CODIGO_PAT)) AS DATA_BAIXA, "
    "(SELECT COUNT(*) FROM PT_MOVBEM WHERE (PT_MOVBEM.TIPO_MOV = 'B') AND "
    "(PT_MOVBEM.CODIGO_PAT_MOV = P.CODIGO_PAT)) AS BAIXAS "
    "FROM PT_CADPAT P INNER JOIN PT_CADPATS S ON S.CODIGO_SET = P.CODIGO_SET_ATU_PAT "
    "INNER JOIN PT_CADPATD D ON D.CODIGO_DES = S.CODIGO_DES_SET INNER JOIN TABEMPRESA Z ON Z.EMPRESA = D.EMPRESA_DES "
    "LEFT JOIN CONPLA_TCE C ON C.BALCO = P.CODIGO_CPL_PAT WHERE NOT P.CODIGO_PAT IS NULL AND Z.CODAUDESP = ? AND "
    "(P.DATAE_PAT >= ? AND P.DATAE_PAT <= ?) ORDER BY P.CODIGO_PAT";

// An empty entry date yields an empty string instead of a year. Otherwise the year is written as
// std::to_string gives it, with no padding here.
std::string anoDeEntrada(const Linha024& l) {
    const format::Data d = l.DATAE_PAT.data();
    return d.vazia() ? std::string() : std::to_string(d.ano());
}

// The record key passed as .chave is the asset code after "BEM ", so asset 150 is keyed "BEM 150".
std::string chave024(const Linha024& l) { return "BEM " + l.CODIGO_PAT.texto(); }

// Each row is written by detalhe before the check. An asset with several write-offs therefore
// still goes into the file, with its earliest write-off date, and an error is logged under its
// code together with SOLUCAO_BAIXAS.
void gerar024(ContextoGeracao& ctx, SaidaArquivo<Linha024>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha024& l) {
        arq.detalhe(l);
        if (maisDeUmaBaixa(l.BAIXAS))
            arq.erro("BENS PATRIMONIAIS", l.CODIGO_PAT.texto(), erroBaixas(l.BAIXAS), SOLUCAO_BAIXAS);
    });
}

// SQL_024 has three placeholders: the managing unit's CODAUDESP, then the lower and upper bounds
// on DATAE_PAT. unidadeEPeriodo fills them in that order.
Passo passo024() {
    using C = Campo<Linha024>;
    // Fields go out in the listed order with the given widths. The responsible person's CPF is the
    // literal column that SQL_024 selects, passed through LIMPA_TEXTO. Value is the coalesced sum
    // of all the asset's movements, so an asset with no movements is sent as 0. Both dates go
    // through dataTce, and so does the write-off date, which is null when the asset has no
    // write-off.
    return produzido<Linha024>({
        .numero = 24, .rotulo = "024. BENS PATRIMONIAIS", .nomeArquivo = "Patrimonio.txt", .tag = "Patrimonio",
        .inicial = SEMPRE, .comprimentoRegistro = 251,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha024& l) { return l.c->unidade; }),
            {"Ano de Entrada", 4, anoDeEntrada},
            {"Número do Bem", 15, [](const Linha024& l) { return l.CODIGO_PAT.texto(); }},
            C::numero("Tipo do Bem", 2, [](const Linha024& l) { return l.CODIGO_TIP_PAT.texto(); }),
            {"Descrição", 100, [](const Linha024& l) { return LIMPA_TEXTO(l.DISCR_PAT.texto()); }},
            C::numero("Número do Empenho", 10, [](const Linha024& l) { return l.NEMPG_PAT.texto(); }),
            C::fixo("Código Fixo", 1, "2"),
            C::quantia("Valor", 16, [](const Linha024& l) { return l.VALOR.valor(); }, "VALOR"),
            {"Responsável", 50, [](const Linha024& l) { return LIMPA_TEXTO(l.RESPONSA_SET.texto()); }},
            {"CPF do Responsável", 14, [](const Linha024& l) { return LIMPA_TEXTO(l.CPF_RESPONSA.texto()); }},
            C::data("Data de Entrada", [](const Linha024& l) { return dataTce(l.DATAE_PAT); }),
            C::data("Data de Baixa", [](const Linha024& l) { return dataTce(l.DATA_BAIXA); }),
            C::numero("Órgão", 4, [](const Linha024& l) { return l.ORGAO.texto(); }),
            C::numero("Unidade Orçamentária", 4, [](const Linha024& l) { return l.UNIDADE_DES.texto(); }),
            C::sequencia(),
        },
        .chave = chave024,
        .selecoes = {selecao<Linha024>(SQL_024, unidadeEPeriodo)},
        .gerar = gerar024,
    });
}

// ---------------------------------------------------------------------------------------
// 025. CONTROLE DE FROTA

struct Linha025 : LinhaSelecao {
    // VALOR, DATA_BAIXA and BAIXAS describe the asset in CODIGO_BEM_PAR, not the vehicle row
    // itself. A vehicle whose CODIGO_BEM_PAR matches no movement gets VALOR 0, a null DATA_BAIXA
    // and BAIXAS 0, so no error is logged for it.
    Col PLACA{this, "PLACA"}, COMBUSTIVEL{this, "COMBUSTIVEL"}, RENAVAM{this, "RENAVAM"}, CHASSI{this, "CHASSI"},
        ANO{this, "ANO"}, AQUISICAO{this, "AQUISICAO"}, CODIGO_TIPO_VEI{this, "CODIGO_TIPO_VEI"},
        CODIGO_MARCA_VEI{this, "CODIGO_MARCA_VEI"}, CODIGO_BEM_PAR{this, "CODIGO_BEM_PAR"}, VALOR{this, "VALOR"},
        DATA_BAIXA{this, "DATA_BAIXA"}, BAIXAS{this, "BAIXAS"};
};

// Every vehicle, with the movements and write-off of the asset it is.
const char* const SQL_025 =
    "SELECT VEICULO.PLACA, VEICULO.MODELO, VEICULO.COMBUSTIVEL, VEICULO.RENAVAM, VEICULO.CHASSI, VEICULO.ANO, "
    "VEICULO.AQUISICAO, VEICULO.CODIGO_TIPO_VEI, VEICULO.CODIGO_MARCA_VEI, VEICULO.CODIGO_BEM_PAR, "
    "COALESCE((SELECT SUM(PT_MOVBEM.VALOR_MOV) FROM PT_MOVBEM WHERE "
    "(PT_MOVBEM.CODIGO_PAT_MOV = VEICULO.CODIGO_BEM_PAR)),0) AS VALOR, "
    "(SELECT MIN(PT_MOVBEM.DATA_MOV) FROM PT_MOVBEM WHERE (PT_MOVBEM.TIPO_MOV = 'B') AND "
    "(PT_MOVBEM.CODIGO_PAT_MOV = VEICULO.CODIGO_BEM_PAR)) AS DATA_BAIXA, "
    "(SELECT COUNT(*) FROM PT_MOVBEM WHERE (PT_MOVBEM.TIPO_MOV = 'B') AND "
    "(PT_MOVBEM.CODIGO_PAT_MOV = VEICULO.CODIGO_BEM_PAR)) AS BAIXAS FROM VEICULO";

// The court's fuel code: gasoline 01, alcohol 02, diesel 03, flex 05; anything else is
// sent as gasoline.
constexpr Codigo COMBUSTIVEIS[] = {{"G", "01"}, {"A", "02"}, {"D", "03"}, {"F", "05"}};

// Any fuel outside COMBUSTIVEIS falls back to "01", including an empty value and lowercase
// letters. "F" gives "05", while "E" or "f" gives "01".
std::string codigoCombustivel(std::string_view combustivel) {
    const std::string c = codigoDaTabela(COMBUSTIVEIS, combustivel);
    // The empty result of codigoDaTabela is the signal that no entry matched, and only then is the
    // default used.
    return c.empty() ? std::string("01") : c;
}

// Vehicles are keyed by plate, for example "PLACA " followed by the PLACA text. The asset code is
// not part of the key.
std::string chave025(const Linha025& l) { return "PLACA " + l.PLACA.texto(); }

// The error is filed under the plate, but its message starts with the asset code. Asset 77 with 2
// write-offs gives "BEM 77 DO VEICULO: BEM COM 2 MOVIMENTACOES DE BAIXA - ENVIADA A DATA DA
// PRIMEIRA".
void gerar025(ContextoGeracao& ctx, SaidaArquivo<Linha025>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha025& l) {
        arq.detalhe(l);
        if (maisDeUmaBaixa(l.BAIXAS))
            arq.erro("CONTROLE DE FROTA", l.PLACA.texto(),
                     "BEM " + l.CODIGO_BEM_PAR.texto() + " DO VEICULO: " + erroBaixas(l.BAIXAS), SOLUCAO_BAIXAS);
    });
}

// semParametros binds nothing, so each generation sends every row of VEICULO, whatever the period
// or managing unit. The fixed codes, blanks and the Renavam and model-year numbers are written
// around the mapped fuel code, the asset value and the acquisition and write-off dates.
Passo passo025() {
    using C = Campo<Linha025>;
    // The Combustível field receives the output of codigoCombustivel, so it is never empty. Chassi
    // is cleaned with LIMPA_TEXTO, while Renavam and the model year go through C::numero without
    // cleaning.
    return produzido<Linha025>({
        .numero = 25, .rotulo = "025. CONTROLE DE FROTA", .nomeArquivo = "Frota.txt", .tag = "Frota",
        .inicial = SEMPRE, .comprimentoRegistro = 150,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha025& l) { return l.c->unidade; }),
            {"Placa", 15, [](const Linha025& l) { return l.PLACA.texto(); }},
            C::numero("Tipo do Veículo", 2, [](const Linha025& l) { return l.CODIGO_TIPO_VEI.texto(); }),
            C::numero("Marca", 3, [](const Linha025& l) { return l.CODIGO_MARCA_VEI.texto(); }),
            C::numero("Combustível", 2,
                      [](const Linha025& l) { return codigoCombustivel(l.COMBUSTIVEL.texto()); }),
            // FORMATA_VALOR of "0" in four places.
            C::fixo("Código Fixo", 4, "0000"),
            C::numero("Renavam", 20, [](const Linha025& l) { return l.RENAVAM.texto(); }),
            {"Chassi", 25, [](const Linha025& l) { return LIMPA_TEXTO(l.CHASSI.texto()); }},
            C::numero("Ano do Modelo", 4, [](const Linha025& l) { return l.ANO.texto(); }),
            C::fixo("Código Fixo", 1, "N"),
            C::brancos("Brancos", 16),
            C::quantia("Valor", 16, [](const Linha025& l) { return l.VALOR.valor(); }, "VALOR"),
            C::fixo("Código Fixo", 1, "2"),
            C::brancos("Brancos", 10),
            C::data("Data de Aquisição", [](const Linha025& l) { return dataTce(l.AQUISICAO); }),
            C::data("Data de Baixa", [](const Linha025& l) { return dataTce(l.DATA_BAIXA); }),
            C::sequencia(),
        },
        .chave = chave025,
        .selecoes = {selecao<Linha025>(SQL_025, semParametros)},
        .gerar = gerar025,
    });
}

// ---------------------------------------------------------------------------------------
// 027. PRCESSO LICITARIO

struct Linha027 : LinhaSelecao {
    // ANO and MES are extracted from DATAE, the entry date, not from DTHOM, the date that selects
    // the row. A process homologated in the period but entered earlier is therefore sent with its
    // entry month as the reference period.
    Col NUMLIC{this, "NUMLIC"}, MODLIC{this, "MODLIC"}, DISCR7{this, "DISCR7"}, DTPUB{this, "DTPUB"},
        NROPUBL{this, "NROPUBL"}, DISCR{this, "DISCR"}, NUMPRO{this, "NUMPRO"}, ANO{this, "ANO"}, MES{this, "MES"},
        VALOR{this, "VALOR"}, DTHOM{this, "DTHOM"}, DATAE{this, "DATAE"};
};

// The processes awarded and homologated in the period, whatever the entity.
const char* const SQL_027 =
    "SELECT A.proclic as NUMLIC, A.MODLIC, A.DISCR7,A.DTPUB, A.NROPUBL, A.DISCR, A.NUMPRO, "
    "EXTRACT(YEAR FROM A.DATAE) AS ANO, EXTRACT(MONTH FROM A.DATAE) AS MES, A.VALOR, A.DTHOM, A.DATAE FROM CADLIC A "
    "WHERE (A.DTADJ IS NOT NULL) AND (A.DTHOM >= ? AND A.DTHOM <= ?)";

// The court's modality of a local modality code. A code outside the table has no court
// modality: the field goes blank.
constexpr Codigo MODALIDADES[] = {{"CON4", "1"},  {"CON7", "2"},  {"CCO2", "5"},  {"CCO5", "6"},
                                  {"TOM3", "10"}, {"TOM6", "12"}, {"PP01", "14"}, {"PE01", "15"}};

// The court's judging criterion of the local criterion's name, letter case included. A
// name outside the table goes blank.
constexpr Codigo CRITERIOS[] = {{"Menor Preco Global", "2"},
                                {"Menor Preco Unitario", "3"},
                                {"Melhor Tecnica", "4"},
                                {"Tecnica e Preco", "7"}};

// A modality outside MODALIDADES returns an empty string, which C::numero then formats into the
// 2-place field. "TOM6" gives "12", and "TOM6 " with a trailing space gives "".
std::string modalidadeLicitacao(std::string_view modlic) { return codigoDaTabela(MODALIDADES, modlic); }
// The criterion is matched by its full name with exact letter case, so "Menor Preco Global" gives
// "2" and "menor preco global" gives "". The result fills a 1-place field.
std::string criterioJulgamento(std::string_view discr7) { return codigoDaTabela(CRITERIOS, discr7); }

// This base key is shared by files 027 to 033, so their records and errors line up by process.
// NUMLIC "045" gives "LICITACAO 045".
std::string chaveLicitacao(const Col& numlic) { return "LICITACAO " + numlic.texto(); }

// limitesDoPeriodo fills SQL_027's two placeholders, the bounds on DTHOM. Only processes with a
// DTADJ are selected. registroPorLinha writes one record per row and runs no check, so no error is
// ever logged for this file.
Passo passo027() {
    using C = Campo<Linha027>;
    // Período de Referência is built by competencia from ANO and MES, which come from DATAE. The
    // estimated value is sent through C::quantia, and the last three dates each pass through
    // dataTce.
    return produzido<Linha027>({
        .numero = 27, .rotulo = "027. PRCESSO LICITARIO", .nomeArquivo = "Licitaca.txt", .tag = "Licitaca",
        .inicial = SEMPRE, .comprimentoRegistro = 616,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha027& l) { return l.c->unidade; }),
            {"Número do Processo", 36, [](const Linha027& l) { return l.NUMLIC.texto(); }},
            C::data("Data de Publicação", [](const Linha027& l) { return dataTce(l.DTPUB); }),
            C::brancos("Brancos", 8),
            {"Número da Publicação", 40, [](const Linha027& l) { return LIMPA_TEXTO(l.NROPUBL.texto()); }},
            C::brancos("Brancos", 50),
            {"Objeto", 300, [](const Linha027& l) { return LIMPA_TEXTO(l.DISCR.texto()); }},
            C::brancos("Brancos", 16),
            C::numero("Modalidade", 2, [](const Linha027& l) { return modalidadeLicitacao(l.MODLIC.texto()); }),
            C::brancos("Brancos", 18),
            {"Processo Administrativo", 16, [](const Linha027& l) { return LIMPA_TEXTO(l.NUMPRO.texto()); }},
            C::numero("Período de Referência", 6,
                      [](const Linha027& l) { return competencia(l.ANO, l.MES); }),
            C::quantia("Valor Estimado", 16, [](const Linha027& l) { return l.VALOR.valor(); }, "VALOR ESTIMADO"),
            {"Critério de Julgamento", 1, [](const Linha027& l) { return criterioJulgamento(l.DISCR7.texto()); }},
            C::fixo("Código Fixo", 1, "9"),
            C::fixo("Código Fixo", 1, "1"),
            C::brancos("Brancos", 16),
            C::data("Data de Homologação", [](const Linha027& l) { return dataTce(l.DTHOM); }),
            C::brancos("Brancos", 50),
            C::data("Data de Entrada", [](const Linha027& l) { return dataTce(l.DATAE); }),
            C::sequencia(),
        },
        .chave = [](const Linha027& l) { return chaveLicitacao(l.NUMLIC); },
        .selecoes = {selecao<Linha027>(SQL_027, limitesDoPeriodo)},
        .gerar = registroPorLinha<Linha027>,
    });
}

// ---------------------------------------------------------------------------------------
// Suppliers of files 028 and 031: a CPF or CNPJ that fails its check digits is logged;
// the record stays.

const char* const TIPO_LICITACOES_CONVIDADOS = "LICITACOES CONVIDADOS";

// L must have INSMF and CODIF columns, which Linha028 and Linha031 both provide. Callers run this
// after detalhe, so the record is already written whether the document is valid or not. The error
// is filed under the supplier code, not the process.
template <class L>
void verificarDocumento(SaidaArquivo<L>& arq, const L& l, const char* solucao) {
    if (!format::VALIDA_CPF_CNPJ(l.INSMF.texto()))
        arq.erro(TIPO_LICITACOES_CONVIDADOS, l.CODIF.texto(), ERRO_CPF_CNPJ, solucao);
}

// ---------------------------------------------------------------------------------------
// 028. CONVIDADOS LICITAÇÃO

struct Linha028 : LinhaSelecao {
    // CODIF is not written to any field. It is selected only to build the record key and to
    // identify the supplier in document errors.
    Col NUMLIC{this, "NUMLIC"}, INSMF{this, "INSMF"}, NOME{this, "NOME"}, DTPUB{this, "DTPUB"}, ANO{this, "ANO"},
        MES{this, "MES"}, CODIF{this, "CODIF"};
};

// The suppliers with items in the processes of file 027, one row per process and supplier.
const char* const SQL_028 =
    "SELECT DISTINCT CADLIC.PROCLIC AS NUMLIC, DESFOR.INSMF, DESFOR.NOME, CADLIC.DTPUB, "
    "EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, EXTRACT(MONTH FROM CADLIC.DATAE) AS MES, DESFOR.CODIF FROM CADPRO "
    "INNER JOIN CADEST ON CADPRO.CADPRO = CADEST.CADPRO INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF "
    "INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC WHERE (CADLIC.DTADJ IS NOT NULL) AND "
    "(CADLIC.DTHOM >= ? AND CADLIC.DTHOM <= ?) ORDER BY CADLIC.PROCLIC, DESFOR.CODIF";

// The supplier key extends the process key, so process "045" and supplier 12 give "LICITACAO 045
// FORNECEDOR 12". Files 028 and 031 both use it.
std::string chaveFornecedor(const Col& numlic, const Col& codif) {
    return chaveLicitacao(numlic) + " FORNECEDOR " + codif.texto();
}

// Every invited supplier is written, and a CPF or CNPJ failing VALIDA_CPF_CNPJ then adds an error
// with SOLUCAO_FORNECEDORES.
void gerar028(ContextoGeracao& ctx, SaidaArquivo<Linha028>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha028& l) {
        arq.detalhe(l);
        verificarDocumento(arq, l, SOLUCAO_FORNECEDORES);
    });
}

// Unlike 027, this layout puts the process number before the unit. Tipo de Pessoa comes from
// tipoPessoa on the raw INSMF, while the CPF/CNPJ field keeps only its digits through SO_NUMEROS.
// ANO and MES again come from the process's DATAE.
Passo passo028() {
    using C = Campo<Linha028>;
    return produzido<Linha028>({
        .numero = 28, .rotulo = "028. CONVIDADOS LICITAÇÃO", .nomeArquivo = "ConvLic.txt", .tag = "ConvLic",
        .inicial = SEMPRE, .comprimentoRegistro = 130,
        .campos = {
            C::tipoRegistro(),
            {"Número do Processo", 36, [](const Linha028& l) { return l.NUMLIC.texto(); }},
            C::numero("Unidade Gestora", 4, [](const Linha028& l) { return l.c->unidade; }),
            C::numero("Tipo de Pessoa", 1, [](const Linha028& l) { return tipoPessoa(l.INSMF); }),
            {"CPF/CNPJ", 14, [](const Linha028& l) { return SO_NUMEROS(l.INSMF.texto()); }},
            {"Nome do Fornecedor", 50, [](const Linha028& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::data("Data de Publicação", [](const Linha028& l) { return dataTce(l.DTPUB); }),
            C::numero("Período de Referência", 6,
                      [](const Linha028& l) { return competencia(l.ANO, l.MES); }),
            C::sequencia(),
        },
        .chave = [](const Linha028& l) { return chaveFornecedor(l.NUMLIC, l.CODIF); },
        .selecoes = {selecao<Linha028>(SQL_028, limitesDoPeriodo)},
        .gerar = gerar028,
    });
}

// ---------------------------------------------------------------------------------------
// 029. PUBLICIDADE LICITAÇÃO

struct Linha029 : LinhaSelecao {
    // ANO and MES are extracted from DTPUB, so this file's reference period is the publication
    // month.
    Col NUMLIC{this, "NUMLIC"}, DTPUB{this, "DTPUB"}, NOMPUBL{this, "NOMPUBL"}, ANO{this, "ANO"}, MES{this, "MES"};
};

// The processes published in the period, whatever the entity.
const char* const SQL_029 =
    "SELECT A.PROCLIC AS NUMLIC, A.DTPUB, A.NOMPUBL, EXTRACT(YEAR FROM A.DTPUB) AS ANO, "
    "EXTRACT(MONTH FROM A.DTPUB) AS MES FROM CADLIC A WHERE A.DTPUB IS NOT NULL AND (A.DTPUB >= ? AND A.DTPUB <= ?)";

// Rows are chosen by publication date, not homologation or award. A process published in the
// period appears here even if it is homologated in another month or never. The fixed code is built
// by C::numero from "0", like any other numeric field.
Passo passo029() {
    using C = Campo<Linha029>;
    // Each selected process yields exactly one record through registroPorLinha, with no error
    // check.
    return produzido<Linha029>({
        .numero = 29, .rotulo = "029. PUBLICIDADE LICITAÇÃO", .nomeArquivo = "PubLic.txt", .tag = "PubLic",
        .inicial = SEMPRE, .comprimentoRegistro = 121,
        .campos = {
            C::tipoRegistro(),
            {"Número do Processo", 36, [](const Linha029& l) { return l.NUMLIC.texto(); }},
            C::numero("Unidade Gestora", 4, [](const Linha029& l) { return l.c->unidade; }),
            C::data("Data de Publicação", [](const Linha029& l) { return dataTce(l.DTPUB); }),
            C::numero("Código Fixo", 6, [](const Linha029&) { return std::string("0"); }),
            {"Meio de Publicação", 50, [](const Linha029& l) { return LIMPA_TEXTO(l.NOMPUBL.texto()); }},
            C::numero("Período de Referência", 6,
                      [](const Linha029& l) { return competencia(l.ANO, l.MES); }),
            C::sequencia(),
        },
        .chave = [](const Linha029& l) { return chaveLicitacao(l.NUMLIC); },
        .selecoes = {selecao<Linha029>(SQL_029, limitesDoPeriodo)},
        .gerar = registroPorLinha<Linha029>,
    });
}

// ---------------------------------------------------------------------------------------
// 030. ITENS LICITAÇÃO

struct Linha030 : LinhaSelecao {
    // ANO and MES come from DTHOM, so items carry the homologation month, unlike files 027, 028,
    // 031 and 033, which use DATAE.
    Col NUMLIC{this, "NUMLIC"}, ITEM{this, "ITEM"}, DISC1{this, "DISC1"}, DTHOM{this, "DTHOM"}, QUAN1{this, "QUAN1"},
        UNID1{this, "UNID1"}, ANO{this, "ANO"}, MES{this, "MES"};
};

// The items of the processes homologated in the period, whatever the entity.
const char* const SQL_030 =
    "SELECT DISTINCT L.PROCLIC AS NUMLIC, A.ITEM, E.DISC1, L.DTHOM, A.QUAN1, E.UNID1, "
    "EXTRACT(YEAR FROM L.DTHOM) AS ANO, EXTRACT(MONTH FROM L.DTHOM) AS MES FROM CADPRO A "
    "INNER JOIN CADEST E ON E.CADPRO = A.CADPRO INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC "
    "WHERE (L.DTHOM IS NOT NULL) AND (L.DTHOM >= ? AND L.DTHOM<= ?)";

// Items are keyed under their process, so process "045" with item 3 gives "LICITACAO 045 ITEM 3".
std::string chave030(const Linha030& l) { return chaveLicitacao(l.NUMLIC) + " ITEM " + l.ITEM.texto(); }

// Quantity uses C::quantia with the label "QUANTIDADE". The 3-place unit is cleaned with
// LIMPA_TEXTO before it is written.
Passo passo030() {
    using C = Campo<Linha030>;
    return produzido<Linha030>({
        .numero = 30, .rotulo = "030. ITENS LICITAÇÃO", .nomeArquivo = "ItemLic.txt", .tag = "ItemLic",
        .inicial = SEMPRE, .comprimentoRegistro = 150,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha030& l) { return l.c->unidade; }),
            {"Número do Processo", 36, [](const Linha030& l) { return l.NUMLIC.texto(); }},
            C::numero("Número do Item", 6, [](const Linha030& l) { return l.ITEM.texto(); }),
            {"Descrição do Item", 60, [](const Linha030& l) { return LIMPA_TEXTO(l.DISC1.texto()); }},
            C::data("Data de Homologação", [](const Linha030& l) { return dataTce(l.DTHOM); }),
            C::quantia("Quantidade", 16, [](const Linha030& l) { return l.QUAN1.valor(); }, "QUANTIDADE"),
            C::numero("Período de Referência", 6,
                      [](const Linha030& l) { return competencia(l.ANO, l.MES); }),
            {"Unidade", 3, [](const Linha030& l) { return LIMPA_TEXTO(l.UNID1.texto()); }},
            C::sequencia(),
        },
        .chave = chave030,
        .selecoes = {selecao<Linha030>(SQL_030, limitesDoPeriodo)},
        .gerar = registroPorLinha<Linha030>,
    });
}

// ---------------------------------------------------------------------------------------
// 031. PARTICIPANTES DE LICITAÇÃO

struct Linha031 : LinhaSelecao {
    // PARTC is the constant '3' cast in SQL_031, so every participant is sent with the same
    // participation code. STATUS drives the Habilitado field.
    Col NUMLIC{this, "NUMLIC"}, INSMF{this, "INSMF"}, PARTC{this, "PARTC"}, NOME{this, "NOME"}, ANO{this, "ANO"},
        MES{this, "MES"}, STATUS{this, "STATUS"}, CODIF{this, "CODIF"};
};

// Participants come from PROLIC for processes homologated in the period. Unlike SQL_028 and
// SQL_033, no DTADJ is required, so a homologated process without an award date still lists its
// participants.
const char* const SQL_031 =
    "SELECT CADLIC.PROCLIC AS NUMLIC, DESFOR.INSMF, CAST('3' AS VARCHAR(1)) AS PARTC, PROLIC.NOME, "
    "EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, EXTRACT(MONTH FROM CADLIC.DATAE) AS MES, PROLIC.STATUS, DESFOR.CODIF "
    "FROM PROLIC INNER JOIN CADLIC ON CADLIC.NUMLIC = PROLIC.NUMLIC INNER JOIN DESFOR ON DESFOR.CODIF= PROLIC.CODIF "
    "WHERE (CADLIC.DTHOM IS NOT NULL) AND (CADLIC.DTHOM >= ? AND CADLIC.DTHOM<= ?) "
    "ORDER BY CADLIC.PROCLIC, DESFOR.CODIF";

// The participants' file gives its solution without the closing quotation mark.
const char* const SOLUCAO_FORNECEDORES_031 = "INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES";

// "S" for a qualified participant (STATUS "A"), "N" for any other.
std::string habilitado(std::string_view status) { return status == "A" ? "S" : "N"; }

// This works like gerar028, except that an invalid document logs SOLUCAO_FORNECEDORES_031. The
// participant is written in either case.
void gerar031(ContextoGeracao& ctx, SaidaArquivo<Linha031>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha031& l) {
        arq.detalhe(l);
        verificarDocumento(arq, l, SOLUCAO_FORNECEDORES_031);
    });
}

// Participação is passed through C::numero from the SQL constant. Habilitado is "S" only for
// STATUS exactly "A", so a null, lowercase or other status gives "N".
Passo passo031() {
    using C = Campo<Linha031>;
    return produzido<Linha031>({
        .numero = 31, .rotulo = "031. PARTICIPANTES DE LICITAÇÃO", .nomeArquivo = "PartLic.txt",
        .tag = "PartLic", .inicial = SEMPRE, .comprimentoRegistro = 138,
        .campos = {
            C::tipoRegistro(),
            {"Número do Processo", 36, [](const Linha031& l) { return l.NUMLIC.texto(); }},
            C::numero("Unidade Gestora", 4, [](const Linha031& l) { return l.c->unidade; }),
            C::numero("Tipo de Pessoa", 1, [](const Linha031& l) { return tipoPessoa(l.INSMF); }),
            {"CPF/CNPJ", 14, [](const Linha031& l) { return SO_NUMEROS(l.INSMF.texto()); }},
            C::numero("Participação", 1, [](const Linha031& l) { return l.PARTC.texto(); }),
            {"Nome do Participante", 50, [](const Linha031& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::brancos("Brancos", 14),
            C::numero("Período de Referência", 6,
                      [](const Linha031& l) { return competencia(l.ANO, l.MES); }),
            {"Habilitado", 1, [](const Linha031& l) { return habilitado(l.STATUS.texto()); }},
            C::sequencia(),
        },
        .chave = [](const Linha031& l) { return chaveFornecedor(l.NUMLIC, l.CODIF); },
        .selecoes = {selecao<Linha031>(SQL_031, limitesDoPeriodo)},
        .gerar = gerar031,
    });
}

// ---------------------------------------------------------------------------------------
// 033. COTAÇÃO - PARTICIPANTES DA LICITAÇÃO

struct Linha033 : LinhaSelecao {
    // SUBEM and VAUN1 are coalesced to 0 in SQL_033, so situacaoCotacao never sees them null.
    Col NUMLIC{this, "NUMLIC"}, INSMF{this, "INSMF"}, ITEM{this, "ITEM"}, SUBEM{this, "SUBEM"}, ANO{this, "ANO"},
        MES{this, "MES"}, VAUN1{this, "VAUN1"};
};

// The quoted items of the processes awarded and homologated in the period.
const char* const SQL_033 =
    "SELECT CADLIC.PROCLIC AS NUMLIC, DESFOR.INSMF, CADPRO.ITEM, COALESCE(CADPRO.SUBEM,0) AS SUBEM, "
    "EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, EXTRACT(MONTH FROM CADLIC.DATAE) AS MES, "
    "COALESCE(CADPRO.VAUN1,0) AS VAUN1 FROM CADPRO INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC "
    "INNER JOIN CADEST ON CADPRO.CADPRO=CADEST.CADPRO INNER JOIN DESFOR ON DESFOR.CODIF=CADPRO.CODIF "
    "WHERE (CADLIC.DTADJ IS NOT NULL) AND (CADLIC.DTHOM >= ? AND CADLIC.DTHOM <= ?) "
    "ORDER BY CADLIC.PROCLIC, DESFOR.CODIF, CADPRO.ITEM";

// "1" for the winning quotation (SUBEM 1), "6" for an item not quoted (no price), "2"
// for any other quotation.
std::string situacaoCotacao(const Linha033& l) {
    // The winner test runs first, so a winning quotation with no price still gives "1". SUBEM 1
    // with VAUN1 0 gives "1", SUBEM 0 with VAUN1 0 gives "6", and SUBEM 2 with VAUN1 10.50 gives
    // "2".
    if (l.SUBEM.valor().inteiro() == 1) return "1";
    // A price is treated as missing only when its decimal value is exactly zero, so any nonzero
    // value, however small, counts as a quotation.
    if (l.VAUN1.valor().decimal().valor == 0) return "6";
    return "2";
}

// The key uses the raw INSMF text, punctuation included, not the digits-only form written in the
// CPF/CNPJ field. Process "045", document "123" and item 4 give "LICITACAO 045 CPF/CNPJ 123 ITEM
// 4".
std::string chave033(const Linha033& l) {
    return chaveLicitacao(l.NUMLIC) + " CPF/CNPJ " + l.INSMF.texto() + " ITEM " + l.ITEM.texto();
}

// One record per quoted item and supplier, ordered by process, supplier code and item. The unit
// price field sends VAUN1, which is 0 for an unpriced item marked "6".
Passo passo033() {
    using C = Campo<Linha033>;
    return produzido<Linha033>({
        .numero = 33, .rotulo = "033. COTAÇÃO - PARTICIPANTES DA LICITAÇÃO", .nomeArquivo = "Cotacao.txt",
        .tag = "Cotacao", .inicial = SEMPRE, .comprimentoRegistro = 126,
        .campos = {
            C::tipoRegistro(),
            {"Número do Processo", 36, [](const Linha033& l) { return l.NUMLIC.texto(); }},
            C::numero("Unidade Gestora", 4, [](const Linha033& l) { return l.c->unidade; }),
            {"CPF/CNPJ", 14, [](const Linha033& l) { return SO_NUMEROS(l.INSMF.texto()); }},
            C::numero("Número do Item", 6, [](const Linha033& l) { return l.ITEM.texto(); }),
            C::brancos("Brancos", 32),
            {"Situação da Cotação", 1, situacaoCotacao},
            C::numero("Período de Referência", 6,
                      [](const Linha033& l) { return competencia(l.ANO, l.MES); }),
            C::quantia("Preço Unitário", 16, [](const Linha033& l) { return l.VAUN1.valor(); }, "PRECO UNITARIO"),
            C::sequencia(),
        },
        .chave = chave033,
        .selecoes = {selecao<Linha033>(SQL_033, limitesDoPeriodo)},
        .gerar = registroPorLinha<Linha033>,
    });
}

}  // namespace

// Returns the steps in file-number order, 024 to 033. Files 026 and 032 are entries built by
// naoProduzido, with 026 marked INICIAL and 032 SEMPRE, while every produced file here is SEMPRE.
// Keep this order and these numbers aligned if a step is added or moved.
std::vector<Passo> passos_024_033() {
    return {
        passo024(),
        passo025(),
        naoProduzido(26, "026. SUBVENÇÕES DE EMPRESA", "EmpreSubvem.txt", INICIAL),
        passo027(),
        passo028(),
        passo029(),
        passo030(),
        passo031(),
        naoProduzido(32, "032. CERTIDÕES DE LICITAÇÃO", "CPartLic.txt", SEMPRE),
        passo033(),
    };
}

}  // namespace siga::generation::layouts
