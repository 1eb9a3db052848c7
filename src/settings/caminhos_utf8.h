#pragma once
// Paths and UTF-8 text. Inside the program every text is UTF-8; std::filesystem::path
// built from a plain std::string would use the ANSI code page on Windows, so paths go
// through these two helpers.
#include <filesystem>
#include <string>
#include <string_view>

namespace siga::settings {

std::filesystem::path caminhoDeUtf8(std::string_view texto);
std::string utf8DeCaminho(const std::filesystem::path& caminho);

}  // namespace siga::settings
