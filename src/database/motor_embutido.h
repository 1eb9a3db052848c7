#pragma once
// The embedded engine's own configuration. A local database path opens in-process; with
// Firebird's default mode ("Super") the first process opens the file exclusively, so the
// desktop program and the command line could not work on one installation at the same
// time. In the "SuperClassic" mode each process opens the file shared and they coordinate
// through the engine's lock tables, as attachments of a server would.
#include <string>

namespace siga::database {

// The mode written in the configuration prepared for this program's embedded engine.
inline constexpr const char* kModoMotorEmbutido = "SuperClassic";

// Before the system's client library is first loaded: points the engine at a configuration
// folder of this program's (firebird.conf in the mode above, the character sets of the
// system's installation) through the FIREBIRD variable, in the user's cache folder. Leaves
// things as they are on Windows (the firebird.conf beside fbclient.dll decides there), when
// FIREBIRD is already set, or when the system's Firebird folder is not found. Once per
// process; never throws.
void prepararMotorEmbutido();

// The folder the engine was pointed at, or empty when it was left as it was.
std::string pastaMotorEmbutido();

}  // namespace siga::database
