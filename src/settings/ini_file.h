#pragma once
// Windows-style settings files (orla.ini, TCMBAPARAM.ini, orla8.ini).
//
// Reads as Windows does: "[section]" lines and "key=value" lines, section and key names
// compared without regard to case, names and values trimmed of surrounding blanks, one
// pair of matching quotes around a value removed. The file is Windows-1252 on disk; a
// file that is valid UTF-8 (with or without a byte-order mark) is taken as UTF-8. Values
// come back as UTF-8.
//
// Writes as WritePrivateProfileString does, but safely: every other line (sections,
// keys, comments, blank lines) stays as it was and in its place; a key present is
// updated where it stands, keeping its spelling; a new key goes after the last key of
// its section; a new section goes at the end. The whole file is written to a temporary
// file in the same folder and then renamed over the old one, so a crash never leaves
// half a file. A file that is not a settings file is refused and never overwritten.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/erros.h"

namespace siga::settings {

// The content of a settings file, line by line.
class ConteudoIni {
public:
    ConteudoIni() = default;

    // Parses the bytes of a settings file. `arquivo` only names the file in messages.
    // Throws ErroArquivoConfiguracao when the bytes are not a settings file.
    static ConteudoIni analisar(std::string_view bytes, const std::filesystem::path& arquivo);

    // The value of the first occurrence of the key in the section; nullopt when absent.
    std::optional<std::string> valor(std::string_view secao, std::string_view chave) const;
    // The value, or `padrao` when the key is absent.
    std::string ler(std::string_view secao, std::string_view chave,
                    std::string_view padrao = {}) const;
    bool temSecao(std::string_view secao) const;
    // Section names as written, in file order (a repeated section once).
    std::vector<std::string> secoes() const;
    // Key names of the section as written, in file order.
    std::vector<std::string> chaves(std::string_view secao) const;

    // Sets a key. Section and key names must be non-empty and hold no line break, no
    // "=" (key) or "]" (section) and no surrounding blanks: std::invalid_argument
    // otherwise. CR, LF and NUL are removed from the value, since they would break the
    // file's lines.
    void definir(std::string_view secao, std::string_view chave, std::string_view valor);

    // The bytes to write: Windows-1252, every line ending in CR LF. When some text has
    // no Windows-1252 character, the file is written as UTF-8 with a byte-order mark
    // instead, so nothing is lost (and it reads back the same).
    std::string serializar() const;

private:
    enum class TipoLinha { Branca, Comentario, Secao, Chave };
    struct Linha {
        TipoLinha tipo = TipoLinha::Branca;
        std::string texto;  // the line as written (UTF-8, no line break)
        std::string nome;   // section or key name, trimmed
        std::string valor;  // key value as read
    };
    std::vector<Linha> linhas_;
};

// A settings file on disk. Every call opens the file, does its work and releases it.
class ArquivoIni {
public:
    explicit ArquivoIni(std::filesystem::path arquivo);

    const std::filesystem::path& arquivo() const { return arquivo_; }

    // The whole content; an absent file gives an empty content.
    // Throws ErroArquivoConfiguracao when the file cannot be read or is not a settings file.
    ConteudoIni carregar() const;

    // One value; empty (or `padrao`) when the file, the section or the key is absent.
    std::string ler(std::string_view secao, std::string_view chave,
                    std::string_view padrao = {}) const;

    // Writes one key (creating the file, the section or the key as needed).
    void gravar(std::string_view secao, std::string_view chave, std::string_view valor) const;
    // Writes several keys of one section, in the given order, in a single rewrite.
    void gravar(std::string_view secao,
                const std::vector<std::pair<std::string, std::string>>& valores) const;

    // Replaces the file with the content, through a temporary file and a rename.
    void salvar(const ConteudoIni& conteudo) const;

private:
    std::filesystem::path arquivo_;
};

}  // namespace siga::settings
