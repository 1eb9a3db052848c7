// The base of the edit screens, through a small screen of its own over the entities'
// court codes (TABEMPRESA.CODAUDESP) of the demo: the cell being typed is posted by the
// save button and written, the grid keeps its cell, a refused cell stops the save, a
// failed write is told and keeps the edits, a rejected write is told even when the screen
// saves quietly, "Voltar" drops the edits without a question, a failed read is told.
#include <stdexcept>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "apoio_telas.h"
#include "database/lista_editavel.h"
#include "settings/instalacao.h"
#include "ui/modelo_lista_editavel.h"
#include "ui/tela_edicao.h"

using namespace siga;
using namespace siga::teste;

namespace {

// Builds the demo installation, the settings read from its root, the data module opened from its
// orlaIni() and the UI session over both; members initialise in declaration order, so each may use
// those above it. codigo reads CODAUDESP for one company straight from the database, so the checks
// see what was written rather than what the grid shows.
struct Sessao {
    InstalacaoDemo inst;
    settings::Instalacao instalacao{inst.raiz};
    database::Tdm dm{instalacao.orlaIni()};
    siga::ui::Sessao sessao{instalacao, dm};
    std::string codigo(int empresa) const {
        return inst.coluna("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = " + std::to_string(empresa)).at(0);
    }
};

// A screen as the program's are made: a grid of EMPRESA, NOME and CODAUDESP, "&Gravar",
// "&Voltar" and help; what it writes and how it refuses are set by each test.
class TelaTeste : public siga::ui::TelaEdicao {
public:
    // The three texts given to the base come back in the boxes: "Título" titles the success and
    // rejection boxes, "Não gravou: " prefixes a thrown message and "Falha" titles that error box.
    // The query is a parameter so falhaAoLerEAvisada can point the list at a table that does not
    // exist.
    explicit TelaTeste(siga::ui::Sessao& s, const char* selecao = "select EMPRESA, NOME, CODAUDESP from TABEMPRESA order by EMPRESA")
        : TelaEdicao(s, {"Título", "Não gravou: ", "Falha"}, nullptr),
          lista_({"TABEMPRESA", selecao, {"EMPRESA"}, {"CODAUDESP"}}) {
        auto* l = new QVBoxLayout(this);
        l->addWidget(barraTitulo(QStringLiteral("Barra"), 30, this));
        QTableView* g = criarGrade("grdTeste", QAbstractItemView::SelectItems, false, 8, this);
        l->addWidget(g);
        btnGravar = botaoSalvar(QStringLiteral("&Gravar"), "btnGravar", this);
        btnVoltar = botaoVoltar(QStringLiteral("&Voltar"), "btnVoltar", this);
        btnAjuda = botaoAjuda("::/IDH_Teste.htm", this);
        l->addWidget(btnGravar);
        l->addWidget(btnVoltar);
        l->addWidget(btnAjuda);
        // Reading runs before the model is built, so the model starts on the loaded rows; on a
        // failed read ler returns false and raises one error box titled "Leitura" whose text
        // starts "Não leu: ", and lido keeps that result for the tests.
        lido = ler([this](database::Transacao& t) { lista_.carregar(t); }, "Leitura", "Não leu: ");
        using C = siga::ui::ModeloListaEditavel::Coluna;
        // Each typed cell goes back into lista_ through this setter: an empty text stores a null,
        // anything else its integer value, so "4321" is stored as 4321.
        auto* m = new siga::ui::ModeloListaEditavel(
            lista_, {C{"EMPRESA", QStringLiteral("EMPRESA")}, C{"NOME", QStringLiteral("NOME")}, C{"CODAUDESP", QStringLiteral("CODAUDESP")}},
            [this](std::size_t linha, std::size_t coluna, const QString& texto) {
                lista_.definir(linha, coluna, texto.isEmpty() ? database::Valor(nullptr) : database::Valor(texto.toLongLong()));
                return true;
            },
            this);
        // Registered with the base, which is what modelo() returns in the tests; the grid then
        // shows that same model.
        definirModelo(m);
        g->setModel(m);
    }

    // Finds a row by the display text of column 0 (EMPRESA), not by position, and returns -1 when
    // no row matches, which the tests reject with r >= 0.
    int linhaDaEmpresa(const QString& empresa) const {
        for (int r = 0; r < modelo()->rowCount(); ++r)
            if (modelo()->index(r, 0).data().toString() == empresa) return r;
        return -1;
    }

    bool lido = false;
    bool recusar = false;         // concluirEdicao refuses
    bool falhar = false;          // the write throws
    bool rejeitar = false;        // the write says it was not saved
    // Counts calls to gravar, so a test can show that a refused or abandoned save never reached
    // the write.
    int gravacoes = 0;
    QPushButton* btnGravar;
    QPushButton* btnVoltar;
    QToolButton* btnAjuda;
    // Public so a test can ask whether an edit is still pending after a refused save.
    database::ListaEditavel lista_;

protected:
    // Both failure switches act before the transaction opens, so neither writes anything.
    // Otherwise the edits are applied and a non-empty result from aplicar leaves without commit;
    // commit comes before confirmar, so the list drops its pending edits only once the database
    // holds them.
    siga::ui::ResultadoEdicao gravar(database::Conexao& c) override {
        ++gravacoes;
        if (falhar) throw std::runtime_error("disco cheio");
        if (rejeitar) return {false, "Outro usuário alterou."};
        database::Transacao t(c);
        if (!lista_.aplicar(t).empty()) return {false, "Conflito."};
        t.commit();
        lista_.confirmar();
        return {true, "Gravado."};
    }
    // The open cell is posted before the answer is chosen, so even a refusal leaves the typed
    // value waiting in the list, as celulaRecusadaNaoGrava checks.
    bool concluirEdicao() override {
        postarCelula();
        return !recusar;
    }
};

// Opens the editor on `linha`'s code and types `texto` into it, leaving it open.
QLineEdit* digitar(TelaTeste& tela, int linha, const QString& texto) {
    // Column 2 is CODAUDESP. Making the cell current and then calling edit() opens the grid's
    // editor, found as a QLineEdit child of the viewport; nullptr is returned when none opened,
    // which fails the caller's QVERIFY.
    const QModelIndex i = tela.modelo()->index(linha, 2);
    tela.grade()->setCurrentIndex(i);
    tela.grade()->edit(i);
    auto* editor = tela.grade()->viewport()->findChild<QLineEdit*>();
    if (!editor) return nullptr;
    editor->setFocus();
    // Selecting all first makes the typed text replace the old code instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, texto);
    return editor;
}

}  // namespace

class TestTelaEdicao : public QObject {
    Q_OBJECT

    std::unique_ptr<UsuarioDeTeste> usuario_;

private slots:
    // One UsuarioDeTeste lives from before the first test slot until the test object is destroyed.
    void initTestCase() {
        usuario_ = std::make_unique<UsuarioDeTeste>();
    }

    void partesDaTela() {
        Sessao s;
        Caixas caixas;
        TelaTeste tela(s.sessao);
        QVERIFY(tela.lido);
        QCOMPARE(tela.findChild<QLabel*>("pTitulo")->text(), QStringLiteral("Barra"));
        QCOMPARE(tela.grade()->objectName(), QStringLiteral("grdTeste"));
        QCOMPARE(tela.grade()->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!tela.btnGravar->autoDefault());
        QVERIFY(!tela.btnVoltar->autoDefault());
        QCOMPARE(tela.btnAjuda->toolTip(), QStringLiteral("Abrir Arquivo de Ajuda"));
        QCOMPARE(tela.btnAjuda->shortcut(), QKeySequence(Qt::Key_F1));
        // A successful read with no edits opens no box.
        QVERIFY(caixas.pedidos.empty());
    }

    void gravarPostaACelulaEGravaEMantemACelula() {
        Sessao s;
        Caixas caixas;
        TelaTeste tela(s.sessao);
        // Showing the screen and waiting for it to be exposed lets the editor open and the mouse
        // click reach a real button.
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        const int r = tela.linhaDaEmpresa(QStringLiteral("4"));
        QVERIFY(r >= 0);
        QVERIFY(digitar(tela, r, QStringLiteral("4321")));
        // The click happens with the editor still open; the checks after it show the typed 4321
        // reached the database, the cell still shows it, the same cell stays current and the
        // screen stays open.
        QTest::mouseClick(tela.btnGravar, Qt::LeftButton);
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Gravado.")});
        QCOMPARE(caixas.pedidos[0].titulo, QString::fromUtf8("Título"));
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Informacao);
        QCOMPARE(s.codigo(4), std::string("4321"));
        QCOMPARE(tela.modelo()->index(r, 2).data().toString(), QStringLiteral("4321"));
        QCOMPARE(tela.grade()->currentIndex(), tela.modelo()->index(r, 2));
        QVERIFY(tela.isVisible());
    }

    void gravarEmSilencioSoAvisaARecusa() {
        Sessao s;
        Caixas caixas;
        TelaTeste tela(s.sessao);
        const int r = tela.linhaDaEmpresa(QStringLiteral("1"));
        // setData skips the editor and posts the value at once.
        QVERIFY(tela.modelo()->setData(tela.modelo()->index(r, 2), QStringLiteral("77")));
        // With false the save is quiet: a success opens no box, but the rejection below still
        // shows its reason as a warning.
        QVERIFY(tela.salvar(false));
        QVERIFY(caixas.pedidos.empty());
        QCOMPARE(s.codigo(1), std::string("77"));

        tela.rejeitar = true;
        QVERIFY(!tela.salvar(false));
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("Outro usuário alterou.")});
        QCOMPARE(caixas.pedidos[0].titulo, QString::fromUtf8("Título"));
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Aviso);
    }

    void celulaRecusadaNaoGrava() {
        Sessao s;
        Caixas caixas;
        TelaTeste tela(s.sessao);
        const std::string antes = s.codigo(4);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        const int r = tela.linhaDaEmpresa(QStringLiteral("4"));
        QVERIFY(digitar(tela, r, QStringLiteral("999")));
        // Set after typing, so the cell is still posted by concluirEdicao before the save stops.
        tela.recusar = true;
        QVERIFY(!tela.salvar());
        QCOMPARE(tela.gravacoes, 0);
        QVERIFY(caixas.pedidos.empty());
        QCOMPARE(s.codigo(4), antes);
        // The cell was posted all the same: the edit waits in the list.
        QVERIFY(tela.lista_.pendente());
    }

    void falhaAoGravarEAvisadaEGuardaAsAlteracoes() {
        Sessao s;
        Caixas caixas;
        TelaTeste tela(s.sessao);
        const std::string antes = s.codigo(1);
        const int r = tela.linhaDaEmpresa(QStringLiteral("1"));
        QVERIFY(tela.modelo()->setData(tela.modelo()->index(r, 2), QStringLiteral("55")));
        // The throw happens inside gravar; its message reaches the box after the "Não gravou: "
        // prefix, and the model keeps "55" so the second salvar() can write it.
        tela.falhar = true;
        QVERIFY(!tela.salvar());
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("Não gravou: disco cheio")});
        QCOMPARE(caixas.pedidos[0].titulo, QStringLiteral("Falha"));
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Erro);
        QCOMPARE(s.codigo(1), antes);
        // Nothing is lost: the edit is still there and a new try writes it.
        QCOMPARE(tela.modelo()->index(r, 2).data().toString(), QStringLiteral("55"));
        tela.falhar = false;
        QVERIFY(tela.salvar());
        QCOMPARE(s.codigo(1), std::string("55"));
    }

    void voltarDescartaSemPerguntar() {
        Sessao s;
        Caixas caixas;
        TelaTeste tela(s.sessao);
        const std::string antes = s.codigo(4);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        const int r = tela.linhaDaEmpresa(QStringLiteral("4"));
        QVERIFY(digitar(tela, r, QStringLiteral("999")));
        // Voltar closes with Rejected while the editor still holds 999, and no box asks about the
        // unsaved edit.
        QTest::mouseClick(tela.btnVoltar, Qt::LeftButton);
        QCOMPARE(tela.result(), int(QDialog::Rejected));
        QVERIFY(!tela.isVisible());
        QVERIFY(caixas.pedidos.empty());
        QCOMPARE(tela.gravacoes, 0);
        QCOMPARE(s.codigo(4), antes);
    }

    void falhaAoLerEAvisada() {
        Sessao s;
        Caixas caixas;
        // A table that does not exist makes lista_.carregar fail inside ler.
        TelaTeste tela(s.sessao, "select EMPRESA, NOME, CODAUDESP from TABELA_QUE_NAO_EXISTE");
        QVERIFY(!tela.lido);
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(caixas.pedidos[0].titulo, QStringLiteral("Leitura"));
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Erro);
        QVERIFY2(caixas.pedidos[0].texto.startsWith(QString::fromUtf8("Não leu: ")), qPrintable(caixas.pedidos[0].texto));
        // Longer than the prefix, so some error text follows it.
        QVERIFY(caixas.pedidos[0].texto.size() > QString::fromUtf8("Não leu: ").size());
        // The failed read leaves the model with no rows.
        QCOMPARE(tela.modelo()->rowCount(), 0);
    }
};

// QTEST_MAIN makes the application object and runs each private slot in turn, initTestCase first.
QTEST_MAIN(TestTelaEdicao)
#include "test_tela_edicao.moc"
