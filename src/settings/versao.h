#pragma once
// The program's version, fixed when the program is built.
#include <string>

namespace siga::settings {

// "major.minor.release.build", four decimal numbers joined by ".".
std::string VERSAO_EXE();

}  // namespace siga::settings
