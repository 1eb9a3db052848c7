#pragma once
// Standing a grid on a record: the row whose key column holds a value becomes the current
// row, selected and scrolled into view, as if the user had clicked it.
#include <string_view>

class QTableView;

namespace siga::ui {

// The first row whose list column `coluna` (its name in the editable list, e.g.
// "FONCODIGO") holds `chave`, compared without the blanks at either end. False, and the
// grid as it was, when the grid does not show that column or no row holds the key.
bool posicionarGrade(QTableView* grade, std::string_view coluna, std::string_view chave);

}  // namespace siga::ui
