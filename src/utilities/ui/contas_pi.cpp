#include "utilities/ui/contas_pi.h"

#include <functional>

#include <QApplication>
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
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ajuda.h"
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
    std::function<bool(int)> aceita;
    std::function<QString(int)> textoCalculado;
    int colunaData = 0;
    int colunaCalculada = -1;

    void refiltrar() { invalidateFilter(); }

    QVariant data(const QModelIndex& i, int papel) const override {
        if (i.isValid()) {
            const int linha = mapToSource(i).row();
            if (i.column() == colunaCalculada && textoCalculado && (papel == Qt::DisplayRole || papel == Qt::EditRole))
                return textoCalculado(linha);
            if (i.column() == colunaData && papel == Qt::BackgroundRole &&
                QSortFilterProxyModel::data(i, Qt::DisplayRole).toString().isEmpty())
                return QBrush(QColor(255, 128, 128));
        }
        return QSortFilterProxyModel::data(i, papel);
    }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex&) const override { return !aceita || aceita(linha); }
};

namespace {

QLabel* barraTitulo(const char* texto, QWidget* pai) {
    auto* barra = new QLabel(QString::fromUtf8(texto), pai);
    barra->setObjectName(QStringLiteral("pTitulo"));
    barra->setMinimumHeight(30);
    barra->setStyleSheet(QStringLiteral(
        "QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e8c, stop:1 #4f86c6);"
        " color: white; font-weight: bold; font-size: 11pt; padding-left: 6px; }"));
    return barra;
}

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QToolButton* botaoAjuda(QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QStringLiteral("btnAjuda"));
    b->setIcon(pai->style()->standardIcon(QStyle::SP_DialogHelpButton));
    b->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    b->setShortcut(QKeySequence(Qt::Key_F1));
    return b;
}

// The program's date box: empty at start, typed DD/MM/AAAA or picked in the calendar.
siga::ui::CampoData* caixaData(const char* nome, QWidget* pai) {
    auto* c = new siga::ui::CampoData(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// The date of a date box for the screen to act on: an empty box is no date; nullopt (the
// box has said "Data Inválida!" and holds the focus) for a text that is no date.
std::optional<format::Data> dataDaCaixa(siga::ui::CampoData* c) {
    if (!c->verificar()) return std::nullopt;
    const QDate d = c->data();
    if (d.isNull()) return format::Data();
    return format::Data(d.year(), d.month(), d.day());
}

QTableView* novaGrade(QWidget* pai) {
    auto* g = new QTableView(pai);
    g->setObjectName(QStringLiteral("grdConta"));
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    coresGradeUtilitarios(g);
    return g;
}

// Posts the cell being typed in, as the grid does when it loses the focus.
void postarCelula(QTableView* grade) {
    if (QWidget* ed = QApplication::focusWidget(); ed && ed != grade && grade->viewport()->isAncestorOf(ed)) {
        QMetaObject::invokeMethod(grade, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, ed));
        QMetaObject::invokeMethod(grade, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, ed),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

// The bottom bars of both screens.
QVBoxLayout* rodape(QWidget* pai, siga::ui::CampoData* data, QPushButton* alterar, QToolButton* ajuda, QPushButton* salvar,
                    QPushButton* voltar) {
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

void mostrarResultadoSalvar(QWidget* pai, const ResultadoSalvarEnvio& r) {
    siga::ui::caixaSistema(pai, TITULO, r.mensagem, r.salvo ? siga::ui::IconeCaixa::Informacao : siga::ui::IconeCaixa::Aviso);
}

}  // namespace

// ------------------------------------------------------------------ current accounts

TfrmContaCorrentePI::TfrmContaCorrentePI(siga::ui::Sessao& sessao, QWidget* pai) : QDialog(pai), sessao_(sessao) {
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
    topo->addWidget(barraTitulo(BARRA_CONTA_CORRENTE, this), 1);
    topo->addWidget(grupo);

    grade_ = novaGrade(this);
    edData_ = caixaData("EvDateEdit1", this);
    btnAlterar_ = botao(QStringLiteral("Alterar Todas"), "btnAlterarTodas", this);
    btnAjuda_ = botaoAjuda(this);
    btnSalvar_ = botao(QStringLiteral("&Salvar"), "btnSalvar", this);
    btnVoltar_ = botao(QStringLiteral("&Voltar"), "btnVoltar", this);

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(grade_, 1);
    l->addLayout(rodape(this, edData_, btnAlterar_, btnAjuda_, btnSalvar_, btnVoltar_));

    connect(btnAplicar_, &QPushButton::clicked, this, &TfrmContaCorrentePI::aplicar);
    connect(btnAlterar_, &QPushButton::clicked, this, &TfrmContaCorrentePI::alterarTodas);
    connect(btnSalvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAjuda_, &QToolButton::clicked, this,
            [this] { siga::ui::ABRE_AJUDA(this, QString::fromUtf8(AJUDA_CONTA_CORRENTE)); });

    try {
        for (const std::string& e : entradasEntidades(sessao_.dm.CdsEntidade())) cboEnt_->addItem(QString::fromStdString(e));
        database::Transacao t(sessao_.dm.conexao());
        contas_.carregar(t);
        t.commit();
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, TITULO, std::string("Não foi possível ler as contas correntes (DESCON): ") + e.what(),
                          siga::ui::IconeCaixa::Erro);
    }
    cboEnt_->setCurrentIndex(0);

    using C = siga::ui::ModeloListaEditavel::Coluna;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    const auto centro = Qt::AlignCenter;
    modelo_ = new siga::ui::ModeloListaEditavel(
        contas_.lista(),
        {C{"DT_INSERIR", QStringLiteral("DATA"), centro}, C{"CONTA", QStringLiteral("CONTA")},
         C{"BANCO", QStringLiteral("BC")}, C{"AGENCIA", QStringLiteral("AG")}, C{"RECUR", QStringLiteral("TITULO")},
         C{"BALCO", QStringLiteral("PLANO")}, C{"EMPRESA", QStringLiteral("EP"), direita},
         C{"NOME", QStringLiteral("ENTIDADE")}},
        [this](std::size_t linha, std::size_t, const QString& texto) {
            return contas_.definirData(linha, texto.toStdString());
        },
        this);
    proxy_ = new ProxyEnvio(this);
    proxy_->setSourceModel(modelo_);
    grade_->setModel(proxy_);
    grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setStretchLastSection(true);
}

void TfrmContaCorrentePI::aplicar() {
    const std::optional<std::int64_t> empresa = empresaDaEntrada(cboEnt_->currentText().toStdString());
    if (!empresa) {
        siga::ui::caixaSistema(this, TITULO_ENTIDADE, SELECIONE_ENTIDADE);
        return;
    }
    try {
        database::Transacao t(sessao_.dm.conexao());
        contas_.carregar(t, empresa);
        t.commit();
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, TITULO, std::string("Não foi possível ler as contas correntes (DESCON): ") + e.what(),
                          siga::ui::IconeCaixa::Erro);
    }
    modelo_->recarregado();
}

void TfrmContaCorrentePI::alterarTodas() {
    const std::optional<format::Data> d = dataDaCaixa(edData_);
    if (!d) return;
    if (d->vazia()) {
        siga::ui::caixaSistema(this, TITULO, DATA_INVALIDA, siga::ui::IconeCaixa::Aviso);
        edData_->editor()->setFocus();
        return;
    }
    concluirEdicao();
    contas_.alterarTodas(*d);
    modelo_->recarregado();
}

void TfrmContaCorrentePI::concluirEdicao() { postarCelula(grade_); }

bool TfrmContaCorrentePI::salvar() {
    concluirEdicao();
    ResultadoSalvarEnvio r;
    try {
        r = contas_.salvar(sessao_.dm.conexao());
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, TITULO, std::string("As informações não foram salvas: ") + e.what(),
                          siga::ui::IconeCaixa::Erro);
        return false;
    }
    modelo_->recarregado();
    mostrarResultadoSalvar(this, r);
    return r.salvo;
}

// ------------------------------------------------------------------ accounting accounts

TfrmContaContabilPI::TfrmContaContabilPI(siga::ui::Sessao& sessao, QWidget* pai) : QDialog(pai), sessao_(sessao) {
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

    grade_ = novaGrade(this);
    edData_ = caixaData("EvDateEdit1", this);
    btnAlterar_ = botao(QStringLiteral("Alterar Todas"), "btnAlterarTodas", this);
    btnAjuda_ = botaoAjuda(this);
    btnSalvar_ = botao(QStringLiteral("&Salvar"), "btnSalvar", this);
    btnVoltar_ = botao(QStringLiteral("&Voltar"), "btnVoltar", this);

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(grade_, 1);
    l->addLayout(rodape(this, edData_, btnAlterar_, btnAjuda_, btnSalvar_, btnVoltar_));

    connect(btnFiltrar_, &QPushButton::clicked, this, &TfrmContaContabilPI::filtrar);
    connect(edConta_, &QLineEdit::returnPressed, this, &TfrmContaContabilPI::filtrar);
    connect(btnCorrigir_, &QPushButton::clicked, this, &TfrmContaContabilPI::corrigirDatas);
    connect(btnAlterar_, &QPushButton::clicked, this, &TfrmContaContabilPI::alterarTodas);
    connect(btnSalvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAjuda_, &QToolButton::clicked, this, [this] { siga::ui::ABRE_AJUDA(this, QString::fromUtf8(AJUDA_ELENCO)); });

    try {
        database::Transacao t(sessao_.dm.conexao());
        elenco_.carregar(t);
        t.commit();
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, TITULO, std::string("Não foi possível ler o elenco de contas (CONPLA_ORLA): ") + e.what(),
                          siga::ui::IconeCaixa::Erro);
    }

    using C = siga::ui::ModeloListaEditavel::Coluna;
    modelo_ = new siga::ui::ModeloListaEditavel(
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
    proxy_->colunaCalculada = 1;
    proxy_->textoCalculado = [this](int linha) {
        return QString::fromStdString(elenco_.conta(static_cast<std::size_t>(linha)));
    };
    proxy_->aceita = [this](int linha) {
        const auto& v = elenco_.visiveis();
        return std::binary_search(v.begin(), v.end(), static_cast<std::size_t>(linha));
    };
    proxy_->setSourceModel(modelo_);
    grade_->setModel(proxy_);
    grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void TfrmContaContabilPI::mostrar() {
    modelo_->recarregado();
    proxy_->refiltrar();
}

void TfrmContaContabilPI::filtrar() {
    const std::optional<format::Data> d = dataDaCaixa(edFiltro_);
    if (!d) return;
    concluirEdicao();
    elenco_.filtrar(edConta_->text().toStdString(), *d);
    mostrar();
}

void TfrmContaContabilPI::corrigirDatas() {
    concluirEdicao();
    std::string mensagem;
    try {
        mensagem = elenco_.corrigirDatas(sessao_.dm.conexao());
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, TITULO, std::string("As datas não foram corrigidas: ") + e.what(), siga::ui::IconeCaixa::Erro);
        return;
    }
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

void TfrmContaContabilPI::concluirEdicao() { postarCelula(grade_); }

bool TfrmContaContabilPI::salvar() {
    concluirEdicao();
    ResultadoSalvarEnvio r;
    try {
        r = elenco_.salvar(sessao_.dm.conexao());
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, TITULO, std::string("As informações não foram salvas: ") + e.what(),
                          siga::ui::IconeCaixa::Erro);
        return false;
    }
    mostrar();
    mostrarResultadoSalvar(this, r);
    return r.salvo;
}

}  // namespace siga::utilities::ui
