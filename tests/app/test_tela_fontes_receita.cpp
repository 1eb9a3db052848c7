// The source and revenue relationship screens and their lists on the demo installation:
// F2 to the court's list and back with "&Voltar" or "&OK", the saves, the entity choice,
// the revenue list's filter and picker mode, its printout, a court table that is missing,
// and the main window's entries.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "apoio_telas.h"
#include "app/principal.h"
#include "relationships/ui/fonte.h"
#include "relationships/ui/fonte_tce.h"
#include "relationships/ui/grade_tce.h"
#include "relationships/ui/l_receita.h"
#include "relationships/ui/m9.h"
#include "relationships/ui/relatorio_receita.h"
#include "settings/instalacao.h"

using namespace siga;
using namespace siga::teste;
using relationships::ui::TFLReceita;
using relationships::ui::TFM9;
using relationships::ui::TfrmFonte;
using relationships::ui::TfrmFonteTce;

namespace {
// Same setup as the other screen tests. fonteTce and codTce read the stored court code of a source
// or of a revenue ficha straight from the database; tabela gives the path of a court table file
// inside the folder named by CAMINHO("TD"), so tests can delete or overwrite it before a screen
// opens.
struct Sessao {
    InstalacaoDemo inst;
    settings::Instalacao instalacao{inst.raiz};
    database::Tdm dm{instalacao.orlaIni()};
    siga::ui::Sessao sessao{instalacao, dm};

    std::string fonteTce(const std::string& fonte) const {
        return inst.coluna("SELECT FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGO = '" + fonte + "'").at(0);
    }
    std::string codTce(const std::string& ficha) const {
        return inst.coluna("SELECT COD_TCE FROM RECDIS WHERE FICHA = " + ficha).at(0);
    }
    fs::path tabela(const char* arquivo) const {
        return settings::caminhoDeUtf8(instalacao.CAMINHO("TD")) / arquivo;
    }
};

// Returns the first row whose display text in the given column equals texto, or -1.
int linhaCom(QAbstractItemModel* m, int coluna, const QString& texto) {
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, coluna).data().toString() == texto) return r;
    return -1;
}

// Horizontal header texts in column order, for comparing a grid's titles in one step.
QStringList titulos(QAbstractItemModel* m) {
    QStringList t;
    for (int c = 0; c < m->columnCount(); ++c) t << m->headerData(c, Qt::Horizontal).toString();
    return t;
}

// Same search over the court list's QTableWidget by the item text of column 0; it reads every row,
// hidden or not.
int linhaFonteTce(TfrmFonteTce* d, const QString& codigo) {
    for (int r = 0; r < d->grade()->rowCount(); ++r)
        if (d->grade()->item(r, 0)->text() == codigo) return r;
    return -1;
}
}  // namespace

class TestTelaFontesReceita : public QObject {
    Q_OBJECT

    std::unique_ptr<UsuarioDeTeste> usuario_;

private slots:
    void initTestCase() {
        usuario_ = std::make_unique<UsuarioDeTeste>();
    }

    void fontesTextosEColunas() {
        Sessao s;
        Caixas caixas;
        TfrmFonte tela(s.sessao);
        QCOMPARE(tela.windowTitle(), QStringLiteral("(ORLA - SIGA)"));
        QCOMPARE(tela.findChild<QLabel*>("pTitulo")->text(),
                 QString::fromUtf8("  Relacionamento dos Códigos da Fonte de Recurso com os Códigos SIGA"));
        QCOMPARE(tela.findChild<QLabel*>("lblInstrucao")->text(), QString::fromUtf8("Preencha a Coluna \"Código do TCM\""));
        QCOMPARE(tela.findChild<QLabel*>("lblDica")->text(), QString::fromUtf8("F2 - Localizar o Código da Fonte de Recurso"));
        QCOMPARE(QString(tela.btnOK()->text()), QStringLiteral("&OK"));
        QCOMPARE(QString(tela.btnVoltar()->text()), QStringLiteral("&Voltar"));
        QCOMPARE(tela.btnAjuda()->toolTip(), QStringLiteral("Abrir Arquivo de Ajuda"));
        QAbstractItemModel* m = tela.grade()->model();
        QCOMPARE(titulos(m), (QStringList{QString::fromUtf8("Código"), QString::fromUtf8("Descrição"),
                                          QStringLiteral("Tipo"), QString::fromUtf8("Código do TCM")}));
        // One row per FONCODIGO record.
        QCOMPARE(m->rowCount(), std::stoi(s.inst.coluna("SELECT COUNT(*) FROM FONCODIGO").at(0)));
        const int r = linhaCom(m, 0, QStringLiteral("0019"));
        QCOMPARE(m->index(r, 3).data().toString(), QStringLiteral("19"));
        // Column 0 (Código) is read-only; Descrição, Tipo and Código do TCM can be edited.
        QVERIFY(!(m->flags(m->index(r, 0)) & Qt::ItemIsEditable));
        for (int c = 1; c < 4; ++c) QVERIFY(m->flags(m->index(r, c)) & Qt::ItemIsEditable);
        // A code that does not fit is refused, with the reason.
        QVERIFY(!m->setData(m->index(r, 3), QStringLiteral("12345")));
        // The box gives the 4-character limit that "12345", with five, goes past; the cell keeps
        // its 19.
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("O Código do TCM tem no máximo 4 caracteres.")});
        QCOMPARE(m->index(r, 3).data().toString(), QStringLiteral("19"));
    }

    void f2EscolheAFonteDoTcmEVoltarNaoMudaABase() {
        Sessao s;
        Caixas caixas;
        TfrmFonte tela(s.sessao);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QAbstractItemModel* m = tela.grade()->model();
        const int r = linhaCom(m, 0, QStringLiteral("0099"));
        // The current cell is Código do TCM of source 0099, whose stored court code is empty.
        tela.grade()->setCurrentIndex(m->index(r, 3));
        bool viu = false;
        // The handler is registered before F2 because F2 opens the list; it runs while the list is
        // open, checks it and closes it with OK on code 24, and viu proves it ran.
        aoAbrirModal<TfrmFonteTce>([&](TfrmFonteTce* d) {
            viu = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("SIGA - Fonte de Recurso"));
            QCOMPARE(d->findChild<QLabel*>("pTitulo")->text(), QStringLiteral("FONTE DE RECURSO TCM - BA"));
            QCOMPARE(d->findChild<QLabel*>("lblTcm")->text(), QStringLiteral("TCM - BA:"));
            QCOMPARE(d->lblTexto()->text(), QStringLiteral("0099 - RECURSOS A CLASSIFICAR"));
            // The demo court table holds 10 sources, the same ten the empty search lists in the
            // next test.
            QCOMPARE(d->lblStatus()->text(), QStringLiteral("10 Registro Encontrados"));
            QCOMPARE(d->grade()->editTriggers(), QAbstractItemView::NoEditTriggers);
            d->grade()->setCurrentCell(linhaFonteTce(d, QStringLiteral("24")), 1);
            QTest::mouseClick(d->btnOK(), Qt::LeftButton);
        });
        tela.grade()->setFocus();
        QTest::keyClick(tela.grade(), Qt::Key_F2);
        QVERIFY(viu);
        // The pick fills the grid cell with 24, but the database keeps its empty value until a
        // save.
        QCOMPARE(m->index(r, 3).data().toString(), QStringLiteral("24"));
        QCOMPARE(s.fonteTce("0099"), std::string(""));
        // Voltar closes the screen as Rejected with no question and still nothing written.
        QTest::mouseClick(tela.btnVoltar(), Qt::LeftButton);
        QCOMPARE(tela.result(), int(QDialog::Rejected));
        QVERIFY(caixas.pedidos.empty());
        QCOMPARE(s.fonteTce("0099"), std::string(""));
    }

    void f2EOkGravaOsDigitosDoCodigo() {
        Sessao s;
        Caixas caixas;
        TfrmFonte tela(s.sessao);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QAbstractItemModel* m = tela.grade()->model();
        const int r = linhaCom(m, 0, QStringLiteral("0099"));
        // The current cell is Descrição this time; the picked code still lands in column 3, as
        // checked after the second pick.
        tela.grade()->setCurrentIndex(m->index(r, 1));
        // A double-click on a row picks it.
        aoAbrirModal<TfrmFonteTce>([&](TfrmFonteTce* d) {
            const int l = linhaFonteTce(d, QStringLiteral("4"));
            duploClique(d->grade()->viewport(), d->grade()->visualItemRect(d->grade()->item(l, 1)).center());
        });
        // localizarFonteTce returns true when the list closes with a pick.
        QVERIFY(tela.localizarFonteTce());
        QTest::mouseClick(tela.btnOK(), Qt::LeftButton);
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("Alteração Salva Com Sucesso!")});
        QCOMPARE(caixas.pedidos[0].titulo, QString::fromUtf8("Atenção"));
        // OK saves 4 for source 0099 and leaves 0019 at its stored 19.
        QCOMPARE(s.fonteTce("0099"), std::string("4"));
        QCOMPARE(s.fonteTce("0019"), std::string("19"));
        QVERIFY(tela.isVisible());
        // "&Voltar" on the list changes nothing.
        aoAbrirModal<TfrmFonteTce>([&](TfrmFonteTce* d) { QTest::mouseClick(d->btnVoltar(), Qt::LeftButton); });
        // Closed by Voltar, the list makes localizarFonteTce return false and the cell keeps the 4
        // already saved.
        QVERIFY(!tela.localizarFonteTce());
        QCOMPARE(m->index(r, 3).data().toString(), QStringLiteral("4"));
    }

    void listaDeFontesFiltraEnquantoDigitaEEnterEscolhe() {
        Sessao s;
        Caixas caixas;
        // The list is built directly from the court table read through the session, without the
        // relationship screen.
        TfrmFonteTce d(relationships::ui::lerTabelaDaSessao(s.sessao, courttables::FONTE_RECURSO));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Codes of the rows still visible, in grid order; the filter hides rows rather than
        // removing them.
        auto visiveis = [&] {
            QStringList v;
            for (int r = 0; r < d.grade()->rowCount(); ++r)
                if (!d.grade()->isRowHidden(r)) v << d.grade()->item(r, 0)->text();
            return v;
        };
        // Each search text with the codes it must leave visible: text matches descriptions with
        // accents and case ignored, "1" keeps 1, 14 and 19, whose codes start with it, but not 91,
        // and an empty search shows all ten.
        const struct {
            const char* texto;
            QStringList codigos;
        } casos[] = {
            {"saude", {"2"}},                                   // "Saúde", accents and case aside
            {"TRANSFERENCIAS", {"1", "2", "14", "19", "22", "24"}},
            {"1", {"1", "14", "19"}},                           // the beginning of the code
            {"EXERCICIOS anteriores", {"91"}},
            {"xyz", {}},
            {"", {"0", "1", "2", "4", "14", "19", "22", "24", "42", "91"}},
        };
        // The box is cleared before each case so the texts do not add up, and the status label
        // must give the visible count.
        for (const auto& c : casos) {
            d.edPesquisa()->clear();
            QTest::keyClicks(d.edPesquisa(), QString::fromUtf8(c.texto));
            QCOMPARE(visiveis(), c.codigos);
            QCOMPARE(d.lblStatus()->text(), QString::number(c.codigos.size()) + QStringLiteral(" Registro Encontrados"));
        }
        // Enter in the box picks the highlighted source.
        d.edPesquisa()->clear();
        QTest::keyClicks(d.edPesquisa(), QStringLiteral("19"));
        // With "19" typed, Enter in the box accepts the dialog with source 19.
        QTest::keyClick(d.edPesquisa(), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.escolhida()->CODIGO, std::string("19"));

        // Down from the box into the list, Down again to the next source found, Enter.
        TfrmFonteTce e(relationships::ui::lerTabelaDaSessao(s.sessao, courttables::FONTE_RECURSO));
        e.show();
        // The window is made active so keyboard focus can move from the box to the grid, which
        // hasFocus() checks.
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        QTest::keyClicks(e.edPesquisa(), QStringLiteral("1"));
        QTest::keyClick(e.edPesquisa(), Qt::Key_Down);
        QVERIFY(e.grade()->hasFocus());
        // After "1" the visible rows are 1, 14 and 19; the second Down moves from the first found
        // row to 14, which Enter picks.
        QTest::keyClick(e.grade(), Qt::Key_Down);
        QTest::keyClick(e.grade(), Qt::Key_Return);
        QCOMPARE(e.result(), int(QDialog::Accepted));
        QCOMPARE(e.escolhida()->CODIGO, std::string("14"));
        QVERIFY(caixas.pedidos.empty());
    }

    void tabelaDeFontesAusenteDizQualArquivoFalta() {
        Sessao s;
        Caixas caixas;
        // Removing the court file before the screen opens makes the source list open empty.
        fs::remove(s.tabela("FONTE_RECURSO_2012_BA.XML"));
        TfrmFonte tela(s.sessao);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QAbstractItemModel* m = tela.grade()->model();
        tela.grade()->setCurrentIndex(m->index(linhaCom(m, 0, QStringLiteral("0099")), 3));
        bool vazia = false;
        aoAbrirModal<TfrmFonteTce>([&](TfrmFonteTce* d) {
            // The state is read inside the handler because the dialog is gone once
            // localizarFonteTce returns: no rows, OK disabled, a zero count and an error label
            // naming the file.
            vazia = d->grade()->rowCount() == 0 && !d->btnOK()->isEnabled() &&
                    d->lblStatus()->text() == QStringLiteral("0 Registro Encontrados") &&
                    d->findChild<QLabel*>("lblErro")->text().contains(QStringLiteral("FONTE_RECURSO_2012_BA.XML"));
            QTest::mouseClick(d->btnVoltar(), Qt::LeftButton);
        });
        QVERIFY(!tela.localizarFonteTce());
        QVERIFY(vazia);
        // Exactly one box, naming the missing file, and nothing left pending in the relationship.
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QVERIFY(caixas.pedidos[0].texto.contains(QStringLiteral("FONTE_RECURSO_2012_BA.XML")));
        QVERIFY(!tela.relacionamento().pendente());
    }

    void receitaTextosColunasEEntidade() {
        Sessao s;
        Caixas caixas;
        TFM9 tela(s.sessao);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QVERIFY(caixas.pedidos.empty());
        QCOMPARE(tela.windowTitle(), QString::fromUtf8("   Relacionamento da Receita Orçamentária"));
        QCOMPARE(tela.paginas()->count(), 1);
        QCOMPARE(tela.paginas()->tabText(0), QString::fromUtf8("RECEITA ORÇAMENTÁRIA"));
        QCOMPARE(QString(tela.BitAplicar()->text()), QStringLiteral("Aplicar"));
        QCOMPARE(QString(tela.BitBtn1()->text()), QString::fromUtf8("Classificação Automática"));
        QCOMPARE(QString(tela.btnOK()->text()), QStringLiteral("&Salvar"));
        QCOMPARE(QString(tela.btncancelar()->text()), QStringLiteral("&Voltar"));
        QCOMPARE(tela.acaoMarcar()->text(), QStringLiteral("Marcar Todos os Itens"));
        QCOMPARE(tela.acaoDesmarcar()->text(), QStringLiteral("Desmarcar Todos os Itens"));
        QCOMPARE(tela.findChild<QLabel*>("lblTcm")->text(), QStringLiteral("TCM-BA: "));
        QAbstractItemModel* m = tela.grade()->model();
        QCOMPARE(titulos(m), (QStringList{QStringLiteral("COD RECEITA"), QStringLiteral("TCM - SIGA"),
                                          QStringLiteral("FICHA"), QStringLiteral("NOME RECEITA")}));
        // Only items with EXTRA = 'N' are listed, and the status label gives that count followed
        // by an ellipsis.
        const auto todas = s.inst.coluna("SELECT COUNT(*) FROM RECDIS WHERE EXTRA = 'N'");
        QCOMPARE(m->rowCount(), std::stoi(todas.at(0)));
        QCOMPARE(tela.lblStatus()->text(), QString::fromStdString(todas.at(0)) + QStringLiteral(" Registro Encontrados..."));
        // Only TCM - SIGA (column 1) is editable.
        QVERIFY(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
        for (int c : {0, 2, 3}) QVERIFY(!(m->flags(m->index(0, c)) & Qt::ItemIsEditable));
        // The panel under the grid: the court item of the current row.
        const int iptu = linhaCom(m, 0, QStringLiteral("1112020000"));
        tela.grade()->setCurrentIndex(m->index(iptu, 1));
        // The panel text is 17 spaces, the court code, two spaces and its description.
        QCOMPARE(tela.lblDescricao()->text(),
                 QString(17, QChar(' ')) + QStringLiteral("11120200  IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU"));
        // Red: a code the court's table has as a heading (no postings); not red: a plain item.
        const int aplicacoes = linhaCom(m, 0, QStringLiteral("1325020000"));
        // A red background with white text marks a row whose court code is a heading; the IPTU row
        // is not red.
        QCOMPARE(m->index(aplicacoes, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
        QCOMPARE(m->index(aplicacoes, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        QVERIFY(m->index(iptu, 0).data(Qt::BackgroundRole).value<QColor>() != QColor(255, 0, 0));

        // "Aplicar" with nothing chosen.
        QCOMPARE(tela.cboEntidade()->currentIndex(), -1);
        // With no entity chosen (current index -1), Aplicar shows one warning titled ATENÇÃO.
        QTest::mouseClick(tela.BitAplicar(), Qt::LeftButton);
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Selecione uma Entidade ...")});
        QCOMPARE(caixas.pedidos[0].titulo, QString::fromUtf8("ATENÇÃO"));
        QCOMPARE(tela.cboEntidade()->itemText(0), QStringLiteral("<CONSOLIDADO>"));
        // One entity: its items only.
        const int fundo = tela.cboEntidade()->findText(QString::fromUtf8("3 - FUNDO MUNICIPAL DE SAÚDE DE SANTA LUZIA DO SUL"));
        // Greater than 0 because entry 0 is <CONSOLIDADO>; choosing that entry again brings back
        // every item.
        QVERIFY(fundo > 0);
        tela.cboEntidade()->setCurrentIndex(fundo);
        QTest::mouseClick(tela.BitAplicar(), Qt::LeftButton);
        // One entity keeps only its own items, the same count as RECDIS rows with EMPRESA = 3.
        QCOMPARE(m->rowCount(),
                 std::stoi(s.inst.coluna("SELECT COUNT(*) FROM RECDIS WHERE EXTRA = 'N' AND EMPRESA = 3").at(0)));
        tela.cboEntidade()->setCurrentIndex(0);
        QTest::mouseClick(tela.BitAplicar(), Qt::LeftButton);
        QCOMPARE(m->rowCount(), std::stoi(todas.at(0)));
    }

    void f2NaReceitaFiltraPeloCodigoLocalVoltarNaoMudaEEnterEscolhe() {
        Sessao s;
        Caixas caixas;
        TFM9 tela(s.sessao);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QAbstractItemModel* m = tela.grade()->model();
        // Local code 1325020000, whose first four digits, 1325, are what the list's search will
        // start from.
        const int r = linhaCom(m, 0, QStringLiteral("1325020000"));
        const QString ficha = m->index(r, 2).data().toString();
        tela.grade()->setCurrentIndex(m->index(r, 1));
        bool viu = false;
        // F2 opens the list in picker mode (DEVOLVE "SIM"), titled with the local code and name
        // and already searched by 1325, so every row starts with 1325; Voltar closes it.
        aoAbrirModal<TFLReceita>([&](TFLReceita* d) {
            viu = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("SIGA - Especificação Receita"));
            QCOMPARE(d->lblTitulo()->text(), QString::fromUtf8("1325020000  -  REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS"));
            QCOMPARE(d->edPesquisa()->text(), QStringLiteral("1325"));
            QCOMPARE(d->DEVOLVE, QStringLiteral("SIM"));
            QAbstractItemModel* lm = d->grade()->model();
            QVERIFY(lm->rowCount() >= 2);
            for (int i = 0; i < lm->rowCount(); ++i) QVERIFY(lm->index(i, 0).data().toString().startsWith("1325"));
            QTest::mouseClick(d->btnVoltar(), Qt::LeftButton);
        });
        tela.grade()->setFocus();
        QTest::keyClick(tela.grade(), Qt::Key_F2);
        QVERIFY(viu);
        // Closing with Voltar leaves the cell at its earlier 13250000 and nothing pending.
        QCOMPARE(m->index(r, 1).data().toString(), QStringLiteral("13250000"));
        QVERIFY(!tela.relacionamento().pendente());

        // The second time, Enter on the grid row 13250100 picks it.
        aoAbrirModal<TFLReceita>([&](TFLReceita* d) {
            QAbstractItemModel* lm = d->grade()->model();
            d->grade()->setCurrentIndex(lm->index(linhaCom(lm, 0, QStringLiteral("13250100")), 0));
            d->grade()->setFocus();
            QTest::keyClick(d->grade(), Qt::Key_Return);
        });
        // relacionarReceita returns true on a pick; the grid shows 13250100 while the database
        // keeps 13250000 until Salvar.
        QVERIFY(tela.relacionarReceita());
        QCOMPARE(m->index(r, 1).data().toString(), QStringLiteral("13250100"));
        QCOMPARE(s.codTce(ficha.toStdString()), std::string("13250000"));
        QTest::mouseClick(tela.btnOK(), Qt::LeftButton);
        // Salvar shows its own success text and writes the picked code.
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("Informações Salvas Com Sucesso!")});
        QCOMPARE(caixas.pedidos[0].titulo, QString::fromUtf8("Atenção"));
        QCOMPARE(s.codTce(ficha.toStdString()), std::string("13250100"));
    }

    void classificacaoAutomaticaReleELigaSoOsItensSemCodigo() {
        Sessao s;
        Caixas caixas;
        // A new local item is added with the dotted code 1722.01.01 and no court code.
        s.inst.sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1722.01.01', 'ICMS (CODIGO COM PONTOS)')");
        s.inst.sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXP_TCE, EXTRA) VALUES (9001, 1, '1722.01.01', 'S', 'N')");
        TFM9 tela(s.sessao);
        QAbstractItemModel* m = tela.grade()->model();
        const int nova = linhaCom(m, 2, QStringLiteral("9001"));
        QVERIFY(nova >= 0);
        // Not yet related: an empty court code and the red marking.
        QCOMPARE(m->index(nova, 1).data().toString(), QString());
        QCOMPARE(m->index(nova, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
        // An unsaved edit is dropped by the reload; a related item keeps its code.
        const int iptu = linhaCom(m, 0, QStringLiteral("1112020000"));
        // An unsaved edit on IPTU, to show what the reload does to it.
        QVERIFY(m->setData(m->index(iptu, 1), QStringLiteral("99999999")));
        QTest::mouseClick(tela.BitBtn1(), Qt::LeftButton);
        QVERIFY(caixas.pedidos.empty());
        // The classification fills the new item with 17220101, its code without the dots, while
        // IPTU returns to its stored 11120200; the new code stays out of the database until OK.
        QCOMPARE(m->index(nova, 1).data().toString(), QStringLiteral("17220101"));
        QCOMPARE(m->index(iptu, 1).data().toString(), QStringLiteral("11120200"));
        QCOMPARE(s.codTce("9001"), std::string(""));
        QTest::mouseClick(tela.btnOK(), Qt::LeftButton);
        QCOMPARE(s.codTce("9001"), std::string("17220101"));
    }

    void marcarTodosSalvaDeUmaVez() {
        Sessao s;
        Caixas caixas;
        TFM9 tela(s.sessao);
        // Desmarcar saves at once: the success box appears and no listed item keeps EXP_TCE = 'S'.
        tela.acaoDesmarcar()->trigger();
        QCOMPARE(caixas.textos(), QStringList{QString::fromUtf8("Informações Salvas Com Sucesso!")});
        QCOMPARE(s.inst.coluna("SELECT COUNT(*) FROM RECDIS WHERE EXTRA = 'N' AND EXP_TCE = 'S'").at(0), std::string("0"));
        // The extra-budgetary items are not listed, and not touched.
        QCOMPARE(s.inst.coluna("SELECT COUNT(*) FROM RECDIS WHERE EXTRA = 'S' AND EXP_TCE = 'N'").at(0),
                 s.inst.coluna("SELECT COUNT(*) FROM RECDIS WHERE EXTRA = 'S'").at(0));
        // Marcar leaves no listed item without 'S'.
        tela.acaoMarcar()->trigger();
        QCOMPARE(s.inst.coluna("SELECT COUNT(*) FROM RECDIS WHERE EXTRA = 'N' AND EXP_TCE <> 'S'").at(0), std::string("0"));
    }

    void receitaSemATabelaDoTcmAbreEAvisa() {
        Sessao s;
        Caixas caixas;
        // With the court revenue file removed the screen still opens: one box with the
        // outdated-Tabdef text naming the file, no court table, the grid filled from the database
        // and an empty description panel.
        fs::remove(s.tabela("ESP_RECEITA_2012_BA.XML"));
        TFM9 tela(s.sessao);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QVERIFY(caixas.pedidos[0].texto.startsWith(QString::fromUtf8(
            "Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!\nO seguinte erro ocorreu: Arquivo XML "
            "não Encontrado")));
        QVERIFY(caixas.pedidos[0].texto.contains(QStringLiteral("ESP_RECEITA_2012_BA.XML")));
        QVERIFY(!tela.tabelaTce());
        QVERIFY(tela.grade()->model()->rowCount() > 0);
        QVERIFY(tela.lblDescricao()->text().isEmpty());
        // The automatic classification says what is missing instead of failing.
        tela.classificar();
        QCOMPARE(caixas.pedidos.size(), std::size_t{2});
        QVERIFY(caixas.pedidos[1].texto.contains(QStringLiteral("ESP_RECEITA_2012_BA.XML")));
    }

    void listaDeReceitaFiltraPeloCodigoEModoDeEscolha() {
        Sessao s;
        Caixas caixas;
        {
            // A list over the court revenue table, one row per item of the table.
            TFLReceita d(relationships::ui::lerTabelaDaSessao(s.sessao, courttables::ESP_RECEITA));
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(d.findChild<QLabel*>("lblPesquisa")->text(), QStringLiteral("(Digite o Código para Localizar o Item)"));
            QAbstractItemModel* m = d.grade()->model();
            QCOMPARE(titulos(m), (QStringList{QString::fromUtf8("CÓDIGO"), QString::fromUtf8("DESCRIÇÃO"),
                                              QString::fromUtf8("LANÇ.")}));
            const int todas = m->rowCount();
            QCOMPARE(static_cast<std::size_t>(todas), d.tabela()->tamanho());
            QCOMPARE(d.lblStatus()->text(), QString::number(todas) + QStringLiteral(" Registro Encontrados"));
            // In code order.
            for (int i = 1; i < todas; ++i)
                QVERIFY(m->index(i - 1, 0).data().toString() <= m->index(i, 0).data().toString());
            // Typing narrows the rows to codes starting with 17, fewer than all but more than
            // none, and the count follows.
            QTest::keyClicks(d.edPesquisa(), QStringLiteral("17"));
            QVERIFY(m->rowCount() > 0 && m->rowCount() < todas);
            for (int i = 0; i < m->rowCount(); ++i) QVERIFY(m->index(i, 0).data().toString().startsWith("17"));
            QCOMPARE(d.lblStatus()->text(), QString::number(m->rowCount()) + QStringLiteral(" Registro Encontrados"));
            // keyClicks adds to the box, so the search becomes "17x", which no code starts with.
            QTest::keyClicks(d.edPesquisa(), QStringLiteral("x"));
            QCOMPARE(m->rowCount(), 0);
            // The description too, as the user types, accents and case aside.
            d.edPesquisa()->clear();
            QTest::keyClicks(d.edPesquisa(), QStringLiteral("remuneracao de depositos"));
            QVERIFY(m->rowCount() > 0);
            for (int i = 0; i < m->rowCount(); ++i)
                QVERIFY(m->index(i, 1).data().toString().contains(QString::fromUtf8("REMUNERAÇÃO DE DEPÓSITOS"),
                                                                  Qt::CaseInsensitive));
            d.edPesquisa()->clear();
            // Clearing the search brings back every row.
            QCOMPARE(m->rowCount(), todas);
            // A heading (no postings) on 00 80 80 with white text.
            const int cabeca = linhaCom(m, 0, QStringLiteral("11120000"));
            QCOMPARE(m->index(cabeca, 2).data().toString(), QStringLiteral("N"));
            QCOMPARE(m->index(cabeca, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0x00, 0x80, 0x80));
            QCOMPARE(m->index(cabeca, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
            // Consultation: Enter in the grid does not close.
            d.grade()->setFocus();
            QTest::keyClick(d.grade(), Qt::Key_Return);
            QVERIFY(d.isVisible());
        }
        {
            TFLReceita d(relationships::ui::lerTabelaDaSessao(s.sessao, courttables::ESP_RECEITA));
            // Picker mode and the search 1722 are set before the dialog is shown.
            d.DEVOLVE = QStringLiteral("SIM");
            d.definirPesquisa(QStringLiteral("1722"));
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QAbstractItemModel* m = d.grade()->model();
            const int l = linhaCom(m, 0, QStringLiteral("17220101"));
            QVERIFY(l >= 0);
            // A double-click on the description cell of 17220101 accepts the dialog and
            // escolhido() returns that code.
            duploClique(d.grade()->viewport(), d.grade()->visualRect(m->index(l, 1)).center());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.escolhido(), std::optional<std::string>("17220101"));
        }
        {
            // Picker: Enter in the search box picks the highlighted item.
            TFLReceita d(relationships::ui::lerTabelaDaSessao(s.sessao, courttables::ESP_RECEITA));
            d.DEVOLVE = QStringLiteral("SIM");
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTest::keyClicks(d.edPesquisa(), QStringLiteral("17220101"));
            // The full code leaves one row, so the highlighted one is 17220101.
            QCOMPARE(d.grade()->model()->rowCount(), 1);
            QTest::keyClick(d.edPesquisa(), Qt::Key_Return);
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.escolhido(), std::optional<std::string>("17220101"));
        }
        // None of the three dialogs opened a box.
        QVERIFY(caixas.pedidos.empty());
    }

    void listaDeReceitaSemArquivoNomeiaOArquivo() {
        Sessao s;
        Caixas caixas;
        const fs::path arquivo = s.tabela("ESP_RECEITA_2012_BA.XML");
        // The file is overwritten with plain text, so it exists but cannot be read as a table.
        std::ofstream(arquivo, std::ios::trunc) << "isto não é um pacote de dados";
        TFLReceita d(relationships::ui::lerTabelaDaSessao(s.sessao, courttables::ESP_RECEITA));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(caixas.pedidos.size(), std::size_t{1});
        QVERIFY(caixas.pedidos[0].texto.contains(QStringLiteral("ESP_RECEITA_2012_BA.XML")));
        // The list opens empty after one box naming the file, and searching on it still reports
        // zero.
        QCOMPARE(d.grade()->model()->rowCount(), 0);
        QTest::keyClicks(d.edPesquisa(), QStringLiteral("11"));
        QCOMPARE(d.lblStatus()->text(), QStringLiteral("0 Registro Encontrados"));
    }

    void impressaoDaListaFiltrada() {
        Sessao s;
        std::vector<relationships::ui::ItemImpresso> itens;
        // 150 items with codes 11121000 to 11121149; item 3 gets 300 extra X in its description
        // and every fifth item (i % 5 == 0) has N.
        for (int i = 0; i < 150; ++i)
            itens.push_back({"1112" + std::to_string(1000 + i), "ITEM DE RECEITA NUMERO " + std::to_string(i) +
                                                                     (i == 3 ? std::string(300, 'X') : std::string()),
                             i % 5 ? "S" : "N"});
        // Cut by a search, the list says so on every page (and so does its PDF).
        const relationships::ui::RelatorioReceita rel(itens, relationships::ui::notaFiltro("1112", 150, 480));
        // The text notaFiltro("1112", 150, 480) must produce.
        const QString nota = QString::fromUtf8("Lista filtrada pela pesquisa \"1112\": 150 de 480 itens da tabela.");
        QImage img(10, 10, QImage::Format_RGB32);
        // 300 dots per inch as dots per metre: 300 / 0.0254 = 11811.02, rounded by the + 0.5 to
        // 11811.
        const int dpm = static_cast<int>(300 / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        const double pxmm = 300 / 25.4;
        // At 300 / 25.4 ≈ 11.81 pixels per mm the area given is (210 − 12.7) × 11.81 ≈ 2330 by
        // (297 − 12.7) × 11.81 ≈ 3358 pixels, a 210 × 297 mm page less 6.35 mm on each side.
        const auto paginas = rel.paginar(img, (210 - 2 * 6.35) * pxmm, (297 - 2 * 6.35) * pxmm);
        QVERIFY(paginas.size() >= 2);
        // How many times each item's code is printed as a Texto element, over all pages.
        std::vector<int> vezes(itens.size(), 0);
        for (std::size_t p = 0; p < paginas.size(); ++p) {
            QStringList textos;
            for (const auto& e : paginas[p].elementos) {
                textos << e.texto;
                if (e.estilo == relationships::ui::RelatorioReceita::Estilo::Texto && e.texto == QString::fromStdString(itens[static_cast<std::size_t>(e.item)].codigo))
                    ++vezes[static_cast<std::size_t>(e.item)];
                // Nothing may end below the usable height, one pixel allowed.
                QVERIFY(e.area.bottom() <= (297 - 2 * 6.35) * pxmm + 1);
            }
            QVERIFY(textos.contains(QString::fromUtf8("TABELA DA ESPECIFICAÇÃO DA RECEITA  -  TCM - BA")));
            QVERIFY(textos.contains(nota));
            for (const char* c : {"CÓDIGO", "DESCRIÇÃO", "LANÇ."}) QVERIFY(textos.contains(QString::fromUtf8(c)));
            // Each page carries the title, the filter note, the three column heads and "Página p
            // de n", p counting from 1.
            QVERIFY(textos.contains(QString::fromUtf8("Página %1 de %2").arg(p + 1).arg(paginas.size())));
        }
        // Every code is printed exactly once: no item is lost or repeated across a page break, the
        // long item 3 included.
        for (int v : vezes) QCOMPARE(v, 1);

        PastaTemporaria pasta("siga-tabela-pdf");
        rel.gravarPdf(pasta / "tabela.pdf");
        // The file starts with the %PDF signature.
        QVERIFY(lerArquivo(pasta / "tabela.pdf").rfind("%PDF", 0) == 0);
        // A folder that does not exist makes gravarPdf throw std::runtime_error.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, rel.gravarPdf(pasta / "nao_existe" / "tabela.pdf"));
    }

    void entradasDoMenuAbremAsTelas() {
        InstalacaoDemo inst;
        Caixas caixas;
        settings::Instalacao instalacao{inst.raiz};
        database::Tdm dm{instalacao.orlaIni()};
        siga::ui::Sessao sessao{instalacao, dm};
        app::TFrmPrincipalTCMBA j(sessao, {});
        // Each case registers the handler for the dialog its menu entry is expected to open; the
        // handler keeps the window title and rejects the dialog so the trigger returns.
        struct Caso {
            const char* entrada;
            std::function<void()> esperar;
        };
        QString titulo;
        const Caso casos[] = {
            {"Relacionamento das Fontes de Recurso",
             [&] { aoAbrirModal<TfrmFonte>([&](TfrmFonte* d) { titulo = d->windowTitle(); d->reject(); }); }},
            {"Relacionamento da Receita",
             [&] { aoAbrirModal<TFM9>([&](TFM9* d) { titulo = d->windowTitle(); d->reject(); }); }},
            {"Consulta Tabela de Itens de Receita", [&] {
                 aoAbrirModal<TFLReceita>([&](TFLReceita* d) {
                     // For the consultation list the title, heading and DEVOLVE are joined with |;
                     // the expected text ends in | because DEVOLVE is empty.
                     titulo = d->windowTitle() + "|" + d->lblTitulo()->text() + "|" + d->DEVOLVE;
                     d->reject();
                 });
             }},
        };
        const QString esperados[] = {QStringLiteral("(ORLA - SIGA)"),
                                     QString::fromUtf8("   Relacionamento da Receita Orçamentária"),
                                     QString::fromUtf8("SIGFIS - Especificação Receita|ITENS DE RECEITA TCM - BA|")};
        // titulo is cleared first, so an entry that opens no dialog leaves it empty and fails the
        // compare; each action must be found by its text and enabled.
        for (std::size_t i = 0; i < 3; ++i) {
            titulo.clear();
            casos[i].esperar();
            QAction* a = j.acao(QString::fromUtf8(casos[i].entrada));
            QVERIFY(a && a->isEnabled());
            a->trigger();
            QCOMPARE(titulo, esperados[i]);
        }
        // No entry opened a box.
        QVERIFY(caixas.pedidos.empty());
    }
};

// Runs the private slots in order after initTestCase.
QTEST_MAIN(TestTelaFontesReceita)
#include "test_tela_fontes_receita.moc"
