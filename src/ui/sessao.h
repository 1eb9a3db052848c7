#pragma once
// What every screen of the desktop program shares: the installation it runs in and the
// session on its accounting database.
#include "database/tdm.h"
#include "settings/instalacao.h"

namespace siga::ui {

struct Sessao {
    settings::Instalacao instalacao;
    database::Tdm& dm;
};

}  // namespace siga::ui
