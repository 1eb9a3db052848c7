/*
 * Runs a batch generation screen: the user checks management units, picks a range of months, an
 * output folder and the responsible official, and each unit-month is generated in turn on a worker
 * thread. Generate builds a PedidoLote, fills the table with one waiting row per unit-month, and
 * starts a GeracaoLote on a std::jthread. FrenteLoteTela receives the batch's reports on that
 * thread and queues them to the screen's handlers, which fill the row's outcome; progress goes the
 * other way, through atomics read by a 100 ms timer. A final queued call to aoTerminar joins the
 * thread, takes the batch's own result list as final, re-enables the inputs and emits
 * loteTerminou. Closing while a batch runs asks once, then cancels and closes when the batch ends.
 */
#include "generation/ui/geracao_lote.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/abrir_diretorio.h"
#include "ui/aguarde.h"
#include "ui/campo_data.h"
#include "ui/mensagens.h"
#include "ui/modal.h"
#include "generation/cabecalho_relatorio.h"
#include "generation/ui/partes_tela.h"
#include "generation/ui/visualizar_erros.h"
#include "settings/caminhos_utf8.h"
#include "settings/tcmbaparam.h"

namespace siga::generation::ui {

namespace {

// Short conversions between std::string and QString; q and s treat the std::string as UTF-8, and u
// reads a UTF-8 C string.
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }
QString u(const char* t) { return QString::fromUtf8(t); }

// The same pattern both reads the saved mandate date and writes the chosen date into the request,
// so the two stay in the same form.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// A refusal's or failure's text on one line of the table ("\r" breaks become spaces).
QString umaLinha(const std::string& texto) {
    QString t = q(texto);
    // "\r\n" is replaced before the lone breaks, and simplified() then trims the ends and
    // collapses runs of whitespace; for example "a\r\nb\n  c" becomes "a b c".
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QChar('\r'), QChar(' '));
    t.replace(QChar('\n'), QChar(' '));
    return t.simplified();
}

}  // namespace

// The screen as the batch's front end: every report is copied into a call queued to the
// screen's thread; a question of a unit-month's run blocks the batch until it is
// answered; the progress of the unit-month running is a set of numbers read on repaint.
class FrenteLoteTela : public QObject, public FrenteLote {
public:
    // The screen-side handlers, each run on the screen's thread; perguntar returns the index of
    // the option chosen.
    struct Destino {
        std::function<void(std::size_t)> iniciada;
        std::function<void(std::string)> rotulo;
        std::function<void(std::size_t, ResultadoUnidadeMes)> concluida;
        std::function<std::size_t(const Pergunta&)> perguntar;
    };
    FrenteLoteTela(Destino d, QObject* pai) : QObject(pai), destino_(std::move(d)) {}

    // Once set, any later question returns its default at once without showing a box.
    void encerrar() { encerrando_ = true; }
    // Each of the four numbers is read atomically on its own, so they are not taken as one
    // snapshot; the timer calls this on every tick.
    Progresso progressoAtual() const {
        return Progresso{posArquivo_.load(), maxArquivo_.load(), posGeral_.load(), maxGeral_.load()};
    }

    // Runs on the batch's thread: zeroing the progress first keeps the bar from showing the
    // previous unit-month's figures before the first report of the new one.
    void unidadeMesIniciada(std::size_t indice, std::size_t, const UnidadeLote&, const Mes&) override {
        posArquivo_ = maxArquivo_ = posGeral_ = maxGeral_ = 0;
        postar([this, indice] { destino_.iniciada(indice); });
    }
    void unidadeMesConcluida(std::size_t indice, const ResultadoUnidadeMes& r) override {
        // The result is captured by value, because the reference passed in does not outlive this
        // call, while the queued call runs later.
        postar([this, indice, r] { destino_.concluida(indice, r); });
    }
    // The unit-month's own messages (its end, its refusal) are its row's outcome: no box
    // per unit-month.
    void mensagem(Mensagem) override {}
    // If the batch is already closing, the default is returned without asking. From the worker
    // thread the call blocks until the screen answers, so capturing resposta by reference is
    // sound; on the screen's own thread the question is asked directly, because a blocking queued
    // call to one's own thread would never return. encerrando_ is checked again inside, since it
    // can be set while the call waits in the queue.
    std::size_t perguntar(Pergunta p) override {
        if (encerrando_) return p.padrao;
        std::size_t resposta = p.padrao;
        auto pergunta = [&] {
            if (!encerrando_) resposta = destino_.perguntar(p);
        };
        if (QThread::currentThread() == thread()) pergunta();
        else QMetaObject::invokeMethod(this, pergunta, Qt::BlockingQueuedConnection);
        return resposta;
    }
    void rotuloStatus(std::string r) override {
        // The label is moved into the call, so the queued copy owns its text.
        postar([this, r = std::move(r)] { destino_.rotulo(r); });
    }
    // Only stores the numbers; nothing is posted, so frequent reports cost no queued calls.
    void progresso(Progresso p) override {
        posArquivo_ = p.posicaoArquivo;
        maxArquivo_ = p.maximoArquivo;
        posGeral_ = p.posicaoGeral;
        maxGeral_ = p.maximoGeral;
    }

private:
    // Every report goes through here: a queued call to this object runs on the thread it lives on
    // (the screen's), whatever thread posts it.
    template <class F>
    void postar(F f) {
        QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
    }
    Destino destino_;
    std::atomic<bool> encerrando_{false};
    std::atomic<int> posArquivo_{0}, maxArquivo_{0}, posGeral_{0}, maxGeral_{0};
};

// Builds the widgets first, because the handlers and carregar fill them; frente_ is a child of
// this widget, and the batch reports through it. carregar runs last, once the widgets exist.
TfrmGeracaoLote::TfrmGeracaoLote(siga::ui::Sessao& sessao, QWidget* pai)
    : QWidget(pai), sessao_(sessao), relogio_(relogioDoSistema) {
    setObjectName(QStringLiteral("frmGeracaoLote"));
    setWindowTitle(u(textos_lote::CAPTION));
    montar();

    FrenteLoteTela::Destino d;
    d.iniciada = [this](std::size_t i) { aoIniciarUnidadeMes(i); };
    d.rotulo = [this](const std::string& r) { aoRotulo(r); };
    d.concluida = [this](std::size_t i, const ResultadoUnidadeMes& r) { aoConcluirUnidadeMes(i, r); };
    // The index the box returns is checked against the options: a value of -1, or one past the
    // list, gives the question's default; for example, with 2 options a result of 2 returns
    // padrao.
    d.perguntar = [this](const Pergunta& p) -> std::size_t {
        // The run waits for this answer: the closing question gives way to it.
        if (caixaFechar_) caixaFechar_->reject();
        QStringList botoes;
        for (const auto& o : p.opcoes) botoes << q(o);
        const int r = siga::ui::caixaMensagem(this, siga::ui::textoTela(p.titulo), siga::ui::textoTela(p.texto),
                                              siga::ui::IconeCaixa::Pergunta, botoes, static_cast<int>(p.padrao));
        return r < 0 || r >= static_cast<int>(p.opcoes.size()) ? p.padrao : static_cast<std::size_t>(r);
    };
    // Owned by this widget through the QObject parent, so it lives as long as the screen does.
    frente_ = new FrenteLoteTela(std::move(d), this);

    carregar();
}

// The front end is told to close before the stop is requested, so any question the batch asks
// during the join returns its default.
TfrmGeracaoLote::~TfrmGeracaoLote() {
    // A batch still going (the program is ending): told to stop and awaited, its
    // questions answered with their defaults.
    frente_->encerrar();
    if (execucao_.joinable()) {
        execucao_.request_stop();
        execucao_.join();
    }
}

void TfrmGeracaoLote::montar() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    const PainelTitulo topo = painelTitulo(this, u(textos_lote::TITULO));
    raiz->addWidget(topo.painel);

    QVBoxLayout* lc = nullptr;
    // corpoRolavel sets lc through its reference parameter; lc stays null until that call.
    QWidget* corpo = corpoRolavel(this, raiz, lc);

    auto* entradas = new QHBoxLayout;
    lc->addLayout(entradas);

    // Units
    auto* gUni = new QGroupBox(u(" Unidades Gestoras: "), corpo);
    auto* lu = new QVBoxLayout(gUni);
    lstUnidades_ = new QListWidget(gUni);
    lstUnidades_->setObjectName(QStringLiteral("lstUnidades"));
    lstUnidades_->setMinimumWidth(260);
    lstUnidades_->setMinimumHeight(90);
    lu->addWidget(lstUnidades_, 1);
    auto* lm = new QHBoxLayout;
    btnMarcarTodas_ = new QPushButton(u("&Marcar todas"), gUni);
    btnMarcarTodas_->setObjectName(QStringLiteral("btnMarcarTodas"));
    btnDesmarcarTodas_ = new QPushButton(u("Desmarcar t&odas"), gUni);
    btnDesmarcarTodas_->setObjectName(QStringLiteral("btnDesmarcarTodas"));
    lm->addWidget(btnMarcarTodas_);
    lm->addWidget(btnDesmarcarTodas_);
    lm->addStretch();
    lu->addLayout(lm);
    entradas->addWidget(gUni, 1);

    auto* colDir = new QVBoxLayout;
    entradas->addLayout(colDir, 1);

    // Months and folder
    auto* linha1 = new QHBoxLayout;
    auto* gMes = new QGroupBox(u(" Meses: "), corpo);
    auto* lmes = new QHBoxLayout(gMes);
    cboMesDe_ = new QComboBox(gMes);
    cboMesDe_->setObjectName(QStringLiteral("cboMesDe"));
    cboMesAte_ = new QComboBox(gMes);
    cboMesAte_->setObjectName(QStringLiteral("cboMesAte"));
    for (QComboBox* c : {cboMesDe_, cboMesAte_}) {
        for (const auto& m : MESES()) c->addItem(q(m));
        // No month is chosen at the start, which btnGerarClick refuses; carregar may set one from
        // the saved entries.
        c->setCurrentIndex(-1);
    }
    auto* rotDe = new QLabel(u("&De:"), gMes);
    rotDe->setBuddy(cboMesDe_);
    auto* rotAte = new QLabel(u("Até:"), gMes);
    rotAte->setBuddy(cboMesAte_);
    lmes->addWidget(rotDe);
    lmes->addWidget(cboMesDe_, 1);
    lmes->addWidget(rotAte);
    lmes->addWidget(cboMesAte_, 1);
    linha1->addWidget(gMes, 1);
    colDir->addLayout(linha1);

    auto* gCam = new QGroupBox(u(" Salvar em (uma pasta por unidade e mês): "), corpo);
    auto* lcam = new QHBoxLayout(gCam);
    edCaminho_ = new QLineEdit(gCam);
    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir_ = new QToolButton(gCam);
    btnAbrir_->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnAbrir_->setToolTip(u("Escolher a pasta onde as pastas das unidades são gravadas"));
    lcam->addWidget(edCaminho_, 1);
    lcam->addWidget(btnAbrir_);
    colDir->addWidget(gCam);

    // Responsible official
    const GrupoResponsavel resp =
        grupoResponsavel(corpo, "&Nome do Secretário Municipal Responsável:", "CP&F: (99999999999)");
    edNome_ = resp.nome;
    edCPF_ = resp.cpf;
    evDtInicio_ = resp.inicioMandato;
    cbAto_ = resp.tipoAto;
    auto* gResp = resp.grupo;
    colDir->addWidget(gResp);
    chCheio_ = new QCheckBox(u(OPCAO_SOMENTE_PREENCHIDOS), corpo);
    chCheio_->setObjectName(QStringLiteral("chCheio"));
    // Checked by default; carregar changes it only when a saved value is found.
    chCheio_->setChecked(true);
    colDir->addWidget(chCheio_);
    colDir->addStretch();

    // Buttons
    auto* botoes = new QHBoxLayout;
    btnGerar_ = new QPushButton(u("&Gerar"), corpo);
    btnGerar_->setObjectName(QStringLiteral("btnGerar"));
    btnGerar_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    btnGerar_->setMinimumHeight(34);
    btnCancelar_ = new QPushButton(u("&Cancelar"), corpo);
    btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    // Enabled only while a batch runs.
    btnCancelar_->setEnabled(false);
    btnAbrirPasta_ = new QPushButton(u("Abrir &pasta"), corpo);
    btnAbrirPasta_->setObjectName(QStringLiteral("btnAbrirPasta"));
    btnAbrirPasta_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnAbrirPasta_->setToolTip(u("Abre a pasta da unidade e mês da linha escolhida (duplo clique na linha)"));
    btnVisualizar_ = new QPushButton(u("&Visualizar Erros"), corpo);
    btnVisualizar_->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    btnVisualizar_->setToolTip(u("O relatório de erros da unidade e mês da linha escolhida"));
    for (auto* b : {btnGerar_, btnCancelar_, btnAbrirPasta_, btnVisualizar_}) {
        // No button is made auto-default, so Enter in a field presses none of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    lc->addLayout(botoes);

    // One row per unit-month: waiting, running, then its outcome.
    grdLote_ = new QTableWidget(0, Colunas, corpo);
    grdLote_->setObjectName(QStringLiteral("grdLote"));
    // The figures' captions on two lines, so the unit and the outcome keep the width even
    // at 1024x768.
    grdLote_->setHorizontalHeaderLabels({u("Unidade"), u("Mês"), u("Arquivos\ngravados"), u("Arquivos\nsem dados"),
                                         u("Linhas\nde erro"), u("Resultado")});
    grdLote_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLote_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLote_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLote_->setAlternatingRowColors(true);
    grdLote_->setWordWrap(false);
    grdLote_->verticalHeader()->hide();
    // The row height follows the font, with 6 pixels added as margin.
    grdLote_->verticalHeader()->setDefaultSectionSize(grdLote_->fontMetrics().height() + 6);
    QHeaderView* cab = grdLote_->horizontalHeader();
    cab->setHighlightSections(false);  // a bold caption would not fit its column
    // The unit and the outcome share what the figures leave.
    cab->setSectionResizeMode(ColUnidade, QHeaderView::Stretch);
    cab->setSectionResizeMode(ColResultado, QHeaderView::Stretch);
    grdLote_->setColumnWidth(ColMes, 105);
    // The figure columns are as wide as "sem dados", the widest line of their captions, plus 18
    // pixels for the cell's margins.
    const int numero = grdLote_->fontMetrics().horizontalAdvance(QStringLiteral("sem dados")) + 18;
    for (int c : {ColGravados, ColSemDados, ColLinhasErro}) grdLote_->setColumnWidth(c, numero);
    grdLote_->setMinimumHeight(160);
    lc->addWidget(grdLote_, 1);

    auto* rodape = new QGridLayout;
    lblStatus_ = new QLabel(corpo);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setWordWrap(true);
    QFont fs = lblStatus_->font();
    fs.setBold(true);
    lblStatus_->setFont(fs);
    GParte_ = new QProgressBar(corpo);
    GParte_->setObjectName(QStringLiteral("GParte"));
    GParte_->setValue(0);
    GTodos_ = new QProgressBar(corpo);
    GTodos_->setObjectName(QStringLiteral("GTodos"));
    GTodos_->setFormat(QString());  // "%v de %m" once a batch has its rows
    GTodos_->setValue(0);
    rodape->addWidget(lblStatus_, 0, 0, 1, 2);
    rodape->addWidget(new QLabel(u("Unidade e mês:"), corpo), 1, 0);
    rodape->addWidget(GParte_, 1, 1);
    rodape->addWidget(new QLabel(u("Lote:"), corpo), 2, 0);
    rodape->addWidget(GTodos_, 2, 1);
    lc->addLayout(rodape);

    timerProgresso_ = new QTimer(this);
    // Started when a batch starts and stopped in aoTerminar; each tick reads the numbers the batch
    // last stored.
    timerProgresso_->setInterval(100);
    connect(timerProgresso_, &QTimer::timeout, this, &TfrmGeracaoLote::atualizarProgresso);

    connect(btnMarcarTodas_, &QPushButton::clicked, this, [this] { marcarTodas(true); });
    connect(btnDesmarcarTodas_, &QPushButton::clicked, this, [this] { marcarTodas(false); });
    connect(btnAbrir_, &QToolButton::clicked, this, &TfrmGeracaoLote::btnAbrirClick);
    connect(btnGerar_, &QPushButton::clicked, this, &TfrmGeracaoLote::btnGerarClick);
    connect(btnCancelar_, &QPushButton::clicked, this, &TfrmGeracaoLote::btnCancelarClick);
    connect(btnAbrirPasta_, &QPushButton::clicked, this, [this] { abrirPastaDaLinha(linhaSelecionada()); });
    connect(btnVisualizar_, &QPushButton::clicked, this, [this] { visualizarErrosDaLinha(linhaSelecionada()); });
    // "activated" is the double-click and Enter both.
    connect(grdLote_, &QTableWidget::activated, this, [this](const QModelIndex& i) { abrirPastaDaLinha(i.row()); });
    // A new selection updates the row's buttons and, after a run, the status line.
    connect(grdLote_, &QTableWidget::itemSelectionChanged, this, &TfrmGeracaoLote::atualizarBotoesDaLinha);

    setTabOrder(lstUnidades_, btnMarcarTodas_);
    setTabOrder(btnMarcarTodas_, btnDesmarcarTodas_);
    setTabOrder(btnDesmarcarTodas_, cboMesDe_);
    setTabOrder(cboMesDe_, cboMesAte_);
    setTabOrder(cboMesAte_, edCaminho_);
    setTabOrder(edCaminho_, btnAbrir_);
    setTabOrder(btnAbrir_, edNome_);
    setTabOrder(edNome_, edCPF_);
    setTabOrder(edCPF_, evDtInicio_);
    setTabOrder(evDtInicio_, cbAto_);
    setTabOrder(cbAto_, chCheio_);
    setTabOrder(chCheio_, btnGerar_);
    setTabOrder(btnGerar_, btnCancelar_);
    setTabOrder(btnCancelar_, btnAbrirPasta_);
    setTabOrder(btnAbrirPasta_, btnVisualizar_);
    setTabOrder(btnVisualizar_, grdLote_);
    // No row has a result yet, so both row buttons start disabled.
    atualizarBotoesDaLinha();
}

// Units are read in one transaction; if the read fails the error is shown and the list holds only
// what unidades_ already had, so the screen still opens.
void TfrmGeracaoLote::carregar() {
    try {
        database::Transacao t(sessao_.dm.conexao());
        unidades_ = unidadesDoLote(t);
        t.commit();
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, "Atenção",
                               std::string("Não foi possível ler as unidades gestoras (TABEMPRESA): ") + e.what(),
                               siga::ui::IconeCaixa::Erro);
    }
    for (const UnidadeLote& un : unidades_) {
        auto* item = new QListWidgetItem(q(un.unidade) + QStringLiteral(" - ") + q(un.nomeEntidade), lstUnidades_);
        // Items can be checked but not edited; every unit starts checked.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setToolTip(u("Entidade contábil %1").arg(q(un.entidade)));
    }
    // The first unit current for the keyboard (space checks it), none shown as chosen.
    if (lstUnidades_->count() > 0) lstUnidades_->setCurrentRow(0, QItemSelectionModel::NoUpdate);

    // What the generation screen last ran with; read only: a batch leaves it as it was.
    try {
        const settings::TcmbaParam param(sessao_.instalacao.arquivoTcmbaParam());
        const settings::EntradasGeracao e = param.lerEntradas();
        edNome_->setText(q(e.nome));
        edCPF_->setText(q(e.cpf));
        // findText gives -1 for a text not in the list, which leaves the combo with no choice.
        cbAto_->setCurrentIndex(cbAto_->findText(q(e.tipo)));
        edCaminho_->setText(q(e.caminho));
        const int mes = cboMesDe_->findText(q(e.periodo));
        // Both ends get the saved month, so the default batch is one month; a saved period not in
        // the list leaves both empty.
        cboMesDe_->setCurrentIndex(mes);
        cboMesAte_->setCurrentIndex(mes);
        evDtInicio_->setData(QDate::fromString(q(e.data), kFormatoData));
        // The checkbox keeps its default unless the saved entry is non-empty and lerCheio yields a
        // value.
        if (!e.cheio.empty()) {
            if (auto cheio = param.lerCheio()) chCheio_->setChecked(*cheio);
        }
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, "Atenção", e.what(), siga::ui::IconeCaixa::Aviso);
    }
}

// Changes only the check marks; the selection and current row stay as they are.
void TfrmGeracaoLote::marcarTodas(bool marcar) {
    for (int i = 0; i < lstUnidades_->count(); ++i)
        lstUnidades_->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

// The chosen folder replaces the text only if it is non-empty and an existing directory;
// cancelling the dialog leaves the field unchanged.
void TfrmGeracaoLote::btnAbrirClick() {
    siga::ui::TfrmOpenDiretorio dlg(edCaminho_->text(), this);
    siga::ui::MOSTRA_MODAL(&dlg);
    const QString p = dlg.pastaEscolhida();
    if (!p.isEmpty() && QFileInfo(p).isDir()) edCaminho_->setText(p);
}

// The Generate, Cancel and row buttons are not in this list; the callers set them apart.
void TfrmGeracaoLote::habilitarEntradas(bool sim) {
    for (QWidget* w : std::initializer_list<QWidget*>{lstUnidades_, btnMarcarTodas_, btnDesmarcarTodas_, cboMesDe_,
                                                      cboMesAte_, edCaminho_, btnAbrir_, edNome_, edCPF_, evDtInicio_,
                                                      cbAto_, chCheio_})
        w->setEnabled(sim);
}

// Checks run in order, each stopping at its first problem and putting the focus on the field at
// fault: a run already going or closing, the mandate date, at least one checked unit, both months
// chosen, and months not reversed. List row i is unidades_[i] because carregar filled the list in
// that order, and the loop stops at the shorter of the two.
void TfrmGeracaoLote::btnGerarClick() {
    if (emExecucao_ || encerrando_) return;
    if (!evDtInicio_->verificar()) return;
    PedidoLote pedido;
    for (int i = 0; i < lstUnidades_->count() && i < static_cast<int>(unidades_.size()); ++i)
        if (lstUnidades_->item(i)->checkState() == Qt::Checked) pedido.unidades.push_back(unidades_[static_cast<std::size_t>(i)]);
    if (pedido.unidades.empty()) {
        siga::ui::caixaSistema(this, mensagens::TITULO, textos_lote::SEM_UNIDADE, siga::ui::IconeCaixa::Aviso);
        lstUnidades_->setFocus();
        return;
    }
    if (cboMesDe_->currentIndex() < 0 || cboMesAte_->currentIndex() < 0) {
        siga::ui::caixaSistema(this, mensagens::TITULO, textos_lote::SEM_MES, siga::ui::IconeCaixa::Aviso);
        (cboMesDe_->currentIndex() < 0 ? cboMesDe_ : cboMesAte_)->setFocus();
        return;
    }
    if (cboMesAte_->currentIndex() < cboMesDe_->currentIndex()) {
        siga::ui::caixaSistema(this, mensagens::TITULO, textos_lote::MESES_INVERTIDOS, siga::ui::IconeCaixa::Aviso);
        cboMesAte_->setFocus();
        return;
    }
    // Combo indexes start at 0 and months at 1; for example, From at index 2 and To at index 4
    // give months 3, 4 and 5.
    for (int m = cboMesDe_->currentIndex(); m <= cboMesAte_->currentIndex(); ++m) pedido.meses.push_back(*Mes::de(m + 1));
    // Each unit-month's run checks these as the generation screen's does; a refusal is
    // its row's outcome.
    pedido.comuns.nome = s(edNome_->text());
    pedido.comuns.cpf = s(edCPF_->text());
    // An empty date or no act type goes as an empty string.
    pedido.comuns.dataMandato = evDtInicio_->vazio() ? std::string() : s(evDtInicio_->data().toString(kFormatoData));
    pedido.comuns.tipoAto = cbAto_->currentIndex() < 0 ? std::string() : s(cbAto_->currentText());
    pedido.comuns.pastaSaida = s(edCaminho_->text());
    pedido.comuns.somentePreenchidos = chCheio_->isChecked();

    AmbienteGeracao amb;
    try {
        amb = ambienteDaInstalacao(sessao_.instalacao, sessao_.dm);
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, mensagens::TITULO, e.what(), siga::ui::IconeCaixa::Erro);
        return;
    }
    // The screen's clock replaces the one from the installation's environment.
    amb.relogio = relogio_;

    // The table: a waiting row per unit-month, units in the order of the list, months
    // ascending within a unit (the batch's order).
    resultados_.clear();
    grdLote_->clearContents();
    // Units times months rows, unit by unit; for example, 3 units and 2 months give 6 rows, and
    // unit 1's second month is row 3 (1 × 2 + 1), the index the batch reports for it.
    grdLote_->setRowCount(static_cast<int>(pedido.unidades.size() * pedido.meses.size()));
    int linha = 0;
    for (const UnidadeLote& un : pedido.unidades)
        for (const Mes& m : pedido.meses) {
            auto* iu = new QTableWidgetItem(q(un.unidade) + QStringLiteral(" - ") + q(un.nomeEntidade));
            iu->setToolTip(iu->text());
            grdLote_->setItem(linha, ColUnidade, iu);
            grdLote_->setItem(linha, ColMes, new QTableWidgetItem(q(m.texto())));
            for (int c : {ColGravados, ColSemDados, ColLinhasErro}) grdLote_->setItem(linha, c, new QTableWidgetItem);
            grdLote_->setItem(linha, ColResultado, new QTableWidgetItem(u(textos_lote::AGUARDANDO)));
            ++linha;
        }
    // One default entry per row, replaced as each unit-month's report arrives.
    resultados_.resize(static_cast<std::size_t>(linha));
    concluidas_ = 0;
    linhaAtual_ = -1;
    // At least 1, so an empty maximum never makes the bar look busy.
    GTodos_->setMaximum(std::max(1, linha));
    GTodos_->setFormat(QStringLiteral("%v de %m"));
    GTodos_->setValue(0);
    GParte_->setValue(0);
    lblStatus_->clear();

    emExecucao_ = true;
    habilitarEntradas(false);
    btnGerar_->setEnabled(false);
    btnCancelar_->setEnabled(true);
    atualizarBotoesDaLinha();
    timerProgresso_->start();

    // The screen owns the batch object, and the thread gets a plain pointer to it; the request is
    // copied into the thread's closure.
    lote_ = std::make_unique<GeracaoLote>(std::move(amb), *frente_);
    GeracaoLote* lote = lote_.get();
    // The stop_token is the only way to cancel: btnCancelarClick and the destructor request the
    // stop through execucao_.
    execucao_ = std::jthread([this, lote, pedido](std::stop_token parada) {
        std::vector<ResultadoUnidadeMes> r;
        try {
            r = lote->gerar(pedido, parada);
        } catch (const std::exception& e) {
            // What no unit-month could hold (the attachment could not be opened): every
            // row not ended says it.
            ResultadoUnidadeMes f;
            f.desfecho = DesfechoGeracao::Falhou;
            f.motivo = e.what();
            r.assign(1, f);
            r.front().iniciada = false;
        }
        // Queued through frente_, so aoTerminar runs on the screen's thread, after the reports
        // this thread posted before it.
        QMetaObject::invokeMethod(frente_, [this, r = std::move(r)]() mutable { aoTerminar(std::move(r)); },
                                  Qt::QueuedConnection);
    });
}

// An index past the table is ignored. If a stop was already requested, the status line says the
// batch is being cancelled while this unit-month runs.
void TfrmGeracaoLote::aoIniciarUnidadeMes(std::size_t indice) {
    const int linha = static_cast<int>(indice);
    if (linha >= grdLote_->rowCount()) return;
    linhaAtual_ = linha;
    if (auto* it = grdLote_->item(linha, ColResultado)) it->setText(u(textos_lote::GERANDO) + QStringLiteral("..."));
    grdLote_->scrollToItem(grdLote_->item(linha, ColUnidade));
    if (execucao_.joinable() && execucao_.get_stop_token().stop_requested())
        lblStatus_->setText(u(textos_lote::CANCELANDO));
}

// Labels arriving after the row ended, or after the batch ended, are dropped; for example, label
// "X" gives GERANDO + ": X", and an empty one gives GERANDO + "...".
void TfrmGeracaoLote::aoRotulo(const std::string& rotulo) {
    if (linhaAtual_ < 0 || !emExecucao_) return;
    if (auto* it = grdLote_->item(linhaAtual_, ColResultado))
        it->setText(u(textos_lote::GERANDO) + (rotulo.empty() ? QStringLiteral("...") : QStringLiteral(": ") + q(rotulo)));
}

// Expects the row's cells to exist, as btnGerarClick creates them. The figures show only when a
// folder was written (non-empty pasta); error lines also show when their count is non-zero. A
// cancelled row that never started is told apart from one stopped midway. Success keeps the
// default background, because its colour stays invalid. The tooltip holds the full reason that the
// cell shortens.
void TfrmGeracaoLote::mostrarResultado(int linha, const ResultadoUnidadeMes& r) {
    if (linha < 0 || linha >= grdLote_->rowCount()) return;
    const bool gravou = !r.pasta.empty();
    grdLote_->item(linha, ColGravados)->setText(gravou ? QString::number(r.arquivosGravados) : QString());
    grdLote_->item(linha, ColSemDados)->setText(gravou ? QString::number(r.arquivosSemDados) : QString());
    grdLote_->item(linha, ColLinhasErro)->setText(gravou || r.linhasErro ? QString::number(r.linhasErro) : QString());
    for (int c : {ColGravados, ColSemDados, ColLinhasErro})
        grdLote_->item(linha, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QString texto;
    QColor fundo;
    if (!r.iniciada && r.desfecho == DesfechoGeracao::Cancelado) {
        texto = u(mensagens::LOTE_NAO_INICIADO);
        fundo = QColor(235, 235, 235);
    } else {
        switch (r.desfecho) {
            case DesfechoGeracao::Sucesso: texto = u("Gerado sem erros"); break;
            case DesfechoGeracao::ComErros:
                texto = u("Gerado com erros");
                fundo = QColor(255, 244, 194);
                break;
            case DesfechoGeracao::Cancelado:
                texto = u("Cancelado");
                fundo = QColor(235, 235, 235);
                break;
            case DesfechoGeracao::Recusado:
                texto = u("Recusado: ") + umaLinha(r.motivo);
                fundo = QColor(250, 215, 215);
                break;
            case DesfechoGeracao::Falhou:
                texto = u("Falhou: ") + umaLinha(r.motivo);
                fundo = QColor(250, 215, 215);
                break;
        }
    }
    auto* it = grdLote_->item(linha, ColResultado);
    it->setText(texto);
    it->setToolTip(r.motivo.empty() ? texto : siga::ui::textoTela(r.motivo));
    for (int c = 0; c < Colunas; ++c)
        if (auto* i = grdLote_->item(linha, c)) i->setBackground(fundo.isValid() ? QBrush(fundo) : QBrush());
}

// The count is clamped to the row count. The unit-month bar is reset only if this row is the one
// running, so a late report cannot clear a newer row's progress.
void TfrmGeracaoLote::aoConcluirUnidadeMes(std::size_t indice, const ResultadoUnidadeMes& r) {
    if (indice >= resultados_.size()) return;
    resultados_[indice] = r;
    mostrarResultado(static_cast<int>(indice), r);
    ++concluidas_;
    GTodos_->setValue(static_cast<int>(std::min<std::size_t>(concluidas_, resultados_.size())));
    if (static_cast<int>(indice) == linhaAtual_) {
        linhaAtual_ = -1;
        GParte_->setValue(0);
    }
    atualizarBotoesDaLinha();
}

// The bar shows the overall position of the running unit-month; for example, a maximum of 0
// becomes 1, and the value is clamped to it.
void TfrmGeracaoLote::atualizarProgresso() {
    const Progresso p = frente_->progressoAtual();
    GParte_->setMaximum(std::max(1, p.maximoGeral));
    GParte_->setValue(std::min(p.posicaoGeral, std::max(1, p.maximoGeral)));
}

// The thread has already posted its last call, so the join returns soon. Any open closing question
// is rejected, since the batch it asked about has ended.
void TfrmGeracaoLote::aoTerminar(std::vector<ResultadoUnidadeMes> r) {
    if (execucao_.joinable()) execucao_.join();
    emExecucao_ = false;
    if (caixaFechar_) caixaFechar_->reject();
    timerProgresso_->stop();
    // The batch's own list is the last word (a row whose report was lost in a queue, a
    // failure before the first unit-month).
    if (r.size() == resultados_.size()) {
        for (std::size_t i = 0; i < r.size(); ++i) {
            resultados_[i] = r[i];
            mostrarResultado(static_cast<int>(i), r[i]);
        }
    } else if (r.size() == 1 && !r.front().iniciada && r.front().desfecho == DesfechoGeracao::Falhou) {
        for (std::size_t i = 0; i < resultados_.size(); ++i) {
            ResultadoUnidadeMes f = r.front();
            f.unidade = resultados_[i].unidade;
            f.mes = resultados_[i].mes;
            resultados_[i] = f;
            mostrarResultado(static_cast<int>(i), f);
        }
    }
    linhaAtual_ = -1;
    GParte_->setValue(0);
    GTodos_->setValue(GTodos_->maximum());
    grdLote_->scrollToTop();  // the table from its first row, as the batch ran it
    if (grdLote_->rowCount() > 0 && grdLote_->currentRow() < 0) grdLote_->selectRow(0);
    atualizarBotoesDaLinha();
    // Generated means a folder was written; for example, 9 rows with 7 folders read "7 de 9".
    lblStatus_->setText(u("Geração em lote concluída: %1 de %2 unidades e meses gerados.")
                            .arg(std::count_if(resultados_.begin(), resultados_.end(),
                                               [](const ResultadoUnidadeMes& x) { return !x.pasta.empty(); }))
                            .arg(resultados_.size()));
    habilitarEntradas(true);
    btnGerar_->setEnabled(true);
    btnCancelar_->setEnabled(false);
    emit loteTerminou(codigoSaidaLote(resultados_));
    // The close goes to the MDI sub-window when there is one; closeEvent now accepts, because
    // emExecucao_ is false.
    if (fecharAoTerminar_) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    }
}

// Only requests the stop; the batch reports the rows it leaves, and aoTerminar restores the
// screen.
void TfrmGeracaoLote::btnCancelarClick() {
    if (!emExecucao_) return;
    execucao_.request_stop();
    btnCancelar_->setEnabled(false);
    lblStatus_->setText(u(textos_lote::CANCELANDO));
}

// While a batch runs, this cancels it and leaves the close to aoTerminar; otherwise it closes at
// once. The flags set first keep closeEvent from asking the question.
void TfrmGeracaoLote::encerrarSemPerguntar() {
    encerrando_ = true;
    frente_->encerrar();
    if (caixaFechar_) caixaFechar_->reject();
    if (emExecucao_) {
        fecharAoTerminar_ = true;
        btnCancelarClick();
        return;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// The selected row, else the current row; -1 when there is neither.
int TfrmGeracaoLote::linhaSelecionada() const {
    const auto sel = grdLote_->selectionModel()->selectedRows();
    return sel.isEmpty() ? grdLote_->currentRow() : sel.front().row();
}

// During a run the status line is left to the batch. Each button is enabled only when the row has
// a result with a folder, or with an error log.
void TfrmGeracaoLote::atualizarBotoesDaLinha() {
    const int l = linhaSelecionada();
    const bool temResultado = l >= 0 && static_cast<std::size_t>(l) < resultados_.size();
    // The whole reason of a refused or failed row, which its cell cuts short.
    if (temResultado && !emExecucao_ && !resultados_[static_cast<std::size_t>(l)].motivo.empty()) {
        const ResultadoUnidadeMes& r = resultados_[static_cast<std::size_t>(l)];
        lblStatus_->setText(q(r.unidade.unidade) + QStringLiteral(", ") + q(r.mes.texto()) + QStringLiteral(": ") +
                            umaLinha(r.motivo));
    }
    btnAbrirPasta_->setEnabled(temResultado && !resultados_[static_cast<std::size_t>(l)].pasta.empty());
    btnVisualizar_->setEnabled(temResultado && !resultados_[static_cast<std::size_t>(l)].logErros.empty());
}

// A row with no folder only gets a status message. The path is converted to UTF-8 before being
// opened with the desktop's handler.
void TfrmGeracaoLote::abrirPastaDaLinha(int linha) {
    if (linha < 0 || static_cast<std::size_t>(linha) >= resultados_.size()) return;
    const ResultadoUnidadeMes& r = resultados_[static_cast<std::size_t>(linha)];
    if (r.pasta.empty()) {
        lblStatus_->setText(u(textos_lote::SEM_PASTA));
        return;
    }
    const QString pasta = q(settings::utf8DeCaminho(r.pasta));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(pasta)))
        siga::ui::caixaSistema(this, mensagens::TITULO, "Não foi possível abrir a pasta:\r" + s(pasta),
                               siga::ui::IconeCaixa::Aviso);
}

// The log and the report header are loaded while a wait box is shown; the inner block ends the
// wait box before the report appears, and on failure it is closed before the error box.
void TfrmGeracaoLote::visualizarErrosDaLinha(int linha) {
    if (linha < 0 || static_cast<std::size_t>(linha) >= resultados_.size()) return;
    const ResultadoUnidadeMes& r = resultados_[static_cast<std::size_t>(linha)];
    if (r.logErros.empty()) {
        lblStatus_->setText(u(textos_lote::SEM_LOG));
        return;
    }
    CabecalhoRelatorio cab;
    LogErros log;
    {
        siga::ui::Tfrmaguarde aguarde(window());
        aguarde.mostrar();
        try {
            log = LogErros::carregar(r.logErros);
            database::Transacao t(sessao_.dm.conexao());
            cab = lerCabecalhoRelatorio(t);
            t.commit();
        } catch (const std::exception& e) {
            aguarde.close();
            siga::ui::caixaSistema(this, mensagens::TITULO,
                                   std::string("Não foi possível preparar o relatório de erros: ") + e.what(),
                                   siga::ui::IconeCaixa::Erro);
            return;
        }
    }
    visualizarRelatorioErros(this, cab, log.linhas());
}

// While a batch runs, the close is always ignored, and the question is asked only once. A Yes
// (index 0) cancels the batch and closes the screen when it ends. The box runs its own event loop,
// so the batch can end, or ask a question, and reject it meanwhile; that is why emExecucao_ is
// checked again after the answer.
void TfrmGeracaoLote::closeEvent(QCloseEvent* e) {
    if (emExecucao_) {
        e->ignore();
        if (fecharAoTerminar_ || encerrando_ || caixaFechar_) return;  // asked already
        int r = -1;
        if (siga::ui::temRespondedor()) {
            // The default is index 1, No.
            r = siga::ui::caixaMensagem(this, u(mensagens::TITULO), siga::ui::textoTela(textos_lote::FECHAR_EM_EXECUCAO),
                                        siga::ui::IconeCaixa::Pergunta, {QStringLiteral("Sim"), u("Não")}, 1);
        } else {
            // A box the end of the batch can close: the question is about that batch.
            auto* caixa = new QMessageBox(QMessageBox::Question, u(mensagens::TITULO),
                                          siga::ui::textoTela(textos_lote::FECHAR_EM_EXECUCAO), QMessageBox::NoButton,
                                          this);
            caixaFechar_ = caixa;
            QPushButton* sim = caixa->addButton(QStringLiteral("Sim"), QMessageBox::AcceptRole);
            QPushButton* nao = caixa->addButton(u("Não"), QMessageBox::RejectRole);
            caixa->setDefaultButton(nao);
            caixa->exec();
            if (caixa->clickedButton() == sim) r = 0;
            delete caixa;
        }
        if (r == 0 && emExecucao_) {
            fecharAoTerminar_ = true;
            btnCancelarClick();
        }
        return;
    }
    // Reached only with no batch running; fechada is emitted once the close is accepted.
    e->accept();
    emit fechada();
}

}  // namespace siga::generation::ui
