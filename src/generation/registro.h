#pragma once
// Record framing shared by every court file: record types, sequence numbers, the
// header and trailer records, and the line count of a finished file.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "format/data.h"

namespace siga::generation {

// Record types: the first character of every record.
inline constexpr const char* TIPO_HEADER = "0";
inline constexpr const char* TIPO_DETALHE = "1";
inline constexpr const char* TIPO_TRAILLER = "9";

inline constexpr int COMPRIMENTO_HEADER = 162;
inline constexpr int COMPRIMENTO_TRAILLER = 11;
// The record sequence number closes the header and every detail record.
inline constexpr int LARGURA_SEQUENCIA = 10;
// Widest header tag the header holds.
inline constexpr int LARGURA_TAG = 15;

// A moment as the header shows it. The run takes it from a clock the caller passes in,
// so "today" and "now" can be pinned.
struct Relogio {
    format::Data data;
    int hora = 0;
    int minuto = 0;
    int segundo = 0;
};

// Where "now" comes from.
using FonteRelogio = std::function<Relogio()>;

// The machine's local date and time.
Relogio relogioDoSistema();

// The sequence number field: FORMATA_NUMERO of width 10.
std::string campoSequencia(int sequencia);

// "DD/MM/YYYY" and "HH:MM:SS" (two digits each, four-digit year).
std::string dataDoHeader(const format::Data& data);
std::string horaDoHeader(const Relogio& agora);

// The 162-character header record of a file, sequence number 1.
std::string MONTA_HEADER(std::string_view tag, const Relogio& agora,
                         std::string_view codigoUnidade, std::string_view nomeEntidade);

// The 11-character trailer record; `linhas` is the number of lines of the file,
// trailer included.
std::string MONTA_TRAILLER(int linhas);

// The number of lines after the first line of a text file (for a finished court file:
// detail records plus the trailer). Throws ErroArquivoTce when the file cannot be read.
int CONTA_LINHAS(const std::filesystem::path& caminho);

}  // namespace siga::generation
