#pragma once
// The command line and the console as the program sees them on every system: arguments
// in UTF-8, and UTF-8 text printed as it is.
#include <string>
#include <vector>

namespace siga::platform {

// The program's arguments in UTF-8, the program's name first. On Windows they are taken
// from the system in UTF-16 (GetCommandLineW) and converted once, so that a folder such as
// "Prestação de Contas\Março" never passes through the ANSI code page; elsewhere they are
// argv as given.
std::vector<std::string> argumentosUtf8(int argc, char** argv);

// Sets the Windows console to UTF-8 for output and input, so that the program's UTF-8 text
// shows its accents; output redirected to a file gets the same UTF-8 bytes as on Linux.
// Nothing elsewhere.
void prepararConsole();

// The code page the process uses for text passed to the system's narrow ("A") functions:
// 65001 when the executable's manifest asks for UTF-8 and the system honours it. 0 outside
// Windows.
unsigned paginaCodigoAnsi();

}  // namespace siga::platform
