// The budget of the exercise: the revenue items and their forecasts, the multi-year plan
// (its laws, programmes, actions and indicators) and the budget law with its lines.
#include <algorithm>

#include "construtor.h"

namespace siga::demo {

namespace {

// Expense elements of a budget line, by the kind of action.
const std::vector<const char*> kCusteio = {"3.1.90.11.00", "3.3.90.30.00", "3.3.90.39.00"};
const std::vector<const char*> kInvestimento = {"4.4.90.51.00", "4.4.90.52.00"};
const std::vector<const char*> kDivida = {"4.6.90.71.00"};
const std::vector<const char*> kSentencas = {"3.3.90.91.00"};
const std::vector<const char*> kReserva = {"9.9.99.99.00"};
const std::vector<const char*> kConsumo = {"3.3.90.30.00"};

struct AcaoPlano {
    const char* projativ;   // code in the first repetition of the plan
    const char* nome;
    char tipo;              // '1' project, '2' activity, '3'/'4' special operation, '5' unclassified
    const char* indicador;  // product of the action
    const char* unidade;    // its unit of measure
    const std::vector<const char*>* elementos;
    // Amendment of the action: 'A' amounts altered by the law in force since last year,
    // 'X' excluded by the law that takes force only in July of the exercise.
    char emenda = 0;
};

struct MetaPlano {
    const char* descricao;
    const char* unidade;
    long de, ate;           // range of the reference index
    bool emendada = false;  // altered by both amendment laws
};

// The law that brought a programme into the plan: the plan's own, the amendment in force
// since June of the year before, or the one in force only from July of the exercise.
enum class Lei { Plano = 1, Emenda = 2, EmendaFutura = 3 };
enum class Orcamento { Nenhum, Dotado, SoFicha };

struct ProgramaPlano {
    int numero;  // programme code in the first repetition
    const char* nome;
    const char* objetivo;
    const char* justificativa;
    std::size_t unidade;  // index in unidadesOrcamentarias()
    const char *funcao, *subfuncao;
    std::vector<AcaoPlano> acoes;
    std::vector<MetaPlano> metas;
    bool ppa, ldo;
    Lei lei;
    bool excluido;  // excluded by the amendment law in force
    // SoFicha: no appropriation in the budget law, only a zero line opened in the distribution.
    Orcamento orcamento;
    bool repete;  // grows with the scale
};

const std::vector<ProgramaPlano>& programasPlano() {
    static const std::vector<ProgramaPlano> p = {
        {1, "PROCESSO LEGISLATIVO",
         "Assegurar o funcionamento do Poder Legislativo municipal, a fiscalização do Executivo e a participação "
         "da população nas sessões da Câmara.",
         "A Câmara precisa de estrutura adequada para legislar e fiscalizar.", 0, "01", "031",
         {{"2001", "MANUTENÇÃO DAS ATIVIDADES DA CÂMARA MUNICIPAL", '2', "SESSÃO REALIZADA", "UN", &kCusteio},
          {"1001", "REFORMA E AMPLIAÇÃO DO PLENÁRIO", '1', "OBRA CONCLUÍDA", "%", &kInvestimento}},
         {{"SESSÕES ORDINÁRIAS REALIZADAS NO ANO", "UN", 40, 60}},
         true, false, Lei::Plano, false, Orcamento::Dotado, false},
        {2, "GESTÃO ADMINISTRATIVA E FINANCEIRA",
         "Modernizar a gestão pública, com atendimento ágil ao cidadão e controle das finanças do município.",
         "Os serviços de apoio sustentam todas as secretarias.", 1, "04", "122",
         {{"2002", "MANUTENÇÃO DO GABINETE DO PREFEITO", '2', "SERVIDOR MANTIDO", "UN", &kCusteio},
          {"2003", "ADMINISTRAÇÃO GERAL E RECURSOS HUMANOS", '2', "SERVIDOR CAPACITADO", "UN", &kCusteio},
          {"5001", "APOIO ÀS AÇÕES DE DEFESA CIVIL", '5', "FAMÍLIA ATENDIDA", "UN", &kConsumo}},
         {{"ÍNDICE DE SATISFAÇÃO DO CIDADÃO COM O ATENDIMENTO", "%", 40, 70},
          {"PROCESSOS ADMINISTRATIVOS CONCLUÍDOS NO PRAZO", "%", 50, 80}},
         true, true, Lei::Plano, false, Orcamento::Dotado, true},
        {3, "EDUCAÇÃO BÁSICA DE QUALIDADE",
         "Garantir o acesso, a permanência e o sucesso escolar de todas as crianças e adolescentes do município "
         "no ensino fundamental, com professores valorizados, escolas bem equipadas e transporte escolar regular.\r\n"
         "Ampliar a oferta de educação em tempo integral, reduzir a distorção idade-série e elevar o Índice de "
         "Desenvolvimento da Educação Básica (IDEB) das escolas municipais até o último ano do plano.",
         "A rede municipal atende a maior parte dos alunos do ensino fundamental.", 2, "12", "361",
         {{"2004", "MANUTENÇÃO DO ENSINO FUNDAMENTAL", '2', "ALUNO MATRICULADO", "UN", &kCusteio, 'A'},
          {"1002", "CONSTRUÇÃO DE ESCOLA DE ENSINO FUNDAMENTAL", '1', "ESCOLA CONSTRUÍDA", "UN", &kInvestimento},
          {"2005", "TRANSPORTE ESCOLAR", '2', "ALUNO TRANSPORTADO", "UN", &kCusteio, 'X'}},
         {{"TAXA DE APROVAÇÃO NO ENSINO FUNDAMENTAL", "%", 70, 85, true},
          {"ÍNDICE DE DESENVOLVIMENTO DA EDUCAÇÃO BÁSICA - IDEB", "IND", 3, 5}},
         true, true, Lei::Plano, false, Orcamento::Dotado, true},
        {4, "ATENÇÃO BÁSICA À SAÚDE",
         "Ampliar a cobertura da atenção básica e reduzir a mortalidade infantil no município.",
         "A atenção básica resolve a maior parte das demandas de saúde.", 3, "10", "301",
         {{"2006", "MANUTENÇÃO DAS UNIDADES BÁSICAS DE SAÚDE", '2', "ATENDIMENTO REALIZADO", "UN", &kCusteio},
          {"1003", "AQUISIÇÃO DE AMBULÂNCIAS", '1', "VEÍCULO ADQUIRIDO", "UN", &kInvestimento}},
         {{"COBERTURA DA ESTRATÉGIA SAÚDE DA FAMÍLIA", "%", 50, 80},
          {"MORTALIDADE INFANTIL POR MIL NASCIDOS VIVOS", "TAXA", 10, 20}},
         true, true, Lei::Plano, false, Orcamento::Dotado, false},
        {5, "INFRAESTRUTURA URBANA",
         "Pavimentar as vias urbanas e manter a iluminação pública em todos os bairros.",
         "Incluído no plano pela revisão de 2011.", 4, "15", "451",
         {{"1004", "PAVIMENTAÇÃO DE VIAS URBANAS", '1', "VIA PAVIMENTADA", "KM", &kInvestimento},
          {"2007", "MANUTENÇÃO DA ILUMINAÇÃO PÚBLICA", '2', "PONTO DE LUZ MANTIDO", "UN", &kCusteio}},
         {{"VIAS URBANAS PAVIMENTADAS", "%", 30, 60}},
         true, false, Lei::Emenda, false, Orcamento::Dotado, true},
        {6, "ENCARGOS ESPECIAIS", "Honrar os compromissos da dívida contratual e as decisões judiciais.",
         "Despesas sem contrapartida em bens ou serviços.", 5, "28", "843",
         {{"0001", "AMORTIZAÇÃO E ENCARGOS DA DÍVIDA CONTRATUAL", '3', "PARCELA PAGA", "UN", &kDivida},
          {"0002", "PAGAMENTO DE SENTENÇAS JUDICIAIS", '4', "SENTENÇA CUMPRIDA", "UN", &kSentencas}},
         {}, true, false, Lei::Plano, false, Orcamento::Dotado, true},
        {7, "RESERVA DE CONTINGÊNCIA", "Atender a passivos contingentes e a outros riscos fiscais imprevistos.",
         "Exigida pela lei de responsabilidade fiscal.", 5, "99", "999",
         {{"9001", "RESERVA DE CONTINGÊNCIA", '4', "RESERVA CONSTITUÍDA", "UN", &kReserva}},
         {}, false, false, Lei::Plano, false, Orcamento::Dotado, false},
        {8, "PROTEÇÃO SOCIAL BÁSICA",
         "Proteger os direitos da criança e do adolescente e acompanhar as famílias em situação de risco.",
         "O conselho tutelar foi instalado durante o exercício.", 1, "08", "243",
         {{"2008", "MANUTENÇÃO DO CONSELHO TUTELAR", '2', "CONSELHEIRO EM ATIVIDADE", "UN", &kConsumo}},
         {{"FAMÍLIAS ACOMPANHADAS PELO CONSELHO TUTELAR", "UN", 100, 300}},
         true, false, Lei::Plano, false, Orcamento::SoFicha, false},
        {9, "MODERNIZAÇÃO TRIBUTÁRIA", "Atualizar o cadastro imobiliário e aumentar a arrecadação própria.",
         "Excluído do plano pela revisão de 2011.", 1, "04", "129",
         {{"2009", "RECADASTRAMENTO IMOBILIÁRIO", '2', "IMÓVEL RECADASTRADO", "UN", &kCusteio}},
         {{"IMÓVEIS RECADASTRADOS", "%", 10, 30}},
         true, false, Lei::Plano, true, Orcamento::Nenhum, false},
        {10, "CIDADE DIGITAL", "Levar internet pública e gratuita às praças e escolas do município.",
         "Incluído no plano pela revisão de 2012.", 1, "04", "126",
         {{"1005", "IMPLANTAÇÃO DE REDE PÚBLICA DE INTERNET SEM FIO", '1', "PONTO DE ACESSO INSTALADO", "UN",
           &kInvestimento}},
         {{"PONTOS DE ACESSO INSTALADOS", "UN", 0, 0}},
         true, false, Lei::EmendaFutura, false, Orcamento::Nenhum, false},
    };
    return p;
}

// Codes have four digits, so the plan stops growing at this scale; the budget lines go on.
constexpr int kRepeticoesPlano = 100;

std::string codigoPrograma(int numero, int rep) {
    std::string t = std::to_string(numero + 20 * rep);
    return std::string(4 - t.size(), '0') + t;
}

// The project/activity code of an action in a repetition of the plan: the first digit
// (its kind) stays. Special operations step by 5 so they stay below 0900, which the plan
// reads as another kind.
std::string codigoProjativ(const char* base, int rep) {
    const std::string b = base;
    const long passo = b[0] == '0' ? 5 : 10;
    std::string t = std::to_string(std::stol(b.substr(1)) + passo * rep);
    return b.substr(0, 1) + std::string(3 - t.size(), '0') + t;
}

std::string nomeRepetido(const char* nome, int rep) {
    return rep == 0 ? std::string(nome) : std::string(nome) + " - DISTRITO " + std::to_string(rep + 1);
}

// Resource source of a budget line: education and health spend their earmarked sources.
const char* fonteDaLinha(const UnidadeOrc& u, const AcaoPlano& a, const ElementoDespesa& d) {
    const std::string orgao = u.orgao;
    const bool pessoal = d.categoria == '3' && d.grupo == '1';
    if (orgao == "03") return pessoal ? "0019" : a.tipo == '1' ? "0022" : "0001";
    if (orgao == "04") return pessoal ? "0014" : "0002";
    return "0000";
}

// The plan's statements, prepared once for every repetition.
struct ComandosPlano {
    explicit ComandosPlano(Transacao& t)
        : cProg(t, "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES (?, ?, ?)"),
          cAtiv(t, "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE) VALUES (?, ?, ?, ?, ?)"),
          cPpa(t,
               "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA, JUSTIF) VALUES "
               "(?, ?, ?, ?, ?, ?, ?, ?)"),
          cAlt(t, "INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (?, ?, ?)"),
          cAcao(t,
                "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, "
                "CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          cAcaoAlt(t,
                   "INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4) VALUES "
                   "(?, ?, ?, ?, ?, ?, ?)"),
          cMeta(t,
                "INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICER, "
                "INDICEF, ANO1, ANO2, ANO3, ANO4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          cMetaAlt(t,
                   "INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, INDICER, INDICEF, ANO1, ANO2, ANO3, "
                   "ANO4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)") {}
    Comando cProg, cAtiv, cPpa, cAlt, cAcao, cAcaoAlt, cMeta, cMetaAlt;
};

// The multi-year plan: its laws, then its programmes with their actions and indicators,
// repeated per district as the scale grows.
class PlanoPlurianual : Secao {
public:
    PlanoPlurianual(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd)
        : Secao(t, exec, op), rnd(rnd) {}

    void inserir() {
        inserirLeis();
        ComandosPlano c(t);
        const int repeticoesPlano = std::min(op.escala, kRepeticoesPlano);
        for (int rep = 0; rep < repeticoesPlano; ++rep) {
            int acao = 0, meta = 0;
            for (const ProgramaPlano& p : programasPlano()) {
                if (rep > 0 && !p.repete) continue;
                inserirPrograma(c, p, rep, acao, meta);
            }
        }
    }

private:
    // The plan's law and two amendment laws, one in force since June of last year, the
    // other only from July of the exercise.
    void inserirLeis() {
        Comando c(t,
                  "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTENVIO, DTAPROV, "
                  "DTPUBL, DTINIALT) VALUES (?, 'PPA', ?, ?, ?, ?, ?, ?, ?, ?)");
        exec(c, {1, "NV", "1.102/" + std::to_string(ano - 3), ano - 2, ano + 1, Data(ano - 3, 8, 31),
                 Data(ano - 3, 11, 20), Data(ano - 3, 11, 25), Data(ano - 2, 1, 1)});
        exec(c, {2, "IN", "1.187/" + std::to_string(ano - 1), ano - 2, ano + 1, Data(ano - 1, 3, 15),
                 Data(ano - 1, 5, 10), Data(ano - 1, 5, 20), Data(ano - 1, 6, 1)});
        exec(c, {3, "IN", "1.240/" + std::to_string(ano), ano - 2, ano + 1, Data(ano, 4, 2), Data(ano, 6, 5),
                 Data(ano, 6, 12), Data(ano, 7, 1)});
    }

    // A programme in a repetition of the plan; `acao` and `meta` number the repetition's
    // actions and indicators.
    void inserirPrograma(ComandosPlano& c, const ProgramaPlano& p, int rep, int& acao, int& meta) {
        const int codprog = (rep + 1) * 100 + p.numero;  // the plan's key, unlike the programme code
        const int lei = static_cast<int>(p.lei);
        const std::string lanc = p.lei == Lei::Plano ? "NV" : "IN";
        exec(c.cProg, {codigoPrograma(p.numero, rep), nomeRepetido(p.nome, rep), p.objetivo});
        exec(c.cPpa, {codprog, codigoPrograma(p.numero, rep), lanc, lei, p.ppa ? "S" : "N", p.ldo ? "S" : "N",
                      p.orcamento == Orcamento::Nenhum ? "N" : "S", p.justificativa});
        if (p.excluido) exec(c.cAlt, {codprog, 2, "EX"});
        const UnidadeOrc& u = unidadesOrcamentarias()[p.unidade];
        for (const AcaoPlano& a : p.acoes) inserirAcao(c, u, a, rep, codprog, (rep + 1) * 100 + ++acao, lei, lanc);
        for (const MetaPlano& m : p.metas) inserirMeta(c, m, rep, codprog, (rep + 1) * 100 + ++meta, lei, lanc);
    }

    void inserirAcao(ComandosPlano& c, const UnidadeOrc& u, const AcaoPlano& a, int rep, int codprog, int codacao,
                     int lei, const std::string& lanc) {
        exec(c.cAtiv, {codigoProjativ(a.projativ, rep), nomeRepetido(a.nome, rep), std::string(1, a.tipo),
                       a.indicador, a.unidade});
        exec(c.cAcao, {codacao, codprog, codigoProjativ(a.projativ, rep), u.empresa, u.poder, u.orgao, u.unidade,
                       lanc, lei, rnd.valor(20000, 1500000), rnd.valor(20000, 1500000), rnd.valor(20000, 1500000),
                       rnd.valor(20000, 1500000)});
        if (a.emenda == 'A')
            exec(c.cAcaoAlt, {codacao, 2, "AL", centavos(0), centavos(0), rnd.valor(10000, 200000),
                              rnd.valor(10000, 200000)});
        if (a.emenda == 'X') exec(c.cAcaoAlt, {codacao, 3, "EX", centavos(0), centavos(0), centavos(0), centavos(0)});
    }

    void inserirMeta(ComandosPlano& c, const MetaPlano& m, int rep, int codprog, int codmeta, int lei,
                     const std::string& lanc) {
        // Reference index, then a steady rise to the final one over the four years.
        const long ref = rnd.entre(m.de * 100, m.ate * 100);
        const long passo = rnd.entre(0, 250);
        exec(c.cMeta, {codmeta, codprog, nomeRepetido(m.descricao, rep), m.unidade, lanc, lei, centavos(ref),
                       centavos(ref + 4 * passo), centavos(ref + passo), centavos(ref + 2 * passo),
                       centavos(ref + 3 * passo), centavos(ref + 4 * passo)});
        if (m.emendada) {
            exec(c.cMetaAlt, {codmeta, 2, "AL", centavos(0), centavos(500), centavos(0), centavos(0), centavos(200),
                              centavos(300)});
            exec(c.cMetaAlt, {codmeta, 3, "AL", centavos(0), centavos(150), centavos(0), centavos(0), centavos(0),
                              centavos(150)});
        }
    }

    Sorteio& rnd;
};

// The budget law (DESORC) and its distribution in budget lines (DESDIS), one line per
// action and expense element. The budget keeps growing with the scale after the plan
// stops: the later repetitions open more lines on the same actions.
class LeiOrcamentaria : Secao {
public:
    LeiOrcamentaria(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd)
        : Secao(t, exec, op),
          rnd(rnd),
          co(t,
             "INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
             "PROJATIV, CATEC, FONCODIGO, DOTAC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          cd(t,
             "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
             "PROJATIV, ACAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONCODIGO, DOTAC, EXTRA, "
             "BALCO, BALCO_TCE, COD_TCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '00', ?, ?, 'N', "
             "?, ?, ?)") {}

    Cronograma inserir() {
        const int repeticoesPlano = std::min(op.escala, kRepeticoesPlano);
        for (int r = 0; r < op.escala; ++r) {
            const int rep = r % repeticoesPlano;
            for (const ProgramaPlano& p : programasPlano()) {
                if ((r > 0 && !p.repete) || p.orcamento == Orcamento::Nenhum) continue;
                for (const AcaoPlano& a : p.acoes)
                    for (const char* codigo : *a.elementos) inserirLinha(p, a, elementoDe(codigo), rep);
            }
        }
        inserirLinhasDoAno();
        return cronograma;
    }

private:
    // The line of an action and expense element in a repetition, its appropriation in the
    // budget law, and its share in the disbursement schedule.
    void inserirLinha(const ProgramaPlano& p, const AcaoPlano& a, const ElementoDespesa& d, int rep) {
        const UnidadeOrc& u = unidadesOrcamentarias()[p.unidade];
        const std::string programa = codigoPrograma(p.numero, rep);
        const std::string projativ = codigoProjativ(a.projativ, rep);
        const std::string catec = catecDe(d, "00");
        const char* fonte = fonteDaLinha(u, a, d);
        const Decimal dotac =
            p.orcamento == Orcamento::SoFicha ? centavos(0) : rnd.valor(5000, 900000);
        if (p.orcamento == Orcamento::Dotado)
            exec(co, {u.empresa, u.poder, u.orgao, u.unidade, codloDe(u), p.funcao, p.subfuncao,
                      programa, projativ, catec, fonte, dotac});
        const bool pessoal = d.categoria == '3' && d.grupo == '1';
        exec(cd, {++ficha, u.empresa, u.poder, u.orgao, u.unidade, codloDe(u), p.funcao, p.subfuncao,
                  programa, projativ, projativ, catec, std::string(1, d.categoria),
                  std::string(1, d.grupo), d.modalidade, d.elemento, fonte, dotac,
                  pessoal ? "311110" : "332110", d.codigo, d.codigo});
        cronograma.somar({u.empresa, u.poder, u.orgao, u.unidade, codloDe(u), projativ, d.categoria,
                          d.grupo, fonte},
                         dotac.valor);
    }

    // Lines opened during the year by additional credits, without an initial
    // appropriation: each month from February one per repetition, under the
    // Prefeitura's actions, on the agreements' source. The month's appropriation file
    // sends the lines added in it.
    void inserirLinhasDoAno() {
        Comando cn(t,
                   "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
                   "PROJATIV, ACAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONCODIGO, DOTAC, EXTRA, "
                   "BALCO, BALCO_TCE, COD_TCE, DT_INSERIR) SELECT CAST(? AS INTEGER), EMPRESA, PODER, ORGAO, UNIDADE, CODLO, "
                   "FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                   "DESDOBRO, '0022', 0, EXTRA, BALCO, BALCO_TCE, COD_TCE, ? FROM DESDIS WHERE FICHA = ?");
        Comando modelos(t, "SELECT FICHA FROM DESDIS WHERE EMPRESA = 1 AND FONCODIGO <> '0022' ORDER BY FICHA");
        std::vector<int> fichas;
        modelos.abrir();
        while (modelos.proxima()) fichas.push_back(static_cast<int>(modelos[0].inteiro()));
        int aberta = 0;
        for (int r = 0; r < op.escala && !fichas.empty(); ++r)
            for (int mes = 2; mes <= 12; ++mes, ++aberta)
                exec(cn, {800000 + aberta, Data(ano, mes, 1 + (aberta * 11) % 28),
                          fichas[static_cast<std::size_t>(aberta * 7) % fichas.size()]});
    }

    Sorteio& rnd;
    Comando co, cd;
    int ficha = 0;
    Cronograma cronograma;
};

}  // namespace

// Revenue items of each entity that collects revenue; the forecast of each goes on to the
// monthly collection targets.
std::vector<Previsao> inserirItensReceita(Transacao& t, Gravador& exec, Sorteio& rnd) {
    std::vector<Previsao> previsoes;
    Comando ct(t, "INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)");
    for (const ItemReceita& r : receitas()) exec(ct, {r.codre, r.nome});
    Comando c(t,
              "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, EXTRA, FONCODIGO, "
              "TOTOR) VALUES (?, ?, ?, ?, ?, ?, 'S', 'N', ?, ?)");
    for (const Ent& e : entidades()) {
        if (e.empresa == 2 || e.codaudesp == 0) continue;  // the chamber collects no revenue
        for (const ItemReceita& r : receitas()) {
            const Decimal totor = rnd.valor(10000, 5000000);
            const int ficha = static_cast<int>(previsoes.size()) + 1;
            // The court code as the court's table writes it; the older form stays beside it.
            exec(c, {ficha, e.empresa, r.codre, r.balco, r.tce, digitos(r.tce), r.fonte, totor});
            previsoes.push_back({ficha, r.codre, totor});
        }
    }
    return previsoes;
}

void inserirPlanoPlurianual(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd) {
    PlanoPlurianual(t, exec, op, rnd).inserir();
}

Cronograma inserirOrcamento(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd) {
    return LeiOrcamentaria(t, exec, op, rnd).inserir();
}

}  // namespace siga::demo
