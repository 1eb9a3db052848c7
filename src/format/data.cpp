/*
 * Implements Data's validity check and its dd/mm/aaaa text in both directions, plus the leap-year
 * and month-length rules that valida() uses. deTexto trims XML blanks and reads day, month and
 * year with leNumero. It stores the result only after valida() confirms a real date.
 */
#include "format/data.h"

#include <cstdio>
#include <string_view>

#include "format/texto.h"

namespace siga::format {

bool anoBissexto(int ano) {
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

int diasNoMes(int mes, int ano) {
    switch (mes) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12:
            return 31;
        case 4: case 6: case 9: case 11:
            return 30;
        case 2:
            return anoBissexto(ano) ? 29 : 28;
        default:
            // A month outside 1 to 12 has no days.
            return 0;
    }
}

bool Data::valida() const {
    return ano_ >= 1 && ano_ <= 9999 && mes_ >= 1 && mes_ <= 12 && dia_ >= 1 &&
           dia_ <= diasNoMes(mes_, ano_);
}

std::string Data::texto() const {
    if (vazia()) return {};
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", dia_, mes_, ano_);
    return buf;
}

namespace {

// Reads 1 to maxDigitos digits at s[pos]; false when there is none or too many.
bool leNumero(std::string_view s, std::size_t& pos, std::size_t minDigitos,
              std::size_t maxDigitos, int& valor) {
    const std::size_t inicio = pos;
    int v = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        v = v * 10 + (s[pos] - '0');
        ++pos;
        // Fails as soon as one digit too many is read, so "123/..." is rejected rather than split.
        // minDigitos lets the year demand exactly four digits.
        if (pos - inicio > maxDigitos) return false;
    }
    if (pos - inicio < minDigitos) return false;
    valor = v;
    return true;
}

}  // namespace

bool Data::deTexto(const std::string& texto, Data& resultado) {
    const std::string_view s = aparaBrancosXml(texto);
    // A text that is empty after trimming spaces, tabs, CR and LF is the no-date value and counts
    // as success.
    if (s.empty()) {
        resultado = Data();
        return true;
    }
    std::size_t pos = 0;
    int dia = 0, mes = 0, ano = 0;
    if (!leNumero(s, pos, 1, 2, dia)) return false;
    if (pos >= s.size() || s[pos] != '/') return false;
    ++pos;
    if (!leNumero(s, pos, 1, 2, mes)) return false;
    if (pos >= s.size() || s[pos] != '/') return false;
    ++pos;
    if (!leNumero(s, pos, 4, 4, ano)) return false;
    // Anything after the year, such as a time, makes the text invalid.
    if (pos != s.size()) return false;
    const Data d(ano, mes, dia);
    // For example, 31/04/2024 parses but is not a real date, so resultado keeps its old value.
    if (!d.valida()) return false;
    resultado = d;
    return true;
}

}  // namespace siga::format
