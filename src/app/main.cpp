// The desktop program of the TCM-BA export (SIGA, layout version 32).
#include <QApplication>

#include "ui/estilo.h"
#include "ui/traducao.h"
#include "app/encerramento.h"
#include "app/inicio.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(siga::app::textos_principal::TITULO_APLICACAO));
    siga::ui::aplicarEstilo(app);
    siga::ui::instalarTraducoes(app);

    QStringList argumentos = QApplication::arguments();
    if (!argumentos.isEmpty()) argumentos.removeFirst();
    auto programa = siga::app::iniciar(siga::app::lerLinhaComando(argumentos));
    if (!programa) return 1;
    // A kill, Ctrl-C or the session's end closes the program as "Sair" does. Taken after
    // the start-up has opened the database: the engine installs handlers of its own then.
    siga::app::EncerramentoExterno externo;
    QObject::connect(&externo, &siga::app::EncerramentoExterno::pedido, programa->janela.get(),
                     &siga::app::TFrmPrincipalTCMBA::encerrar);
    externo.instalar();
    programa->janela->showMaximized();
    return QApplication::exec();
}
