/*
 * Rejects a blank program name; otherwise QProcess starts it detached, without waiting for it.
 */
#include "ui/programa.h"

#include <QProcess>

namespace siga::ui {

bool EXECUTA_PROGRAMA(const QString& programa, const QStringList& argumentos) {
    if (programa.trimmed().isEmpty()) return false;
    return QProcess::startDetached(programa, argumentos);
}

}  // namespace siga::ui
