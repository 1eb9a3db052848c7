#include "generation/listas_ppa.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "database/erro.h"
#include "format/funcoes.h"
#include "format/utf8.h"

namespace siga::generation {

namespace {

using database::Comando;
using database::Valor;

// List fields hold at most this many characters.
std::string corta(std::string_view texto, std::size_t caracteres) {
    return std::string(format::primeirosCaracteres(texto, caracteres));
}

// Plan amounts are NUMERIC(15,2): they are added exactly, in cents, and become double only
// in the list. A null sum counts as zero.
std::int64_t emCentavos(const Valor& v) {
    if (v.nulo()) return 0;
    const format::Decimal d = v.decimal();
    std::int64_t x = d.valor;
    if (d.escala <= 2) {
        for (int e = d.escala; e < 2; ++e) x *= 10;
        return x;
    }
    std::int64_t f = 1;
    for (int e = 2; e < d.escala; ++e) f *= 10;
    std::int64_t q = x / f, r = x % f;
    if (2 * (r < 0 ? -r : r) >= f) q += (x < 0 ? -1 : 1);
    return q;
}

double emReais(std::int64_t centavos) { return static_cast<double>(centavos) / 100.0; }

// The four yearly columns of a statement, resolved once.
struct ColunasAnos {
    database::Coluna ano1, ano2, ano3, ano4;
    explicit ColunasAnos(const Comando& q)
        : ano1(q.coluna("ANO1")), ano2(q.coluna("ANO2")), ano3(q.coluna("ANO3")), ano4(q.coluna("ANO4")) {}
};

// ANO1 + ANO2 + ANO3 + ANO4 of a sum row, in cents.
std::int64_t somaDosAnos(const Comando& q, const ColunasAnos& c) {
    return emCentavos(q[c.ano1]) + emCentavos(q[c.ano2]) + emCentavos(q[c.ano3]) + emCentavos(q[c.ano4]);
}

// The programme value as the database reads a quoted number compared with an integer key:
// blanks around it, an optional sign, digits. Anything else names no programme.
std::optional<std::int64_t> chaveDoPrograma(std::string_view programa) {
    std::string_view s = format::apara(programa);
    std::string_view digitos = s;
    if (!digitos.empty() && (digitos.front() == '+' || digitos.front() == '-')) digitos.remove_prefix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);  // from_chars takes only "-"
    if (digitos.empty() || !std::all_of(digitos.begin(), digitos.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// 1 January of the exercise year kept in the client record; nothing when the record is
// missing or its year is not a four-digit year.
std::optional<format::Data> inicioDoExercicio(database::Transacao& t) {
    Comando q(t, "SELECT CADCLI.MEXER FROM CADCLI");
    const auto MEXER = q.coluna("MEXER");
    q.abrir();
    std::optional<std::string> mexer;
    while (q.proxima()) {
        if (mexer) {
            q.fechar();
            throw database::ErroBanco(
                "O cadastro do cliente (CADCLI) tem mais de um exercício; não é possível saber o ano das ações do PPA.");
        }
        mexer = q[MEXER].texto();
    }
    if (!mexer) return std::nullopt;
    const std::string_view ano = format::apara(*mexer);
    if (ano.size() != 4 || !std::all_of(ano.begin(), ano.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int a = std::stoi(std::string(ano));
    if (a < 1) return std::nullopt;
    return format::Data(a, 1, 1);
}

// The module flag column, taken from the fixed list only.
std::string_view colunaDoModulo(std::string_view modulo) {
    for (std::string_view m : MODULOS_PPA)
        if (m == modulo) return m;
    throw std::invalid_argument("Módulo do PPA desconhecido: \"" + std::string(modulo) +
                                "\" (aceitos: PPA, LDO, LOA).");
}

// Programmes: the unchanged rows, then those brought in by a law in force; neither when an
// amendment in force excludes them. Within each half, by programme code. The first action
// of a programme is the one with the lowest key, for the entity and the place alike.
std::string sqlProgramas(std::string_view modulo) {
    const std::string m(modulo);
    return "SELECT A.CODPROG,A.PROGRAMA,B.NOME, CAST(SUBSTRING(B.OBJETIVO FROM 1 FOR 250) AS VARCHAR(250)) AS \"OBJETIVO\", "
           "CAST(SUBSTRING(A.JUSTIF FROM 1 FOR 250) AS VARCHAR(250)) AS \"JUSTIF\", "
           "(SELECT FIRST 1 Z.EMPRESA FROM PPA_ACOES Z WHERE Z.CODPROG = A.CODPROG ORDER BY Z.CODACAO) AS EMPRESA, "
           "(SELECT FIRST 1 Z.PODER||Z.ORGAO||Z.UNIDADE FROM PPA_ACOES Z WHERE Z.CODPROG = A.CODPROG ORDER BY Z.CODACAO) AS LOCAL, "
           "1 AS METADE "
           "FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA "
           "WHERE A.TIPO_LANC = 'NV' AND A." + m + " = 'S' "
           "AND A.CODPROG NOT IN (SELECT Y.CODPROG FROM PPA_PROGALT Y WHERE Y.codlei IN (SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE DTINIALT <= ?) AND Y.SITUACAO = 'EX')\n"
           "UNION ALL\n"
           "SELECT A.CODPROG,A.PROGRAMA,B.NOME, CAST(SUBSTRING(B.OBJETIVO FROM 1 FOR 250) AS VARCHAR(250)) AS \"OBJETIVO\", "
           "CAST(SUBSTRING(A.JUSTIF FROM 1 FOR 250) AS VARCHAR(250)) AS \"JUSTIF\", "
           "(SELECT FIRST 1 Z.EMPRESA FROM PPA_ACOES Z WHERE Z.CODPROG = A.CODPROG ORDER BY Z.CODACAO) AS EMPRESA, "
           "(SELECT FIRST 1 Z.PODER||Z.ORGAO||Z.UNIDADE FROM PPA_ACOES Z WHERE Z.CODPROG = A.CODPROG ORDER BY Z.CODACAO) AS LOCAL, "
           "2 AS METADE "
           "FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA "
           "WHERE A.TIPO_LANC = 'IN' AND A." + m + " = 'S' "
           "AND A.CODLEI IN (SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE PPA_CADASTRO.DTINIALT <= ?) "
           "AND A.CODPROG NOT IN (SELECT Y.CODPROG FROM PPA_PROGALT Y WHERE Y.codlei IN (SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE DTINIALT <=?) AND Y.SITUACAO = 'EX')\n"
           "ORDER BY 8, 2, 1";
}

// The yearly amounts of every programme's actions, one statement per source. Actions
// brought in by a law in force:
constexpr const char* kSomaAcoesIn =
    "select a.codprog, sum(a.ano1) as ano1, sum(a.ano2) as ano2, sum(a.ano3) as ano3, sum(a.ano4) as ano4 "
    "from ppa_acoes a where a.tipo_lanc = 'IN' "
    "and a.codacao not in (select ppa_acaoalt.codacao from ppa_acaoalt where ppa_acaoalt.situacao = 'EX' and ppa_acaoalt.codlei in (select ppa_cadastro.codlei from ppa_cadastro where ppa_cadastro.dtinialt <= ?)) "
    "and a.codlei in (select ppa_cadastro.codlei from ppa_cadastro where ppa_cadastro.dtinialt <= ?) "
    "group by a.codprog";

// Unchanged actions:
constexpr const char* kSomaAcoesNv =
    "select a.codprog, sum(a.ano1) as ano1, sum(a.ano2) as ano2, sum(a.ano3) as ano3, sum(a.ano4) as ano4 "
    "from ppa_acoes a where a.tipo_lanc = 'NV' "
    "and a.codacao not in (select ppa_acaoalt.codacao from ppa_acaoalt where ppa_acaoalt.situacao = 'EX' and ppa_acaoalt.codlei in (select ppa_cadastro.codlei from ppa_cadastro where ppa_cadastro.dtinialt <= ?)) "
    "group by a.codprog";

// Amendments in force of the actions (whatever the way the action came in):
constexpr const char* kSomaAlteracoes =
    "select b.codprog, sum(a.ano1) as ano1, sum(a.ano2) as ano2, sum(a.ano3) as ano3, sum(a.ano4) as ano4 "
    "from ppa_acaoalt a inner join ppa_acoes b on b.codacao = a.codacao "
    "where a.codacao not in (select ppa_acaoalt.codacao from ppa_acaoalt where ppa_acaoalt.situacao = 'EX' and ppa_acaoalt.codlei in (select ppa_cadastro.codlei from ppa_cadastro where ppa_cadastro.dtinialt <= ?)) "
    "and a.codlei in (select ppa_cadastro.codlei from ppa_cadastro where ppa_cadastro.dtinialt <= ?) "
    "group by b.codprog";

// Indicators of every programme: unchanged rows and rows of a law in force, unless an
// amendment in force excludes the indicator.
constexpr const char* kMetas =
    "SELECT A.CODPROG, A.CODMETA, A.DESCRICAO, A.UNIDADE, COALESCE(SUM(A.INDICER),0) AS INDICER, "
    "COALESCE(SUM(A.INDICEF),0) AS INDICEF, COALESCE(SUM(A.ANO1),0) AS ANO1, COALESCE(SUM(A.ANO2),0) AS ANO2, "
    "COALESCE(SUM(A.ANO3),0) AS ANO3, COALESCE(SUM(A.ANO4),0) AS ANO4 "
    "FROM PPA_METAS A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG "
    "WHERE (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND A.CODLEI IN (SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE PPA_CADASTRO.DTINIALT <= ?))) "
    "AND A.CODMETA NOT IN (SELECT Z.CODMETA FROM PPA_METAALT Z WHERE Z.CODLEI IN (SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE PPA_CADASTRO.DTINIALT <= ? ) AND Z.SITUACAO = 'EX') "
    "GROUP BY A.CODPROG, A.CODMETA, A.DESCRICAO, A.UNIDADE "
    "ORDER BY A.CODPROG, A.CODMETA, A.DESCRICAO, A.UNIDADE";

// Amendments in force of every indicator.
constexpr const char* kAlteracoesMetas =
    "SELECT A.CODMETA, COALESCE(SUM(A.INDICER),0) AS INDICER, COALESCE(SUM(A.INDICEF),0) AS INDICEF, "
    "COALESCE(SUM(A.ANO1),0) AS ANO1, COALESCE(SUM(A.ANO2),0) AS ANO2, COALESCE(SUM(A.ANO3),0) AS ANO3, "
    "COALESCE(SUM(A.ANO4),0) AS ANO4 FROM PPA_METAALT A "
    "WHERE A.CODLEI IN (SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE PPA_CADASTRO.DTINIALT <= ?) "
    "AND A.CODMETA NOT IN (SELECT Z.CODMETA FROM PPA_METAALT Z WHERE Z.SITUACAO = 'EX' AND Z.CODLEI IN (SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE PPA_CADASTRO.DTINIALT <= ?)) "
    "GROUP BY A.CODMETA";

// Actions of the programmes flagged for the budget guidelines law, by project/activity code
// and, within a code, by action key.
constexpr const char* kAcoes =
    "SELECT A.CODACAO, A.PROJATIV, B.NOME, B.INDICADOR, B.UNIDADE FROM PPA_ACOES A "
    "INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG "
    "WHERE A.TIPO_LANC = 'NV' AND C.LDO = 'S' "
    "AND A.CODACAO NOT IN (SELECT Z.CODACAO FROM PPA_ACAOALT Z WHERE Z.SITUACAO = 'EX' AND Z.CODLEI IN (SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE PPA_CADASTRO.DTINIALT <= ?))\n"
    "UNION\n"
    "SELECT A.CODACAO, A.PROJATIV, B.NOME, B.INDICADOR, B.UNIDADE FROM PPA_ACOES A "
    "INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG "
    "WHERE A.TIPO_LANC = 'IN' AND C.LDO = 'S' "
    "AND A.CODLEI IN (SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE PPA_CADASTRO.DTINIALT <= ?) "
    "AND A.CODACAO NOT IN (SELECT Z.CODACAO FROM PPA_ACAOALT Z WHERE Z.SITUACAO = 'EX' AND Z.CODLEI IN (SELECT PPA_CADASTRO.CODLEI FROM PPA_CADASTRO WHERE PPA_CADASTRO.DTINIALT <= ?)) "
    "ORDER BY 2 ASC, 1 ASC";

}  // namespace

struct ListasPpa::CacheMetas {
    format::Data data;
    // By programme key, in list order; CODPROG is filled when a programme is asked for.
    std::unordered_map<std::int64_t, std::vector<MetaPpa>> porPrograma;
};

std::string tipoAcaoDoProjativ(std::string_view projativ) {
    if (projativ.empty()) return {};
    const char primeiro = projativ[0];
    const bool segundoNove = projativ.size() > 1 && projativ[1] == '9';
    if (primeiro == '0' && !segundoNove) return "3";
    if (primeiro == '1') return "1";
    if (primeiro == '2') return "2";
    if (primeiro == '9') return "4";
    if (primeiro == '0') return "4";  // "09..."
    return {};
}

void ListasPpa::CARREGA_PROGRAMAS_PPA(std::string_view modulo, const format::Data& data) {
    programas_.clear();
    const std::string_view coluna = colunaDoModulo(modulo);
    const Valor d(data);

    // Totals of every programme first, so each row is complete when it enters the list.
    std::unordered_map<std::int64_t, std::int64_t> totais;
    auto somar = [&](const char* sql, const std::vector<Valor>& parametros) {
        Comando q(t_, sql);
        const auto CODPROG = q.coluna("CODPROG");
        const ColunasAnos anos(q);
        q.abrir(parametros);
        while (q.proxima()) {
            const auto codprog = q[CODPROG].inteiroOuNulo();
            if (codprog) totais[*codprog] += somaDosAnos(q, anos);
        }
    };
    somar(kSomaAcoesIn, {d, d});
    somar(kSomaAcoesNv, {d});
    somar(kSomaAlteracoes, {d, d});

    Comando q(t_, sqlProgramas(coluna));
    const auto CODPROG = q.coluna("CODPROG"), PROGRAMA = q.coluna("PROGRAMA"), NOME = q.coluna("NOME"),
               OBJETIVO = q.coluna("OBJETIVO"), JUSTIF = q.coluna("JUSTIF"), LOCAL = q.coluna("LOCAL"),
               EMPRESA = q.coluna("EMPRESA");
    q.abrir({d, d, d});
    while (q.proxima()) {
        ProgramaPpa p;
        p.CODPROG = q[CODPROG].inteiro();
        p.PROGRAMA = corta(q[PROGRAMA].texto(), 4);
        p.NOMEPROGRAMA = corta(q[NOME].texto(), 100);
        p.OBJETIVO = corta(q[OBJETIVO].texto(), 255);
        p.JUSTIFICATIVA = corta(q[JUSTIF].texto(), 255);
        p.LOCAL = corta(q[LOCAL].texto(), 6);
        p.EMPRESA = q[EMPRESA].inteiroOuNulo();
        const auto it = totais.find(p.CODPROG);
        p.TOTALPROG = it == totais.end() ? 0.0 : emReais(it->second);
        programas_.push_back(std::move(p));
    }
}

void ListasPpa::CARREGA_INDICADORES_PPA(std::string_view programa, const format::Data& data) {
    metas_.clear();
    const std::optional<std::int64_t> chave = chaveDoPrograma(programa);
    if (!chave) return;

    if (!cacheMetas_ || cacheMetas_->data != data) {
        // Every programme's indicators at this date in two statements; the run asks for
        // them programme by programme.
        auto cache = std::make_shared<CacheMetas>();
        cache->data = data;
        const Valor d(data);

        std::unordered_map<std::int64_t, std::array<std::int64_t, 6>> alteracoes;
        Comando qa(t_, kAlteracoesMetas);
        const auto aCODMETA = qa.coluna("CODMETA"), aINDICER = qa.coluna("INDICER"), aINDICEF = qa.coluna("INDICEF");
        const ColunasAnos aAnos(qa);
        qa.abrir({d, d});
        while (qa.proxima()) {
            const auto codmeta = qa[aCODMETA].inteiroOuNulo();
            if (!codmeta) continue;
            alteracoes[*codmeta] = {emCentavos(qa[aINDICER]), emCentavos(qa[aINDICEF]), emCentavos(qa[aAnos.ano1]),
                                    emCentavos(qa[aAnos.ano2]), emCentavos(qa[aAnos.ano3]), emCentavos(qa[aAnos.ano4])};
        }

        Comando q(t_, kMetas);
        const auto CODMETA = q.coluna("CODMETA"), DESCRICAO = q.coluna("DESCRICAO"), UNIDADE = q.coluna("UNIDADE"),
                   INDICER = q.coluna("INDICER"), INDICEF = q.coluna("INDICEF"), CODPROG = q.coluna("CODPROG");
        const ColunasAnos anos(q);
        q.abrir({d, d});
        while (q.proxima()) {
            MetaPpa m;
            const auto codmeta = q[CODMETA].inteiroOuNulo();
            m.CODMETA = codmeta.value_or(0);
            m.INDICADOR = corta(q[DESCRICAO].texto(), 255);
            m.UNIDADEMEDIDA = corta(q[UNIDADE].texto(), 5);
            std::array<std::int64_t, 6> alt{};
            if (codmeta) {
                const auto it = alteracoes.find(*codmeta);
                if (it != alteracoes.end()) alt = it->second;
            }
            m.INDICER = emReais(emCentavos(q[INDICER]) + alt[0]);
            m.INDICEF = emReais(emCentavos(q[INDICEF]) + alt[1]);
            m.ANO1 = emReais(emCentavos(q[anos.ano1]) + alt[2]);
            m.ANO2 = emReais(emCentavos(q[anos.ano2]) + alt[3]);
            m.ANO3 = emReais(emCentavos(q[anos.ano3]) + alt[4]);
            m.ANO4 = emReais(emCentavos(q[anos.ano4]) + alt[5]);
            cache->porPrograma[q[CODPROG].inteiro()].push_back(std::move(m));
        }
        cacheMetas_ = std::move(cache);
    }

    const auto it = cacheMetas_->porPrograma.find(*chave);
    if (it == cacheMetas_->porPrograma.end()) return;
    for (MetaPpa m : it->second) {
        m.CODPROG = std::string(programa);
        metas_.push_back(std::move(m));
    }
}

void ListasPpa::CARREGA_ACOES_PPA() {
    acoes_.clear();
    const std::optional<format::Data> inicio = inicioDoExercicio(t_);
    if (!inicio) return;
    const Valor d(*inicio);

    std::unordered_set<std::string> vistos;
    Comando q(t_, kAcoes);
    const auto PROJATIV = q.coluna("PROJATIV"), CODACAO = q.coluna("CODACAO"), NOME = q.coluna("NOME"),
               INDICADOR = q.coluna("INDICADOR"), UNIDADE = q.coluna("UNIDADE");
    q.abrir({d, d, d});
    while (q.proxima()) {
        AcaoPpa a;
        a.PROJATIV = corta(q[PROJATIV].texto(), 4);
        // The first action of a project/activity code stands for the code.
        if (!vistos.insert(a.PROJATIV).second) continue;
        a.CODACAO = q[CODACAO].inteiro();
        a.NOME = corta(q[NOME].texto(), 100);
        a.TIPOACAO = tipoAcaoDoProjativ(a.PROJATIV);
        a.INDICADOR = corta(q[INDICADOR].texto(), 100);
        a.UNIDADEMEDIDA = corta(q[UNIDADE].texto(), 5);
        acoes_.push_back(std::move(a));
    }
}

}  // namespace siga::generation
