#pragma once
// A null-aware typed value: what a column gives when read and what a parameter takes when bound.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "format/data.h"
#include "format/decimal.h"

namespace siga::database {

using format::Data;
using format::Decimal;

struct Hora {
    int hora = 0, minuto = 0, segundo = 0;
    int decimilesimos = 0;  // Firebird keeps time in 1/10000 s
    friend bool operator==(const Hora&, const Hora&) = default;
};

struct DataHora {
    Data data;
    Hora hora;
    friend bool operator==(const DataHora&, const DataHora&) = default;
};

struct Nulo {
    friend bool operator==(const Nulo&, const Nulo&) = default;
};

class Valor {
public:
    enum class Tipo { Nulo, Texto, Inteiro, Decimal, Real, Data, DataHora, Hora, Booleano };

    Valor() = default;
    Valor(Nulo) {}
    Valor(std::nullptr_t) {}
    Valor(std::string v) : v_(std::move(v)) {}
    Valor(const char* v) : v_(std::string(v)) {}
    Valor(std::string_view v) : v_(std::string(v)) {}
    Valor(int v) : v_(static_cast<std::int64_t>(v)) {}
    Valor(long v) : v_(static_cast<std::int64_t>(v)) {}
    Valor(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Valor(Decimal v) : v_(v) {}
    Valor(double v) : v_(v) {}
    Valor(format::Data v) {
        if (!v.vazia()) v_ = v;
    }
    Valor(DataHora v) : v_(v) {}
    Valor(Hora v) : v_(v) {}
    Valor(bool v) : v_(v) {}

    Tipo tipo() const { return static_cast<Tipo>(v_.index()); }
    bool nulo() const { return v_.index() == 0; }

    // Conversions in the manner of the accounting system's fields: a null reads as the
    // empty text, zero, or no date. A text that is not a number throws ErroBanco.
    std::string texto() const;
    std::int64_t inteiro() const;
    Decimal decimal() const;
    double real() const;
    format::Data data() const;
    DataHora dataHora() const;
    bool booleano() const;

    // Null-preserving forms.
    std::optional<std::string> textoOuNulo() const;
    std::optional<Decimal> decimalOuNulo() const;
    std::optional<std::int64_t> inteiroOuNulo() const;

    friend bool operator==(const Valor&, const Valor&) = default;

private:
    std::variant<Nulo, std::string, std::int64_t, Decimal, double, format::Data, DataHora, Hora, bool> v_;
};

}  // namespace siga::database
