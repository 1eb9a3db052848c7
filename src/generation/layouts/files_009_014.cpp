// Placeholder while the group is moved to one registration per file.
#include "generation/layouts/layouts.h"

namespace siga::generation::layouts {

std::vector<Passo> passos_009_014() { return {}; }

}  // namespace siga::generation::layouts
