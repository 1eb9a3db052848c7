/*
 * Builds and drives the screen that writes the court's text files for one month and one unit. On
 * opening, the inputs are read from the settings file. The click on Gerar Arquivos checks the
 * inputs and starts a GeracaoTxt on a jthread, and FrenteTela brings its reports back as queued
 * calls. The flags emExecucao_, iniciada_, execucaoAtual_, caixaAberta_, encerrando_ and
 * fecharAoTerminar_ are shared by the click handlers, the message queue and closeEvent; they keep
 * one run and one message box at a time. aoIniciar clears the previous run's results only once the
 * new run says it has begun, and aoTerminar joins the thread, restores the buttons and closes the
 * window if a close was asked for. A second jthread refreshes stale index statistics on a
 * connection of its own and reports back through aoAtualizarEstatisticas.
 */
#include "generation/ui/gera_arquivo_txt.h"

#include <chrono>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/abrir_diretorio.h"
#include "ui/aguarde.h"
#include "ui/campo_data.h"
#include "ui/estilo.h"
#include "ui/mensagens.h"
#include "ui/modal.h"
#include "ui/programa.h"
#include "courttables/tabela.h"
#include "database/estatisticas.h"
#include "format/funcoes.h"
#include "generation/cabecalho_relatorio.h"
#include "generation/entidades.h"
#include "generation/listas_ppa.h"
#include "generation/ui/comparacao_tela.h"
#include "generation/ui/frente_tela.h"
#include "generation/ui/modelos_geracao.h"
#include "generation/ui/partes_tela.h"
#include "generation/ui/visualizar_erros.h"
#include "relationships/ui/pesquisa_empresas.h"
#include "settings/caminhos_utf8.h"
#include "settings/ini_file.h"
#include "settings/tcmbaparam.h"
#include "settings/valores_usuario.h"

namespace siga::generation::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

// Maps the run's icon kind to the dialog helper's. A value outside the four cases falls back to
// Informacao.
siga::ui::IconeCaixa icone(Icone i) {
    switch (i) {
        case Icone::Informacao: return siga::ui::IconeCaixa::Informacao;
        case Icone::Aviso: return siga::ui::IconeCaixa::Aviso;
        case Icone::Erro: return siga::ui::IconeCaixa::Erro;
        case Icone::Nenhum: return siga::ui::IconeCaixa::Nenhum;
    }
    return siga::ui::IconeCaixa::Informacao;
}

// A caption of a group box, with its leading and trailing spaces.
QGroupBox* grupo(const char* titulo, QWidget* pai) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), pai);
    return g;
}

// The one date format used both to read the mandate date from the settings and to hand it to the
// run, so both sides agree on dd/MM/yyyy.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

}  // namespace

// relogio_ starts as the system clock and is copied into the environment of each run. montar must
// come before FrenteTela and FormShow, because their callbacks and loading touch the widgets it
// creates.
TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(siga::ui::Sessao& sessao, QWidget* pai)
    : QWidget(pai), sessao_(sessao), relogio_(relogioDoSistema) {
    setObjectName(QStringLiteral("frmGeraArquivoTXT"));
    setWindowTitle(QString::fromUtf8(textos_tela::CAPTION));
    montar();

    // These callbacks run on the screen's thread, reached through FrenteTela's queued calls. The
    // question callback runs while the run's thread waits in a blocking call for its return value.
    FrenteTela::Destino d;
    d.mensagem = [this](Mensagem m) { mostrarMensagem(m); };
    d.perguntar = [this](const Pergunta& p) -> std::size_t {
        QStringList botoes;
        for (const auto& o : p.opcoes) botoes << q(o);
        // The run waits for this answer: the closing question gives way to it.
        if (caixaExecucao_) caixaExecucao_->reject();
        // caixaAberta_ is saved and restored rather than just cleared. A question raised while
        // another box is open then keeps the message queue waiting. Once no box is open, the
        // pending messages are shown on the next turn of the event loop.
        const bool outra = caixaAberta_;
        caixaAberta_ = true;
        const int r = siga::ui::caixaMensagem(this, siga::ui::textoTela(p.titulo), siga::ui::textoTela(p.texto),
                                         siga::ui::IconeCaixa::Pergunta, botoes, static_cast<int>(p.padrao));
        caixaAberta_ = outra;
        if (!caixaAberta_) QTimer::singleShot(0, this, &TfrmGeraArquivoTXT::mostrarProximaMensagem);
        // A box closed without a choice, or an index outside the options, gives the question's
        // default. For example, with three options and r of -1 or 3, the answer is p.padrao.
        return r < 0 || r >= static_cast<int>(p.opcoes.size()) ? p.padrao : static_cast<std::size_t>(r);
    };
    d.iniciada = [this] { aoIniciar(); };
    d.rotulo = [this](std::string r) { lblStatus_->setText(q(r)); };
    d.status = [this](std::optional<std::size_t> i, std::optional<LinhaStatus> l) {
        // Worked out before aplicar changes the row count. An index at or past the current count
        // means a new row, for example rowCount 5 and index 5. Only then does the list scroll to
        // its end, so updates to existing rows leave the view where the user put it.
        const bool nova = i && l && *i >= static_cast<std::size_t>(modeloStatus_->rowCount());
        modeloStatus_->aplicar(i, std::move(l));
        if (nova) lstStatus_->scrollToBottom();
    };
    // The first error shows the grid with its share of the splitter; later errors only add rows to
    // the visible grid.
    d.erro = [this](LinhaErro l) {
        modeloErros_->adicionar(std::move(l));
        if (!gradeErrosVisivel()) mostrarGradeErros(true);
    };
    // FrenteTela has this widget as its Qt parent, and every GeracaoTxt is given a reference to
    // it, so it outlives each run's thread.
    frente_ = new FrenteTela(std::move(d), this);

    // Loads the saved inputs only after montar has created every widget they go into.
    FormShow();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() {
    // A run still going (the program is ending): it is told to stop and awaited, its
    // questions answered with their defaults; what it posts meanwhile is dropped.
    frente_->encerrar();
    // Cleared so that a run ending inside the loop below does not try to close a window that is
    // already being destroyed.
    fecharAoTerminar_ = false;
    if (execucao_.joinable()) {
        execucao_.request_stop();
        // processEvents lets the queued aoTerminar run. aoTerminar clears emExecucao_ and joins
        // the thread, which ends this loop. User input is excluded, so nothing new can start from
        // the screen meanwhile.
        while (emExecucao_ && execucao_.joinable()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // If aoTerminar did not get to run, the stopped thread is joined here.
        if (execucao_.joinable()) execucao_.join();
    }
    // A refresh of the statistics stops after the index it is on.
    if (atualizacaoEstatisticas_.joinable()) {
        atualizacaoEstatisticas_.request_stop();
        atualizacaoEstatisticas_.join();
    }
}

// Creates the widgets, splitter, footer bars, progress timer and connections. It reads no setting;
// FormShow fills the inputs afterwards.
void TfrmGeraArquivoTXT::montar() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Title panel
    const PainelTitulo topo = painelTitulo(this);
    pTitulo_ = topo.titulo;
    lblENTIDADE_ = new QLabel(topo.painel);
    lblENTIDADE_->setObjectName(QStringLiteral("lblENTIDADE"));
    topo.linha->addWidget(lblENTIDADE_);
    raiz->addWidget(topo.painel);

    QVBoxLayout* lc = nullptr;
    // corpoRolavel hands back, through lc, the layout of the scrolling body that everything below
    // is added to.
    QWidget* corpo = corpoRolavel(this, raiz, lc);

    // Inputs
    // Two rows of inputs and a row of buttons: narrow enough for 1024x768 beside the main
    // window's left panel.
    auto* entradas = new QGridLayout;
    // Column 0 holds the month and the options. The responsible-person group spans columns 1 and 2
    // on the first row. On the second row, the folder and the entity share the width about 3 to 2.
    entradas->setColumnStretch(1, 3);
    entradas->setColumnStretch(2, 2);
    lc->addLayout(entradas);

    auto* colEsq = new QVBoxLayout;
    auto* gMes = grupo(" Selecione a Referência ", corpo);
    cboMes_ = new QComboBox(gMes);
    cboMes_->setObjectName(QStringLiteral("cboMes"));
    for (const auto& m : MESES()) cboMes_->addItem(q(m));
    // No month is chosen at first. FormShow selects the saved one; with none, the index stays -1
    // and the run receives an empty month.
    cboMes_->setCurrentIndex(-1);
    cboMes_->setMinimumWidth(150);
    lblPeriodo_ = new QLabel(gMes);
    lblPeriodo_->setObjectName(QStringLiteral("lblPeriodo"));
    auto* lm = new QVBoxLayout(gMes);
    lm->addWidget(cboMes_);
    lm->addWidget(lblPeriodo_);
    colEsq->addWidget(gMes);
    chINICIAL_ = new QCheckBox(QString::fromUtf8("Não Exportar Arquivos Iniciais"), corpo);
    chINICIAL_->setObjectName(QStringLiteral("chINICIAL"));
    chCheio_ = new QCheckBox(QString::fromUtf8(OPCAO_SOMENTE_PREENCHIDOS), corpo);
    chCheio_->setObjectName(QStringLiteral("chCheio"));
    // Checked by default; FormShow replaces this with the saved choice when the settings hold one.
    chCheio_->setChecked(true);
    auto* colOpcoes = new QVBoxLayout;
    colOpcoes->addWidget(chINICIAL_);
    colOpcoes->addWidget(chCheio_);
    colOpcoes->addStretch();
    colEsq->addStretch();
    entradas->addLayout(colEsq, 0, 0);
    entradas->addLayout(colOpcoes, 1, 0);

    const GrupoResponsavel resp = grupoResponsavel(corpo, "Nome do Secretário Municipal Resnponsável:", "CPF: (99999999999)");
    edNome_ = resp.nome;
    edCPF_ = resp.cpf;
    evDtInicio_ = resp.inicioMandato;
    cbAto_ = resp.tipoAto;
    auto* gResp = resp.grupo;
    entradas->addWidget(gResp, 0, 1, 1, 2);

    auto* gCam = grupo(" Salvo Arquivos em: ", corpo);
    edCaminho_ = new QLineEdit(gCam);
    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir_ = new QToolButton(gCam);
    btnAbrir_->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnAbrir_->setToolTip(QString::fromUtf8("Escolher a pasta onde os arquivos são gravados"));
    auto* lcam = new QHBoxLayout(gCam);
    lcam->addWidget(edCaminho_, 1);
    lcam->addWidget(btnAbrir_);
    entradas->addWidget(gCam, 1, 1);

    auto* linhaEnt = new QHBoxLayout;
    auto* gEnt = grupo(" Entidade Contábil: ", corpo);
    edEmpresa_ = new QLineEdit(gEnt);
    edEmpresa_->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa_->setMaximumWidth(70);
    lblNome_ = new QLabel(gEnt);
    lblNome_->setObjectName(QStringLiteral("lblNome"));
    lblNome_->setMinimumWidth(60);
    lblNome_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* lent = new QHBoxLayout(gEnt);
    lent->addWidget(edEmpresa_);
    lent->addWidget(lblNome_, 1);
    auto* gUni = grupo(" Unidade Gestora: ", corpo);
    edUnidade_ = new QLineEdit(gUni);
    edUnidade_->setObjectName(QStringLiteral("edUnidade"));
    edUnidade_->setMaximumWidth(90);
    btnEntidade_ = new QToolButton(gUni);
    btnEntidade_->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnEntidade_->setToolTip(QStringLiteral("Pesquisar a Entidade Contábil"));
    auto* luni = new QHBoxLayout(gUni);
    luni->addWidget(edUnidade_);
    luni->addWidget(btnEntidade_);
    linhaEnt->addWidget(gEnt, 1);
    linhaEnt->addWidget(gUni);
    entradas->addLayout(linhaEnt, 1, 2);

    auto* botoes = new QHBoxLayout;
    btnGeraArq_ = new QPushButton(QStringLiteral("&Gerar Arquivos"), corpo);
    btnGeraArq_->setObjectName(QStringLiteral("btnGeraArq"));
    btnGeraArq_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    btnGeraArq_->setMinimumHeight(34);
    BitParar_ = new QPushButton(QStringLiteral("&Cancelar"), corpo);
    BitParar_->setObjectName(QStringLiteral("BitParar"));
    BitParar_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    BitParar_->setEnabled(false);
    btnVisualizar_ = new QPushButton(QStringLiteral("&Visualizar Erros"), corpo);
    btnVisualizar_->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    btnVisualizar_->hide();
    BtnImportar_ = new QPushButton(QStringLiteral("Sequência"), corpo);
    BtnImportar_->setObjectName(QStringLiteral("BtnImportar"));
    BtnImportar_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));
    BtnImportar_->setToolTip(QString::fromUtf8("Carrega as ações do PPA na sequência de importação (Alt+Q)"));
    // None of these buttons takes the auto-default role, so pressing Enter in an input never
    // clicks one of them.
    for (auto* b : {btnGeraArq_, BitParar_, btnVisualizar_, BtnImportar_}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    // Every unit and several months in one go: a screen of its own, which the main
    // window opens in place of this one.
    // No letter of its own: Alt+L is the main window's button, which does the same.
    btnGeracaoLote_ = new QPushButton(QString::fromUtf8("Geração em lote…"), corpo);
    btnGeracaoLote_->setObjectName(QStringLiteral("btnGeracaoLote"));
    btnGeracaoLote_->setAutoDefault(false);
    btnGeracaoLote_->setToolTip(QString::fromUtf8("Gera várias unidades gestoras e vários meses de uma vez (Alt+L)"));
    botoes->addWidget(btnGeracaoLote_);
    // What changed between the files of this folder and those of another (the month
    // already sent).
    btnComparar_ = new QPushButton(QString::fromUtf8("Co&mparar com…"), corpo);
    btnComparar_->setObjectName(QStringLiteral("btnComparar"));
    btnComparar_->setAutoDefault(false);
    btnComparar_->setToolTip(
        QString::fromUtf8("Compara os arquivos desta pasta com os de outra pasta (por exemplo, os do mês já enviado)"));
    botoes->addWidget(btnComparar_);
    lc->addLayout(botoes);

    // Status list and error grid
    divisor_ = new QSplitter(Qt::Vertical, corpo);
    divisor_->setObjectName(QStringLiteral("Splitter"));
    divisor_->setChildrenCollapsible(false);
    auto* pnlStatus = new QWidget(divisor_);
    auto* ls = new QVBoxLayout(pnlStatus);
    ls->setContentsMargins(0, 6, 0, 0);
    // Both models are children of the screen, not of their views, and persist for as long as the
    // screen does.
    modeloStatus_ = new ModeloStatus(this);
    lstStatus_ = new QTreeView(pnlStatus);
    lstStatus_->setObjectName(QStringLiteral("lstStatus"));
    lstStatus_->setModel(modeloStatus_);
    lstStatus_->setRootIsDecorated(false);
    lstStatus_->setUniformRowHeights(true);
    lstStatus_->setAlternatingRowColors(true);
    lstStatus_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstStatus_->header()->setStretchLastSection(true);
    lstStatus_->setColumnWidth(ModeloStatus::Arquivo, 230);
    lstStatus_->setColumnWidth(ModeloStatus::Linhas, 70);
    lstStatus_->setColumnWidth(ModeloStatus::Data, 90);
    lstStatus_->setColumnWidth(ModeloStatus::Tamanho, 90);
    lstStatus_->setToolTip(QString::fromUtf8("Duplo clique abre o arquivo no editor de textos"));
    ls->addWidget(lstStatus_, 1);
    // The legend in three columns, so it never sets the screen's width.
    auto* legenda = new QGridLayout;
    legenda->setHorizontalSpacing(6);
    int item = 0;
    for (Situacao st : {Situacao::DadosIncorretos, Situacao::Gerado, Situacao::SendoPreenchido, Situacao::SemInformacao,
                        Situacao::NaoGerado}) {
        auto* ic = new QLabel(pnlStatus);
        ic->setPixmap(iconeSituacao(st).pixmap(16, 16));
        auto* tx = new QLabel(q(legendaStatus(st)), pnlStatus);
        // Legend item k goes to row k/3, with its icon in column 2*(k%3) and its text just after.
        // For example, the fourth item (k = 3) lands on row 1, in columns 0 and 1.
        legenda->addWidget(ic, item / 3, (item % 3) * 2);
        legenda->addWidget(tx, item / 3, (item % 3) * 2 + 1);
        ++item;
    }
    // Column 5 is the last text column; giving it the extra width keeps the other columns at their
    // natural size.
    legenda->setColumnStretch(5, 1);
    ls->addLayout(legenda);

    pnlErros_ = new QWidget(divisor_);
    auto* le = new QVBoxLayout(pnlErros_);
    le->setContentsMargins(0, 4, 0, 0);
    auto* tituloErros = new QLabel(QString::fromUtf8(textos_tela::TITULO_ERROS), pnlErros_);
    tituloErros->setObjectName(QStringLiteral("lblTituloErros"));
    tituloErros->setStyleSheet(QStringLiteral(
        "QLabel { background: #8b1e1e; color: white; font-weight: bold; padding: 3px 6px; }"));
    modeloErros_ = new ModeloErros(this);
    grdErros_ = new QTableView(pnlErros_);
    grdErros_->setObjectName(QStringLiteral("grdErros"));
    grdErros_->setModel(modeloErros_);
    siga::ui::estiloGrade(grdErros_);
    grdErros_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdErros_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdErros_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdErros_->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels, so the grid stays compact without clipping
    // text.
    grdErros_->verticalHeader()->setDefaultSectionSize(grdErros_->fontMetrics().height() + 6);
    grdErros_->setWordWrap(false);
    grdErros_->setColumnWidth(ModeloErros::Status, 32);
    grdErros_->setColumnWidth(ModeloErros::Seq, 44);
    grdErros_->setColumnWidth(ModeloErros::Tipo, 200);
    grdErros_->setColumnWidth(ModeloErros::Id, 150);
    grdErros_->setColumnWidth(ModeloErros::Erro, 340);
    grdErros_->horizontalHeader()->setStretchLastSection(true);
    le->addWidget(tituloErros);
    le->addWidget(grdErros_, 1);
    divisor_->addWidget(pnlStatus);
    divisor_->addWidget(pnlErros_);
    lc->addWidget(divisor_, 1);

    // Status line and bars
    auto* rodape = new QGridLayout;
    lblStatus_ = new QLabel(corpo);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    QFont fs = lblStatus_->font();
    fs.setBold(true);
    lblStatus_->setFont(fs);
    GParte_ = new QProgressBar(corpo);
    GParte_->setObjectName(QStringLiteral("GParte"));
    GParte_->setFormat(QString());
    GParte_->setValue(0);
    GTodos_ = new QProgressBar(corpo);
    GTodos_->setObjectName(QStringLiteral("GTodos"));
    GTodos_->setValue(0);
    rodape->addWidget(lblStatus_, 0, 0, 1, 2);
    rodape->addWidget(new QLabel(QStringLiteral("Arquivo:"), corpo), 1, 0);
    rodape->addWidget(GParte_, 1, 1);
    rodape->addWidget(new QLabel(QStringLiteral("Geral:"), corpo), 2, 0);
    rodape->addWidget(GTodos_, 2, 1);
    lc->addLayout(rodape);

    // The bars are redrawn every 100 ms from the atomics FrenteTela stores, not by a queued call
    // for each line written.
    timerProgresso_ = new QTimer(this);
    timerProgresso_->setInterval(100);
    connect(timerProgresso_, &QTimer::timeout, this, &TfrmGeraArquivoTXT::atualizarProgresso);

    connect(btnGeraArq_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::BtnGeraArqClick);
    connect(BitParar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::BitPararClick);
    connect(btnVisualizar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnVisualizarClick);
    connect(BtnImportar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::BtnImportarClick);
    connect(btnGeracaoLote_, &QPushButton::clicked, this, [this] {
        // The batch runs beside no single run.
        if (emExecucao_) {
            lblStatus_->setText(QString::fromUtf8(textos_tela::LOTE_DURANTE_GERACAO));
            return;
        }
        emit geracaoLotePedida();
    });
    connect(btnComparar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnCompararClick);
    connect(btnAbrir_, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnAbrirClick);
    connect(btnEntidade_, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnEntidadeClick);
    // Each change of month recomputes the period label and the initial-files option. FormShow
    // blocks this signal while it loads the saved month.
    connect(cboMes_, &QComboBox::currentIndexChanged, this, [this](int) { cboMesChange(); });
    connect(lstStatus_, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { lstStatusDblClick(i.row()); });
    // "activated" is the double-click and Enter both, once each.
    connect(grdErros_, &QTableView::activated, this, [this](const QModelIndex& i) { grdErrosDblClick(i.row()); });

    // Only these inputs get the Enter-to-next behaviour and, for the unit box, the lookup when it
    // loses focus, both handled in eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{edNome_, edCPF_, evDtInicio_, cbAto_, edCaminho_, edEmpresa_,
                                                      edUnidade_})
        w->installEventFilter(this);

    // The tab order follows the same chain that Enter walks in eventFilter, then goes on to the
    // generate button.
    setTabOrder(cboMes_, edNome_);
    setTabOrder(edNome_, edCPF_);
    setTabOrder(edCPF_, evDtInicio_);
    setTabOrder(evDtInicio_, cbAto_);
    setTabOrder(cbAto_, edCaminho_);
    setTabOrder(edCaminho_, btnAbrir_);
    setTabOrder(btnAbrir_, edEmpresa_);
    setTabOrder(edEmpresa_, edUnidade_);
    setTabOrder(edUnidade_, btnEntidade_);
    setTabOrder(btnEntidade_, btnGeraArq_);

    // Made last, so its action comes last in the tab order.
    montarEstatisticas(raiz);
}

// The panel goes in at index 1 of the root layout, right after the title panel. It starts hidden
// until verificarEstatisticas finds stale indexes.
void TfrmGeraArquivoTXT::montarEstatisticas(QVBoxLayout* raiz) {
    // Under the title, above everything the screen scrolls: seen at once, in no one's way.
    pnlEstatisticas_ = new QFrame(this);
    pnlEstatisticas_->setObjectName(QStringLiteral("pnlEstatisticas"));
    pnlEstatisticas_->setStyleSheet(QStringLiteral(
        "#pnlEstatisticas { background: #fff4c2; border-bottom: 1px solid #d9b84a; }"));
    auto* l = new QHBoxLayout(pnlEstatisticas_);
    l->setContentsMargins(10, 3, 10, 3);
    auto* icone = new QLabel(pnlEstatisticas_);
    const int lado = fontMetrics().height();
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(lado, lado));
    lblEstatisticas_ = new QLabel(pnlEstatisticas_);
    lblEstatisticas_->setObjectName(QStringLiteral("lblEstatisticas"));
    lblEstatisticas_->setWordWrap(true);
    lblEstatisticas_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnAtualizarEstatisticas_ = new QPushButton(QString::fromUtf8(textos_tela::ATUALIZAR_ESTATISTICAS), pnlEstatisticas_);
    btnAtualizarEstatisticas_->setObjectName(QStringLiteral("btnAtualizarEstatisticas"));
    btnAtualizarEstatisticas_->setAutoDefault(false);
    btnAtualizarEstatisticas_->setToolTip(
        QString::fromUtf8("Recalcula as estatísticas dos índices da base (dono da base ou SYSDBA)"));
    l->addWidget(icone, 0, Qt::AlignTop);
    l->addWidget(lblEstatisticas_, 1);
    l->addWidget(btnAtualizarEstatisticas_, 0, Qt::AlignVCenter);
    raiz->insertWidget(1, pnlEstatisticas_);
    pnlEstatisticas_->hide();
    connect(btnAtualizarEstatisticas_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnAtualizarEstatisticasClick);
}

// Lists the indexes with stale statistics and, only when there are some, asks whether this
// connection may refresh them. Any failure hides the panel.
void TfrmGeraArquivoTXT::verificarEstatisticas() {
    // A refresh in progress checks again itself when it ends, through aoAtualizarEstatisticas.
    if (atualizandoEstatisticas_) return;
    indicesVelhos_.clear();
    database::PermissaoEstatisticas permissao;
    try {
        database::Conexao& con = sessao_.dm.conexao();
        indicesVelhos_ = database::indicesComEstatisticaVelha(con);
        if (!indicesVelhos_.empty()) permissao = database::permissaoEstatisticas(con);
    } catch (const std::exception&) {
        // Only a warning: when it cannot be checked, nothing is said.
        indicesVelhos_.clear();
    }
    if (indicesVelhos_.empty()) {
        pnlEstatisticas_->hide();
        return;
    }
    QString texto = QString::fromUtf8(textos_tela::ESTATISTICAS_VELHAS);
    if (permissao.pode) {
        btnAtualizarEstatisticas_->show();
        btnAtualizarEstatisticas_->setEnabled(true);
    } else {
        // The refresh would be refused: say who can do it instead of offering it.
        btnAtualizarEstatisticas_->hide();
        // With no known owner, the text says only "o dono da base". Otherwise the owner's name
        // follows it in parentheses.
        const QString dono = permissao.dono.empty() ? QString::fromUtf8("o dono da base") :
                                                      QString::fromUtf8("o dono da base (%1)").arg(q(permissao.dono));
        texto += QString::fromUtf8(" Só %1 ou o SYSDBA pode atualizá-las (nesta tela ou com "
                                   "\"siga conexao --atualizar-estatisticas\"); esta conexão usa o usuário %2.")
                     .arg(dono, q(permissao.usuario));
    }
    lblEstatisticas_->setText(texto);
    pnlEstatisticas_->show();
}

// Does nothing when there is nothing stale, when a refresh is already running, or when the button
// is hidden because this user may not refresh.
void TfrmGeraArquivoTXT::btnAtualizarEstatisticasClick() {
    if (atualizandoEstatisticas_ || indicesVelhos_.empty() || btnAtualizarEstatisticas_->isHidden()) return;
    database::ParametrosConexao parametros;
    try {
        // The connection parameters are read here, on the screen's thread. If that fails, it is
        // reported as a failed refresh and no thread is started.
        parametros = database::parametrosInstalacao(sessao_.dm.ini(), sessao_.dm.caminhoBanco());
    } catch (const std::exception& e) {
        aoAtualizarEstatisticas(false, e.what());
        return;
    }
    atualizandoEstatisticas_ = true;
    btnAtualizarEstatisticas_->setEnabled(false);
    lblEstatisticas_->setText(QString::fromUtf8(textos_tela::ATUALIZANDO_ESTATISTICAS));
    // The wait box belongs to the top-level window and is closed and deleted by
    // aoAtualizarEstatisticas.
    aguardeEstatisticas_ = new siga::ui::Tfrmaguarde(window());
    aguardeEstatisticas_->mostrar();
    // An attachment of its own: the session's stays free for the screen and its run.
    atualizacaoEstatisticas_ = std::jthread([this, parametros, indices = indicesVelhos_](std::stop_token parada) {
        bool ok = true;
        std::string erro;
        try {
            database::Conexao con(parametros);
            // One refresh call per index, with the stop checked between calls. A stop from the
            // destructor therefore waits only for the index in progress.
            for (const std::string& indice : indices) {
                if (parada.stop_requested()) break;
                database::atualizarEstatisticas(con, {indice});
            }
        } catch (const std::exception& e) {
            ok = false;
            erro = e.what();
        }
        // The result is queued back to the screen's thread, where the widgets are changed; the
        // thread itself touches no widget.
        QMetaObject::invokeMethod(this, [this, ok, erro] { aoAtualizarEstatisticas(ok, erro); },
                                  Qt::QueuedConnection);
    });
}

// Called only on the screen's thread. join waits for the posting thread to finish returning, so
// the next refresh can assign a fresh jthread.
void TfrmGeraArquivoTXT::aoAtualizarEstatisticas(bool ok, const std::string& erro) {
    if (atualizacaoEstatisticas_.joinable()) atualizacaoEstatisticas_.join();
    atualizandoEstatisticas_ = false;
    if (aguardeEstatisticas_) {
        aguardeEstatisticas_->close();
        // Deletes the box through the guarded pointer; the pointer then reads as null.
        delete aguardeEstatisticas_.data();
    }
    if (ok) {
        // Checked again: the line goes only when the base really says so.
        verificarEstatisticas();
        // The success line goes to the status label only when no run is using that label for its
        // own status.
        if (pnlEstatisticas_->isHidden() && !emExecucao_)
            lblStatus_->setText(QString::fromUtf8(textos_tela::ESTATISTICAS_ATUALIZADAS));
    } else {
        lblEstatisticas_->setText(QString::fromUtf8(textos_tela::ESTATISTICAS_FALHA) + q(erro));
        btnAtualizarEstatisticas_->setEnabled(true);
        pnlEstatisticas_->show();
    }
    // Sent on success and on failure, with the outcome.
    emit estatisticasAtualizadas(ok);
}

void TfrmGeraArquivoTXT::FormShow() {
    // Multi-entity mode: the entity selected in the accounting system, on the title panel.
    try {
        const settings::ValoresUsuario v = settings::lerValoresUsuario();
        lblENTIDADE_->clear();
        // The entity label is filled only in multi-entity mode, and only when the user's company
        // code parses as a number and that entity exists. Any exception leaves it empty.
        if (v.multiEntidade()) {
            if (auto n = courttables::inteiroDeTexto(v.empresa))
                if (auto e = sessao_.dm.qrEntidade(*n))
                    lblENTIDADE_->setText(QString::number(e->empresa) + QStringLiteral(". ") + q(e->nome));
        }
    } catch (const std::exception&) {
        lblENTIDADE_->clear();
    }

    try {
        // The year from the client record feeds the title and the period of each month. If reading
        // fails, exercicio_ keeps whatever value it already had.
        exercicio_ = std::string(format::apara(sessao_.dm.qrCliente().mexer));
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, "Atenção", std::string("Não foi possível ler o cadastro do cliente (CADCLI): ") + e.what(),
                          siga::ui::IconeCaixa::Erro);
    }
    pTitulo_->setText(QStringLiteral("S I G A  -  ") + q(exercicio_));
    BtnImportar_->setText(siga::ui::textoTela("Sequência \rde Importação"));

    try {
        const settings::TcmbaParam param(sessao_.instalacao.arquivoTcmbaParam());
        const settings::EntradasGeracao e = param.lerEntradas();
        QSignalBlocker bloqueio(cboMes_);  // opening computes no period
        // An empty saved name leaves the name box as montar created it.
        if (!e.nome.empty()) edNome_->setText(q(e.nome));
        edCPF_->setText(q(e.cpf));
        // findText gives -1 for a type not in the list, which leaves no act type selected.
        cbAto_->setCurrentIndex(cbAto_->findText(q(e.tipo)));
        edCaminho_->setText(q(e.caminho));
        edUnidade_->setText(q(e.unidade));
        // The saved unit counts as already looked up, so leaving its box does not search again
        // while the entity name is shown.
        unidadeConsultada_ = e.unidade;
        edEmpresa_->setText(q(e.codEnt));
        lblNome_->setText(q(e.nomeEnt));
        cboMes_->setCurrentIndex(cboMes_->findText(q(e.periodo)));
        // A date the settings file does not hold as dd/mm/aaaa leaves the box empty.
        evDtInicio_->setData(QDate::fromString(q(e.data), kFormatoData));
        // The option is read only when the file holds a value for it; otherwise the default
        // checked state stays.
        if (!e.cheio.empty()) {
            if (auto cheio = param.lerCheio()) chCheio_->setChecked(*cheio);
        }
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, "Atenção", e.what(), siga::ui::IconeCaixa::Aviso);
    }
    // The error grid starts hidden and appears with the first error of a run.
    mostrarGradeErros(false);
    verificarEstatisticas();
}

// Share of the splitter's height for the status list, taken from PNLERRO in the TCERJ section. For
// example, "60" gives 60, while "0", "99", "150", text, an absent key or a read failure all give
// 70.
int TfrmGeraArquivoTXT::percentualStatus() const {
    try {
        const std::filesystem::path arquivo =
            settings::caminhoDeUtf8(sessao_.instalacao.CAMINHO("D")) / textos_tela::TCERJPARAM;
        const std::string valor(format::apara(settings::ArquivoIni(arquivo).ler("TCERJ", "PNLERRO")));
        // A value that is not a share of the split (absent, "99", not a number) gives 70 %.
        if (valor.empty() || valor == "99") return 70;
        const auto n = courttables::inteiroDeTexto(valor);
        if (!n || *n < 1 || *n > 98) return 70;
        return static_cast<int>(*n);
    } catch (const std::exception&) {
        return 70;
    }
}

bool TfrmGeraArquivoTXT::gradeErrosVisivel() const { return !pnlErros_->isHidden(); }

void TfrmGeraArquivoTXT::mostrarGradeErros(bool mostrar) {
    if (!mostrar) {
        pnlErros_->hide();
        return;
    }
    pnlErros_->show();
    const int p = percentualStatus();
    // The floor of 100 keeps the sizes usable before the splitter has been laid out. For example,
    // a height of 400 at 70 % gives 280 for the list and 120 for the grid.
    const int total = std::max(divisor_->height(), 100);
    divisor_->setSizes({total * p / 100, total * (100 - p) / 100});
}

const LogErros* TfrmGeraArquivoTXT::logErros() const {
    // No log while a run is still writing it, nor before the first run. Afterwards it is the last
    // run's log, kept until the next click replaces geracao_.
    if (emExecucao_ || !geracao_) return nullptr;
    return &geracao_->log();
}

void TfrmGeraArquivoTXT::cboMesChange() {
    const auto periodo = calcularPeriodo(s(cboMes_->currentText()), exercicio_);
    // An unknown month text, or none, clears the period label and leaves the initial-files box as
    // it was.
    if (!periodo) {
        lblPeriodo_->clear();
        return;
    }
    // Choosing a month sets the box to that month's default, replacing whatever the user had
    // ticked.
    chINICIAL_->setChecked(naoExportarIniciaisDoMes(periodo->mes));
    lblPeriodo_->setText(QString::fromUtf8("Período: %1 a %2")
                             .arg(q(periodo->inicio.texto()), q(periodo->fim.texto())));
}

bool TfrmGeraArquivoTXT::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter goes along the chain name, CPF, mandate date, act type, folder, entity, unit.
            QWidget* proximo = nullptr;
            if (o == edNome_) proximo = edCPF_;
            else if (o == edCPF_) proximo = evDtInicio_;
            else if (o == evDtInicio_) proximo = cbAto_;
            else if (o == cbAto_) proximo = edCaminho_;
            else if (o == edCaminho_) proximo = edEmpresa_;
            else if (o == edEmpresa_) proximo = edUnidade_;
            // The unit box has no next input in the chain, so Enter there falls through to the
            // box's own handling.
            if (proximo) {
                proximo->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusOut && o == edUnidade_) {
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        // Losing focus to a popup or to another window, such as the pick list or a message box, is
        // not a real leaving of the box and starts no lookup.
        if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) {
            // After the focus has really moved, so a dialog it opens does not start inside the event.
            // A unit whose entity is already on the screen is not looked up again (the
            // click on "Gerar Arquivos" has just done it).
            QTimer::singleShot(0, this, [this] {
                if (s(edUnidade_->text()) != unidadeConsultada_ || lblNome_->text().isEmpty()) edUnidadeExit();
            });
        }
    }
    // Every event, including those handled above for focus-out, still reaches the base filter;
    // only Enter with a next input is consumed.
    return QWidget::eventFilter(o, e);
}

void TfrmGeraArquivoTXT::edUnidadeExit() {
    // Guards against a second lookup starting while this one's dialogs run their own event loops,
    // and against any lookup during a run.
    if (consultandoUnidade_ || emExecucao_) return;
    const std::string unidade = s(edUnidade_->text());
    // A blank unit clears the entity name and starts no lookup.
    if (format::EM_BRANCO(unidade)) {
        lblNome_->clear();
        return;
    }
    consultandoUnidade_ = true;
    std::optional<EntidadeContabil> e;
    bool falhou = false;
    try {
        // The lookup runs in a transaction of its own on the session's connection, committed once
        // the entity is read.
        database::Transacao t(sessao_.dm.conexao());
        e = entidadeDaUnidade(t, unidade);
        t.commit();
    } catch (const std::exception& x) {
        falhou = true;
        siga::ui::caixaSistema(this, "Atenção", std::string("Não foi possível procurar a entidade: ") + x.what(),
                          siga::ui::IconeCaixa::Erro);
    }
    if (e) {
        lblNome_->setText(q(e->NOME));
        lblNome_->setToolTip(q(e->NOME));
        edEmpresa_->setText(q(e->EMPRESA));
        edUnidade_->setText(q(e->CODAUDESP));
        // Records the unit code as the database returned it; BtnGeraArqClick compares the typed
        // text against this value.
        unidadeConsultada_ = e->CODAUDESP;
    } else if (!falhou) {
        btnEntidadeClick();
    }
    consultandoUnidade_ = false;
}

void TfrmGeraArquivoTXT::btnEntidadeClick() {
    // The unit box loses the focus to the pick list's window: that is no leaving of the
    // box (the focus filter passes over a window change).
    relationships::ui::TfrmPesquisaEmpresas pesquisa(sessao_, this);
    pesquisa.exec();
    // A list closed without a choice changes nothing but the focus.
    if (auto r = pesquisa.escolhida()) {
        const EscolhaEntidade esc = escolherEntidade(EntidadeContabil{r->EMPRESA, r->NOME, r->CODAUDESP});
        edEmpresa_->setText(q(esc.entidade));
        lblNome_->setText(q(esc.nomeEntidade));
        // When the choice gives no unit, its warning, if any, is shown and the unit box keeps what
        // was typed.
        if (esc.unidade) {
            edUnidade_->setText(q(*esc.unidade));
            unidadeConsultada_ = *esc.unidade;
        }
        else if (esc.aviso) siga::ui::caixaSistema(this, mensagens::TITULO, *esc.aviso, siga::ui::IconeCaixa::Aviso);
    }
    edUnidade_->setFocus(Qt::OtherFocusReason);
}

void TfrmGeraArquivoTXT::btnAbrirClick() {
    siga::ui::TfrmOpenDiretorio dlg(edCaminho_->text(), this);
    siga::ui::MOSTRA_MODAL(&dlg);
    const QString p = dlg.pastaEscolhida();
    // Only an existing folder replaces the path. A cancelled dialog gives an empty path, which
    // keeps the old one.
    if (!p.isEmpty() && QFileInfo(p).isDir()) edCaminho_->setText(p);
}

// Copies the inputs as text for the run. An unselected month or act and an empty date become empty
// strings, so the run's own checks see them as missing.
EntradasDigitadas TfrmGeraArquivoTXT::parametrosDaTela() const {
    EntradasDigitadas p;
    p.mes = cboMes_->currentIndex() < 0 ? std::string() : s(cboMes_->currentText());
    p.nome = s(edNome_->text());
    p.cpf = s(edCPF_->text());
    p.dataMandato = evDtInicio_->vazio() ? std::string() : s(evDtInicio_->data().toString(kFormatoData));
    p.tipoAto = cbAto_->currentIndex() < 0 ? std::string() : s(cbAto_->currentText());
    p.pastaSaida = s(edCaminho_->text());
    p.entidade = s(edEmpresa_->text());
    p.nomeEntidade = s(lblNome_->text());
    p.unidade = s(edUnidade_->text());
    p.somentePreenchidos = chCheio_->isChecked();
    return p;
}

void TfrmGeraArquivoTXT::BtnGeraArqClick() {
    if (emExecucao_ || encerrando_) return;  // a run never starts inside another
    // The mandate date typed and not yet taken (the click took the focus from its box).
    if (!evDtInicio_->verificar()) return;
    // A unit typed and not yet looked up (the click took the focus from its box): the
    // entity is found first, as leaving the box does; the run starts only for a unit
    // whose entity is known.
    const std::string unidade = s(edUnidade_->text());
    if (!format::EM_BRANCO(unidade) && unidade != unidadeConsultada_) {
        edUnidadeExit();
        // The lookup failed, or it opened the pick list and nothing was chosen: the typed unit
        // still differs from the one looked up, so no run starts.
        if (s(edUnidade_->text()) != unidadeConsultada_) return;
    }
    // Refreshes the period shown for the month in the box before the inputs are read.
    cboMesChange();
    const EntradasDigitadas p = parametrosDaTela();
    // The requested folder is held until the run says it has begun; only then does it become the
    // folder the status list opens files from.
    pastaSaidaPedida_ = p.pastaSaida;

    AmbienteGeracao amb;
    try {
        // The environment is built on the screen's thread. A failure here leaves every flag and
        // button untouched.
        amb = ambienteDaInstalacao(sessao_.instalacao, sessao_.dm);
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, mensagens::TITULO, e.what(), siga::ui::IconeCaixa::Erro);
        return;
    }
    amb.relogio = relogio_;

    // Until the checks have passed nothing of the last run goes: a refused run changes
    // nothing but the focus and its message (aoIniciar clears the screen).
    emExecucao_ = true;
    iniciada_ = false;
    // Each run gets a new number, which caixaDaExecucao compares to spot an answer meant for a run
    // that has already ended.
    ++execucaoAtual_;
    // Kept so that a run refused by its checks can put the error button back as it was.
    visualizarAntes_ = btnVisualizar_->isEnabled();
    btnGeraArq_->setEnabled(false);
    btnVisualizar_->setEnabled(false);
    BitParar_->setEnabled(true);

    // geracao_, and the log it holds, is replaced only now. The previous thread was joined in
    // aoTerminar before emExecucao_ went false.
    geracao_ = std::make_unique<GeracaoTxt>(std::move(amb), *frente_);
    GeracaoTxt* g = geracao_.get();
    FrenteTela* frente = frente_;
    // The thread gets its own copy of the inputs and a raw pointer to geracao_. That object stays
    // alive until the next click, which cannot come before this run's aoTerminar.
    execucao_ = std::jthread([this, g, frente, p](std::stop_token parada) {
        ResultadoGeracao r = g->gerar(p, parada);
        // Queued with frente as context, the result arrives after every report the same run posted
        // to that object before it.
        QMetaObject::invokeMethod(frente, [this, r] { aoTerminar(r); }, Qt::QueuedConnection);
    });
}

// Reached only when the run reports it has begun, meaning its checks passed; only then is the
// previous run's output cleared.
void TfrmGeraArquivoTXT::aoIniciar() {
    iniciada_ = true;
    pastaSaidaExecucao_ = pastaSaidaPedida_;
    btnVisualizar_->hide();
    modeloStatus_->limpar();
    modeloErros_->limpar();
    mostrarGradeErros(false);
    lblStatus_->clear();
    // A cancel pressed before the start is shown now, because BitPararClick shows the text only
    // for a run that has begun.
    if (execucao_.joinable() && execucao_.get_stop_token().stop_requested())
        lblStatus_->setText(QString::fromUtf8(textos_tela::CANCELANDO));
    GParte_->setValue(0);
    GTodos_->setValue(0);
    // Polling starts with the run's first report and stops in aoTerminar.
    timerProgresso_->start();
}

void TfrmGeraArquivoTXT::BitPararClick() {
    // Only asks the thread to stop; emExecucao_ stays true until aoTerminar has joined it.
    if (!emExecucao_) return;
    execucao_.request_stop();
    BitParar_->setEnabled(false);
    if (fecharAoTerminar_) {
        // The screen closes once the run has stopped: nothing else to press meanwhile.
        btnVisualizar_->setEnabled(false);
        btnGeraArq_->setEnabled(false);
    } else {
        // The error button is enabled at once, so the errors found so far can be viewed while the
        // run winds down.
        btnVisualizar_->setEnabled(true);
        if (modeloErros_->rowCount() > 0) btnVisualizar_->show();
    }
    // Before the run has begun, aoIniciar puts up the cancelling text when it clears the line.
    if (iniciada_) lblStatus_->setText(QString::fromUtf8(textos_tela::CANCELANDO));
}

// Closes without a question. Pending messages are dropped and an open closing question is
// rejected. With a run going, the close waits for aoTerminar through fecharAoTerminar_.
void TfrmGeraArquivoTXT::encerrarSemPerguntar() {
    encerrando_ = true;
    frente_->encerrar();  // a question of the run gets its default answer
    filaMensagens_.clear();
    if (caixaExecucao_) caixaExecucao_->reject();
    if (emExecucao_) {
        fecharAoTerminar_ = true;
        BitPararClick();
        return;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// Asks a question tied to the current run and returns the pressed button's index. It returns -1
// when the box was rejected or when the run ended or was replaced meanwhile.
int TfrmGeraArquivoTXT::caixaDaExecucao(const QString& titulo, const QString& texto, const QStringList& botoes,
                                        int padrao) {
    const unsigned execucao = execucaoAtual_;
    const bool outra = caixaAberta_;
    caixaAberta_ = true;
    int r = -1;
    // With a responder installed, the question goes through the shared helper. Otherwise a
    // QMessageBox is made and kept in caixaExecucao_, so a question from the run or aoTerminar can
    // reject it.
    if (siga::ui::temRespondedor()) {
        r = siga::ui::caixaMensagem(this, titulo, texto, siga::ui::IconeCaixa::Pergunta, botoes, padrao);
    } else {
        auto* caixa = new QMessageBox(QMessageBox::Question, titulo, texto, QMessageBox::NoButton, this);
        caixaExecucao_ = caixa;
        std::vector<QPushButton*> lista;
        // Every button gets the same role; the answer is found by which button was clicked, not by
        // role.
        for (const QString& b : botoes) lista.push_back(caixa->addButton(b, QMessageBox::AcceptRole));
        if (padrao >= 0 && padrao < static_cast<int>(lista.size()))
            caixa->setDefaultButton(lista[static_cast<std::size_t>(padrao)]);
        caixa->exec();
        // A rejected box has no clicked button among these, so r stays -1.
        for (std::size_t i = 0; i < lista.size(); ++i)
            if (caixa->clickedButton() == lista[i]) r = static_cast<int>(i);
        // Deleted here, once exec has returned.
        delete caixa;
    }
    caixaAberta_ = outra;
    if (!caixaAberta_) QTimer::singleShot(0, this, &TfrmGeraArquivoTXT::mostrarProximaMensagem);
    // The run it was raised for has ended meanwhile: the answer is for nothing.
    if (!emExecucao_ || execucao != execucaoAtual_) return -1;
    return r;
}

void TfrmGeraArquivoTXT::mostrarMensagem(const Mensagem& m) {
    // A screen closing after its run has nobody to tell.
    if (encerrando_ || fecharAoTerminar_) return;
    filaMensagens_.push_back(m);
    mostrarProximaMensagem();
}

// One box at a time, in the order the run gave them: a message that arrives while a box
// is open waits for it to close.
void TfrmGeraArquivoTXT::mostrarProximaMensagem() {
    // Question boxes set the same flag. While any box is up the queue waits, and whatever closes
    // that box posts a new call to this function.
    while (!caixaAberta_ && !filaMensagens_.empty()) {
        const Mensagem m = filaMensagens_.front();
        filaMensagens_.pop_front();
        caixaAberta_ = true;
        siga::ui::caixaMensagem(this, siga::ui::textoTela(m.titulo), siga::ui::textoTela(m.texto), icone(m.icone));
        caixaAberta_ = false;
        // Focus goes to the input the message is about, after its box has closed.
        focar(m.foco);
    }
}

void TfrmGeraArquivoTXT::focar(Entrada e) {
    switch (e) {
        case Entrada::Mes: cboMes_->setFocus(); break;
        case Entrada::Nome: edNome_->setFocus(); break;
        case Entrada::Cpf: edCPF_->setFocus(); break;
        case Entrada::DataMandato: evDtInicio_->setFocus(); break;
        case Entrada::Caminho: edCaminho_->setFocus(); break;
        case Entrada::Entidade: edEmpresa_->setFocus(); break;
        case Entrada::Unidade: edUnidade_->setFocus(); break;
        case Entrada::Nenhuma: break;
    }
}

void TfrmGeraArquivoTXT::atualizarProgresso() {
    const Progresso p = frente_->progressoAtual();
    // The general bar's maximum is at least 1 and its value is capped at that maximum, so 0 of 0
    // shows as an empty bar.
    GTodos_->setMaximum(std::max(1, p.maximoGeral));
    GTodos_->setValue(std::min(p.posicaoGeral, std::max(1, p.maximoGeral)));
    // With a known size, the file bar shows "v de m". Without one, its maximum follows the count,
    // so it shows full with the number of lines; for example, 250 lines gives 250 of 250.
    if (p.maximoArquivo > 0) {
        GParte_->setMaximum(p.maximoArquivo);
        GParte_->setFormat(QStringLiteral("%v de %m"));
        GParte_->setValue(std::min(p.posicaoArquivo, p.maximoArquivo));
    } else {
        GParte_->setMaximum(std::max(1, p.posicaoArquivo));
        GParte_->setFormat(p.posicaoArquivo > 0 ? QStringLiteral("%v linhas") : QString());
        GParte_->setValue(p.posicaoArquivo);
    }
}

void TfrmGeraArquivoTXT::aoTerminar(const ResultadoGeracao& r) {
    // The thread posted this call as its last act, so the join waits only for it to return.
    if (execucao_.joinable()) execucao_.join();
    // From here a new click may start a run; the flag is cleared only after the join, so two
    // threads never share execucao_.
    emExecucao_ = false;
    // The closing question was about this run: it goes with it.
    if (caixaExecucao_) caixaExecucao_->reject();
    timerProgresso_->stop();
    BitParar_->setEnabled(false);
    btnGeraArq_->setEnabled(true);
    if (!iniciada_) {
        // Refused by its checks (or stopped before it began): the screen is as it was.
        btnVisualizar_->setEnabled(visualizarAntes_);
    } else {
        GParte_->setMaximum(100);
        GParte_->setValue(0);
        GParte_->setFormat(QString());
        GTodos_->setValue(0);
        lblStatus_->clear();
        // The grid shows the run's log as it ended (the rows came one by one while it ran).
        if (geracao_ && static_cast<std::size_t>(modeloErros_->rowCount()) != geracao_->log().tamanho())
            modeloErros_->definir(geracao_->log().linhas());
        const bool comErros = modeloErros_->rowCount() > 0;
        if (comErros && !gradeErrosVisivel()) mostrarGradeErros(true);
        btnVisualizar_->setEnabled(true);
        btnVisualizar_->setVisible(comErros);
    }
    // The outcome goes out as its integer value, for refused and cancelled runs alike.
    emit execucaoTerminou(static_cast<int>(r.desfecho));
    if (fecharAoTerminar_) {
        // The frame of the child window goes with the screen (closing only the screen
        // would leave it empty on the main window).
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    }
}

void TfrmGeraArquivoTXT::btnVisualizarClick() {
    CabecalhoRelatorio cab;
    {
        // The header is read in a transaction under a wait box, which closes at the end of this
        // block, before the report opens.
        siga::ui::Tfrmaguarde aguarde(window());
        aguarde.mostrar();
        try {
            database::Transacao t(sessao_.dm.conexao());
            cab = lerCabecalhoRelatorio(t);
            t.commit();
        } catch (const std::exception& e) {
            aguarde.close();
            siga::ui::caixaSistema(this, mensagens::TITULO,
                              std::string("Não foi possível ler o cadastro do cliente (CADCLI): ") + e.what(),
                              siga::ui::IconeCaixa::Erro);
            return;
        }
    }
    // The report takes the grid's rows as they are now.
    visualizarRelatorioErros(this, cab, modeloErros_->linhas());
}

void TfrmGeraArquivoTXT::BtnImportarClick() {
    // Loads the PPA actions in one transaction, committed only if the load throws nothing; the
    // success box appears only after the commit.
    try {
        database::Transacao t(sessao_.dm.conexao());
        ListasPpa listas(t);
        listas.CARREGA_ACOES_PPA();
        t.commit();
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, mensagens::TITULO, e.what(), siga::ui::IconeCaixa::Erro);
        return;
    }
    siga::ui::caixaSistema(this, "", textos_tela::SEQUENCIA_OK, siga::ui::IconeCaixa::Nenhum);
}

void TfrmGeraArquivoTXT::mostrarStatus(const QString& texto) { lblStatus_->setText(texto); }

void TfrmGeraArquivoTXT::btnCompararClick() {
    // A run still writing its files has nothing whole to compare yet.
    if (emExecucao_) {
        lblStatus_->setText(QString::fromUtf8(textos_tela::COMPARAR_DURANTE_GERACAO));
        return;
    }
    // The folder compared is the one in the box, trimmed, which may differ from the last run's
    // folder.
    abrirComparacao(this, edCaminho_->text().trimmed());
}

void TfrmGeraArquivoTXT::grdErrosDblClick(int linha) {
    if (linha < 0 || linha >= modeloErros_->rowCount()) return;
    // The relationship screens change what the run is reading: they wait for its end.
    if (emExecucao_) {
        lblStatus_->setText(QString::fromUtf8(textos_tela::CORRECAO_DURANTE_GERACAO));
        return;
    }
    const LinhaErro& l = modeloErros_->linhas()[static_cast<std::size_t>(linha)];
    // correcaoDoErro picks the screen that fixes this error. Without one, the status line explains
    // why.
    const Correcao c = correcaoDoErro(l);
    if (c.tela == TelaCorrecao::Nenhuma) {
        lblStatus_->setText(q(textoSemTelaCorrecao(l)));
        return;
    }
    lblStatus_->setText(QString::fromUtf8("Abrindo ") + q(nomeTelaCorrecao(c.tela)) + QStringLiteral("..."));
    // The handler of correcaoPedida receives the correction and the entity typed, trimmed.
    emit correcaoPedida(c, edEmpresa_->text().trimmed());
}

void TfrmGeraArquivoTXT::lstStatusDblClick(int linha) {
    if (linha < 0 || linha >= modeloStatus_->rowCount()) return;
    const LinhaStatus& l = modeloStatus_->linhas()[static_cast<std::size_t>(linha)];
    std::string programa;
    try {
        programa = settings::TcmbaParam(sessao_.instalacao.arquivoTcmbaParam()).lerBlocoNotas();
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, mensagens::TITULO, e.what(), siga::ui::IconeCaixa::Aviso);
        return;
    }
    if (format::EM_BRANCO(programa)) {
        siga::ui::caixaSistema(this, mensagens::TITULO, textos_tela::EDITOR_NAO_DEFINIDO);
        return;
    }
    const QString prog = q(std::string(format::apara(programa)));
    if (!QFileInfo(prog).isFile()) {
        siga::ui::caixaSistema(this, mensagens::TITULO, std::string(textos_tela::EDITOR_NAO_ENCONTRADO) + s(prog),
                          siga::ui::IconeCaixa::Aviso);
        return;
    }
    // A row's own path wins when set. Otherwise the file name is joined to the folder of the last
    // run that began, or to the box's folder before any run.
    const std::string pasta = pastaSaidaExecucao_.empty() ? s(edCaminho_->text()) : pastaSaidaExecucao_;
    const std::string arquivo =
        l.caminho.empty() ? settings::utf8DeCaminho(settings::caminhoDeUtf8(pasta) / settings::caminhoDeUtf8(l.nomeArquivo))
                          : l.caminho;
    // The file goes as the only argument, with native separators.
    if (!siga::ui::EXECUTA_PROGRAMA(prog, {QDir::toNativeSeparators(q(arquivo))}))
        siga::ui::caixaSistema(this, mensagens::TITULO, std::string(textos_tela::EDITOR_NAO_INICIADO) + s(prog),
                          siga::ui::IconeCaixa::Aviso);
}

void TfrmGeraArquivoTXT::gravarCheio() {
    try {
        settings::TcmbaParam(sessao_.instalacao.arquivoTcmbaParam()).gravarCheio(chCheio_->isChecked());
    } catch (const std::exception&) {
        // The screen closes anyway; the option is only a preference.
    }
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent* e) {
    if (emExecucao_) {
        e->ignore();
        if (fecharAoTerminar_ || encerrando_ || caixaExecucao_) return;  // asked already
        // Button 1, "Não", is the default. Any result other than 0, including -1 for a rejected
        // box or a run that ended meanwhile, leaves the screen open.
        const int r = caixaDaExecucao(QString::fromUtf8(mensagens::TITULO),
                                      siga::ui::textoTela(textos_tela::FECHAR_EM_EXECUCAO),
                                      {QStringLiteral("Sim"), QString::fromUtf8("Não")}, 1);
        if (r == 0) {
            // "Sim": the screen says it is cancelling, and closes once the run has stopped.
            fecharAoTerminar_ = true;
            filaMensagens_.clear();
            BitPararClick();
        }
        return;
    }
    // With no run going, the option is saved, the close is accepted and fechada is emitted.
    gravarCheio();
    e->accept();
    emit fechada();
}

}  // namespace siga::generation::ui
