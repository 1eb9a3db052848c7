#pragma once
// System errors in the user's words.
#include <string>
#include <system_error>

namespace siga::platform {

// The cause of a system failure in Portuguese ("a pasta ou o arquivo não existe",
// "sem permissão de acesso", "disco cheio"...), for messages that name the file and
// the cause. Understands errno values (generic category, and system category outside
// Windows) and, on Windows, the system's own error codes. An error it does not know
// gives "erro de entrada e saída (N: the system's text)"; no error at all gives
// "erro de entrada e saída".
std::string descricaoErroSistema(const std::error_code& erro);

// The error of the system call that has just failed: errno on POSIX, GetLastError()
// on Windows. Read it right after the failing call, before anything else can change it.
std::error_code ultimoErroSistema();

}  // namespace siga::platform
