#pragma once
// EXECUTA_PROGRAMA: starts another program and does not wait for it. The program and its
// arguments go as a list, never through a shell, so a file name with spaces, quotes or
// shell characters reaches the program as it is.
#include <QString>
#include <QStringList>

namespace siga::ui {

// True when the program started.
bool EXECUTA_PROGRAMA(const QString& programa, const QStringList& argumentos);

}  // namespace siga::ui
