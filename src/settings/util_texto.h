#pragma once
// The ASCII comparison now lives in format/texto.h. The database layer still reaches it
// under this name; this header goes once it includes format/texto.h itself.
#include "format/texto.h"

namespace siga::settings {

using format::igualSemCaixa;

}  // namespace siga::settings
