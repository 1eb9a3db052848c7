// The desktop program of the TCM-BA export (SIGA, layout version 32).
#include <QApplication>

#include "app/comum/estilo.h"
#include "app/comum/traducao.h"
#include "app/inicio.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(siga::app::textos_principal::TITULO_APLICACAO));
    siga::app::aplicarEstilo(app);
    siga::app::instalarTraducoes(app);

    QStringList argumentos = QApplication::arguments();
    if (!argumentos.isEmpty()) argumentos.removeFirst();
    auto programa = siga::app::iniciar(siga::app::lerLinhaComando(argumentos));
    if (!programa) return 1;
    programa->janela->showMaximized();
    return QApplication::exec();
}
