#pragma once
// "Geração em lote": the monthly files of several managing units and several months in
// one run, each unit-month in its own folder (SAIDA/<unidade>/<MM>/). The units come as a
// check list, the months as a range; the responsible official and the folder start as
// the generation screen last left them (TCMBAPARAM.ini, which a batch never writes). The
// batch runs on a thread of its own; a line per unit-month follows it (waiting, running
// with its current file, its outcome) and at the end each row opens its folder and its
// error report.
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "ui/sessao.h"
#include "generation/geracao.h"
#include "generation/lote.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;

namespace siga::ui {
class CampoData;
}

namespace siga::generation::ui {

class FrenteLoteTela;

namespace textos_lote {
inline constexpr const char* CAPTION = "Geração em lote - SIGA (TCM-BA)";
inline constexpr const char* TITULO = "Geração em lote";
inline constexpr const char* FECHAR_EM_EXECUCAO =
    "Há uma geração em lote em andamento.\rDeseja cancelá-la e fechar a tela?";
inline constexpr const char* CANCELANDO =
    "Cancelando: a geração em lote para quando o arquivo atual terminar...";
inline constexpr const char* SEM_UNIDADE = "Marque ao menos uma unidade gestora.";
inline constexpr const char* MESES_INVERTIDOS = "O mês final não pode ser anterior ao mês inicial.";
inline constexpr const char* SEM_MES = "Selecione o mês inicial e o mês final.";
inline constexpr const char* AGUARDANDO = "Aguardando";
inline constexpr const char* GERANDO = "Gerando";
inline constexpr const char* SEM_PASTA = "Esta unidade e mês não têm pasta gravada.";
inline constexpr const char* SEM_LOG = "Esta unidade e mês não têm relatório de erros gravado.";
}  // namespace textos_lote

class TfrmGeracaoLote : public QWidget {
    Q_OBJECT
public:
    // The columns of the table of unit-months.
    enum Coluna { ColUnidade, ColMes, ColGravados, ColSemDados, ColLinhasErro, ColResultado, Colunas };

    explicit TfrmGeracaoLote(siga::ui::Sessao& sessao, QWidget* pai = nullptr);
    ~TfrmGeracaoLote() override;

    // "Now" for the records' headers (default: the machine's clock).
    void setRelogio(FonteRelogio relogio) { relogio_ = std::move(relogio); }

    bool emExecucao() const { return emExecucao_; }
    bool fechandoAoTerminar() const { return fecharAoTerminar_; }
    // The program is ending: a batch is cancelled without a question and the screen
    // closes once it has stopped (at once when idle).
    void encerrarSemPerguntar();

    // The outcome of each unit-month of the last batch, in the table's order.
    const std::vector<ResultadoUnidadeMes>& resultados() const { return resultados_; }

    // Event handlers, public so the tests reach them as a click would.
    void btnGerarClick();
    void btnCancelarClick();
    void btnAbrirClick();
    // The folder / the error report of a row of the table.
    void abrirPastaDaLinha(int linha);
    void visualizarErrosDaLinha(int linha);

signals:
    // The batch ended (any outcome), with its exit status (codigoSaidaLote).
    void loteTerminou(int codigo);
    void fechada();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void montar();
    void carregar();
    void marcarTodas(bool marcar);
    int linhaSelecionada() const;
    void aoIniciarUnidadeMes(std::size_t indice);
    void aoRotulo(const std::string& rotulo);
    void aoConcluirUnidadeMes(std::size_t indice, const ResultadoUnidadeMes& r);
    void aoTerminar(std::vector<ResultadoUnidadeMes> r);
    void mostrarResultado(int linha, const ResultadoUnidadeMes& r);
    void atualizarBotoesDaLinha();
    void atualizarProgresso();
    void habilitarEntradas(bool sim);

    siga::ui::Sessao& sessao_;
    FonteRelogio relogio_;
    std::vector<UnidadeLote> unidades_;

    QListWidget* lstUnidades_;
    QPushButton* btnMarcarTodas_;
    QPushButton* btnDesmarcarTodas_;
    QComboBox* cboMesDe_;
    QComboBox* cboMesAte_;
    QLineEdit* edCaminho_;
    QToolButton* btnAbrir_;
    QLineEdit* edNome_;
    QLineEdit* edCPF_;
    siga::ui::CampoData* evDtInicio_;
    QComboBox* cbAto_;
    QCheckBox* chCheio_;
    QPushButton* btnGerar_;
    QPushButton* btnCancelar_;
    QPushButton* btnAbrirPasta_;
    QPushButton* btnVisualizar_;
    QTableWidget* grdLote_;
    QLabel* lblStatus_;
    QProgressBar* GParte_;
    QProgressBar* GTodos_;
    QTimer* timerProgresso_;

    FrenteLoteTela* frente_;
    std::unique_ptr<GeracaoLote> lote_;
    std::jthread execucao_;
    bool emExecucao_ = false;
    bool fecharAoTerminar_ = false;
    bool encerrando_ = false;
    int linhaAtual_ = -1;
    std::size_t concluidas_ = 0;
    QPointer<QMessageBox> caixaFechar_;
    std::vector<ResultadoUnidadeMes> resultados_;
};

}  // namespace siga::generation::ui
