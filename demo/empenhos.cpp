// The commitments of the exercise and what follows them: reinforcements, annulments and
// liquidations, month by month.
#include <algorithm>
#include <stdexcept>

#include "construtor.h"
#include "numeracao.h"

namespace siga::demo {

using namespace numeracao;

namespace {

// Creditors of the commitments: CODIF 1 to 9999. The first ones carry the documents the
// commitments file checks: valid and invalid CPF and CNPJ, and one without a document.
struct CredorDemo {
    int codif;
    const char* nome;
    const char* insmf;  // nullptr: no document
    bool valido;
};
const std::vector<CredorDemo>& credoresFixos() {
    static const std::vector<CredorDemo> c = {
        {1, "PAPELARIA E LIVRARIA CENTRAL LTDA", "11.222.333/0001-81", true},
        {2, "POSTO SÃO JORGE COMBUSTÍVEIS LTDA", "04.252.011/0001-10", true},
        {3, "JOSÉ CARLOS DE OLIVEIRA", "529.982.247-25", true},
        {4, "ANA PAULA DOS SANTOS", "111.444.777-35", true},
        {5, "ASSOCIAÇÃO COMUNITÁRIA DO BAIRRO NOVO", nullptr, false},
        {6, "MARIA D'AJUDA FERREIRA", "529.982.247-26", false},
        {7, "CONSTRUTORA HORIZONTE LTDA", "11.222.333/0001-82", false},
    };
    return c;
}
constexpr int kCredorSemDocumento = 5, kCredorCpfErrado = 6, kCredorCnpjErrado = 7;

const char* const kDescricoesEmpenho[] = {
    "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE PARA A SECRETARIA DE EDUCAÇÃO",
    "Fornecimento de combustível (gasolina e óleo diesel)\r\npara os veículos da frota municipal",
    "Serviços de manutenção da rede de iluminação pública\r\nconforme contrato",
    "Pagamento de diárias a servidor em viagem à capital",
    "Gêneros alimentícios para a merenda escolar - 1º trimestre",
    "Obras de pavimentação da Rua São José\r\n\r\n(medição parcial)",
};

// A description longer than the court's 250 characters, typed over several lines.
std::string descricaoLonga(int n) {
    std::string s = "Contratação de empresa especializada para prestação de serviços de limpeza urbana,\r\n"
                    "coleta de resíduos sólidos e capina nos distritos do município, incluindo o fornecimento\r\n"
                    "de mão de obra, equipamentos e materiais necessários à perfeita execução dos serviços,\r\n"
                    "conforme termo de referência e proposta vencedora - lote ";
    return s + std::to_string(n);
}

long centavosDe(const Valor& v) {
    Decimal d = v.decimal();
    while (d.escala < 2) d.valor *= 10, ++d.escala;
    while (d.escala > 2) d.valor /= 10, --d.escala;
    return static_cast<long>(d.valor);
}

// A commitment's entry as it goes into DESPES.
struct Emp {
    int pkemp = 0, nempg = 0, ficha = 0, codif = 0;
    Data data;
    long centavos = 0;
    std::string tpem = "OR";
    std::string produ;
    Valor proclic, proc, contrato;
};

std::string descricao(int n) {
    return std::string(kDescricoesEmpenho[static_cast<std::size_t>(n) % std::size(kDescricoesEmpenho)]);
}

// The commitments of the exercise and what follows them: every commitment the payment
// shares pay (PKEMP and NEMPG as the shares name them, on a budget line of the Prefeitura,
// dated on or before the payment and worth at least what it pays), others of the
// Prefeitura, of the other entities and of an extra-budgetary line, reinforcements,
// annulments and liquidations, month by month. The odd cases come every month: creditors
// without a valid document, a contract and a bidding process the registers do not hold,
// codes holding an apostrophe, a long description.
// Keys: DESPES.PKEMP 1-499999 with NEMPG below 50000 (then 2050000..), DESFOR.CODIF 1-9999
// (then 209899..), CADLIC.NUMLIC 90000-99999, extra-budgetary DESDIS.FICHA 700000-700099;
// CONTRATOS and LIQUIDACAO by their identity. Its random numbers come from a stream of
// their own, so the data of the other files do not change with it.
class Empenhos : Secao {
public:
    Empenhos(Transacao& t, Gravador& exec, const OpcoesDemo& op)
        : Secao(t, exec, op),
          rnd(op.semente ^ 0x0400410044ULL),
          anoTxt(std::to_string(op.ano)),
          contratoApostrofo("D'ÁGUA-07/" + anoTxt),
          contratoInexistente("CT-9999/" + std::to_string(op.ano - 1)),
          licitacaoInexistente("9999/" + std::to_string(op.ano - 1)) {}

    void inserir() {
        lerFichas();
        inserirLinhaExtra();
        inserirCredores();
        inserirContratosLicitacoes();
        empenharPagos(lerPagos());
        for (int mes = 1; mes <= 12; ++mes) {
            empenharDoMes(mes);
            empenharEstranhos(mes);
            empenharOutrasEntidades(mes);
        }
    }

private:
    // Budget lines: the Prefeitura's and the other entities'.
    void lerFichas() {
        Comando q(t, "SELECT FICHA, EMPRESA, CATEC FROM DESDIS WHERE EXTRA = 'N' AND FICHA < 900000 ORDER BY FICHA");
        q.abrir();
        while (q.proxima()) {
            const int ficha = static_cast<int>(q["FICHA"].inteiro());
            (q["EMPRESA"].inteiro() == 1 ? fichasPrefeitura : fichasOutras).push_back(ficha);
            catecDaFicha[ficha] = q["CATEC"].texto();
        }
        if (fichasPrefeitura.empty() || fichasOutras.empty())
            throw std::logic_error("Demonstração sem dotações para os empenhos.");
    }

    // Extra-budgetary lines of the Prefeitura: their commitments reach no file.
    void inserirLinhaExtra() {
        Comando c(t,
                  "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FONCODIGO, DOTAC, EXTRA) "
                  "VALUES (?, 1, '02', '06', '0601', '060601', '0000', 0, 'S')");
        exec(c, {fichaExtra});
    }

    // Creditors: the fixed ones, then valid ones growing with the scale.
    void inserirCredores() {
        Comando c(t, "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO) VALUES (?, ?, ?, ?)");
        for (const CredorDemo& k : credoresFixos()) {
            exec(c, {k.codif, k.nome, k.insmf ? Valor(k.insmf) : Valor(), "RUA DO COMÉRCIO, " + std::to_string(k.codif)});
            if (k.valido) credoresValidos.push_back(k.codif);
        }
        const int gerados = 10 * op.escala;
        for (int i = 0; i < gerados; ++i) {
            const int codif = codifCredor(i);
            const bool pj = i % 3 == 0;
            const std::string nome = pj ? "COMERCIAL " + std::to_string(codif) + " LTDA"
                                        : "FORNECEDOR PESSOA FÍSICA " + std::to_string(codif);
            exec(c, {codif, nome, pj ? cnpjValido(codif * 7919L) : cpfValido(codif * 104729L),
                     "AVENIDA CENTRAL, " + std::to_string(codif)});
            credoresValidos.push_back(codif);
        }
    }

    // Contracts and bidding processes the commitments cite. The bidding processes have no
    // award, homologation or publication date, so no bidding file takes them.
    void inserirContratosLicitacoes() {
        Comando c(t, "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, OBJETO, VALCON) VALUES (?, 1, ?, ?, ?)");
        const int n = 2 + op.escala;
        for (int i = 0; i < n; ++i) {
            std::string codigo = "CT-" + std::to_string(401 + i) + "/" + anoTxt;
            exec(c, {codigo, credoresValidos[static_cast<std::size_t>(i) % credoresValidos.size()],
                     "CONTRATO DE FORNECIMENTO " + std::to_string(i + 1), rnd.valor(10000, 500000)});
            contratos.push_back(std::move(codigo));
        }
        exec(c, {"D'ÁGUA-07/" + anoTxt, 2, "FORNECIMENTO DE ÁGUA MINERAL", rnd.valor(1000, 20000)});
        Comando l(t, "INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, DISCR) VALUES (?, ?, ?, ?)");
        const int m = std::min(2 + op.escala, 9999);
        for (int i = 0; i < m; ++i) {
            std::string proclic = std::to_string(9001 + i) + "/" + anoTxt;
            exec(l, {90000 + i, proclic, std::to_string(301 + i) + "/" + anoTxt,
                     "PROCESSO LICITATÓRIO " + std::to_string(i + 1)});
            licitacoes.push_back(std::move(proclic));
        }
    }

    // The commitments the payment shares pay, by PKEMP; the numbers after theirs are the
    // others' (nempg counts them, as nempgComum numbers).
    std::vector<Emp> lerPagos() {
        std::vector<Emp> pagos;
        Comando q(t,
                  "SELECT PKEMP, MIN(NEMPG) AS NEMPG, MIN(DTLAN) AS DTLAN, SUM(VALOR) AS VALOR FROM RATEIO_PAGAMENTO "
                  "WHERE PKEMP BETWEEN 1 AND 499999 GROUP BY PKEMP ORDER BY PKEMP");
        q.abrir();
        while (q.proxima()) {
            Emp e;
            e.pkemp = static_cast<int>(q["PKEMP"].inteiro());
            e.nempg = static_cast<int>(q["NEMPG"].inteiro());
            e.data = q["DTLAN"].data();
            e.centavos = centavosDe(q["VALOR"]);
            pagos.push_back(e);
            pkemp = std::max(pkemp, e.pkemp);
            nempg = std::max(nempg, ordinalNempgComum(e.nempg));
        }
        return pagos;
    }

    // The commitments the payments pay, dated in the payment's month on or before it.
    void empenharPagos(std::vector<Emp> pagos) {
        for (Emp& e : pagos) {
            const long pago = e.centavos;
            e.data = Data(ano, e.data.mes(), static_cast<int>(rnd.entre(1, e.data.dia())));
            e.ficha = sortear(fichasPrefeitura);
            e.codif = sortear(credoresValidos);
            e.centavos = pago + rnd.entre(0, pago / 5);
            classificar(e);
            gravar(e, "N", Valor());
            // Liquidated on the commitment's day for what is paid.
            liquidar(e.pkemp, e.data, pago);
        }
    }

    // Commitments of the month not yet paid: half of them liquidated in part, some
    // reinforced, some annulled in part, one liquidation annulled.
    void empenharDoMes(int mes) { movimentar(mes, empenharNovos(mes)); }

    std::vector<Emp> empenharNovos(int mes) {
        std::vector<Emp> doMes;
        for (int i = 0; i < 2 * op.escala; ++i) {
            Emp e = novo(mes);
            e.ficha = sortear(fichasPrefeitura);
            e.codif = sortear(credoresValidos);
            e.centavos = rnd.entre(5000, 3000000);
            classificar(e);
            gravar(e, Valor(), Valor());
            doMes.push_back(e);
        }
        return doMes;
    }

    void movimentar(int mes, const std::vector<Emp>& doMes) {
        for (std::size_t i = 0; i < doMes.size(); ++i) {
            const Emp& e = doMes[i];
            const Data depois(ano, mes, std::min(28, e.data.dia() + static_cast<int>(rnd.entre(0, 5))));
            if (i % 2 == 0) liquidar(e.pkemp, depois, e.centavos / 2);
            if (i % 2 == 1) {
                // Reinforcement: an entry of its own under the same number.
                Emp r = e;
                r.pkemp = ++pkemp;
                r.data = depois;
                r.centavos = rnd.entre(1000, 200000);
                gravar(r, "S", Valor());
                liquidar(r.pkemp, depois, r.centavos);
            }
            if (i % 2 == 0) {
                // Annulment of a part: a negative entry naming the entry it annuls.
                Emp a = e;
                a.pkemp = ++pkemp;
                a.data = depois;
                a.centavos = -(e.centavos / 4 + 1);
                a.produ = "ANULAÇÃO PARCIAL DO EMPENHO " + std::to_string(e.nempg);
                gravar(a, "N", e.pkemp);
            }
        }
        if (!doMes.empty()) liquidar(doMes.front().pkemp, Data(ano, mes, 28), -(doMes.front().centavos / 10 + 1));
    }

    // The odd cases of the month, each a commitment of the Prefeitura liquidated whole.
    void empenharEstranhos(int mes) {
        estranho(mes, kCredorSemDocumento, Valor(), Valor(), "Subvenção social à associação comunitária", "OR");
        estranho(mes, kCredorCpfErrado, Valor(), Valor(), "Serviços prestados por pessoa física", "ES");
        estranho(mes, kCredorCnpjErrado, Valor(), Valor(), "Obra de reforma da escola municipal", "GL");
        estranho(mes, 1, Valor(), contratoInexistente, "Material de expediente (contrato do ano anterior)", "OR");
        estranho(mes, 2, licitacaoInexistente, Valor(), "Combustível (licitação do ano anterior)", "OR");
        estranho(mes, 2, Valor(), contratoApostrofo, "Água mineral para as repartições", "GL");
        estranho(mes, 3, licitacoes.front(), Valor(), descricaoLonga(mes), "");
    }

    void estranho(int mes, int codif, Valor proclic, Valor contrato, std::string produ, const char* tpem) {
        Emp e = novo(mes);
        e.ficha = sortear(fichasPrefeitura);
        e.codif = codif;
        e.centavos = rnd.entre(10000, 900000);
        e.tpem = tpem;
        e.proclic = std::move(proclic);
        e.contrato = std::move(contrato);
        e.produ = std::move(produ);
        gravar(e, Valor(), Valor());
        liquidar(e.pkemp, e.data, e.centavos);
    }

    // Other entities and the extra-budgetary line: their commitments, reinforcements
    // and liquidations reach none of the Prefeitura's files.
    void empenharOutrasEntidades(int mes) {
        for (int i = 0; i < op.escala + 1; ++i) {
            Emp e = novo(mes);
            const bool extra = i == 0;
            e.ficha = extra ? fichaExtra : sortear(fichasOutras);
            e.codif = sortear(credoresValidos);
            e.centavos = rnd.entre(5000, 500000);
            e.produ = extra ? "RETENÇÃO DE INSS A RECOLHER" : descricao(e.nempg);
            gravar(e, Valor(), Valor());
            liquidar(e.pkemp, e.data, e.centavos);
            Emp r = e;
            r.pkemp = ++pkemp;
            r.centavos = rnd.entre(1000, 50000);
            gravar(r, "S", Valor());
        }
    }

    int sortear(const std::vector<int>& v) {
        return v[static_cast<std::size_t>(rnd.entre(0, static_cast<long>(v.size()) - 1))];
    }

    void gravar(const Emp& e, const Valor& reforco, const Valor& pkempa) {
        std::string catec = catecDaFicha[e.ficha];
        // Material de consumo is committed by its unfoldings.
        if (catec.size() >= 8 && catec.compare(2, 4, "9030") == 0)
            catec = catec.substr(0, 6) + (e.nempg % 2 ? "01" : "16");
        exec(ce, {e.pkemp, pkempa, e.nempg, e.ficha, e.codif, e.data, Decimal{e.centavos, 2}, e.tpem, reforco,
                  e.produ, catec.empty() ? Valor() : Valor(catec), e.proclic, e.proc, e.contrato});
    }

    void liquidar(int empenho, Data d, long valor) {
        exec(cl, {empenho, d, Decimal{valor, 2}, "LIQUIDAÇÃO DO EMPENHO"});
    }

    Emp novo(int mes) {
        Emp e;
        e.pkemp = ++pkemp;
        e.nempg = nempgComum(++nempg);
        // Below the payments' commitments (500001..), which the queries here leave out by range.
        if (pkemp > 499999) throw std::logic_error("A numeração dos empenhos da demonstração se esgotou.");
        e.data = Data(ano, mes, static_cast<int>(rnd.entre(1, 28)));
        return e;
    }

    // Process, contract and type of an ordinary commitment, by its number.
    void classificar(Emp& e) {
        e.tpem = e.nempg % 7 == 0 ? "ES" : e.nempg % 5 == 0 ? "GL" : "OR";
        if (e.nempg % 4 == 0) e.proclic = licitacoes[static_cast<std::size_t>(e.nempg / 4) % licitacoes.size()];
        if (e.nempg % 4 == 1) e.proc = std::to_string(e.nempg % 97 + 1) + "/" + anoTxt;
        if (e.nempg % 3 == 0) e.contrato = contratos[static_cast<std::size_t>(e.nempg / 3) % contratos.size()];
        e.produ = descricao(e.nempg);
    }

    Sorteio rnd;
    const std::string anoTxt, contratoApostrofo, contratoInexistente, licitacaoInexistente;
    const int fichaExtra = 700001;
    std::vector<int> fichasPrefeitura, fichasOutras;
    std::map<int, std::string> catecDaFicha;
    std::vector<int> credoresValidos;
    std::vector<std::string> contratos, licitacoes;
    Comando ce{t,
               "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, PRODU, CATEC, "
               "PROCLIC, PROC, CONTRATO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"};
    Comando cl{t, "INSERT INTO LIQUIDACAO (PKEMP, DATAE, VADEM, HISTORICO) VALUES (?, ?, ?, ?)"};
    int pkemp = 0, nempg = 0;
};

}  // namespace

void inserirEmpenhos(Transacao& t, Gravador& exec, const OpcoesDemo& op) { Empenhos(t, exec, op).inserir(); }

}  // namespace siga::demo
