// The field encoders with any text and any width: a fixed-width field is exactly its
// width in characters, whatever it is given; nothing crashes.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "format/funcoes.h"
#include "format/utf8.h"

using namespace siga::format;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    if (n < 2) return 0;
    // The first byte is the width (a negative one too), the rest the text.
    const int largura = static_cast<int>(static_cast<std::int8_t>(dados[0]));
    const std::string_view texto(reinterpret_cast<const char*>(dados + 1), n - 1);
    const std::size_t esperado = largura > 0 ? static_cast<std::size_t>(largura) : 0;
    auto confere = [&](const std::string& campo) {
        if (utf8Valido(texto) && largura >= 0 && comprimento(campo) != esperado) __builtin_trap();
    };
    try {
        confere(FORMATA_TEXTO(largura, texto));
        confere(ESPACOS_ESQUERDA(largura, texto));
        confere(FORMATA_NUMERO(texto, largura));
        confere(ZEROS_ESQUERDA(texto, largura));
        (void)FORMATA_VALOR(texto, largura);
        (void)SO_NUMEROS(texto);
        (void)TIRA_ENTER(texto);
        (void)TIRA_ACENTOS(texto);
        (void)LIMPA_TEXTO(texto);
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    return 0;
}
