#pragma once
// The temporary folder of the tests.
#include "../support/pasta_temporaria.h"

namespace siga::platform::teste {

using siga::teste::PastaTemporaria;

}  // namespace siga::platform::teste
