#pragma once
// Start-up of the desktop program: the installation, the session on the exercise's
// database (with the start-up check) and the main window.
#include <memory>
#include <optional>
#include <string>

#include <QStringList>

#include "ui/sessao.h"
#include "app/principal.h"
#include "database/tdm.h"

namespace siga::app {

struct Programa {
    std::unique_ptr<database::Tdm> dm;
    std::unique_ptr<ui::Sessao> sessao;
    std::unique_ptr<TFrmPrincipalTCMBA> janela;
};

struct LinhaComando {
    std::optional<std::string> instalacao;  // "--instalacao PASTA"
    QStringList argumentos;                 // the others, in order
};

// Takes "--instalacao PASTA" (or "--instalacao=PASTA") out of the arguments after the
// program's name.
LinhaComando lerLinhaComando(const QStringList& argumentos);

// Creates the session and the main window. When the exercise's database cannot be
// reached: the message "Base de Dados do sistema não encontrada !!! O Sistema será
// finalizado." (title "Erro na Base de Dados", error icon) and nullopt, so the program
// ends. Any other failure while opening: its message and nullopt.
std::optional<Programa> iniciar(const LinhaComando& linha);

}  // namespace siga::app
