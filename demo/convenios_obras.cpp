// The agreements of the year with their participants and amendments, the register of works
// inspectors, and the works of the year with their inspectors, measurements and contracts.
#include <algorithm>
#include <stdexcept>

#include "construtor.h"
#include "numeracao.h"

namespace siga::demo {

using namespace numeracao;

namespace {

// A prefix and a number of at least five digits.
std::string numero(const char* prefixo, int n) {
    std::string s = std::to_string(n);
    return std::string(prefixo) + std::string(s.size() < 5 ? 5 - s.size() : 0, '0') + s;
}

// Another day of the month of `d`.
Data noMesDe(Data d, int outro) { return Data(d.ano(), d.mes(), std::min(28, std::max(1, outro))); }

const char* const funcoes[] = {"CONCEDENTE", "CONVENENTE", "INTERVENIENTE", "EXECUTOR"};
const char* const objetos[] = {
    "Construção de quadra poliesportiva na Escola Municipal São José",
    "Transporte escolar dos alunos da zona rural\r\nconforme plano de trabalho",
    "Apoio às ações de atenção básica à saúde - PSF",
    "Aquisição de gêneros para a merenda escolar d'Escola Rural",
};

// An amendment of an agreement.
struct Aditivo {
    Data dtlan;
    Valor encerramento;
    Valor valor;
};

const char* const tipos[] = {
    "25 - PAVIMENTAÇÃO", "26 - EDIFICAÇÃO", "27 - SANEAMENTO", "28 - DRENAGEM", "29 - ILUMINAÇÃO",
    "30 - PONTES E VIADUTOS", "31 - ESTRADAS VICINAIS", "32 - OUTRAS", "24 - REFORMA", "33 - PRAÇAS", "",
};
const char* const situacoes[] = {"1 - EM ANDAMENTO", " 2 - CONCLUÍDA", "3 - PARALISADA", "EM LICITAÇÃO"};
const char* const unidades[] = {"01 - M2", "05 - M3", "12 - KM", "7 - UNIDADE"};
const char* const bairros[] = {"CENTRO", "BAIRRO NOVO", "SÃO JOÃO", "ALTO DA BOA VISTA"};

// The agreements of the year with their participants and amendments, the register of
// works inspectors, and the works of the year with their inspectors, measurements and
// contracts. Every month the Prefeitura signs agreements, some linked to two of its
// commitments, and amends them (an end date early in a month, one without end date); it
// contracts works dated in the month, one dated in the month before and one contracted in
// the month before, of every court work type and of types the court's table does not
// know. The odd cases come every month: an agreement without a registered participant,
// one whose participant is missing from the creditors, one without amount and its
// amendment without amount; a work whose unit does not begin with a number, one without
// quantity, one without amount, a situation that is no digit, a measurement without
// amount. The Câmara's agreements and works, and the Prefeitura's agreements linked only
// to other entities' commitments, never reach unit 1234's files (the latter reach 070
// and 071 but not 072). The agreements are linked to commitments of the year by link
// group and code, which no other file reads. Keys: CADCONV and CADCONVADITAMENTO,
// CADOBRA, CADOBRAFISCAL, CADOBRAMEDICAO by identity, their codes beginning "CV7-" and
// "OB7-"; CADFISCAL "F7-..."; DESFOR.CODIF 75000-79999 (then 404999..); the works' contracts (CONTRATOS,
// by identity) "OB7-C..." without start of validity, so no contract file takes them.
class ConveniosObras : Secao {
public:
    ConveniosObras(Transacao& t, Gravador& exec, const OpcoesDemo& op)
        : Secao(t, exec, op),
          escala(op.escala),
          // A sequence of its own: the data of the other files does not move with it.
          rnd(op.semente ^ 0x0680860086ULL) {}

    void inserir() {
        inserirParticipantes();
        lerEmpenhos();
        inserirFiscais();
        for (int mes = 1; mes <= 12; ++mes) {
            conveniosDoMes(mes);
            obrasDoMes(mes);
        }
    }

private:
    // Participants of the agreements: associations and foundations, people, one without
    // document.
    void inserirParticipantes() {
        Comando c(t, "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO) VALUES (?, ?, ?, ?)");
        const int n = 3 * escala + 3;
        for (int i = 0; i < n; ++i) {
            const int codif = codifParticipante(i);
            std::string nome;
            Valor insmf;
            switch (i % 4) {
                case 0:
                    nome = "ASSOCIAÇÃO DE MORADORES DO BAIRRO " + std::to_string(i + 1);
                    insmf = cnpjValido(7500000 + 41L * i);
                    break;
                case 1:
                    nome = "FUNDAÇÃO D'ÁVILA DE APOIO À CULTURA " + std::to_string(i + 1);
                    insmf = cnpjValido(7600000 + 43L * i);
                    break;
                case 2:
                    nome = "JOANA MARIA DOS SANTOS " + std::to_string(i + 1);
                    insmf = cpfValido(75000000 + 47L * i);
                    break;
                default:
                    nome = "GRUPO DE CAPOEIRA SÃO BENTO " + std::to_string(i + 1);
                    if (i != 3) insmf = cpfValido(76000000 + 53L * i);
            }
            exec(c, {codif, nome, insmf, "RUA DOS CONVÊNIOS, " + std::to_string(i + 1)});
            participantes.push_back(codif);
        }
    }

    // The commitments the agreements are linked to, the Prefeitura's and the other
    // entities', each linked once.
    void lerEmpenhos() {
        Comando q(t,
                  "SELECT D.PKEMP, B.EMPRESA FROM DESPES D INNER JOIN DESDIS B ON B.FICHA = D.FICHA WHERE D.PKEMP "
                  "BETWEEN 1 AND 499999 AND B.EXTRA = 'N' AND D.VINGRUPO IS NULL ORDER BY D.PKEMP");
        q.abrir();
        while (q.proxima())
            (q["EMPRESA"].inteiro() == 1 ? empenhosPrefeitura : empenhosOutras)
                .push_back(static_cast<int>(q["PKEMP"].inteiro()));
    }

    // Links an agreement to the next commitment of the Prefeitura or of the other entities.
    void vincular(const std::string& grupo, const std::string& codigo, bool prefeitura) {
        const std::vector<int>& v = prefeitura ? empenhosPrefeitura : empenhosOutras;
        std::size_t& i = prefeitura ? proximoPrefeitura : proximoOutras;
        if (i >= v.size())
            throw std::runtime_error("A demonstração não tem empenhos bastantes para os vínculos dos convênios.");
        vinculo.executar({grupo, codigo, v[i++]});
    }

    // The register of works inspectors; the second has neither CREA nor CPF.
    void inserirFiscais() {
        Comando c(t, "INSERT INTO CADFISCAL (CODIGO, NOME, CREA, CPF) VALUES (?, ?, ?, ?)");
        const int n = std::min(2 * escala + 2, 9999);
        for (int i = 0; i < n; ++i) {
            std::string codigo = "F7-" + std::to_string(1000 + i);
            const bool incompleto = i == 1;
            exec(c, {codigo, "ENGENHEIRO FISCAL D'OBRAS " + std::to_string(i + 1),
                     incompleto ? Valor() : Valor("BA-" + std::to_string(70000 + i) + "/D"),
                     incompleto ? Valor() : Valor(cpfValido(77000000 + 59L * i))});
            fiscais.push_back(std::move(codigo));
        }
    }

    std::string fiscal(int n) const { return fiscais[static_cast<std::size_t>(n) % fiscais.size()]; }

    // The Prefeitura's agreements of the month, every other one linked to two of its
    // commitments; each amended in the month.
    void conveniosDoMes(int mes) {
        for (int k = 0; k <= escala; ++k) {
            const Data data = dia(mes, 1 + (k * 7 + mes) % 25);
            const Data depois = dia(mes, data.dia() + 2);
            std::vector<Aditivo> aditivos = {{depois, Data(ano + 1, 1 + k % 12, 1 + k % 9), rnd.valor(1000, 90000)}};
            if (k % 2 == 1) aditivos.push_back({dia(mes, data.dia() + 3), Valor(), rnd.valor(1000, 90000)});
            if (k % 3 == 2) aditivos.push_back({dia(mes, 28), Data(ano, 12, 20 + k % 10), rnd.valor(1000, 90000)});
            convenio(1, participantes[static_cast<std::size_t>(mes * 7 + k) % participantes.size()], data,
                     rnd.valor(20000, 2000000), k % 2 == 0 ? 2 : 1, true, aditivos);
        }
        // Without participant, with a participant the creditors do not hold, without
        // amount (and its amendment too).
        convenio(1, Valor(), dia(mes, 10), rnd.valor(5000, 50000), 1, true, {});
        convenio(1, participanteInexistente, dia(mes, 11), rnd.valor(5000, 50000), 1, true, {});
        convenio(1, participantes.front(), dia(mes, 12), Valor(), 1, true,
                 {{dia(mes, 13), Data(ano + 1, 2, 3), Valor()}});
        // Linked only to other entities' commitments: its amendment is not the unit's. The
        // amendment's amount is drawn before the agreement's, one draw to a statement, so
        // the order of the draws does not depend on the compiler's order of arguments.
        const Decimal aditivoOutras = rnd.valor(1000, 9000);
        convenio(1, participantes.back(), dia(mes, 14), rnd.valor(5000, 50000), 1, false,
                 {{dia(mes, 15), Data(ano + 1, 3, 4), aditivoOutras}});
        // The Câmara's.
        const Decimal aditivoCamara = rnd.valor(1000, 9000);
        convenio(2, participantes.front(), dia(mes, 16), rnd.valor(5000, 50000), 1, false,
                 {{dia(mes, 17), Data(ano + 1, 4, 5), aditivoCamara}});
    }

    // Works dated and contracted in the month, the odd ones first; one contracted in
    // the month but dated in the month before, one the reverse; the Câmara's.
    void obrasDoMes(int mes) {
        for (int k = 0; k < escala + 4; ++k) obra(1, dia(mes, 2 + k % 20), dia(mes, 3 + k % 20), k < 4 ? k + 1 : 0);
        obra(1, mesAnterior(mes, 20), dia(mes, 5), 0);
        obra(1, dia(mes, 6), mesAnterior(mes, 21), 0);
        obra(2, dia(mes, 7), dia(mes, 7), 0);
    }

    // An agreement signed on `data`, linked to `vinculos` commitments of the Prefeitura (or
    // of the other entities), with its amendments.
    void convenio(int empresa, Valor codif, Data data, Valor valor, int vinculos, bool vinculoPrefeitura,
                  const std::vector<Aditivo>& aditivos) {
        const int n = ++convenios;
        const std::string codigo = numero("CV7-", n);
        const std::string vincodigo = numero("CV7", n);
        exec(cConv, {codigo, codigo + "/" + std::to_string(ano), empresa, codif, funcoes[n % 4],
                     std::string(objetos[n % 4]) + " - termo " + std::to_string(n), data,
                     Data(data.ano() + 1, data.mes(), data.dia()),
                     n % 3 == 2 ? Valor() : Valor(dia(data.mes(), data.dia() + 3)),
                     "LEI MUNICIPAL Nº " + std::to_string(1300 + n) + "/" + std::to_string(ano), valor, "7",
                     vincodigo});
        for (int i = 0; i < vinculos; ++i) vincular("7", vincodigo, vinculoPrefeitura);
        int termo = 0;
        for (const Aditivo& a : aditivos)
            exec(cAdit, {codigo, "TA-" + std::to_string(++termo) + "/" + std::to_string(ano),
                         "Prorrogação do prazo de vigência\r\ne acréscimo de valor - termo " + std::to_string(termo),
                         a.dtlan, a.encerramento, a.valor});
    }

    // A work with its inspectors, measurements and contract. `estranho` picks the odd
    // case it carries: 1 a unit that is no number, 2 no quantity, 3 no amount, 4 a
    // measurement without amount.
    void obra(int empresa, Data data, Data datacon, int estranho) {
        const int n = ++obras;
        const std::string num = numero("OB7-", n);
        const bool comContrato = n % 4 != 3;
        exec(cObra, {num, empresa, data,
                     "Obra de " + std::string(tipos[n % std::size(tipos)]) + "\r\nno bairro " + bairros[n % 4] +
                         " - etapa " + std::to_string(n),
                     static_cast<int>(rnd.entre(90, 720)), datacon, n % 5 == 0 ? Valor(noMesDe(datacon, 28)) : Valor(),
                     noMesDe(datacon, datacon.dia() + 2), situacoes[n % std::size(situacoes)],
                     estranho == 3 ? Valor() : Valor(rnd.valor(50000, 3000000)),
                     "7" + std::to_string(100 + n % 900) + "/" + std::to_string(ano),
                     "Necessidade de atender à população do bairro " + std::string(bairros[(n + 1) % 4]),
                     comContrato ? "S" : "N", "RUA " + std::to_string(n) + " DE JULHO, S/N", "45990-000",
                     bairros[n % 4], n % 2 ? "15.451.0012" : "12.361", tipos[n % std::size(tipos)],
                     estranho == 1 ? Valor("M2 - METRO QUADRADO") : Valor(unidades[n % std::size(unidades)]),
                     estranho == 2 ? Valor() : Valor(Decimal{rnd.entre(1000, 90000000), 3})});
        fiscalizar(num, n, data, estranho);
        if (comContrato)
            exec(cContrato, {numero("OB7-C", ++contratos), empresa,
                             participantes[static_cast<std::size_t>(n) % participantes.size()],
                             "EXECUÇÃO DA OBRA " + num, rnd.valor(50000, 3000000), num});
    }

    // The inspectors and measurements of a work.
    void fiscalizar(const std::string& num, int n, Data data, int estranho) {
        exec(cFiscal, {num, fiscal(n), data, n % 2 ? Valor() : Valor(Data(ano, 12, 31))});
        if (n % 2 == 0) exec(cFiscal, {num, fiscal(n + 1), data, Valor()});
        const int medicoes = 1 + n % 2;
        for (int m = 1; m <= medicoes; ++m) {
            const bool semValor = estranho == 4 && m == 1;
            exec(cMedicao, {num, std::to_string(m), noMesDe(data, 1), data, noMesDe(data, data.dia() + 1),
                            semValor ? Valor() : Valor(rnd.valor(1000, 200000)),
                            "NF-" + std::to_string(7000 + n * 3 + m), noMesDe(data, data.dia() + 1), fiscal(n),
                            m == 2 ? Valor(fiscal(n + 1)) : Valor(), cpfValido(78000000 + 61L * n),
                            "RESPONSÁVEL TÉCNICO D'OBRA " + std::to_string(n)});
        }
    }

    Data dia(int mes, int d) const { return Data(ano, mes, std::min(28, std::max(1, d))); }
    Data mesAnterior(int mes, int d) const { return mes == 1 ? Data(ano - 1, 12, d) : Data(ano, mes - 1, d); }

    const int escala;
    Sorteio rnd;
    std::vector<int> participantes;
    const int participanteInexistente = 79999;
    std::vector<int> empenhosPrefeitura, empenhosOutras;
    Comando vinculo{t, "UPDATE DESPES SET VINGRUPO = ?, VINCODIGO = ? WHERE PKEMP = ?"};
    std::size_t proximoPrefeitura = 0, proximoOutras = 0;
    std::vector<std::string> fiscais;
    Comando cConv{t,
                  "INSERT INTO CADCONV (CONVENIO, NUMCONV, EMPRESA, CODIF, NOME, ESPECIF, DATA, DTVENC, DTPUB, "
                  "LEGISLACAONUM, VALOR, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"};
    Comando cAdit{t,
                  "INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR) "
                  "VALUES (?, ?, ?, ?, ?, ?)"};
    Comando cObra{t,
                  "INSERT INTO CADOBRA (NUMERO, EMPRESA, DATA, DESCRICAO, PRAZO, DATACON, DATAREC, DATAINI, SITUACAO, "
                  "VALOR, NUMLIC, JUSTIFICATIVA, CONTRATO, LOCALIZACAO, CEP, BAIRRO, FUNCAO, TIPO, UNIDADE, QUANT) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"};
    Comando cFiscal{t, "INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, DTINI, DTFIM) VALUES (?, ?, ?, ?)"};
    Comando cMedicao{t,
                     "INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, DTINI, DTFIM, DTMED, VALOR, NOTA, DTNOTA, "
                     "NUMFISCAL1, NUMFISCAL2, CPF, NOME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"};
    Comando cContrato{t,
                      "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, OBJETO, VALCON, NUMOBRA) VALUES (?, ?, ?, ?, ?, "
                      "?)"};
    int convenios = 0;
    int obras = 0, contratos = 0;
};

}  // namespace

void inserirConveniosObras(Transacao& t, Gravador& exec, const OpcoesDemo& op) {
    ConveniosObras(t, exec, op).inserir();
}

}  // namespace siga::demo
