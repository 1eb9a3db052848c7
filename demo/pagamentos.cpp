// The payments of every month, their invoices and the taxes retained from them.
#include <cstdint>
#include <stdexcept>

#include "construtor.h"
#include "numeracao.h"

namespace siga::demo {

using namespace numeracao;

namespace {

// Zero-filled to twelve digits, as invoices are numbered.
std::string numeroNota(long n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 12 ? 12 - s.size() : 0, '0') + s;
}

// Budget lines the commitments are made on: current expenses other than personnel.
struct Dotacao {
    int ficha;
    std::string catec;
};
std::vector<Dotacao> dotacoes(Transacao& t, int empresa) {
    std::vector<Dotacao> v;
    Comando q(t,
              "SELECT FICHA, CATEC FROM DESDIS WHERE EMPRESA = ? AND EXTRA = 'N' AND CATEGORIA = '3' AND "
              "GRUPO = '3' ORDER BY FICHA");
    q.abrir({empresa});
    while (q.proxima()) v.push_back({static_cast<int>(q["FICHA"].inteiro()), q["CATEC"].texto()});
    q.fechar();
    if (v.empty()) throw std::logic_error("Demonstração sem dotação de custeio da entidade " + std::to_string(empresa));
    return v;
}

// Creditors: documents valid, missing and with wrong check digits.
enum Credor { Comercio = 60001, Pessoa, SemDocumento, CpfErrado, CnpjErrado, Inss, Receita, FornecedorCamara };
const int credores[] = {Comercio, Pessoa, SemDocumento, CpfErrado, CnpjErrado};

// Extra-budgetary lines: no programme, action or expense element, so no budget file
// takes them.
enum Linha { Linha3211 = 900001, Linha3237, LinhaInss, LinhaIrrf, LinhaInssCamara, Linha3237Camara };

// Revenue items of the retentions (extra-budgetary: no revenue file takes them). The
// ISS item has no court account: the retention file makes one from its code.
enum Item { ItemIrrf = 900101, ItemIss, ItemInss, ItemInssCamara };

struct Empenho {
    int pkemp, nempg;
};

Decimal parte(const Decimal& total, long milesimos) { return Decimal{total.valor * milesimos / 1000, 2}; }
Decimal menos(const Decimal& a, const Decimal& b) { return Decimal{a.valor - b.valor, 2}; }

// The payments of every month: commitments of the Prefeitura's budget lines paid by cheque
// or transfer (one global commitment paid in sub-commitment shares), with their invoices
// and the taxes retained from them; payments of the extra-budgetary lines (account 3211,
// account 3237, the retentions paid over); the chamber's own, which unit 1234 never
// sends. January and March hold an invoice and a retention without amount, which the
// error log points to. Keys: commitments 500001.. (numbers 50001-99999, then 3050000..),
// creditors 60001.., lines 900001.., retention items 900101.., payment orders 500001...
class Pagamentos : Secao {
public:
    Pagamentos(Transacao& t, Gravador& exec, const OpcoesDemo& op, const std::vector<std::string>& contasPrefeitura)
        : Secao(t, exec, op),
          // A sequence of its own: the data inserted after this keeps its numbers.
          rnd(op.semente + 45049),
          dotPrefeitura(dotacoes(t, 1)),
          dotCamara(dotacoes(t, 2)),
          contas(contasMovimento(contasPrefeitura)) {}

    void inserir() {
        inserirCaixas();
        inserirCredores();
        inserirLinhasExtra();
        inserirItensRetencao();
        for (int mes = 1; mes <= 12; ++mes)
            for (int k = 0; k < op.escala; ++k) inserirPasso(mes, k);
    }

private:
    // The Prefeitura's movement accounts.
    static std::vector<std::string> contasMovimento(const std::vector<std::string>& contasPrefeitura) {
        std::vector<std::string> contas;
        for (std::size_t i = 0; i < contasPrefeitura.size(); i += 3) contas.push_back(contasPrefeitura[i]);
        return contas;
    }

    // A cash account of the Prefeitura's own and the chamber's.
    void inserirCaixas() {
        Comando c(t,
                  "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, RECUR, NOME_COMPLETO, BALCO, BALCO_TCE, FONCODIGO) "
                  "VALUES (?, ?, '000', ?, ?, '111110', '111110100', '0000')");
        exec(c, {caixa, 1, "CAIXA GERAL", "CAIXA GERAL - " + std::string(entidades()[0].nome)});
        exec(c, {caixaCamara, 2, "CAIXA CÂMARA", "CAIXA GERAL - " + std::string(entidades()[1].nome)});
    }

    void inserirCredores() {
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

    void inserirLinhasExtra() {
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

    void inserirItensRetencao() {
        Comando c(t,
                  "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO, BALCO_TCE, EXP_TCE, EXTRA, FONCODIGO, TOTOR) "
                  "VALUES (?, ?, ?, ?, ?, 'N', 'S', '0000', 0)");
        exec(c, {ItemIrrf, 1, "1112.04.31", "218820", "218810200"});
        exec(c, {ItemIss, 1, "1113.05.01", "218830", Valor()});
        exec(c, {ItemInss, 1, "1210.29.01", "218810", "218810100"});
        exec(c, {ItemInssCamara, 2, "1210.29.01", "218810", "218810100"});
    }

    // The payments of a scale step in a month: ordinary, global and extra-budgetary
    // commitments, the retentions paid over, the chamber's.
    void inserirPasso(int mesDoPasso, int passo) {
        mes = mesDoPasso;
        k = passo;
        // The odd cases go once in the months the demo is run for.
        mesDeTeste = mes == 1 || mes == 3;
        conta = contas[static_cast<std::size_t>(mes + k) % contas.size()];
        inicio = Data(ano, mes, static_cast<int>(rnd.entre(1, 4)));
        dia1 = Data(ano, mes, static_cast<int>(rnd.entre(5, 14)));
        dia2 = Data(ano, mes, static_cast<int>(rnd.entre(15, 28)));
        d1 = dotPrefeitura[static_cast<std::size_t>(mes * 7 + k) % dotPrefeitura.size()];
        d2 = dotPrefeitura[static_cast<std::size_t>(mes * 7 + k + 1) % dotPrefeitura.size()];
        credor = credores[static_cast<std::size_t>(mes + k) % 5];
        base = 100000L * mes + k;
        inssDoMes = 0;
        irrfDoMes = 0;
        pagarOrdinario();
        pagarGlobal();
        pagarLinha3211();
        pagarLinha3237();
        recolherRetencoes();
        pagarCamara();
    }

    // An ordinary commitment paid by cheque, less the income tax and the ISS it
    // retains (their discount share is no payment); its invoice.
    void pagarOrdinario() {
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
    void pagarGlobal() {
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
    void pagarLinha3211() {
        const Decimal valor = rnd.valor(500, 9000);
        const Empenho e = empenhar(Linha3211, Valor(), Comercio, inicio, valor, "OR",
                                   "PAGAMENTO DE DESPESA DO EXERCÍCIO ANTERIOR", "020501");
        pagar(e, Valor(), dia1, {valor}, caixa, std::to_string(860000 + base));
    }

    // Extra-budgetary payments of account 3237: by cheque in two shares, and by
    // transfer.
    void pagarLinha3237() {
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
    void recolherRetencoes() {
        const Decimal inss{inssDoMes > 0 ? inssDoMes : 100, 2};
        const Empenho e = empenhar(LinhaInss, Valor(), Inss, dia2, inss, "OR", "RECOLHIMENTO DO INSS RETIDO");
        pagar(e, Valor(), dia2, {inss}, conta, "CH " + std::to_string(880000 + base));
        const Decimal irrf{irrfDoMes > 0 ? irrfDoMes : 100, 2};
        const Empenho f = empenhar(LinhaIrrf, Valor(), Receita, dia2, irrf, "OR", "RECOLHIMENTO DO IRRF RETIDO");
        pagar(f, Valor(), dia2, {irrf}, conta, Valor());
    }

    // The chamber's payments, invoice and retention: another managing unit.
    void pagarCamara() {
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

    Empenho empenhar(int ficha, const Valor& catec, int codif, const Data& data, const Decimal& valor, const char* tpem,
                     const std::string& produ, const Valor& codloAnt = Valor()) {
        ++empenhos;
        // Below the payroll's commitments (1000001..).
        if (500000 + empenhos >= 1000000) throw std::logic_error("A numeração dos empenhos pagos se esgotou.");
        const Empenho e{500000 + empenhos, nempgPagamentos(empenhos)};
        exec(cEmp, {e.pkemp, e.nempg, ficha, codif, data, valor, tpem,
                    std::string(tpem) == "GL" ? Valor(2) : Valor(), produ, catec, codloAnt});
        return e;
    }

    // A payment order of one or more shares of a commitment.
    void pagar(const Empenho& e, const Valor& numsub, const Data& dia, const std::vector<Decimal>& partes,
               const std::string& contaDaOrdem, const Valor& cheque) {
        ++ordens;
        // Below the payroll's orders (1000001..).
        if (500000 + ordens >= 1000000) throw std::logic_error("A numeração das ordens de pagamento se esgotou.");
        for (const Decimal& parte : partes)
            exec(cPag,
                 {500000 + ordens, 500000 + ordens, e.pkemp, e.nempg, numsub, dia, parte, contaDaOrdem, cheque});
    }

    void reter(int item, const std::string& contaDaRetencao, const Data& dia, const Valor& valor, const Empenho& e,
               const Valor& numsub, const std::string& historico) {
        exec(cRet, {item, contaDaRetencao, dia, valor, e.pkemp, numsub,
                    historico + " - EMPENHO " + std::to_string(e.nempg)});
    }

    Sorteio rnd;
    const std::vector<Dotacao> dotPrefeitura, dotCamara;
    const std::vector<std::string> contas;
    const std::string caixa = "CDCAIXA01", caixaCamara = "CDCAIXA02";
    Comando cEmp{t,
                 "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, SUBEM, PRODU, CATEC, "
                 "CODLO_ANT) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, ?)"};
    Comando cPag{t,
                 "INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"};
    Comando cRet{t,
                 "INSERT INTO RECEIT (FICHA, CONTA, DTLAN, VAREC, PKEMP, NUMSUB, HISTORICO) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)"};
    Comando cNota{t, "INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?)"};
    int empenhos = 0, ordens = 0;

    // The scale step being paid: its month, its account, days and budget lines, and the
    // retentions of the month it sums for paying them over.
    int mes = 0, k = 0;
    bool mesDeTeste = false;
    std::string conta;
    Data inicio, dia1, dia2;
    Dotacao d1, d2;
    int credor = 0;
    long base = 0;
    std::int64_t inssDoMes = 0, irrfDoMes = 0;
};

}  // namespace

void inserirPagamentos(Transacao& t, Gravador& exec, const OpcoesDemo& op,
                       const std::vector<std::string>& contasPrefeitura) {
    Pagamentos(t, exec, op, contasPrefeitura).inserir();
}

}  // namespace siga::demo
