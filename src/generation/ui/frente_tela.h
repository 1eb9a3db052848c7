#pragma once
// The generation screen as the run's front end. The run calls it from its own thread;
// every row and message is copied into a call queued to the screen's thread, a question
// blocks the run until the screen has answered it, and the progress is a set of numbers
// the screen reads when it repaints. Nothing here touches a widget from the run's thread.
#include <atomic>
#include <functional>

#include <QObject>

#include "generation/geracao.h"

namespace siga::generation::ui {

class FrenteTela : public QObject, public FrenteGeracao {
    Q_OBJECT
public:
    // What the screen does with each report, on its own thread.
    struct Destino {
        std::function<void(Mensagem)> mensagem;
        std::function<std::size_t(const Pergunta&)> perguntar;
        std::function<void(std::string)> rotulo;
        std::function<void(std::optional<std::size_t>, std::optional<LinhaStatus>)> status;
        std::function<void(LinhaErro)> erro;
        std::function<void()> iniciada;
    };

    explicit FrenteTela(Destino destino, QObject* pai = nullptr);

    // The screen is going away: questions get their default answer without asking.
    void encerrar() { encerrando_ = true; }

    // The bars as the run last set them.
    Progresso progressoAtual() const;

    // FrenteGeracao, called on the run's thread.
    void mensagem(Mensagem m) override;
    std::size_t perguntar(Pergunta p) override;
    void rotuloStatus(std::string r) override;
    void progresso(Progresso p) override;
    void statusAlterado(std::optional<std::size_t> i, std::optional<LinhaStatus> l) override;
    void erroRegistrado(LinhaErro l) override;
    void execucaoIniciada() override;

private:
    Destino destino_;
    std::atomic<bool> encerrando_{false};
    std::atomic<int> posArquivo_{0}, maxArquivo_{0}, posGeral_{0}, maxGeral_{0};
};

}  // namespace siga::generation::ui
