/*
 * Implements a small frameless, always-on-top waiting window that draws a twelve-spoke spinner and
 * the text "Aguarde...". A timer advances quadro_ and asks for a repaint, and paintEvent draws
 * each spoke's opacity from its distance to quadro_. mostrar paints the window immediately because
 * the caller usually blocks the event loop afterwards. While the loop is blocked, the timer does
 * not fire, so the animation only moves when events run.
 */
#include "ui/aguarde.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QtMath>

namespace siga::ui {

Tfrmaguarde::Tfrmaguarde(QWidget* pai)
    : QWidget(pai, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmaguarde"));
    // 220 of 255, so the window is slightly translucent.
    setWindowOpacity(220.0 / 255.0);
    setFixedSize(220, 90);
    // Showing it does not take focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Twelve frames of 80 ms give one full turn in 960 ms.
    timer_->setInterval(80);
    connect(timer_, &QTimer::timeout, this, [this] {
        quadro_ = (quadro_ + 1) % 12;
        update();
    });
}

void Tfrmaguarde::mostrar() {
    QRect area;
    // Centred over the parent's top-level window if there is one, else over the primary screen's
    // free area. With neither, the position is left unchanged.
    if (parentWidget()) area = parentWidget()->window()->geometry();
    else if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
    if (area.isValid()) move(area.center() - rect().center());
    show();
    timer_->start();
    // repaint and processEvents draw the window now, before the caller's blocking work starts.
    repaint();
    QApplication::processEvents();
}

void Tfrmaguarde::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Twelve spokes, the current one darkest.
    const QPointF centro(40, height() / 2.0);
    for (int i = 0; i < 12; ++i) {
        // How many frames ago spoke i was the current one: with quadro_ 2, spoke 2 has age 0 and
        // spoke 3 has age 11.
        const int idade = (quadro_ - i + 12) % 12;
        QColor c = palette().highlight().color();
        // Alpha falls by 18 per frame of age: 255 for the current spoke, 57 for the oldest.
        c.setAlpha(255 - idade * 18);
        p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
        const double a = qDegreesToRadians(i * 30.0);
        // Each spoke runs from radius 8 to radius 16 at i × 30 degrees around (40, mid-height).
        p.drawLine(centro + QPointF(8 * qCos(a), 8 * qSin(a)), centro + QPointF(16 * qCos(a), 16 * qSin(a)));
    }
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().windowText().color());
    // The text starts at x = 70, to the right of the spinner.
    p.drawText(rect().adjusted(70, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Aguarde..."));
}

}  // namespace siga::ui
