/*
 * Converts between UTF-8 text and filesystem paths by reusing the same bytes as char8_t, so no
 * code page is involved.
 */
#include "settings/caminhos_utf8.h"

namespace siga::settings {

std::filesystem::path caminhoDeUtf8(std::string_view texto) {
    return std::filesystem::path(std::u8string(texto.begin(), texto.end()));
}

std::string utf8DeCaminho(const std::filesystem::path& caminho) {
    const std::u8string u = caminho.u8string();
    return std::string(u.begin(), u.end());
}

}  // namespace siga::settings
