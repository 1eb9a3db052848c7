// A data packet (court table, annex, error log, relationship file) with any content:
// it is read or refused with a message, never a crash; what is read writes back to a
// packet that reads the same.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "courttables/datapacket.h"
#include "courttables/tabela.h"

namespace ct = siga::courttables;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    const std::string_view bytes(reinterpret_cast<const char*>(dados), n);
    try {
        const ct::PacoteDados p = ct::lerPacoteDadosMemoria(bytes, "TABELA.XML");
        const std::string xml = ct::gerarXmlPacoteDados(p);
        const ct::PacoteDados relido = ct::lerPacoteDadosMemoria(xml, "TABELA.XML");
        if (relido.linhas.size() != p.linhas.size() || relido.campos.size() != p.campos.size()) __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
