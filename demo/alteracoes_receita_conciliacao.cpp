// The budget alterations, the revenue collected and the bank reconciliation of January and March.
#include <stdexcept>

#include "construtor.h"

namespace siga::demo {

namespace {

// The first column of a query's rows.
std::vector<Valor> primeiraColuna(Transacao& t, const char* sql) {
    std::vector<Valor> v;
    Comando q(t, sql);
    q.abrir();
    while (q.proxima()) v.push_back(q[std::size_t{0}]);
    return v;
}

// The i-th of a list, going round it.
const Valor& de(const std::vector<Valor>& v, std::size_t i) { return v[i % v.size()]; }

const char* const historicos[] = {
    "Abre crédito suplementar ao orçamento vigente, por anulação de dotações.",
    "Abre crédito especial para a implantação de programa novo\r\ne dá outras providências.",
    "Remaneja dotações entre elementos de despesa da mesma unidade orçamentária.",
};

// The alterations of the budget with their decrees, the revenue collected by account, the
// updates of the revenue forecast, the budget-control entries of the daily ledger, and the
// cash book, transfers and bank statements the reconciliation compares, in January and in
// March; beside them the other entities' rows, which unit 1234 never sends, and amounts
// left blank, which the error log points to. Grows with the scale.
class AlteracoesReceitaConciliacao : Secao {
public:
    AlteracoesReceitaConciliacao(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd)
        : Secao(t, exec, op),
          rnd(rnd),
          sufixoAno("/" + std::to_string(op.ano)),
          // What the earlier steps inserted: budget lines, revenue items and bank accounts.
          dotadas(primeiraColuna(t, "SELECT FICHA FROM DESDIS WHERE EMPRESA = 1 AND DOTAC <> 0 ORDER BY FICHA")),
          semDotacao(primeiraColuna(t, "SELECT FICHA FROM DESDIS WHERE EMPRESA = 1 AND DOTAC = 0 ORDER BY FICHA")),
          fichasCamara(primeiraColuna(t, "SELECT FICHA FROM DESDIS WHERE EMPRESA = 2 ORDER BY FICHA")),
          receitasPrefeitura(
              primeiraColuna(t, "SELECT FICHA FROM RECDIS WHERE EMPRESA = 1 AND EXTRA = 'N' ORDER BY FICHA")),
          receitasFundo(
              primeiraColuna(t, "SELECT FICHA FROM RECDIS WHERE EMPRESA = 3 AND EXTRA = 'N' ORDER BY FICHA")),
          bancosPrefeitura(primeiraColuna(
              t, "SELECT CONTA FROM DESCON WHERE EMPRESA = 1 AND COALESCE(BANCO, '000') <> '000' ORDER BY CONTA")),
          bancosCamara(primeiraColuna(
              t, "SELECT CONTA FROM DESCON WHERE EMPRESA = 2 AND COALESCE(BANCO, '000') <> '000' ORDER BY CONTA")),
          bancosFundo(primeiraColuna(
              t, "SELECT CONTA FROM DESCON WHERE EMPRESA = 3 AND COALESCE(BANCO, '000') <> '000' ORDER BY CONTA")),
          cDecreto(t, "INSERT INTO CADDECRETO (DECRETO, DTLAN, HISTORICO) VALUES (?, ?, ?)"),
          cAlteracao(t, "INSERT INTO DESALD (FICHA, IE, DECRETO, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?)"),
          cReceita(t, "INSERT INTO RECEIT (FICHA, CONTA, DTLAN, VAREC, HISTORICO) VALUES (?, ?, ?, ?, ?)"),
          cPrevisao(t, "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (?, ?, ?)"),
          cRazao(t,
                 "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
          cCaixa(t,
                 "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CHEQN, NOME, DEBIT, CREDI, CONCILIADO, DTCONCILIA) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          cExtrato(t,
                   "INSERT INTO EXTRATO_BANCARIO (CONTA, DTLAN, DOCUMENTO, NOME, DEBIT, CREDI, CONCILIADO, "
                   "DTCONCILIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
          cTransferencia(t,
                         "INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CONTAORIGEM, CONTADESTINO, VALOR, NOME, CHEQN, "
                         "TIPODOCFINAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)") {}

    void inserir() {
        if (dotadas.size() < 12 || semDotacao.empty() || fichasCamara.empty() || receitasPrefeitura.size() < 7 ||
            receitasFundo.empty() || bancosPrefeitura.size() < 2 || bancosCamara.empty() || bancosFundo.empty())
            throw std::logic_error("Dados de demonstração incompletos para as alterações, a receita e a conciliação.");
        inserirCaixas();
        for (const int mes : {1, 3}) {
            for (int r = 0; r < op.escala; ++r) {
                const std::size_t k = static_cast<std::size_t>(r) * 13;
                inserirAlteracoes(mes, r, k);
                inserirReceitas(mes, r, k);
                inserirPrevisoes(mes, r, k);
                inserirRazao(mes, r);
                inserirCaixaExtrato(mes, r);
            }
        }

        // A February alteration: neither the January nor the March file sends it.
        const std::string d = novoDecreto(2, 3);
        exec(cAlteracao, {de(dotadas, 0), "2", d, Data(ano, 2, 15), rnd.valor(1000, 9000)});
    }

private:
    // The Prefeitura's cash: one account without a bank, one with bank 000.
    void inserirCaixas() {
        Comando c(t,
                  "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, NOME_COMPLETO, BALCO, BALCO_TCE, "
                  "FONCODIGO) VALUES (?, 1, ?, NULL, ?, ?, '111110', '111110500', '0000')");
        exec(c, {"CX-TESOURO", nulo, "CAIXA TESOURARIA", "CAIXA DA TESOURARIA - " + std::string(entidades()[0].nome)});
        exec(c, {"CX-ARRECADA", "000", "CAIXA ARRECADAC", "CAIXA DA ARRECADAÇÃO - " + std::string(entidades()[0].nome)});
    }

    // Budget alterations of every kind, on lines with and without an initial
    // appropriation: supplements, a zero sum, reductions, kinds the court does not
    // type (6).
    void inserirAlteracoes(int mes, int r, std::size_t k) {
        const Data diaAlteracao(ano, mes, 10 + r % 15);
        const std::string d = novoDecreto(mes, 3 + r % 5);
        struct A {
            const Valor& ficha;
            const char* ie;
            std::vector<Decimal> valores;
        };
        const Decimal a = rnd.valor(1000, 90000);
        const A alteracoes[] = {
            {de(dotadas, k), "1", {rnd.valor(1000, 90000)}},
            {de(semDotacao, r), "1", {rnd.valor(1000, 90000)}},
            {de(dotadas, k + 1), "1", {a, Decimal{-a.valor, 2}}},
            {de(dotadas, k + 2), "1", {Decimal{-rnd.valor(100, 5000).valor, 2}}},
            {de(dotadas, k + 3), "2", {rnd.valor(1000, 90000)}},
            {de(semDotacao, r), "2", {rnd.valor(1000, 90000)}},
            {de(dotadas, k + 4), "3", {rnd.valor(1000, 90000)}},
            {de(semDotacao, r), "3", {rnd.valor(1000, 90000)}},
            {de(dotadas, k + 5), "4", {Decimal{-rnd.valor(100, 5000).valor, 2}}},
            {de(semDotacao, r), "4", {Decimal{-rnd.valor(100, 5000).valor, 2}}},
            {de(dotadas, k + 6), "5", {rnd.valor(1000, 90000)}},
            {de(dotadas, k + 7), "6", {rnd.valor(1000, 90000)}},
            {de(dotadas, k + 8), "8", {rnd.valor(1000, 90000)}},
            {de(dotadas, k + 9), "8", {Decimal{-rnd.valor(100, 5000).valor, 2}}},
            {de(dotadas, k + 10), "9", {rnd.valor(1000, 90000)}},
            {de(semDotacao, r), "9", {Decimal{-rnd.valor(100, 5000).valor, 2}}},
        };
        for (const A& x : alteracoes)
            for (const Decimal& v : x.valores) exec(cAlteracao, {x.ficha, x.ie, d, diaAlteracao, v});
        // Entries typed without their amount: the file sends zero and the log says so.
        if (r == 0)
            for (int i = 0; i < 2; ++i) exec(cAlteracao, {de(dotadas, 11), "1", d, diaAlteracao, nulo});
        // The chamber's own decree and alteration.
        const std::string dc = novoDecreto(mes, 4);
        exec(cAlteracao, {de(fichasCamara, r), "1", dc, diaAlteracao, rnd.valor(1000, 20000)});
    }

    // Revenue collected by the Prefeitura on its bank accounts and in its cash; a day
    // whose deductions exceed the collection, and one that nets to zero.
    void inserirReceitas(int mes, int r, std::size_t k) {
        for (std::size_t i = 0; i < receitasPrefeitura.size(); ++i) {
            const Valor& conta = de(bancosPrefeitura, k + i);
            const Data dia(ano, mes, 3 + static_cast<int>((i * 3 + static_cast<std::size_t>(r)) % 25));
            exec(cReceita, {receitasPrefeitura[i], conta, dia, rnd.valor(100, 50000), "ARRECADAÇÃO DO DIA"});
            if (i % 3 == 0)
                exec(cReceita, {receitasPrefeitura[i], conta, dia, rnd.valor(100, 5000), "ARRECADAÇÃO DO DIA"});
        }
        exec(cReceita, {receitasPrefeitura[0], "CX-TESOURO", Data(ano, mes, 8), rnd.valor(10, 900),
                        "RECEBIMENTO EM ESPÉCIE"});
        exec(cReceita, {receitasPrefeitura[1], "CX-ARRECADA", Data(ano, mes, 9), rnd.valor(10, 900),
                        "RECEBIMENTO EM ESPÉCIE"});
        const Decimal bruto = rnd.valor(100, 5000);
        exec(cReceita, {receitasPrefeitura[5], de(bancosPrefeitura, k), Data(ano, mes, 20), bruto,
                        "ARRECADAÇÃO DO DIA"});
        exec(cReceita, {receitasPrefeitura[5], de(bancosPrefeitura, k), Data(ano, mes, 20),
                        Decimal{-(bruto.valor + rnd.valor(10, 500).valor), 2}, "DEDUÇÃO PARA O FUNDEB"});
        const Decimal estornado = rnd.valor(100, 5000);
        exec(cReceita, {receitasPrefeitura[6], de(bancosPrefeitura, k), Data(ano, mes, 21), estornado,
                        "ARRECADAÇÃO DO DIA"});
        exec(cReceita, {receitasPrefeitura[6], de(bancosPrefeitura, k), Data(ano, mes, 21),
                        Decimal{-estornado.valor, 2}, "ESTORNO DE ARRECADAÇÃO"});
        // The health fund's revenue, sent by its own unit.
        exec(cReceita, {de(receitasFundo, r), de(bancosFundo, r), Data(ano, mes, 11), rnd.valor(100, 50000),
                        "ARRECADAÇÃO DO DIA"});
    }

    // Updates of the revenue forecast: an increase, a reduction, a zero one; and one
    // typed without its amount.
    void inserirPrevisoes(int mes, int r, std::size_t k) {
        exec(cPrevisao, {de(receitasPrefeitura, k), Data(ano, mes, 12), rnd.valor(1000, 90000)});
        exec(cPrevisao, {de(receitasPrefeitura, k + 1), Data(ano, mes, 18),
                         Decimal{-rnd.valor(1000, 30000).valor, 2}});
        exec(cPrevisao, {de(receitasPrefeitura, k + 2), Data(ano, mes, 25), zero});
        if (r == 0) exec(cPrevisao, {de(receitasPrefeitura, 3), Data(ano, mes, 27), nulo});
        exec(cPrevisao, {de(receitasFundo, r), Data(ano, mes, 12), rnd.valor(1000, 90000)});
    }

    // Entries of the daily ledger the movement types tell apart: kinds 31, 32 and
    // above, and the budget-control classes 5 and 6.
    void inserirRazao(int mes, int r) {
        struct M {
            int ug;
            const char* balco;
            int ie;
            bool debito;
        };
        const M movimentos[] = {
            {1, "111110100", 31, true},  {1, "111110100", 32, false}, {1, "111110200", 45, true},
            {1, "522110100", 1, true},   {1, "522120100", 2, true},   {1, "622110100", 1, false},
            {1, "622130100", 33, false}, {3, "522110100", 1, true},
        };
        for (const M& m : movimentos) {
            const Decimal v = rnd.valor(100, 90000);
            exec(cRazao, {m.ug, m.balco, Data(ano, mes, 5 + r % 20), m.ie, m.debito ? v : zero,
                          m.debito ? zero : v, "LANÇAMENTO DE CONTROLE"});
        }
        // Debits left blank on every entry of a group.
        if (r == 0)
            exec(cRazao, {1, "622130100", Data(ano, mes, 26), 34, nulo, rnd.valor(100, 900),
                          "LANÇAMENTO SEM DÉBITO INFORMADO"});
    }

    // The cash book and the bank statement of a Prefeitura account, with a transfer
    // to the next account: what the bank has not yet taken, and the reverse, at the
    // end of January and of March.
    void inserirCaixaExtrato(int mes, int r) {
        const Valor& conta = de(bancosPrefeitura, static_cast<std::size_t>(r));
        const Valor& outra = de(bancosPrefeitura, static_cast<std::size_t>(r) + 1);
        const std::string n = std::to_string(860000 + registroCaixa);
        if (mes == 1)
            caixaExtratoJaneiro(conta, outra, n);
        else
            caixaExtratoMarco(conta, outra, n);
        // The chamber's account, reconciled by its own unit.
        caixa(de(bancosCamara, r), Data(ano, mes, 10), nulo, "REPASSE DO DUODÉCIMO", rnd.valor(10000, 90000),
              zero, Data());
    }

    void caixaExtratoJaneiro(const Valor& conta, const Valor& outra, const std::string& n) {
        caixa(conta, Data(ano, 1, 5), nulo, "DEPÓSITO DA COTA DO FPM", rnd.valor(50000, 90000), zero,
              Data(ano, 1, 10));
        caixa(conta, Data(ano, 1, 12), n, "PAGAMENTO DE FORNECEDOR", zero, rnd.valor(100, 9000),
              Data(ano, 1, 20));
        // A cheque the bank paid only in February.
        caixa(conta, Data(ano, 1, 25), "CH-" + n + "-1", "PAGAMENTO DE SERVIÇOS", zero,
              rnd.valor(100, 9000), Data(ano, 2, 6));
        caixa(conta, Data(ano, 1, 30), nulo, "DEPÓSITO DA ARRECADAÇÃO DO ISS", rnd.valor(100, 9000),
              zero, Data(ano, 2, 2));
        // Never reconciled: still an item in March, dated then on the month's first day.
        caixa(conta, Data(ano, 1, 28), "DOC", "PAGAMENTO DE TARIFA DE CARTÓRIO", zero,
              rnd.valor(10, 300), Data());
        transferencia(conta, outra, Data(ano, 1, 16), rnd.valor(1000, 9000), Data(ano, 1, 17),
                      Data(ano, 1, 17));
        extrato(conta, Data(ano, 1, 5), "FPM", "CRÉDITO DA COTA DO FPM", rnd.valor(50000, 90000), zero,
                Data(ano, 1, 10));
        extrato(conta, Data(ano, 1, 31), nulo, "TARIFA BANCÁRIA", zero, rnd.valor(5, 90), Data(ano, 2, 3));
        extrato(conta, Data(ano, 1, 31), "RD-" + n, "RENDIMENTO DE APLICAÇÃO", rnd.valor(1, 90), zero,
                Data());
    }

    void caixaExtratoMarco(const Valor& conta, const Valor& outra, const std::string& n) {
        caixa(conta, Data(ano, 3, 6), nulo, "DEPÓSITO DA COTA DO ICMS", rnd.valor(5000, 9000), zero,
              Data(ano, 3, 8));
        caixa(conta, Data(ano, 3, 20), n, "PAGAMENTO A FORNECEDOR", zero, rnd.valor(100, 900), Data());
        caixa(conta, Data(ano, 3, 29), nulo, "DEPÓSITO DA ARRECADAÇÃO DO IPTU", rnd.valor(100, 9000),
              zero, Data(ano, 4, 3));
        // Taken by the bank at once, entered in the other account's book only in April.
        transferencia(conta, outra, Data(ano, 3, 15), rnd.valor(1000, 9000), Data(ano, 3, 16),
                      Data(ano, 4, 2));
        extrato(conta, Data(ano, 3, 30), nulo, "TARIFA BANCÁRIA", zero, rnd.valor(5, 90), Data());
        extrato(conta, Data(ano, 3, 31), "RD-" + n, "RENDIMENTO DE APLICAÇÃO", rnd.valor(1, 90), zero,
                Data());
    }

    std::string novoDecreto(int mes, int dia) {
        std::string n = std::to_string(++decretos);
        n = std::string(n.size() < 3 ? 3 - n.size() : 0, '0') + n + sufixoAno;
        exec(cDecreto, {n, Data(ano, mes, dia), historicos[decretos % 3]});
        return n;
    }

    void caixa(const Valor& conta, Data dia, Valor cheque, const char* nome, Decimal debito, Decimal credito,
               Data conciliacao) {
        exec(cCaixa, {++registroCaixa, conta, dia, cheque, nome, debito, credito,
                      conciliacao.vazia() ? nulo : Valor("S"), conciliacao.vazia() ? nulo : Valor(conciliacao)});
    }

    void extrato(const Valor& conta, Data dia, Valor documento, const char* nome, Decimal debito, Decimal credito,
                 Data conciliacao) {
        exec(cExtrato, {conta, dia, documento, nome, debito, credito, conciliacao.vazia() ? nulo : Valor("S"),
                        conciliacao.vazia() ? nulo : Valor(conciliacao)});
    }

    void transferencia(const Valor& origem, const Valor& destino, Data dia, Decimal valor, Data conciliaOrigem,
                       Data conciliaDestino) {
        const int n = ++transferencias;
        const std::string cheque = "TR-" + std::to_string(700000 + n);
        exec(cTransferencia, {n, dia, origem, destino, valor, "TRANSFERÊNCIA ENTRE CONTAS", cheque, 2});
        // The transfer is entered in the cash book of both accounts.
        caixa(origem, dia, cheque, "TRANSFERÊNCIA ENVIADA", zero, valor, conciliaOrigem);
        caixa(destino, dia, cheque, "TRANSFERÊNCIA RECEBIDA", valor, zero, conciliaDestino);
    }

    Sorteio& rnd;
    const std::string sufixoAno;
    const std::vector<Valor> dotadas, semDotacao, fichasCamara, receitasPrefeitura, receitasFundo, bancosPrefeitura,
        bancosCamara, bancosFundo;
    Comando cDecreto, cAlteracao, cReceita, cPrevisao, cRazao, cCaixa, cExtrato, cTransferencia;
    const Valor nulo;
    const Decimal zero = centavos(0);
    int decretos = 0, registroCaixa = 0, transferencias = 0;
};

}  // namespace

void inserirAlteracoesReceitaConciliacao(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd) {
    AlteracoesReceitaConciliacao(t, exec, op, rnd).inserir();
}

}  // namespace siga::demo
