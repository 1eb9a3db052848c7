/*
 * Builds the fixed-width framing records of a court file and counts the lines of a finished file.
 * MONTA_HEADER joins padded fields whose widths add up to 1+15+10+8+4+10+4+100+10 = 162
 * characters, and it always closes with sequence number 1. MONTA_TRAILLER gives 1+10 = 11
 * characters. The header's date and time come from a Relogio, so a caller can pass
 * relogioDoSistema or a fixed clock.
 */
#include "generation/registro.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "format/funcoes.h"
#include "generation/arquivo_tce.h"
#include "settings/caminhos_utf8.h"

namespace siga::generation {

namespace {

std::string doisDigitos(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

Relogio relogioDoSistema() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    // Both calls fill tm without a shared static buffer; the Windows form and the POSIX form take
    // their two arguments in opposite order.
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    // tm counts years from 1900 and months from 0, hence the two offsets; January arrives as
    // tm_mon 0.
    return Relogio{format::Data(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), tm.tm_hour,
                   tm.tm_min, tm.tm_sec};
}

std::string campoSequencia(int sequencia) {
    return format::FORMATA_NUMERO(std::to_string(sequencia), LARGURA_SEQUENCIA);
}

std::string dataDoHeader(const format::Data& data) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", data.dia(), data.mes(), data.ano());
    return buf;
}

std::string horaDoHeader(const Relogio& agora) {
    return doisDigitos(agora.hora) + ":" + doisDigitos(agora.minuto) + ":" +
           doisDigitos(agora.segundo);
}

std::string MONTA_HEADER(std::string_view tag, const Relogio& agora,
                         std::string_view codigoUnidade, std::string_view nomeEntidade) {
    using format::FORMATA_NUMERO;
    using format::FORMATA_TEXTO;
    std::string r;
    r += FORMATA_TEXTO(1, TIPO_HEADER);
    r += FORMATA_TEXTO(LARGURA_TAG, format::TIRA_ENTER(tag));
    r += FORMATA_TEXTO(10, dataDoHeader(agora.data));
    r += FORMATA_TEXTO(8, horaDoHeader(agora));
    r += FORMATA_TEXTO(4, FORMATA_NUMERO("1", 4));
    r += FORMATA_TEXTO(10, "SIGA");
    r += FORMATA_TEXTO(4, FORMATA_NUMERO(codigoUnidade, 4));
    // LIMPA_TEXTO keeps line feeds; none may reach the record.
    r += FORMATA_TEXTO(100, format::LIMPA_TEXTO(format::TIRA_ENTER(nomeEntidade)));
    r += FORMATA_TEXTO(LARGURA_SEQUENCIA, campoSequencia(1));
    return r;
}

std::string MONTA_TRAILLER(int linhas) {
    return format::FORMATA_TEXTO(1, TIPO_TRAILLER) +
           format::FORMATA_TEXTO(LARGURA_SEQUENCIA, campoSequencia(linhas));
}

int CONTA_LINHAS(const std::filesystem::path& caminho) {
    // Cleared first so that the cause reported on failure comes from this open or read, not from
    // some earlier call.
    errno = 0;
    std::ifstream entrada(caminho, std::ios::binary);
    if (!entrada)
        throw ErroArquivoTce(caminho, "Não foi possível ler o arquivo \"" + settings::utf8DeCaminho(caminho) +
                                          "\": " + causaDoErro(errno) + ".");
    std::string linha;
    std::getline(entrada, linha);  // the first line does not count
    int contagem = 0;
    while (std::getline(entrada, linha)) ++contagem;
    // Reaching end of file ends the loop normally; only bad() marks a real read error.
    if (entrada.bad())
        throw ErroArquivoTce(caminho, "Não foi possível ler o arquivo \"" + settings::utf8DeCaminho(caminho) +
                                          "\": " + causaDoErro(errno) + ".");
    // An empty file, or one holding only the first line, gives 0. A final line without a line feed
    // still counts, and a trailing line feed adds no empty line.
    return contagem;
}

}  // namespace siga::generation
