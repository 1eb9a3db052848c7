// The bank accounts of the entities, the year's daily ledger and the payment orders.
#include "construtor.h"
#include "format/utf8.h"
#include "numeracao.h"

namespace siga::demo {

using namespace numeracao;

// Bank accounts of each entity, linked to the bank accounts of the chart. The first
// account of each entity has its send date in January; the Prefeitura's agreement
// accounts are opened in March.
std::vector<std::string> inserirContasBancarias(Transacao& t, Gravador& exec, const OpcoesDemo& op) {
    const int ano = op.ano;
    // Each entity gets three accounts per unit of scale; the kind cycles by i % 3 through
    // movement, linked and investment, with matching bank and chart type.
    const int contasPorEntidade = 3 * op.escala;
    std::vector<std::string> contasPrefeitura;
    Comando c(t,
              "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, NOME_COMPLETO, BALCO, BALCO_TCE, "
              "FONCODIGO, DT_INSERIR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    static const char* bancos[] = {"001", "104", "237"};
    static const char* tipos[] = {"111110100", "111110200", "111110300"};
    // n counts accounts across all entities, not per entity, so numbers, banks and agencies keep
    // varying from one entity to the next; the inner loop advances it together with i.
    int n = 0;
    for (const Ent& e : entidades()) {
        for (int i = 0; i < contasPorEntidade; ++i, ++n) {
            // Number 10000 + 7n plus the last digit of n: for n = 3 this gives "10021-3", so every
            // account of this loop is distinct.
            std::string conta = std::to_string(10000 + n * 7) + "-" + std::to_string(n % 10);
            const char* banco = bancos[n % 3];
            std::string titulo = std::string(i % 3 == 0 ? "MOVIMENTO" : i % 3 == 1 ? "VINCULADA" : "APLICAÇÃO") +
                                 " " + std::to_string(i + 1) + " - " + e.nome;
            // Short name and full name are the same title cut to 16 and 90 characters.
            exec(c, {conta, e.empresa, banco, std::to_string(3000 + n % 50) + "-" + std::to_string(n % 9),
                     std::string(format::primeirosCaracteres(titulo, 16)),
                     std::string(format::primeirosCaracteres(titulo, 90)), "111110", tipos[i % 3],
                     fontes()[static_cast<std::size_t>(n) % (fontes().size() - 1)].local,
                     i == 0 ? Valor(Data(ano, 1, 2)) : Valor()});
            // Only the Prefeitura's (empresa 1) accounts are returned; the agreement accounts
            // below are not, so payment orders never draw on them.
            if (e.empresa == 1) contasPrefeitura.push_back(conta);
        }
    }
    // One agreement account per unit of scale, all on empresa 1, with source "0022" and type
    // 111110400.
    for (int i = 0; i < op.escala; ++i) {
        std::string conta = std::to_string(20000 + i * 7) + "-" + std::to_string(i % 10);
        std::string titulo = "CONVÊNIO " + std::to_string(i + 1) + " - EDUCAÇÃO - " + entidades()[0].nome;
        exec(c, {conta, 1, "001", "3001-" + std::to_string(i % 9),
                 std::string(format::primeirosCaracteres(titulo, 16)),
                 std::string(format::primeirosCaracteres(titulo, 90)), "111110", "111110400", "0022",
                 Data(ano, 3, 5)});
    }
    // The payment orders cycle through this list, so it must not be empty.
    return contasPrefeitura;
}

// The year's daily ledger: movements on analytic accounts, every month. In the month
// an account opens every such account moves, so the month's new accounts exist.
void inserirRazaoDiario(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd,
                        const std::vector<Conta>& plano) {
    const int ano = op.ano;
    Comando c(t,
              "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // At least this many rows per month; more when a month opens more accounts.
    const int porMes = 20 * op.escala;
    for (int mes = 1; mes <= 12; ++mes) {
        // abertas holds every analytic account open by this month; novas holds only those opening
        // in it.
        std::vector<const Conta*> abertas, novas;
        for (const Conta& k : plano) {
            if (k.tipo != 'A' || k.primeiroMes > mes) continue;
            abertas.push_back(&k);
            if (k.primeiroMes == mes) novas.push_back(&k);
        }
        // Runs max(porMes, novas.size()) times: the first rows take each new account once, the
        // rest draw from the open ones. For example, 25 new accounts against porMes 20 give 25
        // rows, all new.
        for (int i = 0; i < porMes || i < static_cast<int>(novas.size()); ++i) {
            const Ent& e = entidades()[static_cast<std::size_t>(rnd.entre(0, 2))];
            const Conta& k = i < static_cast<int>(novas.size())
                                 ? *novas[static_cast<std::size_t>(i)]
                                 : *abertas[static_cast<std::size_t>(rnd.entre(0, static_cast<long>(abertas.size()) - 1))];
            // Days stop at 28, so the date is valid in every month.
            int dia = static_cast<int>(rnd.entre(1, 28));
            Decimal v = rnd.valor(50, 90000);
            // The amount goes in the debit column for debit-nature accounts and in the credit
            // column otherwise; the other column is a zero with two decimals.
            bool debito = k.dc == 'D';
            exec(c, {e.empresa, k.balco, Data(ano, mes, dia), static_cast<int>(rnd.entre(1, 2)),
                     debito ? Valor(v) : Valor(Decimal{0, 2}), debito ? Valor(Decimal{0, 2}) : Valor(v),
                     "MOVIMENTO DE " + std::string(k.titulo)});
        }
    }
}

// Payment orders: those that pay commitments are split among them; the others (transfers
// between accounts) need no split.
void inserirOrdensPagamento(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd,
                            const std::vector<std::string>& contasPrefeitura) {
    const int ano = op.ano;
    Comando co(t, "INSERT INTO ORDPAG (ORDPG, DTPAG, COMP, VALOR, CONTA, CHEQN) VALUES (?, ?, ?, ?, ?, ?)");
    Comando cr(t,
               "INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Both counters run across the whole year, so order and commitment numbers never repeat.
    int ordem = 0, empenho = 0;
    for (int mes = 1; mes <= 12; ++mes) {
        for (int i = 0; i < 3 * op.escala; ++i) {
            ++ordem;
            // Every third order is a transfer: COMP "N" and no split rows.
            const bool comEmpenho = i % 3 != 2;
            const Data dia(ano, mes, static_cast<int>(rnd.entre(2, 28)));
            const long total = rnd.entre(10000, 5000000);
            // Orders cycle through the Prefeitura's accounts by order number.
            const std::string& conta = contasPrefeitura[static_cast<std::size_t>(ordem) % contasPrefeitura.size()];
            const std::string cheque = chequeOrdem(ordem);
            exec(co, {ordem, dia, comEmpenho ? "S" : "N", centavos(total), conta, cheque});
            if (!comEmpenho) continue;
            // Every other order pays two commitments.
            const long primeiro = i % 3 == 1 ? total / 3 : total;
            std::vector<long> partes = {primeiro};
            // total is at least 10000, so total / 3 always differs from it. For example, 10000
            // splits into 3333 and 6667, and the parts always add up to the order's value.
            if (primeiro != total) partes.push_back(total - primeiro);
            for (long parte : partes) {
                ++empenho;
                // The sequence repeats the order number, and NUMSUB is left null.
                exec(cr, {ordem, ordem, empenho, nempgComum(empenho), Valor(), dia, centavos(parte), conta,
                          cheque});
            }
        }
    }
}

}  // namespace siga::demo
