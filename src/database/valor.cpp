/*
 * Implements Valor's conversions. Each accessor switches on the variant's active alternative and
 * either returns it, converts it or throws ErroBanco. Integer and real conversions of a text go
 * through decimal(), which trims the text and parses it with Decimal::deTexto. inteiro() then
 * rounds the scaled integer half away from zero. A null reads as empty text, zero, false or no
 * date, while the OuNulo forms keep it as an empty optional.
 */
#include "database/valor.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "database/erro.h"
#include "format/funcoes.h"
#include "format/texto_numero.h"

namespace siga::database {

namespace {

// Zero-pads to two digits, e.g. 7 -> "07", for the hour, minute and second fields.
std::string dois(int x) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", x);
    return buf;
}

}  // namespace

std::string Valor::texto() const {
    switch (tipo()) {
        case Tipo::Nulo: return {};
        case Tipo::Texto: return std::get<std::string>(v_);
        case Tipo::Inteiro: return std::to_string(std::get<std::int64_t>(v_));
        case Tipo::Decimal: return format::textoDecimalBrasileiro(std::get<Decimal>(v_));
        case Tipo::Real: return format::textoRealBrasileiro(std::get<double>(v_));
        case Tipo::Data: return std::get<format::Data>(v_).texto();
        case Tipo::DataHora: {
            const DataHora& dh = std::get<DataHora>(v_);
            std::string t = dh.data.texto();
            // A DataHora at exactly 00:00:00 prints like a plain Data; decimilesimos is never
            // shown.
            if (dh.hora.hora || dh.hora.minuto || dh.hora.segundo)
                t += " " + dois(dh.hora.hora) + ":" + dois(dh.hora.minuto) + ":" + dois(dh.hora.segundo);
            return t;
        }
        case Tipo::Hora: {
            const Hora& h = std::get<Hora>(v_);
            return dois(h.hora) + ":" + dois(h.minuto) + ":" + dois(h.segundo);
        }
        // Booleans print as capitalised True/False, and booleano() reads "True" back as true.
        case Tipo::Booleano: return std::get<bool>(v_) ? "True" : "False";
    }
    // Reached only if tipo() holds a value outside the enumeration, since every listed alternative
    // returns inside the switch.
    return {};
}

std::optional<std::string> Valor::textoOuNulo() const {
    // Tests for null first because the plain conversions turn null into the empty text, zero or
    // false.
    if (nulo()) return std::nullopt;
    return texto();
}

Decimal Valor::decimal() const {
    switch (tipo()) {
        case Tipo::Nulo: return Decimal{};
        case Tipo::Inteiro: return Decimal{std::get<std::int64_t>(v_), 0};
        case Tipo::Decimal: return std::get<Decimal>(v_);
        case Tipo::Real: {
            // Doubles are converted at 6 decimals, more than any amount or quantity carries.
            double x = std::get<double>(v_);
            if (!std::isfinite(x) || std::fabs(x) > 9.0e12) throw ErroBanco("Valor numérico fora da faixa: " + texto());
            // The 9e12 bound keeps x * 1e6 below about 9e18, inside int64 range for llround. For
            // example, 2.5 becomes Decimal{2500000, 6}.
            return Decimal{static_cast<std::int64_t>(std::llround(x * 1e6)), 6};
        }
        case Tipo::Texto: {
            Decimal d;
            // apara trims spaces and control characters first, so " 12,5 " parses as 125 at scale
            // 1. A blank text has no digits and throws.
            if (!Decimal::deTexto(std::string(format::apara(std::get<std::string>(v_))), d))
                throw ErroBanco("\"" + std::get<std::string>(v_) + "\" não é um valor numérico válido.");
            return d;
        }
        case Tipo::Booleano: return Decimal{std::get<bool>(v_) ? 1 : 0, 0};
        // Dates and times are not numbers.
        default: throw ErroBanco("\"" + texto() + "\" não é um valor numérico válido.");
    }
}

std::optional<Decimal> Valor::decimalOuNulo() const {
    if (nulo()) return std::nullopt;
    return decimal();
}

std::int64_t Valor::inteiro() const {
    switch (tipo()) {
        case Tipo::Nulo: return 0;
        case Tipo::Inteiro: return std::get<std::int64_t>(v_);
        // llround rounds halves away from zero, matching the Decimal branch: 2.5 -> 3, -2.5 -> -3.
        case Tipo::Real: return static_cast<std::int64_t>(std::llround(std::get<double>(v_)));
        case Tipo::Booleano: return std::get<bool>(v_) ? 1 : 0;
        case Tipo::Decimal:
        case Tipo::Texto: {
            Decimal d = decimal();
            std::int64_t f = 1;
            // f = 10^escala; an escala of up to 18 keeps f within int64.
            for (int i = 0; i < d.escala; ++i) f *= 10;
            // Division truncates toward zero. For -1234.56 (valor -123456, escala 2), q is -1234
            // and r is -56; since 2*56 >= 100, q moves to -1235.
            std::int64_t q = d.valor / f, r = d.valor % f;
            // Half away from zero, as a rounded conversion of an amount.
            if (2 * (r < 0 ? -r : r) >= f) q += (d.valor < 0 ? -1 : 1);
            return q;
        }
        // Data, DataHora and Hora land here.
        default: throw ErroBanco("\"" + texto() + "\" não é um número inteiro válido.");
    }
}

std::optional<std::int64_t> Valor::inteiroOuNulo() const {
    if (nulo()) return std::nullopt;
    return inteiro();
}

double Valor::real() const {
    switch (tipo()) {
        case Tipo::Nulo: return 0.0;
        case Tipo::Real: return std::get<double>(v_);
        case Tipo::Inteiro: return static_cast<double>(std::get<std::int64_t>(v_));
        case Tipo::Decimal: return std::get<Decimal>(v_).paraDouble();
        // A text is parsed to Decimal first, then read back through that decimal's text.
        case Tipo::Texto: return decimal().paraDouble();
        case Tipo::Booleano: return std::get<bool>(v_) ? 1.0 : 0.0;
        default: throw ErroBanco("\"" + texto() + "\" não é um valor numérico válido.");
    }
}

format::Data Valor::data() const {
    switch (tipo()) {
        case Tipo::Nulo: return {};
        case Tipo::Data: return std::get<format::Data>(v_);
        case Tipo::DataHora: return std::get<DataHora>(v_).data;
        case Tipo::Texto: {
            format::Data d;
            if (!format::Data::deTexto(std::get<std::string>(v_), d))
                throw ErroBanco("\"" + std::get<std::string>(v_) + "\" não é uma data válida.");
            return d;
        }
        default: throw ErroBanco("\"" + texto() + "\" não é uma data válida.");
    }
}

DataHora Valor::dataHora() const {
    switch (tipo()) {
        case Tipo::DataHora: return std::get<DataHora>(v_);
        // A bare time gets no date.
        case Tipo::Hora: return DataHora{format::Data(), std::get<Hora>(v_)};
        // Any other type goes through data(), with the time at midnight. A null gives no date, a
        // text must parse as dd/mm/aaaa, and numbers throw.
        default: return DataHora{data(), Hora{}};
    }
}

bool Valor::booleano() const {
    switch (tipo()) {
        case Tipo::Nulo: return false;
        case Tipo::Booleano: return std::get<bool>(v_);
        case Tipo::Texto: {
            std::string t = std::string(format::apara(std::get<std::string>(v_)));
            // Only these six trimmed spellings are true. Any other text, including "N" or "False",
            // is false and never throws.
            return t == "S" || t == "s" || t == "1" || t == "T" || t == "True" || t == "true";
        }
        // Numeric values are true when they round to a nonzero integer, so 0.4 is false. Dates and
        // times reach inteiro()'s default and throw.
        default: return inteiro() != 0;
    }
}

}  // namespace siga::database
