#pragma once
// ABRE_AJUDA: a topic of the help file ORLA9.chm, beside the program (in the installation
// folder), opened with the system's viewer.
#include <filesystem>
#include <functional>

#include <QString>

class QWidget;

namespace siga::ui {

inline constexpr const char* ARQUIVO_AJUDA = "ORLA9.chm";
inline constexpr const char* TOPICO_PRINCIPAL = "::/IDH_Topic2080.htm";
inline constexpr const char* TITULO_AJUDA = "Arquivo de Ajuda";
inline constexpr const char* AJUDA_NAO_ENCONTRADA =
    "O Arquivo de Ajuda do ORLA 8.0 (ORLA9.chm), \r\nNão foi Encontrado, Faça uma Atualização do Item "
    "\"Arquivo de Ajuda do ORLA 8.0\".";

// The folder the help file is looked for in (the installation folder).
void definirPastaAjuda(const std::filesystem::path& pasta);
const std::filesystem::path& pastaAjuda();

// Opens the help file at a topic; the default opens it with the system's viewer (Windows:
// the HTML help viewer at the topic; elsewhere the file's associated program). Tests
// replace it. Returns whether the viewer started.
using AbridorAjuda = std::function<bool(const std::filesystem::path& arquivo, const QString& topico)>;
void definirAbridorAjuda(AbridorAjuda a);

// True when the help file was handed to its viewer; false (with the message) when it is
// missing.
bool ABRE_AJUDA(QWidget* pai, const QString& topico);

}  // namespace siga::ui
