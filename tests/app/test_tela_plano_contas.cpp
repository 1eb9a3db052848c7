// The chart-of-accounts relationship screen and the court chart pick list on the demo
// installation: the grid, F2 then "&Voltar" or "&OK", the title accounts, the list without
// relationship, export then import, a bad import file, and a missing court chart.
#include <map>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "apoio_telas.h"
#include "app/inicio.h"
#include "courttables/datapacket.h"
#include "app/principal.h"
#include "relationships/ui/elenco_contas_tce.h"
#include "relationships/ui/plano_contas.h"
#include "settings/caminhos_utf8.h"
#include "settings/instalacao.h"

using namespace siga;
using namespace siga::teste;
using relationships::ui::TfrmElencoContasTce;
using relationships::ui::TfrmPlanoContas;

namespace {
// Each test builds one of these for its own copy of the demo installation, so a test's saves and
// SQL edits reach no other test. The settings, the database module and the screen session are
// built in declaration order, each from the one before.
struct Sessao {
    InstalacaoDemo inst;
    settings::Instalacao instalacao{inst.raiz};
    database::Tdm dm{instalacao.orlaIni()};
    siga::ui::Sessao sessao{instalacao, dm};
    // The folder of the court tables, taken from the installation's "TD" path and turned from
    // UTF-8 into a filesystem path; the court chart XML is read from here.
    fs::path tabelas() const { return settings::caminhoDeUtf8(instalacao.CAMINHO("TD")); }
    // "CODIGO_TCE|SEQ_TCE" of every account, as stored.
    std::vector<std::string> relacoes() const {
        // A NULL column is written as '<nulo>' so that the concatenation keeps the row instead of
        // yielding NULL. ORDER BY BALCO makes two snapshots equal whenever the stored relations
        // are equal. A row reads, for example, "111110100=1.1.1.1.1.01.00|6".
        return inst.coluna(
            "SELECT BALCO || '=' || COALESCE(CODIGO_TCE, '<nulo>') || '|' || COALESCE(SEQ_TCE, '<nulo>') FROM CONPLA_TCE "
            "ORDER BY BALCO");
    }
    // One account's "code|sequence" without the account prefix, as "1.1.1.1.1.03.00|8". The
    // account is spliced into the SQL text, and at(0) throws when no row matches it.
    std::string relacao(const std::string& balco) const {
        return inst.coluna("SELECT COALESCE(CODIGO_TCE, '<nulo>') || '|' || COALESCE(SEQ_TCE, '<nulo>') FROM CONPLA_TCE "
                           "WHERE BALCO = '" + balco + "'")
            .at(0);
    }
};

// Compares the display text of one column row by row and returns the first match, or -1 when none
// matches. The tests pass -1 straight to index(), so the account codes they look up must be in the
// grid.
int linhaDe(QAbstractItemModel* m, const QString& valor, int coluna = 0) {
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, coluna).data().toString() == valor) return r;
    return -1;
}

// In the pick list: the row of a court code made current, then a button clicked, once the
// list is showing.
void escolherNoElenco(TfrmElencoContasTce& lista, const QString& codigo, bool ok) {
    // A zero-delay timer fires only once an event loop runs. Here that is the pick list's own loop
    // after it is shown, so the selection and click land on a live dialog. Because the list is the
    // timer's context, the call is dropped if the list is destroyed first.
    QTimer::singleShot(0, &lista, [&lista, codigo, ok] {
        const int r = linhaDe(lista.grade()->model(), codigo);
        // A failed QVERIFY here only returns from the lambda. The test still fails, and no button
        // is clicked, so the list stays open.
        QVERIFY(r >= 0);
        lista.grade()->setCurrentCell(r, 0);
        QTest::mouseClick(ok ? lista.btnOK() : lista.btnVoltar(), Qt::LeftButton);
    });
}
}  // namespace

class TestTelaPlanoContas : public QObject {
    Q_OBJECT

    std::unique_ptr<UsuarioDeTeste> usuario_;

private slots:
    // Created once for every test in the class and kept until the test object is destroyed.
    void initTestCase() {
        usuario_ = std::make_unique<UsuarioDeTeste>();
    }

    // The screen is built but never shown: titles, flags and data are read straight from the
    // model.
    void gradeTitulosEControles() {
        Sessao s;
        Caixas caixas;
        // Building the screen loads the grid, so any box raised while loading would already be
        // recorded before the next check.
        TfrmPlanoContas tela(s.sessao);
        QVERIFY(caixas.pedidos.empty());
        QCOMPARE(tela.windowTitle(), QStringLiteral("(ORLA - SIGA)"));
        QCOMPARE(tela.lblTitulo()->text(),
                 QString::fromUtf8("  Relacionamento dos Códigos do\n  Plano de Contas ORLA com o SIGA"));
        QCOMPARE(tela.lblF2()->text(), QStringLiteral("F2 - Localizar Plano de Contas TCM"));
        QCOMPARE(tela.chSemRelacionamento()->text(), QStringLiteral("Mostrar Itens sem Relacionamento"));
        QCOMPARE(tela.btnSalvar()->text(), QStringLiteral("&Salvar"));
        QCOMPARE(tela.btnVoltar()->text(), QStringLiteral("&Voltar"));
        QCOMPARE(tela.btnExportar()->text(), QStringLiteral("Exportar\nRelacionamento"));
        QCOMPARE(tela.btnImportar()->text(), QStringLiteral("Importar\nRelacionamento"));
        QCOMPARE(tela.btnAjuda()->toolTip(), QStringLiteral("Abrir Arquivo de Ajuda"));

        QAbstractItemModel* m = tela.grade()->model();
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c) titulos << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{QStringLiteral("CONTA"), QStringLiteral("TCM - SIGA"),
                                       QString::fromUtf8("DESCRIÇÃO"), QStringLiteral("SEQ. TCM")}));
        QVERIFY(m->rowCount() > 0);
        // The status count follows the model's rowCount, so it has to change whenever a filter
        // changes the number of rows.
        QCOMPARE(tela.lblStatus()->text(), QString::number(m->rowCount()) + QStringLiteral(" Registro Encontrados..."));
        // Only the court code of an analytic account is typed in.
        const int analitica = linhaDe(m, QStringLiteral("111110100"));
        const int titulo = linhaDe(m, QStringLiteral("111"));
        QVERIFY(analitica >= 0 && titulo >= 0);
        // 111110100 is an analytic account and 111 a title account. Only column 1 (TCM - SIGA) of
        // an analytic row accepts edits. The refused setData and insertRow show that the model
        // itself enforces the rule, not just the view.
        QVERIFY(m->flags(m->index(analitica, 1)) & Qt::ItemIsEditable);
        for (int c : {0, 2, 3}) QVERIFY(!(m->flags(m->index(analitica, c)) & Qt::ItemIsEditable));
        QVERIFY(!(m->flags(m->index(titulo, 1)) & Qt::ItemIsEditable));
        QVERIFY(!m->setData(m->index(titulo, 1), QStringLiteral("1.1.1.1.1.01.00")));
        QVERIFY(!m->insertRow(m->rowCount()));
        // The bar below the grid names the current row's court account.
        tela.grade()->setCurrentIndex(m->index(analitica, 1));
        // Seventeen leading spaces, then the court code, two spaces and its description.
        QCOMPARE(tela.lblBarraTce()->text(),
                 QString(17, QChar(' ')) + QStringLiteral("1.1.1.1.1.01.00  BANCOS CONTA MOVIMENTO"));
    }

    // Voltar in the pick list must leave the database, the cell and the pending-changes flag
    // exactly as they were.
    void f2EscolherEVoltarNaoMudaABase() {
        Sessao s;
        Caixas caixas;
        const auto antes = s.relacoes();
        TfrmPlanoContas tela(s.sessao);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QAbstractItemModel* m = tela.grade()->model();
        const int r = linhaDe(m, QStringLiteral("111110200"));
        // F2 acts on the current row, so 111110200 must be made current before the key is pressed.
        tela.grade()->setCurrentIndex(m->index(r, 1));
        bool abriu = false;
        // The hook runs with the list before it is shown. That is why the selection inside
        // escolherNoElenco has to wait for the list's event loop.
        tela.aoAbrirElenco = [&](TfrmElencoContasTce& lista) {
            abriu = true;
            QCOMPARE(lista.windowTitle(), QStringLiteral("SIGFIS - Elenco de Contas TCM - BA"));
            QCOMPARE(lista.lblTitulo()->text(), QStringLiteral("111110200 - BANCOS CONTA VINCULADA"));
            QVERIFY(!lista.btnImportar()->isVisible());
            escolherNoElenco(lista, QStringLiteral("1.1.1.1.1.03.00"), false);
        };
        // keyClick returns only after the list has closed, so abriu and the cell can be checked on
        // the next line.
        QTest::keyClick(tela.grade(), Qt::Key_F2);
        QVERIFY(abriu);
        QVERIFY(caixas.pedidos.empty());
        QCOMPARE(s.relacoes(), antes);
        QCOMPARE(m->index(r, 1).data().toString(), QStringLiteral("1.1.1.1.1.02.00"));
        QVERIFY(!tela.relacionamento().alteracoesPendentes());
    }

    // OK in the pick list writes the code and the court sequence for that account (8 for
    // 1.1.1.1.1.03.00) straight to CONPLA_TCE, with no "&Salvar". The grid row also stays current.
    void f2EscolherEOkSalvaOCodigoEASequencia() {
        Sessao s;
        Caixas caixas;
        TfrmPlanoContas tela(s.sessao);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QAbstractItemModel* m = tela.grade()->model();
        const int r = linhaDe(m, QStringLiteral("111110200"));
        tela.grade()->setCurrentIndex(m->index(r, 1));
        tela.aoAbrirElenco = [&](TfrmElencoContasTce& lista) {
            escolherNoElenco(lista, QStringLiteral("1.1.1.1.1.03.00"), true);
        };
        QTest::keyClick(tela.grade(), Qt::Key_F2);
        // Saved at once, without the closing message; the list still shows it.
        QVERIFY(caixas.pedidos.empty());
        QCOMPARE(s.relacao("111110200"), std::string("1.1.1.1.1.03.00|8"));
        QCOMPARE(m->index(r, 1).data().toString(), QStringLiteral("1.1.1.1.1.03.00"));
        QCOMPARE(m->index(r, 3).data().toString(), QStringLiteral("8"));
        QCOMPARE(tela.grade()->currentIndex().row(), r);

        // A court account that takes no entries: the message, nothing related.
        tela.aoAbrirElenco = [&](TfrmElencoContasTce& lista) {
            // 1.1.1.0.0.00.00 is a type "N" court account: picking it brings up the message and
            // keeps the relation saved just before.
            escolherNoElenco(lista, QStringLiteral("1.1.1.0.0.00.00"), true);
        };
        QTest::keyClick(tela.grade(), Qt::Key_F2);
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("CONTAS do Tipo \"N\" não podem Receber Lançamento.!")});
        QCOMPARE(s.relacao("111110200"), std::string("1.1.1.1.1.03.00|8"));
    }

    // Covers the edit path as a user types it: a valid code takes the court's sequence, an unknown
    // code is refused, and an emptied cell clears both values. The grid changes reach the database
    // only on "&Salvar".
    void codigoDigitadoNaGradeTrazSuaSequenciaOuERecusado() {
        Sessao s;
        Caixas caixas;
        TfrmPlanoContas tela(s.sessao);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QAbstractItemModel* m = tela.grade()->model();
        const int r = linhaDe(m, QStringLiteral("111110100"));
        QCOMPARE(m->index(r, 3).data().toString(), QStringLiteral("6"));
        // Types in the court code cell as the user does, leaving the editor open.
        auto digitar = [&](const QString& texto) -> QLineEdit* {
            tela.grade()->setCurrentIndex(m->index(r, 1));
            // edit() opens the delegate's editor on the viewport. The QLineEdit is found as a
            // child of the viewport, and a null return means no editor opened.
            tela.grade()->edit(m->index(r, 1));
            auto* ed = tela.grade()->viewport()->findChild<QLineEdit*>();
            if (!ed) return nullptr;
            // Selecting all first makes the typed text replace the old code instead of being added
            // to it.
            ed->selectAll();
            QTest::keyClicks(ed, texto);
            return ed;
        };
        // Enter posts the cell once the event loop runs (the grid commits it queued).
        auto confirmar = [](QLineEdit* ed) {
            // Committing can delete the editor, so a QPointer is used to see whether it is gone
            // without touching a freed object. The short wait afterwards lets the queued commit
            // and any box it raises run.
            QPointer<QLineEdit> editor(ed);
            QTest::keyClick(ed, Qt::Key_Return);
            esperarAte([&] { return editor.isNull() || !editor->isVisible(); }, 5000);
            QTest::qWait(20);
        };
        const QString foraDoElenco = siga::ui::textoTela(
            "O Código TCM \"9.9.9\" não existe no Elenco de Contas do TCM.\rA conta continua com o relacionamento que "
            "tinha. Use F2 para localizar a conta do TCM.");

        // 1.1.1.1.1.05.00 (CAIXA) is the court's sequence 38: typed, it takes 38, not the 6
        // of the code it replaced.
        QLineEdit* ed = digitar(QStringLiteral("1.1.1.1.1.05.00"));
        QVERIFY(ed);
        confirmar(ed);
        QCOMPARE(m->index(r, 1).data().toString(), QStringLiteral("1.1.1.1.1.05.00"));
        QCOMPARE(m->index(r, 3).data().toString(), QStringLiteral("38"));
        // The stored relation is still the demo's 1.1.1.1.1.01.00 with sequence 6, because the
        // typed code is only pending in the grid.
        QCOMPARE(s.relacao("111110100"), std::string("1.1.1.1.1.01.00|6"));  // until "&Salvar"
        QTest::mouseClick(tela.btnSalvar(), Qt::LeftButton);
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("Alteração Salva Com Sucesso!")});
        QCOMPARE(s.relacao("111110100"), std::string("1.1.1.1.1.05.00|38"));

        // A code the court chart does not hold: refused with its message, once; the cell
        // keeps the relation it had.
        ed = digitar(QStringLiteral("9.9.9"));
        QVERIFY(ed);
        confirmar(ed);
        // The refusal box is raised from a queued step, so the test waits for the second box
        // before it checks the texts.
        QVERIFY(esperarAte([&] { return caixas.pedidos.size() == 2; }, 5000));
        QTest::qWait(50);
        QCOMPARE(caixas.textos(), (QStringList{QString::fromUtf8("Alteração Salva Com Sucesso!"), foraDoElenco}));
        QCOMPARE(caixas.pedidos.back().icone, siga::ui::IconeCaixa::Aviso);
        QCOMPARE(m->index(r, 1).data().toString(), QStringLiteral("1.1.1.1.1.05.00"));
        QCOMPARE(m->index(r, 3).data().toString(), QStringLiteral("38"));
        QVERIFY(!tela.relacionamento().alteracoesPendentes());

        // "&Salvar" with the refused code still in the editor: the refusal, and no save.
        ed = digitar(QStringLiteral("9.9.9"));
        QVERIFY(ed);
        // Clicking "&Salvar" with the unknown code still in the open editor first commits it,
        // which brings up the same refusal. The database keeps the 1.1.1.1.1.05.00|38 written by
        // the previous save.
        QTest::mouseClick(tela.btnSalvar(), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(caixas.textos().mid(2), QStringList{foraDoElenco});
        QCOMPARE(s.relacao("111110100"), std::string("1.1.1.1.1.05.00|38"));

        // Emptied: no court account, no sequence.
        ed = digitar(QString());
        QVERIFY(ed);
        // Clearing after digitar leaves the editor empty even if typing an empty string typed
        // nothing.
        ed->clear();
        confirmar(ed);
        QCOMPARE(m->index(r, 3).data().toString(), QString());
        QTest::mouseClick(tela.btnSalvar(), Qt::LeftButton);
        QCOMPARE(s.relacao("111110100"), std::string("<nulo>|<nulo>"));
    }

    // localizarF2 is called directly on title account 111: no list opens, the cell is cleared at
    // once, and the database still keeps 1.1.1.0.0.00.00|3 until the save.
    void f2NumaContaTituloAvisaEEsvazia() {
        Sessao s;
        Caixas caixas;
        TfrmPlanoContas tela(s.sessao);
        QAbstractItemModel* m = tela.grade()->model();
        const int r = linhaDe(m, QStringLiteral("111"));
        tela.grade()->setCurrentIndex(m->index(r, 1));
        bool abriu = false;
        tela.aoAbrirElenco = [&](TfrmElencoContasTce&) { abriu = true; };
        tela.localizarF2();
        QVERIFY(!abriu);
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("CONTAS do Títulos não podem Receber Lançamento.!")});
        QCOMPARE(m->index(r, 1).data().toString(), QString());
        QCOMPARE(s.relacao("111"), std::string("1.1.1.0.0.00.00|3"));  // until "&Salvar"
        QTest::mouseClick(tela.btnSalvar(), Qt::LeftButton);
        QCOMPARE(caixas.textos().last(), QString::fromUtf8("Alteração Salva Com Sucesso!"));
        QCOMPARE(s.relacao("111"), std::string("<nulo>|<nulo>"));
    }

    void listaSemRelacionamentoPerguntaAntes() {
        Sessao s;
        // With its sequence removed, 111110300 counts as an account without relationship, so the
        // filtered list has to show it.
        s.inst.sql("UPDATE CONPLA_TCE SET SEQ_TCE = NULL WHERE BALCO = '111110300'");
        Caixas caixas;
        TfrmPlanoContas tela(s.sessao);
        QAbstractItemModel* m = tela.grade()->model();
        // A pending edit on 111110100 makes the checkbox ask whether to save before the display
        // changes.
        QVERIFY(m->setData(m->index(linhaDe(m, QStringLiteral("111110100")), 1), QStringLiteral("1.1.1.1.1.05.00")));
        // "Yes": saved first, then the list of accounts without sequence plus the titles.
        caixas.respostas.push_back({0, {}});
        QTest::mouseClick(tela.chSemRelacionamento(), Qt::LeftButton);
        QCOMPARE(caixas.pedidos.at(0).texto,
                 QString::fromUtf8("Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?"));
        QCOMPARE(caixas.pedidos.at(0).padrao, 1);
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});  // no closing message
        QCOMPARE(s.relacao("111110100"), std::string("1.1.1.1.1.05.00|38"));
        QVERIFY(linhaDe(m, QStringLiteral("111110300")) >= 0);
        QVERIFY(linhaDe(m, QStringLiteral("111110100")) < 0);
        QCOMPARE(tela.lblStatus()->text(), QString::number(m->rowCount()) + QStringLiteral(" Registro Encontrados..."));
        // "No" (the default): the edit is dropped.
        QVERIFY(m->setData(m->index(linhaDe(m, QStringLiteral("111110300")), 1), QStringLiteral("1.1.1.1.1.05.00")));
        // No answer is queued before this second click, and the test expects the pending edit on
        // 111110300 to be dropped: the database keeps code 03 with a null sequence.
        QTest::mouseClick(tela.chSemRelacionamento(), Qt::LeftButton);
        QCOMPARE(s.relacao("111110300"), std::string("1.1.1.1.1.03.00|<nulo>"));
        QVERIFY(linhaDe(m, QStringLiteral("111110100")) >= 0);
    }

    // escolherArquivo replaces the file dialog; its flag is ignored here. One file is exported, a
    // relation is wiped by SQL, and a second screen imports the file. The snapshot is back only
    // after that screen saves.
    void exportarEImportarPelaTela() {
        Sessao s;
        Caixas caixas;
        const auto antes = s.relacoes();
        const fs::path arq = s.inst.pasta / "relacionamento.xml";
        TfrmPlanoContas tela(s.sessao);
        tela.escolherArquivo = [&](bool) { return QString::fromStdString(settings::utf8DeCaminho(arq)); };
        QTest::mouseClick(tela.btnExportar(), Qt::LeftButton);
        QCOMPARE(caixas.textos(), QStringList{siga::ui::textoTela("Arquivo:\r\r" + settings::utf8DeCaminho(arq) +
                                                             "\r\rSalvo com Sucesso!")});
        QVERIFY(fs::exists(arq));
        s.inst.sql("UPDATE CONPLA_TCE SET CODIGO_TCE = NULL, SEQ_TCE = NULL WHERE BALCO = '111110100'");
        TfrmPlanoContas outra(s.sessao);
        outra.escolherArquivo = tela.escolherArquivo;
        QTest::mouseClick(outra.btnImportar(), Qt::LeftButton);
        QCOMPARE(caixas.textos().last(), QString::fromUtf8("Operação Concluída com Sucesso!"));
        QCOMPARE(s.relacao("111110100"), std::string("<nulo>|<nulo>"));  // only "&Salvar" writes
        QTest::mouseClick(outra.btnSalvar(), Qt::LeftButton);
        QCOMPARE(s.relacoes(), antes);
        // A cancelled dialog does nothing.
        const auto n = caixas.pedidos.size();
        // An empty path stands for a cancelled dialog: neither export nor import may raise a box,
        // so the box count stays at n.
        outra.escolherArquivo = [](bool) { return QString(); };
        QTest::mouseClick(outra.btnExportar(), Qt::LeftButton);
        QTest::mouseClick(outra.btnImportar(), Qt::LeftButton);
        QCOMPARE(caixas.pedidos.size(), n);
    }

    // The first export, with the full list, gives the reference rows. The second export runs while
    // only accounts without relationship are shown, and must still carry every relation.
    void exportarComAListaSemRelacionamentoGravaTudoEDiz() {
        Sessao s;
        Caixas caixas;
        const fs::path inteiro = s.inst.pasta / "inteiro.xml";
        const fs::path parcial = s.inst.pasta / "parcial.xml";
        TfrmPlanoContas tela(s.sessao);
        tela.escolherArquivo = [&](bool) { return QString::fromStdString(settings::utf8DeCaminho(inteiro)); };
        QTest::mouseClick(tela.btnExportar(), Qt::LeftButton);
        const auto esperado = courttables::lerPacoteDados(inteiro).linhas;
        QVERIFY(esperado.size() > 1);

        // "Não" to the question: the list of accounts without relationship, then the export.
        QTest::mouseClick(tela.chSemRelacionamento(), Qt::LeftButton);
        QVERIFY(tela.chSemRelacionamento()->isChecked());
        tela.escolherArquivo = [&](bool) { return QString::fromStdString(settings::utf8DeCaminho(parcial)); };
        QTest::mouseClick(tela.btnExportar(), Qt::LeftButton);
        // Every related account of the opening list is in the file (with the title accounts
        // the list without relationship shows besides), however few rows the list shows.
        std::map<std::string, std::vector<courttables::Valor>> porConta;
        // Keyed by the account in the first value of each row; the std::map keeps the rows sorted
        // by account text for the comparison below.
        for (const auto& linha : esperado) porConta[*linha[0]] = linha;
        QAbstractItemModel* m = tela.grade()->model();
        // Rows shown in the filtered list replace their entry in the map. A shown row with an
        // empty code is skipped, and an empty sequence becomes a null Valor, matching how the file
        // stores a missing sequence.
        for (int r = 0; r < m->rowCount(); ++r) {
            const std::string codigo = m->index(r, 1).data().toString().trimmed().toStdString();
            if (codigo.empty()) continue;
            const std::string conta = m->index(r, 0).data().toString().toStdString();
            const QString seq = m->index(r, 3).data().toString();
            porConta[conta] = {conta, codigo, seq.isEmpty() ? courttables::Valor() : courttables::Valor(seq.toStdString())};
        }
        std::vector<std::vector<courttables::Valor>> todas;
        for (const auto& [conta, linha] : porConta) todas.push_back(linha);
        // The file must hold exactly the merged rows, in account order, and the message reports
        // their count.
        const auto gravadas = courttables::lerPacoteDados(parcial).linhas;
        QCOMPARE(gravadas, todas);
        QCOMPARE(caixas.textos().last(),
                 siga::ui::textoTela("Arquivo:\r\r" + settings::utf8DeCaminho(parcial) +
                                "\r\rSalvo com Sucesso!\r\rA lista mostra só parte das contas, mas o arquivo leva o "
                                "relacionamento de todas: " + std::to_string(gravadas.size()) +
                                " conta(s) relacionada(s)."));
    }

    // The file has one valid row and one with the unknown account 999999 (its second row). The
    // whole import is refused, so even the valid row for 111110100 is not applied and the later
    // save leaves the snapshot as it was.
    void importarArquivoRuimNaoMudaNada() {
        Sessao s;
        Caixas caixas;
        const auto antes = s.relacoes();
        const fs::path arq = s.inst.pasta / "ruim.xml";
        std::ofstream(arq, std::ios::binary)
            << "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
               "<FIELD attrname=\"BALCO\" fieldtype=\"string\" WIDTH=\"20\"/>"
               "<FIELD attrname=\"SIGFIS\" fieldtype=\"string\" WIDTH=\"30\"/>"
               "<FIELD attrname=\"SEQTCE\" fieldtype=\"string\" WIDTH=\"10\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
               "<ROW BALCO=\"111110100\" SIGFIS=\"1.1.1.1.1.03.00\" SEQTCE=\"8\"/>"
               "<ROW BALCO=\"999999\" SIGFIS=\"1.1.1.1.1.03.00\" SEQTCE=\"8\"/></ROWDATA></DATAPACKET>";
        TfrmPlanoContas tela(s.sessao);
        tela.escolherArquivo = [&](bool) { return QString::fromStdString(settings::utf8DeCaminho(arq)); };
        QTest::mouseClick(tela.btnImportar(), Qt::LeftButton);
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Aviso);
        QVERIFY(caixas.pedidos[0].texto.contains(QString::fromUtf8("Nada foi importado.")));
        QVERIFY(caixas.pedidos[0].texto.contains(QString::fromUtf8("Linha 2: a conta 999999 não existe no Plano de Contas.")));
        QVERIFY(!tela.relacionamento().alteracoesPendentes());
        QTest::mouseClick(tela.btnSalvar(), Qt::LeftButton);
        QCOMPARE(s.relacoes(), antes);
    }

    // With the court chart file deleted, the screen warns once while it is being built, naming the
    // full path. F2 then repeats the same warning instead of opening the list.
    void semElencoDoTcmAvisaComONomeDoArquivo() {
        Sessao s;
        const fs::path arquivo = s.tabelas() / "PLANO_CONTAS_2012_BA.XML";
        fs::remove(arquivo);
        Caixas caixas;
        TfrmPlanoContas tela(s.sessao);
        const QString esperado = siga::ui::textoTela(
            "Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!\rO seguinte erro ocorreu: Arquivo "
            "XML não Encontrado\r" + settings::utf8DeCaminho(arquivo));
        QCOMPARE(caixas.textos(), QStringList{esperado});
        QAbstractItemModel* m = tela.grade()->model();
        tela.grade()->setCurrentIndex(m->index(linhaDe(m, QStringLiteral("111110200")), 1));
        bool abriu = false;
        tela.aoAbrirElenco = [&](TfrmElencoContasTce&) { abriu = true; };
        tela.localizarF2();
        QVERIFY(!abriu);
        QCOMPARE(caixas.textos().last(), esperado);
        // The pick list itself, opened on a damaged file, says which file.
        std::ofstream(arquivo, std::ios::binary) << "<DATAPACKET";
        TfrmElencoContasTce lista(s.tabelas());
        QVERIFY(caixas.textos().last().contains(QString::fromStdString(settings::utf8DeCaminho(arquivo))));
        QCOMPARE(lista.grade()->rowCount(), 0);
    }

    void menuAbreATelaEManutencaoMostraImportarNoElenco() {
        InstalacaoDemo inst;
        Caixas caixas;
        // Two start-ups on the same demo copy, first without and then with the extra command-line
        // arguments. Only the second run should show "Importar" in the pick list.
        for (bool manutencao : {false, true}) {
            app::LinhaComando l;
            l.instalacao = settings::utf8DeCaminho(inst.raiz);
            if (manutencao) l.argumentos = {QStringLiteral("x"), QStringLiteral("vortex")};
            auto p = app::iniciar(l);
            QVERIFY(p);
            QAction* a = p->janela->acao(QStringLiteral("Relacionamento do Plano de Contas"));
            QVERIFY(a && a->isEnabled());
            // Starts at the opposite of the expected value, so a hook that never runs makes the
            // comparison fail.
            bool importarVisivel = !manutencao;
            bool abriu = false;
            aoAbrirModal<TfrmPlanoContas>([&](TfrmPlanoContas* tela) {
                abriu = true;
                QAbstractItemModel* m = tela->grade()->model();
                tela->grade()->setCurrentIndex(m->index(linhaDe(m, QStringLiteral("111110200")), 1));
                tela->aoAbrirElenco = [&](TfrmElencoContasTce& lista) {
                    // The list is not shown yet when the hook runs, so isVisible would be false
                    // either way. isHidden tells an explicitly hidden button apart from one that
                    // is merely not shown yet.
                    importarVisivel = !lista.btnImportar()->isHidden();
                    escolherNoElenco(lista, QStringLiteral("1.1.1.1.1.02.00"), false);
                };
                tela->localizarF2();
                // Closing the modal screen from inside the hook lets trigger() return.
                QTest::mouseClick(tela->btnVoltar(), Qt::LeftButton);
            });
            a->trigger();
            QVERIFY(abriu);
            QCOMPARE(importarVisivel, manutencao);
        }
    }

    void elencoFiltraPelaPesquisa() {
        Sessao s;
        Caixas caixas;
        TfrmElencoContasTce lista(s.tabelas());
        // Sets the prefix that "usar filtro" applies later. The description search just below is
        // checked on its own.
        lista.definirPrefixo("2");
        const int todas = lista.grade()->rowCount();
        QVERIFY(todas > 0);
        QTest::keyClicks(lista.edPesquisa(), QStringLiteral("caixa"));
        QVERIFY(lista.grade()->rowCount() > 0 && lista.grade()->rowCount() < todas);
        // Column 1 holds the description. Each remaining row must contain the searched word in any
        // case, and the status count must follow the filtered row count.
        for (int r = 0; r < lista.grade()->rowCount(); ++r)
            QVERIFY(lista.grade()->item(r, 1)->text().toUpper().contains(QStringLiteral("CAIXA")));
        QCOMPARE(lista.lblStatus()->text(),
                 QString::number(lista.grade()->rowCount()) + QStringLiteral(" Registro Encontrados"));
        lista.edPesquisa()->clear();
        // With the search cleared and the filter checked, every code in column 0 must start with
        // the prefix "2".
        QTest::mouseClick(lista.chUsarFiltro(), Qt::LeftButton);
        for (int r = 0; r < lista.grade()->rowCount(); ++r)
            QVERIFY(lista.grade()->item(r, 0)->text().startsWith(QStringLiteral("2")));
        // Enter on a court account without entries: the message, the list stays open.
        QTest::mouseClick(lista.chUsarFiltro(), Qt::LeftButton);
        lista.grade()->setCurrentCell(linhaDe(lista.grade()->model(), QStringLiteral("1.0.0.0.0.00.00")), 0);
        QTest::keyClick(lista.grade(), Qt::Key_Return);
        QCOMPARE(caixas.textos().last(), QString::fromUtf8("CONTAS do Tipo \"N\" não podem Receber Lançamento.!"));
        // The type "N" account is refused, so the dialog keeps running and its result is not
        // Accepted.
        QVERIFY(lista.result() != QDialog::Accepted);
    }

    void elencoFiltraEnquantoDigitaCodigoOuDescricaoEEnterEscolhe() {
        Sessao s;
        Caixas caixas;
        auto codigos = [](TfrmElencoContasTce& l) {
            QStringList v;
            for (int r = 0; r < l.grade()->rowCount(); ++r) v << l.grade()->item(r, 0)->text();
            return v;
        };
        {
            TfrmElencoContasTce lista(s.tabelas());
            // Accents and case aside: "aplicacoes" finds "APLICAÇÕES FINANCEIRAS ...".
            QTest::keyClicks(lista.edPesquisa(), QStringLiteral("aplicacoes"));
            // Search in its default mode: accents and case are ignored, and a code prefix matches
            // with or without its dots.
            QCOMPARE(codigos(lista), QStringList{QStringLiteral("1.1.1.1.1.03.00")});
            // The beginning of a code, with or without its points.
            lista.edPesquisa()->clear();
            QTest::keyClicks(lista.edPesquisa(), QStringLiteral("1111103"));
            QCOMPARE(codigos(lista), QStringList{QStringLiteral("1.1.1.1.1.03.00")});
            QCOMPARE(lista.lblStatus()->text(), QStringLiteral("1 Registro Encontrados"));
            // Enter in the search field accepts the single row left. escolhida() then points to
            // that court account in the table.
            QTest::keyClick(lista.edPesquisa(), Qt::Key_Return);
            QCOMPARE(lista.result(), int(QDialog::Accepted));
            QCOMPARE(lista.elenco().tabela->codigo(*lista.escolhida()), std::string("1.1.1.1.1.03.00"));
        }
        {
            // "Filtrar por Conta": the list follows the code as it is typed, not the
            // descriptions; Enter picks the highlighted account.
            TfrmElencoContasTce lista(s.tabelas());
            // "Filtrar por Conta" narrows by code prefix only: "caixa" matches nothing, and each
            // extra typed character narrows the list further, so "1.1.1.1.1.02" leaves one
            // account.
            QTest::mouseClick(lista.chFiltrarConta(), Qt::LeftButton);
            QTest::keyClicks(lista.edPesquisa(), QStringLiteral("caixa"));
            QCOMPARE(lista.grade()->rowCount(), 0);
            lista.edPesquisa()->clear();
            QTest::keyClicks(lista.edPesquisa(), QStringLiteral("1.1.1.1.1.0"));
            QVERIFY(lista.grade()->rowCount() >= 3);
            for (const QString& c : codigos(lista)) QVERIFY(c.startsWith(QStringLiteral("1.1.1.1.1.0")));
            QTest::keyClicks(lista.edPesquisa(), QStringLiteral("2"));
            QCOMPARE(codigos(lista), QStringList{QStringLiteral("1.1.1.1.1.02.00")});
            QTest::keyClick(lista.edPesquisa(), Qt::Key_Return);
            QCOMPARE(lista.result(), int(QDialog::Accepted));
            QCOMPARE(lista.elenco().tabela->codigo(*lista.escolhida()), std::string("1.1.1.1.1.02.00"));
        }
        // Both lists together must not have raised any box.
        QVERIFY(caixas.pedidos.empty());
    }
};

QTEST_MAIN(TestTelaPlanoContas)
#include "test_tela_plano_contas.moc"
