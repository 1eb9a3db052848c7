// The error report: its page header, the grouping by TIPO then ID with each group kept on
// a page, "Erro:" and "Solução:" in full, "Página X de Y", and the PDF written from it.
#include <map>
#include <set>

#include <QPdfWriter>
#include <QRegularExpression>
#include <QtTest>

#include "apoio_telas.h"
#include "generation/relatorio/relatorio_erros.h"

using namespace siga;
using namespace siga::teste;
using generation::LinhaErro;
using generation::relatorio::RelatorioErros;
using Estilo = RelatorioErros::Estilo;

namespace {

// Exercise, client, address and CNPJ, in that order. The empty-report test expects them printed as
// "Exercício: 2012", the client line, the address, and "CNPJ: " followed by the number.
const generation::CabecalhoRelatorio kCabecalho{"2012", "MUNICIPIO DE TESTE", "RUA DA MATRIZ, 1", "13.927.801/0001-03"};

// CORRIGIR keeps the first 250 characters of the solution; substr keeps shorter solutions whole.
LinhaErro linha(int seq, const std::string& tipo, const std::string& id, const std::string& erro = "ERRO",
                const std::string& solucao = "SOLUCAO") {
    LinhaErro l;
    l.SEQ = seq;
    l.TIPO = tipo;
    l.ID = id;
    l.ERRO = erro;
    l.SOLUCAO = solucao;
    l.CORRIGIR = solucao.substr(0, 250);
    return l;
}

std::vector<RelatorioErros::Pagina> paginas(const RelatorioErros& r, QPdfWriter& w) { return r.paginar(w); }

// Texts of one style on a page, in the order the page holds them.
QStringList textos(const RelatorioErros::Pagina& p, Estilo e) {
    QStringList l;
    for (const auto& x : p.elementos)
        if (x.estilo == e) l << x.texto;
    return l;
}

// The page each ID group's elements are on (every element of a group on one page).
std::map<int, std::set<int>> paginasDosGrupos(const std::vector<RelatorioErros::Pagina>& ps) {
    // Elements with a negative group, such as the page header and page number, belong to no group
    // and are skipped. A set with more than one page means that group was split.
    std::map<int, std::set<int>> m;
    for (std::size_t i = 0; i < ps.size(); ++i)
        for (const auto& e : ps[i].elementos)
            if (e.grupo >= 0) m[e.grupo].insert(static_cast<int>(i));
    return m;
}

// Counts page objects: "/Type /Page" not followed by "s", so the "/Pages" tree node is left out.
// Latin-1 maps each byte to one character, so the binary file decodes whole.
int paginasDoPdf(const fs::path& arquivo) {
    const QByteArray pdf = QByteArray::fromStdString(lerArquivo(arquivo));
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

}  // namespace

class TestRelatorioErros : public QObject {
    Q_OBJECT

    PastaTemporaria pasta_{"siga-relatorio"};

    // Uses the report's own page setup and 300 dpi, so that paginar measures text as it will be
    // written.
    std::unique_ptr<QPdfWriter> escritor(const char* nome) {
        auto w = std::make_unique<QPdfWriter>(QString::fromStdString((pasta_ / nome).string()));
        generation::relatorio::configurarPagina(*w);
        w->setResolution(300);
        return w;
    }

private slots:
    void paginaA4RetratoComMargensDe635mm() {
        auto w = escritor("pagina.pdf");
        const QPageLayout l = w->pageLayout();
        QCOMPARE(l.pageSize().id(), QPageSize::A4);
        QCOMPARE(l.orientation(), QPageLayout::Portrait);
        const QMarginsF m = l.margins(QPageLayout::Millimeter);
        QCOMPARE(m, QMarginsF(6.35, 6.35, 6.35, 6.35));
    }

    // An empty list still gives one page carrying the full header and "Página 1 de 1", and the
    // written PDF holds one page.
    void semErrosAbreUmaPaginaSoComOCabecalho() {
        const RelatorioErros r(kCabecalho, {});
        auto w = escritor("vazio.pdf");
        const auto ps = paginas(r, *w);
        QCOMPARE(ps.size(), std::size_t{1});
        QCOMPARE(textos(ps[0], Estilo::Exercicio), QStringList{QString::fromUtf8("Exercício: 2012")});
        QCOMPARE(textos(ps[0], Estilo::Titulo), QStringList{QString::fromUtf8("RELATORIO DE ERROS EXPORTAÇÃO SIGA")});
        QCOMPARE(textos(ps[0], Estilo::Cliente), QStringList{QStringLiteral("MUNICIPIO DE TESTE")});
        QCOMPARE(textos(ps[0], Estilo::Endereco),
                 (QStringList{QStringLiteral("RUA DA MATRIZ, 1"), QStringLiteral("CNPJ: 13.927.801/0001-03")}));
        QCOMPARE(textos(ps[0], Estilo::Pagina), QStringList{QString::fromUtf8("Página 1 de 1")});
        QVERIFY(textos(ps[0], Estilo::Grupo).isEmpty());
        QVERIFY(textos(ps[0], Estilo::Texto).isEmpty());
        r.gravarPdf(pasta_ / "vazio.pdf");
        QCOMPARE(paginasDoPdf(pasta_ / "vazio.pdf"), 1);
    }

    void agrupaPorTipoEDepoisPorIdComErroESolucaoPorInteiro() {
        // Builds exactly 300 characters ("PASSO0 PASSO1 …"), more than the 250 kept in CORRIGIR,
        // so a whole solution on the page shows the full SOLUCAO is printed.
        const std::string solucao300 = [] {
            std::string s;
            for (int i = 0; s.size() < 300; ++i) s += "PASSO" + std::to_string(i) + " ";
            return s.substr(0, 300);
        }();
        QCOMPARE(solucao300.size(), std::size_t{300});
        // The SEQs 2, 9 and 5 are out of order; the rows are expected grouped by TIPO in order of
        // first appearance: 111, 222, 1325.
        const RelatorioErros r(kCabecalho, {linha(2, "CONTA CONTÁBIL", "111", "ERRO A"),
                                            linha(9, "ESPECIFICACAO DA RECEITA", "1325", "ERRO B", solucao300),
                                            linha(5, "CONTA CONTÁBIL", "222", "ERRO C")});
        // The rows of a TIPO come together, the TIPOs in the order they first appear.
        QCOMPARE(r.linhasOrdenadas().size(), std::size_t{3});
        QCOMPARE(r.linhasOrdenadas()[0].ID, std::string("111"));
        QCOMPARE(r.linhasOrdenadas()[1].ID, std::string("222"));
        QCOMPARE(r.linhasOrdenadas()[2].ID, std::string("1325"));

        auto w = escritor("grupos.pdf");
        const auto ps = paginas(r, *w);
        QCOMPARE(ps.size(), std::size_t{1});
        QCOMPARE(textos(ps[0], Estilo::Grupo),
                 (QStringList{QString::fromUtf8("Tipo: CONTA CONTÁBIL"), QStringLiteral("ID: 111"),
                              QString::fromUtf8("Tipo: CONTA CONTÁBIL"), QStringLiteral("ID: 222"),
                              QStringLiteral("Tipo: ESPECIFICACAO DA RECEITA"), QStringLiteral("ID: 1325")}));
        QCOMPARE(textos(ps[0], Estilo::Rotulo),
                 (QStringList{QStringLiteral("Erro:"), QString::fromUtf8("Solução:"), QStringLiteral("Erro:"),
                              QString::fromUtf8("Solução:"), QStringLiteral("Erro:"), QString::fromUtf8("Solução:")}));
        // The 300-character solution of the third group, whole across its lines.
        QString solucao;
        // Counts the labels of group 2. Text after the second label ("Solução:") is the solution;
        // spaces are removed before comparing because wrapping may add or drop them at line
        // breaks.
        int blocos = 0;
        for (const auto& e : ps[0].elementos) {
            if (e.grupo != 2) continue;
            if (e.estilo == Estilo::Rotulo) ++blocos;
            else if (e.estilo == Estilo::Texto && blocos == 2) solucao += e.texto;
        }
        QCOMPARE(solucao.remove(QChar(' ')), QString::fromStdString(solucao300).remove(QChar(' ')));
        QVERIFY(textos(ps[0], Estilo::Texto).contains(QStringLiteral("ERRO B")));
    }

    void muitasPaginasNenhumGrupoPartidoEPaginaXdeY() {
        std::vector<LinhaErro> v;
        // TIPO changes every 25 rows (i / 25 gives TIPO 0 to 6), and every ID is unique, giving
        // 160 groups. The 120 X's make each solution run over more than one line.
        for (int i = 0; i < 160; ++i)
            v.push_back(linha(i % 40 + 2, "TIPO " + std::to_string(i / 25), "ID" + std::to_string(i),
                              "ERRO DA CHAVE " + std::to_string(i),
                              "SOLUCAO LONGA QUE OCUPA MAIS DE UMA LINHA NO RELATORIO " + std::string(120, 'X')));
        const RelatorioErros r(kCabecalho, v);
        auto w = escritor("muitas.pdf");
        const auto ps = paginas(r, *w);
        const int total = static_cast<int>(ps.size());
        QVERIFY(total > 3);
        for (int i = 0; i < total; ++i) {
            QCOMPARE(textos(ps[static_cast<std::size_t>(i)], Estilo::Pagina),
                     QStringList{QString::fromUtf8("Página %1 de %2").arg(i + 1).arg(total)});
            QCOMPARE(textos(ps[static_cast<std::size_t>(i)], Estilo::Titulo).size(), 1);
        }
        const auto grupos = paginasDosGrupos(ps);
        // Every group of the 160 must be on exactly one page.
        QCOMPARE(grupos.size(), std::size_t{160});
        for (const auto& [g, pgs] : grupos) QVERIFY2(pgs.size() == 1, QByteArray::number(g));
        r.gravarPdf(pasta_ / "muitas.pdf");
        QCOMPARE(paginasDoPdf(pasta_ / "muitas.pdf"), total);
    }

    void umTipoQueCabeNumaPaginaNaoEPartido() {
        // How many one-line groups fill the first page, measured on this device.
        std::vector<LinhaErro> muitos;
        // Two hundred one-line groups, more than one page holds; the groups that land on page 0
        // give its capacity on this writer.
        for (int i = 0; i < 200; ++i) muitos.push_back(linha(2, "MEDIDA", "M" + std::to_string(i)));
        auto w = escritor("medida.pdf");
        const auto medida = paginas(RelatorioErros(kCabecalho, muitos), *w);
        int capacidade = 0;
        for (const auto& [g, pgs] : paginasDosGrupos(medida))
            if (*pgs.begin() == 0) ++capacidade;
        QVERIFY(capacidade > 8);

        // A TIPO of half a page, then one of three quarters: the second does not fit after
        // the first, fits on a page of its own, and goes there whole.
        std::vector<LinhaErro> v;
        // For example, capacidade 20 gives a = 10 and b = 15. 10 + 15 exceeds 20, so SEGUNDO
        // cannot follow PRIMEIRO, but 15 fits on a page alone, making two pages.
        const int a = capacidade / 2, b = capacidade * 3 / 4;
        for (int i = 0; i < a; ++i) v.push_back(linha(2, "PRIMEIRO", "A" + std::to_string(i)));
        for (int i = 0; i < b; ++i) v.push_back(linha(3, "SEGUNDO", "B" + std::to_string(i)));
        const auto ps = paginas(RelatorioErros(kCabecalho, v), *w);
        QCOMPARE(ps.size(), std::size_t{2});
        // Group indices follow row order, so groups below `a` are PRIMEIRO's and must be on page
        // 0, and all the rest on page 1.
        for (const auto& [g, pgs] : paginasDosGrupos(ps)) QCOMPARE(*pgs.begin(), g < a ? 0 : 1);
    }
};

QTEST_MAIN(TestRelatorioErros)
#include "test_relatorio_erros.moc"
