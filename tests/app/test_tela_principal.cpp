// The main window on the demo installation: start-up, caption, status bar, menu, "Sair",
// help, and the first court codes of the budget lines.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "apoio_telas.h"
#include "app/comum/ajuda.h"
#include "app/inicio.h"
#include "app/principal.h"
#include "generation/ui/gera_arquivo_txt.h"
#include "settings/versao.h"

using namespace siga;
using namespace siga::teste;

class TestTelaPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<PastaTemporaria> usuario_;

    std::optional<app::Programa> abrir(const InstalacaoDemo& inst, QStringList args = {}) {
        app::LinhaComando l;
        l.instalacao = settings::utf8DeCaminho(inst.raiz);
        l.argumentos = std::move(args);
        return app::iniciar(l);
    }

private slots:
    void initTestCase() {
        usuario_ = std::make_unique<PastaTemporaria>("siga-usuario");
        isolarUsuario(usuario_->caminho());
        demoModelo();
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
        for (QAction* a : j.menuBar()->actions()) menus << QString(a->text()).remove(QChar('&'));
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

    void palavraDeManutencaoNoSegundoArgumento() {
        InstalacaoDemo inst;
        Caixas caixas;
        struct Caso {
            QStringList args;
            bool visivel;
        };
        const Caso casos[] = {{{}, false},
                              {{QStringLiteral("vortex")}, false},
                              {{QStringLiteral("x"), QStringLiteral("vortex")}, true},
                              {{QStringLiteral("x"), QStringLiteral("VORTEX")}, false},
                              {{QStringLiteral("x"), QStringLiteral("vortex2")}, false}};
        for (const Caso& c : casos) {
            auto p = abrir(inst, c.args);
            QVERIFY(p);
            QCOMPARE(p->janela->acaoImportarXls()->isVisible(), c.visivel);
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
        QCOMPARE(caixas.pedidos[0].icone, app::IconeCaixa::Erro);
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

    void ajudaAbreOTopicoOuAvisaQueFalta() {
        InstalacaoDemo inst;
        Caixas caixas;
        auto p = abrir(inst);
        QVERIFY(p);
        std::vector<std::pair<fs::path, QString>> abertos;
        app::definirAbridorAjuda([&](const fs::path& a, const QString& t) {
            abertos.emplace_back(a, t);
            return true;
        });
        QTest::mouseClick(p->janela->btnHelp(), Qt::LeftButton);
        QVERIFY(abertos.empty());
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(caixas.pedidos[0].titulo, QStringLiteral("Arquivo de Ajuda"));
        QCOMPARE(caixas.pedidos[0].icone, app::IconeCaixa::Aviso);
        QCOMPARE(caixas.pedidos[0].texto,
                 QString::fromUtf8("O Arquivo de Ajuda do ORLA 8.0 (ORLA9.chm), \nNão foi Encontrado, Faça uma "
                                   "Atualização do Item \"Arquivo de Ajuda do ORLA 8.0\"."));

        std::ofstream(inst.raiz / "ORLA9.chm") << "ajuda";
        QTest::mouseClick(p->janela->btnHelp(), Qt::LeftButton);
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(abertos.size(), std::size_t{1});
        QCOMPARE(abertos[0].first, inst.raiz / "ORLA9.chm");
        QCOMPARE(abertos[0].second, QStringLiteral("::/IDH_Topic2080.htm"));
        app::definirAbridorAjuda(nullptr);
    }
};

QTEST_MAIN(TestTelaPrincipal)
#include "test_tela_principal.moc"
