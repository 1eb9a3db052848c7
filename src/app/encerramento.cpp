#include "app/encerramento.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>

#ifdef _WIN32
#include "platform/api_windows.h"
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace siga::app {

namespace {

#ifdef _WIN32

// The console's events arrive on a thread of the system: the request goes to the screen
// thread, and the handler waits a while for the program to close (the system ends the
// process when the handler returns from a close, logoff or shutdown event).
QPointer<EncerramentoExterno> g_alvo;
HANDLE g_terminou = nullptr;

BOOL WINAPI aoEventoConsole(DWORD evento) {
    switch (evento) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            if (EncerramentoExterno* alvo = g_alvo.data())
                QMetaObject::invokeMethod(alvo, "pedido", Qt::QueuedConnection);
            if (evento != CTRL_C_EVENT && evento != CTRL_BREAK_EVENT && g_terminou)
                WaitForSingleObject(g_terminou, 15000);
            return TRUE;
        default: return FALSE;
    }
}

#else

// Self-pipe: the handler only writes a byte; the notifier reads it on the screen thread.
int g_par[2] = {-1, -1};
struct sigaction g_anteriorTerm, g_anteriorInt, g_anteriorHup;

extern "C" void aoSinalPosix(int) {
    const int erro = errno;
    const char c = 1;
    if (g_par[0] >= 0) [[maybe_unused]] auto n = ::write(g_par[0], &c, 1);
    errno = erro;
}

#endif

}  // namespace

EncerramentoExterno::EncerramentoExterno(QObject* pai) : QObject(pai) {}

EncerramentoExterno::~EncerramentoExterno() {
    if (!instalado_) return;
#ifdef _WIN32
    SetConsoleCtrlHandler(aoEventoConsole, FALSE);
    if (g_terminou) SetEvent(g_terminou);
    g_alvo = nullptr;
#else
    sigaction(SIGTERM, &g_anteriorTerm, nullptr);
    sigaction(SIGINT, &g_anteriorInt, nullptr);
    sigaction(SIGHUP, &g_anteriorHup, nullptr);
    delete notificador_;
    ::close(g_par[0]);
    ::close(g_par[1]);
    g_par[0] = g_par[1] = -1;
#endif
}

bool EncerramentoExterno::instalar() {
    if (instalado_) return true;
    // The desktop session ending (the window system asks the program to save and go).
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &EncerramentoExterno::pedido);
#ifdef _WIN32
    g_alvo = this;
    if (!g_terminou) g_terminou = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    instalado_ = SetConsoleCtrlHandler(aoEventoConsole, TRUE) != 0;
    return instalado_;
#else
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_par) != 0) return false;
    for (int fd : g_par) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    notificador_ = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(notificador_, &QSocketNotifier::activated, this, &EncerramentoExterno::aoSinal);
    struct sigaction sa {};
    sa.sa_handler = aoSinalPosix;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    instalado_ = sigaction(SIGTERM, &sa, &g_anteriorTerm) == 0;
    instalado_ = sigaction(SIGINT, &sa, &g_anteriorInt) == 0 && instalado_;
    instalado_ = sigaction(SIGHUP, &sa, &g_anteriorHup) == 0 && instalado_;
    return instalado_;
#endif
}

void EncerramentoExterno::aoSinal() {
#ifndef _WIN32
    char lixo[64];
    while (::read(g_par[1], lixo, sizeof lixo) > 0) {
    }
#endif
    emit pedido();
}

}  // namespace siga::app
