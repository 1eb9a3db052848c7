/*
 * Two TelaEdicao screens share ProxyEnvio, a QSortFilterProxyModel placed between a
 * ModeloListaEditavel and the grid, along with helpers for date boxes, grid setup and the bottom
 * bar. TfrmContaCorrentePI loads the ContasCorrentes list and can reload it for a single entity.
 * TfrmContaContabilPI loads the ElencoContabil list, filters it by account text and date, and
 * shows a CONTA column computed by the elenco. Cell edits reach the list objects through each
 * model's setter callback. Bulk changes first end any open edit with concluirEdicao, then change
 * the list, then call recarregado so the grid repaints; on the elenco screen refiltrar runs as
 * well.
 */
#include "utilities/ui/contas_pi.h"

#include <functional>

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/campo_data.h"
#include "ui/mensagens.h"
#include "ui/modelo_lista_editavel.h"
#include "utilities/ui/consulta.h"

namespace siga::utilities::ui {

using namespace textos_envio;

// The grid's view of the list: the rows the screen's filter keeps, a date cell without
// a date painted light red, and (for the accounting accounts) the computed CONTA.
class ProxyEnvio : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // This receives a source row index; an empty function lets every row through.
    std::function<bool(int)> aceita;
    // This receives a source row and supplies the text shown in colunaCalculada.
    std::function<QString(int)> textoCalculado;
    int colunaData = 0;
    // The default of -1 matches no column, because valid column indices start at 0.
    int colunaCalculada = -1;

    // invalidateFilter is protected, so this wrapper lets the screen run aceita again after the
    // list's set of visible rows changes.
    void refiltrar() { invalidateFilter(); }

    QVariant data(const QModelIndex& i, int papel) const override {
        if (i.isValid()) {
            // The row is mapped to the source so the callbacks get list positions; for example, if
            // proxy row 0 shows source row 4, textoCalculado receives 4.
            const int linha = mapToSource(i).row();
            // Both display and edit roles are replaced, so an editor opened on this column starts
            // with the computed text.
            if (i.column() == colunaCalculada && textoCalculado && (papel == Qt::DisplayRole || papel == Qt::EditRole))
                return textoCalculado(linha);
            // The date cell is checked through the base class's display text; an empty date cell
            // is painted light red.
            if (i.column() == colunaData && papel == Qt::BackgroundRole &&
                QSortFilterProxyModel::data(i, Qt::DisplayRole).toString().isEmpty())
                return QBrush(QColor(255, 128, 128));
        }
        return QSortFilterProxyModel::data(i, papel);
    }

protected:
    // The source parent is ignored because the list has no child rows.
    bool filterAcceptsRow(int linha, const QModelIndex&) const override { return !aceita || aceita(linha); }
};

namespace {

// The program's date box: empty at start, typed DD/MM/AAAA or picked in the calendar.
siga::ui::CampoData* caixaData(const char* nome, QWidget* pai) {
    auto* c = new siga::ui::CampoData(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// The date of a date box for the screen to act on: an empty box is no date; nullopt (the
// box has said "Data Inválida!" and holds the focus) for a text that is no date.
std::optional<format::Data> dataDaCaixa(siga::ui::CampoData* c) {
    // If verificar fails, no date is returned.
    if (!c->verificar()) return std::nullopt;
    const QDate d = c->data();
    // A null QDate, meaning an empty box, becomes a default Data. alterarTodas rejects that
    // through vazia(), while filtrar passes it on to the elenco.
    if (d.isNull()) return format::Data();
    return format::Data(d.year(), d.month(), d.day());
}

QTableView* novaGrade(QWidget* pai) {
    auto* g = new QTableView(pai);
    g->setObjectName(QStringLiteral("grdConta"));
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only one cell can be selected. Editing starts on a double-click, the edit key, any typed
    // key, or a click on a cell that is already selected.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    coresGradeUtilitarios(g);
    return g;
}

// The bottom bars of both screens.
QVBoxLayout* rodape(QWidget* pai, siga::ui::CampoData* data, QPushButton* alterar, QToolButton* ajuda, QPushButton* salvar,
                    QPushButton* voltar) {
    // Row one holds the reference label, the date box, the stretching note and the "Alterar"
    // button; row two holds help on the left, then Salvar and Voltar on the right. The returned
    // layout has no parent until the caller adds it.
    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(new QLabel(QString::fromUtf8(ROTULO_REFERENCIA), pai));
    linha1->addWidget(data);
    auto* nota = new QLabel(siga::ui::textoTela(NOTA), pai);
    nota->setObjectName(QStringLiteral("lblNota"));
    linha1->addWidget(nota, 1);
    linha1->addWidget(alterar);
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(ajuda);
    linha2->addStretch(1);
    linha2->addWidget(salvar);
    linha2->addWidget(voltar);
    auto* v = new QVBoxLayout;
    v->addLayout(linha1);
    v->addLayout(linha2);
    return v;
}

}  // namespace

// ------------------------------------------------------------------ current accounts

TfrmContaCorrentePI::TfrmContaCorrentePI(siga::ui::Sessao& sessao, QWidget* pai)
    : TelaEdicao(sessao, {TITULO, "As informações não foram salvas: ", {}}, pai) {
    setObjectName(QStringLiteral("frmContaCorrentePI"));
    setWindowTitle(QString::fromUtf8(TITULO_CONTA_CORRENTE));
    resize(980, 560);

    auto* grupo = new QGroupBox(QString::fromUtf8(GRUPO_ENTIDADE), this);
    cboEnt_ = new QComboBox(grupo);
    cboEnt_->setObjectName(QStringLiteral("cboEnt"));
    cboEnt_->setMinimumWidth(380);
    btnAplicar_ = botao(QStringLiteral("Aplicar"), "btnAplicar", grupo);
    auto* lg = new QHBoxLayout(grupo);
    lg->addWidget(cboEnt_, 1);
    lg->addWidget(btnAplicar_);
    auto* topo = new QHBoxLayout;
    topo->addWidget(barraTitulo(QString::fromUtf8(BARRA_CONTA_CORRENTE), 30, this), 1);
    topo->addWidget(grupo);

    QTableView* grd = novaGrade(this);
    definirGrade(grd);
    edData_ = caixaData("EvDateEdit1", this);
    btnAlterar_ = botao(QStringLiteral("Alterar Todas"), "btnAlterarTodas", this);
    btnAjuda_ = botaoAjuda(AJUDA_CONTA_CORRENTE, this);
    btnSalvar_ = botaoSalvar(QStringLiteral("&Salvar"), "btnSalvar", this);
    btnVoltar_ = botaoVoltar(QStringLiteral("&Voltar"), "btnVoltar", this);

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(grd, 1);
    l->addLayout(rodape(this, edData_, btnAlterar_, btnAjuda_, btnSalvar_, btnVoltar_));

    connect(btnAplicar_, &QPushButton::clicked, this, &TfrmContaCorrentePI::aplicar);
    connect(btnAlterar_, &QPushButton::clicked, this, &TfrmContaCorrentePI::alterarTodas);

    // The entity list and the accounts load inside one try block. If the entity step throws, the
    // accounts are not read; either way the screen still opens after the error box, and the
    // transaction is committed only when the read succeeds.
    try {
        for (const std::string& e : entradasEntidades(sessao_.dm.CdsEntidade())) cboEnt_->addItem(QString::fromStdString(e));
        database::Transacao t(sessao_.dm.conexao());
        contas_.carregar(t);
        t.commit();
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, TITULO, std::string("Não foi possível ler as contas correntes (DESCON): ") + e.what(),
                          siga::ui::IconeCaixa::Erro);
    }
    // On an empty combo box, index 0 does not exist, so no entry is selected.
    cboEnt_->setCurrentIndex(0);

    using C = siga::ui::ModeloListaEditavel::Coluna;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    const auto centro = Qt::AlignCenter;
    auto* modelo = new siga::ui::ModeloListaEditavel(
        contas_.lista(),
        {C{"DT_INSERIR", QStringLiteral("DATA"), centro}, C{"CONTA", QStringLiteral("CONTA")},
         C{"BANCO", QStringLiteral("BC")}, C{"AGENCIA", QStringLiteral("AG")}, C{"RECUR", QStringLiteral("TITULO")},
         C{"BALCO", QStringLiteral("PLANO")}, C{"EMPRESA", QStringLiteral("EP"), direita},
         C{"NOME", QStringLiteral("ENTIDADE")}},
        [this](std::size_t linha, std::size_t, const QString& texto) {
            // The setter ignores the column, so any edit that reaches it is treated as the date of
            // row linha.
            return contas_.definirData(linha, texto.toStdString());
        },
        this);
    definirModelo(modelo);
    // The proxy keeps its defaults here: no aceita, so every row is shown; no computed column; and
    // date column 0, which is DT_INSERIR, so rows without a date show red.
    proxy_ = new ProxyEnvio(this);
    proxy_->setSourceModel(modelo);
    grd->setModel(proxy_);
    grd->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grd->horizontalHeader()->setStretchLastSection(true);
}

void TfrmContaCorrentePI::aplicar() {
    // The entity code is taken from the text of the chosen combo entry; nullopt means no code
    // could be found, and then nothing is read.
    const std::optional<std::int64_t> empresa = empresaDaEntrada(cboEnt_->currentText().toStdString());
    if (!empresa) {
        siga::ui::caixaSistema(this, TITULO_ENTIDADE, SELECIONE_ENTIDADE);
        return;
    }
    // ler receives the loading step, the title and the error prefix.
    ler([this, empresa](database::Transacao& t) { contas_.carregar(t, empresa); }, TITULO,
        "Não foi possível ler as contas correntes (DESCON): ");
    // The model is reloaded after ler, so the grid shows whatever contas_ now holds.
    modelo()->recarregado();
}

void TfrmContaCorrentePI::alterarTodas() {
    const std::optional<format::Data> d = dataDaCaixa(edData_);
    // nullopt means the box has already reported the bad text and kept the focus.
    if (!d) return;
    if (d->vazia()) {
        siga::ui::caixaSistema(this, TITULO, DATA_INVALIDA, siga::ui::IconeCaixa::Aviso);
        edData_->editor()->setFocus();
        return;
    }
    // Any open cell edit is ended before the bulk change, so it is applied to the list first.
    concluirEdicao();
    contas_.alterarTodas(*d);
    modelo()->recarregado();
}

siga::ui::ResultadoEdicao TfrmContaCorrentePI::gravar(database::Conexao& conexao) {
    // The list's save result is copied field by field into the shape TelaEdicao expects.
    const ResultadoSalvarEnvio r = contas_.salvar(conexao);
    return {r.salvo, r.mensagem};
}

// The grid shows the list anew from its first row.
void TfrmContaCorrentePI::mostrarGravado(const QModelIndex&) { modelo()->recarregado(); }

// ------------------------------------------------------------------ accounting accounts

TfrmContaContabilPI::TfrmContaContabilPI(siga::ui::Sessao& sessao, QWidget* pai)
    : TelaEdicao(sessao, {TITULO, "As informações não foram salvas: ", {}}, pai) {
    setObjectName(QStringLiteral("frmContaContabilPI"));
    setWindowTitle(QString::fromUtf8(TITULO_ELENCO));
    resize(860, 560);

    edConta_ = new QLineEdit(this);
    edConta_->setObjectName(QStringLiteral("edConta"));
    edConta_->setMaximumWidth(160);
    edFiltro_ = caixaData("EvDateFiltro", this);
    btnFiltrar_ = botao(QStringLiteral("Filtrar"), "btnFiltrar", this);
    btnCorrigir_ = botao(QStringLiteral("Corrigir Datas"), "btnCorrigirDatas", this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QString::fromUtf8(ROTULO_ELENCO), this));
    topo->addWidget(edConta_);
    topo->addWidget(new QLabel(QString::fromUtf8(ROTULO_DATA_MAIOR), this));
    topo->addWidget(edFiltro_);
    topo->addWidget(btnFiltrar_);
    topo->addStretch(1);
    topo->addWidget(btnCorrigir_);

    QTableView* grd = novaGrade(this);
    definirGrade(grd);
    edData_ = caixaData("EvDateEdit1", this);
    btnAlterar_ = botao(QStringLiteral("Alterar Todas"), "btnAlterarTodas", this);
    btnAjuda_ = botaoAjuda(AJUDA_ELENCO, this);
    btnSalvar_ = botaoSalvar(QStringLiteral("&Salvar"), "btnSalvar", this);
    btnVoltar_ = botaoVoltar(QStringLiteral("&Voltar"), "btnVoltar", this);

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(grd, 1);
    l->addLayout(rodape(this, edData_, btnAlterar_, btnAjuda_, btnSalvar_, btnVoltar_));

    connect(btnFiltrar_, &QPushButton::clicked, this, &TfrmContaContabilPI::filtrar);
    // Pressing Enter in the account box filters just as the button does.
    connect(edConta_, &QLineEdit::returnPressed, this, &TfrmContaContabilPI::filtrar);
    connect(btnCorrigir_, &QPushButton::clicked, this, &TfrmContaContabilPI::corrigirDatas);
    connect(btnAlterar_, &QPushButton::clicked, this, &TfrmContaContabilPI::alterarTodas);

    // The elenco is read before the model is built, so the model starts with the loaded rows.
    ler([this](database::Transacao& t) { elenco_.carregar(t); }, TITULO,
        "Não foi possível ler o elenco de contas (CONPLA_ORLA): ");

    using C = siga::ui::ModeloListaEditavel::Coluna;
    auto* modelo = new siga::ui::ModeloListaEditavel(
        elenco_.lista(),
        {C{"DT_INSERIR", QStringLiteral("DATA"), Qt::AlignCenter}, C{"BALCO", QStringLiteral("CONTA")},
         C{"TITCO", QStringLiteral("TITCO")}, C{"D_C", QStringLiteral("D_C"), Qt::AlignCenter}},
        [this](std::size_t linha, std::size_t coluna, const QString& texto) {
            const std::string nome = elenco_.lista().nomeColuna(coluna);
            if (nome == "TITCO") return elenco_.definirTitulo(linha, texto.toStdString());
            if (nome == "D_C") return elenco_.definirDC(linha, texto.toStdString());
            return elenco_.definirData(linha, texto.toStdString());
        },
        this);
    proxy_ = new ProxyEnvio(this);
    // Column 1, whose source column is BALCO and whose header is CONTA, shows elenco_.conta(linha)
    // instead of the stored value; colunaData stays 0.
    proxy_->colunaCalculada = 1;
    proxy_->textoCalculado = [this](int linha) {
        return QString::fromStdString(elenco_.conta(static_cast<std::size_t>(linha)));
    };
    proxy_->aceita = [this](int linha) {
        const auto& v = elenco_.visiveis();
        // binary_search needs visiveis() sorted in ascending order; a source row is shown only if
        // its index appears in that list.
        return std::binary_search(v.begin(), v.end(), static_cast<std::size_t>(linha));
    };
    definirModelo(modelo);
    proxy_->setSourceModel(modelo);
    grd->setModel(proxy_);
    grd->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The title column, TITCO, takes the remaining width instead of the last column.
    grd->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

// Reloading comes before refiltering, so aceita runs against the elenco's current set of visible
// rows.
void TfrmContaContabilPI::mostrar() {
    modelo()->recarregado();
    proxy_->refiltrar();
}

void TfrmContaContabilPI::filtrar() {
    const std::optional<format::Data> d = dataDaCaixa(edFiltro_);
    // An invalid date stops the filter; an empty date is passed on to the elenco as no date.
    if (!d) return;
    concluirEdicao();
    elenco_.filtrar(edConta_->text().toStdString(), *d);
    mostrar();
}

void TfrmContaContabilPI::corrigirDatas() {
    concluirEdicao();
    std::string mensagem;
    try {
        // Corrections are written through the session connection directly, not through gravar; on
        // an exception, the error box appears and the grid is left as it was.
        mensagem = elenco_.corrigirDatas(sessao_.dm.conexao());
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, TITULO, std::string("As datas não foram corrigidas: ") + e.what(), siga::ui::IconeCaixa::Erro);
        return;
    }
    // The grid is refreshed before the message box, so the corrected values are already visible
    // behind it.
    mostrar();
    siga::ui::caixaSistema(this, TITULO, mensagem);
}

void TfrmContaContabilPI::alterarTodas() {
    const std::optional<format::Data> d = dataDaCaixa(edData_);
    if (!d) return;
    if (d->vazia()) {
        siga::ui::caixaSistema(this, TITULO, DATA_INVALIDA, siga::ui::IconeCaixa::Aviso);
        edData_->editor()->setFocus();
        return;
    }
    concluirEdicao();
    elenco_.alterarTodas(*d);
    mostrar();
}

siga::ui::ResultadoEdicao TfrmContaContabilPI::gravar(database::Conexao& conexao) {
    // This works the same way as the current-accounts screen, using the elenco's own save.
    const ResultadoSalvarEnvio r = elenco_.salvar(conexao);
    return {r.salvo, r.mensagem};
}

void TfrmContaContabilPI::mostrarGravado(const QModelIndex&) { mostrar(); }

}  // namespace siga::utilities::ui
