#pragma once
// From a row of the generation screen's error grid to the screen that fixes it: the
// relationship screen of the row's kind, built and standing on the row's record, ready to
// be shown modally. Which kind goes to which screen is generation::correcaoDoErro's table.
#include <memory>
#include <optional>
#include <string>

#include <QDialog>

#include "ui/sessao.h"
#include "generation/correcoes.h"

namespace siga::app {

struct TelaCorrecaoAberta {
    std::unique_ptr<QDialog> tela;  // null for a row no screen of this program fixes
    bool posicionada = false;       // the screen stands on the row's record
};

// Builds the screen for `correcao`. `empresa`: the accounting entity of the run (the
// revenue screen lists that entity's items; none lists every entity's). `manutencao`: the
// program was started with the maintenance word.
TelaCorrecaoAberta criarTelaCorrecao(ui::Sessao& sessao, const generation::Correcao& correcao,
                                     std::optional<long long> empresa, bool manutencao, QWidget* pai);

}  // namespace siga::app
