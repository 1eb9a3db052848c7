#pragma once
// TCMBAPARAM.ini: the last inputs of the generation screen (section "TCMBA") and the
// text editor used to open a generated file (section "PCMBA"). Every call opens the
// file, reads or writes, and releases it; an absent file or key reads as empty.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace siga::settings {

inline constexpr std::string_view kSecaoTcmba = "TCMBA";
inline constexpr std::string_view kSecaoPcmba = "PCMBA";

inline constexpr std::string_view kChaveNome = "NOME";
inline constexpr std::string_view kChaveCpf = "CPF";
inline constexpr std::string_view kChaveData = "DATA";
inline constexpr std::string_view kChaveTipo = "TIPO";
inline constexpr std::string_view kChaveCaminho = "CAMINHO";
inline constexpr std::string_view kChaveUnidade = "UNIDADE";
inline constexpr std::string_view kChaveCodEnt = "COD_ENT";
inline constexpr std::string_view kChaveNomeEnt = "NOME_ENT";
inline constexpr std::string_view kChavePeriodo = "PERIODO";
inline constexpr std::string_view kChaveCheio = "CHEIO";
inline constexpr std::string_view kChaveBlocoNotas = "BLOCO_NOTAS";

// The generation screen's remembered inputs, as the screen shows them.
struct EntradasGeracao {
    std::string nome;     // "NOME"
    std::string cpf;      // "CPF"
    std::string data;     // "DATA"
    std::string tipo;     // "TIPO"
    std::string caminho;  // "CAMINHO"
    std::string unidade;  // "UNIDADE"
    std::string codEnt;   // "COD_ENT"
    std::string nomeEnt;  // "NOME_ENT"
    std::string periodo;  // "PERIODO"
    std::string cheio;    // "CHEIO": "True", "False" or empty

    friend bool operator==(const EntradasGeracao&, const EntradasGeracao&) = default;
};

class TcmbaParam {
public:
    explicit TcmbaParam(std::filesystem::path arquivo);

    const std::filesystem::path& arquivo() const { return arquivo_; }

    // One key of section "TCMBA".
    std::string ler(std::string_view chave) const;
    void gravar(std::string_view chave, std::string_view valor) const;

    // Every key of section "TCMBA", in one read.
    EntradasGeracao lerEntradas() const;
    // "NOME", "CPF", "DATA", "TIPO", "CAMINHO", "UNIDADE", "COD_ENT", "NOME_ENT",
    // "PERIODO" in this order, in one write, when a run starts ("CHEIO" is not among them).
    void gravarEntradas(const EntradasGeracao& entradas) const;

    // "CHEIO": nullopt when empty or not a boolean text ("True"/"False", any case, or a number).
    std::optional<bool> lerCheio() const;
    // Written as "True" or "False" when the generation screen closes.
    void gravarCheio(bool cheio) const;

    // "BLOCO_NOTAS" of section "PCMBA".
    std::string lerBlocoNotas() const;
    void gravarBlocoNotas(std::string_view programa) const;

private:
    std::filesystem::path arquivo_;
};

}  // namespace siga::settings
