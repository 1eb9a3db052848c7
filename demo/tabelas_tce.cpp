// The files beside the database: the court's tables (chart of accounts, revenue and
// expense items, resource sources) and the budget guidelines law's annexes.
#include "construtor.h"
#include "courttables/datapacket.h"

namespace fs = std::filesystem;

namespace siga::demo {

using courttables::Campo;
using courttables::campoInteiro;
using courttables::campoReal;
using courttables::campoTexto;
using courttables::PacoteDados;

namespace {

// Builds a packet with the given field list and no rows. Every row pushed later must give its
// values in the same order as these fields.
PacoteDados pacote(std::vector<Campo> campos) {
    PacoteDados p;
    p.campos = std::move(campos);
    return p;
}

// Real fields carry the Decimal's own text form, so the packet stores the text that Decimal::texto
// produces.
std::string real(const Decimal& d) { return d.texto(); }

// The court's chart of accounts: the accounts of the local chart it holds.
void tabelaPlanoContas(const fs::path& td, const std::string& a) {
    // Only accounts flagged naTabelaTce are written. TIPO is "S" for an account of type 'A' and
    // "N" for any other type, and SEQ is the account's seq written as decimal text. Each row lines
    // up with the five fields: year, court code, title, seq, type.
    PacoteDados plano = pacote({campoTexto("ANO", 4), campoTexto("CODIGO", 30), campoTexto("DESCRICAO", 255),
                                campoInteiro("SEQ"), campoTexto("TIPO", 1)});
    for (const Conta& k : planoDeContas())
        if (k.naTabelaTce)
            plano.linhas.push_back({a, k.codigoTce, std::string(k.titulo), std::to_string(k.seq),
                                std::string(k.tipo == 'A' ? "S" : "N")});
    // The output file name is fixed and does not follow the year a, which only fills the ANO
    // column.
    courttables::gravarPacoteDados(plano, td / "PLANO_CONTAS_2012_BA.XML");
}

// The court's revenue items, each under its heading.
void tabelaReceita(const fs::path& td, const std::string& a) {
    PacoteDados rec = pacote({campoTexto("ANO", 4), campoTexto("CODIGO", 30), campoTexto("DESCRICAO", 255),
                              campoTexto("TIPO", 1)});
    for (const ItemReceita& r : receitas()) {
        // The heading code is the first four characters of c followed by "0000". For example, c =
        // "11125000" gives pai = "11120000". A c shorter than four characters is used whole before
        // the "0000".
        const std::string c = digitos(r.tce);
        // The heading of each item (its first four digits), which takes no postings.
        const std::string pai = c.substr(0, 4) + "0000";
        bool existe = false;
        // A linear scan over the rows written so far. The heading row is added only by the first
        // item under it, so it takes that item's name after "RECEITAS " and TIPO "N". Later items
        // that share the heading skip it.
        for (const auto& l : rec.linhas) existe = existe || (l[1] && *l[1] == pai);
        if (!existe) rec.linhas.push_back({a, pai, std::string("RECEITAS ") + r.nome, std::string("N")});
        // The item itself always follows its heading check, with TIPO "S". This keeps each heading
        // ahead of its first item in the file.
        rec.linhas.push_back({a, c, std::string(r.nome), std::string("S")});
    }
    courttables::gravarPacoteDados(rec, td / "ESP_RECEITA_2012_BA.XML");
}

// The court's expense elements and the unfoldings it knows.
void tabelaDespesa(const fs::path& td, const std::string& a) {
    PacoteDados desp = pacote({campoTexto("ANO", 4), campoTexto("CODIGO", 30), campoTexto("DESCRICAO", 255),
                               campoTexto("TIPO", 1)});
    for (const ElementoDespesa& d : despesas()) {
        // The element is written with its code passed through digitos and TIPO "S". Its unfoldings
        // are pushed right after it, so each element's children follow it directly in the file.
        desp.linhas.push_back({a, digitos(d.codigo), std::string(d.nome), std::string("S")});
        // The whole unfolding list is scanned for every element. A match needs the court flag and
        // an elemento text equal to d.codigo as given, not its digitos form. The row's code comes
        // from catecDe.
        for (const Desdobro& x : desdobros())
            if (x.naTabelaTce && std::string(x.elemento) == d.codigo)
                desp.linhas.push_back({a, catecDe(d, x.desdobro), std::string(x.nome), std::string("S")});
    }
    courttables::gravarPacoteDados(desp, td / "ESP_DESPESA_2012_BA.XML");
}

void tabelaFontes(const fs::path& td, const std::string& a) {
    // Unlike the other tables, CODIGO is an integer field here, and the description is limited to
    // 80 characters.
    PacoteDados fon = pacote({campoTexto("ANO", 4), campoInteiro("CODIGO"), campoTexto("DESCRICAO", 80)});
    for (const FonteTce& f : fontesTce())
        fon.linhas.push_back({a, std::to_string(f.codigo), std::string(f.descricao)});
    courttables::gravarPacoteDados(fon, td / "FONTE_RECURSO_2012_BA.XML");
}

// The fiscal risks and the measures against them.
void anexoRiscos(const fs::path& dados, const std::string& a, const std::string& anterior, Sorteio& rnd) {
    // SQL and TOT are written empty on every row of this annex.
    PacoteDados riscos = pacote({campoInteiro("COD"), campoTexto("DESC1", 50), campoReal("VANO1"),
                                 campoTexto("DESC2", 50), campoReal("VANO2"), campoInteiro("ANO"),
                                 campoTexto("SQL", 256), campoTexto("TOT", 256)});
    static const char* r1[] = {"DEMANDAS JUDICIAIS", "DÍVIDAS EM PROCESSO DE RECONHECIMENTO", "FRUSTRAÇÃO DE ARRECADAÇÃO"};
    static const char* r2[] = {"ABERTURA DE CRÉDITOS ADICIONAIS", "REDUÇÃO DE DESPESAS DISCRICIONÁRIAS",
                               "LIMITAÇÃO DE EMPENHO"};
    // Row i pairs risk r1[i] with measure r2[i] under code i+1. A braced initializer list
    // evaluates left to right, so the two values are drawn from rnd in field order. A given rnd
    // state therefore yields the same file.
    for (int i = 0; i < 3; ++i)
        riscos.linhas.push_back({std::to_string(i + 1), std::string(r1[i]), real(rnd.valor(10000, 200000)),
                                 std::string(r2[i]), real(rnd.valor(10000, 200000)), a, std::string(), std::string()});
    // A row for the year before that repeats code 1. It stands for an earlier law's row kept in
    // the annex beside the exercise's rows.
    riscos.linhas.push_back({std::string("1"), std::string("DEMANDAS JUDICIAIS"), real(rnd.valor(10000, 200000)),
                             std::string("ABERTURA DE CRÉDITOS ADICIONAIS"), real(rnd.valor(10000, 200000)), anterior,
                             std::string(), std::string()});
    courttables::gravarPacoteDados(riscos, dados / "LDORISCO.XML");
}

// The revenue waivers and their compensation.
void anexoRenuncia(const fs::path& dados, const std::string& a, const std::string& anterior, Sorteio& rnd) {
    PacoteDados ren = pacote({campoInteiro("ANO"), campoTexto("SQL", 256), campoTexto("TOT", 256), campoInteiro("COD"),
                              campoTexto("SETOR", 50), campoTexto("TRIBUTO", 50), campoReal("VANO1"),
                              campoReal("VANO2"), campoReal("VANO3"), campoTexto("COMPE", 15)});
    static const char* setores[] = {"INDÚSTRIA", "COMÉRCIO", "SERVIÇOS"};
    static const char* tributos[] = {"ISS", "IPTU", "TAXA DE LICENÇA"};
    // Codes 1 to 3, with sector and tax paired by index. Each row draws three values in
    // VANO1..VANO3 order, and the compensation text is the same on every row.
    for (int i = 0; i < 3; ++i)
        ren.linhas.push_back({a, std::string(), std::string(), std::to_string(i + 1), std::string(setores[i]),
                              std::string(tributos[i]), real(rnd.valor(5000, 80000)), real(rnd.valor(5000, 80000)),
                              real(rnd.valor(5000, 80000)), std::string("AUMENTO DE BASE")});
    // A waiver that starts only next year: nothing is waived in the exercise.
    ren.linhas.push_back({a, std::string(), std::string(), std::string("4"), std::string("AGRICULTURA FAMILIAR"),
                          std::string("ITBI"), real(Decimal{0, 2}), real(rnd.valor(5000, 80000)),
                          real(rnd.valor(5000, 80000)), std::string("AUMENTO DE BASE")});
    // The earlier year's row repeats code 1 with the first sector and tax, and draws three more
    // values from rnd.
    ren.linhas.push_back({anterior, std::string(), std::string(), std::string("1"), std::string("INDÚSTRIA"),
                          std::string("ISS"), real(rnd.valor(5000, 80000)), real(rnd.valor(5000, 80000)),
                          real(rnd.valor(5000, 80000)), std::string("AUMENTO DE BASE")});
    courttables::gravarPacoteDados(ren, dados / "LDORENUNCIA.XML");
}

// The fiscal targets.
void anexoMetas(const fs::path& dados, const std::string& a, const std::string& anterior, Sorteio& rnd) {
    PacoteDados metas = pacote({campoInteiro("ANO"), campoTexto("SQL", 256), campoTexto("TOT", 256),
                                campoInteiro("COD"), campoTexto("ESP", 50), campoReal("VCRRA"), campoReal("VCSTA"),
                                campoReal("VPIBA"), campoReal("VCRRB"), campoReal("VCSTB"), campoReal("VPIBB"),
                                campoReal("VCRRC"), campoReal("VCSTC"), campoReal("VPIBC")});
    static const char* esp[] = {"RECEITA TOTAL", "RECEITAS PRIMÁRIAS", "DESPESA TOTAL", "DESPESAS PRIMÁRIAS",
                                "RESULTADO PRIMÁRIO", "RESULTADO NOMINAL", "DÍVIDA PÚBLICA CONSOLIDADA",
                                "DÍVIDA CONSOLIDADA LÍQUIDA"};
    // Builds one row: year, empty SQL and TOT, the code, and the label esp[cod - 1], so cod must
    // lie in 1..8. Nine values follow, drawn in field order VCRRA through VPIBC.
    auto meta = [&](const std::string& anoMeta, int cod) {
        std::vector<courttables::Valor> l = {anoMeta, std::string(), std::string(), std::to_string(cod),
                                             std::string(esp[cod - 1])};
        for (int k = 0; k < 9; ++k) l.push_back(real(rnd.valor(100000, 90000000)));
        metas.linhas.push_back(l);
    };
    // The exercise's law sets no nominal result target (code 6): the file sends 0 for it.
    for (int cod = 1; cod <= 8; ++cod)
        if (cod != 6) meta(a, cod);
    // The earlier year gets all eight codes, including 6. The exercise gets seven, so code 6
    // appears only under the year before.
    for (int cod = 1; cod <= 8; ++cod) meta(anterior, cod);
    courttables::gravarPacoteDados(metas, dados / "LDOMETAS.XML");
}

}  // namespace

// Writes the four court tables into td in a fixed order. The year as text fills the ANO column of
// every row. No random values are drawn, so the output depends only on the source tables and the
// year.
void tabelasTce(const fs::path& td, int ano) {
    const std::string a = std::to_string(ano);
    tabelaPlanoContas(td, a);
    tabelaReceita(td, a);
    tabelaDespesa(td, a);
    tabelaFontes(td, a);
}

// The budget guidelines law's annexes keep the rows of earlier laws beside those of the
// exercise; the files send only the exercise's.
void anexosLdo(const fs::path& dados, int ano, Sorteio& rnd) {
    // The earlier law's rows always use the year just before, so ano 2012 gives "2011".
    const std::string a = std::to_string(ano);
    const std::string anterior = std::to_string(ano - 1);
    // All three annexes draw from the same rnd in sequence. Reordering these calls, or changing
    // how many values one annex draws, changes the values written by the annexes after it.
    anexoRiscos(dados, a, anterior, rnd);
    anexoRenuncia(dados, a, anterior, rnd);
    anexoMetas(dados, a, anterior, rnd);
}

}  // namespace siga::demo
