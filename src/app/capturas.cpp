// Renders the desktop program's screens to PNG files, without a display: the main window,
// the generation screen after a January run with its error grid (both also at 1024x768), the entity, source and
// revenue relationship screens, the utility screens, the first page of the error report and
// of the printed court revenue table. Used for the README's pictures.
//
//   siga-capturas INSTALACAO PASTA_SAIDA
#include <filesystem>
#include <iostream>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include "ui/campo_data.h"
#include "ui/estilo.h"
#include "ui/mensagens.h"
#include "ui/traducao.h"
#include "app/inicio.h"
#include "database/conexao.h"
#include "generation/cabecalho_relatorio.h"
#include "generation/relatorio/relatorio_erros.h"
#include "generation/ui/gera_arquivo_txt.h"
#include "generation/ui/modelos_geracao.h"
#include "relationships/ui/fonte.h"
#include "relationships/ui/grade_tce.h"
#include "relationships/ui/m9.h"
#include "relationships/ui/relatorio_receita.h"
#include "relationships/ui/sigfis_entidade.h"
#include "relationships/ui/plano_contas.h"
#include "utilities/ui/acerto.h"
#include "utilities/ui/contas_pi.h"
#include "utilities/ui/importa_xls.h"

namespace fs = std::filesystem;
using namespace siga;

namespace {
// Runs a local event loop for ms milliseconds, so pending layout and paint events are handled
// before a capture. A plain sleep would leave them unprocessed and the grab would show a stale
// widget.
void esperar(int ms) {
    QEventLoop l;
    QTimer::singleShot(ms, &l, &QEventLoop::quit);
    l.exec();
}

// Renders the widget offscreen into a pixmap and saves it, letting Qt pick the format from the
// extension. The result is printed and returned so main can fold it into the exit code.
bool salvar(QWidget* w, const fs::path& arquivo) {
    const bool ok = w->grab().save(QString::fromStdString(arquivo.string()));
    std::cout << (ok ? "gravado " : "FALHOU ") << arquivo.string() << "\n";
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage. Code 1 means the program failed to start or at least one
    // capture failed.
    if (argc < 3) {
        std::cerr << "uso: siga-capturas INSTALACAO PASTA_SAIDA\n";
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCM-BA"));
    siga::ui::aplicarEstilo(app);
    siga::ui::instalarTraducoes(app);
    // Messages are answered at once: there is nobody to read them.
    siga::ui::definirRespondedor([](const siga::ui::PedidoCaixa& p) {
        std::cout << "mensagem: " << p.texto.toStdString() << "\n";
        return siga::ui::RespostaCaixa{p.padrao, p.valorInicial};
    });
    const fs::path instalacao = fs::absolute(argv[1]);
    const fs::path saida = fs::absolute(argv[2]);
    fs::create_directories(saida);

    app::LinhaComando linha;
    linha.instalacao = instalacao.string();
    auto programa = app::iniciar(linha);
    // A null result from iniciar ends the run before any capture is taken.
    if (!programa) return 1;
    auto& janela = *programa->janela;
    janela.resize(1366, 768);
    janela.show();
    esperar(200);
    bool ok = salvar(&janela, saida / "tela_principal.png");
    // A 1024x768 screen, less the task bar: the work area the program must fit.
    janela.resize(1024, 728);
    esperar(200);
    // The call comes before "&& ok", so every capture still runs after an earlier failure. Written
    // the other way round, the first failure would skip all the remaining captures.
    ok = salvar(&janela, saida / "tela_principal_1024.png") && ok;
    // The window is set back to full size before the generation screen opens, so that screen lays
    // out at 1366x768 for its first capture.
    janela.resize(1366, 768);
    esperar(200);

    janela.abrirGeracao();
    auto* g = janela.geracao();
    if (!g) return 1;
    // The widgets are looked up by object name, so renaming them in the generation screen breaks
    // these lookups. Index 0 of cboMes selects the run's month.
    g->findChild<QComboBox*>("cboMes")->setCurrentIndex(0);
    g->findChild<QLineEdit*>("edNome")->setText(QStringLiteral("SECRETARIO DE DEMONSTRACAO"));
    g->findChild<QLineEdit*>("edCPF")->setText(QStringLiteral("52998224725"));
    g->findChild<QLineEdit*>("edCaminho")->setText(QString::fromStdString((instalacao / "saida_capturas").string()));
    g->findChild<QLineEdit*>("edEmpresa")->setText(QStringLiteral("1"));
    g->findChild<QLineEdit*>("edUnidade")->setText(QStringLiteral("1234"));
    // Called directly, as leaving the unit field would do, so the unit is handled before
    // generation starts.
    g->edUnidadeExit();
    QEventLoop fim;
    // The run finishes asynchronously. The loop is connected before the click and ends only when
    // execucaoTerminou is emitted, so the capture shows the finished run and its error grid.
    QObject::connect(g, &generation::ui::TfrmGeraArquivoTXT::execucaoTerminou, &fim, &QEventLoop::quit);
    g->BtnGeraArqClick();
    fim.exec();
    // The first files of the list, where the files written are.
    if (auto* lista = g->findChild<QTreeView*>("lstStatus")) lista->scrollToTop();
    esperar(300);
    ok = salvar(&janela, saida / "tela_geracao.png") && ok;
    // The window stays at 1024x728 from here on. The screens below set their own sizes.
    janela.resize(1024, 728);
    esperar(300);
    ok = salvar(&janela, saida / "tela_geracao_1024.png") && ok;

    {
        // Each screen lives in its own block, so it is closed and destroyed before the next one is
        // built, even though it is parented to the main window.
        relationships::ui::TfrmSIGFISEntidade tela(*programa->sessao, &janela);
        tela.resize(760, 420);
        tela.show();
        esperar(200);
        ok = salvar(&tela, saida / "tela_entidades.png") && ok;
        tela.close();
    }

    {
        relationships::ui::TfrmFonte tela(*programa->sessao, &janela);
        tela.resize(860, 420);
        tela.show();
        esperar(200);
        ok = salvar(&tela, saida / "tela_fontes.png") && ok;
        tela.close();
    }
    {
        relationships::ui::TFM9 tela(*programa->sessao, &janela);
        tela.resize(1000, 600);
        tela.show();
        esperar(200);
        ok = salvar(&tela, saida / "tela_receita.png") && ok;
        tela.close();
    }
    {
        // The court revenue table comes from the session and is printed sorted by code. If no
        // table is read, itens stays empty and this capture counts as failed without saving a
        // file.
        const auto lida = relationships::ui::lerTabelaDaSessao(*programa->sessao, courttables::ESP_RECEITA);
        std::vector<relationships::ui::ItemImpresso> itens;
        if (lida.tabela) {
            courttables::TabelaTce t = *lida.tabela;
            t.ordenarPorCodigo();
            for (std::size_t i = 0; i < t.tamanho(); ++i) itens.push_back({t.codigo(i), t.descricao(i), t.tipo(i)});
        }
        const QImage pagina = relationships::ui::RelatorioReceita(itens).imagemPagina(0, 110);
        const fs::path arquivo = saida / "tabela_receita.png";
        const bool gravou = !itens.empty() && pagina.save(QString::fromStdString(arquivo.string()));
        std::cout << (gravou ? "gravado " : "FALHOU ") << arquivo.string() << "\n";
        ok = gravou && ok;
    }
    {
        relationships::ui::TfrmPlanoContas tela(*programa->sessao, false, &janela);
        tela.resize(900, 560);
        tela.show();
        esperar(200);
        // An analytic account current, so the court account's bar below the grid shows.
        if (auto* grade = tela.grade(); grade && grade->model())
            for (int r = 0; r < grade->model()->rowCount(); ++r)
                if (grade->model()->index(r, 0).data().toString() == QStringLiteral("111110100"))
                    grade->setCurrentIndex(grade->model()->index(r, 1));
        esperar(200);
        ok = salvar(&tela, saida / "tela_plano_contas.png") && ok;
        tela.close();
    }
    {
        utilities::ui::TfrmAcerto tela(*programa->sessao, &janela);
        // The adjustment screen's fields are filled before show, so the capture has a program code
        // and a reference already chosen.
        tela.grupo(utilities::GrupoAcerto::Programa).edCodigo->setText(QStringLiteral("0001"));
        tela.grupo(utilities::GrupoAcerto::Programa).cboReferencia->setCurrentIndex(2);
        tela.show();
        esperar(200);
        ok = salvar(&tela, saida / "tela_acerto.png") && ok;
        tela.close();
    }
    {
        utilities::ui::TfrmContaCorrentePI tela(*programa->sessao, &janela);
        tela.EvDateEdit1()->setData(QDate(2012, 3, 1));
        tela.show();
        esperar(200);
        ok = salvar(&tela, saida / "tela_contas_correntes.png") && ok;
        tela.close();
    }
    {
        utilities::ui::TfrmContaContabilPI tela(*programa->sessao, &janela);
        tela.edConta()->setText(QStringLiteral("111"));
        // Runs the filter for accounts starting with "111" before the screen is shown.
        tela.filtrar();
        tela.show();
        esperar(200);
        ok = salvar(&tela, saida / "tela_elenco.png") && ok;
        tela.close();
    }
    {
        // The screen gets the TD folder from the installation settings. The path field only shows
        // a sample file, and nothing is imported.
        utilities::ui::TfrmImportaXLS tela(QString::fromStdString(programa->sessao->instalacao.CAMINHO("TD")), &janela);
        tela.edCaminho()->setText(QStringLiteral("C:\\ORLA_8\\TABELAS\\ESP_RECEITA_2012.xls"));
        tela.show();
        esperar(200);
        ok = salvar(&tela, saida / "tela_importa_xls.png") && ok;
        tela.close();
    }

    {
        generation::CabecalhoRelatorio cab;
        // The report header is read inside its own transaction, committed right away. The report
        // rows come from the generation screen's error model, so this block needs g still alive
        // after the run above.
        database::Transacao t(programa->dm->conexao());
        cab = generation::lerCabecalhoRelatorio(t);
        t.commit();
        const generation::relatorio::RelatorioErros rel(cab, g->modeloErros()->linhas());
        const QImage pagina = rel.imagemPagina(0, 110);
        const bool gravou = pagina.save(QString::fromStdString((saida / "relatorio_erros.png").string()));
        std::cout << (gravou ? "gravado " : "FALHOU ") << (saida / "relatorio_erros.png").string() << "\n";
        ok = gravou && ok;
    }
    // A nonzero result means at least one capture failed. The captures that succeeded are still
    // written.
    return ok ? 0 : 1;
}
