/*
 * Shows a dialog modally over a dimmed, frameless window that covers the primary screen's work
 * area. A shared array of MAXIMO_FUNDOS flags records which backgrounds are up. MOSTRA_MODAL takes
 * the lowest free slot and holds it through ReservaSlot for as long as exec runs, and fundosEmUso
 * counts the flags still set.
 */
#include "ui/modal.h"

#include <array>

#include <QDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace siga::ui {

namespace {
std::array<bool, MAXIMO_FUNDOS>& ocupados() {
    static std::array<bool, MAXIMO_FUNDOS> s{};
    return s;
}

// Frees the slot however the screen ends (a failure while it shows closes the background).
class ReservaSlot {
public:
    explicit ReservaSlot(int i) : i_(i) { ocupados()[static_cast<std::size_t>(i_)] = true; }
    ~ReservaSlot() { ocupados()[static_cast<std::size_t>(i_)] = false; }
    ReservaSlot(const ReservaSlot&) = delete;
    ReservaSlot& operator=(const ReservaSlot&) = delete;

private:
    int i_;
};
}  // namespace

TFrmFundo::TFrmFundo(int slot) : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool), slot_(slot) {
    // Slot 0 is named TFrmFundo, and slot 1 through slot 4 are named TFrmFundo2 through
    // TFrmFundo5.
    setObjectName(slot == 0 ? QStringLiteral("TFrmFundo") : QStringLiteral("TFrmFundo%1").arg(slot + 1));
    setAttribute(Qt::WA_TranslucentBackground);
    // Window opacity is set here and the fill colour carries alpha again in paintEvent, so the two
    // combine.
    setWindowOpacity(200.0 / 255.0);
    setFocusPolicy(Qt::NoFocus);
    QScreen* tela = QGuiApplication::primaryScreen();
    if (tela) {
        const QRect area = tela->availableGeometry();
        // If the work area is not valid, the background covers the whole screen instead.
        setGeometry(area.isValid() ? area : tela->geometry());
    }
}

void TFrmFundo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(83, 83, 83, 200));
}

int fundosEmUso() {
    int n = 0;
    for (bool b : ocupados()) n += b ? 1 : 0;
    return n;
}

int MOSTRA_MODAL(QDialog* tela) {
    int livre = -1;
    for (int i = 0; i < MAXIMO_FUNDOS; ++i)
        if (!ocupados()[static_cast<std::size_t>(i)]) {
            livre = i;
            break;
        }
    // Nothing is reserved or shown when no slot is free or no dialog is given.
    if (livre < 0 || !tela) return 0;
    ReservaSlot reserva(livre);
    // On return or on an exception, fundo is destroyed before reserva, so the background goes away
    // before its slot is freed.
    TFrmFundo fundo(livre);
    fundo.show();
    tela->setWindowModality(Qt::ApplicationModal);
    const int resultado = tela->exec();
    fundo.close();
    return resultado;
}

}  // namespace siga::ui
