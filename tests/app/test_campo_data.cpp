// The date box of the screens, driven from the keyboard as a user does: empty when it holds
// no date, Tab leaves it, typed dates, impossible dates told once, and the calendar in
// Brazilian Portuguese.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "ui/campo_data.h"
#include "ui/mensagens.h"

using namespace siga;

namespace {

// Stands in for the user at every message box: records it and presses its default button.
struct Caixas {
    // Installs a responder that records every box and answers with its default button and initial
    // value; unlike the shared test helper there are no queued answers, so each test sees every
    // box shown while this object lives.
    Caixas() {
        siga::ui::definirRespondedor([this](const siga::ui::PedidoCaixa& p) {
            pedidos.push_back(p);
            return siga::ui::RespostaCaixa{p.padrao, p.valorInicial};
        });
    }
    // The responder captures `this`, so it is removed here; otherwise a later box would be
    // recorded into a destroyed vector.
    ~Caixas() { siga::ui::definirRespondedor(nullptr); }
    std::vector<siga::ui::PedidoCaixa> pedidos;
};

// QTest::qWait processes events while it waits, so the condition is checked again after each 5 ms
// pass; the last call returns a condition that turned true right at the timeout as success.
bool esperarAte(const std::function<bool()>& pronto, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < ms) QTest::qWait(5);
    return pronto();
}

// A window with a box before the date and one after it, as on a screen.
struct Janela {
    // The three boxes are added in layout order so that Tab from the date box goes to `depois`.
    // The window must be active before focus changes and focus-out checks take place, hence the
    // wait for activation.
    Janela() {
        auto* l = new QVBoxLayout(&w);
        antes = new QLineEdit(&w);
        data = new siga::ui::CampoData(&w);
        depois = new QLineEdit(&w);
        l->addWidget(antes);
        l->addWidget(data);
        l->addWidget(depois);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Focus arrives with TabFocusReason, as from the keyboard; the widget that then holds it
        // is the inner editor, which the first test checks.
        data->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    QWidget* focado() const { return QApplication::focusWidget(); }
    // Tab is sent to whatever holds focus, not to the date box itself, so a second call after a
    // warning leaves from the editor the warning gave focus back to.
    void tab() {
        QTest::keyClick(focado(), Qt::Key_Tab);
        QTest::qWait(30);  // the message is told once the focus has moved
        QCoreApplication::processEvents();
    }

    QWidget w;
    QLineEdit* antes;
    siga::ui::CampoData* data;
    QLineEdit* depois;
};

// Counts the "Data Inválida!" boxes. Any such box with a title other than "Atenção" makes the
// result -100, so a wrong title fails every comparison with a real count such as 1 or 2.
int avisosDataInvalida(const Caixas& caixas) {
    int n = 0;
    for (const auto& p : caixas.pedidos) {
        if (p.texto == QString::fromUtf8("Data Inválida!")) {
            ++n;
            if (p.titulo != QString::fromUtf8("Atenção")) return -100;
        }
    }
    return n;
}

}  // namespace

class TestCampoData : public QObject {
    Q_OBJECT

private slots:
    void vazioMostraNadaETabSai() {
        Caixas caixas;
        Janela j;
        QVERIFY(j.data->vazio());
        QVERIFY(j.data->data().isNull());
        QCOMPARE(j.data->editor()->text(), QString());
        QCOMPARE(j.focado(), j.data->editor());
        j.tab();
        QCOMPARE(j.focado(), j.depois);
        QVERIFY(caixas.pedidos.empty());
        // Emptied after holding a date: shown empty again, and Tab still leaves.
        j.data->setData(QDate(2012, 3, 4));
        QCOMPARE(j.data->editor()->text(), QStringLiteral("04/03/2012"));
        // A null QDate must empty both the text and the stored date.
        j.data->setData(QDate());
        QCOMPARE(j.data->editor()->text(), QString());
        QVERIFY(j.data->vazio());
        j.data->setFocus(Qt::TabFocusReason);
        j.data->editor()->selectAll();
        // Backspace over the selected text empties the box from the keyboard; leaving an empty box
        // must show no message.
        QTest::keyClick(j.data->editor(), Qt::Key_Backspace);
        j.tab();
        QCOMPARE(j.focado(), j.depois);
        QVERIFY(caixas.pedidos.empty());
    }

    // Each row gives the keys typed, the editor text right after typing, and the date expected
    // after Tab. With eight digits the slashes are put in after the day and the month; typed
    // slashes are kept as typed, so "1/2/2013" still reads "1/2/2013" before leaving.
    void datasDigitadas_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("enquantoDigita");
        QTest::addColumn<QDate>("esperada");
        QTest::newRow("oito dígitos, barras postas ao digitar") << "31122012" << "31/12/2012" << QDate(2012, 12, 31);
        QTest::newRow("com as barras") << "31/12/2012" << "31/12/2012" << QDate(2012, 12, 31);
        QTest::newRow("barra digitada depois do dia de um dígito") << "5/07/2012" << "5/07/2012" << QDate(2012, 7, 5);
        QTest::newRow("29 de fevereiro de ano bissexto") << "29022012" << "29/02/2012" << QDate(2012, 2, 29);
        QTest::newRow("dia e mês de um dígito") << "1/2/2013" << "1/2/2013" << QDate(2013, 2, 1);
        QTest::newRow("primeiro de janeiro") << "01012009" << "01/01/2009" << QDate(2009, 1, 1);
    }
    // Leaving must emit dataAlterada exactly once with the new date and rewrite the text in full
    // form, e.g. "5/07/2012" becomes "05/07/2012".
    void datasDigitadas() {
        QFETCH(QString, teclas);
        QFETCH(QString, enquantoDigita);
        QFETCH(QDate, esperada);
        Caixas caixas;
        Janela j;
        QSignalSpy alterada(j.data, &siga::ui::CampoData::dataAlterada);
        QTest::keyClicks(j.data->editor(), teclas);
        QCOMPARE(j.data->editor()->text(), enquantoDigita);
        j.tab();
        QCOMPARE(j.focado(), j.depois);
        QCOMPARE(j.data->data(), esperada);
        QCOMPARE(j.data->editor()->text(), esperada.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(alterada.count(), 1);
        QCOMPARE(alterada.at(0).at(0).toDate(), esperada);
        QVERIFY(caixas.pedidos.empty());
    }

    void enterTomaADataEPassaAdiante() {
        Caixas caixas;
        Janela j;
        bool passou = false;
        // The screen's Enter chain sees the key once the box has taken the date.
        struct Filtro : QObject {
            bool* passou;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) *passou = true;
                return false;
            }
        } filtro;
        filtro.passou = &passou;
        j.data->installEventFilter(&filtro);
        QTest::keyClicks(j.data->editor(), QStringLiteral("05062012"));
        QTest::keyClick(j.data->editor(), Qt::Key_Return);
        QCOMPARE(j.data->data(), QDate(2012, 6, 5));
        QVERIFY(passou);
        // An impossible date: told, and the key stops at the box.
        passou = false;
        j.data->editor()->selectAll();
        QTest::keyClicks(j.data->editor(), QStringLiteral("31062012"));
        QTest::keyClick(j.data->editor(), Qt::Key_Return);
        QVERIFY(!passou);
        QCOMPARE(avisosDataInvalida(caixas), 1);
        QCOMPARE(j.data->data(), QDate(2012, 6, 5));
        QCOMPARE(j.focado(), j.data->editor());
    }

    // Each row is an impossible or incomplete text and the date the box held before, null or set;
    // that date must survive the bad text.
    void dataImpossivelAvisaUmaVezESegueNaSegunda_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QDate>("anterior");
        QTest::newRow("31 de fevereiro") << "31022012" << QDate();
        QTest::newRow("29 de fevereiro de ano comum") << "29022011" << QDate();
        QTest::newRow("dia zero") << "00012012" << QDate(2010, 5, 6);
        QTest::newRow("dia 32") << "32012012" << QDate();
        QTest::newRow("mês 13") << "12132012" << QDate(2010, 5, 6);
        QTest::newRow("ano de dois dígitos") << "1/1/12" << QDate();
        QTest::newRow("incompleta") << "1205" << QDate(2010, 5, 6);
        QTest::newRow("só barras") << "//" << QDate();
    }
    void dataImpossivelAvisaUmaVezESegueNaSegunda() {
        QFETCH(QString, teclas);
        QFETCH(QDate, anterior);
        Caixas caixas;
        Janela j;
        // setData with a null date leaves the box empty, so the rows with QDate() start from an
        // empty box.
        j.data->setData(anterior);
        j.data->editor()->selectAll();
        QTest::keyClicks(j.data->editor(), teclas);
        j.tab();
        // Told once, with the focus back on the box to correct it.
        QCOMPARE(avisosDataInvalida(caixas), 1);
        // Exactly one box of any kind, with the warning icon.
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(caixas.pedidos[0].icone, siga::ui::IconeCaixa::Aviso);
        QCOMPARE(j.focado(), j.data->editor());
        QCOMPARE(j.data->data(), anterior);
        // Leaving again: no second message, the focus goes on, the box holds its last date.
        j.tab();
        QCOMPARE(j.focado(), j.depois);
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QCOMPARE(j.data->data(), anterior);
        QCOMPARE(j.data->editor()->text(),
                 anterior.isNull() ? QString() : anterior.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // After one warning a corrected date leaves silently. A different impossible text is warned
    // about again, so the "told once" memory is tied to the text that was warned about.
    void corrigidaDepoisDoAvisoSaiSemOutroAviso() {
        Caixas caixas;
        Janela j;
        QTest::keyClicks(j.data->editor(), QStringLiteral("30022012"));
        j.tab();
        QCOMPARE(j.focado(), j.data->editor());
        j.data->editor()->selectAll();
        QTest::keyClicks(j.data->editor(), QStringLiteral("28022012"));
        j.tab();
        QCOMPARE(j.focado(), j.depois);
        QCOMPARE(j.data->data(), QDate(2012, 2, 28));
        QCOMPARE(avisosDataInvalida(caixas), 1);
        // A new impossible date is told again (the first warning was for another text).
        j.data->setFocus(Qt::TabFocusReason);
        j.data->editor()->selectAll();
        QTest::keyClicks(j.data->editor(), QStringLiteral("31042012"));
        j.tab();
        QCOMPARE(avisosDataInvalida(caixas), 2);
        QCOMPARE(j.focado(), j.data->editor());
    }

    void verificarAntesDeAgir() {
        Caixas caixas;
        Janela j;
        j.data->setData(QDate(2012, 1, 2));
        j.data->editor()->setText(QStringLiteral("31/09/2012"));
        // A click on a button: the box is left, and the button acts at once.
        j.depois->setFocus(Qt::MouseFocusReason);
        QVERIFY(!j.data->verificar());
        // The warning is shown once the focus has moved, as in tab(), so the box gets a moment
        // before the count.
        QTest::qWait(30);
        QCOMPARE(avisosDataInvalida(caixas), 1);
        QCOMPARE(j.focado(), j.data->editor());
        j.data->editor()->setText(QStringLiteral("30/09/2012"));
        QVERIFY(j.data->verificar());
        QCOMPARE(j.data->data(), QDate(2012, 9, 30));
        // An emptied editor passes verificar and leaves the box empty, with no new warning.
        j.data->editor()->clear();
        QVERIFY(j.data->verificar());
        QVERIFY(j.data->vazio());
        QCOMPARE(avisosDataInvalida(caixas), 1);
    }

    void calendarioEmPortugues() {
        Caixas caixas;
        Janela j;
        j.data->setData(QDate(2012, 12, 15));
        // Alt+Down opens the calendar popup with the box's date selected.
        QTest::keyClick(j.data->editor(), Qt::Key_Down, Qt::AltModifier);
        QCalendarWidget* cal = j.data->calendario();
        QVERIFY(cal);
        QVERIFY(cal->isVisible());
        QCOMPARE(cal->selectedDate(), QDate(2012, 12, 15));
        // The week starts on Sunday, as Brazilian calendars print it.
        QCOMPARE(cal->firstDayOfWeek(), Qt::Sunday);
        // The month and the day names as the user reads them.
        auto* mes = cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(mes);
        QCOMPARE(mes->text().toLower(), QStringLiteral("dezembro"));
        auto* grade = cal->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(grade);
        QStringList dias;
        for (int c = 0; c < 7; ++c) dias << grade->model()->index(0, c).data().toString().toLower();
        QCOMPARE(dias.first(), QStringLiteral("dom."));
        QCOMPARE(dias.at(1), QStringLiteral("seg."));
        QCOMPARE(dias.at(6), QString::fromUtf8("sáb."));
        // Picked from the keyboard: one day on, Enter.
        QTest::keyClick(grade, Qt::Key_Right);
        QTest::keyClick(grade, Qt::Key_Return);
        QVERIFY(!cal->isVisible());
        QCOMPARE(j.data->data(), QDate(2012, 12, 16));
        QCOMPARE(j.data->editor()->text(), QStringLiteral("16/12/2012"));
        QVERIFY(esperarAte([&] { return j.focado() == j.data->editor(); }, 2000));
        QVERIFY(caixas.pedidos.empty());
    }

    // With no date in the box the popup opens on today's date, and Escape closes it without
    // setting any date.
    void calendarioDeCaixaVaziaAbreEmHojeEEscFecha() {
        Caixas caixas;
        Janela j;
        QTest::mouseClick(j.data->botaoCalendario(), Qt::LeftButton);
        QCalendarWidget* cal = j.data->calendario();
        QVERIFY(cal && cal->isVisible());
        QCOMPARE(cal->selectedDate(), QDate::currentDate());
        auto* grade = cal->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QTest::keyClick(grade, Qt::Key_Escape);
        QVERIFY(!cal->isVisible());
        QVERIFY(j.data->vazio());
        QCOMPARE(j.data->editor()->text(), QString());
        QVERIFY(caixas.pedidos.empty());
    }
};

QTEST_MAIN(TestCampoData)
#include "test_campo_data.moc"
