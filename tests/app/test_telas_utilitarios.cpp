// The utility screens: the general adjustments ("Executar" with its messages, the lookup
// of a group), the send dates of the accounts, and the spreadsheet import reached from
// the menu only in maintenance mode.
#include <QAction>
#include <QCalendarWidget>
#include <QAbstractButton>
#include <QComboBox>
#include <QToolButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "apoio_telas.h"
#include "ui/campo_data.h"
#include "app/inicio.h"
#include "app/principal.h"
#include "courttables/datapacket.h"
#include "settings/instalacao.h"
#include "utilities/ui/acerto.h"
#include "utilities/ui/consulta.h"
#include "utilities/ui/contas_pi.h"
#include "utilities/ui/importa_xls.h"
#include "relationships/ui/elenco_contas_tce.h"
#include "relationships/ui/fonte.h"
#include "relationships/ui/fonte_tce.h"
#include "relationships/ui/grade_tce.h"
#include "relationships/ui/l_receita.h"
#include "relationships/ui/m9.h"
#include "relationships/ui/plano_contas.h"
#include "settings/caminhos_utf8.h"

using namespace siga;
using namespace siga::teste;
using utilities::GrupoAcerto;

namespace {
// Members are built in declaration order, so the demo installation exists before Instalacao reads
// its root, the database module opens the ini path Instalacao gives, and the UI session takes
// both; reordering the fields would hand a member one that is not built yet.
struct Sessao {
    InstalacaoDemo inst;
    settings::Instalacao instalacao{inst.raiz};
    database::Tdm dm{instalacao.orlaIni()};
    siga::ui::Sessao sessao{instalacao, dm};
};

// Starts the program as its command line would, with the demo installation's root turned into
// UTF-8 text and args as the remaining arguments; the optional app::iniciar returns is what the
// tests check to see whether the program started.
std::optional<app::Programa> abrir(const InstalacaoDemo& inst, QStringList args) {
    app::LinhaComando l;
    l.instalacao = settings::utf8DeCaminho(inst.raiz);
    l.argumentos = std::move(args);
    return app::iniciar(l);
}
}  // namespace

// Each test builds its own Sessao or InstalacaoDemo and its own Caixas instead of sharing them
// through the fixture; only usuario_ lasts for the whole run.
class TestTelasUtilitarios : public QObject {
    Q_OBJECT

    std::unique_ptr<UsuarioDeTeste> usuario_;

private slots:
    // Created once, before the first test, and kept until the test object is destroyed, so every
    // test runs with the same UsuarioDeTeste in place.
    void initTestCase() {
        usuario_ = std::make_unique<UsuarioDeTeste>();
    }

    void cadaTelaCabeNaAreaDeTrabalhoDe1024x768() {
        // The work area under a task bar at 1024x768 is about 1024x728; the window manager's
        // title bar takes some 30 of it. Every relationship and utility screen opens inside
        // it and can be made that small without losing a control.
        Sessao s;
        Caixas caixas;
        // Height 698: the 728 of the comment less the 30 of the title bar.
        const QSize area(1024, 728 - 30);
        // The table folder, turned from the installation's UTF-8 text into a filesystem path, is
        // the only argument TfrmElencoContasTce takes.
        const fs::path tabelas = settings::caminhoDeUtf8(s.instalacao.CAMINHO("TD"));
        // The unique_ptr owns each dialog, so all of them are deleted together when the vector
        // goes out of scope, after the loop has checked every one.
        std::vector<std::unique_ptr<QDialog>> telas;
        telas.emplace_back(new relationships::ui::TfrmPlanoContas(s.sessao, true));
        telas.emplace_back(new relationships::ui::TfrmElencoContasTce(tabelas));
        telas.emplace_back(new relationships::ui::TfrmFonte(s.sessao));
        telas.emplace_back(new relationships::ui::TfrmFonteTce(
            relationships::ui::lerTabelaDaSessao(s.sessao, courttables::FONTE_RECURSO)));
        telas.emplace_back(new relationships::ui::TFM9(s.sessao));
        telas.emplace_back(
            new relationships::ui::TFLReceita(relationships::ui::lerTabelaDaSessao(s.sessao, courttables::ESP_RECEITA)));
        telas.emplace_back(new utilities::ui::TfrmAcerto(s.sessao));
        telas.emplace_back(new utilities::ui::TfrmCosulta(s.sessao, utilities::consultaDoGrupo(GrupoAcerto::Programa)));
        telas.emplace_back(new utilities::ui::TfrmContaCorrentePI(s.sessao));
        telas.emplace_back(new utilities::ui::TfrmContaContabilPI(s.sessao));
        // Takes a folder text instead of the session; in the import tests the same argument is the
        // folder the table is saved to.
        telas.emplace_back(new utilities::ui::TfrmImportaXLS(QStringLiteral("/tmp/")));
        for (const auto& t : telas) {
            t->show();
            // Each dialog is shown and waited on before measuring, so the sizes read next are
            // those of a window actually on screen.
            QVERIFY(QTest::qWaitForWindowExposed(t.get()));
            // The larger of the layout's hint and any set minimum, per dimension, is the smallest
            // size the window can take; a hint of 900x600 with a minimum of 950x500 gives 950x600.
            const QSize minimo = t->minimumSizeHint().expandedTo(t->minimumSize());
            // On failure the message names the dialog and the size it needs, e.g. "frmX precisa de
            // 1100x700".
            QVERIFY2(minimo.width() <= area.width() && minimo.height() <= area.height(),
                     qPrintable(t->objectName() + QStringLiteral(" precisa de %1x%2").arg(minimo.width()).arg(minimo.height())));
            // Checked apart from the minimum: a dialog may shrink to fit yet still open larger
            // than the area.
            QVERIFY2(t->width() <= area.width() && t->height() <= area.height(),
                     qPrintable(t->objectName() + QStringLiteral(" abre com %1x%2").arg(t->width()).arg(t->height())));
            // Made as small as the area allows, every button is still inside the window.
            t->resize(minimo.boundedTo(area));
            // The short wait lets the resize and its relayout be processed before the button
            // positions are read.
            QTest::qWait(10);
            for (QAbstractButton* b : t->findChildren<QAbstractButton*>()) {
                // Skips buttons hidden in this dialog and those whose top-level window is another
                // one, since their coordinates do not belong to this rectangle.
                if (!b->isVisibleTo(t.get()) || b->window() != t.get()) continue;
                // mapTo gives the button's top-left in the dialog's coordinates, so r is its whole
                // rectangle there; a button at (10, 650) of 80x25 ends at y 675 and fits a
                // 698-high window.
                const QRect r(b->mapTo(t.get(), QPoint(0, 0)), b->size());
                QVERIFY2(t->rect().contains(r), qPrintable(t->objectName() + QStringLiteral(": ") + b->text()));
            }
            // Hidden before the next dialog is shown, so only one of them is on screen at a time.
            t->hide();
        }
    }

    // Runs the program group through its three outcomes, empty code, unknown code and a real one,
    // then checks the digit rule of the ficha group.
    void acertoExecutarComSuasMensagens() {
        Sessao s;
        Caixas caixas;
        utilities::ui::TfrmAcerto tela(s.sessao);
        QCOMPARE(tela.windowTitle(), QString::fromUtf8("Acerta Informações Gerais para Importação"));
        QCOMPARE(tela.findChild<QGroupBox*>("gbPrograma")->title(),
                 QString::fromUtf8(" Acerto de Cadastro de Programas (Orçamento) "));
        QCOMPARE(tela.findChild<QGroupBox*>("gbFicha")->title(), QString::fromUtf8(" Acerto de Dotação (Orçamento)"));
        const auto& prog = tela.grupo(GrupoAcerto::Programa);
        // Twelve references, one per month of 2012, in month.year form.
        QCOMPARE(prog.cboReferencia->count(), 12);
        QCOMPARE(prog.cboReferencia->itemText(0), QStringLiteral("01.2012"));
        QCOMPARE(prog.cboReferencia->itemText(11), QStringLiteral("12.2012"));

        // Empty code: a plain message, no title.
        QTest::mouseClick(prog.btnExecutar, Qt::LeftButton);
        // A single message after the first click shows that the empty-code case stops before any
        // lookup.
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(caixas.ultimo()->texto, QString::fromUtf8("Digite um Programa Antes de Executar ..."));
        QCOMPARE(caixas.ultimo()->titulo, QString());

        prog.edCodigo->setText(QStringLiteral("9999"));
        QTest::mouseClick(prog.btnExecutar, Qt::LeftButton);
        QCOMPARE(caixas.ultimo()->texto, QString::fromUtf8("Programa Não Encontrada, Verifique a Existencia dessa Conta"));
        QCOMPARE(caixas.ultimo()->titulo, QString::fromUtf8("ATENÇÃO"));

        // A real program code is read from the database, so the test does not rely on one fixed
        // value of the demo data.
        const std::string programa = s.inst.coluna("SELECT FIRST 1 PROGRAMA FROM TABPROGRAMA ORDER BY PROGRAMA").at(0);
        prog.edCodigo->setText(QString::fromStdString(programa));
        // Index 2 is the third reference, 03.2012; the date stored below is the first day of that
        // month, 01/03/2012.
        prog.cboReferencia->setCurrentIndex(2);
        QTest::mouseClick(prog.btnExecutar, Qt::LeftButton);
        QCOMPARE(caixas.ultimo()->texto, QString::fromUtf8("Operação Efetuada Com Sucesso!"));
        // The check is on the stored date, not only on the success message.
        QCOMPARE(s.inst.coluna("SELECT DT_INSERIR FROM TABPROGRAMA WHERE PROGRAMA = '" + programa + "'").at(0),
                 std::string("01/03/2012"));

        const auto& ficha = tela.grupo(GrupoAcerto::Ficha);
        // A code with a letter is refused with the ATENÇÃO title.
        ficha.edCodigo->setText(QStringLiteral("12A"));
        QTest::mouseClick(ficha.btnExecutar, Qt::LeftButton);
        QVERIFY(caixas.ultimo()->texto.startsWith(QString::fromUtf8("A Ficha deve ter só dígitos")));
        QCOMPARE(caixas.ultimo()->titulo, QString::fromUtf8("ATENÇÃO"));
    }

    void exercicioForaDaJanelaDeixaAsListasVazias() {
        Sessao s;
        // Changed before the screen is built, since the reference count is checked right after
        // construction with no other call in between.
        s.inst.sql("UPDATE CADCLI SET MEXER = '2013'");
        Caixas caixas;
        utilities::ui::TfrmAcerto tela(s.sessao);
        const auto& acao = tela.grupo(GrupoAcerto::Acao);
        // With MEXER at 2013 the action group starts with no references, so Executar asks for one
        // even though a code is typed.
        QCOMPARE(acao.cboReferencia->count(), 0);
        acao.edCodigo->setText(QStringLiteral("2001"));
        QTest::mouseClick(acao.btnExecutar, Qt::LeftButton);
        QCOMPARE(caixas.ultimo()->texto, QString::fromUtf8("Selecione um Referência Antes de Executar ..."));
    }

    void pesquisaDoGrupoPoeOCodigoEscolhido() {
        Sessao s;
        Caixas caixas;
        utilities::ui::TfrmAcerto tela(s.sessao);
        // The highest unit code, searched for in full, must match exactly one row.
        const std::string unidade = s.inst.coluna("SELECT FIRST 1 CODLO FROM TABUNIDADE ORDER BY CODLO DESC").at(0);
        QString caption;
        // -1 shows the callback never ran; a real row count replaces it.
        int linhas = -1;
        // Registered before tela.pesquisar opens the dialog; inside, it records the title and the
        // row count, then OK closes the dialog so pesquisar can return.
        aoAbrirModal<utilities::ui::TfrmCosulta>([&](utilities::ui::TfrmCosulta* c) {
            caption = c->windowTitle();
            c->edPesquisa()->setText(QString::fromStdString(unidade));
            QTest::mouseClick(c->btnPesquisar(), Qt::LeftButton);
            linhas = c->grade()->model()->rowCount();
            QTest::mouseClick(c->btnOK(), Qt::LeftButton);
        });
        tela.pesquisar(GrupoAcerto::Unidade);
        QCOMPARE(caption, QStringLiteral("Cosulta ..."));
        QCOMPARE(linhas, 1);
        QCOMPARE(tela.grupo(GrupoAcerto::Unidade).edCodigo->text(), QString::fromStdString(unidade));
        // A successful lookup raises no message box at all.
        QVERIFY(caixas.pedidos.empty());
    }

    void pesquisaFiltraEnquantoDigitaEEnterEscolhe() {
        Sessao s;
        Caixas caixas;
        utilities::ui::TfrmAcerto tela(s.sessao);
        QStringList vistos;
        aoAbrirModal<utilities::ui::TfrmCosulta>([&](utilities::ui::TfrmCosulta* c) {
            QAbstractItemModel* m = c->grade()->model();
            // The row count before typing, to prove the typed text narrows the grid.
            const int todas = m->rowCount();
            // The name without its accents, in small letters: only the grid changes, no
            // button is needed.
            QTest::keyClicks(c->edPesquisa(), QStringLiteral("administracao geral"));
            // Collects the first column of each row left; after the dialog closes only 2003 is
            // expected among them.
            for (int r = 0; r < m->rowCount(); ++r) vistos << m->index(r, 0).data().toString();
            QVERIFY(m->rowCount() < todas);
            // Return in the search box picks the single row left and closes the dialog.
            QTest::keyClick(c->edPesquisa(), Qt::Key_Return);
        });
        tela.pesquisar(GrupoAcerto::Acao);
        QCOMPARE(vistos, QStringList{QStringLiteral("2003")});
        QCOMPARE(tela.grupo(GrupoAcerto::Acao).edCodigo->text(), QStringLiteral("2003"));

        // The beginning of the code; Down goes to the grid and Enter there picks.
        aoAbrirModal<utilities::ui::TfrmCosulta>([&](utilities::ui::TfrmCosulta* c) {
            QTest::keyClicks(c->edPesquisa(), QStringLiteral("200"));
            QAbstractItemModel* m = c->grade()->model();
            QVERIFY(m->rowCount() >= 1);
            for (int r = 0; r < m->rowCount(); ++r) QVERIFY(m->index(r, 0).data().toString().startsWith("200"));
            // The last matching row is chosen, so the code put back is not merely the first one in
            // the list.
            const int l = m->rowCount() - 1;
            c->grade()->setCurrentIndex(m->index(l, 0));
            QTest::keyClick(c->grade(), Qt::Key_Return);
            // vistos is reused to carry the chosen code out of the callback for the check after
            // pesquisar.
            vistos = {m->index(l, 0).data().toString()};
        });
        tela.pesquisar(GrupoAcerto::Acao);
        QCOMPARE(tela.grupo(GrupoAcerto::Acao).edCodigo->text(), vistos.value(0));
        QVERIFY(caixas.pedidos.empty());
    }

    void contasCorrentesAlterarTodasESalvar() {
        Sessao s;
        Caixas caixas;
        utilities::ui::TfrmContaCorrentePI tela(s.sessao);
        QCOMPARE(tela.windowTitle(), QString::fromUtf8("Acerta Conta Corrente para Exportar para o  SIGA"));
        QCOMPARE(tela.cboEnt()->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
        QCOMPARE(tela.cboEnt()->itemText(1).left(5), QStringLiteral("01 - "));
        // The grid starts with every row of DESCON, all entities together.
        const int todas = std::stoi(s.inst.coluna("SELECT COUNT(*) FROM DESCON").at(0));
        QCOMPARE(tela.grade()->model()->rowCount(), todas);
        QStringList titulos;
        for (int c = 0; c < tela.grade()->model()->columnCount(); ++c)
            titulos << tela.grade()->model()->headerData(c, Qt::Horizontal).toString();
        // Column 0 is DATA, which the date checks below read.
        QCOMPARE(titulos, (QStringList{"DATA", "CONTA", "BC", "AG", "TITULO", "PLANO", "EP", "ENTIDADE"}));

        // With the date box still empty, Alterar Todas refuses with Data Inválida!
        QTest::mouseClick(tela.btnAlterarTodas(), Qt::LeftButton);
        QCOMPARE(caixas.ultimo()->texto, QString::fromUtf8("Data Inválida!"));

        // Index 1 is the first entity after 00 - CONSOLIDADO; Aplicar narrows the grid to the rows
        // with EMPRESA = 1.
        tela.cboEnt()->setCurrentIndex(1);
        QTest::mouseClick(tela.btnAplicar(), Qt::LeftButton);
        const int daUm = std::stoi(s.inst.coluna("SELECT COUNT(*) FROM DESCON WHERE EMPRESA = 1").at(0));
        QCOMPARE(tela.grade()->model()->rowCount(), daUm);
        // Typed into the box's editor key by key, in day/month/year order.
        QTest::keyClicks(tela.EvDateEdit1()->editor(), QStringLiteral("01/04/2012"));
        QTest::mouseClick(tela.btnAlterarTodas(), Qt::LeftButton);
        // Only row 0 is checked on screen; the database count after saving covers every row of
        // entity 1.
        QCOMPARE(tela.grade()->model()->index(0, 0).data().toString(), QStringLiteral("01/04/2012"));
        QTest::mouseClick(tela.btnSalvar(), Qt::LeftButton);
        QCOMPARE(caixas.ultimo()->texto, QString::fromUtf8("Informações Salvas Com Sucesso!"));
        QCOMPARE(caixas.ultimo()->titulo, QString::fromUtf8("Atenção"));
        // Stored as 2012-04-01 though shown as 01/04/2012; the count must equal all rows of entity
        // 1, so none was skipped.
        QCOMPARE(s.inst.coluna("SELECT COUNT(*) FROM DESCON WHERE EMPRESA = 1 AND DT_INSERIR = '2012-04-01'").at(0),
                 std::to_string(daUm));
    }

    void caixasDeDataSaoOEditorDeDatasDoPrograma() {
        Sessao s;
        Caixas caixas;
        utilities::ui::TfrmContaCorrentePI correntes(s.sessao);
        utilities::ui::TfrmContaContabilPI contabil(s.sessao);
        for (QWidget* tela : std::initializer_list<QWidget*>{&correntes, &contabil}) {
            // The current-account screen has one date box, the accounting one two.
            const QStringList nomes = tela == &correntes ? QStringList{"EvDateEdit1"}
                                                         : QStringList{"EvDateEdit1", "EvDateFiltro"};
            for (const QString& nome : nomes) {
                // Looked up by object name, so a renamed widget fails here with that name in the
                // message.
                auto* c = tela->findChild<siga::ui::CampoData*>(nome);
                QVERIFY2(c, qPrintable(nome));
                // Empty at start (no December 1899), with its calendar button.
                QVERIFY(c->vazio());
                QCOMPARE(c->editor()->text(), QString());
                QVERIFY(c->botaoCalendario());
            }
        }

        // An impossible date: "Data Inválida!" once, the focus on the box, nothing changed.
        const QString antes = contabil.grade()->model()->index(0, 0).data().toString();
        // 31 February does not exist, so the box holds no valid date.
        QTest::keyClicks(contabil.EvDateEdit1()->editor(), QStringLiteral("31/02/2012"));
        QTest::mouseClick(contabil.btnAlterarTodas(), Qt::LeftButton);
        // textos() lists every message so far; exactly one means the error is not repeated.
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("Data Inválida!")});
        QCOMPARE(contabil.grade()->model()->index(0, 0).data().toString(), antes);
        // The refused change leaves no pending change in the listing.
        QVERIFY(!contabil.elenco().pendente());

        // A date picked in the calendar is the one "Alterar Todas" puts in every row.
        contabil.EvDateEdit1()->setData(QDate(2012, 5, 2));
        QTest::mouseClick(contabil.btnAlterarTodas(), Qt::LeftButton);
        // Still one message in all: the valid change raises none.
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        for (int r = 0; r < contabil.grade()->model()->rowCount(); ++r)
            QCOMPARE(contabil.grade()->model()->index(r, 0).data().toString(), QStringLiteral("02/05/2012"));

        // "Data Maior que:" typed without the slashes filters on 01/03/2012.
        QTest::keyClicks(contabil.EvDateFiltro()->editor(), QStringLiteral("01032012"));
        QTest::mouseClick(contabil.btnFiltrar(), Qt::LeftButton);
        // The filter adds no message either.
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(contabil.EvDateFiltro()->data(), QDate(2012, 3, 1));
    }

    void elencoFiltrarECorrigirDatas() {
        Sessao s;
        Caixas caixas;
        utilities::ui::TfrmContaContabilPI tela(s.sessao);
        QCOMPARE(tela.windowTitle(), QString::fromUtf8("Acerta Elenco Contábil para Exportar para o  SIGA"));
        auto* m = tela.grade()->model();
        // Starts with every row of CONPLA_ORLA.
        QCOMPARE(m->rowCount(), std::stoi(s.inst.coluna("SELECT COUNT(*) FROM CONPLA_ORLA").at(0)));
        tela.edConta()->setText(QStringLiteral("1111"));
        QTest::mouseClick(tela.btnFiltrar(), Qt::LeftButton);
        QVERIFY(m->rowCount() > 0);
        // Column 1 holds the account; every filtered row must start with the typed prefix.
        for (int r = 0; r < m->rowCount(); ++r) QVERIFY(m->index(r, 1).data().toString().startsWith("1111"));
        // Correcting works on the whole table: afterwards the grid shows every row again and no
        // row is dated before 2012-01-01.
        QTest::mouseClick(tela.btnCorrigir(), Qt::LeftButton);
        QCOMPARE(caixas.ultimo()->texto, QString::fromUtf8("Foi Corrigido as Datas Anteriores à 31/01/2012"));
        QCOMPARE(m->rowCount(), std::stoi(s.inst.coluna("SELECT COUNT(*) FROM CONPLA_ORLA").at(0)));
        QCOMPARE(s.inst.coluna("SELECT COUNT(*) FROM CONPLA_ORLA WHERE DT_INSERIR < '2012-01-01'").at(0), std::string("0"));
    }

    void importarXlsSoComVortexEGravaNaPastaDasTabelas() {
        InstalacaoDemo inst;
        Caixas caixas;
        {
            // Without arguments the import action exists but is hidden.
            auto p = abrir(inst, {});
            QVERIFY(p);
            // isVisible on a QAction is its own visibility flag, not whether some menu is on
            // screen.
            QVERIFY(!p->janela->acaoImportarXls()->isVisible());
        }
        // With these two arguments the action is both visible and enabled.
        auto p = abrir(inst, {QStringLiteral("x"), QStringLiteral("vortex")});
        QVERIFY(p);
        QAction* a = p->janela->acaoImportarXls();
        QVERIFY(a->isVisible());
        QVERIFY(a->isEnabled());
        const settings::Instalacao instalacao(inst.raiz);
        // The table folder as text, compared with the save box and used to find the written file.
        const QString td = QString::fromStdString(instalacao.CAMINHO("TD"));
        QString salvarEm;
        int progresso = -1;
        aoAbrirModal<utilities::ui::TfrmImportaXLS>([&](utilities::ui::TfrmImportaXLS* t) {
            salvarEm = t->edSalvar()->text();
            // SIGA_FIXTURES_UTILITARIOS is a string literal joined to the file name, giving the
            // fixture's full path.
            t->edCaminho()->setText(QStringLiteral(SIGA_FIXTURES_UTILITARIOS "/receitas.xls"));
            QTest::mouseClick(t->BitAgis(), Qt::LeftButton);
            // Read after generation returns: the bar ends at 6, and the table checked below has 6
            // rows.
            progresso = t->RzProgressBar1()->value();
            QTest::mouseClick(t->BitSair(), Qt::LeftButton);
        });
        // trigger opens the import dialog, which runs the callback registered above.
        a->trigger();
        QCOMPARE(salvarEm, td);
        QCOMPARE(progresso, 6);
        QCOMPARE(caixas.ultimo()->texto, QString::fromUtf8("Arquivos Gerados Com Sucesso!"));
        // Reads back the XML written into the table folder with the packet reader.
        const auto tabela = courttables::lerPacoteDados(settings::caminhoDeUtf8(td.toStdString()) / "ESP_RECEITA_2012_BA.XML");
        QCOMPARE(tabela.linhas.size(), std::size_t{6});
    }

    void importarPlanilhaDanificadaMantemATabela() {
        PastaTemporaria pasta("siga-importa-tela");
        // Marker content for the existing table; each refusal below must leave it as it is, byte
        // for byte.
        const std::string antiga = "<DATAPACKET/>";
        // The temporary ofstream writes and closes within this statement, so the file is complete
        // before the screen is built.
        std::ofstream(pasta / "ESP_RECEITA_2012_BA.XML", std::ios::binary) << antiga;
        Caixas caixas;
        // The screen is pointed at the temporary folder, so the file written above is the one at
        // stake.
        utilities::ui::TfrmImportaXLS tela(QString::fromStdString(settings::utf8DeCaminho(pasta.caminho())));
        tela.edCaminho()->setText(QStringLiteral(SIGA_FIXTURES_UTILITARIOS "/corrompida.xls"));
        // gerar is called directly and returns false when the import fails.
        QVERIFY(!tela.gerar());
        QVERIFY(caixas.ultimo()->texto.contains(QString::fromUtf8("A tabela anterior foi mantida.")));
        QCOMPARE(lerArquivo(pasta / "ESP_RECEITA_2012_BA.XML"), antiga);
        // A spreadsheet without a single item before its first blank code: the same refusal
        // as the command line's, the table byte for byte.
        const QString semCodigo = QStringLiteral(SIGA_FIXTURES_UTILITARIOS "/sem_codigo.xls");
        tela.edCaminho()->setText(semCodigo);
        QVERIFY(!tela.gerar());
        // This refusal uses the Aviso icon.
        QCOMPARE(caixas.ultimo()->icone, siga::ui::IconeCaixa::Aviso);
        // The full message, with the spreadsheet's path inside it, is compared exactly.
        QCOMPARE(caixas.ultimo()->texto,
                 QStringLiteral("A planilha ") + semCodigo +
                     QString::fromUtf8(" não tem nenhum item de receita: a coluna A (código) da primeira linha está em "
                                       "branco, e a importação para na primeira linha sem código. Importação Cancelada. "
                                       "A tabela anterior foi mantida."));
        QCOMPARE(lerArquivo(pasta / "ESP_RECEITA_2012_BA.XML"), antiga);
        // A path that does not exist gives a message of its own.
        tela.edCaminho()->setText(QStringLiteral("/nao/existe.xls"));
        QVERIFY(!tela.gerar());
        QCOMPARE(caixas.ultimo()->texto, QString::fromUtf8("Arquivo Não Localizado, Importação Cancelada!!!"));
    }
};

// QTEST_MAIN makes a main that creates the application object the widgets need and runs every
// private slot above in order.
QTEST_MAIN(TestTelasUtilitarios)
#include "test_telas_utilitarios.moc"
