// A settings file as a user leaves it: any bytes. Reading never crashes, and what is
// read writes back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "settings/ini_file.h"

using siga::settings::ConteudoIni;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    const std::string_view bytes(reinterpret_cast<const char*>(dados), n);
    try {
        const ConteudoIni ini = ConteudoIni::analisar(bytes, "orla.ini");
        for (const auto& secao : ini.secoes())
            for (const auto& chave : ini.chaves(secao)) (void)ini.valor(secao, chave);
        (void)ini.valor("ORLA", "Ano");
        const std::string texto = ini.serializar();
        const ConteudoIni relido = ConteudoIni::analisar(texto, "orla.ini");
        if (relido.secoes() != ini.secoes()) __builtin_trap();
    } catch (const std::runtime_error&) {
        // A file refused with a message is the expected outcome for garbage.
    }
    return 0;
}
