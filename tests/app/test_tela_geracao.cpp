// The generation screen driven as a user would, on a copy of the demo installation: the
// remembered inputs, the month, Enter along the inputs, the entity lookup, the checks
// before a run, a whole January run on its own thread with its status list and error
// grid, cancel, closing during a run, and opening a generated file.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QScrollArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include "apoio_telas.h"
#include "database/estatisticas.h"
#include "ui/campo_data.h"
#include "generation/geracao.h"
#include "generation/log_erros.h"
#include "generation/ui/comparacao_tela.h"
#include "generation/ui/gera_arquivo_txt.h"
#include "generation/ui/modelos_geracao.h"
#include "relationships/ui/pesquisa_empresas.h"
#include "settings/instalacao.h"
#include "settings/tcmbaparam.h"

using namespace siga;
using namespace siga::teste;
using generation::ui::TfrmGeraArquivoTXT;

namespace {

// A screen on a demo copy, with its own session.
struct Tela {
    InstalacaoDemo inst;
    // Members are built in declaration order, so the demo copy exists before the installation
    // reads its root, and the installation before the data module opens its orla.ini; reordering
    // these fields would build each from an unset predecessor.
    settings::Instalacao instalacao{inst.raiz};
    database::Tdm dm{instalacao.orlaIni()};
    siga::ui::Sessao sessao{instalacao, dm};
    std::unique_ptr<TfrmGeraArquivoTXT> tela;
    // Only a path: nothing here creates the folder, so checks that nothing was written accept it
    // either missing or empty.
    fs::path saida = inst.raiz / "saida";

    Tela() { abrir(); }
    void abrir() {
        // Replacing the pointer destroys any previous screen only after the new one is
        // constructed, so a reopening test sees settings written since the last opening.
        tela = std::make_unique<TfrmGeraArquivoTXT>(sessao);
        // A fixed clock makes the date column of the status list predictable; the January run
        // compares a row's date against exactly this value.
        tela->setRelogio([] { return generation::Relogio{format::Data(2026, 12, 12), 10, 20, 30}; });
        tela->resize(1200, 760);
    }
    template <class W>
    W* w(const char* nome) const {
        W* x = tela->findChild<W*>(QString::fromLatin1(nome));
        // qFatal ends the whole test program rather than failing one check, so a renamed control
        // stops every later test too.
        if (!x) qFatal("controle %s não encontrado", nome);
        return x;
    }
    QLineEdit* ed(const char* nome) const { return w<QLineEdit>(nome); }
    void mostrar() {
        tela->show();
        tela->activateWindow();
        // QVERIFY returns from this helper on failure; the calling test then carries on with a
        // window that may not be active.
        QVERIFY(QTest::qWaitForWindowActive(tela.get()));
    }
    // The inputs of a January run of unit 1234.
    void preencher(int mes = 0) {
        // Index 0 is January and 2 is March.
        w<QComboBox>("cboMes")->setCurrentIndex(mes);
        ed("edNome")->setText(QStringLiteral("JOSE DA SILVA"));
        // A CPF whose two check digits are right; tests that break it change only this box.
        ed("edCPF")->setText(QStringLiteral("52998224725"));
        ed("edCaminho")->setText(QString::fromStdString(settings::utf8DeCaminho(saida)));
        ed("edEmpresa")->setText(QStringLiteral("1"));
        ed("edUnidade")->setText(QStringLiteral("1234"));
        // setText raises no focus-out, so the handler is called directly to run the lookup that
        // fills edEmpresa and lblNome.
        tela->edUnidadeExit();  // leaving the unit box fills the entity
    }
    // Clicks "Gerar Arquivos" and waits for the end of the run.
    bool gerar() {
        // The spy must exist before the click, because refusals can emit execucaoTerminou inside
        // the click itself.
        QSignalSpy fim(tela.get(), &TfrmGeraArquivoTXT::execucaoTerminou);
        QTest::mouseClick(w<QPushButton>("btnGeraArq"), Qt::LeftButton);
        // QSignalSpy::wait waits for a new emission, so a signal already caught during the click
        // is counted first; otherwise a refused run would wait the full timeout.
        return fim.count() > 0 || fim.wait(180000);
    }
    int linhaDoArquivo(const std::string& nome) const {
        // Returns the row index in the status model, or -1 when the run never listed that file.
        const auto& l = tela->modeloStatus()->linhas();
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].nomeArquivo == nome) return static_cast<int>(i);
        return -1;
    }
    fs::path tcmbaParam() const { return instalacao.arquivoTcmbaParam(); }
};

// A demo copy changed before its session opens (orla.ini, grants), and the screen on it.
struct DemoPreparada {
    InstalacaoDemo inst;
    // The base is built before any member of the derived screen, so this callback changes the demo
    // before its installation, data module and session read it.
    explicit DemoPreparada(const std::function<void(InstalacaoDemo&)>& preparar) { preparar(inst); }
};
// Like Tela but without the fixed clock or the reopen helper, and shown as soon as it is built.
struct TelaPreparada : DemoPreparada {
    settings::Instalacao instalacao{inst.raiz};
    database::Tdm dm{instalacao.orlaIni()};
    siga::ui::Sessao sessao{instalacao, dm};
    std::unique_ptr<TfrmGeraArquivoTXT> tela;
    explicit TelaPreparada(const std::function<void(InstalacaoDemo&)>& preparar) : DemoPreparada(preparar) {
        tela = std::make_unique<TfrmGeraArquivoTXT>(sessao);
        tela->resize(1200, 760);
        tela->show();
    }
    template <class W>
    W* w(const char* nome) const {
        W* x = tela->findChild<W*>(QString::fromLatin1(nome));
        if (!x) qFatal("controle %s não encontrado", nome);
        return x;
    }
};

// The connection's user in orla.ini (the demo's database is owned by KVTRMBQ5).
void usuarioNoOrlaIni(const InstalacaoDemo& inst, const std::string& usuario) {
    // Binary mode keeps the CRLF as written; the key is appended after whatever orla.ini already
    // holds.
    std::ofstream(inst.raiz / "orla.ini", std::ios::binary | std::ios::app) << "Usuario=" << usuario << "\r\n";
}

// Lets `usuario` read the tables whose name matches `filtro` (a LIKE pattern).
void concederLeitura(const InstalacaoDemo& inst, const std::string& usuario, const std::string& filtro) {
    // Runs through the database's non-system tables (views excluded) whose names match the pattern
    // and grants SELECT on each by a dynamic statement; TRIM strips the padding of the CHAR name
    // column, and "%" matches every table.
    inst.sql("EXECUTE BLOCK AS DECLARE N CHAR(63); BEGIN "
             "FOR SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
             "AND RDB$VIEW_BLR IS NULL AND RDB$RELATION_NAME LIKE '" + filtro + "' INTO :N DO "
             "EXECUTE STATEMENT 'GRANT SELECT ON \"' || TRIM(N) || '\" TO " + usuario + "'; END");
}

}  // namespace

// Each slot builds its own screen on a fresh demo copy; message boxes are seen through a Caixas
// object, and runs are followed through the execucaoTerminou signal, whose first argument is the
// outcome.
class TestTelaGeracao : public QObject {
    Q_OBJECT

    std::unique_ptr<UsuarioDeTeste> usuario_;

private slots:
    void initTestCase() {
        // Built once for all slots; the multi-entity test writes its orla8.ini under this user's
        // folder and deletes it afterwards, since later slots share the same folder.
        usuario_ = std::make_unique<UsuarioDeTeste>();
    }

    void abreComAsEntradasLembradasEOMesRecalculaOPeriodo() {
        Tela t;
        settings::EntradasGeracao e;
        e.nome = "MARIA DAS DORES";
        e.cpf = "12345678909";
        e.data = "15/03/2009";
        e.tipo = "2 - Decreto";
        e.caminho = "/tmp/saida-lembrada/";
        e.unidade = "1235";
        e.codEnt = "2";
        e.nomeEnt = "CAMARA";
        e.periodo = "03 - Março";
        // Entries and the CHEIO flag are written to the parameter file, and the screen is rebuilt
        // so its constructor reads them back.
        settings::TcmbaParam(t.tcmbaParam()).gravarEntradas(e);
        settings::TcmbaParam(t.tcmbaParam()).gravarCheio(false);
        t.abrir();

        // The title carries the installation's exercise year, the same year the period labels
        // below use.
        QCOMPARE(t.w<QLabel>("pTitulo")->text(), QStringLiteral("S I G A  -  2012"));
        QCOMPARE(t.w<QPushButton>("BtnImportar")->text(), QString::fromUtf8("Sequência \nde Importação"));
        QCOMPARE(t.ed("edNome")->text(), QStringLiteral("MARIA DAS DORES"));
        QCOMPARE(t.ed("edCPF")->text(), QStringLiteral("12345678909"));
        // The remembered text "15/03/2009" is parsed as day/month/year into the date field and
        // shown back unchanged in its editor.
        QCOMPARE(t.w<siga::ui::CampoData>("evDtInicio")->data(), QDate(2009, 3, 15));
        QCOMPARE(t.w<siga::ui::CampoData>("evDtInicio")->editor()->text(), QStringLiteral("15/03/2009"));
        QCOMPARE(t.w<QComboBox>("cbAto")->currentText(), QStringLiteral("2 - Decreto"));
        QCOMPARE(t.ed("edCaminho")->text(), QStringLiteral("/tmp/saida-lembrada/"));
        QCOMPARE(t.ed("edUnidade")->text(), QStringLiteral("1235"));
        QCOMPARE(t.ed("edEmpresa")->text(), QStringLiteral("2"));
        QCOMPARE(t.w<QLabel>("lblNome")->text(), QStringLiteral("CAMARA"));
        QCOMPARE(t.w<QComboBox>("cboMes")->currentText(), QString::fromUtf8("03 - Março"));
        QVERIFY(!t.w<QCheckBox>("chCheio")->isChecked());
        // Opening computes no period: the option keeps its state until the month changes.
        QVERIFY(!t.w<QCheckBox>("chINICIAL")->isChecked());
        QVERIFY(!t.tela->gradeErrosVisivel());
        QVERIFY(!t.w<QPushButton>("btnVisualizar")->isVisible());

        // February of 2012: the year is a leap year, so the computed period ends on the 29th.
        t.w<QComboBox>("cboMes")->setCurrentIndex(1);
        QVERIFY(t.w<QCheckBox>("chINICIAL")->isChecked());
        QCOMPARE(t.w<QLabel>("lblPeriodo")->text(), QString::fromUtf8("Período: 01/02/2012 a 29/02/2012"));
        // Back to January clears the option again, so it follows each month change rather than
        // staying on once set.
        t.w<QComboBox>("cboMes")->setCurrentIndex(0);
        QVERIFY(!t.w<QCheckBox>("chINICIAL")->isChecked());
        // Index 11 is December, whose period runs to the 31st.
        t.w<QComboBox>("cboMes")->setCurrentIndex(11);
        QCOMPARE(t.w<QLabel>("lblPeriodo")->text(), QString::fromUtf8("Período: 01/12/2012 a 31/12/2012"));

        // Closing remembers "Mostrar Somente os Itens Preenchidos".
        t.w<QCheckBox>("chCheio")->setChecked(true);
        // No run is going, so close() asks nothing and returns true; the flag is written as the
        // text "True".
        QVERIFY(t.tela->close());
        QCOMPARE(settings::TcmbaParam(t.tcmbaParam()).ler("CHEIO"), std::string("True"));
    }

    void modoMultiEntidadeMostraAEntidadeDoSistemaContabil() {
        const fs::path ini = usuario_->caminho() / "config" / "orla8" / "orla8.ini";
        fs::create_directories(ini.parent_path());
        // The first screen opens before orla8.ini exists; each later write is only seen after
        // abrir() rebuilds the screen.
        Tela t;
        // Multi-entity mode on with entity 2 makes the label read "2. " followed by that entity's
        // name from TABEMPRESA.
        std::ofstream(ini, std::ios::trunc) << "[ORLA8]\r\nMULT=SIM\r\nEMPRESA=2\r\n";
        t.abrir();
        const std::string nome2 = t.inst.coluna("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2").at(0);
        QCOMPARE(t.w<QLabel>("lblENTIDADE")->text(), QStringLiteral("2. ") + QString::fromStdString(nome2));
        // An entity that does not exist, or single-entity mode: nothing shown.
        std::ofstream(ini, std::ios::trunc) << "[ORLA8]\r\nMULT=SIM\r\nEMPRESA=99\r\n";
        t.abrir();
        QVERIFY(t.w<QLabel>("lblENTIDADE")->text().isEmpty());
        std::ofstream(ini, std::ios::trunc) << "[ORLA8]\r\nMULT=NAO\r\nEMPRESA=2\r\n";
        t.abrir();
        QVERIFY(t.w<QLabel>("lblENTIDADE")->text().isEmpty());
        // Removed so later slots, which share the same user folder, open in single-entity mode.
        fs::remove(ini);
    }

    void enterPercorreAsEntradas() {
        Tela t;
        t.mostrar();
        // The order Enter must move the focus through, from the name to the unit.
        const char* cadeia[] = {"edNome", "edCPF", "evDtInicio", "cbAto", "edCaminho", "edEmpresa", "edUnidade"};
        QWidget* atual = t.tela->findChild<QWidget*>(cadeia[0]);
        atual->setFocus();
        for (std::size_t i = 1; i < std::size(cadeia); ++i) {
            // The key goes to whatever holds focus, which for the date field is its inner editor
            // rather than the field itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QWidget* esperado = t.tela->findChild<QWidget*>(cadeia[i]);
            // The check accepts a child holding focus, since the date field passes focus to its
            // editor.
            QVERIFY2(esperado->hasFocus() || esperado->isAncestorOf(QApplication::focusWidget()), cadeia[i]);
        }
    }

    // The mandate date from the keyboard: empty shown empty and left with Tab, a typed date
    // remembered as dd/mm/aaaa, an impossible one stops "Gerar Arquivos" with one message.
    void dataDoMandatoPeloTeclado() {
        Tela t;
        // Empty remembered entries make the date field open empty.
        settings::TcmbaParam(t.tcmbaParam()).gravarEntradas(settings::EntradasGeracao{});
        t.abrir();
        t.mostrar();
        Caixas caixas;
        auto* data = t.w<siga::ui::CampoData>("evDtInicio");
        QVERIFY(data->vazio());
        QCOMPARE(data->editor()->text(), QString());
        // The tab reason makes edCPF behave as if reached by Tab before Tab is pressed again.
        t.ed("edCPF")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), data->editor());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(t.w<QComboBox>("cbAto")->hasFocus());
        // Moving through the empty date with Tab raises no box.
        QVERIFY(caixas.pedidos.empty());

        // A valid March run; the date is typed afterwards so the run stores it.
        t.preencher(2);
        data->setFocus(Qt::TabFocusReason);
        // Eight digits with no separators are read as day, month, year: the 1st of February 2009.
        QTest::keyClicks(data->editor(), QStringLiteral("01022009"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(data->data(), QDate(2009, 2, 1));
        QVERIFY(t.gerar());
        // After the run the date is remembered in dd/mm/aaaa form.
        QCOMPARE(settings::TcmbaParam(t.tcmbaParam()).lerEntradas().data, std::string("01/02/2009"));

        // An impossible date typed and the button clicked at once.
        QVERIFY(esperarAte([&] { return !caixas.pedidos.empty(); }, 5000));
        const std::size_t antes = caixas.pedidos.size();
        data->setFocus(Qt::TabFocusReason);
        // Selecting first makes the typed digits replace the previous date instead of being added
        // to it.
        data->editor()->selectAll();
        // February has no 31st, so this date cannot be parsed.
        QTest::keyClicks(data->editor(), QStringLiteral("31022009"));
        QSignalSpy fim(t.tela.get(), &TfrmGeraArquivoTXT::execucaoTerminou);
        QTest::mouseClick(t.w<QPushButton>("btnGeraArq"), Qt::LeftButton);
        QTest::qWait(100);
        // The click is refused before any run starts, so no end signal is emitted and the screen
        // is idle.
        QCOMPARE(fim.count(), 0);
        QVERIFY(!t.tela->emExecucao());
        QCOMPARE(caixas.pedidos.size(), antes + 1);
        QCOMPARE(caixas.pedidos.back().texto, QString::fromUtf8("Data Inválida!"));
        QCOMPARE(QApplication::focusWidget(), data->editor());
        // The refused date is not saved: the remembered value is still the one stored by the
        // earlier run.
        QCOMPARE(settings::TcmbaParam(t.tcmbaParam()).lerEntradas().data, std::string("01/02/2009"));
    }

    void unidadeGestoraAchaAEntidadeOuAbreAPesquisa() {
        Tela t;
        t.mostrar();  // the pick list opens over a screen on view
        Caixas caixas;
        t.ed("edUnidade")->setText(QStringLiteral("1235"));
        // Unit 1235 belongs to entity 2 in the demo, so the lookup fills the entity code and its
        // name without opening the pick list.
        t.tela->edUnidadeExit();
        QCOMPARE(t.ed("edEmpresa")->text(), QStringLiteral("2"));
        QCOMPARE(t.w<QLabel>("lblNome")->text(),
                 QString::fromStdString(t.inst.coluna("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2").at(0)));

        // No entity has the code: the pick list opens; a double-click on an entity without
        // a court code fills the entity but warns and leaves the unit alone.
        const std::string nome4 = t.inst.coluna("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 4").at(0);
        // Entity 4 has an empty court code, the condition for the warning checked below.
        QVERIFY(t.inst.coluna("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 4").at(0).empty());
        bool abriu = false;
        // abriu is set only inside this handler, and it is checked after edUnidadeExit returns,
        // which shows the pick list opened during the lookup.
        aoAbrirModal<relationships::ui::TfrmPesquisaEmpresas>([&](relationships::ui::TfrmPesquisaEmpresas* p) {
            abriu = true;
            QCOMPARE(p->windowTitle(), QStringLiteral("Pesquisa de Empresas"));
            auto* g = p->grade();
            // The grid's first column holds the entity code; the double-click lands on the centre
            // of that row's second cell.
            for (int r = 0; r < g->rowCount(); ++r)
                if (g->item(r, 0)->text() == QStringLiteral("4")) {
                    g->setCurrentCell(r, 1);
                    const QRect c = g->visualItemRect(g->item(r, 1));
                    duploClique(g->viewport(), c.center());
                }
        });
        // No entity has unit 777, which sends the lookup to the pick list.
        t.ed("edUnidade")->setText(QStringLiteral("777"));
        t.tela->edUnidadeExit();
        QVERIFY(abriu);
        QCOMPARE(t.ed("edEmpresa")->text(), QStringLiteral("4"));
        QCOMPARE(t.w<QLabel>("lblNome")->text(), QString::fromStdString(nome4));
        // The unit keeps what was typed because the chosen entity has no court code to put there.
        QCOMPARE(t.ed("edUnidade")->text(), QStringLiteral("777"));
        QVERIFY(caixas.ultimo());
        QCOMPARE(caixas.ultimo()->titulo, QString::fromUtf8("Atenção"));
        QCOMPARE(caixas.ultimo()->icone, siga::ui::IconeCaixa::Aviso);
        QCOMPARE(caixas.ultimo()->texto,
                 QString::fromUtf8("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade "
                                   "Gestora\"\nEstão Corretos e de Acordo Com os Códigos do S I G A!\n\nPara isso "
                                   "Utilize o Menu:\n   >Relacionamento das Tabelas\n   >    >Relacionamento das "
                                   "Entidades Contábeis (ORLA - SIGFIS)"));

        // The search button: "&Ok" takes the current row, its court code included.
        aoAbrirModal<relationships::ui::TfrmPesquisaEmpresas>([&](relationships::ui::TfrmPesquisaEmpresas* p) {
            // Ordered by name: the row of entity 3 is found by its code.
            for (int r = 0; r < p->grade()->rowCount(); ++r)
                if (p->grade()->item(r, 0)->text() == QStringLiteral("3")) p->grade()->setCurrentCell(r, 0);
            QTest::mouseClick(p->btnOk(), Qt::LeftButton);
        });
        // Clicking the search button opens the same pick list directly, with no unit typed.
        QTest::mouseClick(t.tela->findChild<QWidget*>("btnEntidade"), Qt::LeftButton);
        QCOMPARE(t.ed("edEmpresa")->text(), QStringLiteral("3"));
        QCOMPARE(t.ed("edUnidade")->text(),
                 QString::fromStdString(t.inst.coluna("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3").at(0)));

        // A unit typed and "Gerar Arquivos" clicked at once: the entity is found before the run.
        t.preencher();
        t.ed("edNome")->clear();
        t.ed("edUnidade")->setText(QStringLiteral("1235"));
        const std::size_t antes = caixas.pedidos.size();
        QVERIFY(t.gerar());
        // Entity 2 shows that the pending unit was looked up during the click, before the checks
        // ran.
        QCOMPARE(t.ed("edEmpresa")->text(), QStringLiteral("2"));
        // The lookup adds no box of its own: the only new one is the blank-name refusal, and
        // gerar() still returns true, so a refused click also emits execucaoTerminou.
        QCOMPARE(caixas.pedidos.size(), antes + 1);
        QCOMPARE(caixas.pedidos.back().texto, QString::fromUtf8("O Campo Nome do Responsável não pode Ficar em Branco!"));
    }

    void verificacoesAntesDaGeracao() {
        // One refusal: mudar breaks a single input of an otherwise valid run, foco names the
        // control that must get focus (null means none is checked), and icone Nenhum marks a box
        // without a title.
        struct Caso {
            const char* nome;
            std::function<void(Tela&)> mudar;
            QString mensagem;
            const char* foco;
            siga::ui::IconeCaixa icone;
        };
        // Shared message for the case that deletes the funding-source table file.
        const QString faltaTabela = QString::fromUtf8(
            "Não Foi Localizado o Arquivo de Parâmetros \"FONTE DE RECURSO\"!\nFaça uma Atualização do Módulo "
            "\"Definições de Tabelas\", antes de Continuar!");
        // Each case runs on its own fresh screen with only one input broken, so this table does
        // not fix the order in which the screen applies its checks.
        const std::vector<Caso> casos = {
            {"mes", [](Tela& t) { t.w<QComboBox>("cboMes")->setCurrentIndex(-1); },
             QString::fromUtf8("Escolha o Mês de Referência!"), "cboMes", siga::ui::IconeCaixa::Informacao},
            {"nome", [](Tela& t) { t.ed("edNome")->clear(); },
             QString::fromUtf8("O Campo Nome do Responsável não pode Ficar em Branco!"), "edNome",
             siga::ui::IconeCaixa::Informacao},
            {"cpf", [](Tela& t) { t.ed("edCPF")->setText(QStringLiteral("   ")); },
             QString::fromUtf8("O Campo CPF do Responsável não pode Ficar em Branco!"), "edCPF",
             siga::ui::IconeCaixa::Informacao},
            {"caminho",
             [](Tela& t) {
                 // Neither "nao" nor "nao/existe" exists under the root; the message says only the
                 // last folder would be created, so its two placeholders are filled with these two
                 // paths when compared.
                 t.ed("edCaminho")->setText(QString::fromStdString(settings::utf8DeCaminho(t.inst.raiz / "nao" / "existe")));
             },
             QString::fromUtf8("Caminho Inválido!\nNão é possível gravar na pasta \"%1\": ela não existe e não pôde ser "
                               "criada (a pasta \"%2\" também não existe; só a última pasta do caminho é criada)."),
             "edCaminho", siga::ui::IconeCaixa::Informacao},
            {"cpf inválido", [](Tela& t) { t.ed("edCPF")->setText(QStringLiteral("12345678900")); },
             QString::fromUtf8("O Campo CPF do Responsável não contém um CPF válido!\nInforme os 11 dígitos do CPF, "
                               "conferindo os dois dígitos verificadores."),
             "edCPF", siga::ui::IconeCaixa::Informacao},
            {"entidade", [](Tela& t) { t.ed("edEmpresa")->clear(); }, QString::fromUtf8("Escolha uma Entidade Contábil!"),
             "edEmpresa", siga::ui::IconeCaixa::Informacao},
            {"unidade", [](Tela& t) { t.ed("edUnidade")->clear(); },
             QString::fromUtf8("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\n"
                               "Estão Corretos e de Acordo Com os Códigos do S I G A !\n\nPara isso Utilize o Menu:\n"
                               "   >Relacionamento das Tabelas\n   >    >Relacionamento das Entidades Contábeis (ORLA "
                               "- SIGFIS)"),
             "edUnidade", siga::ui::IconeCaixa::Aviso},
            {"tabela",
             [](Tela& t) { fs::remove(t.inst.raiz / "TABDEF" / "FONTE_RECURSO_2012_BA.XML"); },
             faltaTabela, nullptr, siga::ui::IconeCaixa::Informacao},
            {"pagamentos",
             [](Tela& t) {
                 // A January payment order with no commitment given, which the payments check must
                 // catch.
                 t.inst.sql("INSERT INTO ORDPAG (ORDPG, DTPAG, COMP) VALUES (987654, DATE '2012-01-31', 'S')");
             },
             QString::fromUtf8("Foram encontrados alguns pagamentos sem especificação do empenho!\nEntre no módulo "
                               "contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio "
                               "dos cheques p/ empenhos\"!"),
             nullptr, siga::ui::IconeCaixa::Nenhum},
            {"contas",
             [](Tela& t) {
                 // An account whose SEQ_TCE is NULL, with a January movement on it, so the
                 // accounts check finds an unrelated account in use.
                 t.inst.sql("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, SEQ_TCE) VALUES ('999999', 'SEM RELACAO', 'A', NULL)");
                 t.inst.sql("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) "
                            "VALUES (1, '999999', DATE '2012-01-10', 1, 10, 0)");
             },
             QString::fromUtf8("Existem Contas não relacionadas!\nCorrija o Relacionamento Acessando o Menu: \n\n"
                               ">\"Relacionamento das Tabelas\"\n>>\"Relacionamento do Plano de Contas\", antes de "
                               "Continuar!"),
             nullptr, siga::ui::IconeCaixa::Informacao},
        };
        for (const Caso& c : casos) {
            // A new Tela per case gives each case its own demo copy, so rows inserted or files
            // removed by one case do not reach the next.
            Tela t;
            t.mostrar();
            Caixas caixas;
            t.preencher();
            // Clearing the stamp lets the count below prove the refused run marked no budget line.
            t.inst.sql("UPDATE DESDIS SET DT_INSERIR = NULL");
            c.mudar(t);
            QVERIFY2(t.gerar(), c.nome);
            // The box is polled for because it may be raised after the end signal.
            QVERIFY2(esperarAte([&] { return !caixas.pedidos.empty(); }, 5000), c.nome);
            // Exactly one box: a refusal shows only its own message.
            QCOMPARE(caixas.pedidos.size(), std::size_t{1});
            // The placeholders are replaced for every case; only the path case's message contains
            // them.
            QCOMPARE(caixas.pedidos[0].texto,
                     QString(c.mensagem)
                         .replace(QStringLiteral("%1"),
                                  QString::fromStdString(settings::utf8DeCaminho(t.inst.raiz / "nao" / "existe")))
                         .replace(QStringLiteral("%2"), QString::fromStdString(settings::utf8DeCaminho(t.inst.raiz / "nao"))));
            // The payments' message is a plain one, without the title the others have.
            QCOMPARE(caixas.pedidos[0].titulo,
                     c.icone == siga::ui::IconeCaixa::Nenhum ? QString() : QString::fromUtf8("Atenção"));
            // The icon is compared separately, since the title alone does not tell Informacao from
            // Aviso.
            QCOMPARE(caixas.pedidos[0].icone, c.icone);
            if (c.foco) {
                QWidget* f = t.tela->findChild<QWidget*>(c.foco);
                QVERIFY2(f->hasFocus() || f->isAncestorOf(QApplication::focusWidget()), c.nome);
            }
            // Nothing written, the screen ready for another try.
            QCOMPARE(t.tela->modeloStatus()->rowCount(), 0);
            // The output folder may never have been created; if it exists it must be empty.
            QVERIFY2(!fs::exists(t.saida) || fs::is_empty(t.saida), c.nome);
            QCOMPARE(t.inst.coluna("SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR IS NOT NULL").at(0), std::string("0"));
            QVERIFY(t.w<QPushButton>("btnGeraArq")->isEnabled());
            QVERIFY(!t.tela->emExecucao());
        }
    }

    // A database of another exercise under this year's installation: refused before
    // anything is written or stamped, as on the command line.
    void baseDeOutroExercicioRecusada() {
        Tela t;
        t.mostrar();
        Caixas caixas;
        t.preencher();
        t.inst.sql("UPDATE DESDIS SET DT_INSERIR = NULL");
        // CADCLI now names exercise 2011 while orla.ini names 2012, which is what the refusal must
        // report, with the database path in the text.
        t.inst.sql("UPDATE CADCLI SET MEXER = '2011'");
        QVERIFY(t.gerar());
        QVERIFY(esperarAte([&] { return !caixas.pedidos.empty(); }, 5000));
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(caixas.pedidos[0].texto,
                 QString::fromStdString("A base de dados " + t.dm.caminhoBanco() +
                                        " é do exercício 2011, mas o orla.ini indica o ano 2012: confira a chave "
                                        "\"Ano\" do orla.ini e a base de dados do exercício."));
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Aviso);
        QCOMPARE(t.tela->modeloStatus()->rowCount(), 0);
        QVERIFY(!fs::exists(t.saida) || fs::is_empty(t.saida));
        // No budget line stamped: the refusal comes before anything is written.
        QCOMPARE(t.inst.coluna("SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR IS NOT NULL").at(0), std::string("0"));
    }

    void geracaoDeJaneiroComListaDeStatusEGradeDeErros() {
        Tela t;
        t.mostrar();
        Caixas caixas;
        t.preencher();
        // The run lists every file, not only filled ones, so empty files show as rows too.
        t.w<QCheckBox>("chCheio")->setChecked(false);
        // Cleared so the check at the end can prove that every line was stamped by this run.
        t.inst.sql("UPDATE DESDIS SET DT_INSERIR = NULL");

        QSignalSpy fim(t.tela.get(), &TfrmGeraArquivoTXT::execucaoTerminou);
        QTest::mouseClick(t.w<QPushButton>("btnGeraArq"), Qt::LeftButton);
        // While it runs: no second run, "Cancelar" available, the window answers.
        QVERIFY(t.tela->emExecucao());
        QVERIFY(!t.w<QPushButton>("btnGeraArq")->isEnabled());
        QVERIFY(t.w<QPushButton>("BitParar")->isEnabled());
        // Calling the button's handler directly, past the disabled button, must not start a second
        // run: the spy below sees exactly one end.
        t.tela->BtnGeraArqClick();
        QVERIFY(fim.wait(180000));
        QCOMPARE(fim.count(), 1);
        // The signal's first argument carries the outcome as an int, here the one for a run that
        // ended with errors.
        QCOMPARE(fim.at(0).at(0).toInt(), int(generation::DesfechoGeracao::ComErros));

        // The end-of-run message, after no other.
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(caixas.pedidos[0].texto,
                 QString::fromUtf8("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Aviso);

        // The status list: ContaCont.txt written, its lines are the file's details.
        const int i = t.linhaDoArquivo("ContaCont.txt");
        QVERIFY(i >= 0);
        const generation::LinhaStatus& l = t.tela->modeloStatus()->linhas()[static_cast<std::size_t>(i)];
        const fs::path arquivo = t.saida / "ContaCont.txt";
        QVERIFY(fs::exists(arquivo));
        const std::string conteudo = lerArquivo(arquivo);
        std::size_t linhas = 0;
        // Counts CRLF pairs; each search restarts two characters on, past the pair just found.
        for (std::size_t p = conteudo.find("\r\n"); p != std::string::npos; p = conteudo.find("\r\n", p + 2)) ++linhas;
        // The status column reports two lines fewer than the file's CRLF count: a file with 12
        // CRLFs must show 10.
        QCOMPARE(l.linhas, std::to_string(linhas - 2));
        // The date comes from the fixed clock set in abrir(), not from the real time.
        QCOMPARE(l.data, std::string("12/12/2026"));
        QCOMPARE(l.caminho, settings::utf8DeCaminho(arquivo));
        auto* modelo = t.tela->modeloStatus();
        QCOMPARE(modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Arquivo Gerado"));
        // Column 4 holds the full path of the written file.
        QCOMPARE(modelo->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Arquivo Gerado em..."));
        QCOMPARE(modelo->data(modelo->index(i, 0)).toString(), QStringLiteral("ContaCont.txt"));
        QCOMPARE(modelo->data(modelo->index(i, 1)).toString(), QString::number(linhas - 2));
        // Every row that says written has its file; none is left "being filled".
        for (const auto& r : modelo->linhas()) {
            QVERIFY2(r.status != generation::Situacao::SendoPreenchido, r.nomeArquivo.c_str());
            if (r.status == generation::Situacao::Gerado || r.status == generation::Situacao::DadosIncorretos)
                QVERIFY2(fs::exists(t.saida / r.nomeArquivo), r.nomeArquivo.c_str());
            if (r.status == generation::Situacao::SemInformacao)
                QVERIFY2(!fs::exists(t.saida / r.nomeArquivo), r.nomeArquivo.c_str());
        }
        // Initial files go in January, and the budget lines are marked with 01.01.2012.
        QVERIFY(t.linhaDoArquivo("Dotacao.txt") >= 0);
        // IS DISTINCT FROM also counts NULLs, so zero means every budget line got exactly the
        // first day of the exercise.
        QCOMPARE(t.inst.coluna("SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR IS DISTINCT FROM DATE '2012-01-01'").at(0),
                 std::string("0"));

        // The error grid: the log's rows, under their titles, at 70 % of the split.
        const generation::LogErros log = generation::LogErros::carregar(t.inst.raiz / "LOG_ERROS.XML");
        QVERIFY(log.tamanho() > 0);
        QVERIFY(t.tela->gradeErrosVisivel());
        auto* erros = t.tela->modeloErros();
        QCOMPARE(static_cast<std::size_t>(erros->rowCount()), log.tamanho());
        for (std::size_t k = 0; k < log.tamanho(); ++k) {
            const int r = static_cast<int>(k);
            // The first column is the fixed marker "E" on every row; the others come from the
            // log's fields in order.
            QCOMPARE(erros->data(erros->index(r, 0)).toString(), QStringLiteral("E"));
            QCOMPARE(erros->data(erros->index(r, 1)).toInt(), log.linhas()[k].SEQ);
            QCOMPARE(erros->data(erros->index(r, 2)).toString().toStdString(), log.linhas()[k].TIPO);
            QCOMPARE(erros->data(erros->index(r, 3)).toString().toStdString(), log.linhas()[k].ID);
            QCOMPARE(erros->data(erros->index(r, 4)).toString().toStdString(), log.linhas()[k].ERRO);
        }
        QStringList titulos;
        for (int c = 0; c < erros->columnCount(); ++c) titulos << erros->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{QStringLiteral("..."), QStringLiteral("SEQ"), QStringLiteral("TIPO"),
                                       QStringLiteral("CHAVE"), QStringLiteral("ERRO"), QString::fromUtf8("SOLUÇÃO")}));
        QCOMPARE(t.w<QLabel>("lblTituloErros")->text(), QStringLiteral("Loq de Erros - Arquivos Exportados"));
        auto* grade = t.w<QTableView>("grdErros");
        QCOMPARE(grade->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grade->editTriggers(), QAbstractItemView::NoEditTriggers);
        // With no PNLERRO setting the status list takes 70 percent of the split.
        QCOMPARE(t.tela->percentualStatus(), 70);
        const QList<int> tamanhos = t.tela->findChild<QSplitter*>("Splitter")->sizes();
        // The ratio is compared with a tolerance because splitter sizes are whole pixels.
        const double parte = double(tamanhos[0]) / (tamanhos[0] + tamanhos[1]);
        QVERIFY2(parte > 0.65 && parte < 0.75, QByteArray::number(parte));

        // The end: bars at zero, buttons back, "Visualizar Erros" shown.
        QCOMPARE(t.w<QProgressBar>("GTodos")->value(), 0);
        QVERIFY(t.w<QPushButton>("btnGeraArq")->isEnabled());
        QVERIFY(!t.w<QPushButton>("BitParar")->isEnabled());
        QVERIFY(t.w<QPushButton>("btnVisualizar")->isVisible());
        // The month of a finished run is remembered as its period.
        QCOMPARE(settings::TcmbaParam(t.tcmbaParam()).lerEntradas().periodo, std::string("01 - Janeiro"));

        // "Visualizar Erros" previews the report.
        QString titulo;
        // Rejecting the preview closes it, so the click below returns and the title can be
        // compared.
        aoAbrirModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* p) {
            titulo = p->windowTitle();
            p->reject();
        });
        QTest::mouseClick(t.w<QPushButton>("btnVisualizar"), Qt::LeftButton);
        QCOMPARE(titulo, QString::fromUtf8("RELATORIO DE ERROS EXPORTAÇÃO SIGA"));
    }

    void cancelarParaDepoisDoArquivoAtual() {
        Tela t;
        // This screen is never shown; the run and its cancel work on a hidden window.
        Caixas caixas;
        t.preencher();
        t.w<QCheckBox>("chCheio")->setChecked(false);
        QSignalSpy fim(t.tela.get(), &TfrmGeraArquivoTXT::execucaoTerminou);
        QTest::mouseClick(t.w<QPushButton>("btnGeraArq"), Qt::LeftButton);
        // "Cancelar" as soon as the first file shows in the list.
        QVERIFY(esperarAte([&] { return t.tela->modeloStatus()->rowCount() > 0; }, 60000));
        QTest::mouseClick(t.w<QPushButton>("BitParar"), Qt::LeftButton);
        // Until the run really stops no other run can start.
        QVERIFY(!t.w<QPushButton>("BitParar")->isEnabled());
        QVERIFY(!t.w<QPushButton>("btnGeraArq")->isEnabled());
        // The run may already have ended by now, in which case the spy has caught it.
        QVERIFY(fim.count() > 0 || fim.wait(120000));
        QCOMPARE(fim.at(0).at(0).toInt(), int(generation::DesfechoGeracao::Cancelado));
        QVERIFY(!caixas.pedidos.empty());
        QCOMPARE(caixas.pedidos.back().texto, QStringLiteral("Operação Cancelada!!"));
        // A cancelled run shows neither the success nor the errors ending.
        for (const auto& p : caixas.pedidos) {
            QVERIFY(!p.texto.startsWith(QString::fromUtf8("Operação Concluida")));
            QVERIFY(!p.texto.startsWith(QStringLiteral("Arquivos Gerados Com Erro")));
        }
        // The run stopped before the end of the list, and left nothing half written.
        QCOMPARE(t.linhaDoArquivo("MovBancaria.txt"), -1);
        // A .tmp file left in the output folder would be a file cut off mid-write.
        for (const auto& e : fs::directory_iterator(t.saida)) QVERIFY(e.path().extension() != ".tmp");
        QVERIFY(t.w<QPushButton>("btnGeraArq")->isEnabled());
        QCOMPARE(t.w<QProgressBar>("GTodos")->value(), 0);
    }

    void fecharDuranteAGeracaoPerguntaECancela() {
        Tela t;
        t.mostrar();
        Caixas caixas;
        t.preencher();
        QSignalSpy fim(t.tela.get(), &TfrmGeraArquivoTXT::execucaoTerminou);
        QTest::mouseClick(t.w<QPushButton>("btnGeraArq"), Qt::LeftButton);
        // The wait also ends if the run finishes on its own, so the next check reports that as a
        // failure instead of timing out.
        QVERIFY(esperarAte([&] { return t.tela->modeloStatus()->rowCount() > 0 || !t.tela->emExecucao(); }, 60000));
        QVERIFY(t.tela->emExecucao());
        // Answer index 0 is the first button of the question, "Sim".
        caixas.respostas.push_back({0, {}});  // "Sim"
        // close() is refused: the screen waits for the run to stop before going.
        QVERIFY(!t.tela->close());
        QCOMPARE(caixas.pedidos.at(0).texto,
                 QString::fromUtf8("Há uma geração de arquivos em andamento.\nDeseja cancelá-la e fechar a tela?"));
        QCOMPARE(caixas.pedidos.at(0).botoes, (QStringList{QStringLiteral("Sim"), QString::fromUtf8("Não")}));
        // Until the run has stopped: the screen says it is cancelling, nothing to press.
        QVERIFY(t.tela->isVisible());
        QVERIFY(t.tela->emExecucao());
        QCOMPARE(t.w<QLabel>("lblStatus")->text(),
                 QString::fromUtf8("Cancelando: a geração para quando o arquivo atual terminar..."));
        // While cancelling every button is disabled, so nothing can start or cancel again.
        for (const char* b : {"btnGeraArq", "BitParar", "btnVisualizar"})
            QVERIFY2(!t.w<QPushButton>(b)->isEnabled(), b);
        QVERIFY(fim.count() > 0 || fim.wait(120000));
        // Once the run has stopped the screen closes itself, with no further call.
        QVERIFY(esperarAte([&] { return !t.tela->isVisible(); }, 5000));
        QCOMPARE(fim.at(0).at(0).toInt(), int(generation::DesfechoGeracao::Cancelado));
        // The screen went without another box ("Operação Cancelada!!" has nobody to tell).
        QTest::qWait(50);
        // Only the question was shown; the cancel message is not raised for a screen that is
        // closing.
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
    }

    void fecharDuranteAGeracaoNaoDeixaAGeracaoSeguir() {
        Tela t;
        t.mostrar();
        Caixas caixas;
        // A March run, answered "Não" to closing.
        t.preencher(2);
        QSignalSpy fim(t.tela.get(), &TfrmGeraArquivoTXT::execucaoTerminou);
        QTest::mouseClick(t.w<QPushButton>("btnGeraArq"), Qt::LeftButton);
        QVERIFY(esperarAte([&] { return t.tela->modeloStatus()->rowCount() > 0 || !t.tela->emExecucao(); }, 60000));
        QVERIFY(t.tela->emExecucao());
        caixas.respostas.push_back({1, {}});  // "Não"
        QVERIFY(!t.tela->close());
        // Refusing to close leaves the run going with Cancelar still available and no cancelling
        // text.
        QVERIFY(t.w<QPushButton>("BitParar")->isEnabled());
        QVERIFY(t.w<QLabel>("lblStatus")->text() != QString::fromUtf8("Cancelando: a geração para quando o arquivo atual terminar..."));
        QVERIFY(fim.count() > 0 || fim.wait(120000));
        QCOMPARE(fim.at(0).at(0).toInt(), int(generation::DesfechoGeracao::ComErros));
        // The end message arrives as the second box, after the question.
        QVERIFY(esperarAte([&] { return caixas.pedidos.size() >= 2; }, 5000));
        QCOMPARE(caixas.pedidos[1].texto,
                 QString::fromUtf8("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
        QVERIFY(t.tela->isVisible());
    }

    // The closing question belongs to its run: when the run ends first the question goes,
    // and an answer given afterwards acts on nothing.
    void perguntaDeFecharSomeComOFimDaGeracao() {
        Tela t;
        t.mostrar();
        Caixas caixas;
        t.preencher(2);
        // The two-button box is the close question; blocking inside it until the run ends makes
        // the user answer after the run has finished.
        caixas.aoPerguntar = [&](const siga::ui::PedidoCaixa& p) {
            // The user is slow to answer: the run ends meanwhile.
            if (p.botoes.size() == 2) esperarAte([&] { return !t.tela->emExecucao(); }, 120000);
        };
        // Queued before the click, this answer is given when the slow question returns, after the
        // run has ended.
        caixas.respostas.push_back({0, {}});  // "Sim", too late
        QSignalSpy fim(t.tela.get(), &TfrmGeraArquivoTXT::execucaoTerminou);
        QTest::mouseClick(t.w<QPushButton>("btnGeraArq"), Qt::LeftButton);
        QVERIFY(esperarAte([&] { return t.tela->modeloStatus()->rowCount() > 0 || !t.tela->emExecucao(); }, 60000));
        QVERIFY(t.tela->emExecucao());
        // close() is refused, and by the time it returns the hook has already waited out the run,
        // so the spy holds exactly one end.
        QVERIFY(!t.tela->close());
        QCOMPARE(fim.count(), 1);
        QCOMPARE(fim.at(0).at(0).toInt(), int(generation::DesfechoGeracao::ComErros));
        // The screen stays, ready for another run; the end of the run is told after the question.
        QVERIFY(esperarAte([&] { return caixas.pedidos.size() >= 2; }, 5000));
        QTest::qWait(50);
        QCOMPARE(caixas.pedidos.size(), std::size_t{2});
        QCOMPARE(caixas.pedidos[1].texto,
                 QString::fromUtf8("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
        QVERIFY(t.tela->isVisible());
        QVERIFY(t.w<QPushButton>("btnGeraArq")->isEnabled());
        // The status label is empty, not the cancelling text: the late "Sim" started no cancel.
        QVERIFY(t.w<QLabel>("lblStatus")->text().isEmpty());
        // Closing now is closing an idle screen: no question.
        QVERIFY(t.tela->close());
        QCOMPARE(caixas.pedidos.size(), std::size_t{2});
    }

    // "Cancelar" after errors: the errors warning, then "Operação Cancelada!!", one box at a
    // time. Then a run refused by its checks leaves the list, the grid and the buttons as
    // they were: only its message and the focus.
    void cancelarComErrosUmaCaixaPorVezERecusaNaoApagaNada() {
        Tela t;
        t.mostrar();
        Caixas caixas;
        int abertas = 0, maximo = 0;
        // Counts boxes open at the same moment; qWait processes events, so a second box could open
        // inside this one, and maximo would then exceed 1.
        caixas.aoPerguntar = [&](const siga::ui::PedidoCaixa&) {
            maximo = std::max(maximo, ++abertas);
            QTest::qWait(300);  // the user reads the box; the screen goes on receiving
            --abertas;
        };
        t.preencher();
        t.w<QCheckBox>("chCheio")->setChecked(false);
        QSignalSpy fim(t.tela.get(), &TfrmGeraArquivoTXT::execucaoTerminou);
        QTest::mouseClick(t.w<QPushButton>("btnGeraArq"), Qt::LeftButton);
        // Cancel is pressed only after the error grid has rows, so the cancelled run has errors to
        // warn about.
        QVERIFY(esperarAte([&] { return t.tela->modeloErros()->rowCount() > 0 || !t.tela->emExecucao(); }, 60000));
        QVERIFY(t.tela->emExecucao());
        QTest::mouseClick(t.w<QPushButton>("BitParar"), Qt::LeftButton);
        QVERIFY(fim.count() > 0 || fim.wait(120000));
        QCOMPARE(fim.at(0).at(0).toInt(), int(generation::DesfechoGeracao::Cancelado));
        QVERIFY(esperarAte([&] { return caixas.pedidos.size() >= 2 && abertas == 0; }, 10000));
        QTest::qWait(50);
        // A cancelled run with errors uses a different warning from the one a finished run with
        // errors shows, and it comes before the cancel message.
        QCOMPARE(caixas.textos(),
                 (QStringList{QString::fromUtf8("Ocorreram Erros na Geração dos Arquivos, Clique em Visualizar Erros para "
                                                "Conferir!"),
                              QStringLiteral("Operação Cancelada!!")}));
        QCOMPARE(maximo, 1);

        const int linhas = t.tela->modeloStatus()->rowCount();
        const int erros = t.tela->modeloErros()->rowCount();
        QVERIFY(linhas > 0);
        QVERIFY(erros > 0);
        QVERIFY(t.tela->gradeErrosVisivel());
        QVERIFY(t.w<QPushButton>("btnVisualizar")->isVisible());
        QVERIFY(t.w<QPushButton>("btnVisualizar")->isEnabled());
        // The label, the row counts and the buttons are saved so the refused run that follows can
        // be shown to change none of them.
        const QString rotulo = t.w<QLabel>("lblStatus")->text();
        caixas.aoPerguntar = nullptr;
        caixas.pedidos.clear();
        t.ed("edNome")->clear();
        // A blank name refuses the click; gerar() still returns once the end signal is emitted.
        QVERIFY(t.gerar());
        QVERIFY(esperarAte([&] { return !caixas.pedidos.empty(); }, 5000));
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("O Campo Nome do Responsável não pode Ficar em Branco!")});
        QVERIFY(t.ed("edNome")->hasFocus());
        QCOMPARE(t.tela->modeloStatus()->rowCount(), linhas);
        QCOMPARE(t.tela->modeloErros()->rowCount(), erros);
        QVERIFY(t.tela->gradeErrosVisivel());
        QVERIFY(t.w<QPushButton>("btnVisualizar")->isVisible());
        QVERIFY(t.w<QPushButton>("btnVisualizar")->isEnabled());
        QVERIFY(t.w<QPushButton>("btnGeraArq")->isEnabled());
        QVERIFY(!t.w<QPushButton>("BitParar")->isEnabled());
        QCOMPARE(t.w<QLabel>("lblStatus")->text(), rotulo);
    }

    // 1024x768 under a task bar leaves the screen about 830x620 inside the main window:
    // every control is within reach (the layouts shrink, the rest scrolls into view).
    void cabeEmTelaDe1024() {
        Tela t;
        // The size the header comment gives for a 1024x768 display.
        t.tela->resize(830, 620);
        t.mostrar();
        t.preencher();
        // Null when the screen has no scroll area; then the whole screen's rect is the visible
        // area.
        auto* rolagem = t.tela->findChild<QScrollArea*>();
        for (const char* nome : {"cboMes", "edNome", "edCPF", "evDtInicio", "cbAto", "edCaminho", "btnAbrir",
                                 "edEmpresa", "edUnidade", "btnEntidade", "chINICIAL", "chCheio", "btnGeraArq",
                                 "BitParar", "BtnImportar", "lstStatus", "lblStatus", "GParte", "GTodos"}) {
            QWidget* w = t.tela->findChild<QWidget*>(nome);
            QVERIFY2(w, nome);
            QRect area = t.tela->rect();
            if (rolagem) {
                // Scrolls the control into view with no margin, then takes the viewport's rect in
                // screen coordinates as what the user can see.
                rolagem->ensureWidgetVisible(w, 0, 0);
                area = QRect(rolagem->viewport()->mapTo(t.tela.get(), QPoint(0, 0)), rolagem->viewport()->size());
            }
            const QRect r(w->mapTo(t.tela.get(), QPoint(0, 0)), w->size());
            // The whole control, not just part of it, must lie inside the visible area.
            QVERIFY2(area.contains(r), nome);
        }
    }

    void duploCliqueAbreOArquivoNoEditor() {
        Tela t;
        Caixas caixas;
        fs::create_directories(t.saida);
        // A small file for the row to point at; its content is not checked.
        std::ofstream(t.saida / "ContaCont.txt") << "0\r\n9\r\n";
        generation::LinhaStatus l;
        l.nomeArquivo = "ContaCont.txt";
        l.status = generation::Situacao::Gerado;
        l.caminho = settings::utf8DeCaminho(t.saida / "ContaCont.txt");
        // Puts row 0 straight into the status model, with no run, so the double-click has a file
        // to open.
        t.tela->modeloStatus()->aplicar(0, l);
        t.mostrar();
        auto* lista = t.w<QTreeView>("lstStatus");
        const QRect r = lista->visualRect(lista->model()->index(0, 0));

        // No editor chosen yet.
        duploClique(lista->viewport(), r.center());
        QCOMPARE(caixas.textos(),
                 QStringList{QString::fromUtf8("Aplicativo para abrir o Arquivo ainda não foi definido.\n\nObs.: Para "
                                               "Defini-lo entre no menu \"Utilitários\" e escolha a opção \n\"Caminho "
                                               "do Editor de Textos\".")});
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Informacao);

        // An editor that writes down the argument it got.
        const fs::path recebido = t.inst.raiz / "recebido.txt";
        const fs::path editor = t.inst.raiz / "editor de teste.sh";
        // The path contains spaces and the script writes its first argument with printf and no
        // newline, so the output equals the file path exactly only if the path arrives as one
        // argument.
        std::ofstream(editor) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << recebido.string() << "'\n";
        // Owner read, write and execute, so the script can be started.
        fs::permissions(editor, fs::perms::owner_all);
        settings::TcmbaParam(t.tcmbaParam()).gravarBlocoNotas(settings::utf8DeCaminho(editor));
        duploClique(lista->viewport(), r.center());
        // The editor runs in a separate process, so its output file is polled for.
        QVERIFY(esperarAte([&] { return fs::exists(recebido) && !lerArquivo(recebido).empty(); }, 10000));
        QCOMPARE(lerArquivo(recebido), settings::utf8DeCaminho(t.saida / "ContaCont.txt"));
        // The launch adds no box; the only one is still the earlier information box.
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
    }

    void sequenciaCarregaAsAcoesEDizOk() {
        Tela t;
        Caixas caixas;
        QTest::mouseClick(t.w<QPushButton>("BtnImportar"), Qt::LeftButton);
        // The sequence action ends with a single box whose text is exactly "oK".
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("oK")});
    }

    void divisaoDaGradeDeErrosPeloPnlerro() {
        Tela t;
        // PNLERRO is read from this file, which the demo does not have at first.
        const fs::path ini = t.inst.raiz / "ARQ2012" / "TCERJPARAM.INI";
        QCOMPARE(t.tela->percentualStatus(), 70);  // no file
        // Only 40 of these is taken; 99, a non-number, an empty value and 150 all give the 70
        // percent default.
        const std::pair<const char*, int> casos[] = {{"40", 40}, {"99", 70}, {"abc", 70}, {"", 70}, {"150", 70}};
        for (const auto& [valor, esperado] : casos) {
            // Each write replaces the file and percentualStatus is called again without reopening
            // the screen, so the value is read from the file on each call.
            std::ofstream(ini, std::ios::trunc) << "[TCERJ]\r\nPNLERRO=" << valor << "\r\n";
            QCOMPARE(t.tela->percentualStatus(), esperado);
        }
    }
    // The demo's indexes were made on its empty tables: the line says so, its action
    // refreshes them with the waiting window, and the line is gone, then and at the next
    // opening.
    void estatisticasVelhasMostramALinhaEAAcaoAsAtualiza() {
        // Caixas is created before the screen so any box raised while it opens would be recorded
        // and make the empty check fail.
        Caixas caixas;
        Tela t;
        t.mostrar();
        auto* painel = t.w<QWidget>("pnlEstatisticas");
        auto* botao = t.w<QPushButton>("btnAtualizarEstatisticas");
        QVERIFY(painel->isVisible());
        QVERIFY(t.w<QLabel>("lblEstatisticas")->text().contains(QString::fromUtf8("estatísticas dos índices")));
        QVERIFY(t.w<QLabel>("lblEstatisticas")->text().contains(QString::fromUtf8("mais lenta")));
        QVERIFY(botao->isVisible() && botao->isEnabled());
        QCOMPARE(botao->text(), QString::fromUtf8("Atualizar estatísticas"));
        QVERIFY(caixas.pedidos.empty());  // a line, never a box
        {
            // Scoped so this connection is closed before the refresh starts.
            database::Conexao c(t.inst.parametros());
            QVERIFY(!database::indicesComEstatisticaVelha(c).empty());
        }

        QSignalSpy fim(t.tela.get(), &TfrmGeraArquivoTXT::estatisticasAtualizadas);
        QTest::mouseClick(botao, Qt::LeftButton);
        // The refresh runs off the screen's thread, the waiting window over it.
        QVERIFY(t.tela->atualizandoEstatisticas());
        QVERIFY(!botao->isEnabled());
        auto* aguarde = t.tela->window()->findChild<QWidget*>(QStringLiteral("frmaguarde"));
        QVERIFY(aguarde && aguarde->isVisible());
        QVERIFY(fim.wait(120000));
        // The signal's first argument is true when the refresh succeeded.
        QCOMPARE(fim.at(0).at(0).toBool(), true);
        QVERIFY(!t.tela->atualizandoEstatisticas());
        QVERIFY(!painel->isVisible());
        QVERIFY(caixas.pedidos.empty());
        // The waiting window no longer exists once the refresh has ended.
        QVERIFY(!t.tela->window()->findChild<QWidget*>(QStringLiteral("frmaguarde")));
        {
            database::Conexao c(t.inst.parametros());
            QVERIFY(database::indicesComEstatisticaVelha(c).empty());
        }

        // The old screen is destroyed before the new one is built, so the new check sees the
        // refreshed statistics alone.
        t.tela.reset();
        t.abrir();
        t.mostrar();
        QVERIFY(!t.w<QWidget>("pnlEstatisticas")->isVisible());
    }

    // The refresh fails (the database file has gone since the screen opened): the line
    // stays and says why, its action ready to be tried again.
    void falhaAoAtualizarEstatisticasDizPorQue() {
        Caixas caixas;
        Tela t;
        t.mostrar();
        QVERIFY(t.w<QWidget>("pnlEstatisticas")->isVisible());
        // The database file is deleted after the screen has opened and shown the line, so only the
        // refresh fails.
        fs::remove(t.inst.banco());
        QSignalSpy fim(t.tela.get(), &TfrmGeraArquivoTXT::estatisticasAtualizadas);
        QTest::mouseClick(t.w<QPushButton>("btnAtualizarEstatisticas"), Qt::LeftButton);
        QVERIFY(fim.wait(60000));
        // false reports the failure; the label then begins with the reason and the button stays
        // enabled for another try.
        QCOMPARE(fim.at(0).at(0).toBool(), false);
        QVERIFY(t.w<QWidget>("pnlEstatisticas")->isVisible());
        QVERIFY2(t.w<QLabel>("lblEstatisticas")->text().startsWith(
                     QString::fromUtf8("Não foi possível atualizar as estatísticas dos índices: ")),
                 qPrintable(t.w<QLabel>("lblEstatisticas")->text()));
        QVERIFY(t.w<QPushButton>("btnAtualizarEstatisticas")->isEnabled());
        QVERIFY(!t.tela->window()->findChild<QWidget*>(QStringLiteral("frmaguarde")));
        QVERIFY(caixas.pedidos.empty());
    }

    // A user who is neither the owner nor SYSDBA is told who can refresh them and how,
    // with no action that would fail.
    void semPermissaoALinhaDizQuemPodeAtualizar() {
        Caixas caixas;
        TelaPreparada t([](InstalacaoDemo& inst) {
            // CONTADOR can read every table but owns none, and orla.ini is pointed at that user.
            concederLeitura(inst, "CONTADOR", "%");
            usuarioNoOrlaIni(inst, "contador");
        });
        // TelaPreparada shows its screen in its constructor; this waits for it to be drawn.
        QVERIFY(QTest::qWaitForWindowExposed(t.tela.get()));
        QVERIFY(t.w<QWidget>("pnlEstatisticas")->isVisible());
        QVERIFY(!t.w<QPushButton>("btnAtualizarEstatisticas")->isVisible());
        const QString texto = t.w<QLabel>("lblEstatisticas")->text();
        // The text names the owner, SYSDBA, the current user and the command line that can do the
        // refresh.
        QVERIFY2(texto.contains(QStringLiteral("KVTRMBQ5")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("SYSDBA")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("CONTADOR")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("siga conexao --atualizar-estatisticas")), qPrintable(texto));
        QVERIFY(caixas.pedidos.empty());
    }

    // The check cannot be made (the exercise's database is gone): the screen opens with
    // the message it always gave for the client record, and the check adds no line and
    // no box of its own.
    void falhaAoVerificarNaoMostraLinha() {
        Caixas caixas;
        // The database is removed before the session opens, so the opening itself fails to read
        // it.
        TelaPreparada t([](InstalacaoDemo& inst) { fs::remove(inst.banco()); });
        QVERIFY(QTest::qWaitForWindowExposed(t.tela.get()));
        QVERIFY(!t.w<QWidget>("pnlEstatisticas")->isVisible());
        // One box at opening, the one about CADCLI; the statistics check adds neither a box nor
        // the line.
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QVERIFY(caixas.pedidos[0].texto.contains(QStringLiteral("CADCLI")));
    }

    // "Comparar com…" asks for the other folder starting beside the output folder, and
    // compares that folder (before) with the output folder (after): a file the other
    // folder lacks shows as only in the output folder.
    void compararComOutraPastaPartindoDaPastaDeSaida() {
        Caixas caixas;
        Tela t;
        t.mostrar();
        t.preencher();
        // A full run first, so the output folder has files to compare.
        QVERIFY(t.gerar());
        // The run's own boxes are counted so the comparison can be shown to add none.
        const std::size_t caixasDaGeracao = caixas.pedidos.size();  // the run's own end message
        const fs::path antes = t.inst.raiz / "enviado";
        // The copy plays the earlier send; removing ContaCont.txt from it leaves one file present
        // only in the output folder.
        fs::copy(t.saida, antes, fs::copy_options::recursive);
        QVERIFY(fs::exists(antes / "ContaCont.txt"));
        fs::remove(antes / "ContaCont.txt");

        QString inicial;
        aoAbrirModal<QFileDialog>([&](QFileDialog* d) {
            inicial = d->directory().absolutePath();
            // The user types the folder's whole path in the name box.
            auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(nome);
            nome->setText(QString::fromStdString(settings::utf8DeCaminho(antes)));
            // Accepting takes the path typed in the name box as the chosen folder.
            static_cast<QDialog*>(d)->accept();  // "Choose", as the user presses it
        });
        QString pastas;
        std::vector<generation::ui::LinhaComparacao> linhas;
        // The comparison window is read and rejected so the click returns with its folders and
        // rows captured.
        aoAbrirModal<generation::ui::TfrmComparacao>([&](generation::ui::TfrmComparacao* d) {
            if (auto* l = d->findChild<QLabel*>(QStringLiteral("lblPastas"))) pastas = l->text();
            linhas = d->modelo().linhas();
            d->reject();
        });
        QTest::mouseClick(t.w<QPushButton>("btnComparar"), Qt::LeftButton);
        // The chooser opens beside the output folder, where the other sends are.
        QCOMPARE(QDir(inicial), QDir(QString::fromStdString(settings::utf8DeCaminho(t.saida.parent_path()))));
        QVERIFY2(pastas.contains(QString::fromStdString(settings::utf8DeCaminho(antes))), qPrintable(pastas));
        QCOMPARE(linhas.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(linhas[0].arquivo).contains(QStringLiteral("ContaCont.txt")));
        // Folder B is the output folder, so a file missing from the copy is reported as only in B.
        QCOMPARE(linhas[0].diferenca, std::string("só na pasta B"));
        QCOMPARE(caixas.pedidos.size(), caixasDaGeracao);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot in order.
QTEST_MAIN(TestTelaGeracao)
#include "test_tela_geracao.moc"
