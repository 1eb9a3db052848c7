/*
 * Builds the main window: a left panel with the generation and help buttons, an MDI area, a top
 * row holding the menu bar and "Sair", and a status bar filled from the client record. Generation
 * screens open as maximized MDI subwindows, only after the visible one agrees to close;
 * relationship and utility screens are stack objects shown modally. closeEvent closes each visible
 * subwindow and stops when a running generation refuses; encerrarAoFechar then ties the window's
 * close to that screen's destruction, and encerrar drives the same path without questions for
 * requests from outside.
 */
#include "app/principal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/ajuda.h"
#include "ui/caminho_notas.h"
#include "ui/mensagens.h"
#include "ui/modal.h"
#include "app/correcao.h"
#include "generation/ui/gera_arquivo_txt.h"
#include "generation/ui/geracao_lote.h"
#include "relationships/ui/fonte.h"
#include "relationships/ui/grade_tce.h"
#include "relationships/ui/l_receita.h"
#include "relationships/ui/m9.h"
#include "relationships/ui/sigfis_entidade.h"
#include "relationships/ui/plano_contas.h"
#include "utilities/ui/acerto.h"
#include "utilities/ui/contas_pi.h"
#include "utilities/ui/importa_xls.h"
#include "settings/versao.h"

namespace siga::app {

using namespace textos_principal;

// The session is held by reference and must outlive the window. montarMenu runs before the top row
// is built and also sets manutencao_, so the flag is ready before any screen can open.
TFrmPrincipalTCMBA::TFrmPrincipalTCMBA(ui::Sessao& sessao, QStringList argumentos, QWidget* pai)
    : QMainWindow(pai), sessao_(sessao) {
    setObjectName(QStringLiteral("FrmPrincipalTCMBA"));
    resize(1280, 800);

    auto* central = new QWidget(this);
    auto* l = new QHBoxLayout(central);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto* esquerdo = new QFrame(central);
    esquerdo->setObjectName(QStringLiteral("pnlEsquerdo"));
    esquerdo->setFixedWidth(190);
    esquerdo->setStyleSheet(QStringLiteral(
        "#pnlEsquerdo { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1d3f6e, stop:1 #2f6aa8); }"
        " #pnlEsquerdo QGroupBox { color: white; font-weight: bold; border: 1px solid #8fb3de; border-radius: 4px;"
        " margin-top: 14px; padding-top: 8px; }"
        " #pnlEsquerdo QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }"
        " #pnlEsquerdo QPushButton { min-height: 34px; }"));
    auto* le = new QVBoxLayout(esquerdo);
    le->setContentsMargins(10, 10, 10, 10);
    auto* siga = new QGroupBox(QStringLiteral("S I G A"), esquerdo);
    siga->setObjectName(QStringLiteral("grpSIGA"));
    auto* ls = new QVBoxLayout(siga);
    btnGerar_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("Gerar &Arquivos"), siga);
    btnGerar_->setObjectName(QStringLiteral("btnGerarArquivos"));
    btnGerar_->setToolTip(QStringLiteral("Gerar os arquivos do mês para o SIGA"));
    ls->addWidget(btnGerar_);
    btnLote_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogListView), QString::fromUtf8("Geração em &lote…"), siga);
    btnLote_->setObjectName(QStringLiteral("btnGeracaoLote"));
    btnLote_->setToolTip(QString::fromUtf8("Gerar os arquivos de várias unidades gestoras e vários meses de uma vez"));
    ls->addWidget(btnLote_);
    le->addWidget(siga);
    le->addStretch();
    btnHelp_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Arquivo de &Help"), esquerdo);
    btnHelp_->setObjectName(QStringLiteral("btnHelp"));
    btnHelp_->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda (F1)"));
    btnHelp_->setShortcut(QKeySequence(Qt::Key_F1));
    le->addWidget(btnHelp_);
    l->addWidget(esquerdo);

    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("mdi"));
    mdi_->setBackground(QColor(226, 231, 238));
    l->addWidget(mdi_, 1);
    setCentralWidget(central);

    btnSair_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Sair"), this);
    btnSair_->setObjectName(QStringLiteral("btnSair"));
    btnSair_->setFlat(true);
    btnSair_->setToolTip(QStringLiteral("Fecha a tela aberta; sem tela aberta, encerra o programa"));
    // The menu bar and "Sair" share the top row. The row is no menu bar of its own, so a
    // screen maximised inside the window keeps its buttons in its own title bar and never
    // takes the corner where "Sair" stands.
    barra_ = new QMenuBar;
    // barra_ starts without a parent; adding it to linhaTopo's layout below reparents it, and
    // montarMenu needs it to exist first.
    barra_->setObjectName(QStringLiteral("barraMenu"));
    montarMenu(argumentos);
    auto* linhaTopo = new QWidget(this);
    linhaTopo->setObjectName(QStringLiteral("linhaTopo"));
    auto* lt = new QHBoxLayout(linhaTopo);
    lt->setContentsMargins(0, 0, 4, 0);
    lt->setSpacing(0);
    lt->addWidget(barra_, 1);
    lt->addWidget(btnSair_);
    setMenuWidget(linhaTopo);

    // Panels 0 and 1 keep their own size with a 90-pixel minimum; panel 2, the client, gets
    // stretch 1 and at least 240 pixels, so it takes the rest of the bar.
    for (int i = 0; i < 3; ++i) {
        paineis_[i] = new QLabel(this);
        paineis_[i]->setObjectName(QStringLiteral("pnlStatus%1").arg(i + 1));
        paineis_[i]->setContentsMargins(8, 1, 8, 1);
        paineis_[i]->setFrameShape(QFrame::StyledPanel);
        paineis_[i]->setMinimumWidth(i == 2 ? 240 : 90);
        statusBar()->addWidget(paineis_[i], i == 2 ? 1 : 0);
    }

    connect(btnGerar_, &QPushButton::clicked, this, &TFrmPrincipalTCMBA::abrirGeracao);
    connect(btnLote_, &QPushButton::clicked, this, &TFrmPrincipalTCMBA::abrirGeracaoLote);
    connect(btnHelp_, &QPushButton::clicked, this,
            [this] { ui::ABRE_AJUDA(this, QString::fromUtf8(ui::TOPICO_PRINCIPAL)); });
    connect(btnSair_, &QPushButton::clicked, this, &TFrmPrincipalTCMBA::sair);

    // Opening: the client record, the caption, the first court codes of the budget lines.
    const database::Cliente cli = sessao_.dm.qrCliente();
    paineis_[0]->setText(QString::fromStdString(cli.mexer));
    paineis_[2]->setText(QString::fromStdString(cli.clnt1));
    const QString versao = QString::fromStdString(settings::VERSAO_EXE());
    setWindowTitle(QString::fromUtf8(CAPTION) + versao);
    paineis_[1]->setText(QString::fromUtf8("Versão: ") + versao);
    // Runs at every opening; the count it returns is kept only for codigosPreenchidos().
    codigosPreenchidos_ = sessao_.dm.preencherCodigosTce();
}

void TFrmPrincipalTCMBA::montarMenu(const QStringList& argumentos) {
    QMenu* rel = barra_->addMenu(QString::fromUtf8("      &Relacionamento das Tabelas"));
    rel->setObjectName(QStringLiteral("mnuRelacionamento"));
    rel->setToolTipsVisible(true);
    QAction* ent = rel->addAction(QString::fromUtf8("Relacionamento das &Entidades Contábeis"));
    connect(ent, &QAction::triggered, this, &TFrmPrincipalTCMBA::abrirEntidades);
    rel->addSeparator();
    QAction* fon = rel->addAction(QString::fromUtf8("Relacionamento das &Fontes de Recurso"));
    connect(fon, &QAction::triggered, this, &TFrmPrincipalTCMBA::abrirFontes);
    rel->addSeparator();
    QAction* rec = rel->addAction(QString::fromUtf8("Relacionamento da &Receita"));
    connect(rec, &QAction::triggered, this, &TFrmPrincipalTCMBA::abrirReceita);
    rel->addSeparator();
    QAction* plano = rel->addAction(QString::fromUtf8("Relacionamento do &Plano de Contas"));
    connect(plano, &QAction::triggered, this, &TFrmPrincipalTCMBA::abrirPlanoContas);

    QMenu* tab = barra_->addMenu(QString::fromUtf8("      &Tabelas TCM - BA"));
    tab->setObjectName(QStringLiteral("mnuTabelas"));
    tab->setToolTipsVisible(true);
    QAction* consulta = tab->addAction(QString::fromUtf8("&Consulta Tabela de Itens de Receita"));
    connect(consulta, &QAction::triggered, this, &TFrmPrincipalTCMBA::abrirConsultaReceita);

    QMenu* uti = barra_->addMenu(QString::fromUtf8("      &Utilitários"));
    uti->setObjectName(QStringLiteral("mnuUtilitarios"));
    uti->setToolTipsVisible(true);
    connect(uti->addAction(QString::fromUtf8("Acertar Envio do &Elenco Contábil")), &QAction::triggered, this,
            &TFrmPrincipalTCMBA::abrirElencoContabil);
    uti->addSeparator();
    connect(uti->addAction(QString::fromUtf8("Acertar Envio das Contas C&orrentes")), &QAction::triggered, this,
            &TFrmPrincipalTCMBA::abrirContasCorrentes);
    uti->addSeparator();
    connect(uti->addAction(QString::fromUtf8("Acerta &Informações Gerais para Importação")), &QAction::triggered, this,
            &TFrmPrincipalTCMBA::abrirAcerto);
    uti->addSeparator();
    // The entry exists and does nothing.
    uti->addAction(QString::fromUtf8("Acerta Cadastros Duplicador  (Fornecedores)"));
    uti->addSeparator();
    QAction* notas = uti->addAction(QString::fromUtf8("&Caminho do Editor de Texto (Bloco de Notas)"));
    connect(notas, &QAction::triggered, this, &TFrmPrincipalTCMBA::abrirCaminhoNotas);
    // The import entry is kept in acaoImportarXls_ because its visibility is set below from the
    // maintenance word.
    acaoImportarXls_ = uti->addAction(QString::fromUtf8("Importar Tabelas de &XLS"));
    connect(acaoImportarXls_, &QAction::triggered, this, &TFrmPrincipalTCMBA::abrirImportaXls);
    // The maintenance word counts wherever it stands: "--instalacao PASTA" and other
    // options around it must not shift it out of sight.
    manutencao_ = argumentos.contains(QString::fromUtf8(PALAVRA_MANUTENCAO));
    acaoImportarXls_->setVisible(manutencao_);
}

QLabel* TFrmPrincipalTCMBA::painel(int i) const { return paineis_[i]; }

// Looks one level deep: the actions of each top menu, skipping separators, with every '&' removed
// before comparing. "Acertar Envio das Contas Correntes" finds the entry whose text is "Acertar
// Envio das Contas C&orrentes"; the first match wins and no match gives nullptr.
QAction* TFrmPrincipalTCMBA::acao(const QString& caption) const {
    for (QAction* m : barra_->actions())
        if (m->menu())
            for (QAction* a : m->menu()->actions())
                if (!a->isSeparator() && QString(a->text()).remove(QChar('&')) == caption) return a;
    return nullptr;
}

// Returns the first visible subwindow in the area's order; the opening methods close that one
// before adding another.
QMdiSubWindow* TFrmPrincipalTCMBA::filhaVisivel() const {
    for (QMdiSubWindow* s : mdi_->subWindowList())
        if (s->isVisible()) return s;
    return nullptr;
}

// A closed subwindow with WA_DeleteOnClose is only deleted later and may still be listed; the
// visibility test skips it, so a screen that is closing does not count as open.
generation::ui::TfrmGeraArquivoTXT* TFrmPrincipalTCMBA::geracao() const {
    for (QMdiSubWindow* s : mdi_->subWindowList())
        if (auto* g = qobject_cast<generation::ui::TfrmGeraArquivoTXT*>(s->widget()); g && s->isVisible()) return g;
    return nullptr;
}

// Replaces whatever screen is visible: if that screen refuses to close, nothing opens.
void TFrmPrincipalTCMBA::abrirGeracao() {
    if (QMdiSubWindow* aberta = filhaVisivel()) {
        if (!aberta->close()) return;  // a run still going, and the user kept it
    }
    // Updates are off while the subwindow is added and maximized, so it is not painted at its
    // normal size first.
    setUpdatesEnabled(false);
    auto* tela = new generation::ui::TfrmGeraArquivoTXT(sessao_);
    QMdiSubWindow* sub = mdi_->addSubWindow(tela);
    // The subwindow and its screen are deleted on close; encerrarAoFechar relies on that deletion
    // to know the screen has gone.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    connect(tela, &generation::ui::TfrmGeraArquivoTXT::correcaoPedida, this, &TFrmPrincipalTCMBA::abrirCorrecao);
    // Queued: the generation screen closes, and its button with it, after its click.
    connect(tela, &generation::ui::TfrmGeraArquivoTXT::geracaoLotePedida, this, &TFrmPrincipalTCMBA::abrirGeracaoLote,
            Qt::QueuedConnection);
    sub->showMaximized();
    setUpdatesEnabled(true);
    tela->setFocus();
}

generation::ui::TfrmGeracaoLote* TFrmPrincipalTCMBA::geracaoLote() const {
    for (QMdiSubWindow* s : mdi_->subWindowList())
        if (auto* g = qobject_cast<generation::ui::TfrmGeracaoLote*>(s->widget()); g && s->isVisible()) return g;
    return nullptr;
}

// Same steps as abrirGeracao, with no connections to the screen's signals.
void TFrmPrincipalTCMBA::abrirGeracaoLote() {
    if (QMdiSubWindow* aberta = filhaVisivel()) {
        if (!aberta->close()) return;  // a run still going, and the user kept it
    }
    setUpdatesEnabled(false);
    auto* tela = new generation::ui::TfrmGeracaoLote(sessao_);
    QMdiSubWindow* sub = mdi_->addSubWindow(tela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    setUpdatesEnabled(true);
    tela->setFocus();
}

// empresa is read as a whole number: "42" gives 42, while an empty or non-numeric text such as
// "12a" gives nullopt, so the revenue screen lists every entity's items. A kind without a screen
// returns early; a screen that could not stand on the record still opens, after the generation
// screen, when visible, shows which key was not found.
void TFrmPrincipalTCMBA::abrirCorrecao(const generation::Correcao& correcao, const QString& empresa) {
    bool numero = false;
    const long long codigo = empresa.toLongLong(&numero);
    TelaCorrecaoAberta aberta = criarTelaCorrecao(sessao_, correcao, numero ? std::optional<long long>(codigo) : std::nullopt,
                                                  manutencao_, this);
    if (!aberta.tela) return;
    if (generation::ui::TfrmGeraArquivoTXT* g = geracao(); g && !aberta.posicionada)
        g->mostrarStatus(QString::fromUtf8("O registro \"%1\" não está na lista da tela %2.")
                             .arg(QString::fromStdString(correcao.chave),
                                  QString::fromStdString(generation::nomeTelaCorrecao(correcao.tela))));
    // The screen is owned by aberta and is destroyed when this method returns, after the modal
    // loop ends.
    ui::MOSTRA_MODAL(aberta.tela.get());
}

// One press closes one level: the visible screen if there is one, otherwise the main window, which
// passes through closeEvent.
void TFrmPrincipalTCMBA::sair() {
    if (QMdiSubWindow* aberta = filhaVisivel()) {
        aberta->close();
        return;
    }
    close();
}

// This and the menu's other screens below are local objects: each exists only while its modal loop
// runs and is destroyed on return.
void TFrmPrincipalTCMBA::abrirEntidades() {
    relationships::ui::TfrmSIGFISEntidade tela(sessao_, this);
    ui::MOSTRA_MODAL(&tela);
}

void TFrmPrincipalTCMBA::abrirFontes() {
    relationships::ui::TfrmFonte tela(sessao_, this);
    ui::MOSTRA_MODAL(&tela);
}

void TFrmPrincipalTCMBA::abrirReceita() {
    relationships::ui::TFM9 tela(sessao_, this);
    ui::MOSTRA_MODAL(&tela);
}

// The revenue list screen is built from the session's revenue table, given the consultation
// caption and title, and has DEVOLVE emptied before it is shown.
void TFrmPrincipalTCMBA::abrirConsultaReceita() {
    relationships::ui::TFLReceita tela(
        relationships::ui::lerTabelaDaSessao(sessao_, courttables::ESP_RECEITA), this);
    tela.setWindowTitle(QString::fromUtf8(relationships::textos_receita::CAPTION_CONSULTA));
    tela.definirTitulo(QString::fromUtf8(relationships::textos_receita::TITULO_CONSULTA));
    tela.DEVOLVE.clear();
    ui::MOSTRA_MODAL(&tela);
}

void TFrmPrincipalTCMBA::abrirPlanoContas() {
    // The maintenance flag passes on to the chart of accounts screen.
    relationships::ui::TfrmPlanoContas tela(sessao_, manutencao_, this);
    ui::MOSTRA_MODAL(&tela);
}

void TFrmPrincipalTCMBA::abrirElencoContabil() {
    utilities::ui::TfrmContaContabilPI tela(sessao_, this);
    ui::MOSTRA_MODAL(&tela);
}

void TFrmPrincipalTCMBA::abrirContasCorrentes() {
    utilities::ui::TfrmContaCorrentePI tela(sessao_, this);
    ui::MOSTRA_MODAL(&tela);
}

void TFrmPrincipalTCMBA::abrirAcerto() {
    utilities::ui::TfrmAcerto tela(sessao_, this);
    ui::MOSTRA_MODAL(&tela);
}

// A failing folder lookup is swallowed: the screen still opens, with an empty folder.
void TFrmPrincipalTCMBA::abrirImportaXls() {
    // The court tables folder of the installation is where the table is read from.
    QString pasta;
    try {
        pasta = QString::fromStdString(sessao_.instalacao.CAMINHO("TD"));
    } catch (const std::exception&) {
    }
    utilities::ui::TfrmImportaXLS tela(pasta, this);
    ui::MOSTRA_MODAL(&tela);
}

// Unlike the import entry, a failing lookup of the parameter file shows its message and opens
// nothing.
void TFrmPrincipalTCMBA::abrirCaminhoNotas() {
    std::filesystem::path arquivo;
    try {
        arquivo = sessao_.instalacao.arquivoTcmbaParam();
    } catch (const std::exception& e) {
        ui::caixaSistema(this, "Atenção", e.what(), ui::IconeCaixa::Erro);
        return;
    }
    ui::TfrmCaminhoNotas tela(arquivo, this);
    ui::MOSTRA_MODAL(&tela);
}

// Each visible subwindow is asked to close in list order; the first that refuses stops the loop
// and the window stays open.
void TFrmPrincipalTCMBA::closeEvent(QCloseEvent* e) {
    for (QMdiSubWindow* s : mdi_->subWindowList()) {
        if (s->isVisible() && !s->close()) {
            // A run asked about: with "Sim" the program ends once the screen has closed
            // after it; with "Não" nothing changes.
            if (auto* g = qobject_cast<generation::ui::TfrmGeraArquivoTXT*>(s->widget());
                g && g->fechandoAoTerminar())
                encerrarAoFechar(g);
            if (auto* l = qobject_cast<generation::ui::TfrmGeracaoLote*>(s->widget()); l && l->fechandoAoTerminar())
                encerrarAoFechar(l);
            // Ignoring keeps the window; when encerrarAoFechar was registered above, the window's
            // close comes again once the screen is destroyed.
            e->ignore();
            return;
        }
    }
    e->accept();
}

// The property marks a screen already registered, so a second request adds no second connection
// and close is queued once per screen. The queued connection runs close from the event loop, after
// the screen's destruction has finished.
void TFrmPrincipalTCMBA::encerrarAoFechar(QObject* tela) {
    if (tela->property("encerraPrograma").toBool()) return;
    tela->setProperty("encerraPrograma", true);
    connect(tela, &QObject::destroyed, this, [this] { close(); }, Qt::QueuedConnection);
}

// Ends the program without questions, in three steps: dismiss modal widgets, then either cancel a
// running generation and wait for its screen to go, or close the idle generation screens and queue
// the window's close.
void TFrmPrincipalTCMBA::encerrar() {
    // What is open over the window goes first (modal screens, message boxes), without
    // asking; their own loops end as soon as this call returns.
    for (int i = 0; i < 10; ++i) {
        // At most ten passes, each dismissing the top modal widget; the bound stops the loop if
        // one keeps coming back active.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) break;
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        else modal->close();
        // A widget that refused to close and is still the active modal one is hidden, so the next
        // pass sees the one beneath it.
        if (QApplication::activeModalWidget() == modal) modal->hide();
    }
    // Only one running screen is handled: the generation screen is checked before the batch one,
    // and either stops the method here.
    if (auto* g = geracao(); g && g->emExecucao()) {
        // The run is cancelled cleanly (its file finished or removed); the window closes
        // once the screen has gone.
        encerrarAoFechar(g);
        g->encerrarSemPerguntar();
        return;
    }
    if (auto* l = geracaoLote(); l && l->emExecucao()) {
        encerrarAoFechar(l);
        l->encerrarSemPerguntar();
        return;
    }
    // Neither runs: any open generation screen is told to close without asking, then the window's
    // close is queued so it happens after the modal loops ended above have unwound.
    if (auto* g = geracao()) g->encerrarSemPerguntar();
    if (auto* l = geracaoLote()) l->encerrarSemPerguntar();
    QTimer::singleShot(0, this, [this] { close(); });
}

}  // namespace siga::app
