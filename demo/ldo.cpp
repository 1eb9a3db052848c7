// The budget guidelines law and what spreads the budget over the months: the local expense
// items, the revenue items still to be related, the guidelines law, the monthly collection
// targets of every revenue record and the monthly disbursement schedule.
#include <array>

#include "construtor.h"

namespace siga::demo {

namespace {

// Amounts in cents of the twelve months: the total in equal parts over the months from `de`
// to `ate`, the cents left by the division in the last of them, so the months add up to
// the total exactly.
std::array<std::int64_t, 12> repartir(std::int64_t total, int de, int ate) {
    std::array<std::int64_t, 12> m{};
    const int n = ate - de + 1;
    for (int i = de; i <= ate; ++i) m[static_cast<std::size_t>(i - 1)] = total / n;
    m[static_cast<std::size_t>(ate - 1)] += total - (total / n) * n;
    return m;
}

// Share of each month in the year's collection, in ten-thousandths of a percent. Property
// tax is paid mostly in the first instalments; the other revenue comes in evenly.
std::array<std::int64_t, 12> perfilArrecadacao(const std::string& codre) {
    if (codre.compare(0, 4, "1112") == 0)
        return {50000, 300000, 200000, 50000, 50000, 50000, 50000, 50000, 50000, 50000, 50000, 50000};
    return {83333, 83333, 83333, 83333, 83333, 83333, 83333, 83333, 83333, 83333, 83333, 83337};
}

const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",    "MAIO",     "JUNHO",
                              "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO",  "NOVEMBRO", "DEZEMBRO"};

// Local expense items: every element the budget lines use, and the unfoldings of
// material de consumo that the commitments will use.
void inserirItensDespesa(Transacao& t, Gravador& exec) {
    Comando c(t,
              "INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (?, ?, "
              "?, ?, ?, ?, ?)");
    for (const ElementoDespesa& d : despesas()) {
        exec(c, {catecDe(d, "00"), d.nome, std::string(1, d.categoria), std::string(1, d.grupo), d.modalidade,
                 d.elemento, "00"});
        for (const Desdobro& x : desdobros())
            if (std::string(x.elemento) == d.codigo)
                exec(c, {catecDe(d, x.desdobro), x.nome, std::string(1, d.categoria), std::string(1, d.grupo),
                         d.modalidade, d.elemento, x.desdobro});
    }
}

// The Prefeitura's revenue items whose court relationship is wrong.
void inserirReceitasPendentes(Transacao& t, Gravador& exec, Sorteio& rnd, std::vector<Previsao>& previsoes) {
    Comando ct(t, "INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)");
    Comando c(t,
              "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, EXTRA, FONCODIGO, "
              "TOTOR) VALUES (?, 1, ?, '411130', ?, ?, 'S', 'N', ?, ?)");
    for (const ItemPendente& r : receitasPendentes()) {
        const Decimal totor = rnd.valor(1000, 200000);
        const int ficha = static_cast<int>(previsoes.size()) + 1;
        exec(ct, {r.codre, r.nome});
        exec(c, {ficha, r.codre, r.codTce, r.codTce, r.fonte, totor});
        previsoes.push_back({ficha, r.codre, totor});
    }
}

// The budget guidelines law of the exercise, and an amendment to it, which the file of
// the law does not send.
void inserirLdo(Transacao& t, Gravador& exec, int ano) {
    Comando c(t,
              "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTENVIO, DTAPROV, "
              "DTPUBL, DTINIALT) VALUES (?, 'LDO', ?, ?, ?, ?, ?, ?, ?, ?)");
    exec(c, {4, "NV", "1.215/" + std::to_string(ano - 1), ano, ano, Data(ano - 1, 4, 14), Data(ano - 1, 6, 28),
             Data(ano - 1, 7, 4), Data(ano, 1, 1)});
    exec(c, {5, "IN", "1.262/" + std::to_string(ano), ano, ano, Data(ano, 8, 10), Data(ano, 9, 18),
             Data(ano, 9, 21), Data(ano, 10, 1)});
}

// Monthly collection targets of every revenue record.
void inserirMetasArrecadacao(Transacao& t, Gravador& exec, int ano, const std::vector<Previsao>& previsoes) {
    std::string sql = "INSERT INTO PREREC (FICHA, CODRE, ANO, TOTAL, TOTALCALC";
    for (const char* m : kMeses) sql += std::string(", P") + m + ", V" + m;
    sql += ") VALUES (?, ?, ?, ?, ?";
    for (int i = 0; i < 12; ++i) sql += ", ?, ?";
    sql += ")";
    Comando c(t, sql);
    for (const Previsao& p : previsoes) {
        const std::array<std::int64_t, 12> perfil = perfilArrecadacao(p.codre);
        std::vector<Valor> v = {p.ficha, p.codre, ano, p.total, p.total};
        std::int64_t resto = p.total.valor;
        for (std::size_t i = 0; i < 12; ++i) {
            const std::int64_t mes = i < 11 ? p.total.valor * perfil[i] / 1000000 : resto;
            resto -= mes;
            v.push_back(Decimal{perfil[i], 4});
            v.push_back(centavos(mes));
        }
        exec(c, v);
    }
}

// Monthly disbursement schedule: current expenses evenly over the year, capital
// expenses from March, after the bidding; the contingency reserve is released only in
// December. Lines without appropriation are kept with zeros, as the budget has them.
void inserirCronograma(Transacao& t, Gravador& exec, int ano, const Cronograma& cronograma) {
    std::string sql =
        "INSERT INTO CRODES (EMPRESA, ANO, TAG, PODER, ORGAO, UNIDADE, CODLO, PROJATIV, CATEGORIA, GRUPO, "
        "FONCODIGO, VDOTACAO, TOTAL_MES";
    for (const char* m : kMeses) sql += std::string(", V") + m;
    sql += ") VALUES (?, ?, 'CRONOGRAMA', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
    for (int i = 0; i < 12; ++i) sql += ", ?";
    sql += ")";
    Comando c(t, sql);
    for (const LinhaCronograma& l : cronograma.linhas()) {
        const auto meses = l.categoria == '9' ? repartir(l.centavos, 12, 12)
                           : l.categoria == '4' ? repartir(l.centavos, 3, 12)
                                                : repartir(l.centavos, 1, 12);
        std::vector<Valor> v = {l.empresa, ano, l.poder, l.orgao, l.unidade, l.codlo, l.projativ,
                                std::string(1, l.categoria), std::string(1, l.grupo), l.fonte,
                                centavos(l.centavos), centavos(l.centavos)};
        for (std::int64_t m : meses) v.push_back(centavos(m));
        exec(c, v);
    }
}

}  // namespace

void inserirOrcamentoLdo(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd,
                         std::vector<Previsao> previsoes, const Cronograma& cronograma) {
    inserirItensDespesa(t, exec);
    inserirReceitasPendentes(t, exec, rnd, previsoes);
    inserirLdo(t, exec, op.ano);
    inserirMetasArrecadacao(t, exec, op.ano, previsoes);
    inserirCronograma(t, exec, op.ano, cronograma);
}

}  // namespace siga::demo
