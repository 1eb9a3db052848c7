// Files 050 to 067: the payroll payments of the month, the contracts whose validity
// starts in it and the contract amendments entered in it. The other numbers of the range
// (daily allowances, payment processes, certificates, rescissions, contract budget
// lines) are listed and never written by this layout version.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "format/funcoes.h"
#include "generation/auxiliares.h"
#include "generation/layouts/layouts.h"
#include "generation/layouts/layouts_comum.h"
#include "generation/layouts/regras_comuns.h"

namespace siga::generation::layouts {

using format::LIMPA_TEXTO;
using format::SO_NUMEROS;

namespace {

// A date inside a key of the error log, as the user reads it: dd/mm/aaaa.
std::string dataLegivel(const Col& c) { return c.data().texto(); }

// ---------------------------------------------------------------------------------------
// 050. FOLHA DE PAGAMENTO

struct Linha050 : LinhaSelecao {
    Col UNIDADE{this, "UNIDADE"}, ORGAO{this, "ORGAO"}, NEMPG{this, "NEMPG"}, DTPAG{this, "DTPAG"}, ANO{this, "ANO"},
        TPEM{this, "TPEM"}, COMP{this, "COMP"}, MES{this, "MES"}, PRODU{this, "PRODU"}, VAPAG{this, "VAPAG"},
        NUMSUB{this, "NUMSUB"};
};

// The payments of the month on personnel expenses (economic category "3.1") of the
// entity's budget lines, summed per budget unit and organ, commitment, payment day and
// sub-commitment. Shares marked as discounts (cheque text "DESCON...") are no payments;
// a share without any cheque text (a transfer) is a payment all the same.
const char* const SQL_050 =
    "SELECT B.UNIDADE, (B.PODER||B.ORGAO) AS ORGAO, R.NEMPG, R.DTLAN AS \"DTPAG\", EXTRACT(YEAR FROM D.DATAE) AS ANO, "
    "D.TPEM, EXTRACT(YEAR FROM R.DTLAN) AS COMP, EXTRACT(MONTH FROM R.DTLAN) AS MES, D.PRODU, SUM(R.VALOR) AS "
    "\"VAPAG\", CASE WHEN D.TPEM = 'GL' THEN R.NUMSUB ELSE R.NEMPG END AS \"NUMSUB\" FROM RATEIO_PAGAMENTO R INNER "
    "JOIN DESPES D ON D.PKEMP = R.PKEMP INNER JOIN DESDIS B ON B.FICHA = D.FICHA INNER JOIN TABEMPRESA Z ON "
    "Z.EMPRESA = B.EMPRESA INNER JOIN DESFOR F ON F.CODIF = D.CODIF WHERE (Z.CODAUDESP = ?) AND (R.VALOR > 0 AND "
    "B.EXTRA = 'N') AND ((R.DTLAN >= ? AND R.DTLAN <= ?)) AND (SUBSTRING(D.CATEC FROM 1 FOR 3) = '3.1') AND (NOT "
    "COALESCE(R.CHEQN, '') LIKE 'DESCON%') GROUP BY B.UNIDADE, B.PODER, B.ORGAO, R.NEMPG, R.DTLAN, D.DATAE, D.TPEM, "
    "D.PRODU, CASE WHEN D.TPEM = 'GL' THEN R.NUMSUB ELSE R.NEMPG END ORDER BY R.NEMPG";

// The payment as the error log names it: commitment (and sub-commitment of a global one)
// and day.
std::string chave050(const Linha050& l) {
    std::string chave = "EMPENHO " + l.NEMPG.texto();
    if (format::apara(l.TPEM.texto()) == "GL") chave += " SUB " + l.NUMSUB.texto();
    return chave + " PAGO EM " + dataLegivel(l.DTPAG);
}

// The commitment's text as the court's 120 places take it: without line breaks, cleaned.
std::string historico050(const Linha050& l) { return LIMPA_TEXTO(l.PRODU.texto()); }

Passo passo050() {
    using C = Campo<Linha050>;
    return produzido<Linha050>({
        .numero = 50, .rotulo = "050. FOLHA DE PAGAMENTO", .nomeArquivo = "FolhaPgt.txt", .tag = "FolhaPgt",
        .inicial = SEMPRE, .comprimentoRegistro = 203,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha050& l) { return l.c->unidade; }),
            C::numero("Unidade Orçamentária", 4, [](const Linha050& l) { return l.UNIDADE.texto(); }),
            C::numero("Número do Empenho", 10, [](const Linha050& l) { return l.NEMPG.texto(); }),
            C::data("Data do Pagamento", [](const Linha050& l) { return dataTce(l.DTPAG); }),
            C::numero("Ano do Empenho", 4, [](const Linha050& l) { return l.ANO.texto(); }),
            C::numero("Mês do Pagamento", 2, [](const Linha050& l) { return l.MES.texto(); }),
            C::numero("Ano do Empenho", 4, [](const Linha050& l) { return l.ANO.texto(); }),
            {"Histórico do Empenho", 120, historico050},
            C::quantia("Valor Pago", 16, [](const Linha050& l) { return l.VAPAG.valor(); }, "Valor Pago"),
            C::numero("Competência", 6, [](const Linha050& l) { return competencia(l.COMP, l.MES); }),
            C::numero("Órgão", 4, [](const Linha050& l) { return l.ORGAO.texto(); }),
            {"Número do Subempenho", 10, [](const Linha050& l) { return LIMPA_TEXTO(l.NUMSUB.texto()); }},
            C::sequencia(),
        },
        .chave = chave050,
        .selecoes = {selecao<Linha050>(SQL_050, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha050>,
    });
}

// ---------------------------------------------------------------------------------------
// 061. CONTRATOS

struct Linha061 : LinhaSelecao {
    Col NPROLI{this, "NPROLI"}, CODIGO{this, "CODIGO"}, OBJETO{this, "OBJETO"}, INSMF{this, "INSMF"},
        NOME{this, "NOME"}, DTASSI{this, "DTASSI"}, VIGENF{this, "VIGENF"}, VEICPUB{this, "VEICPUB"},
        DTPUBL{this, "DTPUBL"}, VALCON{this, "VALCON"}, VIGENI{this, "VIGENI"}, TIPOCO{this, "TIPOCO"},
        ANO{this, "ANO"}, MES{this, "MES"};
};

// The entity's contracts whose validity starts in the month, with their contractor. The
// budget lines of the contract's commitments take part in DISTINCT without being
// written: a contract whose commitments lie on several lines goes once per distinct
// line, as the court has always received it.
const char* const SQL_061 =
    "SELECT DISTINCT A.NPROLI, A.CODIGO, A.OBJETO, B.INSMF, B.NOME, A.DTASSI, A.VIGENF, A.VEICPUB, A.DTPUBL, A.VALCON, "
    "A.VIGENI, A.TIPOCO, A.FLEGAL, D.UNIDADE, (D.PODER||D.ORGAO) AS ORGAO, D.PROGRAMA, D.PROJATIV, D.ELEMENTO, "
    "D.FONCODIGO, D.FUNCAO, D.SUBFUNCAO, EXTRACT(YEAR FROM A.VIGENI) AS ANO, EXTRACT(MONTH FROM A.VIGENI) AS MES FROM "
    "CONTRATOS A INNER JOIN TABEMPRESA Z ON Z.EMPRESA = A.EMPRESA INNER JOIN DESFOR B ON B.CODIF = A.CODIF LEFT JOIN "
    "DESPES C ON C.CONTRATO = A.CODIGO LEFT JOIN DESDIS D ON D.FICHA = C.FICHA WHERE (Z.CODAUDESP = ?) AND (A.VIGENI "
    ">= ? AND A.VIGENI <= ?)";

// The court's contract type for the accounting system's kind, compared whole; any other
// kind, none included, is "17".
std::string tipoDeContrato(std::string_view tipoco) {
    static const std::pair<std::string_view, std::string_view> tabela[] = {
        {"1", "2"}, {"2", "14"}, {"3", "15"}, {"4", "9"}, {"6", "4"}, {"8", "3"},
    };
    for (const auto& [local, tce] : tabela)
        if (tipoco == local) return std::string(tce);
    return "17";
}

std::string chave061(const Linha061& l) { return "CONTRATO " + l.CODIGO.texto(); }

Passo passo061() {
    using C = Campo<Linha061>;
    return produzido<Linha061>({
        .numero = 61, .rotulo = "061. CONTRATOS", .nomeArquivo = "Contrato.txt", .tag = "Contrato",
        .inicial = SEMPRE, .comprimentoRegistro = 390,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha061& l) { return l.c->unidade; }),
            {"Número do Processo Licitatório", 36, [](const Linha061& l) { return LIMPA_TEXTO(l.NPROLI.texto()); }},
            // The contract's code goes as typed: the commitments name it so.
            {"Número do Contrato", 16, [](const Linha061& l) { return l.CODIGO.texto(); }},
            C::numero("Código Fixo", 2, [](const Linha061&) { return std::string("1"); }),
            {"Objeto do Contrato", 100, [](const Linha061& l) { return LIMPA_TEXTO(l.OBJETO.texto()); }},
            {"Tipo de Pessoa", 1,
             [](const Linha061& l) { return LIMPA_TEXTO(tipoPessoa(l.INSMF)); }},
            {"CPF/CNPJ do Contratado", 14, [](const Linha061& l) { return SO_NUMEROS(l.INSMF.texto()); }},
            {"Nome do Contratado", 50, [](const Linha061& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::data("Data da Assinatura", [](const Linha061& l) { return dataTce(l.DTASSI); }),
            C::data("Fim da Vigência", [](const Linha061& l) { return dataTce(l.VIGENF); }),
            {"Veículo de Publicação", 50, [](const Linha061& l) { return LIMPA_TEXTO(l.VEICPUB.texto()); }},
            C::data("Data da Publicação", [](const Linha061& l) { return dataTce(l.DTPUBL); }),
            C::quantia("Valor do Contrato", 16, [](const Linha061& l) { return l.VALCON.valor(); },
                       "Valor do Contrato"),
            C::numero("Competência", 6, [](const Linha061& l) { return competencia(l.ANO, l.MES); }),
            C::brancos("Brancos", 30),
            C::data("Início da Vigência", [](const Linha061& l) { return dataTce(l.VIGENI); }),
            C::brancos("Brancos", 16),
            C::fixo("Código Fixo", 1, "1"),
            C::fixo("Código Fixo", 1, "2"),
            C::numero("Tipo de Contrato", 2, [](const Linha061& l) { return tipoDeContrato(l.TIPOCO.texto()); }),
            C::fixo("Código Fixo", 1, "N"),
            C::fixo("Código Fixo", 1, "N"),
            C::sequencia(),
        },
        .chave = chave061,
        .selecoes = {selecao<Linha061>(SQL_061, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha061>,
    });
}

// ---------------------------------------------------------------------------------------
// 063. ADITIVO DE CONTRATO

struct Linha063 : LinhaSelecao {
    Col CONTRATO{this, "CONTRATO"}, TERMO{this, "TERMO"}, DESCRICAO{this, "DESCRICAO"}, DTLAN{this, "DTLAN"},
        DATAENCERRAMENTO{this, "DATAENCERRAMENTO"}, VEICPUB{this, "VEICPUB"}, DTPUBL{this, "DTPUBL"},
        VALOR{this, "VALOR"}, FLEGAL{this, "FLEGAL"}, ANO{this, "ANO"}, MES{this, "MES"};
};

// The amendments entered in the month of the contracts with a commitment on one of the
// entity's budget lines, with the contract's publication and legal basis. As in 061, the
// line's columns take part in DISTINCT without being written.
const char* const SQL_063 =
    "SELECT DISTINCT AD.CONTRATO, AD.TERMO, AD.DESCRICAO, AD.DTLAN, AD.DATAENCERRAMENTO, CO.VEICPUB, CO.DTPUBL, "
    "AD.VALOR, (DD.PODER||DD.ORGAO) AS ORGAO, DD.UNIDADE, DD.PROGRAMA, TP.PROJATIV, CO.FLEGAL, DD.ACAO, DD.FUNCAO, "
    "DP.CATEC, DD.SUBFUNCAO, EXTRACT(YEAR FROM AD.DTLAN) AS ANO, EXTRACT(MONTH FROM AD.DTLAN) AS MES FROM "
    "CONTRATOSADITAMENTO AD INNER JOIN CONTRATOS CO ON CO.CODIGO = AD.CONTRATO INNER JOIN DESPES DP ON DP.CONTRATO = "
    "CO.CODIGO LEFT JOIN DESDIS DD ON DD.FICHA = DP.FICHA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = DD.EMPRESA LEFT JOIN "
    "TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV LEFT JOIN TABUNIDADE TU ON TU.CODLO = DD.CODLO WHERE (Z.CODAUDESP = "
    "?) AND (AD.DTLAN >= ? AND AD.DTLAN <= ?)";

std::string chave063(const Linha063& l) { return "CONTRATO " + l.CONTRATO.texto() + " TERMO " + l.TERMO.texto(); }

Passo passo063() {
    using C = Campo<Linha063>;
    return produzido<Linha063>({
        .numero = 63, .rotulo = "063. ADITIVO DE CONTRATO", .nomeArquivo = "AdCont.txt", .tag = "AdCont",
        .inicial = SEMPRE, .comprimentoRegistro = 312,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha063& l) { return l.c->unidade; }),
            {"Número do Contrato", 16, [](const Linha063& l) { return l.CONTRATO.texto(); }},
            C::brancos("Brancos", 10),
            {"Número do Termo Aditivo", 16, [](const Linha063& l) { return LIMPA_TEXTO(l.TERMO.texto()); }},
            {"Descrição do Aditivo", 50, [](const Linha063& l) { return LIMPA_TEXTO(l.DESCRICAO.texto()); }},
            C::brancos("Brancos", 50),
            C::data("Data do Aditivo", [](const Linha063& l) { return dataTce(l.DTLAN); }),
            C::data("Data de Encerramento", [](const Linha063& l) { return dataTce(l.DATAENCERRAMENTO); }),
            {"Veículo de Publicação", 50, [](const Linha063& l) { return LIMPA_TEXTO(l.VEICPUB.texto()); }},
            C::data("Data da Publicação", [](const Linha063& l) { return dataTce(l.DTPUBL); }),
            C::quantia("Valor do Aditivo", 16, [](const Linha063& l) { return l.VALOR.valor(); }, "Valor do Aditivo"),
            // The layout writes this competence as built, without the number step.
            {"Competência", 6, [](const Linha063& l) { return competencia(l.ANO, l.MES); }},
            C::data("Data do Aditivo", [](const Linha063& l) { return dataTce(l.DTLAN); }),
            {"Fundamentação Legal", 50, [](const Linha063& l) { return LIMPA_TEXTO(l.FLEGAL.texto()); }},
            C::fixo("Código Fixo", 1, "1"),
            C::sequencia(),
        },
        .chave = chave063,
        .selecoes = {selecao<Linha063>(SQL_063, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha063>,
    });
}

}  // namespace

std::vector<Passo> passos_050_067() {
    return {
        passo050(),
        naoProduzido(51, "051. DIÁRIAS DE EMPENHO", "Diaria.txt", SEMPRE),
        naoProduzido(52, "052. EMPENHOS DIVERSOS", "DocDiver.txt", SEMPRE),
        naoProduzido(53, "053. PROCESSOS DE PAGAMENTO", "Processo.txt", SEMPRE),
        passo061(),
        naoProduzido(62, "062. CERTIDÃO DE CONTRATO", "CertCont.txt", SEMPRE),
        passo063(),
        naoProduzido(64, "064. CERTIDÃO DE ADITIVOS", "CertAditivo.txt", SEMPRE),
        naoProduzido(65, "065. RESCISÃO DE CONTRATO", "ResCont.txt", SEMPRE),
        naoProduzido(66, "066. TERMO DE CESSÃO DE DIREITO", "TermoCont.txt", SEMPRE),
        naoProduzido(67, "067. DOTAÇÃO DE CONTRATO", "DotCont.txt", SEMPRE),
    };
}

}  // namespace siga::generation::layouts
