#pragma once
// The main window (TFrmPrincipalTCMBA): the menu of the relationship and utility screens,
// the left panel with "Gerar Arquivos" and the help button, "Sair", and the status bar
// with the exercise, the program's version and the client.
#include <QMainWindow>
#include <QStringList>

#include "ui/sessao.h"
#include "generation/correcoes.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QPushButton;

namespace siga::generation::ui {
class TfrmGeraArquivoTXT;
class TfrmGeracaoLote;
}

namespace siga::app {

namespace textos_principal {
inline constexpr const char* TITULO_APLICACAO = "TCM-BA";
inline constexpr const char* CAPTION = "Tribunal de Contas do Estado da Bahia - Versão: ";
inline constexpr const char* PALAVRA_MANUTENCAO = "vortex";
}  // namespace textos_principal

class TFrmPrincipalTCMBA : public QMainWindow {
    Q_OBJECT
public:
    // `argumentos`: the command line's arguments after the program's name (the maintenance word
    // may stand anywhere among them).
    TFrmPrincipalTCMBA(ui::Sessao& sessao, QStringList argumentos, QWidget* pai = nullptr);

    // The status bar's panels: exercise, version, client.
    QLabel* painel(int i) const;
    QMdiArea* mdi() const { return mdi_; }
    QPushButton* btnSair() const { return btnSair_; }
    // The menu bar (beside "Sair" on the top row).
    QMenuBar* barraMenu() const { return barra_; }
    QPushButton* btnGerarArquivos() const { return btnGerar_; }
    QPushButton* btnGeracaoLote() const { return btnLote_; }
    QPushButton* btnHelp() const { return btnHelp_; }
    QAction* acaoImportarXls() const { return acaoImportarXls_; }
    // The entries of the menu by their caption (without the accelerator's "&").
    QAction* acao(const QString& caption) const;
    // The generation screen, when open.
    generation::ui::TfrmGeraArquivoTXT* geracao() const;
    // The batch generation screen, when open.
    generation::ui::TfrmGeracaoLote* geracaoLote() const;
    // Rows the opening filled with their first court code (DESDIS, RECDIS).
    std::uint64_t codigosPreenchidos() const { return codigosPreenchidos_; }

    void abrirGeracao();
    // "Geração em lote": in place of the screen open (the generation screen asks for it too).
    void abrirGeracaoLote();
    void sair();
    // The program is asked to end (SIGTERM, Ctrl-C, the session's end): closes as "Sair"
    // does, without a question; a run is cancelled and waited for.
    void encerrar();
    void abrirEntidades();
    void abrirFontes();
    void abrirReceita();
    void abrirConsultaReceita();
    void abrirPlanoContas();
    void abrirCaminhoNotas();
    void abrirElencoContabil();
    void abrirContasCorrentes();
    void abrirAcerto();
    void abrirImportaXls();
    // From a row of the generation screen's error grid: the screen that fixes it, standing
    // on the row's record (`empresa`: the run's entity, for the revenue items).
    void abrirCorrecao(const generation::Correcao& correcao, const QString& empresa);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void montarMenu(const QStringList& argumentos);
    QMdiSubWindow* filhaVisivel() const;
    // When this screen has gone, the window closes (the program ends).
    void encerrarAoFechar(QObject* tela);

    ui::Sessao& sessao_;
    QMdiArea* mdi_;
    QPushButton* btnSair_;
    QMenuBar* barra_;
    QPushButton* btnGerar_;
    QPushButton* btnLote_;
    QPushButton* btnHelp_;
    QLabel* paineis_[3];
    QAction* acaoImportarXls_ = nullptr;
    std::uint64_t codigosPreenchidos_ = 0;
    bool manutencao_ = false;  // started with the maintenance word
};

}  // namespace siga::app
