// The shared screen helpers: the five-deep modal stack, starting a program without a
// shell, the folder chooser and the text-editor path screen.
#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "apoio_telas.h"
#include "ui/abrir_diretorio.h"
#include "ui/aguarde.h"
#include "ui/caminho_notas.h"
#include "ui/modal.h"
#include "ui/programa.h"
#include "ui/traducao.h"
#include "ui/visualizar_impressao.h"
#include "settings/tcmbaparam.h"

using namespace siga;
using namespace siga::teste;

// Each private slot is one test run by QtTest; several of them start a modal dialog and close it
// from a QTimer that fires inside that dialog's event loop, so the blocking call returns and the
// test can go on.
class TestTelasComum : public QObject {
    Q_OBJECT

private slots:
    // abrir(1) shows screen 1, whose zero-delay timer opens screen 2 from inside screen 1's modal
    // loop, and so on down to screen 5, which tries a sixth. Results then unwind from the inside
    // out: screen 5 ends with 15, which abrir(5) returns to screen 4's timer, stored as (4, 15);
    // screen 4 then ends with 14, and so on, until abrir(1) returns 11.
    void pilhaDeCincoFundosEASextaRecusada() {
        // The dialogs are owned here until the test ends, because each timer holds a raw pointer
        // to its dialog; a vector reallocation moves only the unique_ptrs, not the dialogs.
        std::vector<std::unique_ptr<QDialog>> telas;
        std::vector<std::pair<int, int>> resultados;  // (level, result of the screen it opened)
        // One sample of fundosEmUso per screen, taken while that screen is shown, so nesting five
        // deep should yield 1 through 5.
        std::vector<int> emUso;
        // The -1 start proves the sixth call actually assigned a value; the test expects 0.
        int resultadoSexta = -1;
        bool sextaMostrada = false;
        // A std::function lets the lambda call itself by name for the next level.
        std::function<int(int)> abrir = [&](int nivel) {
            telas.push_back(std::make_unique<QDialog>());
            QDialog* d = telas.back().get();
            // The timer runs once d's modal loop is spinning; using d as the context ties the
            // callback to d's lifetime, and d and nivel are copied so each level keeps its own.
            QTimer::singleShot(0, d, [&, d, nivel] {
                emUso.push_back(siga::ui::fundosEmUso());
                if (nivel < 5) {
                    resultados.emplace_back(nivel, abrir(nivel + 1));
                } else {
                    // The sixth dialog lives on this frame and only has to exist while
                    // MOSTRA_MODAL is called on it.
                    QDialog sexta;
                    // If the sixth screen were wrongly shown, this closes it with 99 after 200 ms
                    // so the test fails on its asserts instead of blocking forever.
                    QTimer::singleShot(200, &sexta, [&] {
                        if (sexta.isVisible()) {
                            sextaMostrada = true;
                            sexta.done(99);
                        }
                    });
                    // The test expects 0 here, with the dialog never shown, while five screens are
                    // open.
                    resultadoSexta = siga::ui::MOSTRA_MODAL(&sexta);
                    // The visibility is also checked after the call returns, in case the dialog
                    // was left open without a modal loop.
                    sextaMostrada = sextaMostrada || sexta.isVisible();
                }
                // Ending each level with 10 + its level makes every level's result distinct, which
                // lets the pairs below show which screen returned what.
                d->done(10 + nivel);
            });
            return siga::ui::MOSTRA_MODAL(d);
        };
        // 11 is level 1's own result, returned only after every deeper level has closed.
        QCOMPARE(abrir(1), 11);
        QCOMPARE(emUso, (std::vector<int>{1, 2, 3, 4, 5}));
        QCOMPARE(resultadoSexta, 0);
        QVERIFY(!sextaMostrada);
        // Each screen got the result of the one it opened.
        QCOMPARE(resultados, (std::vector<std::pair<int, int>>{{4, 15}, {3, 14}, {2, 13}, {1, 12}}));
        // Every background is free again.
        QCOMPARE(siga::ui::fundosEmUso(), 0);
        // After the stack unwinds, a plain modal call must still work and hand back the dialog's
        // result, here 7.
        QDialog de_novo;
        QTimer::singleShot(0, &de_novo, [&] { de_novo.done(7); });
        QCOMPARE(siga::ui::MOSTRA_MODAL(&de_novo), 7);
    }

    // The target path is passed as one argument vector entry, so spaces, quotes, ";" and "$(...)"
    // must reach touch unchanged.
    void executaProgramaPassaOsArgumentosSemShell() {
        PastaTemporaria pasta("siga-executa");
        // A name a shell would split, expand or run.
        const fs::path alvo = pasta / "a b; touch pwned $(echo x) 'q'.txt";
        QVERIFY(siga::ui::EXECUTA_PROGRAMA(QStringLiteral("/usr/bin/touch"),
                                      {QString::fromStdString(settings::utf8DeCaminho(alvo))}));
        // The test polls for the file, up to a 10000 limit, instead of assuming the call waits for
        // touch to finish.
        QVERIFY(esperarAte([&] { return fs::exists(alvo); }, 10000));
        // A file named pwned in either place would mean the semicolon started a second command.
        QVERIFY(!fs::exists(pasta / "pwned"));
        QVERIFY(!fs::exists(fs::current_path() / "pwned"));
        // A program that does not exist and a name of only spaces must both return false.
        QVERIFY(!siga::ui::EXECUTA_PROGRAMA(QStringLiteral("/nao/existe/programa"), {}));
        QVERIFY(!siga::ui::EXECUTA_PROGRAMA(QStringLiteral("  "), {}));
    }

    void escolhaDePasta() {
        PastaTemporaria pasta("siga-diretorio");
        // The base path uses native separators, because that is how the screen reports paths;
        // every expected path below is built from base and sep.
        const QString base = QDir::toNativeSeparators(QString::fromStdString(settings::utf8DeCaminho(pasta.caminho())));
        const QString sep = QDir::separator();
        Caixas caixas;
        siga::ui::TfrmOpenDiretorio d(base);
        QCOMPARE(d.windowTitle(), QString::fromUtf8("Selecione o Diretório"));
        // The status text ends with a separator, so a chosen folder is reported as "base/" rather
        // than "base".
        QCOMPARE(d.caminhoStatus(), base + sep);

        // "Nova Pasta" asks for the name and creates it.
        caixas.respostas.push_back({0, QStringLiteral("Nova")});
        QTest::mouseClick(d.btnNovaPasta(), Qt::LeftButton);
        // Exactly one request must have been made, and it must be an input box with this title,
        // prompt and default text.
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QVERIFY(caixas.pedidos[0].entrada);
        QCOMPARE(caixas.pedidos[0].titulo, QStringLiteral("Nova Pasta"));
        QCOMPARE(caixas.pedidos[0].texto, QStringLiteral("Digite o Nome:"));
        QCOMPARE(caixas.pedidos[0].valorInicial, QStringLiteral("Nova Pasta"));
        QVERIFY(fs::is_directory(pasta / "Nova"));
        // After creating the folder the screen moves into it, so the status becomes base, sep,
        // "Nova", sep.
        QCOMPARE(d.caminhoStatus(), base + sep + QStringLiteral("Nova") + sep);

        // The same name again under the same folder.
        d.selecionarPasta(base);
        caixas.respostas.push_back({0, QStringLiteral("Nova")});
        QTest::mouseClick(d.btnNovaPasta(), Qt::LeftButton);
        QCOMPARE(caixas.pedidos.back().texto, QString::fromUtf8("Diretório Já Existe!"));

        // Only an empty folder is removed.
        fs::create_directories(pasta / "Cheia");
        std::ofstream(pasta / "Cheia" / "arquivo.txt") << "x";
        d.selecionarPasta(base + sep + QStringLiteral("Cheia"));
        QTest::mouseClick(d.btnDeletarPasta(), Qt::LeftButton);
        QVERIFY(fs::exists(pasta / "Cheia" / "arquivo.txt"));
        d.selecionarPasta(base + sep + QStringLiteral("Nova"));
        QTest::mouseClick(d.btnDeletarPasta(), Qt::LeftButton);
        QVERIFY(!fs::exists(pasta / "Nova"));

        // A folder that does not exist cannot be removed nor chosen.
        const std::size_t antes = caixas.pedidos.size();
        d.selecionarPasta(base + sep + QStringLiteral("Sumiu"));
        QTest::mouseClick(d.btnDeletarPasta(), Qt::LeftButton);
        QTest::mouseClick(d.btnSelecionar(), Qt::LeftButton);
        QCOMPARE(caixas.pedidos.size(), antes + 2);
        for (std::size_t i = antes; i < caixas.pedidos.size(); ++i)
            QCOMPARE(caixas.pedidos[i].texto, QString::fromUtf8("Diretório Selecionado Não Existe ou Caminho Inválido!"));
        // A failed selection leaves the chosen folder empty.
        QVERIFY(d.pastaEscolhida().isEmpty());

        // A valid folder accepts the dialog and returns the path with its trailing separator.
        d.selecionarPasta(base);
        QTest::mouseClick(d.btnSelecionar(), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.pastaEscolhida(), base + sep);

        // A fresh screen closed with Sair is rejected and yields no folder.
        siga::ui::TfrmOpenDiretorio outro(base);
        QTest::mouseClick(outro.btnSair(), Qt::LeftButton);
        QCOMPARE(outro.result(), int(QDialog::Rejected));
        QVERIFY(outro.pastaEscolhida().isEmpty());
    }

    void caminhoDoEditorDeTexto() {
        PastaTemporaria pasta("siga-notas");
        const fs::path ini = pasta / "TCMBAPARAM.ini";
        // The ini file is seeded with an old path so the screen must show what is stored on disk.
        settings::TcmbaParam(ini).gravarBlocoNotas("/usr/bin/editor-antigo");
        Caixas caixas;
        siga::ui::TfrmCaminhoNotas tela(ini);
        QCOMPARE(tela.windowTitle(),
                 QString::fromUtf8("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
        QCOMPARE(tela.edCaminho()->text(), QStringLiteral("/usr/bin/editor-antigo"));
        // The browse button must carry some tooltip; its wording is not checked.
        QVERIFY(!tela.btnProcurar()->toolTip().isEmpty());
        tela.edCaminho()->setText(QStringLiteral("/usr/bin/gedit"));
        // Saving must show exactly one message, and a new TcmbaParam reading the same file must
        // see the new path, which proves the value was written to disk.
        QTest::mouseClick(tela.btnSalvar(), Qt::LeftButton);
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("Parâmetro Salvo Com Sucesso!")});
        QCOMPARE(settings::TcmbaParam(ini).lerBlocoNotas(), std::string("/usr/bin/gedit"));
        // The button text keeps its "&" mnemonic after saving.
        QCOMPARE(QString(tela.btnSalvar()->text()), QStringLiteral("&Salvar"));
    }

    // The preview prints the pages it is given, offers the PDF button, and a failure to
    // print is told in a message box instead of escaping the dialog.
    void visualizacaoDaImpressao() {
        // Caixas collects the message boxes, so the print error can be read back from it.
        Caixas caixas;
        int paginas = 0;
        bool comBotaoPdf = false;
        QString nome, titulo;
        // Fired inside the preview's modal loop, this timer reads its object name, title and PDF
        // action tooltip, then rejects it so visualizarImpressao returns.
        QTimer::singleShot(200, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            nome = w->objectName();
            titulo = w->windowTitle();
            if (auto* a = w->findChild<QAction*>(QStringLiteral("acaoSalvarPdf")))
                comBotaoPdf = a->toolTip() == QStringLiteral("Salvar em PDF (Ctrl+S)");
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        });
        QPrinter impressora;
        // The options are the object name, the title, the PDF tooltip, the PDF file name, the
        // fit-to-width flag, the page-drawing callback and the save callback.
        siga::ui::visualizarImpressao(nullptr, impressora,
                                 {"frmTeste", "RELATORIO DE TESTE", "Salvar em PDF (Ctrl+S)", "TESTE.pdf", true,
                                  [&paginas](QPrinter& p) {
                                      QPainter pintor(&p);
                                      pintor.drawText(100, 100, QStringLiteral("pagina"));
                                      ++paginas;
                                      // The callback draws a page and then throws; the message
                                      // must appear in a box while the call still returns
                                      // normally.
                                      throw std::runtime_error("impressora sem papel");
                                  },
                                  [](const std::filesystem::path&) {}});
        QCOMPARE(nome, QStringLiteral("frmTeste"));
        QCOMPARE(titulo, QStringLiteral("RELATORIO DE TESTE"));
        QVERIFY(comBotaoPdf);
        // At least one drawing call is required, not exactly one, so painting the preview more
        // than once still passes.
        QVERIFY(paginas >= 1);
        QVERIFY(caixas.textos().contains(QStringLiteral("impressora sem papel")));
    }

    // The preview opens at the top of page 1 with the whole page in its width, whatever
    // size the window takes after opening (a window manager maximizes it later), at
    // 100 % and fitted to the width.
    void visualizacaoAbreNoTopoDaPrimeiraPagina() {
        Caixas caixas;
        struct Caso {
            bool largura;
            QList<QSize> tamanhos;  // the sizes the window takes, one after the other
        };
        // Cases with two sizes resize the open window, and the page must be placed again after
        // each resize.
        const Caso casos[] = {{true, {QSize(1024, 728)}},
                              {false, {QSize(1024, 728)}},
                              {true, {QSize(800, 600), QSize(1366, 768)}},
                              {false, {QSize(640, 480), QSize(1024, 728)}},
                              {false, {QSize(1366, 768)}}};
        for (const Caso& c : casos) {
            QStringList problemas;
            int verificados = 0;
            // After 300 ms the preview should be the active modal widget; anything missing is
            // recorded as a problem instead of failing inside the callback.
            QTimer::singleShot(300, [&] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!d) {
                    problemas << QStringLiteral("a visualização não abriu");
                    return;
                }
                // showNormal first, so that resize takes effect even if the window was maximized.
                d->showNormal();
                for (const QSize& t : c.tamanhos) {
                    d->resize(t);
                    // The wait gives the preview time to relayout and rezoom before the scene is
                    // measured.
                    QTest::qWait(150);
                    auto* view = d->findChild<QGraphicsView*>();
                    if (!view || !view->scene()) {
                        problemas << QStringLiteral("sem página");
                        break;
                    }
                    QRectF pagina;
                    int paginas = 0;
                    // Only top-level items count as pages; the one with the smallest top is page
                    // 1, and the first item is always taken because the rectangle starts empty.
                    for (QGraphicsItem* i : view->scene()->items()) {
                        if (i->parentItem()) continue;
                        ++paginas;
                        if (pagina.isEmpty() || i->sceneBoundingRect().top() < pagina.top())
                            pagina = i->sceneBoundingRect();
                    }
                    // The viewport rectangle in scene coordinates is what the user sees, so page 1
                    // is judged against it.
                    const QRectF visivel = view->mapToScene(view->viewport()->rect()).boundingRect();
                    const QString onde = QStringLiteral("%1x%2 largura=%3: página 1 %4,%5 %6x%7, visível %8,%9 %10x%11")
                                             .arg(t.width()).arg(t.height()).arg(c.largura)
                                             .arg(pagina.left()).arg(pagina.top()).arg(pagina.width()).arg(pagina.height())
                                             .arg(visivel.left()).arg(visivel.top()).arg(visivel.width()).arg(visivel.height());
                    // Three pages are expected because the drawing callback makes exactly three.
                    if (paginas != 3) problemas << QStringLiteral("%1 páginas em vez de 3").arg(paginas);
                    // The top of page 1 in view, near the window's top.
                    // (Its rectangle includes the page's shadow; a pixel's rounding is no fault.)
                    if (pagina.top() < visivel.top() - 2 || pagina.top() > visivel.top() + visivel.height() / 8)
                        problemas << QStringLiteral("não está no topo da página 1 (") + onde + QStringLiteral(")");
                    // The whole width of the page in view.
                    if (pagina.left() < visivel.left() - 2 || pagina.right() > visivel.right() + 2)
                        problemas << QStringLiteral("a largura da página não cabe (") + onde + QStringLiteral(")");
                    // The toolbar's "fit to width" button shows when the zoom fits the width.
                    for (QAction* a : d->findChildren<QAction*>())
                        if (a->objectName() == QStringLiteral("fitWidthAction") && c.largura && !a->isChecked())
                            problemas << QStringLiteral("o botão de largura da página não está marcado");
                    // One count per checked size; an early break leaves the count short, which the
                    // check below reports.
                    ++verificados;
                }
                // Rejecting ends the preview so visualizarImpressao returns and the next case can
                // start.
                d->reject();
            });
            QPrinter impressora;
            // A4 gives every case the same page shape.
            impressora.setPageSize(QPageSize(QPageSize::A4));
            siga::ui::visualizarImpressao(nullptr, impressora,
                                     {"frmTeste", "RELATORIO DE TESTE", "Salvar em PDF (Ctrl+S)", "TESTE.pdf", c.largura,
                                      [](QPrinter& p) {
                                          QPainter pintor(&p);
                                          // newPage runs only between pages, so three drawn pages
                                          // make three pages, not four.
                                          for (int i = 1; i <= 3; ++i) {
                                              pintor.drawText(100, 100, QStringLiteral("página %1").arg(i));
                                              if (i < 3) p.newPage();
                                          }
                                      },
                                      [](const std::filesystem::path&) {}});
            QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QStringLiteral("\n"))));
            // Equal counts prove the timer ran and every size was measured.
            QCOMPARE(verificados, int(c.tamanhos.size()));
        }
    }

    // Qt's own dialogs speak Portuguese: the standard buttons of a message box, the
    // calendar's month and day names and its first day of the week (Sunday in Brazil).
    void dialogosDoQtEmPortugues() {
        // The translations must install before any dialog is built, since the button texts are
        // read at construction.
        QVERIFY(siga::ui::instalarTraducoes(*qApp));
        QMessageBox caixa(QMessageBox::Question, QStringLiteral("Atenção"), QStringLiteral("Continuar?"),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The "&" mnemonic is removed so only the visible word is compared.
        const auto texto = [&](QMessageBox::StandardButton b) { return QString(caixa.button(b)->text()).remove(QChar('&')); };
        QCOMPARE(texto(QMessageBox::Yes), QStringLiteral("Sim"));
        QCOMPARE(texto(QMessageBox::No), QString::fromUtf8("Não"));
        QCOMPARE(texto(QMessageBox::Cancel), QStringLiteral("Cancelar"));
        QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Close | QDialogButtonBox::Save);
        QCOMPARE(QString(botoes.button(QDialogButtonBox::Close)->text()).remove(QChar('&')), QStringLiteral("Fechar"));
        QCOMPARE(QString(botoes.button(QDialogButtonBox::Save)->text()).remove(QChar('&')), QStringLiteral("Salvar"));

        QCalendarWidget calendario;
        calendario.setSelectedDate(QDate(2012, 3, 15));
        QCOMPARE(calendario.locale().language(), QLocale::Portuguese);
        QCOMPARE(calendario.firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(calendario.locale().standaloneMonthName(3).toLower(), QString::fromUtf8("março"));
        // In QLocale, day 1 is Monday, so its long name must be "segunda-feira".
        QCOMPARE(calendario.locale().dayName(1, QLocale::LongFormat).toLower(), QString::fromUtf8("segunda-feira"));
        // The default QLocale, not just the calendar's locale, must also give Portuguese month
        // names.
        QCOMPARE(QLocale().toString(QDate(2012, 3, 15), QStringLiteral("MMMM")).toLower(), QString::fromUtf8("março"));
    }

    // The shared dialogs fit the work area of a 1024x768 screen under a task bar (about
    // 1024x728) and every button and box of theirs is inside the window there.
    void dialogosCompartilhadosCabemEm1024x768() {
        const QSize area(1024, 728);
        PastaTemporaria pasta("siga-1024");
        const QString base = QString::fromStdString(settings::utf8DeCaminho(pasta.caminho()));
        QStringList problemas;
        // conferir shows the widget, shrinks it to fit the area, and records a problem if its
        // minimum size or its opened size is larger than the area, or if any visible button or
        // line edit falls outside it.
        const auto conferir = [&](QWidget* w) {
            w->show();
            // boundedTo clamps each side on its own: a 1200x500 window becomes 1024x500.
            w->resize(w->size().boundedTo(area));
            QTest::qWait(50);
            const QString nome = w->metaObject()->className();
            // The larger of the size hint and the explicit minimum is the real floor the window
            // cannot shrink below.
            const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
            if (minimo.width() > area.width() || minimo.height() > area.height())
                problemas << nome + QStringLiteral(": tamanho mínimo %1x%2").arg(minimo.width()).arg(minimo.height());
            if (w->width() > area.width() || w->height() > area.height())
                problemas << nome + QStringLiteral(": abre com %1x%2").arg(w->width()).arg(w->height());
            for (QWidget* c : w->findChildren<QWidget*>()) {
                // Hidden widgets and children that are separate windows are not part of this
                // window's layout, so they are skipped.
                if (!c->isVisibleTo(w) || c->window() != w) continue;
                if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QLineEdit*>(c)) continue;
                // The child's rectangle is mapped into the window's coordinates, so it can be
                // tested against the window's own rect.
                const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
                if (!w->rect().contains(r))
                    problemas << nome + QStringLiteral(": ") + c->objectName() + QStringLiteral(" fora da janela");
            }
            // Closing each window before the next one keeps the dialogs from affecting one
            // another.
            w->close();
        };
        siga::ui::TfrmOpenDiretorio diretorio(base);
        conferir(&diretorio);
        siga::ui::TfrmCaminhoNotas notas(pasta / "TCMBAPARAM.ini");
        conferir(&notas);
        siga::ui::Tfrmaguarde aguarde;
        conferir(&aguarde);
        // A long error text with long unbroken paths checks that a message box wraps its text
        // within the area instead of growing wider than it.
        QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Atenção"),
                          QString::fromUtf8("A base de dados C:\\ORLA_8\\DADOS\\PREFEITURA MUNICIPAL\\EXERCICIOS\\ARQ2012\\"
                                            "ORLA2012.FDB está aberta por outro programa que não permite o uso ao mesmo "
                                            "tempo. Feche esse programa (ou use a base pelo servidor Firebird) e tente de "
                                            "novo. [I/O error during \"lock\" operation for file \"C:\\ORLA_8\\DADOS\\"
                                            "PREFEITURA MUNICIPAL\\EXERCICIOS\\ARQ2012\\ORLA2012.FDB\" Database already "
                                            "opened with engine instance, incompatible with current]"),
                          QMessageBox::Yes | QMessageBox::No);
        conferir(&caixa);
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QStringLiteral("\n"))));
    }
};

// QTEST_MAIN builds the application object the dialogs need and runs every private slot in turn.
QTEST_MAIN(TestTelasComum)
#include "test_telas_comum.moc"
