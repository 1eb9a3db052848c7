#pragma once
// The look of the desktop program: Fusion with a calm light palette, the platform's font.
class QAbstractItemView;
class QApplication;

namespace siga::ui {

void aplicarEstilo(QApplication& app);

// The colours of the grids: alternate rows on two light backgrounds, the selected row on
// light yellow with black text.
void estiloGrade(QAbstractItemView* grade);

}  // namespace siga::ui
