// "Comparar com…": the grid of a known comparison (files written by hand against the
// layouts of Fonte.txt and PrevRec.txt), its summary line, the print preview, and a folder
// that cannot be compared told in a message box.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "apoio_telas.h"
#include "generation/comparacao.h"
#include "generation/ui/comparacao_tela.h"

using namespace siga;
using namespace siga::teste;
using namespace siga::generation;
using siga::generation::ui::TfrmComparacao;

namespace {

std::string aDireita(const std::string& s, std::size_t largura) { return std::string(largura - s.size(), ' ') + s; }
std::string aEsquerda(const std::string& s, std::size_t largura) { return s + std::string(largura - s.size(), ' '); }
std::string seq(int n) { return aDireita(std::to_string(n), 10); }

std::string arquivo(const std::string& tag, const std::vector<std::string>& corpos) {
    std::string s = "0" + aEsquerda(tag, 15) + "12/12/2026" "10:20:30" "   1" + aEsquerda("SIGA", 10) + "1234" +
                    aEsquerda("PREFEITURA MUNICIPAL", 100) + seq(1) + "\r\n";
    int n = 1;
    for (const auto& c : corpos) s += c + seq(++n) + "\r\n";
    return s + "9" + seq(n + 1) + "\r\n";
}

// Fonte.txt: type 1, unit 2-5, court source 6-9, local source 10-13, description 14-93,
// exercise 94-97, sequence 98-107.
std::string fonte(const std::string& tce, const std::string& local, const std::string& descricao) {
    return "1" "1234" + aDireita(tce, 4) + aDireita(local, 4) + aEsquerda(descricao, 80) + "2012";
}

void grava(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

QString q(const fs::path& p) { return QString::fromStdString(settings::utf8DeCaminho(p)); }

// Folder A: two sources and a revenue forecast. Folder B: the first source renamed, a
// third one, no forecast.
struct Pastas {
    PastaTemporaria raiz{"siga-tela-comparacao"};
    fs::path a = raiz / "enviado", b = raiz / "gerado";
    Pastas() {
        fs::create_directories(a);
        fs::create_directories(b);
        grava(a / "Fonte.txt", arquivo("Fonte", {fonte("102", "1", "RECURSOS ORDINARIOS"),
                                                 fonte("103", "2", "RECURSOS VINCULADOS")}));
        // PrevRec.txt: type 1, exercise, unit, revenue item, forecast (cents), sequence.
        grava(a / "PrevRec.txt", arquivo("PrevRec", {"1" "2012" "1234" "11120200" "0000000000100050"}));
        grava(b / "Fonte.txt", arquivo("Fonte", {fonte("102", "1", "RECURSOS PROPRIOS"),
                                                 fonte("103", "2", "RECURSOS VINCULADOS"),
                                                 fonte("104", "3", "CONVENIOS")}));
    }
};

QStringList linhaDaGrade(const QAbstractItemModel* m, int linha) {
    QStringList l;
    for (int c = 0; c < m->columnCount(); ++c) l << m->data(m->index(linha, c)).toString();
    return l;
}

}  // namespace

class TestTelaComparacao : public QObject {
    Q_OBJECT
private slots:
    void gradeMostraAsDiferencas() {
        Pastas p;
        TfrmComparacao tela(compararPastas(p.a, p.b), q(p.a), q(p.b));
        auto* grade = tela.findChild<QTableView*>(QStringLiteral("grdComparacao"));
        QVERIFY(grade);
        const auto* m = grade->model();
        QStringList cabecalhos;
        for (int c = 0; c < m->columnCount(); ++c) cabecalhos << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(cabecalhos, (QStringList{"Arquivo", "Diferença", "Registro", "Campo", "Antes (A)", "Depois (B)"}));
        QCOMPARE(m->rowCount(), 3);
        // The unit is the same in every source: the court source code tells them apart.
        QCOMPARE(linhaDaGrade(m, 0), (QStringList{"Fonte.txt", "alterado", "Código da Fonte do TCE 102",
                                                  "Descrição da Fonte", "RECURSOS ORDINARIOS", "RECURSOS PROPRIOS"}));
        QCOMPARE(linhaDaGrade(m, 1), (QStringList{"Fonte.txt", "incluído", "Código da Fonte do TCE 104", "", "", ""}));
        QCOMPARE(linhaDaGrade(m, 2), (QStringList{"PrevRec.txt", "só na pasta A", "", "", "1 registro", ""}));

        auto* resumo = tela.findChild<QLabel*>(QStringLiteral("lblResumo"));
        QVERIFY(resumo);
        QCOMPARE(resumo->text(), QStringLiteral("2 arquivos comparados: 1 só na pasta A; 1 com diferenças "
                                                "(1 registro incluído, 1 registro alterado)."));
        auto* pastas = tela.findChild<QLabel*>(QStringLiteral("lblPastas"));
        QVERIFY(pastas && pastas->text().contains(q(p.a)) && pastas->text().contains(q(p.b)));

        // The printed comparison carries the same rows.
        const QString doc = tela.documentoImpressao();
        for (const char* t : {"COMPARAÇÃO DOS ARQUIVOS DO SIGA", "Código da Fonte do TCE 104", "RECURSOS PROPRIOS",
                              "só na pasta A", "1 registro incluído"})
            QVERIFY2(doc.contains(QString::fromUtf8(t)), t);
    }

    // From the function the generation screen calls: the dialog over the screen, "Imprimir"
    // opening the print preview.
    void dialogoEImpressao() {
        Pastas p;
        Caixas caixas;
        int linhas = -1;
        QString visualizacao;
        QObject vida;  // the timers die with the test
        aoAbrirModal<TfrmComparacao>([&](TfrmComparacao* d) {
            linhas = d->modelo().rowCount();
            QTimer::singleShot(300, &vida, [&] {
                if (QWidget* w = QApplication::activeModalWidget()) {
                    visualizacao = w->objectName();
                    if (auto* dlg = qobject_cast<QDialog*>(w)) dlg->reject();
                }
            });
            d->findChild<QPushButton*>(QStringLiteral("btnImprimir"))->click();
            d->reject();
        });
        siga::generation::ui::mostrarComparacao(nullptr, q(p.a), q(p.b));
        QCOMPARE(linhas, 3);
        QCOMPARE(visualizacao, QStringLiteral("frmComparacaoImpressao"));
        QVERIFY(caixas.pedidos.empty());
    }

    // A folder that does not exist, or a file that is not a court file: a message naming
    // it, and no grid.
    void oQueNaoSeComparaEAvisado() {
        Pastas p;
        grava(p.b / "anotacoes.txt", "conferir\r\n");
        struct Caso {
            fs::path a, b;
            QString naMensagem;
        } casos[] = {
            {p.raiz / "nao-existe", p.b, q(p.raiz / "nao-existe")},
            {p.a, p.b, QStringLiteral("anotacoes.txt")},
        };
        for (const Caso& c : casos) {
            Caixas caixas;
            bool abriu = false;
            QObject vida;  // the timer dies with the case
            QTimer::singleShot(2000, &vida, [&] {
                if (auto* d = qobject_cast<TfrmComparacao*>(QApplication::activeModalWidget())) {
                    abriu = true;
                    d->reject();
                }
            });
            siga::generation::ui::mostrarComparacao(nullptr, q(c.a), q(c.b));
            QVERIFY(!abriu);
            QCOMPARE(static_cast<int>(caixas.pedidos.size()), 1);
            QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Erro);
            QVERIFY2(caixas.pedidos[0].texto.contains(c.naMensagem), qPrintable(caixas.pedidos[0].texto));
        }
    }
};

QTEST_MAIN(TestTelaComparacao)
#include "test_tela_comparacao.moc"
