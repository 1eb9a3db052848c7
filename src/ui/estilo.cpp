/*
 * Sets the application-wide look and the grid colours. aplicarEstilo replaces the style and
 * palette for the whole application, starting from Fusion's standard palette so that roles not set
 * here keep Fusion's values. estiloGrade changes only the palette of the view it is given, on top
 * of the application palette.
 */
#include "ui/estilo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace siga::ui {

void aplicarEstilo(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p = app.style()->standardPalette();
    p.setColor(QPalette::Window, QColor(242, 244, 247));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(240, 245, 252));
    p.setColor(QPalette::Highlight, QColor(38, 110, 190));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Button, QColor(235, 238, 242));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, Qt::black);
    app.setPalette(p);
}

void estiloGrade(QAbstractItemView* grade) {
    grade->setAlternatingRowColors(true);
    QPalette p = grade->palette();
    p.setColor(QPalette::Base, QColor(250, 252, 255));
    p.setColor(QPalette::AlternateBase, QColor(236, 242, 250));
    p.setColor(QPalette::Highlight, QColor(255, 248, 196));
    p.setColor(QPalette::HighlightedText, Qt::black);
    // The Inactive group gets the same yellow and black, so the selected row keeps its look when
    // the grid loses focus.
    p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(255, 248, 196));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    grade->setPalette(p);
}

}  // namespace siga::ui
