/*
 * Carries each report of the run to the screen's thread. Messages, labels, status rows, errors and
 * the start notice are moved into lambdas queued on this object's thread, where the matching
 * Destino callback runs if one is set. A question blocks the run until it is answered. Progress
 * only stores four atomics, which progressoAtual reads.
 */
#include "generation/ui/frente_tela.h"

#include <QMetaObject>
#include <QThread>

namespace siga::generation::ui {

FrenteTela::FrenteTela(Destino destino, QObject* pai) : QObject(pai), destino_(std::move(destino)) {}

Progresso FrenteTela::progressoAtual() const {
    return Progresso{posArquivo_.load(), maxArquivo_.load(), posGeral_.load(), maxGeral_.load()};
}

void FrenteTela::mensagem(Mensagem m) {
    QMetaObject::invokeMethod(
        this, [this, m = std::move(m)]() mutable {
            if (destino_.mensagem) destino_.mensagem(std::move(m));
        },
        Qt::QueuedConnection);
}

std::size_t FrenteTela::perguntar(Pergunta p) {
    // When the screen is closing or has no question callback, the default answer is given without
    // crossing threads. encerrando_ is checked again inside the lambda, since encerrar may be
    // called while the call waits in the queue.
    if (encerrando_ || !destino_.perguntar) return p.padrao;
    std::size_t resposta = p.padrao;
    auto pergunta = [&] {
        if (!encerrando_) resposta = destino_.perguntar(p);
    };
    // A blocking queued call made from the object's own thread would wait on itself forever, so on
    // the screen's thread the question is asked directly.
    if (QThread::currentThread() == thread())
        pergunta();
    else
        QMetaObject::invokeMethod(this, pergunta, Qt::BlockingQueuedConnection);
    return resposta;
}

void FrenteTela::rotuloStatus(std::string r) {
    QMetaObject::invokeMethod(
        this, [this, r = std::move(r)]() mutable {
            if (destino_.rotulo) destino_.rotulo(std::move(r));
        },
        Qt::QueuedConnection);
}

void FrenteTela::progresso(Progresso p) {
    // No call is queued here; the screen polls these numbers. Each number is stored on its own, so
    // a reader may see a mix of two successive updates.
    posArquivo_ = p.posicaoArquivo;
    maxArquivo_ = p.maximoArquivo;
    posGeral_ = p.posicaoGeral;
    maxGeral_ = p.maximoGeral;
}

void FrenteTela::statusAlterado(std::optional<std::size_t> i, std::optional<LinhaStatus> l) {
    QMetaObject::invokeMethod(
        this, [this, i, l = std::move(l)]() mutable {
            if (destino_.status) destino_.status(i, std::move(l));
        },
        Qt::QueuedConnection);
}

void FrenteTela::erroRegistrado(LinhaErro l) {
    QMetaObject::invokeMethod(
        this, [this, l = std::move(l)]() mutable {
            if (destino_.erro) destino_.erro(std::move(l));
        },
        Qt::QueuedConnection);
}

void FrenteTela::execucaoIniciada() {
    QMetaObject::invokeMethod(
        this, [this] {
            if (destino_.iniciada) destino_.iniciada();
        },
        Qt::QueuedConnection);
}

}  // namespace siga::generation::ui
