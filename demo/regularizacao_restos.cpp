// The cash-book entries of earlier months reconciled in the month, the transfers between
// accounts, the fuel of the fleet, and the payables of earlier years with their
// cancellations.
#include <stdexcept>

#include "construtor.h"
#include "numeracao.h"

namespace siga::demo {

using namespace numeracao;

namespace {

// The bank accounts the earlier steps opened on accounts of the court chart.
std::vector<std::string> contasDe(Transacao& t, int empresa) {
    std::vector<std::string> v;
    Comando q(t,
              "SELECT CONTA FROM DESCON WHERE EMPRESA = ? AND COALESCE(BANCO, '000') <> '000' AND EXISTS "
              "(SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO = DESCON.BALCO_TCE) ORDER BY CONTA");
    q.abrir({empresa});
    while (q.proxima()) v.push_back(q[std::size_t{0}].texto());
    q.fechar();
    return v;
}

// A vehicle of the fuel requisitions.
struct Veiculo {
    std::string placa;
    Valor combustivel;
    const char* item;
    int centro;
};

// The payables' budget lines and commitments.
enum Ficha { Restos = 1200000, RestosRoyalties, RestosCamara, Ordinaria };
struct Resto {
    int pkemp, nempg, ficha, ano;
    const char *frc, *cfpro, *catec;
};


// The end of the year's second stage of files, in January and in March: cash-book entries
// of earlier months the bank reconciled in the month, the fuel the "CMB" vehicles took on
// requisitions paid in the month, the payables of earlier years (partly paid or annulled
// before the year) with their cancellations in the month, and the transfers between the
// Prefeitura's accounts. Beside them what unit 1234 never sends (the chamber's entries
// and transfers, an account outside the court chart, other months, a vehicle without a
// destination, an ordinary budget line) and the odd cases: amounts left blank, fuels the
// court has no code for, transfers of every kind of document, without a cheque or from a
// cash account. Every entity's fuel and payables go to every unit.
// Keys: ORDCAI.REG and TRANSFERENCIA.NTRANSF from 1000000, DESPES.PKEMP from 1200000
// with NEMPG from 120000, DESDIS.FICHA, REQUI.REQUI, DESTINO.COD and
// CENTROCUSTO.CODCCUSTO from 1200000, DESFOR.CODIF 80000, CADEST.CADPRO "CMB...", plates
// "CMB...", DESCON accounts "MB-...". Its random numbers come from a stream of their own.
class RegularizacaoRestos : Secao {
public:
    RegularizacaoRestos(Transacao& t, Gravador& exec, const OpcoesDemo& op)
        : Secao(t, exec, op),
          rnd(op.semente ^ 0x0870990ULL),
          escala(static_cast<std::size_t>(op.escala)),
          bancos(contasDe(t, 1)),
          bancosCamara(contasDe(t, 2)) {}

    void inserir() {
        if (bancos.size() < 2 || bancosCamara.empty())
            throw std::logic_error("Dados de demonstração incompletos para a regularização e as transferências.");
        inserirContas();
        inserirRegularizacao();
        inserirTransferencias();
        inserirCombustivel();
        inserirRestos();
    }

private:
    // A cash account of the Prefeitura on the chart's account, and a bank account whose
    // court account the chart does not hold.
    void inserirContas() {
        Comando c(t,
                  "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, NOME_COMPLETO, BALCO, BALCO_TCE, "
                  "FONCODIGO) VALUES (?, 1, ?, ?, ?, ?, '111110', ?, '0000')");
        exec(c, {caixa, nulo, nulo, "CAIXA PEQUENO", "CAIXA PARA PEQUENAS DESPESAS - " + std::string(entidades()[0].nome),
                 "111110100"});
        exec(c, {foraDoPlano, "237", "0911-2", "CONTA ANTIGA", "CONTA DE PROGRAMA EXTINTO - " + std::string(entidades()[0].nome),
                 "111119900"});
    }

    // 087: cash-book entries of the months before, reconciled in January and in March.
    void inserirRegularizacao() {
        for (const int mes : {1, 3})
            for (std::size_t r = 0; r < escala; ++r) regularizarNoMes(mes, r);
    }

    void regularizarNoMes(int mes, std::size_t r) {
        const int d = static_cast<int>(r % 27);
        const Data antes = mes == 1 ? Data(ano - 1, 12, 1 + d) : Data(ano, 2, 1 + d);
        const Data muitoAntes = mes == 1 ? Data(ano - 1, 10, 1 + d) : Data(ano, 1, 1 + d);
        const Data noMes(ano, mes, 2 + d);
        const std::string& conta = banco(r);
        const std::string cheque = "CH-" + std::to_string(870000 + reg);
        // Sent: a cheque and a deposit the bank took in the month, a cash withdrawal.
        entrada(conta, antes, cheque, "CHEQUE COMPENSADO NO MÊS", zero, rnd.valor(100, 9000), noMes);
        entrada(conta, muitoAntes, nulo, "Depósito identificado\r\npelo banco no mês", rnd.valor(100, 9000),
                zero, noMes);
        entrada(caixa, antes, nulo, "SUPRIMENTO DE CAIXA - ADIANTAMENTO", zero, rnd.valor(10, 500), noMes);
        // Not sent: entered and reconciled in the month, no amount, reconciled in a
        // later month, an account outside the chart, the chamber's account.
        entrada(conta, noMes, cheque + "-A", "LANÇADO E CONCILIADO NO MÊS", zero, rnd.valor(10, 900), noMes);
        entrada(conta, antes, nulo, "LANÇAMENTO SEM VALOR", zero, zero, noMes);
        entrada(conta, antes, nulo, "CONCILIADO NO MÊS SEGUINTE", rnd.valor(10, 900), zero,
                Data(ano, mes + 1, 3));
        entrada(foraDoPlano, antes, nulo, "CONTA FORA DO PLANO", rnd.valor(10, 900), zero, noMes);
        entrada(bancosCamara[r % bancosCamara.size()], antes, nulo, "REPASSE DO DUODÉCIMO",
                rnd.valor(1000, 9000), zero, noMes);
        // A credit typed without its amount: the sum is empty, the file sends zero.
        if (r == 0) entrada(conta, antes, nulo, "ESTORNO SEM VALOR INFORMADO", rnd.valor(10, 90), nulo, noMes);
    }

    void entrada(const std::string& conta, Data dia, Valor cheque, const char* nome, Valor debito, Valor credito,
                 Data conciliacao) {
        exec(cCaixa, {reg++, conta, dia, cheque, nome, debito, credito, "S", conciliacao});
    }

    // 095: transfers from the Prefeitura's accounts, of every kind of document, with and
    // without a cheque; the chamber's and February's are not sent.
    void inserirTransferencias() {
        for (const int mes : {1, 2, 3})
            for (std::size_t r = 0; r < escala; ++r) transferirNoMes(mes, r);
    }

    void transferirNoMes(int mes, std::size_t r) {
        const Valor tipos[] = {1, 2, 3, 5, 6, 4, nulo};
        const Data dia(ano, mes, 3 + static_cast<int>(r % 25));
        if (mes == 2) {
            transferir(banco(r), banco(r + 1), dia, rnd.valor(100, 9000), "FEV", 2, "TRANSFERÊNCIA DE FEVEREIRO");
            return;
        }
        for (std::size_t k = 0; k < std::size(tipos); ++k) {
            // No cheque (the transfer's number goes), a bank transfer code, a cheque.
            const Valor cheque = k % 3 == 0   ? nulo
                                 : k % 3 == 1 ? Valor("TED " + std::to_string(40000 + n))
                                              : Valor("CH 00" + std::to_string(5000 + n));
            transferir(banco(r + k), banco(r + k + 1), dia, rnd.valor(100, 90000), cheque, tipos[k],
                       "Transferência entre contas\r\n- recursos próprios");
        }
        transferir(caixa, banco(r), dia, rnd.valor(10, 900), nulo, 2, "DEPÓSITO DO CAIXA NO BANCO");
        transferir(bancosCamara[r % bancosCamara.size()], caixa, dia, rnd.valor(100, 900), "CAM", 2,
                   "TRANSFERÊNCIA DA CÂMARA");
        if (r == 0) {
            // Sent though its account is not in the chart; typed without its amount.
            transferir(foraDoPlano, banco(r), dia, rnd.valor(100, 900), "ENCERRAMENTO", 2,
                       "ENCERRAMENTO DA CONTA ANTIGA");
            transferir(banco(r), banco(r + 1), dia, nulo, "SEM VALOR", 3, "TRANSFERÊNCIA SEM VALOR INFORMADO");
        }
    }

    void transferir(const std::string& origem, const std::string& destino, Data dia, Valor valor, Valor cheque,
                    const Valor& tipo, const char* nome) {
        exec(cTransferencia, {n++, dia, origem, destino, valor, nome, cheque, tipo});
    }

    // 091: vehicles of every fuel, the court's and others, and the fuel requisitions paid
    // in January, February and March.
    void inserirCombustivel() {
        Comando cp(t, "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES (?, ?, 'LT')");
        exec(cp, {"CMB001", "GASOLINA COMUM"});
        exec(cp, {"CMB002", "ETANOL HIDRATADO"});
        exec(cp, {"CMB003", "ÓLEO DIESEL S10"});
        Comando cd(t, "INSERT INTO DESTINO (COD, NOME) VALUES (?, ?)");
        Comando cc(t, "INSERT INTO CENTROCUSTO (CODCCUSTO, DESCRICAO) VALUES (?, ?)");
        static const char* const setores[] = {"SECRETARIA MUNICIPAL DE SAÚDE", "SECRETARIA MUNICIPAL DE EDUCAÇÃO",
                                              "SECRETARIA DE OBRAS E SERVIÇOS PÚBLICOS"};
        static const char* const centros[] = {"FROTA DA SAÚDE", "TRANSPORTE ESCOLAR", "MÁQUINAS E CAMINHÕES"};
        for (int i = 0; i < 3; ++i) {
            exec(cd, {1200000 + i, setores[i]});
            exec(cc, {1200000 + i, centros[i]});
        }
        inserirRequisicoes(inserirFrota());
    }

    std::vector<Veiculo> inserirFrota() {
        Comando cv(t, "INSERT INTO VEICULO (PLACA, MODELO, COMBUSTIVEL, ANO, DESTINO) VALUES (?, ?, ?, ?, ?)");
        // Gasoline, alcohol, diesel, flex; then fuels the court has no code for.
        static const char* const combustiveis[] = {"G", "A", "D", "F", "E", "g", ""};
        static const char* const modelos[] = {"GOL 1.0", "UNO MILLE", "CAMINHÃO BAÚ", "SPIN 1.8", "MOTO ELÉTRICA",
                                              "KOMBI", "TRATOR"};
        std::vector<Veiculo> frota;
        for (std::size_t r = 0; r < escala; ++r) {
            for (std::size_t k = 0; k <= std::size(combustiveis); ++k) {
                const bool semCombustivel = k == std::size(combustiveis);  // fuel left null
                const std::size_t m = semCombustivel ? 0 : k;
                Veiculo v{"CMB" + std::to_string(10000 + frota.size()),
                          semCombustivel ? nulo : Valor(combustiveis[k]),
                          combustiveis[m][0] == 'D' ? "CMB003" : combustiveis[m][0] == 'A' ? "CMB002" : "CMB001",
                          static_cast<int>(1200000 + frota.size() % 3)};
                exec(cv, {v.placa, modelos[m], v.combustivel, ano - static_cast<int>(k), v.centro});
                frota.push_back(std::move(v));
            }
            // A vehicle whose destination is not on file: its requisitions are not sent.
            exec(cv, {"CMBSD" + std::to_string(r), "VAN", "D", ano - 3, 1299999});
        }
        // A backhoe whose fillings are typed without their value: its value goes as zero.
        exec(cv, {"CMB0000", "RETROESCAVADEIRA", "D", ano - 5, 1200002});
        return frota;
    }

    void inserirRequisicoes(const std::vector<Veiculo>& frota) {
        Comando cr(t, "INSERT INTO REQUI (REQUI, DTPAG, CODCCUSTO) VALUES (?, ?, ?)");
        Comando ci(t,
                   "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2) VALUES (?, ?, ?, ?, ?, ?)");
        int requi = 1200000;
        for (const int mes : {1, 2, 3}) {
            for (std::size_t i = 0; i < frota.size(); ++i) requisitar(cr, ci, frota[i], i, mes, requi++);
            exec(cr, {requi, Data(ano, mes, 15), 1200000});
            exec(ci, {requi, "CMB003", "CMBSD0", 1200000, rnd.valor(10, 90), rnd.valor(50, 500)});
            ++requi;
            exec(cr, {requi, Data(ano, mes, 20), 1200002});
            exec(ci, {requi, "CMB003", "CMB0000", 1200002, rnd.valor(50, 150), nulo});
            ++requi;
        }
    }

    // The requisition of a vehicle in a month.
    void requisitar(Comando& cr, Comando& ci, const Veiculo& v, std::size_t i, int mes, int requi) {
        const Data pago(ano, mes, 1 + static_cast<int>((i * 5) % 28));
        exec(cr, {requi, pago, v.centro});
        // Two fillings on one requisition: their litres and values are summed.
        for (int abastecimento = 0; abastecimento < 2; ++abastecimento) {
            const long litros = rnd.entre(2000, 8000);  // in hundredths
            exec(ci, {requi, v.item, v.placa, v.centro, centavos(litros),
                      centavos(litros * rnd.entre(450, 650) / 100)});
        }
        // Not counted: an item without quantity, without plate, not in stock.
        if (i % 4 == 0) {
            exec(ci, {requi, v.item, v.placa, v.centro, zero, rnd.valor(1, 50)});
            exec(ci, {requi, v.item, nulo, v.centro, rnd.valor(10, 50), rnd.valor(50, 300)});
            exec(ci, {requi, "CMB999", v.placa, v.centro, rnd.valor(10, 50), rnd.valor(50, 300)});
        }
    }

    // 092 and 093: the payables' budget lines (account 3211) of the Prefeitura and of the
    // chamber, and an ordinary line; commitments of earlier years, paid and annulled in
    // part before the year, and their cancellations in January, February and March.
    void inserirRestos() {
        Comando cf(t, "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO) VALUES (?, ?, ?, ?)");
        exec(cf, {80000, "CONSTRUTORA DOS RESTOS LTDA", cnpjValido(80000123), "RUA DO PORTO, 87"});
        Comando cl(t,
                   "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, FONCODIGO, "
                   "DOTAC, EXTRA, BALCO, BALCO_TCE, COD_TCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'S', ?, ?, ?)");
        exec(cl, {Restos, 1, "02", "06", "0601", "020601", "04", "122", "0000", "321101", "2.1.3.1.1.01.00",
                  "2.1.3.1.1.01.00"});
        exec(cl, {RestosRoyalties, 1, "02", "05", "0501", "020501", "15", "451", "0042", "321102", "2.1.3.1.1.02.00",
                  "2.1.3.1.1.02.00"});
        exec(cl, {RestosCamara, 2, "01", "01", "0101", "010101", "01", "031", "0000", "321101", "2.1.3.1.1.01.00",
                  "2.1.3.1.1.01.00"});
        exec(cl, {Ordinaria, 1, "02", "06", "0601", "020601", "04", "122", "0000", "332110", "3.3.2.1.1.01.00",
                  "3.3.2.1.1.01.00"});
        for (std::size_t i = 0; i < escala; ++i) inscreverRestos(i);
    }

    void inscreverRestos(std::size_t i) {
        // Left to pay at the start of the year; the first partly paid before it (the
        // file sends the commitment's whole amount).
        const Resto a = inscrever(Restos, ano - 1, "0001", "12.361.0003", "3.3.90.30", rnd.valor(1000, 90000),
                                  "MATERIAL DE CONSUMO PARA AS ESCOLAS");
        exec(cp, {a.pkemp, a.nempg, Data(ano - 1, 12, 20), rnd.valor(100, 900), banco(i), "CH-RP"});
        const Resto b = inscrever(Restos, ano - 1, "0001", "12.361.0003", "3.3.90.30", rnd.valor(1000, 90000),
                                  "MERENDA ESCOLAR");
        const Resto c = inscrever(RestosRoyalties, ano - 2, "0042", "15.451.0010", "4.4.90.51",
                                  rnd.valor(10000, 900000), "Pavimentação de vias\r\n(saldo da obra)");
        const Resto camara = inscrever(RestosCamara, ano - 1, "0000", "01.031.0001", "3.3.90.39",
                                       rnd.valor(1000, 9000), "SERVIÇOS GRÁFICOS DA CÂMARA");
        // Paid, or annulled, in full before the year; a commitment of an ordinary line.
        const Decimal pago = rnd.valor(1000, 9000);
        const Resto d = inscrever(Restos, ano - 1, "0002", "10.301.0002", "3.3.90.30", pago, "MEDICAMENTOS");
        exec(cp, {d.pkemp, d.nempg, Data(ano - 1, 12, 28), pago, banco(i), "CH-RP"});
        const Decimal anulado = rnd.valor(1000, 9000);
        const Resto e = inscrever(Restos, ano - 1, "0002", "10.301.0002", "3.3.90.30", anulado, "EXAMES");
        movimentar(e, Data(ano - 1, 12, 30), Decimal{-anulado.valor, 2});
        inscrever(Ordinaria, ano - 1, "0000", "04.122.0001", "3.3.90.39", rnd.valor(100, 900), "NÃO É RESTO");

        // Cancellations: two of one day and kind (summed), the chamber's, February's.
        for (const int mes : {1, 3}) {
            const Data dia(ano, mes, 10 + static_cast<int>(i % 15));
            movimentar(a, dia, Decimal{-rnd.valor(1, 90).valor, 2});
            movimentar(b, dia, Decimal{-rnd.valor(1, 90).valor, 2});
            movimentar(c, Data(ano, mes, 28), Decimal{-rnd.valor(100, 900).valor, 2});
            movimentar(camara, dia, Decimal{-rnd.valor(10, 90).valor, 2});
        }
        movimentar(c, Data(ano, 2, 14), Decimal{-rnd.valor(100, 900).valor, 2});
    }

    Resto inscrever(int ficha, int anoResto, const char* frc, const char* cfpro, const char* catec, Decimal valor,
                    const char* produ) {
        Resto r{pkemp++, nempg++, ficha, anoResto, frc, cfpro, catec};
        // The day before the month, one draw to a statement (see the fleet's acquisitions).
        const int diaResto = static_cast<int>(rnd.entre(1, 28));
        const Data dia(anoResto, 1 + static_cast<int>(rnd.entre(0, 11)), diaResto);
        exec(ce, {r.pkemp, nulo, r.nempg, ficha, dia, valor, produ, std::string(catec) + ".00", anoResto, frc, cfpro,
                  catec});
        return r;
    }

    void movimentar(const Resto& r, Data dia, Decimal valor) {
        exec(ce, {pkemp++, r.pkemp, r.nempg, r.ficha, dia, valor, "CANCELAMENTO DE RESTOS A PAGAR",
                  std::string(r.catec) + ".00", r.ano, r.frc, r.cfpro, r.catec});
    }

    const std::string& banco(std::size_t i) const { return bancos[i % bancos.size()]; }

    Sorteio rnd;
    const Valor nulo;
    const Decimal zero = centavos(0);
    const std::size_t escala;
    const std::vector<std::string> bancos, bancosCamara;
    const std::string caixa = "MB-CAIXA", foraDoPlano = "MB-FORAPLANO";
    Comando cCaixa{t,
                   "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CHEQN, NOME, DEBIT, CREDI, CONCILIADO, DTCONCILIA) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"};
    int reg = 1000000;
    Comando cTransferencia{t,
                           "INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CONTAORIGEM, CONTADESTINO, VALOR, NOME, CHEQN, "
                           "TIPODOCFINAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"};
    int n = 1000000;
    Comando ce{t,
               "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU, CATEC, "
               "ANO_RESTO, FRC, CFPRO_ANT, CATEC_ANT) VALUES (?, ?, ?, ?, 80000, ?, ?, 'OR', ?, ?, ?, ?, ?, ?)"};
    Comando cp{t, "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, DTLAN, VALOR, CONTA, CHEQN) VALUES (?, ?, ?, ?, ?, ?)"};
    int pkemp = 1200000, nempg = kPrimeiroNempgRestos;
};

}  // namespace

void inserirRegularizacaoCombustivelRestos(Transacao& t, Gravador& exec, const OpcoesDemo& op) {
    RegularizacaoRestos(t, exec, op).inserir();
}

}  // namespace siga::demo
