#pragma once
// What changed between two sends: two folders of court files compared file by file and
// record by record, each file read against the description that writes it (the
// registrations of PASSOS(), as the folder check reads them). Records are matched by the
// layout's identifying fields, not by line number, so one inserted record is one record
// added. The header's generation date and time, the trailer and the sequence numbers are
// not differences by themselves. Needs no database.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generation/passos.h"

namespace siga::generation {

// A field whose content differs, by its name in the layout; the contents as a person
// reads them (see valorLegivel), UTF-8.
struct CampoDiferente {
    std::string campo;
    std::string antes;
    std::string depois;
};

enum class Mudanca {
    Incluido,  // only in the second folder
    Removido,  // only in the first folder
    Alterado,  // in both under the same key, with fields that differ
};

struct RegistroDiferente {
    Mudanca mudanca = Mudanca::Alterado;
    // The record's key as the user reads it: the identifying fields whose content varies
    // among the file's records ("Fonte de Recurso 2"); "linha N" for a layout without them.
    std::string chave;
    // Every identifying field, name and content.
    std::vector<std::pair<std::string, std::string>> camposChave;
    // Where the record is on each side (the part's name for a file in parts); line 0
    // and no name on the side it is absent from.
    std::string arquivoA, arquivoB;
    int linhaA = 0, linhaB = 0;
    std::vector<CampoDiferente> campos;  // Alterado: each field that differs, in layout order
};

enum class Presenca { Ambas, SoEmA, SoEmB };

struct ArquivoComparado {
    std::string nome;  // the court file's name; "Dotacao.txt" for Dotacao_1.txt, Dotacao_2.txt ...
    int numero = 0;    // the court file number
    Presenca presenca = Presenca::Ambas;
    std::vector<std::string> arquivosA, arquivosB;  // the files read on each side (the parts, in order)
    std::size_t registrosA = 0, registrosB = 0;     // detail records on each side
    std::vector<CampoDiferente> cabecalho;          // header fields that differ, date and time aside
    std::vector<RegistroDiferente> registros;       // in the order of the second folder's file

    std::size_t contar(Mudanca m) const;
    bool igual() const { return presenca == Presenca::Ambas && cabecalho.empty() && registros.empty(); }
    // "Dotacao.txt" or, when the file goes in parts on some side, "Dotacao.txt (A: Dotacao_1.txt,
    // Dotacao_2.txt; B: Dotacao.txt)".
    std::string descricao() const;
};

struct ResultadoComparacao {
    std::vector<ArquivoComparado> arquivos;  // every court file of either folder, by name
    bool semDiferencas() const;
};

// A folder missing or unreadable, a file that is not a court file or does not fit its
// layout. The message (Portuguese) names the folder or the file.
class ErroComparacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compares the court files of `pastaA` (before) with those of `pastaB` (after).
// Subfolders, the run's error log (LOG_ERROS.XML) and PDF reports are left aside.
// Throws ErroComparacao.
ResultadoComparacao compararPastas(const std::filesystem::path& pastaA, const std::filesystem::path& pastaB,
                                   const std::vector<Passo>& passos = PASSOS());

// Compares two files' bytes read against `passo`; `nomeA` and `nomeB` are what an error
// names. The result is one file, present on both sides.
ArquivoComparado compararConteudo(const Passo& passo, std::string_view bytesA, std::string_view bytesB,
                                  const std::string& nomeA = "A", const std::string& nomeB = "B");

// The indices (into passo.campos) of the layout's identifying fields: the number and date
// fields, neither the sequence nor amounts nor free text, with the exceptions of a short
// table (a number field that holds a quantity; a text field that holds a code).
std::vector<std::size_t> camposDaChave(const Passo& passo);

// A field's content (Windows-1252, as in the file) as a person reads it, in UTF-8: an
// amount "1.234,56", a date "dd/mm/aaaa", a number or a text without its padding; "" when
// blank. Content out of its field's form is shown trimmed, as it is.
std::string valorLegivel(const FormaCampo& campo, std::string_view conteudo);

// A value for the person reading: "(em branco)" for "".
inline std::string mostrado(const std::string& valor) { return valor.empty() ? "(em branco)" : valor; }

// "incluído", "removido", "alterado".
const char* nomeMudanca(Mudanca m);

// One line: how many files were compared and what differs ("nenhuma diferença" ...).
std::string resumoComparacao(const ResultadoComparacao& r);

}  // namespace siga::generation
