#include "format/funcoes.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "format/utf8.h"

namespace siga::format {

namespace {

std::size_t larguraValida(int largura) { return largura > 0 ? static_cast<std::size_t>(largura) : 0; }

bool digito(char c) { return c >= '0' && c <= '9'; }

// Fixed-point text of the non-negative number 0.d1d2...dn x 10^pontoPos (digits holds
// d1..dn, at least one digit), rounded half away from zero to `casas` decimals, with
// "," as the decimal separator and a "-" in front when negativo and the result is not
// zero.
std::string formataFixo(bool negativo, std::string_view digitos, long pontoPos, int casas) {
    // The digits of round(value x 10^casas).
    const long manter = pontoPos + casas;
    std::string q;
    if (manter > 0) {
        const auto m = static_cast<std::size_t>(manter);
        if (m <= digitos.size()) {
            q.assign(digitos.substr(0, m));
        } else {
            q.assign(digitos);
            q.append(m - digitos.size(), '0');
        }
    }
    const bool arredondaParaCima =
        manter >= 0 && static_cast<std::size_t>(manter) < digitos.size() &&
        digitos[static_cast<std::size_t>(manter)] >= '5';
    if (arredondaParaCima) {
        std::size_t i = q.size();
        while (i > 0 && q[i - 1] == '9') q[--i] = '0';
        if (i == 0)
            q.insert(q.begin(), '1');
        else
            ++q[i - 1];
    }
    // Drop leading zeros, keep the integer part's last zero.
    std::size_t primeiro = q.find_first_not_of('0');
    if (primeiro == std::string::npos) primeiro = q.size();
    q.erase(0, primeiro);
    const bool zero = q.empty();
    const auto nCasas = static_cast<std::size_t>(casas);
    if (q.size() <= nCasas) q.insert(0, nCasas + 1 - q.size(), '0');

    std::string saida;
    saida.reserve(q.size() + 2);
    if (negativo && !zero) saida.push_back('-');
    saida.append(q, 0, q.size() - nCasas);
    if (nCasas > 0) {
        saida.push_back(',');
        saida.append(q, q.size() - nCasas, nCasas);
    }
    return saida;
}

int casasValidas(int casas) { return casas < 0 ? 0 : (casas > 18 ? 18 : casas); }

// TIRA_ACENTOS replacements for U+00C0 to U+00FF; 0 where the character stays.
constexpr char kSemAcento[64] = {
    // C0-CF: À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
    'A', 'A', 'A', 'A', 'A', 'A', 0, 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
    // D0-DF: Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
    0, 'N', 'O', 'O', 'O', 'O', 'O', 0, 0, 'U', 'U', 'U', 'U', 'Y', 0, 0,
    // E0-EF: à á â ã ä å æ ç è é ê ë ì í î ï
    'a', 'a', 'a', 'a', 'a', 'a', 0, 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
    // F0-FF: ð ñ ò ó ô õ ö ÷ ø ù ú û ü ý þ ÿ
    0, 'n', 'o', 'o', 'o', 'o', 'o', 0, 0, 'u', 'u', 'u', 'u', 'y', 0, 'y',
};

}  // namespace

std::string FORMATA_TEXTO(int largura, std::string_view texto) {
    const std::size_t w = larguraValida(largura);
    const std::size_t corte = deslocamentoCaractere(texto, w);
    std::string saida(texto.substr(0, corte));
    const std::size_t n = comprimento(saida);
    if (n < w) saida.append(w - n, ' ');
    return saida;
}

std::string ESPACOS_ESQUERDA(int largura, std::string_view texto) {
    const std::size_t w = larguraValida(largura);
    const std::string_view inicio = primeirosCaracteres(texto, w);
    const std::size_t n = comprimento(inicio);
    std::string saida;
    saida.reserve(inicio.size() + (w - n));
    saida.append(w - n, ' ');
    saida.append(inicio);
    return saida;
}

std::string FORMATA_NUMERO(std::string_view texto, int largura) {
    const std::string d = SO_NUMEROS(texto);
    if (d.empty()) return ESPACOS_ESQUERDA(largura, "");
    std::size_t primeiro = d.find_first_not_of('0');
    if (primeiro == std::string::npos) primeiro = d.size() - 1;
    return ESPACOS_ESQUERDA(largura, std::string_view(d).substr(primeiro));
}

std::string ZEROS_ESQUERDA(std::string_view texto, int largura) {
    const std::size_t w = larguraValida(largura);
    const std::string d = SO_NUMEROS(texto);
    if (d.size() >= w) return d.substr(d.size() - w);
    std::string saida(w - d.size(), '0');
    saida += d;
    return saida;
}

std::string VALOR_TEXTO(int casas, double valor) {
    casas = casasValidas(casas);
    if (std::isnan(valor)) return "NAN";
    if (std::isinf(valor)) return valor < 0 ? "-INF" : "INF";
    const bool negativo = std::signbit(valor);
    // Shortest round-trip digits, in scientific form: d[.ddd]e[+-]xx.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific);
    if (r.ec != std::errc()) return "NAN";  // cannot happen: the buffer fits any double
    const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = s.find('e');
    std::string digitos;
    for (std::size_t i = 0; i < e; ++i)
        if (digito(s[i])) digitos.push_back(s[i]);
    long expoente = 0;
    std::string_view exp = s.substr(e + 1);
    bool expNegativo = false;
    if (!exp.empty() && (exp.front() == '+' || exp.front() == '-')) {
        expNegativo = exp.front() == '-';
        exp.remove_prefix(1);
    }
    std::from_chars(exp.data(), exp.data() + exp.size(), expoente);
    if (expNegativo) expoente = -expoente;
    return formataFixo(negativo, digitos, expoente + 1, casas);
}

std::string VALOR_TEXTO(int casas, const Decimal& valor) {
    casas = casasValidas(casas);
    const std::uint64_t magnitude =
        valor.valor < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(valor.valor)
                        : static_cast<std::uint64_t>(valor.valor);
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    const std::string_view digitos(buf, static_cast<std::size_t>(r.ptr - buf));
    const long pontoPos = static_cast<long>(digitos.size()) - valor.escala;
    return formataFixo(valor.valor < 0, digitos, pontoPos, casas);
}

std::string FORMATA_VALOR(std::string_view texto, int largura) {
    std::string resto;
    resto.reserve(texto.size());
    for (const char c : texto)
        if (c != '.' && c != ',' && c != ' ') resto.push_back(c);
    if (largura <= 0) return {};
    if (resto.empty() || resto.front() != '-') return ZEROS_ESQUERDA(resto, largura);
    return "0" + ZEROS_ESQUERDA(std::string_view(resto).substr(1), largura - 1);
}

std::string FORMATA_DATA(const Data& data) {
    if (data.dataZero() || !data.valida()) return {};
    std::string saida = ZEROS_ESQUERDA(std::to_string(data.dia()), 2);
    saida += ZEROS_ESQUERDA(std::to_string(data.mes()), 2);
    saida += ZEROS_ESQUERDA(std::to_string(data.ano()), 4);
    return saida;
}

std::string FORMATA_NUMERO_ANO(std::string_view texto, std::string_view separador,
                               std::string_view exercicio) {
    if (apara(texto).empty()) return {};
    const std::size_t pos = separador.empty() ? std::string_view::npos : texto.find(separador);
    std::string_view numero;
    std::string_view ano;
    if (pos != std::string_view::npos) {
        numero = texto.substr(0, pos);
        ano = apara(ultimosCaracteres(texto, 2));
    } else {
        numero = texto;
        ano = subtexto(exercicio, 2, 2);
    }
    std::string saida = ZEROS_ESQUERDA(numero, 4);
    saida.push_back('/');
    saida.append(ano);
    return saida;
}

std::string SO_NUMEROS(std::string_view texto) {
    std::string saida;
    for (const char c : texto)
        if (digito(c)) saida.push_back(c);
    return saida;
}

std::string TIRA_ENTER(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (const char c : texto)
        if (c != '\r' && c != '\n') saida.push_back(c);
    return saida;
}

std::string TIRA_ACENTOS(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    std::size_t pos = 0;
    while (pos < texto.size()) {
        const auto b = static_cast<unsigned char>(texto[pos]);
        if (b < 0x80u) {
            saida.push_back(texto[pos]);
            ++pos;
            continue;
        }
        const CaractereUtf8 c = decodificaUtf8(texto, pos);
        if (c.valido && c.codigo >= 0xC0u && c.codigo <= 0xFFu && kSemAcento[c.codigo - 0xC0u] != 0)
            saida.push_back(kSemAcento[c.codigo - 0xC0u]);
        else
            saida.append(texto.substr(pos, c.bytes));
        pos += c.bytes;
    }
    return saida;
}

std::string LIMPA_TEXTO(std::string_view texto) {
    // 1 and 2: apostrophes, double quotes, backslashes, slashes, CR and "-".
    std::string passo;
    passo.reserve(texto.size());
    for (const char c : texto)
        if (c != '\'' && c != '"' && c != '\\' && c != '/' && c != '\r' && c != '-')
            passo.push_back(c);
    // 3: every pair of spaces becomes one space, one left-to-right pass.
    std::string espacos;
    espacos.reserve(passo.size());
    for (std::size_t i = 0; i < passo.size(); ++i) {
        espacos.push_back(passo[i]);
        if (passo[i] == ' ' && i + 1 < passo.size() && passo[i + 1] == ' ') ++i;
    }
    // 4: accents; 5: a-z to upper case.
    const std::string saida = maiusculasAscii(TIRA_ACENTOS(espacos));
    // 6: trim.
    return std::string(apara(saida));
}

bool EM_BRANCO(std::string_view texto) {
    std::size_t pos = 0;
    for (int n = 0; n < 255 && pos < texto.size(); ++n) {
        if (texto[pos] != ' ') return false;
        ++pos;  // a space is one byte; any other character has already returned
    }
    return true;
}

bool VALIDA_CPF_CNPJ(std::string_view texto) {
    const std::string d = SO_NUMEROS(texto);
    auto v = [&](std::size_t i) { return d[i] - '0'; };  // 0-based
    auto digitoVerificador = [](int soma) {
        const int r = 11 - soma % 11;
        return r >= 10 ? 0 : r;
    };
    if (d.size() == 10 || d.size() == 11) {
        if (d.size() != 11) return false;  // no eleventh digit to compare
        int soma1 = 0, soma2 = 0;
        for (std::size_t i = 0; i < 9; ++i) {
            soma1 += v(i) * static_cast<int>(10 - i);
            soma2 += v(i) * static_cast<int>(11 - i);
        }
        const int dv1 = digitoVerificador(soma1);
        const int dv2 = digitoVerificador(soma2 + dv1 * 2);
        return v(9) == dv1 && v(10) == dv2;
    }
    if (d.size() == 13 || d.size() == 14) {
        if (d.size() != 14) return false;  // no fourteenth digit to compare
        static constexpr int kPesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        static constexpr int kPesos2[12] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
        int soma1 = 0, soma2 = 0;
        for (std::size_t i = 0; i < 12; ++i) {
            soma1 += v(i) * kPesos1[i];
            soma2 += v(i) * kPesos2[i];
        }
        const int dv1 = digitoVerificador(soma1);
        const int dv2 = digitoVerificador(soma2 + dv1 * 2);
        return v(12) == dv1 && v(13) == dv2;
    }
    return false;
}

bool DATA_VALIDA(const Data& data) { return !data.dataZero() && data.valida(); }

int ULTIMO_DIA_MES(int mes, int ano) { return diasNoMes(mes, ano); }

}  // namespace siga::format
