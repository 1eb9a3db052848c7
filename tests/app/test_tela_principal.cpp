// The main window on the demo installation: start-up, caption, status bar, menu, "Sair",
// help, and the first court codes of the budget lines.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QComboBox>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#ifndef _WIN32
#include <csignal>
#include <unistd.h>
#endif

#include "apoio_telas.h"
#include "ui/abrir_diretorio.h"
#include "ui/ajuda.h"
#include "ui/modelo_lista_editavel.h"
#include "app/encerramento.h"
#include "app/inicio.h"
#include "app/principal.h"
#include "generation/ui/gera_arquivo_txt.h"
#include "generation/ui/modelos_geracao.h"
#include "relationships/ui/elenco_contas_tce.h"
#include "relationships/ui/fonte.h"
#include "relationships/ui/fonte_tce.h"
#include "relationships/ui/m9.h"
#include "relationships/ui/grade_tce.h"
#include "relationships/ui/pesquisa_empresas.h"
#include "utilities/acerto.h"
#include "utilities/ui/consulta.h"
#include "settings/versao.h"

using namespace siga;
using namespace siga::teste;

namespace {

// Alt+letter of a caption's "&" (empty for none, and for "&&").
QString atalho(const QString& caption) { return QKeySequence::mnemonic(caption).toString(QKeySequence::PortableText); }

// Every Alt+letter the user can press in a window at once: buttons, labels that lead to a
// box, group titles, tabs and the menu bar's menus, counting only what is visible in it
// (a child window, such as a dialog the screen owns, is a window of its own). Returns the
// clashes as "Alt+X: caption | caption".
QStringList choquesDeAtalho(QWidget* janela) {
    QMap<QString, QStringList> donos;
    const auto anotar = [&](const QString& caption) {
        const QString a = atalho(caption);
        if (!a.isEmpty()) donos[a] << caption;
    };
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (w->window() != janela || !w->isVisibleTo(janela)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            anotar(b->text());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->buddy()) anotar(l->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            anotar(g->title());
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i)) anotar(t->tabText(i));
        } else if (auto* m = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : m->actions())
                if (a->isVisible()) anotar(a->text());
        }
    }
    QStringList choques;
    for (auto it = donos.cbegin(); it != donos.cend(); ++it)
        if (it->size() > 1) choques << janela->windowTitle() + QStringLiteral(": ") + it.key() + QStringLiteral(": ") + it->join(QStringLiteral(" | "));
    // Inside each menu its entries' letters.
    for (QMenu* menu : janela->findChildren<QMenu*>()) {
        QMap<QString, QStringList> entradas;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            const QString k = atalho(a->text());
            if (!k.isEmpty()) entradas[k] << a->text();
        }
        for (auto it = entradas.cbegin(); it != entradas.cend(); ++it)
            if (it->size() > 1) choques << menu->title() + QStringLiteral(": ") + it.key() + QStringLiteral(": ") + it->join(QStringLiteral(" | "));
    }
    return choques;
}

}  // namespace

class TestTelaPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<UsuarioDeTeste> usuario_;

    std::optional<app::Programa> abrir(const InstalacaoDemo& inst, QStringList args = {}) {
        app::LinhaComando l;
        l.instalacao = settings::utf8DeCaminho(inst.raiz);
        l.argumentos = std::move(args);
        return app::iniciar(l);
    }

    // Opens the generation screen in the window and starts a March run of unit 1234;
    // returns once the run has written its first status row.
    static generation::ui::TfrmGeraArquivoTXT* iniciarGeracao(app::TFrmPrincipalTCMBA& j, const InstalacaoDemo& inst,
                                                              std::unique_ptr<QSignalSpy>& fim, int mes = 2) {
        QTest::mouseClick(j.btnGerarArquivos(), Qt::LeftButton);
        auto* g = j.geracao();
        if (!g) return nullptr;
        g->findChild<QComboBox*>(QStringLiteral("cboMes"))->setCurrentIndex(mes);
        g->findChild<QLineEdit*>(QStringLiteral("edNome"))->setText(QStringLiteral("JOSE DA SILVA"));
        g->findChild<QLineEdit*>(QStringLiteral("edCPF"))->setText(QStringLiteral("52998224725"));
        g->findChild<QLineEdit*>(QStringLiteral("edCaminho"))
            ->setText(QString::fromStdString(settings::utf8DeCaminho(inst.raiz / "saida")));
        g->findChild<QLineEdit*>(QStringLiteral("edEmpresa"))->setText(QStringLiteral("1"));
        g->findChild<QLineEdit*>(QStringLiteral("edUnidade"))->setText(QStringLiteral("1234"));
        g->edUnidadeExit();
        fim = std::make_unique<QSignalSpy>(g, &generation::ui::TfrmGeraArquivoTXT::execucaoTerminou);
        QTest::mouseClick(g->findChild<QPushButton*>(QStringLiteral("btnGeraArq")), Qt::LeftButton);
        esperarAte([&] { return g->modeloStatus()->rowCount() > 0 || !g->emExecucao(); }, 60000);
        return g;
    }

private slots:
    void initTestCase() {
        usuario_ = std::make_unique<UsuarioDeTeste>();
    }

    void abreComCaptionPaineisEMenu() {
        InstalacaoDemo inst;
        Caixas caixas;
        auto p = abrir(inst);
        QVERIFY(p);
        auto& j = *p->janela;
        const QString versao = QString::fromStdString(settings::VERSAO_EXE());
        QCOMPARE(j.windowTitle(), QString::fromUtf8("Tribunal de Contas do Estado da Bahia - Versão: ") + versao);
        QCOMPARE(j.painel(0)->text(), QStringLiteral("2012"));
        QCOMPARE(j.painel(1)->text(), QString::fromUtf8("Versão: ") + versao);
        const auto cliente = inst.coluna("SELECT CLNT1 FROM CADCLI");
        QCOMPARE(j.painel(2)->text(), QString::fromStdString(cliente.at(0)));
        QVERIFY(caixas.pedidos.empty());

        // The three menus with their leading spaces, every entry with its caption.
        QStringList menus;
        for (QAction* a : j.barraMenu()->actions()) menus << QString(a->text()).remove(QChar('&'));
        QCOMPARE(menus, (QStringList{QStringLiteral("      Relacionamento das Tabelas"),
                                     QStringLiteral("      Tabelas TCM - BA"), QString::fromUtf8("      Utilitários")}));
        const char* ativas[] = {"Relacionamento das Entidades Contábeis", "Acerta Cadastros Duplicador  (Fornecedores)",
                                "Caminho do Editor de Texto (Bloco de Notas)", "Acertar Envio do Elenco Contábil",
                                "Acertar Envio das Contas Correntes", "Acerta Informações Gerais para Importação",
                                "Relacionamento das Fontes de Recurso", "Relacionamento da Receita",
                                "Consulta Tabela de Itens de Receita", "Relacionamento do Plano de Contas"};
        for (const char* c : ativas) {
            QAction* a = j.acao(QString::fromUtf8(c));
            QVERIFY2(a, c);
            QVERIFY2(a->isEnabled(), c);
        }
        // Without the maintenance word the spreadsheet import is hidden.
        QVERIFY(!j.acaoImportarXls()->isVisible());
        QCOMPARE(QString(j.btnSair()->text()).remove(QChar('&')), QStringLiteral("Sair"));
        QCOMPARE(QString(j.btnGerarArquivos()->text()).remove(QChar('&')), QStringLiteral("Gerar Arquivos"));
        QCOMPARE(QString(j.btnHelp()->text()).remove(QChar('&')), QStringLiteral("Arquivo de Help"));
    }

    // The maintenance word shows "Importar Tabelas de XLS" wherever it stands among the
    // arguments, before or after "--instalacao PASTA"; only the exact word counts.
    void palavraDeManutencaoEmQualquerPosicao() {
        InstalacaoDemo inst;
        Caixas caixas;
        const QString pasta = QString::fromStdString(settings::utf8DeCaminho(inst.raiz));
        const QString v = QStringLiteral("vortex");
        const QString opcao = QStringLiteral("--instalacao");
        struct Caso {
            QStringList args;
            bool visivel;
        };
        const Caso casos[] = {{{opcao, pasta}, false},
                              {{opcao, pasta, v}, true},
                              {{v, opcao, pasta}, true},
                              {{opcao + QStringLiteral("=") + pasta, QStringLiteral("x"), v}, true},
                              {{QStringLiteral("x"), v, opcao, pasta}, true},
                              {{opcao, pasta, QStringLiteral("x"), QStringLiteral("y"), v}, true},
                              {{opcao, pasta, QStringLiteral("VORTEX")}, false},
                              {{opcao, pasta, QStringLiteral("vortex2")}, false},
                              {{opcao, pasta, QStringLiteral("x")}, false}};
        for (const Caso& c : casos) {
            const app::LinhaComando l = app::lerLinhaComando(c.args);
            QCOMPARE(l.instalacao.value_or(""), settings::utf8DeCaminho(inst.raiz));
            auto p = app::iniciar(l);
            QVERIFY2(p, qPrintable(c.args.join(' ')));
            QVERIFY2(p->janela->acaoImportarXls()->isVisible() == c.visivel, qPrintable(c.args.join(' ')));
        }
        // "--instalacao" is not an argument of its own.
        const app::LinhaComando l = app::lerLinhaComando(
            {QStringLiteral("--instalacao"), QStringLiteral("/x"), QStringLiteral("a"), QStringLiteral("vortex")});
        QCOMPARE(l.argumentos, (QStringList{QStringLiteral("a"), QStringLiteral("vortex")}));
        QCOMPARE(l.instalacao.value_or(""), std::string("/x"));
    }

    void codigosTceComecamComoCopiaEnquantoNenhumFoiDefinido() {
        InstalacaoDemo inst;
        Caixas caixas;
        // None set: every row takes its earlier court code.
        inst.sql("UPDATE DESDIS SET COD_TCE = NULL, BALCO_TCE = 'D' || FICHA");
        inst.sql("UPDATE RECDIS SET COD_TCE = '', BALCO_TCE = 'R' || FICHA");
        {
            auto p = abrir(inst);
            QVERIFY(p);
        }
        const auto desdis = inst.coluna("SELECT COUNT(*) FROM DESDIS WHERE COD_TCE IS DISTINCT FROM 'D' || FICHA");
        const auto recdis = inst.coluna("SELECT COUNT(*) FROM RECDIS WHERE COD_TCE IS DISTINCT FROM 'R' || FICHA");
        QCOMPARE(desdis.at(0), std::string("0"));
        QCOMPARE(recdis.at(0), std::string("0"));
        QVERIFY(std::stoi(inst.coluna("SELECT COUNT(*) FROM DESDIS").at(0)) > 0);

        // One row set in each: nothing changes.
        inst.sql("UPDATE DESDIS SET COD_TCE = NULL, BALCO_TCE = 'X'");
        inst.sql("UPDATE DESDIS SET COD_TCE = '33903000' WHERE FICHA = (SELECT MIN(FICHA) FROM DESDIS)");
        inst.sql("UPDATE RECDIS SET COD_TCE = NULL, BALCO_TCE = 'Y'");
        inst.sql("UPDATE RECDIS SET COD_TCE = '11120000' WHERE FICHA = (SELECT MIN(FICHA) FROM RECDIS)");
        {
            auto p = abrir(inst);
            QVERIFY(p);
            QCOMPARE(p->janela->codigosPreenchidos(), std::uint64_t{0});
        }
        QCOMPARE(inst.coluna("SELECT COUNT(*) FROM DESDIS WHERE COD_TCE IS NOT NULL").at(0), std::string("1"));
        QCOMPARE(inst.coluna("SELECT COUNT(*) FROM RECDIS WHERE COD_TCE IS NOT NULL").at(0), std::string("1"));
    }

    void semBaseDeDadosAvisaETermina() {
        PastaTemporaria pasta("siga-sem-base");
        std::ofstream(pasta / "orla.ini") << "[ORLA]\r\nAno=2012\r\nCaminho_Base_Dados=" << settings::utf8DeCaminho(pasta.caminho())
                                         << "/\r\n";
        Caixas caixas;
        app::LinhaComando l;
        l.instalacao = settings::utf8DeCaminho(pasta.caminho());
        QVERIFY(!app::iniciar(l));
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(caixas.pedidos[0].titulo, QStringLiteral("Erro na Base de Dados"));
        QCOMPARE(caixas.pedidos[0].texto,
                 QString::fromUtf8("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Erro);
    }

    void sairFechaATelaAbertaDepoisOPrograma() {
        InstalacaoDemo inst;
        Caixas caixas;
        auto p = abrir(inst);
        QVERIFY(p);
        auto& j = *p->janela;
        j.show();
        QTest::mouseClick(j.btnGerarArquivos(), Qt::LeftButton);
        QVERIFY(j.geracao());
        QVERIFY(j.mdi()->subWindowList().first()->isMaximized());
        // "Gerar Arquivos" again: the open screen is closed first, one screen stays.
        QTest::mouseClick(j.btnGerarArquivos(), Qt::LeftButton);
        QVERIFY(esperarAte([&] { return j.mdi()->subWindowList().size() == 1; }, 5000));
        QTest::mouseClick(j.btnSair(), Qt::LeftButton);
        QVERIFY(esperarAte([&] { return j.mdi()->subWindowList().isEmpty(); }, 5000));
        QVERIFY(j.isVisible());
        QTest::mouseClick(j.btnSair(), Qt::LeftButton);
        QVERIFY(!j.isVisible());
    }

    // A screen maximised in the window leaves "Sair" where it was, at the top right.
    void sairAoAlcanceComATelaMaximizada() {
        InstalacaoDemo inst;
        Caixas caixas;
        auto p = abrir(inst);
        QVERIFY(p);
        auto& j = *p->janela;
        j.resize(1024, 728);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QTest::mouseClick(j.btnGerarArquivos(), Qt::LeftButton);
        QVERIFY(j.geracao());
        QVERIFY(j.mdi()->subWindowList().first()->isMaximized());
        QCoreApplication::processEvents();
        QVERIFY(j.btnSair()->isVisible());
        const QRect r(j.btnSair()->mapTo(&j, QPoint(0, 0)), j.btnSair()->size());
        QVERIFY(j.rect().contains(r));
        QVERIFY(r.center().x() > j.width() * 3 / 4);
        QVERIFY(r.bottom() < j.mdi()->mapTo(&j, QPoint(0, 0)).y());
        QTest::mouseClick(j.btnSair(), Qt::LeftButton);
        QVERIFY(esperarAte([&] { return j.mdi()->subWindowList().isEmpty(); }, 5000));
        QVERIFY(j.isVisible());
    }

    // An error row of the grid opens the screen that fixes it, standing on its record; once
    // the fix is saved, the next run no longer logs it. A row no screen fixes says so.
    void erroDaGradeAbreATelaQueOCorrige() {
        InstalacaoDemo inst;
        Caixas caixas;
        auto p = abrir(inst);
        QVERIFY(p);
        auto& j = *p->janela;
        j.show();
        std::unique_ptr<QSignalSpy> fim;
        auto* g = iniciarGeracao(j, inst, fim, 0);  // January: the sources and revenue items go
        QVERIFY(g);
        QVERIFY(fim->count() > 0 || fim->wait(180000));
        auto* grade = g->findChild<QTableView*>(QStringLiteral("grdErros"));
        QVERIFY(grade);
        const auto linhaDoErro = [&](const char* tipo, const char* id) {
            const auto& linhas = g->modeloErros()->linhas();
            for (std::size_t i = 0; i < linhas.size(); ++i)
                if (linhas[i].TIPO == tipo && (!id || linhas[i].ID == id)) return static_cast<int>(i);
            return -1;
        };
        const auto ativar = [&](int linha) {
            grade->setFocus();
            grade->setCurrentIndex(g->modeloErros()->index(linha, 0));
            QTest::keyClick(grade, Qt::Key_Return);
        };
        const auto valorDaLinhaAtual = [](QTableView* t, std::string_view coluna) {
            auto* m = qobject_cast<siga::ui::ModeloListaEditavel*>(t->model());
            return m->data(m->index(t->currentIndex().row(), m->colunaDaGrade(coluna))).toString().trimmed();
        };

        // The source without court code (demo source 0099), fixed on the sources screen.
        const int fonte = linhaDoErro("FONTE DE RECURSO", "0099");
        QVERIFY(fonte >= 0);
        const std::vector<std::string> codigos =
            inst.coluna("SELECT FIRST 1 FONCODIGOTCE FROM FONCODIGO WHERE COALESCE(FONCODIGOTCE, '') <> ''");
        QVERIFY(!codigos.empty());
        QString naTela;
        bool salvou = false;
        aoAbrirModal<relationships::ui::TfrmFonte>([&](relationships::ui::TfrmFonte* f) {
            naTela = valorDaLinhaAtual(f->grade(), "FONCODIGO");
            auto* m = f->modelo();
            m->setData(m->index(f->grade()->currentIndex().row(), m->colunaDaGrade("FONCODIGOTCE")),
                       QString::fromStdString(codigos[0]));
            salvou = f->salvar();
            f->reject();
        });
        ativar(fonte);
        QVERIFY(esperarAte([&] { return !naTela.isEmpty() && !QApplication::activeModalWidget(); }, 30000));
        QCOMPARE(naTela, QStringLiteral("0099"));
        QVERIFY(salvou);

        // The revenue item with a court code the court's table lacks: the revenue screen on it.
        const int receita = linhaDoErro("ESPECIFICACAO DA RECEITA", "13250000");
        QVERIFY(receita >= 0);
        QString receitaNaTela;
        aoAbrirModal<relationships::ui::TFM9>([&](relationships::ui::TFM9* r) {
            receitaNaTela = valorDaLinhaAtual(r->grade(), "COD_TCE");
            r->reject();
        });
        ativar(receita);
        QVERIFY(esperarAte([&] { return !receitaNaTela.isEmpty() && !QApplication::activeModalWidget(); }, 30000));
        QCOMPARE(receitaNaTela, QStringLiteral("13250000"));

        // A supplier's document is the accounting system's: no screen, the status line says so.
        const int empenho = linhaDoErro("EMPENHOS", nullptr);
        QVERIFY(empenho >= 0);
        ativar(empenho);
        QTest::qWait(200);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(g->findChild<QLabel*>(QStringLiteral("lblStatus"))
                    ->text()
                    .startsWith(QString::fromUtf8("Este erro não se corrige numa tela deste programa")));

        // Generated again: the source's row is gone, the revenue item's stays.
        QTest::mouseClick(g->findChild<QPushButton*>(QStringLiteral("btnGeraArq")), Qt::LeftButton);
        QVERIFY(fim->count() > 1 || fim->wait(180000));
        QCOMPARE(linhaDoErro("FONTE DE RECURSO", "0099"), -1);
        QVERIFY(linhaDoErro("ESPECIFICACAO DA RECEITA", "13250000") >= 0);
    }

    // Closing the window while the screen runs: the question once; "Sim" cancels the run,
    // the screen goes with its frame (no empty child window), then the program ends.
    void fecharAJanelaDuranteAGeracao() {
        InstalacaoDemo inst;
        Caixas caixas;
        auto p = abrir(inst);
        QVERIFY(p);
        auto& j = *p->janela;
        j.show();
        std::unique_ptr<QSignalSpy> fim;
        auto* g = iniciarGeracao(j, inst, fim);
        QVERIFY(g);
        QVERIFY(g->emExecucao());
        caixas.respostas.push_back({0, {}});  // "Sim"
        QVERIFY(!j.close());
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(caixas.pedidos[0].texto,
                 QString::fromUtf8("Há uma geração de arquivos em andamento.\nDeseja cancelá-la e fechar a tela?"));
        QVERIFY(j.isVisible());
        QVERIFY(fim->count() > 0 || fim->wait(120000));
        QCOMPARE(fim->at(0).at(0).toInt(), int(generation::DesfechoGeracao::Cancelado));
        QVERIFY(esperarAte([&] { return j.mdi()->subWindowList().isEmpty(); }, 5000));
        QVERIFY(esperarAte([&] { return !j.isVisible(); }, 5000));
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        for (const auto& e : fs::directory_iterator(inst.raiz / "saida")) QVERIFY(e.path().extension() != ".tmp");
    }

#ifndef _WIN32
    // SIGTERM sent to this very process while a run goes: the window closes as "Sair" does,
    // the run cancelled cleanly, no question; the process lives on to tell.
    void sigtermFechaComoSairCancelandoAGeracao() {
        InstalacaoDemo inst;
        Caixas caixas;
        auto p = abrir(inst);  // the engine has started: its own handlers are in place
        QVERIFY(p);
        auto& j = *p->janela;
        app::EncerramentoExterno externo;
        connect(&externo, &app::EncerramentoExterno::pedido, &j, &app::TFrmPrincipalTCMBA::encerrar);
        QVERIFY(externo.instalar());
        j.show();
        std::unique_ptr<QSignalSpy> fim;
        auto* g = iniciarGeracao(j, inst, fim);
        QVERIFY(g);
        QVERIFY(g->emExecucao());
        QCOMPARE(::kill(::getpid(), SIGTERM), 0);
        QVERIFY(fim->count() > 0 || fim->wait(120000));
        QCOMPARE(fim->at(0).at(0).toInt(), int(generation::DesfechoGeracao::Cancelado));
        QVERIFY(esperarAte([&] { return !j.isVisible(); }, 10000));
        QVERIFY(j.mdi()->subWindowList().isEmpty());
        QVERIFY(caixas.pedidos.empty());
        for (const auto& e : fs::directory_iterator(inst.raiz / "saida")) QVERIFY(e.path().extension() != ".tmp");

        // Idle, with a modal screen open: it goes too, and the window closes.
        InstalacaoDemo inst2;
        auto p2 = abrir(inst2);
        QVERIFY(p2);
        auto& j2 = *p2->janela;
        connect(&externo, &app::EncerramentoExterno::pedido, &j2, &app::TFrmPrincipalTCMBA::encerrar);
        j2.show();
        bool aberta = false;
        aoAbrirModal<QDialog>([&](QDialog*) {
            aberta = true;
            ::kill(::getpid(), SIGINT);
        });
        j2.abrirCaminhoNotas();
        QVERIFY(aberta);
        QVERIFY(esperarAte([&] { return !j2.isVisible(); }, 10000));
    }
#endif

    void ajudaAbreOTopicoOuAvisaQueFalta() {
        InstalacaoDemo inst;
        Caixas caixas;
        auto p = abrir(inst);
        QVERIFY(p);
        std::vector<std::pair<fs::path, QString>> abertos;
        siga::ui::definirAbridorAjuda([&](const fs::path& a, const QString& t) {
            abertos.emplace_back(a, t);
            return true;
        });
        QTest::mouseClick(p->janela->btnHelp(), Qt::LeftButton);
        QVERIFY(abertos.empty());
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(caixas.pedidos[0].titulo, QStringLiteral("Arquivo de Ajuda"));
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Aviso);
        QCOMPARE(caixas.pedidos[0].texto,
                 QString::fromUtf8("O Arquivo de Ajuda do ORLA 8.0 (ORLA9.chm), \nNão foi Encontrado, Faça uma "
                                   "Atualização do Item \"Arquivo de Ajuda do ORLA 8.0\"."));

        std::ofstream(inst.raiz / "ORLA9.chm") << "ajuda";
        QTest::mouseClick(p->janela->btnHelp(), Qt::LeftButton);
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(abertos.size(), std::size_t{1});
        QCOMPARE(abertos[0].first, inst.raiz / "ORLA9.chm");
        QCOMPARE(abertos[0].second, QStringLiteral("::/IDH_Topic2080.htm"));
        siga::ui::definirAbridorAjuda(nullptr);
    }

    // Each "&" letter once per window, in every window of the program: the main window
    // with the generation screen inside it, every screen of the menus, and the pick lists
    // and choosers those screens open.
    void cadaLetraDeAtalhoUmaVezPorJanela() {
        InstalacaoDemo inst;
        Caixas caixas;
        auto p = abrir(inst, {QStringLiteral("vortex")});
        QVERIFY(p);
        auto& j = *p->janela;
        j.show();
        QStringList choques = choquesDeAtalho(&j);
        QTest::mouseClick(j.btnGerarArquivos(), Qt::LeftButton);
        QVERIFY(j.geracao());
        choques << choquesDeAtalho(&j);
        // After a run with errors "Visualizar Erros" shows too.
        for (QAbstractButton* b : j.geracao()->findChildren<QAbstractButton*>())
            if (QString(b->text()).remove(QChar('&')) == QStringLiteral("Visualizar Erros")) b->show();
        choques << choquesDeAtalho(&j);
        // The batch screen in its place.
        QTest::mouseClick(j.btnGeracaoLote(), Qt::LeftButton);
        QVERIFY(j.geracaoLote());
        choques << choquesDeAtalho(&j);

        // Every entry of the menus opens its screen modally: look at it, then close it.
        int conferidas = 0;
        for (QAction* m : j.barraMenu()->actions()) {
            if (!m->menu()) continue;
            for (QAction* a : m->menu()->actions()) {
                if (a->isSeparator() || !a->isVisible()) continue;
                bool abriu = false;
                auto* timer = new QTimer;
                QObject::connect(timer, &QTimer::timeout, [&, timer] {
                    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    if (!d) return;
                    timer->stop();
                    timer->deleteLater();
                    abriu = true;
                    choques << choquesDeAtalho(d);
                    d->reject();
                });
                timer->start(30);
                QTimer::singleShot(20000, timer, [timer] { timer->stop(); });
                a->trigger();
                QTest::qWait(50);
                if (!abriu) {
                    timer->stop();
                    timer->deleteLater();
                }
                // "Acerta Cadastros Duplicador  (Fornecedores)" opens nothing.
                if (QString(a->text()).remove(QChar('&')).startsWith(QStringLiteral("Acerta Cadastros"))) continue;
                QVERIFY2(abriu, qPrintable(a->text()));
                ++conferidas;
            }
        }
        QCOMPARE(conferidas, 10);

        // The pick lists and choosers that screens open.
        std::vector<std::unique_ptr<QWidget>> outras;
        outras.emplace_back(new relationships::ui::TfrmPesquisaEmpresas(*p->sessao));
        outras.emplace_back(new siga::ui::TfrmOpenDiretorio(QString::fromStdString(settings::utf8DeCaminho(inst.raiz))));
        outras.emplace_back(new relationships::ui::TfrmElencoContasTce(settings::caminhoDeUtf8(p->sessao->instalacao.CAMINHO("TD"))));
        outras.emplace_back(new relationships::ui::TfrmFonteTce(
            relationships::ui::lerTabelaDaSessao(*p->sessao, courttables::FONTE_RECURSO)));
        for (auto g : {utilities::GrupoAcerto::Programa, utilities::GrupoAcerto::Acao, utilities::GrupoAcerto::Unidade,
                       utilities::GrupoAcerto::Ficha})
            outras.emplace_back(new utilities::ui::TfrmCosulta(*p->sessao, utilities::consultaDoGrupo(g)));
        for (auto& w : outras) {
            w->show();
            choques << choquesDeAtalho(w.get());
            w->close();
        }
        QVERIFY2(choques.isEmpty(), qPrintable(choques.join(QStringLiteral("\n"))));
    }

    // The entity pick list goes with its screen: leaving the unit box with an unknown
    // unit by a click on "Sair" closes the generation screen, and no pick list comes up
    // over the main window afterwards; while the screen is open, it still comes up.
    void pesquisaDeEntidadeNaoSobreviveATela() {
        InstalacaoDemo inst;
        Caixas caixas;
        auto p = abrir(inst);
        QVERIFY(p);
        auto& j = *p->janela;
        j.show();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        QStringList abertas;  // pick lists seen, and whether their screen was still open
        auto* vigia = new QTimer(&j);
        QObject::connect(vigia, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<relationships::ui::TfrmPesquisaEmpresas*>(QApplication::activeModalWidget())) {
                abertas << (j.geracao() ? QStringLiteral("com a tela") : QStringLiteral("sem a tela"));
                d->reject();
            }
        });
        vigia->start(20);

        // With the screen open, leaving the box for another box of the screen asks.
        QTest::mouseClick(j.btnGerarArquivos(), Qt::LeftButton);
        QVERIFY(j.geracao());
        auto* unidade = j.geracao()->findChild<QLineEdit*>(QStringLiteral("edUnidade"));
        QVERIFY(unidade);
        unidade->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(unidade->hasFocus());
        unidade->setText(QStringLiteral("99999"));
        QTest::keyClick(unidade, Qt::Key_Tab);
        QTRY_COMPARE(abertas, QStringList{QStringLiteral("com a tela")});

        // Leaving it by closing the screen: nothing comes up.
        abertas.clear();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        unidade->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(unidade->hasFocus());
        unidade->setText(QStringLiteral("99998"));
        QTest::mouseClick(j.btnSair(), Qt::LeftButton);
        QVERIFY(esperarAte([&] { return j.mdi()->subWindowList().isEmpty(); }, 5000));
        QTest::qWait(300);
        vigia->stop();
        QVERIFY2(abertas.isEmpty(), qPrintable(abertas.join(QStringLiteral(", "))));
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!(qobject_cast<relationships::ui::TfrmPesquisaEmpresas*>(w) && w->isVisible()),
                     "a pesquisa de entidades ficou na tela");
        QVERIFY(j.isVisible());
    }
};

QTEST_MAIN(TestTelaPrincipal)
#include "test_tela_principal.moc"
