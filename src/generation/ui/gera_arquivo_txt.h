#pragma once
// The generation screen (TfrmGeraArquivoTXT): the month, the responsible official, the
// output folder, the entity and its managing unit; "Gerar Arquivos" runs the monthly
// generation on a thread of its own, while the status list, the error grid and the bars
// follow it. The controls keep the names the system's documentation gives them.
#include <deque>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "ui/sessao.h"
#include "generation/correcoes.h"
#include "generation/geracao.h"

class QCheckBox;
class QFrame;
class QVBoxLayout;
class QComboBox;
class QMessageBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QToolButton;
class QTreeView;

namespace siga::ui {
class CampoData;
class Tfrmaguarde;
}

namespace siga::generation::ui {

class FrenteTela;
class ModeloErros;
class ModeloStatus;

namespace textos_tela {
inline constexpr const char* CAPTION = "Gerar Arquivos - SIGA (TCM-BA)";
inline constexpr const char* TITULO_ERROS = "Loq de Erros - Arquivos Exportados";
inline constexpr const char* EDITOR_NAO_DEFINIDO =
    "Aplicativo para abrir o Arquivo ainda não foi definido.\r\rObs.: Para Defini-lo entre no menu "
    "\"Utilitários\" e escolha a opção \r\"Caminho do Editor de Textos\".";
inline constexpr const char* EDITOR_NAO_ENCONTRADO =
    "O aplicativo definido para abrir os arquivos não foi encontrado:\r";
inline constexpr const char* EDITOR_NAO_INICIADO = "Não foi possível abrir o arquivo com o aplicativo:\r";
inline constexpr const char* FECHAR_EM_EXECUCAO =
    "Há uma geração de arquivos em andamento.\rDeseja cancelá-la e fechar a tela?";
inline constexpr const char* CANCELANDO = "Cancelando: a geração para quando o arquivo atual terminar...";
inline constexpr const char* SEQUENCIA_OK = "oK";
inline constexpr const char* CORRECAO_DURANTE_GERACAO =
    "Aguarde o fim da geração para abrir a tela de correção deste erro.";
inline constexpr const char* TCERJPARAM = "TCERJPARAM.INI";
inline constexpr const char* COMPARAR_DURANTE_GERACAO = "Aguarde o fim da geração para comparar os arquivos.";
inline constexpr const char* LOTE_DURANTE_GERACAO = "Aguarde o fim da geração para abrir a geração em lote.";
inline constexpr const char* ESTATISTICAS_VELHAS =
    "As estatísticas dos índices da base estão desatualizadas (são de quando as tabelas estavam vazias): "
    "uma geração grande pode ficar muito mais lenta.";
inline constexpr const char* ATUALIZAR_ESTATISTICAS = "Atualizar estatísticas";
inline constexpr const char* ATUALIZANDO_ESTATISTICAS = "Atualizando as estatísticas dos índices...";
inline constexpr const char* ESTATISTICAS_FALHA = "Não foi possível atualizar as estatísticas dos índices: ";
inline constexpr const char* ESTATISTICAS_ATUALIZADAS = "Estatísticas dos índices atualizadas.";
}  // namespace textos_tela

class TfrmGeraArquivoTXT : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT(siga::ui::Sessao& sessao, QWidget* pai = nullptr);
    ~TfrmGeraArquivoTXT() override;

    // "Now" for the records' headers and the status rows (default: the machine's clock).
    void setRelogio(FonteRelogio relogio) { relogio_ = std::move(relogio); }

    bool emExecucao() const { return emExecucao_; }
    // "Sim" to the closing question: the run is being cancelled and the screen closes
    // when it has stopped.
    bool fechandoAoTerminar() const { return fecharAoTerminar_; }
    // The program is ending (a signal, the session's end): a run is cancelled without a
    // question and the screen closes as soon as it has stopped (at once when idle).
    void encerrarSemPerguntar();
    const std::string& exercicio() const { return exercicio_; }
    // The share of the split the status list takes while the error grid shows (PNLERRO).
    int percentualStatus() const;
    bool gradeErrosVisivel() const;

    ModeloStatus* modeloStatus() const { return modeloStatus_; }
    ModeloErros* modeloErros() const { return modeloErros_; }
    // The run's error log, once a run has ended (its rows are the grid's).
    const LogErros* logErros() const;

    // Event handlers, public so the main window and the tests reach them as a click would.
    void BtnGeraArqClick();
    void BitPararClick();
    void btnVisualizarClick();
    void BtnImportarClick();
    // "Comparar com…": another folder is asked for and compared with the output folder.
    void btnCompararClick();
    void btnAbrirClick();
    void btnEntidadeClick();
    void edUnidadeExit();
    void cboMesChange();
    void lstStatusDblClick(int linha);
    // Double-click or Enter on a row of the error grid: the screen that fixes the row's
    // error is asked for (correcaoPedida); a row no screen of this program fixes says so
    // in the status line.
    void grdErrosDblClick(int linha);

    // A line for the status line (lblStatus), from the window that holds the screen.
    void mostrarStatus(const QString& texto);

    // The line that says the indexes' statistics are stale: checked when the screen opens;
    // a failure to check shows no line.
    void verificarEstatisticas();
    // "Atualizar estatísticas": refreshes them on a thread of its own, with the waiting
    // window; the line goes away at the end, or says why it failed.
    void btnAtualizarEstatisticasClick();
    bool atualizandoEstatisticas() const { return atualizandoEstatisticas_; }

signals:
    // "Geração em lote…": the batch screen is asked for.
    void geracaoLotePedida();
    // The refresh of the indexes' statistics ended (ok or not).
    void estatisticasAtualizadas(bool ok);
    // The run ended (any outcome); its end-of-run message may still be on screen.
    void execucaoTerminou(int desfecho);
    // The screen has closed (after a run it waited for, if any).
    void fechada();
    // The user asked for the screen that fixes an error row; `empresa` is the entity code
    // on the screen (the run's).
    void correcaoPedida(const siga::generation::Correcao& correcao, const QString& empresa);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montar();
    void FormShow();
    void mostrarGradeErros(bool mostrar);
    void aoTerminar(const ResultadoGeracao& r);
    void mostrarMensagem(const Mensagem& m);
    void mostrarProximaMensagem();
    void aoIniciar();
    // A box raised for the running run: closed (answer -1) when that run ends first.
    int caixaDaExecucao(const QString& titulo, const QString& texto, const QStringList& botoes, int padrao);
    void atualizarProgresso();
    void focar(Entrada e);
    EntradasDigitadas parametrosDaTela() const;
    void gravarCheio();

    siga::ui::Sessao& sessao_;
    std::string exercicio_;
    FonteRelogio relogio_;

    // Inputs
    QComboBox* cboMes_;
    QLineEdit* edNome_;
    QLineEdit* edCPF_;
    siga::ui::CampoData* evDtInicio_;
    QComboBox* cbAto_;
    QLineEdit* edCaminho_;
    QToolButton* btnAbrir_;
    QLineEdit* edEmpresa_;
    QLabel* lblNome_;
    QLineEdit* edUnidade_;
    QToolButton* btnEntidade_;
    QCheckBox* chINICIAL_;
    QCheckBox* chCheio_;
    QLabel* lblPeriodo_;
    QLabel* lblENTIDADE_;
    QLabel* pTitulo_;
    // Buttons
    QPushButton* btnGeraArq_;
    QPushButton* BitParar_;
    QPushButton* btnVisualizar_;
    QPushButton* BtnImportar_;
    QPushButton* btnGeracaoLote_;
    QPushButton* btnComparar_;
    // Results
    QTreeView* lstStatus_;
    QTableView* grdErros_;
    QWidget* pnlErros_;
    QSplitter* divisor_;
    QLabel* lblStatus_;
    QProgressBar* GParte_;
    QProgressBar* GTodos_;
    QTimer* timerProgresso_;

    ModeloStatus* modeloStatus_;
    ModeloErros* modeloErros_;
    FrenteTela* frente_;
    std::unique_ptr<GeracaoTxt> geracao_;
    std::jthread execucao_;
    bool emExecucao_ = false;
    bool fecharAoTerminar_ = false;
    bool encerrando_ = false;        // the program is ending: no question, no message
    bool iniciada_ = false;          // the run got past its checks
    // The run's messages, one box at a time in the order the run gave them.
    std::deque<Mensagem> filaMensagens_;
    bool caixaAberta_ = false;
    QPointer<QMessageBox> caixaExecucao_;
    unsigned execucaoAtual_ = 0;     // counts the runs, so a late answer knows its run
    bool visualizarAntes_ = false;   // "Visualizar Erros" as the last run left it
    bool consultandoUnidade_ = false;
    std::string pastaSaidaExecucao_;  // the folder of the files the status list shows
    std::string pastaSaidaPedida_;    // the folder of the run being checked
    // The unit code the entity boxes were last filled for (looked up or chosen).
    std::string unidadeConsultada_;

    // Stale statistics of the indexes
    void montarEstatisticas(QVBoxLayout* raiz);
    void aoAtualizarEstatisticas(bool ok, const std::string& erro);
    QFrame* pnlEstatisticas_ = nullptr;
    QLabel* lblEstatisticas_ = nullptr;
    QPushButton* btnAtualizarEstatisticas_ = nullptr;
    QPointer<siga::ui::Tfrmaguarde> aguardeEstatisticas_;
    std::vector<std::string> indicesVelhos_;
    bool atualizandoEstatisticas_ = false;
    std::jthread atualizacaoEstatisticas_;
};

}  // namespace siga::generation::ui
