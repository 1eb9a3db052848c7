/*
 * The chart-of-accounts relationship screen, a grid over RelacionamentoPlanoContas (rel_). The
 * court code (column 1) can be typed only on analytic accounts. F2 opens the court account list
 * and saves the pick at once, a check box switches between all accounts and those without a
 * relationship, and export and import move the relationship to or from an XML file. The court list
 * (elenco_) is read once, from the installation's "TD" path, and a failure keeps its error text
 * for later messages. Refused codes wait in recusa_ and are shown after the editor closes, and
 * concluirEdicao makes every action stop while one is pending.
 */
#include "relationships/ui/plano_contas.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/mensagens.h"
#include "ui/modelo_lista_editavel.h"
#include "relationships/arquivo_relacionamento.h"
#include "relationships/ui/elenco_contas_tce.h"
#include "settings/caminhos_utf8.h"

namespace siga::relationships::ui {

namespace t = textos_plano;
namespace fs = std::filesystem;

// The grid's model: the court code is typed only on analytic accounts, the sequence only
// comes from F2 or an import, and the rows show what they still lack.
class ModeloPlanoContas : public siga::ui::ModeloListaEditavel {
public:
    ModeloPlanoContas(RelacionamentoPlanoContas& rel, std::vector<Coluna> colunas, Editor editor, QObject* pai)
        : siga::ui::ModeloListaEditavel(rel.lista(), std::move(colunas), std::move(editor), pai), rel_(rel) {}

    // Only column 1 on a row that is not synthetic is editable, so the SEQ. TCM column can never
    // be typed.
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = siga::ui::ModeloListaEditavel::flags(i);
        if (!i.isValid()) return f;
        if (i.column() != 1 || rel_.sintetica(static_cast<std::size_t>(i.row()))) f &= ~Qt::ItemIsEditable;
        return f;
    }

    // Synthetic rows are checked first, so they are never red. Synthetic rows are teal with pale
    // text, rows rel_ marks as pending are red with white text, and the rest use the base colors.
    QVariant data(const QModelIndex& i, int papel) const override {
        if (i.isValid() && (papel == Qt::BackgroundRole || papel == Qt::ForegroundRole)) {
            const auto l = static_cast<std::size_t>(i.row());
            if (rel_.sintetica(l))
                return papel == Qt::BackgroundRole ? QColor(0, 128, 128) : QColor(230, 240, 240);
            if (rel_.pendente(l)) return papel == Qt::BackgroundRole ? QColor(200, 30, 30) : QColor(Qt::white);
        }
        return siga::ui::ModeloListaEditavel::data(i, papel);
    }

private:
    RelacionamentoPlanoContas& rel_;
};

TfrmPlanoContas::TfrmPlanoContas(siga::ui::Sessao& sessao, bool manutencao, QWidget* pai)
    : TelaEdicao(sessao, {t::TITULO, "A alteração não foi salva: ", {}}, pai), manutencao_(manutencao) {
    setObjectName(QStringLiteral("frmPlanoContas"));
    setWindowTitle(QString::fromUtf8(t::TITULO_TELA));
    resize(900, 600);

    lblTitulo_ = barraTitulo(siga::ui::textoTela(t::BARRA_TITULO), 44, this);

    QTableView* grd = criarGrade("grdPlano", QAbstractItemView::SelectRows, false, 8, this);
    // The filter lets eventFilter take F2 before the grid's editor does.
    grd->installEventFilter(this);

    auto* rotuloTce = new QLabel(QString::fromUtf8(t::BARRA_TCE), this);
    rotuloTce->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    lblBarraTce_ = new QLabel(this);
    lblBarraTce_->setObjectName(QStringLiteral("lblBarraTce"));
    lblF2_ = new QLabel(QString::fromUtf8(t::F2), this);
    lblF2_->setObjectName(QStringLiteral("lblF2"));
    chSemRelacionamento_ = new QCheckBox(QString::fromUtf8(t::MOSTRAR_SEM_RELACIONAMENTO), this);
    chSemRelacionamento_->setObjectName(QStringLiteral("chSemRelacionamento"));
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));

    btnSalvar_ = botaoSalvar(QStringLiteral("&Salvar"), "btnSalvar", this);
    btnVoltar_ = botaoVoltar(QStringLiteral("&Voltar"), "btnVoltar", this);
    btnExportar_ = botao(QStringLiteral("Exportar\nRelacionamento"), "btnExportar", this);
    btnImportar_ = botao(QStringLiteral("Importar\nRelacionamento"), "btnImportar", this);
    btnAjuda_ = botaoAjuda(t::TOPICO_AJUDA, this);

    auto* barra = new QHBoxLayout;
    barra->addWidget(rotuloTce);
    barra->addWidget(lblBarraTce_, 1);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(lblF2_);
    opcoes->addStretch();
    opcoes->addWidget(chSemRelacionamento_);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda_);
    botoes->addWidget(btnExportar_);
    botoes->addWidget(btnImportar_);
    botoes->addStretch();
    botoes->addWidget(btnSalvar_);
    botoes->addWidget(btnVoltar_);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 4);
    l->addWidget(lblTitulo_);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 0);
    corpo->addLayout(opcoes);
    corpo->addWidget(grd, 1);
    corpo->addLayout(barra);
    corpo->addLayout(botoes);
    corpo->addWidget(lblStatus_);
    l->addLayout(corpo, 1);

    // Returns an empty string on cancel. In save mode a name typed without an extension gets
    // ".xml"; in open mode only an existing file can be picked.
    escolherArquivo = [this](bool salvar) -> QString {
        QFileDialog d(this);
        d.setNameFilter(QStringLiteral("Arquivo XML (*.xml)"));
        if (salvar) {
            d.setWindowTitle(QString::fromUtf8(t::TITULO_SALVAR_XML));
            d.setAcceptMode(QFileDialog::AcceptSave);
            d.setDefaultSuffix(QStringLiteral("xml"));
        } else {
            d.setAcceptMode(QFileDialog::AcceptOpen);
            d.setFileMode(QFileDialog::ExistingFile);
        }
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
        return d.selectedFiles().first();
    };

    connect(btnExportar_, &QPushButton::clicked, this, [this] { exportar(); });
    connect(btnImportar_, &QPushButton::clicked, this, [this] { importar(); });
    // Connected to clicked rather than toggled, so the setChecked calls in alternarExibicao that
    // revert the box do not re-enter it.
    connect(chSemRelacionamento_, &QCheckBox::clicked, this, [this] { alternarExibicao(); });

    using C = siga::ui::ModeloListaEditavel::Coluna;
    plano_ = new ModeloPlanoContas(
        rel_,
        {C{"BALCO", QStringLiteral("CONTA")}, C{"CODIGO_TCE", QStringLiteral("TCM - SIGA")},
         C{"TITCO", QString::fromUtf8("DESCRIÇÃO")}, C{"SEQ_TCE", QStringLiteral("SEQ. TCM")}},
        [this](std::size_t linha, std::size_t coluna, const QString& texto) {
            // Only the code column reaches definirCodigo. A refusal with an empty message rejects
            // the edit silently.
            if (coluna != rel_.colunaCodigo()) return false;
            const CodigoDigitado r = rel_.definirCodigo(linha, texto.toStdString());
            if (!r.aceito && !r.mensagem.empty()) recusar(r.mensagem);
            return r.aceito;
        },
        this);
    definirModelo(plano_);
    grd->setModel(plano_);
    grd->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grd->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grd->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grd->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    grd->horizontalHeader()->setMinimumSectionSize(90);
    connect(grd->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { atualizarBarra(); });
    connect(plano_, &QAbstractItemModel::dataChanged, this, [this] { atualizarBarra(); });

    // A failure to read the list is stored as its error, prefixed with TABDEF. rel_ receives the
    // court table only when it loaded.
    try {
        elenco_ = carregarElencoTce(settings::caminhoDeUtf8(sessao_.instalacao.CAMINHO("TD")));
    } catch (const std::exception& e) {
        elenco_.erro = std::string(t::TABDEF) + e.what();
    }
    if (elenco_.carregado()) rel_.definirElenco(&*elenco_.tabela);

    // At most one box appears at opening: an empty list takes precedence over a missing court
    // list.
    carregar(ExibicaoPlano::Inicial);
    if (rel_.linhas() == 0) {
        siga::ui::caixaSistema(this, t::TITULO, t::LISTA_VAZIA, siga::ui::IconeCaixa::Informacao);
    } else if (!elenco_.carregado()) {
        siga::ui::caixaSistema(this, t::TITULO, elenco_.erro, siga::ui::IconeCaixa::Aviso);
    }
}

TfrmPlanoContas::~TfrmPlanoContas() = default;

// ler runs the load in a transaction. Then the model is reset, the cursor goes to the first row
// and the count shows in the status line.
void TfrmPlanoContas::carregar(ExibicaoPlano exibicao) {
    ler([this, exibicao](database::Transacao& tr) { rel_.carregar(tr, exibicao); }, t::TITULO,
        "Não foi possível ler o Plano de Contas (CONPLA_TCE): ");
    plano_->recarregado();
    irParaPrimeira();
    lblStatus_->setText(QString::number(rel_.linhas()) + QString::fromUtf8(t::REGISTROS));
}

void TfrmPlanoContas::irParaPrimeira() {
    if (plano_->rowCount() > 0) grade()->setCurrentIndex(plano_->index(0, 1));
    atualizarBarra();
}

// Returns nullopt when there is no current cell or its row is beyond rel_.linhas().
std::optional<std::size_t> TfrmPlanoContas::linhaAtual() const {
    const int r = grade()->currentIndex().row();
    if (r < 0 || r >= static_cast<int>(rel_.linhas())) return std::nullopt;
    return static_cast<std::size_t>(r);
}

void TfrmPlanoContas::atualizarBarra() {
    const auto l = linhaAtual();
    lblBarraTce_->setText(l ? QString::fromStdString(rel_.barraTce(*l)) : QString());
}

bool TfrmPlanoContas::concluirEdicao() {
    // Committing the open editor may call recusar through the model's editor function.
    postarCelula();
    // A refused code is told before anything else goes on.
    return !mostrarRecusa();
}

void TfrmPlanoContas::recusar(const std::string& motivo) {
    // Told once the cell's editor has closed: a box raised while the grid commits the cell
    // would take its focus and make it commit again.
    recusa_ = motivo;
    // When the typed code is refused only because the court list is absent, the list's read error
    // is put before the reason, separated by "\r".
    if (!elenco_.carregado() && motivo == t::DIGITADO_SEM_ELENCO) recusa_ = elenco_.erro + "\r" + motivo;
    // A zero-delay timer runs after the current event. If concluirEdicao has already shown the
    // message, the timer finds recusa_ empty and does nothing.
    QTimer::singleShot(0, this, [this] { mostrarRecusa(); });
}

bool TfrmPlanoContas::mostrarRecusa() {
    if (recusa_.empty()) return false;
    // recusa_ is emptied before the box opens, so a call made while the box is up does not show
    // the same reason twice.
    const std::string motivo = std::move(recusa_);
    recusa_.clear();
    siga::ui::caixaSistema(this, t::TITULO, motivo, siga::ui::IconeCaixa::Aviso);
    grade()->setFocus();
    return true;
}

siga::ui::ResultadoEdicao TfrmPlanoContas::gravar(database::Conexao& conexao) {
    // TelaEdicao calls this when saving and receives rel_'s saved flag and message.
    const ResultadoSalvarPlano r = rel_.salvar(conexao);
    return {r.salvo, r.mensagem};
}

void TfrmPlanoContas::mostrarGravado(const QModelIndex& atual) {
    // Reloads the rows with the cursor kept at atual, then refreshes the court bar.
    recarregarEm(atual, 1);
    atualizarBarra();
}

void TfrmPlanoContas::localizarF2() {
    // Stops when a refusal was pending, which has just been shown, or when there is no current
    // row.
    if (!concluirEdicao()) return;
    const auto l = linhaAtual();
    if (!l) return;
    const QModelIndex atual = grade()->currentIndex();
    switch (rel_.f2(*l)) {
        case AcaoF2::SemElenco:
            siga::ui::caixaSistema(this, t::TITULO, elenco_.erro, siga::ui::IconeCaixa::Aviso);
            return;
        case AcaoF2::ContaTitulo:
            siga::ui::caixaSistema(this, t::TITULO, t::CONTA_TITULO, siga::ui::IconeCaixa::Informacao);
            // The row's four columns are announced as changed so that it repaints.
            emit plano_->dataChanged(plano_->index(atual.row(), 0), plano_->index(atual.row(), 3));
            return;
        case AcaoF2::AbrirElenco:
            break;
    }
    // The list reads its own copy of the court list from the same "TD" path. Its title and prefix
    // come from the row, it gets the connection only in maintenance mode, and aoAbrirElenco, when
    // set, sees the list before it opens.
    TfrmElencoContasTce lista(settings::caminhoDeUtf8(sessao_.instalacao.CAMINHO("TD")), this);
    lista.definirTitulo(QString::fromStdString(rel_.tituloElenco(*l)));
    lista.definirPrefixo(rel_.prefixoClasse(*l));
    if (manutencao_) lista.definirManutencao(&sessao_.dm.conexao());
    if (aoAbrirElenco) aoAbrirElenco(lista);
    // Nothing changes when the list is cancelled or the screen has no rows.
    if (lista.exec() != QDialog::Accepted || rel_.linhas() == 0) return;
    const auto escolhida = lista.atual();
    if (!escolhida || !lista.elenco().carregado()) return;
    const courttables::TabelaTce& tabela = *lista.elenco().tabela;
    // A court account that takes no postings cannot be related.
    if (!recebeLancamento(tabela, *escolhida)) {
        siga::ui::caixaSistema(this, t::TITULO, t::CONTA_TIPO_N, siga::ui::IconeCaixa::Informacao);
        return;
    }
    const auto seq = tabela.seq(*escolhida);
    // A court account with no sequence stores an empty sequence.
    rel_.definirRelacao(*l, tabela.codigo(*escolhida), seq ? std::to_string(*seq) : std::string());
    // The account picked is saved at once, without the closing message.
    salvar(false);
    // The cursor returns to the same row, on the code column.
    grade()->setCurrentIndex(plano_->index(atual.row(), 1));
    atualizarBarra();
}

void TfrmPlanoContas::alternarExibicao() {
    // The box has already changed state by the time this runs, so every early exit below puts it
    // back.
    const bool marcado = chSemRelacionamento_->isChecked();
    if (!concluirEdicao()) {
        chSemRelacionamento_->setChecked(!marcado);
        return;
    }
    // Asks whether to save first; the last argument makes button 1 ("&Não") the default.
    const int resposta = siga::ui::caixaMensagem(this, QString::fromUtf8(t::TITULO), QString::fromUtf8(t::SALVAR_ANTES),
                                            siga::ui::IconeCaixa::Pergunta, {QStringLiteral("&Sim"), QString::fromUtf8("&Não")},
                                            1);
    if (resposta == 0 && !salvar(false)) {
        // Not saved: the list stays as it is, with its edits.
        chSemRelacionamento_->setChecked(!marcado);
        return;
    }
    // Reloads with the new filter: accounts without a relationship when checked, all accounts
    // otherwise.
    carregar(marcado ? ExibicaoPlano::SemRelacionamento : ExibicaoPlano::Todas);
}

void TfrmPlanoContas::exportar() {
    if (!concluirEdicao()) return;
    const QString nome = escolherArquivo ? escolherArquivo(true) : QString();
    if (nome.isEmpty()) return;
    const fs::path arquivo = settings::caminhoDeUtf8(nome.toStdString());
    std::error_code ec;
    // Relative names are resolved against the current directory. If the folder does not exist the
    // export stops silently.
    if (!fs::is_directory(fs::absolute(arquivo).parent_path(), ec)) return;
    // Whatever part of the chart the list shows, the file takes the whole relationship (the
    // accounts the opening list holds): a partial file would relate fewer accounts in the
    // installation that imports it, without anyone knowing.
    std::size_t contas = 0;
    try {
        database::Transacao tr(sessao_.dm.conexao());
        // The export runs in a transaction; any exception shows the error, and no success message
        // follows.
        contas = exportarRelacionamento(rel_, arquivo, tr);
        tr.commit();
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, t::TITULO, std::string("O arquivo não foi gravado.\r") + e.what(), siga::ui::IconeCaixa::Erro);
        return;
    }
    // Under the opening display the message has only the file name; under any other it also gives
    // the number of accounts written.
    siga::ui::caixaSistema(this, t::TITULO,
                      rel_.exibicao() == ExibicaoPlano::Inicial ? mensagemExportado(arquivo)
                                                                : mensagemExportadoCompleto(arquivo, contas),
                      siga::ui::IconeCaixa::Informacao);
    irParaPrimeira();
}

void TfrmPlanoContas::importar() {
    if (!concluirEdicao()) return;
    const QString nome = escolherArquivo ? escolherArquivo(false) : QString();
    if (nome.isEmpty()) return;
    const fs::path arquivo = settings::caminhoDeUtf8(nome.toStdString());
    std::error_code ec;
    // A file that does not exist ends the import silently.
    if (!fs::exists(arquivo, ec)) return;
    ResultadoImportacao r;
    try {
        database::Transacao tr(sessao_.dm.conexao());
        // The court table is passed only if it loaded, otherwise nullptr together with its error
        // text.
        r = importarRelacionamento(rel_, arquivo, tr, elenco_.carregado() ? &*elenco_.tabela : nullptr, elenco_.erro);
        tr.commit();
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, t::TITULO, std::string("O arquivo não foi importado.\r") + e.what(),
                          siga::ui::IconeCaixa::Erro);
        return;
    }
    // The model is reset before the result is checked, whether or not the import succeeded.
    plano_->recarregado();
    if (!r.importado) {
        siga::ui::caixaSistema(this, t::TITULO, r.mensagem, siga::ui::IconeCaixa::Aviso);
        return;
    }
    siga::ui::caixaSistema(this, t::TITULO, r.mensagem, siga::ui::IconeCaixa::Informacao);
    irParaPrimeira();
}

bool TfrmPlanoContas::eventFilter(QObject* o, QEvent* e) {
    if (o == grade()) {
        // F2 on the grid is consumed so that the grid's own editor does not open.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            localizarF2();
            return true;
        }
        // Every key release on the grid also refreshes the court bar.
        if (e->type() == QEvent::KeyRelease) atualizarBarra();
    }
    return TelaEdicao::eventFilter(o, e);
}

}  // namespace siga::relationships::ui
