// The codecs with any bytes: Windows-1252 to UTF-8 always gives valid UTF-8 and comes
// back unchanged; UTF-8 of any kind to Windows-1252 never crashes and never grows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/utf8.h"
#include "format/win1252.h"

using namespace siga::format;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    const std::string_view bytes(reinterpret_cast<const char*>(dados), n);
    const std::string utf8 = win1252ParaUtf8(bytes);
    if (!utf8Valido(utf8)) __builtin_trap();
    if (utf8ParaWin1252(utf8) != bytes) __builtin_trap();

    const std::string w = utf8ParaWin1252(bytes);
    if (utf8Valido(bytes) && w.size() != comprimento(bytes)) __builtin_trap();
    (void)representavelWin1252(bytes);
    (void)comprimento(bytes);
    const std::size_t k = n ? dados[0] : 0;
    (void)primeirosCaracteres(bytes, k);
    (void)ultimosCaracteres(bytes, k);
    (void)subtexto(bytes, k / 2, k);
    return 0;
}
