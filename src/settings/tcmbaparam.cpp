/*
 * Reads and writes TCMBAPARAM.ini through ArquivoIni, opening the file anew on each call, so
 * nothing is cached between calls. lerEntradas loads the file once and reads every "TCMBA" key
 * from that content. gravarEntradas writes all keys except "CHEIO" in a single call. "CHEIO" has
 * its own boolean read and write, and "BLOCO_NOTAS" is kept in section "PCMBA".
 */
#include "settings/tcmbaparam.h"

#include <utility>
#include <vector>

#include "format/texto.h"
#include "settings/ini_file.h"

namespace siga::settings {

TcmbaParam::TcmbaParam(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}

std::string TcmbaParam::ler(std::string_view chave) const {
    return ArquivoIni(arquivo_).ler(kSecaoTcmba, chave);
}

void TcmbaParam::gravar(std::string_view chave, std::string_view valor) const {
    ArquivoIni(arquivo_).gravar(kSecaoTcmba, chave, valor);
}

EntradasGeracao TcmbaParam::lerEntradas() const {
    const ConteudoIni ini = ArquivoIni(arquivo_).carregar();
    // Reads from the content already loaded, so the ten keys come from a single read of the file.
    auto v = [&](std::string_view chave) { return ini.ler(kSecaoTcmba, chave); };
    EntradasGeracao e;
    e.nome = v(kChaveNome);
    e.cpf = v(kChaveCpf);
    e.data = v(kChaveData);
    e.tipo = v(kChaveTipo);
    e.caminho = v(kChaveCaminho);
    e.unidade = v(kChaveUnidade);
    e.codEnt = v(kChaveCodEnt);
    e.nomeEnt = v(kChaveNomeEnt);
    e.periodo = v(kChavePeriodo);
    e.cheio = v(kChaveCheio);
    return e;
}

void TcmbaParam::gravarEntradas(const EntradasGeracao& e) const {
    // The order of this list is the order the keys are written in. "CHEIO" is left out, so a run
    // that starts never changes it.
    const std::vector<std::pair<std::string, std::string>> valores = {
        {std::string(kChaveNome), e.nome},       {std::string(kChaveCpf), e.cpf},
        {std::string(kChaveData), e.data},       {std::string(kChaveTipo), e.tipo},
        {std::string(kChaveCaminho), e.caminho}, {std::string(kChaveUnidade), e.unidade},
        {std::string(kChaveCodEnt), e.codEnt},   {std::string(kChaveNomeEnt), e.nomeEnt},
        {std::string(kChavePeriodo), e.periodo},
    };
    ArquivoIni(arquivo_).gravar(kSecaoTcmba, valores);
}

std::optional<bool> TcmbaParam::lerCheio() const {
    // Blanks around the value are removed before any of the checks below.
    const std::string t(format::aparaBrancos(ler(kChaveCheio)));
    if (format::igualSemCaixa(t, "True")) return true;
    if (format::igualSemCaixa(t, "False")) return false;
    // A number, as Delphi's boolean reading accepts: zero is false, anything else true.
    if (t.empty()) return std::nullopt;
    // A single leading sign is allowed. A sign with no digits after it, as in "+", is not a
    // number.
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    bool zero = true;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        // Stays true only while every digit is '0', so "+0" and "000" give false, and "-12" gives
        // true. A non-digit such as "1a" gives nullopt.
        zero = zero && t[i] == '0';
    }
    return !zero;
}

// Writes the texts that lerCheio recognises first, so a value written here always reads back as
// the same bool.
void TcmbaParam::gravarCheio(bool cheio) const { gravar(kChaveCheio, cheio ? "True" : "False"); }

std::string TcmbaParam::lerBlocoNotas() const {
    return ArquivoIni(arquivo_).ler(kSecaoPcmba, kChaveBlocoNotas);
}

void TcmbaParam::gravarBlocoNotas(std::string_view programa) const {
    ArquivoIni(arquivo_).gravar(kSecaoPcmba, kChaveBlocoNotas, programa);
}

}  // namespace siga::settings
