#pragma once
// The demo's keys past their ranges. Each section of the demo numbers its keys in a range
// of its own, and later sections find them by range; a key past its range goes on in an
// overflow range no other section uses, so the keys that fit keep their numbers and a
// larger scale adds rows without moving any.
#include <string>

namespace siga::demo::numeracao {

// Commitment numbers (NEMPG; ten places in the court's files), n counted from 1. The
// payables' go on from 120000, past these ranges.
// The ordinary commitments': 1-49999, then 2000000 + n.
constexpr int nempgComum(int n) { return n < 50000 ? n : 2000000 + n; }
// The n of an ordinary commitment's number.
constexpr int ordinalNempgComum(int nempg) { return nempg >= 2000000 ? nempg - 2000000 : nempg; }
// The payments': 50001-99999, then 3000000 + n.
constexpr int nempgPagamentos(int n) { return n < 50000 ? 50000 + n : 3000000 + n; }
// The payroll's: 100001-119999, then 4000000 + n.
constexpr int nempgFolha(int n) { return n < 20000 ? 100000 + n : 4000000 + n; }
constexpr int kPrimeiroNempgRestos = 120000;

// Creditor codes (DESFOR.CODIF), i counted from 0. The fixed creditors hold 1-7,
// 50000-50005, 60001-60008, 70001-70003, 79999 (missing from the register) and 80000.
// The commitments' creditors: 100-9998, then 200000 + i.
constexpr int codifCredor(int i) { return i < 9899 ? 100 + i : 200000 + i; }
// The bidding suppliers: 50006-59999, then 300000 + i.
constexpr int codifFornecedor(int i) { return i < 9994 ? 50006 + i : 300000 + i; }
// The agreements' participants: 75000-79998, then 400000 + i.
constexpr int codifParticipante(int i) { return i < 4999 ? 75000 + i : 400000 + i; }

// Cheque numbers (eight places in the court's files). A series numbered by month and by
// the scale step k, its months a thousand apart, fills up at k = 1000; the steps past it
// take eight digits: the series' two, the month's two and k's four, which no six- or
// seven-digit cheque of the demo has.
inline std::string chequeExcedente(int serie, int mes, int k) {
    return std::to_string(serie * 1000000L + mes * 10000L + k);
}
// The payroll's series 920000, 921000, ... 924000 of a month.
inline std::string chequeFolha(long serie, int mes, int k) {
    return k < 1000 ? std::to_string(serie + mes * 1000L + k)
                    : chequeExcedente(static_cast<int>(serie / 1000 - 900), mes, k);
}
// The chamber's payments, 890000 + 100000 * mes + k: at k = 1000 they would meet the
// chamber's next series (891000 + 100000 * mes + k).
inline std::string chequeCamara(int mes, int k) {
    return k < 1000 ? std::to_string(890000 + 100000L * mes + k) : chequeExcedente(89, mes, k);
}
// The payment orders' (ORDPAG): 850001-859999, then 85000000 + ordem; from 10000 on they
// would take the cash book's cheques (860000..) and then the payroll's (921000..).
inline std::string chequeOrdem(int ordem) {
    return std::to_string(ordem < 10000 ? 850000L + ordem : 85000000L + ordem);
}

// The month and the scale step k in a payroll contract's code ("CT5-" + this + "A/2012"):
// k in two digits while k < 100, then in four, so no two steps share a code and the code
// still fits the court's sixteen places.
inline std::string sufixoContrato(int mes, int k) {
    const std::string m = std::to_string(100 + mes).substr(1);
    return m + (k < 100 ? std::to_string(100 + k).substr(1) : std::to_string(10000 + k).substr(1));
}

// The number of a bidding process of the year (PROCLIC before the year), at least three
// digits; past 9000 from 99001 on: 9001.. are the processes the commitments cite.
inline std::string numeroProcesso(int numlic) {
    const std::string n = std::to_string(numlic);
    if (numlic > 9000) return std::to_string(90000 + numlic);
    return std::string(numlic < 10 ? "00" : numlic < 100 ? "0" : "") + n;
}

}  // namespace siga::demo::numeracao
