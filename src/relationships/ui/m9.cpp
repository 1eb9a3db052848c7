/*
 * Builds the budget revenue relationship screen over a RelacionamentoReceitas (rel_), which holds
 * the rows and does every read, change and save. The screen has one tab with the entity box, the
 * automatic classification button, the revenue grid and a description panel. At opening it reads
 * the court table, the entity list and the items of every entity. "Aplicar" reloads the rows for
 * the chosen entity, and "Classificação Automática" rereads the table, reloads the rows and
 * classifies them. Typed cells and F2 picks both go through rel_.definirCodTce, which returns a
 * refusal text, or an empty one when it accepts. Warnings raised while opening collect in
 * avisoAbertura_ and are shown once, on the first show.
 */
#include "relationships/ui/m9.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/mensagens.h"
#include "ui/modal.h"
#include "ui/modelo_lista_editavel.h"
#include "format/utf8.h"
#include "relationships/entidades.h"
#include "relationships/ui/grade_tce.h"
#include "relationships/ui/l_receita.h"

namespace siga::relationships::ui {

using namespace textos_receita;

// The grid: an item without a court code, or related to a court item that takes no
// postings, in red with white text; the others on the alternate backgrounds.
class ModeloReceitas : public siga::ui::ModeloListaEditavel {
public:
    // Shows rel.lista() and keeps rel itself, so that each paint can look up the row's court code;
    // rel_ is a member of TFM9 and outlives this model.
    ModeloReceitas(RelacionamentoReceitas& rel, std::vector<Coluna> colunas, Editor editor, QObject* pai)
        : siga::ui::ModeloListaEditavel(rel.lista(), std::move(colunas), std::move(editor), pai), rel_(rel) {}
    // The pointer may be null while no court table was read; receitaEmVermelho receives it as it
    // is. classificar calls this again after it rereads the table, because tabelaTce() was null if
    // the table had been missing.
    void definirTabela(const courttables::TabelaTce* t) { tabela_ = t; }

    // Only the background and foreground roles are overridden. Redness is worked out on every call
    // from the row's COD_TCE and the table, so a changed code shows at the next repaint with no
    // stored state.
    QVariant data(const QModelIndex& i, int papel) const override {
        if (i.isValid() && (papel == Qt::BackgroundRole || papel == Qt::ForegroundRole)) {
            const bool vermelho = receitaEmVermelho(tabela_, rel_.codTce(static_cast<std::size_t>(i.row())));
            // A row that is not red keeps the alternating background given by corLinha.
            if (papel == Qt::BackgroundRole) return vermelho ? QColor(0xFF, 0x00, 0x00) : corLinha(i.row());
            return vermelho ? QColor(Qt::white) : QColor(Qt::black);
        }
        return siga::ui::ModeloListaEditavel::data(i, papel);
    }

private:
    RelacionamentoReceitas& rel_;
    // Null until definirTabela is called, which happens right after the model is built.
    const courttables::TabelaTce* tabela_ = nullptr;
};

namespace {
// Makes a label from UTF-8 text and gives it an object name, so the label can be found by that
// name.
QLabel* rotulo(const char* texto, const char* nome, QWidget* pai) {
    auto* l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QString::fromUtf8(nome));
    return l;
}
}  // namespace

TFM9::TFM9(siga::ui::Sessao& sessao, QWidget* pai)
    : TelaEdicao(sessao, {TITULO_SALVO, "As informações não foram salvas: ", {}}, pai) {
    setObjectName(QStringLiteral("FM9"));
    setWindowTitle(QString::fromUtf8(CAPTION));
    resize(1000, 640);

    auto* barra = barraTitulo(QString::fromUtf8(TITULO), 34, this);

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("pgcRelacionamento"));
    auto* pagina = new QWidget(paginas_);
    pagina->setObjectName(QStringLiteral("tsReceitaOrcamentaria"));
    paginas_->addTab(pagina, QString::fromUtf8(PAGINA));

    auto* grupo = new QGroupBox(QString::fromUtf8(GRUPO_ENTIDADE), pagina);
    grupo->setObjectName(QStringLiteral("grpEntidade"));
    cboEntidade_ = new QComboBox(grupo);
    cboEntidade_->setObjectName(QStringLiteral("cboEntidade"));
    cboEntidade_->setMinimumWidth(360);
    BitAplicar_ = new QPushButton(QString::fromUtf8(APLICAR), grupo);
    BitAplicar_->setObjectName(QStringLiteral("BitAplicar"));
    auto* lg = new QHBoxLayout(grupo);
    lg->addWidget(cboEntidade_, 1);
    lg->addWidget(BitAplicar_);
    BitBtn1_ = new QPushButton(QString::fromUtf8(CLASSIFICACAO), pagina);
    BitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(grupo, 1);
    topo->addWidget(BitBtn1_, 0, Qt::AlignBottom);

    auto* dica = rotulo(DICA, "lblDica", pagina);
    dica->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));

    // F2 opens the court's list here, not the cell editor.
    QTableView* grd = criarGrade("grdReceita", QAbstractItemView::SelectItems, true, 6, pagina);
    // The actions added to the grid below become its right-click menu through
    // Qt::ActionsContextMenu.
    coresDaGrade(grd);
    grd->setContextMenuPolicy(Qt::ActionsContextMenu);
    grd->setToolTip(QString::fromUtf8(DICA_F2));
    // The screen filters the grid's keys so that eventFilter sees F2 before the grid can start its
    // own cell editor.
    grd->installEventFilter(this);
    acaoMarcar_ = new QAction(QString::fromUtf8(MARCAR), grd);
    acaoMarcar_->setObjectName(QStringLiteral("mnuMarcar"));
    acaoDesmarcar_ = new QAction(QString::fromUtf8(DESMARCAR), grd);
    acaoDesmarcar_->setObjectName(QStringLiteral("mnuDesmarcar"));
    grd->addAction(acaoMarcar_);
    grd->addAction(acaoDesmarcar_);

    auto* painel = new QHBoxLayout;
    auto* tcm = rotulo(ROTULO_TCM, "lblTcm", pagina);
    tcm->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    lblDescricao_ = new QLabel(pagina);
    lblDescricao_->setObjectName(QStringLiteral("pnlDescricao"));
    lblDescricao_->setFrameShape(QFrame::StyledPanel);
    lblDescricao_->setMinimumHeight(24);
    painel->addWidget(tcm);
    painel->addWidget(lblDescricao_, 1);

    auto* lp = new QVBoxLayout(pagina);
    lp->addLayout(topo);
    lp->addWidget(dica);
    lp->addWidget(grd, 1);
    lp->addLayout(painel);

    btnOK_ = botaoSalvar(QString::fromUtf8(SALVAR), "btnOK", this);
    btncancelar_ = botaoVoltar(QString::fromUtf8(VOLTAR), "btncancelar", this);
    // With autoDefault off, these two buttons never become the default button when they take
    // focus, so Enter does not press them.
    for (QPushButton* b : {BitAplicar_, BitBtn1_}) b->setAutoDefault(false);
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(rotulo(DICA_F2, "lblDicaF2", this));
    rodape->addSpacing(16);
    rodape->addWidget(rotulo(RODAPE, "lblRodape", this));
    rodape->addStretch(1);
    rodape->addWidget(btnOK_);
    rodape->addWidget(btncancelar_);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 4);
    l->addWidget(barra);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 0);
    corpo->addWidget(paginas_, 1);
    corpo->addLayout(rodape);
    corpo->addWidget(lblStatus_);
    l->addLayout(corpo, 1);

    connect(BitAplicar_, &QPushButton::clicked, this, [this] { aplicar(); });
    connect(BitBtn1_, &QPushButton::clicked, this, [this] { classificar(); });
    connect(acaoMarcar_, &QAction::triggered, this, [this] { marcarTodos(true); });
    connect(acaoDesmarcar_, &QAction::triggered, this, [this] { marcarTodos(false); });

    // The court table, the entity list and every entity's items.
    lerTabela(true);
    // The entity list is read in its own transaction. On a failure the error is appended to any
    // table warning, after "\r\r" only when one exists, and the combo stays empty.
    try {
        database::Transacao t(sessao_.dm.conexao());
        for (const EntradaEntidade& e : entidadesReceita(t))
            cboEntidade_->addItem(QString::fromStdString(e.texto),
                                  e.empresa ? QVariant::fromValue(*e.empresa) : QVariant());
        t.commit();
    } catch (const std::exception& e) {
        avisoAbertura_ += std::string(avisoAbertura_.empty() ? "" : "\r\r") +
                          textos::ERRO_LEITURA + e.what();
    }
    // No entity is selected, so "Aplicar" refuses until the user picks one, even though the first
    // load below lists every item.
    cboEntidade_->setCurrentIndex(-1);

    using C = siga::ui::ModeloListaEditavel::Coluna;
    receitas_ = new ModeloReceitas(
        rel_,
        {C{"CODRE", QStringLiteral("COD RECEITA")}, C{"COD_TCE", QStringLiteral("TCM - SIGA")},
         C{"FICHA", QStringLiteral("FICHA"), Qt::AlignRight | Qt::AlignVCenter}, C{"NOMRE", QStringLiteral("NOME RECEITA")}},
        [this](std::size_t linha, std::size_t, const QString& texto) {
            // The column is not looked at: the text goes to definirCodTce. A non-empty refusal is
            // shown as a warning, and returning false tells the model to reject the edit.
            const std::string recusa = rel_.definirCodTce(linha, texto.toStdString());
            if (!recusa.empty()) siga::ui::caixaSistema(this, TITULO_SALVO, recusa, siga::ui::IconeCaixa::Aviso);
            return recusa.empty();
        },
        this);
    receitas_->definirTabela(tabelaTce());
    definirModelo(receitas_);
    grd->setModel(receitas_);
    // Widths are counted in average characters plus 12 px. For example, with an average width of 7
    // px, "COD RECEITA" gets 13*7+12 = 103 px.
    const int letra = grd->fontMetrics().averageCharWidth();
    const int larguras[] = {13, 13, 8, 65};
    for (int c = 0; c < 4; ++c) grd->setColumnWidth(c, larguras[c] * letra + 12);
    grd->horizontalHeader()->setStretchLastSection(true);
    // The panel follows both cursor moves and data changes, such as a typed code or an F2 pick.
    connect(grd->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { atualizarDescricao(); });
    connect(receitas_, &QAbstractItemModel::dataChanged, this, [this] { atualizarDescricao(); });

    // nullopt loads the items of every entity.
    carregar(std::nullopt);
}

// On success the table is kept sorted by code. On failure tabela_ is cleared, and only when
// avisarAusente is set does the warning replace avisoAbertura_. A missing file gives SEM_XML, then
// "\r\r", then the reader's error; any other failure gives the error alone.
void TFM9::lerTabela(bool avisarAusente) {
    const TabelaLida lida = lerTabelaDaSessao(sessao_, courttables::ESP_RECEITA);
    if (lida.tabela) {
        tabela_ = ordenadaPorCodigo(*lida.tabela);
        return;
    }
    tabela_.reset();
    if (avisarAusente)
        avisoAbertura_ = lida.ausente ? std::string(SEM_XML) + "\r\r" + lida.erro : lida.erro;
}

// The box waits until the screen is visible, so that it has a shown parent. avisado_ makes it
// appear only once, even if the screen is hidden and shown again.
void TFM9::showEvent(QShowEvent* e) {
    TelaEdicao::showEvent(e);
    if (!avisoAbertura_.empty() && !avisado_) {
        avisado_ = true;
        siga::ui::caixaSistema(this, TITULO_SALVO, avisoAbertura_, siga::ui::IconeCaixa::Aviso);
    }
}

// ler runs the load inside a transaction and receives a title and a text for a failed read. The
// list is redisplayed whatever the outcome.
void TFM9::carregar(std::optional<long long> empresa) {
    ler([this, empresa](database::Transacao& t) { rel_.carregar(t, empresa); }, TITULO_SALVO,
        "Não foi possível ler as fichas de receita (RECDIS): ");
    mostrarLista();
}

// The model is told its rows were replaced. The cursor goes to column 1 (TCM - SIGA) of the first
// row, so typing starts on the court code.
void TFM9::mostrarLista() {
    receitas_->recarregado();
    if (receitas_->rowCount() > 0) grade()->setCurrentIndex(receitas_->index(0, 1));
    lblStatus_->setText(QString::number(receitas_->rowCount()) + QString::fromUtf8(REGISTROS));
    atualizarDescricao();
}

void TFM9::atualizarDescricao() {
    // A row of -1 (no current cell), or one past the end after the list shrank, clears the panel.
    const int r = grade()->currentIndex().row();
    if (r < 0 || r >= receitas_->rowCount()) {
        lblDescricao_->clear();
        return;
    }
    lblDescricao_->setText(QString::fromStdString(textoPainel(tabelaTce(), rel_.codTce(static_cast<std::size_t>(r)))));
}

void TFM9::aplicar() {
    // The open cell editor is finished before anything else is checked or reloaded.
    concluirEdicao();
    if (cboEntidade_->currentIndex() < 0) {
        siga::ui::caixaSistema(this, TITULO_SELECIONE, SELECIONE, siga::ui::IconeCaixa::Informacao);
        return;
    }
    // An invalid value comes from the entry without an empresa and loads every entity.
    const QVariant dado = cboEntidade_->currentData();
    carregar(dado.isValid() ? std::optional<long long>(dado.toLongLong()) : std::nullopt);
}

void TFM9::classificar() {
    concluirEdicao();
    // The table is reread from the session. On a failure the error is shown and the previous table
    // and rows stay as they were.
    const TabelaLida lida = lerTabelaDaSessao(sessao_, courttables::ESP_RECEITA);
    if (!lida.tabela) {
        siga::ui::caixaSistema(this, TITULO_SALVO, lida.erro, siga::ui::IconeCaixa::Aviso);
        return;
    }
    tabela_ = ordenadaPorCodigo(*lida.tabela);
    receitas_->definirTabela(tabelaTce());
    // Reloads the entity currently loaded, then classifies those fresh rows against the new table,
    // and only then redisplays them.
    carregar(rel_.empresa());
    rel_.classificar(*tabela_);
    mostrarLista();
}

bool TFM9::relacionarReceita() {
    concluirEdicao();
    const int r = grade()->currentIndex().row();
    if (r < 0 || r >= receitas_->rowCount()) return false;
    const auto linha = static_cast<std::size_t>(r);
    // The list gets its own fresh read of the table rather than tabela_, so it works even when
    // tabela_ is empty.
    TFLReceita lista(lerTabelaDaSessao(sessao_, courttables::ESP_RECEITA), this);
    lista.setWindowTitle(QString::fromUtf8(CAPTION_ESCOLHA));
    lista.definirTitulo(QString::fromStdString(rel_.codre(linha) + "  -  " + rel_.nomre(linha)));
    lista.DEVOLVE = QString::fromUtf8(SIM);
    // The search starts from the first four characters of the revenue code. For example,
    // "11120200" opens the list filtered by "1112".
    lista.definirPesquisa(QString::fromStdString(std::string(format::primeirosCaracteres(rel_.codre(linha), 4))));
    // A cancelled list, or an accepted one whose filter left no items, changes nothing.
    if (siga::ui::MOSTRA_MODAL(&lista) != QDialog::Accepted || lista.visiveis().empty()) return false;
    const auto codigo = lista.escolhido();
    if (!codigo) return false;
    const std::string recusa = rel_.definirCodTce(linha, *codigo);
    if (!recusa.empty()) {
        siga::ui::caixaSistema(this, TITULO_SALVO, recusa, siga::ui::IconeCaixa::Aviso);
        return false;
    }
    // rel_ was changed directly rather than through the model, so columns 0 to 3 of the row are
    // announced as changed. This repaints the red state and refreshes the panel.
    emit receitas_->dataChanged(receitas_->index(r, 0), receitas_->index(r, 3));
    grade()->setCurrentIndex(receitas_->index(r, 1));
    atualizarDescricao();
    return true;
}

siga::ui::ResultadoEdicao TFM9::gravar(database::Conexao& conexao) {
    // TelaEdicao calls this when saving and receives rel_'s saved flag and message.
    const ResultadoSalvarReceitas r = rel_.salvar(conexao);
    return {r.salvo, r.mensagem};
}

void TFM9::mostrarGravado(const QModelIndex& atual) {
    // After a save the rows are reloaded with the cursor kept at atual, then the panel is
    // refreshed.
    recarregarEm(atual);
    atualizarDescricao();
}

bool TFM9::marcarTodos(bool exportar) {
    concluirEdicao();
    // EXP_TCE is set on every row listed and saved at once; the return value is salvar's result.
    // The cursor moves to the first row and keeps its column.
    rel_.marcarTodos(exportar);
    if (receitas_->rowCount() > 0) grade()->setCurrentIndex(receitas_->index(0, grade()->currentIndex().column()));
    return salvar();
}

bool TFM9::eventFilter(QObject* o, QEvent* e) {
    // F2 on the grid is consumed, so the grid never opens its own editor for it.
    if (o == grade() && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        relacionarReceita();
        return true;
    }
    // Every key release on the grid also refreshes the panel.
    if (o == grade() && e->type() == QEvent::KeyRelease) atualizarDescricao();
    return TelaEdicao::eventFilter(o, e);
}

}  // namespace siga::relationships::ui
