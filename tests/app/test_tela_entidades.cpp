// The entity relationship screen and the pick list: the grid, typing a court code, "&OK"
// with and without changes, another user's change, "&Voltar", help; the pick list's OK.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "apoio_telas.h"
#include "ui/ajuda.h"
#include "ui/modelo_lista_editavel.h"
#include "relationships/ui/pesquisa_empresas.h"
#include "relationships/ui/sigfis_entidade.h"
#include "settings/instalacao.h"

using namespace siga;
using namespace siga::teste;
using relationships::ui::TfrmPesquisaEmpresas;
using relationships::ui::TfrmSIGFISEntidade;

namespace {
// Same setup as the edit-screen test: demo installation, settings, data module and UI session in
// declaration order, with codigo reading CODAUDESP directly from the database.
struct Sessao {
    InstalacaoDemo inst;
    settings::Instalacao instalacao{inst.raiz};
    database::Tdm dm{instalacao.orlaIni()};
    siga::ui::Sessao sessao{instalacao, dm};
    std::string codigo(int empresa) const {
        return inst.coluna("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = " + std::to_string(empresa)).at(0);
    }
};

// Scans column 0's display text of any model and returns the first matching row, or -1.
int linhaDaEmpresa(QAbstractItemModel* m, const QString& empresa) {
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == empresa) return r;
    return -1;
}
}  // namespace

class TestTelaEntidades : public QObject {
    Q_OBJECT

    std::unique_ptr<UsuarioDeTeste> usuario_;

private slots:
    void initTestCase() {
        usuario_ = std::make_unique<UsuarioDeTeste>();
    }

    void gradeSoEditaOCodigoSigaComDigitos() {
        Sessao s;
        Caixas caixas;
        TfrmSIGFISEntidade tela(s.sessao);
        QCOMPARE(tela.windowTitle(), QString::fromUtf8("Relacionamento das Entidades Contábeis (ORLA - SIGA)"));
        QCOMPARE(tela.findChild<QLabel*>("pTitulo")->text(),
                 QString::fromUtf8("  Relacionamento do Códigos da Entidade com os Códigos SIGA"));
        QCOMPARE(tela.findChild<QLabel*>("lblDica")->text(), QString::fromUtf8("Informe o Código SIGA para a Entidade"));
        QCOMPARE(QString(tela.btnOK()->text()), QStringLiteral("&OK"));
        QCOMPARE(QString(tela.btnVoltar()->text()), QStringLiteral("&Voltar"));
        QCOMPARE(tela.btnAjuda()->toolTip(), QStringLiteral("Abrir Arquivo de Ajuda"));

        QAbstractItemModel* m = tela.grade()->model();
        QCOMPARE(m->columnCount(), 3);
        QStringList titulos;
        for (int c = 0; c < 3; ++c) titulos << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("CODAUDESP")}));
        // Every company in TABEMPRESA becomes one row, so the count equals the table's own
        // COUNT(*).
        QCOMPARE(m->rowCount(), std::stoi(s.inst.coluna("SELECT COUNT(*) FROM TABEMPRESA").at(0)));
        const int r = linhaDaEmpresa(m, QStringLiteral("1"));
        QVERIFY(r >= 0);
        // Only CODAUDESP (column 2) is editable; EMPRESA and NOME are read-only.
        QVERIFY(!(m->flags(m->index(r, 0)) & Qt::ItemIsEditable));
        QVERIFY(!(m->flags(m->index(r, 1)) & Qt::ItemIsEditable));
        QVERIFY(m->flags(m->index(r, 2)) & Qt::ItemIsEditable);
        // Letters are refused; no row can be added.
        QVERIFY(!m->setData(m->index(r, 2), QStringLiteral("12a")));
        // The refused "12a" leaves the cell showing the value stored in the database.
        QCOMPARE(m->index(r, 2).data().toString(), QString::fromStdString(s.codigo(1)));
        // Appending at rowCount() is refused, so the list cannot grow.
        QVERIFY(!m->insertRow(m->rowCount()));

        // Typing in the cell: the editor takes digits only.
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        tela.grade()->setCurrentIndex(m->index(r, 2));
        tela.grade()->edit(m->index(r, 2));
        auto* editor = tela.grade()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        // Keys go to the editor itself: the x is not taken, so "9x8" ends as "98".
        QTest::keyClicks(editor, QStringLiteral("9x8"));
        QCOMPARE(editor->text(), QStringLiteral("98"));
    }

    void okGravaAAlteracaoEAvisa() {
        Sessao s;
        Caixas caixas;
        TfrmSIGFISEntidade tela(s.sessao);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QAbstractItemModel* m = tela.grade()->model();
        const int r = linhaDaEmpresa(m, QStringLiteral("4"));
        QVERIFY(r >= 0);
        // The cell still being typed in is posted by "&OK".
        tela.grade()->setCurrentIndex(m->index(r, 2));
        tela.grade()->edit(m->index(r, 2));
        auto* editor = tela.grade()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("1237"));
        // OK is clicked with the editor still open; the success box titled "Atenção" shows,
        // company 4 has 1237 and company 1 keeps its demo value 1234, so only the edited row was
        // written.
        QTest::mouseClick(tela.btnOK(), Qt::LeftButton);
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("Alteração Salva Com Sucesso!")});
        QCOMPARE(caixas.pedidos[0].titulo, QString::fromUtf8("Atenção"));
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Informacao);
        QCOMPARE(s.codigo(4), std::string("1237"));
        QCOMPARE(s.codigo(1), std::string("1234"));
        QVERIFY(tela.isVisible());  // the screen stays open
    }

    void okSemAlteracaoTambemAvisaQueSalvou() {
        Sessao s;
        Caixas caixas;
        TfrmSIGFISEntidade tela(s.sessao);
        // No edit and no show(): OK still reports success with the same box as a real save.
        QTest::mouseClick(tela.btnOK(), Qt::LeftButton);
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("Alteração Salva Com Sucesso!")});
    }

    void codigoAlteradoPorOutroUsuarioNaoESobrescritoSemAviso() {
        Sessao s;
        Caixas caixas;
        TfrmSIGFISEntidade tela(s.sessao);
        QAbstractItemModel* m = tela.grade()->model();
        const int r = linhaDaEmpresa(m, QStringLiteral("2"));
        // The edit is made first and the database changed afterwards by SQL, so the stored value
        // no longer matches what the screen read.
        QVERIFY(m->setData(m->index(r, 2), QStringLiteral("5000")));
        s.inst.sql("UPDATE TABEMPRESA SET CODAUDESP = 4321 WHERE EMPRESA = 2");
        // The first OK writes nothing: one warning box names the current value (agora: 4321), and
        // the edit must still be pending for the second OK to write 5000.
        QTest::mouseClick(tela.btnOK(), Qt::LeftButton);
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Aviso);
        QVERIFY(caixas.pedidos[0].texto.contains(QStringLiteral("(agora: 4321)")));
        QCOMPARE(s.codigo(2), std::string("4321"));
        // The user confirms with a second "&OK".
        QTest::mouseClick(tela.btnOK(), Qt::LeftButton);
        QCOMPARE(caixas.pedidos.back().texto, QString::fromUtf8("Alteração Salva Com Sucesso!"));
        QCOMPARE(s.codigo(2), std::string("5000"));
    }

    void voltarDescartaEAjudaAbreOTopico() {
        Sessao s;
        Caixas caixas;
        std::vector<QString> topicos;
        // Help is pointed at the installation root, where an ORLA9.chm is written so the file
        // exists; the opener is replaced by one that records the topic and reports success, so
        // nothing is launched.
        siga::ui::definirPastaAjuda(s.inst.raiz);
        std::ofstream(s.inst.raiz / "ORLA9.chm") << "ajuda";
        siga::ui::definirAbridorAjuda([&](const fs::path&, const QString& t) {
            topicos.push_back(t);
            return true;
        });
        TfrmSIGFISEntidade tela(s.sessao);
        QAbstractItemModel* m = tela.grade()->model();
        // An edit is left on company 1 so Voltar has something to drop.
        QVERIFY(m->setData(m->index(linhaDaEmpresa(m, QStringLiteral("1")), 2), QStringLiteral("1")));
        QTest::mouseClick(tela.btnAjuda(), Qt::LeftButton);
        QCOMPARE(topicos, std::vector<QString>{QStringLiteral("::/IDH_Topic2090.htm")});
        // Voltar closes with Rejected, asks nothing and leaves company 1 at 1234.
        QTest::mouseClick(tela.btnVoltar(), Qt::LeftButton);
        QCOMPARE(tela.result(), int(QDialog::Rejected));
        QVERIFY(caixas.pedidos.empty());
        QCOMPARE(s.codigo(1), std::string("1234"));
        // The opener captures topicos by reference, so it is cleared before that vector goes out
        // of scope.
        siga::ui::definirAbridorAjuda(nullptr);
    }

    void pesquisaDeEmpresasPorNomeComOkEDuploClique() {
        Sessao s;
        Caixas caixas;
        // Names in NOME order, the order the list is expected to show them in.
        const auto nomes = s.inst.coluna("SELECT NOME FROM TABEMPRESA ORDER BY NOME");
        {
            // Each dialog lives in its own block, so it is destroyed before the next opens.
            TfrmPesquisaEmpresas p(s.sessao);
            QCOMPARE(p.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
            QCOMPARE(p.grade()->rowCount(), static_cast<int>(nomes.size()));
            for (int r = 0; r < p.grade()->rowCount(); ++r)
                QCOMPARE(p.grade()->item(r, 1)->text(), QString::fromStdString(nomes[static_cast<std::size_t>(r)]));
            QCOMPARE(p.grade()->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(p.grade()->selectionBehavior(), QAbstractItemView::SelectRows);
            QVERIFY(p.btnOk()->isDefault());
            // With row 1 current, OK accepts the dialog and escolhida() gives that row's company.
            p.grade()->setCurrentCell(1, 0);
            QTest::mouseClick(p.btnOk(), Qt::LeftButton);
            QCOMPARE(p.result(), int(QDialog::Accepted));
            QVERIFY(p.escolhida());
            QCOMPARE(p.escolhida()->NOME, nomes[1]);
        }
        {
            TfrmPesquisaEmpresas p(s.sessao);
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            // visualItemRect is in viewport coordinates, so the double-click is sent to the
            // viewport at the centre of row 2's name cell.
            const QRect c = p.grade()->visualItemRect(p.grade()->item(2, 1));
            duploClique(p.grade()->viewport(), c.center());
            QCOMPARE(p.result(), int(QDialog::Accepted));
            QCOMPARE(p.escolhida()->NOME, nomes[2]);
        }
        {
            TfrmPesquisaEmpresas p(s.sessao);
            // Cancel leaves no company chosen.
            QTest::mouseClick(p.btnCancela(), Qt::LeftButton);
            QVERIFY(!p.escolhida());
        }
    }
};

// Runs every private slot in order after initTestCase.
QTEST_MAIN(TestTelaEntidades)
#include "test_tela_entidades.moc"
