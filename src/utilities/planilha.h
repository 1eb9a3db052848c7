#pragma once
// The first worksheet of a spreadsheet as texts: an Excel 97-2003 workbook (.xls, read
// with FreeXL) or a .csv file (separator ";" or ",", Windows-1252 or UTF-8).
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace siga::utilities {

// A spreadsheet that cannot be opened or read. The message is Portuguese and names the file.
class ErroPlanilha : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Planilha {
    // The used rows of the first worksheet, from row 1; each row holds its cells from
    // column 1 (A), as far as the row has them.
    std::vector<std::vector<std::string>> linhas;

    std::size_t linhasUsadas() const { return linhas.size(); }
    // A cell's text, counted from 1; "" outside the used range or for an empty cell.
    std::string celula(std::size_t linha, std::size_t coluna) const;
};

// Reads the whole first worksheet. Numbers become text as the Brazilian settings write
// them (decimal comma), without ",0" for whole numbers; dates as dd/mm/aaaa. The kind of
// file is taken from its extension (.csv, anything else is read as .xls).
Planilha lerPlanilha(const std::filesystem::path& arquivo);

// The parts of it, for the tests.
Planilha lerPlanilhaXls(const std::filesystem::path& arquivo);
Planilha lerPlanilhaCsv(const std::filesystem::path& arquivo);
// A number as a cell shows it: 11130500 for a whole number, 2,5 otherwise.
std::string textoNumeroCelula(double v);

}  // namespace siga::utilities
