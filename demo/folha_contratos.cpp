// The payroll of every month, and the contracts with their amendments.
#include <algorithm>
#include <stdexcept>

#include "construtor.h"
#include "numeracao.h"

namespace siga::demo {

using namespace numeracao;

namespace {

// The budget lines of an entity in a group of current expenses.
std::vector<int> fichas(Transacao& t, int empresa, const char* grupo) {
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
}

// Contractors: a company, a person whose CPF is typed with dots and a dash, a
// cooperative without a document.
enum Contratado { Construtora = 70001, Consultora, Cooperativa };
const int contratados[] = {Construtora, Consultora, Cooperativa};
// The accounting system's contract kinds: those of the court's table and others.
const Valor tipos[] = {"1", "2", "3", "4", "5", "6", "7", "8", "", Valor()};

struct Empenho {
    int pkemp, nempg;
};

Decimal parte(const Decimal& total, long milesimos) { return Decimal{total.valor * milesimos / 1000, 2}; }
Decimal menos(const Decimal& a, const Decimal& b) { return Decimal{a.valor - b.valor, 2}; }
std::string doisDigitos(int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); }
const char* const meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                             "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

const std::string& primeiraConta(const std::vector<std::string>& contasPrefeitura) {
    if (contasPrefeitura.empty()) throw std::logic_error("Demonstração sem conta bancária da Prefeitura.");
    return contasPrefeitura.front();
}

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
class FolhaContratos : Secao {
public:
    FolhaContratos(Transacao& t, Gravador& exec, const OpcoesDemo& op, const std::vector<std::string>& contasPrefeitura)
        : Secao(t, exec, op),
          anoTxt(std::to_string(op.ano)),
          // A sequence of its own: the data inserted after this keeps its numbers.
          rnd(op.semente + 50067),
          pessoal(fichas(t, 1, "1")),
          custeio(fichas(t, 1, "3")),
          pessoalCamara(fichas(t, 2, "1")),
          custeioCamara(fichas(t, 2, "3")),
          conta(primeiraConta(contasPrefeitura)) {}

    void inserir() {
        inserirLinhaConsignacoes();
        inserirContratados();
        for (int mes = 1; mes <= 12; ++mes) {
            for (int k = 0; k < op.escala; ++k) inserirPasso(mes, k);
            if (mes == 1) inserirContratoSemVigencia();
        }
    }

private:
    // Payroll consignments: an extra-budgetary line of the Prefeitura.
    void inserirLinhaConsignacoes() {
        Comando c(t,
                  "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FONCODIGO, DOTAC, EXTRA, BALCO, "
                  "BALCO_TCE, COD_TCE) VALUES (?, 1, '02', '06', '0601', '060601', '0000', 0, 'S', '218890', "
                  "'2.1.8.8.1.99.00', '2.1.8.8.1.99.00')");
        exec(c, {linhaConsignacoes});
    }

    void inserirContratados() {
        Comando c(t, "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO) VALUES (?, ?, ?, ?)");
        exec(c, {Construtora, "CONSTRUTORA VALE DO SUL LTDA", cnpjValido(7000123L), "RODOVIA BA-120, KM 4"});
        exec(c, {Consultora, "ANA MARIA DE JESUS - CONSULTORIA", cpfValido(70002003L), "RUA DA IGREJA, 31"});
        exec(c, {Cooperativa, "COOPERATIVA DE TRANSPORTE ESCOLAR D'OESTE", Valor(), "ESTRADA VICINAL, S/N"});
    }

    // A scale step of a month: its payroll, its contracts and their amendments.
    void inserirPasso(int mesDoPasso, int passo) {
        mes = mesDoPasso;
        k = passo;
        mesDeTeste = mes == 1 || mes == 3;
        nomeMes = meses[mes - 1];
        const int ultimo = mes == 2 ? 28 : 30;
        inicio = Data(ano, mes, static_cast<int>(rnd.entre(1, 5)));
        pagamento = Data(ano, mes, static_cast<int>(rnd.entre(20, ultimo)));
        fichaPessoal = pessoal[static_cast<std::size_t>(mes + k) % pessoal.size()];
        fichaCusteio = custeio[static_cast<std::size_t>(mes * 3 + k) % custeio.size()];
        const std::string sufixo = sufixoContrato(mes, k);
        codigoA = "CT5-" + sufixo + "A/" + anoTxt;
        codigoB = "CT5-" + sufixo + "B/" + anoTxt;
        codigoC = "CT5-" + sufixo + "C/" + anoTxt;

        pagarSalarios();
        pagarPatronais();
        pagarFolhaCamara();
        if (k == 0) pagarConsignacoesServico();
        contratar();
        aditar();
    }

    // Salaries: two cheque shares on the payday, summed, one by transfer, a
    // discount share and a share of zero, which are no payments.
    void pagarSalarios() {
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
    void pagarPatronais() {
        const Decimal valor = rnd.valor(5000, 90000);
        const Empenho e = empenhar(fichaPessoal, Consultora, inicio, valor, "GL",
                                   "OBRIGAÇÕES PATRONAIS - " + nomeMes + "/" + anoTxt, "3.1.90.13.00");
        const Decimal primeira = parte(valor, 700);
        pagar(e, 1, pagamento, primeira, chequeFolha(923000, mes, k));
        pagar(e, 2, pagamento, menos(valor, primeira), Valor("TED"));
    }

    // The chamber's payroll.
    void pagarFolhaCamara() {
        const Decimal valor = rnd.valor(10000, 80000);
        const Empenho e =
            empenhar(pessoalCamara[static_cast<std::size_t>(mes + k) % pessoalCamara.size()], Construtora,
                     inicio, valor, "OR", "FOLHA DOS SERVIDORES DA CÂMARA - " + nomeMes, "3.1.90.11.00");
        pagar(e, Valor(), pagamento, valor, chequeFolha(924000, mes, k));
    }

    // Consignments paid over and a service: no payroll.
    void pagarConsignacoesServico() {
        const Decimal consignado = rnd.valor(500, 9000);
        const Empenho e = empenhar(linhaConsignacoes, Cooperativa, pagamento, consignado, "OR",
                                   "CONSIGNAÇÕES EM FOLHA A RECOLHER", "3.1.90.11.00");
        pagar(e, Valor(), pagamento, consignado, std::to_string(925000 + mes * 1000));
        const Decimal servico = rnd.valor(500, 9000);
        const Empenho f = empenhar(fichaCusteio, Construtora, inicio, servico, "OR",
                                   "SERVIÇOS DE REPARO NA REDE ELÉTRICA", "3.3.90.39.00");
        pagar(f, Valor(), pagamento, servico, std::to_string(926000 + mes * 1000));
    }

    // The month's contracts: one with commitments on two budget lines, one without
    // commitments, and the chamber's.
    void contratar() {
        const Data assinatura(ano, mes, static_cast<int>(rnd.entre(1, 9)));
        const Data vigencia(ano, mes, static_cast<int>(rnd.entre(10, 28)));
        const Valor tipo = tipos[static_cast<std::size_t>(mes + k) % std::size(tipos)];
        contratarComEmpenhos(assinatura, vigencia, tipo);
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
    }

    void contratarComEmpenhos(const Data& assinatura, const Data& vigencia, const Valor& tipo) {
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

    // The month's amendments: of this month's contract and of an earlier one, and
    // of the contract without commitments, which the court does not receive.
    void aditar() {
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
    void inserirContratoSemVigencia() {
        exec(cCon, {"CT5-SEMVIGENCIA", 1, Construtora, Valor(), "CONTRATO SEM VIGÊNCIA INFORMADA", Valor(), Valor(),
                    Valor(), Valor(), Valor(), rnd.valor(1000, 9000), "1", Valor()});
    }

    // The accounting system keeps a commitment's expense item dotted: "3.1.90.11.00".
    Empenho empenhar(int ficha, int codif, const Data& data, const Decimal& valor, const char* tpem,
                     const std::string& produ, const char* catec, const Valor& contrato = Valor()) {
        ++empenhos;
        // Below the payables' commitments (1200000..).
        if (1000000 + empenhos >= 1200000) throw std::logic_error("A numeração da folha de pagamento se esgotou.");
        const Empenho e{1000000 + empenhos, nempgFolha(empenhos)};
        exec(cEmp, {e.pkemp, e.nempg, ficha, codif, data, valor, tpem, std::string(tpem) == "GL" ? Valor(2) : Valor(),
                    produ, catec, contrato});
        return e;
    }

    void pagar(const Empenho& e, const Valor& numsub, const Data& dia, const Decimal& valor, const Valor& cheque) {
        exec(cPag, {e.pkemp, e.pkemp, e.pkemp, e.nempg, numsub, dia, valor, conta, cheque});
    }

    const std::string anoTxt;
    Sorteio rnd;
    const std::vector<int> pessoal, custeio, pessoalCamara, custeioCamara;
    const std::string conta;
    const int linhaConsignacoes = 600001;
    Comando cEmp{t,
                 "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, SUBEM, PRODU, CATEC, "
                 "CONTRATO) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, ?)"};
    Comando cPag{t,
                 "INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"};
    Comando cCon{t,
                 "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, NPROLI, OBJETO, DTASSI, VIGENI, VIGENF, VEICPUB, "
                 "DTPUBL, VALCON, TIPOCO, FLEGAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"};
    Comando cAdi{t,
                 "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR) "
                 "VALUES (?, ?, ?, ?, ?, ?)"};
    int empenhos = 0;
    std::vector<std::string> contratosComEmpenho;  // of the Prefeitura, in the order made

    // The scale step being made: its month, days, budget lines and contract codes.
    int mes = 0, k = 0;
    bool mesDeTeste = false;
    std::string nomeMes;
    Data inicio, pagamento;
    int fichaPessoal = 0, fichaCusteio = 0;
    std::string codigoA, codigoB, codigoC;
};

}  // namespace

void inserirFolhaContratos(Transacao& t, Gravador& exec, const OpcoesDemo& op,
                           const std::vector<std::string>& contasPrefeitura) {
    FolhaContratos(t, exec, op, contasPrefeitura).inserir();
}

}  // namespace siga::demo
