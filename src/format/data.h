#pragma once
// Calendar date with an explicit "no date" state (the accounting system's zero date).
#include <compare>
#include <string>

namespace siga::format {

class Data {
public:
    Data() = default;  // no date
    Data(int ano, int mes, int dia) : ano_(ano), mes_(mes), dia_(dia) {}

    bool vazia() const { return ano_ == 0 && mes_ == 0 && dia_ == 0; }
    // The accounting system's "zero date": no date, or 30/12/1899 (the date value 0 of the
    // accounting system, which it stores for a missing date).
    bool dataZero() const { return vazia() || (ano_ == 1899 && mes_ == 12 && dia_ == 30); }
    int ano() const { return ano_; }
    int mes() const { return mes_; }
    int dia() const { return dia_; }

    // Day, month and year form a real Gregorian date (year 1 to 9999).
    bool valida() const;

    // "dd/mm/aaaa" as the Brazilian regional settings show it; empty for no date.
    std::string texto() const;
    // Reads "dd/mm/aaaa" (or "d/m/aaaa"); an empty or blank text is no date.
    // Returns false, leaving the result untouched, when the text is not a valid date.
    static bool deTexto(const std::string& texto, Data& resultado);

    friend auto operator<=>(const Data&, const Data&) = default;

private:
    int ano_ = 0;
    int mes_ = 0;
    int dia_ = 0;
};

bool anoBissexto(int ano);
int diasNoMes(int mes, int ano);

}  // namespace siga::format
