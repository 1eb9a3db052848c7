#pragma once
// Message boxes and the input box of every screen. They go through one place so the
// system's texts are shown the same way everywhere (a "\r" of a message is a line break)
// and so an automatic answerer can stand in for the user (tests, pictures).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QString>
#include <QStringList>

class QWidget;

namespace siga::ui {

enum class IconeCaixa { Informacao, Aviso, Erro, Pergunta, Nenhum };

struct PedidoCaixa {
    QString titulo;
    QString texto;
    IconeCaixa icone = IconeCaixa::Informacao;
    QStringList botoes;     // captions; the answer is the index of the one pressed
    int padrao = 0;         // the button Enter presses
    bool entrada = false;   // an input box: `valorInicial` is its text
    QString valorInicial;
};

struct RespostaCaixa {
    int botao = 0;    // index into `botoes`; for an input box 0 = OK, 1 = cancel
    QString texto;    // what was typed in an input box
};

// Answers in place of the user; nullptr gives the real boxes back.
using Respondedor = std::function<RespostaCaixa(const PedidoCaixa&)>;
void definirRespondedor(Respondedor r);
bool temRespondedor();

// A message of the system, UTF-8 with "\r" line breaks, as a screen text.
QString textoTela(std::string_view texto);

// Shows a message; returns the index of the button pressed (0 when only "OK").
int caixaMensagem(QWidget* pai, const QString& titulo, const QString& texto,
                  IconeCaixa icone = IconeCaixa::Informacao, const QStringList& botoes = {},
                  int padrao = 0);
// The same with the system's UTF-8 texts.
int caixaSistema(QWidget* pai, std::string_view titulo, std::string_view texto,
                 IconeCaixa icone = IconeCaixa::Informacao);

// An input box; nullopt when cancelled.
std::optional<QString> pedirTexto(QWidget* pai, const QString& titulo, const QString& rotulo,
                                  const QString& inicial);

}  // namespace siga::ui
