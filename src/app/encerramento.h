#pragma once
// The program asked to end from outside: SIGTERM or SIGINT (a `kill`, Ctrl-C in the
// terminal that started it, a logout or a shutdown), and on Windows the console's close,
// logoff and shutdown events and the session's end. Each becomes one call of `pedido` on
// the screen thread, where the main window closes as "Sair" does.
//
// The embedded database engine installs handlers of its own for SIGINT and SIGTERM when it
// starts, and they take the signal from the program: install this once the engine has
// started (after the first attachment), so ours is the handler that answers.
#include <QObject>

class QSocketNotifier;

namespace siga::app {

class EncerramentoExterno : public QObject {
    Q_OBJECT
public:
    explicit EncerramentoExterno(QObject* pai = nullptr);
    ~EncerramentoExterno() override;

    // Takes the signals; false when the system refused (the program runs on without).
    bool instalar();

signals:
    void pedido();

private:
    void aoSinal();

    QSocketNotifier* notificador_ = nullptr;
    bool instalado_ = false;
};

}  // namespace siga::app
