#pragma once
// The court tables as the relationship screens and their pick lists read them: a file
// that is missing or cannot be read becomes a message naming it, so the screen can say
// what to fix and go on without the table.
#include <filesystem>
#include <optional>
#include <string>

#include "courttables/tabela_tce.h"

namespace siga::relationships {

struct TabelaLida {
    std::optional<courttables::TabelaTce> tabela;
    bool ausente = false;  // the file is not in the folder
    std::string erro;      // empty when read; otherwise the message, naming the file
};

// Reads `arquivo` from the court tables folder `pasta`. Never throws for a missing or
// damaged file: the message says which file and why.
TabelaLida lerTabelaTce(const std::filesystem::path& pasta, const courttables::ArquivoTce& arquivo);

}  // namespace siga::relationships
