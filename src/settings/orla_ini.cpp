/*
 * Reads section "ORLA" of an INI file into an OrlaIni and derives the values the folder resolution
 * needs. ler loads the file once and copies each present key over the struct's default. The other
 * methods then work only on the stored strings: anoNumero turns "Ano" into a number, the
 * ...Efetivo methods fall back to the plain server values, and the raiz... methods cut a folder
 * down to its "ORLA_8" root through raizOrla.
 */
#include "settings/orla_ini.h"

#include "format/texto.h"
#include "settings/caminhos_utf8.h"
#include "settings/erros.h"
#include "settings/ini_file.h"

namespace siga::settings {

namespace {

// Assigns only when the key exists, so an absent key keeps the field's default ("WINDOWS" for
// soServidor, the preset connection values, empty for the rest).
void lerChave(const ConteudoIni& ini, std::string_view chave, std::string& destino) {
    if (auto v = ini.valor(kSecaoOrla, chave)) destino = *v;
}

}  // namespace

OrlaIni OrlaIni::ler(const std::filesystem::path& arquivo) {
    // One load of the file; every key below is read from this in-memory content, not from the disk
    // again.
    const ConteudoIni ini = ArquivoIni(arquivo).carregar();
    OrlaIni o;
    o.arquivo = arquivo;
    lerChave(ini, "Ano", o.ano);
    lerChave(ini, "Servidor", o.servidor);
    lerChave(ini, "ServidorTABDEF", o.servidorTabdef);
    lerChave(ini, "SO_Servidor", o.soServidor);
    lerChave(ini, "Caminho_Base_Dados", o.caminhoBaseDados);
    lerChave(ini, "Diretorio_Servidor", o.diretorioServidor);
    lerChave(ini, "Caminho_Base_Dados_TABDEF", o.caminhoBaseDadosTabdef);
    lerChave(ini, "Diretorio_Servidor_TABDEF", o.diretorioServidorTabdef);
    lerChave(ini, "DLL", o.dll);
    lerChave(ini, "Usuario", o.usuario);
    lerChave(ini, "Senha", o.senha);
    lerChave(ini, "Papel", o.papel);
    return o;
}

// The file name is resolved first so that both error messages can name it.
int OrlaIni::anoNumero() const {
    const std::string nome = utf8DeCaminho(arquivo);
    // Blanks around the value are ignored, so " 2024 " gives 2024. The error text below still
    // quotes the untrimmed value.
    std::string_view t = format::aparaBrancos(ano);
    if (t.empty())
        throw ErroValorConfiguracao("O valor de \"Ano\" em " + nome +
                                    " não foi informado: informe o ano do exercício.");
    // At most nine digits keep the result below 1,000,000,000, which fits in an int. A sign, a
    // decimal point or a tenth digit all count as "not a number".
    bool numero = t.size() <= 9;
    for (char c : t) numero = numero && c >= '0' && c <= '9';
    if (!numero)
        throw ErroValorConfiguracao("O valor de \"Ano\" em " + nome + " não é um número: \"" + ano +
                                    "\"");
    int y = 0;
    // Decimal accumulation: "2024" gives 2, 20, 202, 2024.
    for (char c : t) y = y * 10 + (c - '0');
    return y;
}

std::string OrlaIni::servidorTabdefEfetivo() const {
    // Only an exactly empty "ServidorTABDEF" falls back. Unlike the directory below, a value of
    // only blanks is kept as it is.
    return servidorTabdef.empty() ? servidor : servidorTabdef;
}

std::string OrlaIni::diretorioServidorTabdefEfetivo() const {
    return format::aparaBrancos(diretorioServidorTabdef).empty() ? diretorioServidor
                                                                 : diretorioServidorTabdef;
}

std::string OrlaIni::caminhoBaseDadosTabdefEfetivo() const {
    // The fallback is the root of "Caminho_Base_Dados", not its full text.
    return caminhoBaseDadosTabdef.empty() ? raizBase() : caminhoBaseDadosTabdef;
}

std::string OrlaIni::raizBase() const { return raizOrla(caminhoBaseDados); }
std::string OrlaIni::raizServidor() const { return raizOrla(diretorioServidor); }
// Goes through the effective value, so an empty TABDEF directory gives the root of
// "Diretorio_Servidor".
std::string OrlaIni::raizTabelas() const { return raizOrla(diretorioServidorTabdefEfetivo()); }

std::string raizOrla(std::string_view pasta) {
    constexpr std::string_view kOrla = "ORLA_8";
    if (pasta.size() >= kOrla.size()) {
        // Slides a six-character window over the text and compares each window without regard to
        // case. The first match wins, e.g. "C:\orla_8\DADOS\" matches at i = 3, giving "C:\" +
        // "ORLA_8".
        for (std::size_t i = 0; i + kOrla.size() <= pasta.size(); ++i) {
            if (format::igualSemCaixa(pasta.substr(i, kOrla.size()), kOrla))
                return std::string(pasta.substr(0, i)) + std::string(kOrla);
        }
    }
    // Also reached when the text is shorter than "ORLA_8", which includes the empty text.
    return std::string(pasta);
}

}  // namespace siga::settings
