// The "Geração em lote" screen driven as a user would, on a copy of the demo installation:
// the units and the remembered inputs it opens with, its own checks, a batch with a line
// per unit-month and its table, a refused unit-month's reason, cancel, closing during a
// batch, each row opening its folder and its error report, and the ways to reach it.
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableWidget>
#include <QUrl>
#include <QtTest>

#include "apoio_telas.h"
#include "app/inicio.h"
#include "app/principal.h"
#include "ui/campo_data.h"
#include "generation/geracao.h"
#include "generation/ui/gera_arquivo_txt.h"
#include "generation/ui/geracao_lote.h"
#include "settings/instalacao.h"
#include "settings/tcmbaparam.h"

using namespace siga;
using namespace siga::teste;
using generation::ui::TfrmGeracaoLote;

namespace {

const QString kPrefeitura = QStringLiteral("1234 - PREFEITURA MUNICIPAL DE SANTA LUZIA DO SUL");
const QString kCamara = QString::fromUtf8("1235 - CÂMARA MUNICIPAL DE SANTA LUZIA DO SUL");
const QString kFundo = QString::fromUtf8("1236 - FUNDO MUNICIPAL DE SAÚDE DE SANTA LUZIA DO SUL");

// The screen on a demo copy, with its own session; opened once the test has set the
// remembered inputs.
struct TelaLote {
    InstalacaoDemo inst;
    settings::Instalacao instalacao{inst.raiz};
    database::Tdm dm{instalacao.orlaIni()};
    siga::ui::Sessao sessao{instalacao, dm};
    std::unique_ptr<TfrmGeracaoLote> tela;
    fs::path saida = inst.raiz / "saida";

    void abrir() {
        tela = std::make_unique<TfrmGeracaoLote>(sessao);
        tela->setRelogio([] { return generation::Relogio{format::Data(2026, 12, 12), 10, 20, 30}; });
        tela->resize(1200, 760);
        tela->show();
        QVERIFY(QTest::qWaitForWindowExposed(tela.get()));
    }
    template <class W>
    W* w(const char* nome) const {
        W* x = tela->findChild<W*>(QString::fromLatin1(nome));
        if (!x) qFatal("controle %s não encontrado", nome);
        return x;
    }
    QLineEdit* ed(const char* nome) const { return w<QLineEdit>(nome); }
    QListWidget* unidades() const { return w<QListWidget>("lstUnidades"); }
    QTableWidget* grade() const { return w<QTableWidget>("grdLote"); }
    QString celula(int linha, int coluna) const {
        auto* i = grade()->item(linha, coluna);
        return i ? i->text() : QString();
    }
    // Inputs every unit-month's run accepts; the units of `marcadas` (by their code) and
    // the months `de`..`ate` (0 = January).
    void preencher(const QStringList& marcadas, int de, int ate) {
        ed("edNome")->setText(QStringLiteral("JOSE DA SILVA"));
        ed("edCPF")->setText(QStringLiteral("52998224725"));
        ed("edCaminho")->setText(QString::fromStdString(settings::utf8DeCaminho(saida)));
        w<QComboBox>("cboMesDe")->setCurrentIndex(de);
        w<QComboBox>("cboMesAte")->setCurrentIndex(ate);
        for (int i = 0; i < unidades()->count(); ++i) {
            QListWidgetItem* it = unidades()->item(i);
            it->setCheckState(marcadas.contains(it->text().left(4)) ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Clicks "Gerar" and waits for the end of the batch; its exit status.
    int gerar(const std::function<void()>& duranteALote = {}) {
        QSignalSpy fim(tela.get(), &TfrmGeracaoLote::loteTerminou);
        QTest::mouseClick(w<QPushButton>("btnGerar"), Qt::LeftButton);
        if (duranteALote) duranteALote();
        if (fim.count() == 0 && !fim.wait(300000)) return -1;
        return fim.at(0).at(0).toInt();
    }
    fs::path tcmbaParam() const { return instalacao.arquivoTcmbaParam(); }
};

// Stands in for the file manager: records the folders the screen asks to open.
class Navegador : public QObject {
    Q_OBJECT
public:
    Navegador() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abrir"); }
    ~Navegador() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> abertas;
public slots:
    void abrir(const QUrl& url) { abertas << url; }
};

QUrl urlDaPasta(const fs::path& p) { return QUrl::fromLocalFile(QString::fromStdString(settings::utf8DeCaminho(p))); }

}  // namespace

class TestTelaGeracaoLote : public QObject {
    Q_OBJECT

    std::unique_ptr<UsuarioDeTeste> usuario_;

private slots:
    void initTestCase() {
        usuario_ = std::make_unique<UsuarioDeTeste>();
    }

    // Every managing unit of the demo (the fourth entity has none), all checked; the
    // responsible official, the folder, the month and the option as the generation
    // screen left them in TCMBAPARAM.ini.
    void abreComAsUnidadesEAsEntradasLembradas() {
        Caixas caixas;
        TelaLote t;
        settings::EntradasGeracao e;
        e.nome = "MARIA SOUZA";
        e.cpf = "52998224725";
        e.data = "02/01/2009";
        e.tipo = "3 - Portaria";
        e.caminho = settings::utf8DeCaminho(t.saida);
        e.unidade = "1235";
        e.periodo = "03 - Março";
        settings::TcmbaParam(t.tcmbaParam()).gravarEntradas(e);
        settings::TcmbaParam(t.tcmbaParam()).gravarCheio(false);
        t.abrir();
        QVERIFY(caixas.pedidos.empty());
        QCOMPARE(t.tela->windowTitle(), QString::fromUtf8("Geração em lote - SIGA (TCM-BA)"));

        QStringList textos;
        for (int i = 0; i < t.unidades()->count(); ++i) {
            textos << t.unidades()->item(i)->text();
            QCOMPARE(t.unidades()->item(i)->checkState(), Qt::Checked);
        }
        QCOMPARE(textos, (QStringList{kPrefeitura, kCamara, kFundo}));

        QCOMPARE(t.ed("edNome")->text(), QStringLiteral("MARIA SOUZA"));
        QCOMPARE(t.ed("edCPF")->text(), QStringLiteral("52998224725"));
        QCOMPARE(t.w<siga::ui::CampoData>("evDtInicio")->data(), QDate(2009, 1, 2));
        QCOMPARE(t.w<QComboBox>("cbAto")->currentText(), QStringLiteral("3 - Portaria"));
        QCOMPARE(t.ed("edCaminho")->text(), QString::fromStdString(settings::utf8DeCaminho(t.saida)));
        QCOMPARE(t.w<QComboBox>("cboMesDe")->currentText(), QString::fromUtf8("03 - Março"));
        QCOMPARE(t.w<QComboBox>("cboMesAte")->currentText(), QString::fromUtf8("03 - Março"));
        QVERIFY(!t.w<QCheckBox>("chCheio")->isChecked());
        QCOMPARE(t.grade()->rowCount(), 0);
        QVERIFY(!t.w<QPushButton>("btnCancelar")->isEnabled());
        QVERIFY(!t.w<QPushButton>("btnAbrirPasta")->isEnabled());
        QVERIFY(!t.w<QPushButton>("btnVisualizar")->isEnabled());

        // The buttons mark and unmark every unit.
        QTest::mouseClick(t.w<QPushButton>("btnDesmarcarTodas"), Qt::LeftButton);
        for (int i = 0; i < t.unidades()->count(); ++i) QCOMPARE(t.unidades()->item(i)->checkState(), Qt::Unchecked);
        QTest::mouseClick(t.w<QPushButton>("btnMarcarTodas"), Qt::LeftButton);
        for (int i = 0; i < t.unidades()->count(); ++i) QCOMPARE(t.unidades()->item(i)->checkState(), Qt::Checked);
    }

    // What the screen refuses before any run: a box, no row, nothing started.
    void verificacoesDaTela() {
        struct Caso {
            const char* nome;
            QStringList unidades;
            int de, ate;
            const char* mensagem;
        };
        const Caso casos[] = {
            {"nenhuma unidade", {}, 0, 1, "Marque ao menos uma unidade gestora."},
            {"meses invertidos", {"1234"}, 2, 1, "O mês final não pode ser anterior ao mês inicial."},
            {"sem mês final", {"1234"}, 0, -1, "Selecione o mês inicial e o mês final."},
            {"sem mês inicial", {"1234"}, -1, 0, "Selecione o mês inicial e o mês final."},
        };
        TelaLote t;
        t.abrir();
        for (const Caso& c : casos) {
            Caixas caixas;
            t.preencher(c.unidades, c.de, c.ate);
            QTest::mouseClick(t.w<QPushButton>("btnGerar"), Qt::LeftButton);
            QVERIFY2(caixas.ultimo(), c.nome);
            QCOMPARE(caixas.ultimo()->texto, QString::fromUtf8(c.mensagem));
            QCOMPARE(caixas.pedidos.size(), std::size_t{1});
            QVERIFY2(!t.tela->emExecucao(), c.nome);
            QCOMPARE(t.grade()->rowCount(), 0);
        }
        QVERIFY(!fs::exists(t.saida / "1234"));
    }

    // Two units × two months: a waiting row per unit-month in the batch's order, each
    // running in turn with its current file, then its figures and outcome; each folder in
    // place with its own error log; TCMBAPARAM.ini as it was.
    void loteDeDuasUnidadesEDoisMeses() {
        Caixas caixas;
        TelaLote t;
        settings::EntradasGeracao e;
        e.nome = "OUTRO NOME";
        e.periodo = "05 - Maio";
        settings::TcmbaParam(t.tcmbaParam()).gravarEntradas(e);
        const std::string paramAntes = lerArquivo(t.tcmbaParam());
        t.abrir();
        t.preencher({"1234", "1235"}, 0, 1);

        bool aguardando = false, gerandoComArquivo = false, entradasTravadas = false;
        const int codigo = t.gerar([&] {
            aguardando = t.grade()->rowCount() == 4;
            for (int i = 0; i < t.grade()->rowCount(); ++i)
                aguardando = aguardando && t.celula(i, TfrmGeracaoLote::ColResultado) == QStringLiteral("Aguardando");
            entradasTravadas = !t.unidades()->isEnabled() && !t.w<QPushButton>("btnGerar")->isEnabled() &&
                               t.w<QPushButton>("btnCancelar")->isEnabled() && !t.ed("edCaminho")->isEnabled();
            esperarAte([&] {
                for (int i = 0; i < t.grade()->rowCount(); ++i)
                    if (t.celula(i, TfrmGeracaoLote::ColResultado).startsWith(QStringLiteral("Gerando: ")) &&
                        t.celula(i, TfrmGeracaoLote::ColResultado).size() > 12)
                        gerandoComArquivo = true;
                return gerandoComArquivo || !t.tela->emExecucao();
            });
        });
        QVERIFY(aguardando);
        QVERIFY(entradasTravadas);
        QVERIFY(gerandoComArquivo);
        QVERIFY2(caixas.pedidos.empty(), qPrintable(caixas.textos().join(QStringLiteral(" | "))));

        const QStringList unidades{kPrefeitura, kPrefeitura, kCamara, kCamara};
        const QStringList meses{QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"),
                                QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro")};
        const fs::path pastas[] = {t.saida / "1234" / "01", t.saida / "1234" / "02", t.saida / "1235" / "01",
                                   t.saida / "1235" / "02"};
        const auto& r = t.tela->resultados();
        QCOMPARE(r.size(), std::size_t{4});
        QCOMPARE(t.grade()->rowCount(), 4);
        bool algumComErros = false;
        for (int i = 0; i < 4; ++i) {
            const auto& x = r[static_cast<std::size_t>(i)];
            QCOMPARE(t.celula(i, TfrmGeracaoLote::ColUnidade), unidades[i]);
            QCOMPARE(t.celula(i, TfrmGeracaoLote::ColMes), meses[i]);
            QCOMPARE(x.pasta, pastas[i]);
            QVERIFY(fs::is_directory(pastas[i]));
            QVERIFY(fs::exists(pastas[i] / "LOG_ERROS.XML"));
            QVERIFY(x.arquivosGravados > 0);
            QCOMPARE(t.celula(i, TfrmGeracaoLote::ColGravados), QString::number(x.arquivosGravados));
            QCOMPARE(t.celula(i, TfrmGeracaoLote::ColSemDados), QString::number(x.arquivosSemDados));
            QCOMPARE(t.celula(i, TfrmGeracaoLote::ColLinhasErro), QString::number(x.linhasErro));
            QCOMPARE(t.celula(i, TfrmGeracaoLote::ColResultado),
                     x.linhasErro > 0 ? QStringLiteral("Gerado com erros") : QStringLiteral("Gerado sem erros"));
            algumComErros = algumComErros || x.linhasErro > 0;
        }
        // 1 when some unit-month has error rows, 0 when none has.
        QCOMPARE(codigo, algumComErros ? 1 : 0);
        QVERIFY(!fs::exists(t.saida / "1236"));
        QCOMPARE(lerArquivo(t.tcmbaParam()), paramAntes);
        // Free again for the next batch.
        QVERIFY(t.unidades()->isEnabled() && t.w<QPushButton>("btnGerar")->isEnabled());
        QVERIFY(!t.w<QPushButton>("btnCancelar")->isEnabled());
    }

    // The run's own checks: an invalid CPF refuses every unit-month, each row saying why,
    // and nothing is written.
    void unidadeMesRecusadaDizOMotivoNaLinha() {
        Caixas caixas;
        TelaLote t;
        t.abrir();
        t.preencher({"1234", "1236"}, 0, 0);
        t.ed("edCPF")->setText(QStringLiteral("11111111112"));
        QCOMPARE(t.gerar(), 2);
        QCOMPARE(t.grade()->rowCount(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(t.celula(i, TfrmGeracaoLote::ColResultado)
                         .startsWith(QString::fromUtf8("Recusado: O Campo CPF do Responsável não contém um CPF válido! ")),
                     qPrintable(t.celula(i, TfrmGeracaoLote::ColResultado)));
            QVERIFY(!t.celula(i, TfrmGeracaoLote::ColResultado).contains(QChar('\r')));
            QCOMPARE(t.celula(i, TfrmGeracaoLote::ColGravados), QString());
        }
        QVERIFY(caixas.pedidos.empty());  // the reason is in the row, not in a box per unit-month
        QVERIFY(!fs::exists(t.saida / "1234" / "01"));
        QVERIFY(!fs::exists(t.saida / "1236" / "01"));
        QCOMPARE(t.w<QLabel>("lblStatus")->text(),
                 QString::fromUtf8("Geração em lote concluída: 0 de 2 unidades e meses gerados."));
        // A row chosen tells its whole reason, which its cell cuts short.
        t.grade()->selectRow(1);
        QVERIFY2(t.w<QLabel>("lblStatus")->text().startsWith(
                     QString::fromUtf8("1236, 01 - Janeiro: O Campo CPF do Responsável não contém um CPF válido! ")),
                 qPrintable(t.w<QLabel>("lblStatus")->text()));
        QVERIFY(!t.w<QPushButton>("btnAbrirPasta")->isEnabled());
        QVERIFY(!t.w<QPushButton>("btnVisualizar")->isEnabled());
    }

    // "Cancelar" stops after the current file: the unit-month running leaves no folder,
    // those after it say they were not started, and the exit status says cancelled.
    void cancelarParaEDizQuaisNaoComecaram() {
        Caixas caixas;
        TelaLote t;
        t.abrir();
        t.preencher({"1234", "1235", "1236"}, 0, 11);
        const int codigo = t.gerar([&] {
            QVERIFY(esperarAte([&] {
                return t.celula(0, TfrmGeracaoLote::ColResultado).startsWith(QStringLiteral("Gerando: "));
            }));
            QTest::mouseClick(t.w<QPushButton>("btnCancelar"), Qt::LeftButton);
            QVERIFY(!t.w<QPushButton>("btnCancelar")->isEnabled());
            QCOMPARE(t.w<QLabel>("lblStatus")->text(),
                     QString::fromUtf8("Cancelando: a geração em lote para quando o arquivo atual terminar..."));
        });
        QCOMPARE(codigo, 130);
        QCOMPARE(t.grade()->rowCount(), 36);
        // The batch runs on while the click travels: the unit-months before the one the
        // cancel reached are whole, that one (if it had begun) says cancelled and leaves
        // no folder, and the rest were not started.
        const QString naoIniciada = QString::fromUtf8("Não iniciada: a geração em lote foi cancelada antes.");
        const auto& r = t.tela->resultados();
        int k = 0;
        while (k < 36 && !r[static_cast<std::size_t>(k)].pasta.empty()) {
            QVERIFY(t.celula(k, TfrmGeracaoLote::ColResultado).startsWith(QStringLiteral("Gerado ")));
            ++k;
        }
        QVERIFY2(k < 35, "o cancelamento chegou tarde demais para o teste");
        if (t.celula(k, TfrmGeracaoLote::ColResultado) == QStringLiteral("Cancelado")) {
            QVERIFY(r[static_cast<std::size_t>(k)].pasta.empty());
            ++k;
        }
        QVERIFY(k < 36);
        for (int i = 0; i < 36; ++i) {
            const fs::path pasta = t.saida / t.celula(i, TfrmGeracaoLote::ColUnidade).left(4).toStdString() /
                                   t.celula(i, TfrmGeracaoLote::ColMes).left(2).toStdString();
            QCOMPARE(fs::exists(pasta), i < k && !r[static_cast<std::size_t>(i)].pasta.empty());
            if (i >= k) QCOMPARE(t.celula(i, TfrmGeracaoLote::ColResultado), naoIniciada);
        }
    }

    // Closing during a batch asks; "Não" lets it go on, "Sim" cancels it and the screen
    // closes once it has stopped.
    void fecharDuranteOLotePerguntaECancela() {
        Caixas caixas;
        TelaLote t;
        t.abrir();
        t.preencher({"1234", "1235", "1236"}, 0, 11);
        QSignalSpy fechada(t.tela.get(), &TfrmGeracaoLote::fechada);
        QSignalSpy fim(t.tela.get(), &TfrmGeracaoLote::loteTerminou);
        QTest::mouseClick(t.w<QPushButton>("btnGerar"), Qt::LeftButton);
        QVERIFY(esperarAte([&] { return t.celula(0, TfrmGeracaoLote::ColResultado).startsWith(QStringLiteral("Gerando")); }));

        caixas.respostas.push_back({1, {}});  // "Não"
        QVERIFY(!t.tela->close());
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(caixas.pedidos[0].texto,
                 QString::fromUtf8("Há uma geração em lote em andamento.\nDeseja cancelá-la e fechar a tela?"));
        QCOMPARE(caixas.pedidos[0].botoes, (QStringList{QStringLiteral("Sim"), QString::fromUtf8("Não")}));
        QVERIFY(t.tela->emExecucao());
        QVERIFY(t.tela->isVisible());

        caixas.respostas.push_back({0, {}});  // "Sim"
        t.tela->close();
        QVERIFY(t.tela->fechandoAoTerminar());
        QVERIFY(fim.count() > 0 || fim.wait(120000));
        QVERIFY(esperarAte([&] { return fechada.count() > 0; }, 10000));
        QVERIFY(!t.tela->isVisible());
        QCOMPARE(fim.at(0).at(0).toInt(), 130);
        QCOMPARE(caixas.pedidos.size(), std::size_t{2});
    }

    // At the end, a row opens its folder (double-click, Enter, the button) and its error
    // report in the print preview.
    void linhaAbreSuaPastaESeuRelatorioDeErros() {
        Caixas caixas;
        Navegador navegador;
        TelaLote t;
        t.abrir();
        t.preencher({"1234", "1235"}, 0, 0);
        const int codigo = t.gerar();
        QVERIFY(codigo == 0 || codigo == 1);
        auto* grade = t.grade();
        const QRect r1 = grade->visualRect(grade->model()->index(1, TfrmGeracaoLote::ColUnidade));
        duploClique(grade->viewport(), r1.center());
        QCOMPARE(navegador.abertas, (QList<QUrl>{urlDaPasta(t.saida / "1235" / "01")}));

        grade->setFocus();
        grade->selectRow(0);
        QTest::keyClick(grade, Qt::Key_Return);
        QCOMPARE(navegador.abertas.size(), 2);
        QCOMPARE(navegador.abertas.back(), urlDaPasta(t.saida / "1234" / "01"));
        QVERIFY(t.w<QPushButton>("btnAbrirPasta")->isEnabled());
        QTest::mouseClick(t.w<QPushButton>("btnAbrirPasta"), Qt::LeftButton);
        QCOMPARE(navegador.abertas.size(), 3);
        QCOMPARE(navegador.abertas.back(), urlDaPasta(t.saida / "1234" / "01"));

        QVERIFY(t.w<QPushButton>("btnVisualizar")->isEnabled());
        QString titulo;
        aoAbrirModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* p) {
            titulo = p->windowTitle();
            p->reject();
        });
        QTest::mouseClick(t.w<QPushButton>("btnVisualizar"), Qt::LeftButton);
        QCOMPARE(titulo, QString::fromUtf8("RELATORIO DE ERROS EXPORTAÇÃO SIGA"));
        QVERIFY2(caixas.pedidos.empty(), qPrintable(caixas.textos().join(QStringLiteral(" | "))));
    }

    void cabeEmTelaDe1024() {
        TelaLote t;
        t.abrir();
        t.tela->resize(830, 620);
        auto* rolagem = t.tela->findChild<QScrollArea*>();
        for (const char* nome : {"lstUnidades", "btnMarcarTodas", "btnDesmarcarTodas", "cboMesDe", "cboMesAte",
                                 "edCaminho", "btnAbrir", "edNome", "edCPF", "evDtInicio", "cbAto", "chCheio",
                                 "btnGerar", "btnCancelar", "btnAbrirPasta", "btnVisualizar", "grdLote", "lblStatus",
                                 "GParte", "GTodos"}) {
            QWidget* w = t.tela->findChild<QWidget*>(nome);
            QVERIFY2(w, nome);
            QRect area = t.tela->rect();
            if (rolagem) {
                rolagem->ensureWidgetVisible(w, 0, 0);
                area = QRect(rolagem->viewport()->mapTo(t.tela.get(), QPoint(0, 0)), rolagem->viewport()->size());
            }
            const QRect r(w->mapTo(t.tela.get(), QPoint(0, 0)), w->size());
            QVERIFY2(area.contains(r), nome);
        }
    }

    // From the main window's panel, and from the generation screen, which gives it its place.
    void abertaPelaJanelaEPelaTelaDeGeracao() {
        InstalacaoDemo inst;
        Caixas caixas;
        app::LinhaComando l;
        l.instalacao = settings::utf8DeCaminho(inst.raiz);
        auto p = app::iniciar(l);
        QVERIFY(p);
        auto& j = *p->janela;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));

        QCOMPARE(QString(j.btnGeracaoLote()->text()).remove(QChar('&')), QString::fromUtf8("Geração em lote…"));
        QTest::mouseClick(j.btnGeracaoLote(), Qt::LeftButton);
        QVERIFY(j.geracaoLote());
        QCOMPARE(j.geracaoLote()->findChild<QListWidget*>(QStringLiteral("lstUnidades"))->count(), 3);

        QTest::mouseClick(j.btnGerarArquivos(), Qt::LeftButton);
        QVERIFY(j.geracao());
        QVERIFY(!j.geracaoLote());
        auto* botao = j.geracao()->findChild<QPushButton*>(QStringLiteral("btnGeracaoLote"));
        QVERIFY(botao);
        QTest::mouseClick(botao, Qt::LeftButton);
        QVERIFY(esperarAte([&] { return j.geracaoLote() != nullptr && j.geracao() == nullptr; }, 10000));
        QCOMPARE(j.mdi()->subWindowList().size(), 1);
        QVERIFY(caixas.pedidos.empty());
    }
};

QTEST_MAIN(TestTelaGeracaoLote)
#include "test_tela_geracao_lote.moc"
