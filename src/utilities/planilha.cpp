/*
 * Turns a spreadsheet file into a Planilha, a grid of texts read by 1-based row and column through
 * celula. lerPlanilha picks the reader by extension. The .xls reader walks every cell of the first
 * worksheet through FreeXL and converts numbers and dates to text. The .csv reader loads the whole
 * file, normalises it to UTF-8, detects the separator from the first line and splits quoted fields
 * by hand.
 */
#include "utilities/planilha.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#ifndef SIGA_SEM_FREEXL
#include <freexl.h>
#endif

#include "format/texto.h"
#include "format/utf8.h"
#include "format/win1252.h"
#include "settings/caminhos_utf8.h"

namespace siga::utilities {

namespace fs = std::filesystem;

std::string Planilha::celula(std::size_t linha, std::size_t coluna) const {
    // Row and column 0 or past the end give "", the same as an empty cell.
    if (linha < 1 || linha > linhas.size()) return {};
    const auto& l = linhas[linha - 1];
    if (coluna < 1 || coluna > l.size()) return {};
    return l[coluna - 1];
}

std::string textoNumeroCelula(double v) {
    char b[64];
    // Whole numbers below 1e15 print without decimals: 11130500.0 gives "11130500". Anything else
    // uses up to 15 significant digits with the decimal point turned into a comma, so 2.5 gives
    // "2,5".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(b, sizeof b, "%.0f", v);
    } else {
        std::snprintf(b, sizeof b, "%.15g", v);
        for (char* p = b; *p; ++p)
            if (*p == '.') *p = ',';
    }
    return b;
}

namespace {

std::string nome(const fs::path& p) { return settings::utf8DeCaminho(p); }

#ifndef SIGA_SEM_FREEXL
// "AAAA-MM-DD" (FreeXL's form of a date) as "DD/MM/AAAA"; a time part is kept after it.
std::string dataBrasileira(const std::string& iso) {
    // Anything not shaped like "AAAA-MM-DD" is returned unchanged; "2011-03-05 10:20:00" gives
    // "05/03/2011 10:20:00".
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-') return iso;
    std::string r = iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
    if (iso.size() > 10) r += iso.substr(10);
    return r;
}

struct FechaXls {
    // Deleter for the FreeXL handle; a null handle is skipped.
    void operator()(const void* h) const {
        if (h) freexl_close(h);
    }
};

[[noreturn]] void falhaXls(const fs::path& arquivo, const char* acao, int codigo) {
    throw ErroPlanilha("Não foi possível " + std::string(acao) + " a planilha " + nome(arquivo) +
                       " (arquivo do Excel danificado ou em formato desconhecido; código FreeXL " +
                       std::to_string(codigo) + ").");
}

#endif

}  // namespace

#ifdef SIGA_SEM_FREEXL
// A build without FreeXL (the Windows cross-build) cannot read the Excel format.
Planilha lerPlanilhaXls(const fs::path& arquivo) {
    // Every call throws, so lerPlanilha in this build reads only .csv files.
    throw ErroPlanilha("Esta versão do programa não lê planilhas do Excel (.xls): " + nome(arquivo) +
                       ". Salve a planilha no Excel como CSV (separado por ponto e vírgula) e importe o arquivo .csv.");
}
#else
Planilha lerPlanilhaXls(const fs::path& arquivo) {
    const void* h = nullptr;
    // FreeXL takes the path in the system's narrow form.
    const std::string caminho = arquivo.string();
    int rc = freexl_open(caminho.c_str(), &h);
    // The handle is owned before rc is checked, so it is closed on every exit, including the
    // throws below.
    std::unique_ptr<const void, FechaXls> dono(h);
    if (rc != FREEXL_OK) falhaXls(arquivo, "abrir", rc);
    if ((rc = freexl_select_active_worksheet(h, 0)) != FREEXL_OK) falhaXls(arquivo, "ler a primeira folha da", rc);
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    if ((rc = freexl_worksheet_dimensions(h, &linhas, &colunas)) != FREEXL_OK) falhaXls(arquivo, "ler", rc);

    Planilha p;
    // FreeXL counts rows and columns from 0 and Planilha stores them in that order; celula adds
    // the 1-based shift. Every row gets the full column count, so rows here are all the same
    // width.
    p.linhas.resize(linhas);
    for (unsigned int r = 0; r < linhas; ++r) {
        auto& l = p.linhas[r];
        l.resize(colunas);
        for (unsigned short c = 0; c < colunas; ++c) {
            FreeXL_CellValue v;
            if ((rc = freexl_get_cell_value(h, r, c, &v)) != FREEXL_OK) falhaXls(arquivo, "ler", rc);
            switch (v.type) {
                case FREEXL_CELL_INT: l[c] = std::to_string(v.value.int_value); break;
                case FREEXL_CELL_DOUBLE: l[c] = textoNumeroCelula(v.value.double_value); break;
                case FREEXL_CELL_TEXT:
                // A null text pointer becomes "" instead of being copied.
                case FREEXL_CELL_SST_TEXT: l[c] = v.value.text_value ? v.value.text_value : ""; break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME: l[c] = dataBrasileira(v.value.text_value ? v.value.text_value : ""); break;
                case FREEXL_CELL_TIME: l[c] = v.value.text_value ? v.value.text_value : ""; break;
                // Any other cell type, such as an empty cell, is stored as "".
                default: l[c].clear(); break;
            }
        }
    }
    return p;
}
#endif

Planilha lerPlanilhaCsv(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) throw ErroPlanilha("Não foi possível abrir a planilha " + nome(arquivo) + ".");
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw ErroPlanilha("Não foi possível ler a planilha " + nome(arquivo) + ".");
    std::string t = ss.str();
    // The UTF-8 byte-order mark is dropped so it does not become part of the first cell.
    if (t.rfind("\xEF\xBB\xBF", 0) == 0) t.erase(0, 3);
    // Excel writes .csv in the Windows code page; a UTF-8 file is taken as it is.
    if (!format::utf8Valido(t)) t = format::win1252ParaUtf8(t);

    // The separator is the one of the first line: ";" (Brazilian Excel) when it has one.
    const std::string primeira = t.substr(0, t.find_first_of("\r\n"));
    // Only the first line decides: a file whose first line has no ';' is split on ',' throughout.
    const char sep = primeira.find(';') != std::string::npos ? ';' : ',';

    Planilha p;
    std::vector<std::string> linha;
    std::string campo;
    bool aspas = false, temLinha = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char ch = t[i];
        temLinha = true;
        if (aspas) {
            if (ch == '"') {
                // Inside quotes, a doubled quote is one literal quote; separators and line breaks
                // there stay in the field.
                if (i + 1 < t.size() && t[i + 1] == '"') {
                    campo += '"';
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                campo += ch;
            }
        } else if (ch == '"') {
            aspas = true;
        } else if (ch == sep) {
            linha.push_back(std::move(campo));
            campo.clear();
        } else if (ch == '\r' || ch == '\n') {
            // "\r\n" ends a single row, not two.
            if (ch == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
            linha.push_back(std::move(campo));
            campo.clear();
            p.linhas.push_back(std::move(linha));
            linha.clear();
            temLinha = false;
        } else {
            campo += ch;
        }
    }
    // A last line without a line break is still kept, while a trailing line break adds no empty
    // row.
    if (temLinha) {
        linha.push_back(std::move(campo));
        p.linhas.push_back(std::move(linha));
    }
    return p;
}

Planilha lerPlanilha(const fs::path& arquivo) {
    // Compared in capitals, so ".csv" and ".CSV" both take the CSV reader; any other extension
    // goes to the Excel reader.
    const std::string ext = format::maiusculasAscii(settings::utf8DeCaminho(arquivo.extension()));
    if (ext == ".CSV") return lerPlanilhaCsv(arquivo);
    return lerPlanilhaXls(arquivo);
}

}  // namespace siga::utilities
