#pragma once
// The client-dataset XML data packet: the court code tables, the budget-law annexes,
// the error log and the chart-of-accounts relationship file are all kept in it.
//
//   <DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="CODIGO"
//   fieldtype="string" WIDTH="30"/>...</FIELDS><PARAMS/></METADATA>
//   <ROWDATA><ROW CODIGO="..." DESCRICAO="..."/>...</ROWDATA></DATAPACKET>
//
// A row carries one attribute per field; an absent attribute is a null value, which
// is not the same as an empty text. Text is UTF-8 in memory whatever the file used.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace siga::courttables {

// A packet that cannot be read or written. The message names the file and the cause.
class ErroPacoteDados : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One field value: std::nullopt is null.
using Valor = std::optional<std::string>;

// Attributes of an element kept as read (name, value), in document order.
using Atributos = std::vector<std::pair<std::string, std::string>>;

// One FIELD of the packet's METADATA.
struct Campo {
    std::string nome;              // attrname
    std::string tipo;              // fieldtype: string, string.uni, i4, i2, r8, fixed, date,
                                   // dateTime, boolean, bin.hex ...
    std::optional<int> largura;    // WIDTH
    std::optional<int> decimais;   // DECIMALS
    std::string subtipo;           // SUBTYPE ("Text" for a memo); empty when absent
    Atributos outrosAtributos;     // any other attribute (required, readonly ...), kept

    friend bool operator==(const Campo&, const Campo&) = default;
};

// Field builders for the packets this system creates.
Campo campoTexto(std::string nome, int largura);  // string, WIDTH
Campo campoInteiro(std::string nome);             // i4
Campo campoReal(std::string nome);                // r8
Campo campoMemo(std::string nome);                // bin.hex, SUBTYPE="Text"

// Kinds of fieldtype, for typed access and ordering.
bool tipoTexto(std::string_view fieldtype);    // string, string.uni, fixedchar, memo
bool tipoInteiro(std::string_view fieldtype);  // i1, i2, i4, i8, ui1, ui2, ui4, ui8
bool tipoNumerico(std::string_view fieldtype); // the integers plus r8, r4, fixed, fixedFMT

struct PacoteDados {
    std::vector<Campo> campos;
    // One entry per row, each with exactly campos.size() values, in field order.
    std::vector<std::vector<Valor>> linhas;
    // Attributes of PARAMS (LCID ...), without the change-log bookkeeping, which no
    // longer applies once the rows have been read.
    Atributos parametros;

    friend bool operator==(const PacoteDados&, const PacoteDados&) = default;
};

// Reads a packet file. Throws ErroPacoteDados when the file is missing, empty, not XML,
// truncated or not a data packet; the message names the file.
PacoteDados lerPacoteDados(const std::filesystem::path& arquivo);

// Reads a packet held in memory; `origem` names it in error messages.
PacoteDados lerPacoteDadosMemoria(std::string_view conteudo, std::string_view origem);

// The packet as an XML document in UTF-8, with its declaration.
std::string gerarXmlPacoteDados(const PacoteDados& pacote);

// Writes the packet to a file: first to a temporary file in the same folder, then
// renamed over the target, so a failed write never leaves a half-written table.
void gravarPacoteDados(const PacoteDados& pacote, const std::filesystem::path& arquivo);

// The path as UTF-8 text, for messages.
std::string textoCaminho(const std::filesystem::path& caminho);

}  // namespace siga::courttables
