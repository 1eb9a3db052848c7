/*
 * Reads and writes XML data packets: a DATAPACKET root with METADATA, FIELDS, PARAMS and ROWDATA.
 * Reading starts in lerPacoteDados, which loads the raw bytes. lerPacoteDadosMemoria then picks
 * the encoding from a byte-order mark, the XML declaration or the content itself, converts
 * single-byte text to UTF-8 and parses it with pugixml. lerEstrutura turns the document into a
 * PacoteDados. Writing goes through gerarXmlPacoteDados, which checks names, values and row widths
 * before building UTF-8 text, and then gravarPacoteDados, which checks the destination and writes
 * the file atomically. Every failure is raised as ErroPacoteDados with a message naming the file.
 */
#include "courttables/datapacket.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include "format/texto.h"
#include "format/utf8.h"
#include "format/win1252.h"
#include "platform/arquivo_atomico.h"
#include "platform/erro_sistema.h"

namespace siga::courttables {

namespace fs = std::filesystem;
using format::brancoXml;
using format::igualSemCaixa;

namespace {

// Every structural error goes through this function, so messages share the form: file "x" is
// invalid, followed by the cause.
[[noreturn]] void invalido(std::string_view origem, const std::string& causa) {
    throw ErroPacoteDados("Arquivo \"" + std::string(origem) + "\" inválido: " + causa);
}

// ---------------------------------------------------------------------------
// Encoding. Older installations write the packets in the Windows code page with a bare
// <?xml version="1.0" standalone="yes"?>; we write UTF-8 and say so.

enum class Codificacao { Utf8, Win1252, Utf16Le, Utf16Be, PorConteudo };

// The value of encoding="..." in the XML declaration; empty when there is none.
std::string codificacaoDeclarada(std::string_view texto) {
    // A declaration is recognised only at the very first byte; anything before "<?xml" means no
    // declaration was found.
    if (texto.substr(0, 5) != "<?xml") return {};
    const auto fim = texto.find("?>");
    if (fim == std::string_view::npos) return {};
    const std::string_view declaracao = texto.substr(0, fim);
    const auto pos = declaracao.find("encoding");
    if (pos == std::string_view::npos) return {};
    // The index is moved past the eight letters of "encoding", and spaces around "=" are allowed.
    // For example, <?xml version="1.0" encoding = 'cp1252'?> gives "cp1252".
    std::size_t i = pos + 8;
    while (i < declaracao.size() && brancoXml(declaracao[i])) ++i;
    if (i >= declaracao.size() || declaracao[i] != '=') return {};
    ++i;
    while (i < declaracao.size() && brancoXml(declaracao[i])) ++i;
    if (i >= declaracao.size() || (declaracao[i] != '"' && declaracao[i] != '\'')) return {};
    const char aspas = declaracao[i++];
    const auto fecha = declaracao.find(aspas, i);
    if (fecha == std::string_view::npos) return {};
    return std::string(declaracao.substr(i, fecha - i));
}

Codificacao codificacaoPorNome(std::string_view origem, const std::string& nome) {
    // An empty name and the ASCII names both leave the choice to the bytes themselves; names not
    // in these lists are refused.
    if (nome.empty()) return Codificacao::PorConteudo;
    static constexpr std::string_view utf8[] = {"utf-8", "utf8"};
    // ISO-8859-1 is read as Windows-1252: the files that claim it were written by
    // Windows programs, and the two agree on every printable character of Latin-1.
    static constexpr std::string_view win1252[] = {"windows-1252", "cp1252",    "iso-8859-1",
                                                   "iso8859-1",    "iso_8859-1", "latin1",
                                                   "latin-1",      "l1"};
    static constexpr std::string_view ascii[] = {"us-ascii", "ascii"};
    for (auto n : utf8)
        if (igualSemCaixa(nome, n)) return Codificacao::Utf8;
    for (auto n : win1252)
        if (igualSemCaixa(nome, n)) return Codificacao::Win1252;
    for (auto n : ascii)
        if (igualSemCaixa(nome, n)) return Codificacao::PorConteudo;
    invalido(origem, "codificação \"" + nome + "\" não suportada");
}

// Line and column (in characters) of a byte offset of the UTF-8 text, for messages.
std::string posicao(std::string_view texto, std::size_t deslocamento) {
    deslocamento = std::min(deslocamento, texto.size());
    const std::string_view antes = texto.substr(0, deslocamento);
    const auto linha = 1 + std::count(antes.begin(), antes.end(), '\n');
    const auto inicioLinha = antes.rfind('\n');
    const std::string_view naLinha =
        inicioLinha == std::string_view::npos ? antes : antes.substr(inicioLinha + 1);
    const auto coluna = 1 + format::comprimento(naLinha);
    return "linha " + std::to_string(linha) + ", coluna " + std::to_string(coluna);
}

// status_no_document_element is not mapped here because the caller reports it before calling this
// function.
std::string causaPugi(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_out_of_memory: return "memória insuficiente";
        case pugi::status_unrecognized_tag: return "marcação não reconhecida";
        case pugi::status_bad_pi: return "instrução de processamento inválida";
        case pugi::status_bad_comment: return "comentário inválido";
        case pugi::status_bad_cdata: return "seção CDATA inválida";
        case pugi::status_bad_doctype: return "declaração DOCTYPE inválida";
        case pugi::status_bad_pcdata: return "texto inválido";
        case pugi::status_bad_start_element: return "marca de abertura inválida";
        case pugi::status_bad_attribute: return "atributo inválido";
        case pugi::status_bad_end_element: return "marca de fechamento inválida";
        case pugi::status_end_element_mismatch:
            return "marca de fechamento não corresponde à de abertura";
        default: return "erro de sintaxe";
    }
}

// ---------------------------------------------------------------------------
// Reading the structure.

const char* atributoSemCaixa(const pugi::xml_node& no, std::string_view nome) {
    // Names are matched case-insensitively and the first match wins.
    for (const auto& a : no.attributes())
        if (igualSemCaixa(a.name(), nome)) return a.value();
    return nullptr;
}

std::optional<int> inteiroAtributo(std::string_view origem, const std::string& campo,
                                   std::string_view nome, const char* valor) {
    if (!valor) return std::nullopt;
    std::string_view t(valor);
    int n = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), n);
    // Trailing text, overflow and negative numbers are all refused: "20" is read, while "20px" and
    // "-1" throw.
    if (erro != std::errc() || fim != t.data() + t.size() || n < 0)
        invalido(origem, std::string(nome) + " \"" + std::string(t) + "\" inválido no campo \"" +
                             campo + "\"");
    return n;
}

// attrname and fieldtype must be present and non-empty. Any other attribute is kept, in order, in
// outrosAtributos so that writing can put it back.
Campo lerCampo(std::string_view origem, const pugi::xml_node& no) {
    Campo campo;
    const char* nome = atributoSemCaixa(no, "attrname");
    if (!nome || !*nome) invalido(origem, "campo (FIELD) sem o atributo attrname");
    campo.nome = nome;
    const char* tipo = atributoSemCaixa(no, "fieldtype");
    if (!tipo || !*tipo)
        invalido(origem, "campo \"" + campo.nome + "\" sem o atributo fieldtype");
    campo.tipo = tipo;
    campo.largura = inteiroAtributo(origem, campo.nome, "WIDTH", atributoSemCaixa(no, "WIDTH"));
    campo.decimais =
        inteiroAtributo(origem, campo.nome, "DECIMALS", atributoSemCaixa(no, "DECIMALS"));
    if (const char* sub = atributoSemCaixa(no, "SUBTYPE")) campo.subtipo = sub;
    for (const auto& a : no.attributes()) {
        const std::string_view n = a.name();
        // Known names are skipped case-insensitively, so a "width" attribute is read as WIDTH and
        // not copied a second time.
        if (igualSemCaixa(n, "attrname") || igualSemCaixa(n, "fieldtype") ||
            igualSemCaixa(n, "WIDTH") || igualSemCaixa(n, "DECIMALS") ||
            igualSemCaixa(n, "SUBTYPE"))
            continue;
        campo.outrosAtributos.emplace_back(a.name(), a.value());
    }
    return campo;
}

// Row states of a packet saved with its change log still pending.
constexpr long ESTADO_ORIGINAL = 1;
// These are bit flags, tested together below. RowState="9" is refused, "4" has none of the three
// bits and passes, and a non-numeric value leaves e at 0, so the row is kept.
constexpr long ESTADO_EXCLUIDA = 2;
constexpr long ESTADO_MODIFICADA = 8;

PacoteDados lerEstrutura(std::string_view origem, const pugi::xml_document& documento) {
    const pugi::xml_node raiz = documento.document_element();
    if (!raiz) invalido(origem, "não é um documento XML");
    // The root name is compared case-sensitively, unlike field attributes.
    if (std::string_view(raiz.name()) != "DATAPACKET")
        invalido(origem, "não é um pacote de dados (o elemento principal é <" +
                             std::string(raiz.name()) + ">, e não <DATAPACKET>)");
    const pugi::xml_node metadados = raiz.child("METADATA");
    if (!metadados) invalido(origem, "falta o elemento METADATA");
    const pugi::xml_node campos = metadados.child("FIELDS");
    if (!campos) invalido(origem, "falta o elemento FIELDS");
    const pugi::xml_node dados = raiz.child("ROWDATA");
    if (!dados) invalido(origem, "falta o elemento ROWDATA");

    PacoteDados pacote;
    // The index holds views into the names stored in pacote.campos, so it is built only after
    // every field is pushed. Growing the vector could move short strings and leave earlier views
    // dangling.
    std::unordered_map<std::string_view, std::size_t> indice;
    for (const auto& no : campos.children("FIELD")) {
        pacote.campos.push_back(lerCampo(origem, no));
    }
    for (std::size_t i = 0; i < pacote.campos.size(); ++i) {
        // Duplicate field names are detected with an exact, case-sensitive comparison.
        if (!indice.emplace(pacote.campos[i].nome, i).second)
            invalido(origem, "campo \"" + pacote.campos[i].nome + "\" repetido");
    }

    for (const auto& a : metadados.child("PARAMS").attributes()) {
        const std::string_view n = a.name();
        // The change-log parameters are dropped because rows with pending states are refused
        // below.
        if (n == "CHANGE_LOG" || n == "DATASET_DELTA") continue;
        pacote.parametros.emplace_back(a.name(), a.value());
    }

    std::size_t numero = 0;
    for (const auto& no : dados.children("ROW")) {
        ++numero;
        if (const char* estado = atributoSemCaixa(no, "RowState")) {
            // An original row, a deleted row or a modified version would each read as one
            // more row; the table would silently hold rows its owner removed or replaced.
            long e = 0;
            std::from_chars(estado, estado + std::strlen(estado), e);
            if (e & (ESTADO_ORIGINAL | ESTADO_EXCLUIDA | ESTADO_MODIFICADA))
                invalido(origem, "a linha " + std::to_string(numero) +
                                     " traz alterações pendentes não consolidadas (RowState=\"" +
                                     estado + "\")");
        }
        // Each row has one slot per field. A field with no attribute stays empty, which is read as
        // null, and when an attribute repeats the first value wins.
        std::vector<Valor> linha(pacote.campos.size());
        for (const auto& a : no.attributes()) {
            // Row attributes are looked up case-sensitively by field name; only RowState is
            // matched regardless of case.
            const auto it = indice.find(a.name());
            if (it == indice.end()) continue;  // RowState and anything that names no field
            if (!linha[it->second]) linha[it->second] = std::string(a.value());
        }
        pacote.linhas.push_back(std::move(linha));
    }
    return pacote;
}

// ---------------------------------------------------------------------------
// Writing.

void escapar(std::string& saida, std::string_view valor) {
    for (const char c : valor) {
        switch (c) {
            case '&': saida += "&amp;"; break;
            case '<': saida += "&lt;"; break;
            case '>': saida += "&gt;"; break;
            case '"': saida += "&quot;"; break;
            case '\'': saida += "&apos;"; break;
            default:
                // Line breaks and tabs as references: written raw, a reader would fold
                // them into spaces.
                if (static_cast<unsigned char>(c) < 0x20) {
                    saida += "&#";
                    saida += std::to_string(static_cast<unsigned char>(c));
                    saida += ';';
                } else {
                    saida += c;
                }
        }
    }
}

// Names that are empty, start with a digit, "-" or ".", contain a space, a control byte or listed
// punctuation, or are not valid UTF-8 are refused; "valor_1" passes and "1valor" does not.
bool nomeXmlValido(std::string_view nome) {
    if (nome.empty()) return false;
    const unsigned char primeiro = static_cast<unsigned char>(nome.front());
    if ((primeiro >= '0' && primeiro <= '9') || primeiro == '-' || primeiro == '.') return false;
    for (const char c : nome) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || std::strchr("<>&\"'=/!?;,()[]{}", c)) return false;
    }
    return format::utf8Valido(nome);
}

void verificarTexto(const std::string& campo, std::string_view valor) {
    if (!format::utf8Valido(valor))
        throw ErroPacoteDados("O valor do campo \"" + campo + "\" não é texto UTF-8 válido");
    // XML 1.0 cannot carry the null character at all, not even as a reference, so such values are
    // refused.
    if (valor.find('\0') != std::string_view::npos)
        throw ErroPacoteDados("O valor do campo \"" + campo + "\" contém o caractere nulo");
}

void atributo(std::string& saida, std::string_view nome, std::string_view valor) {
    saida += ' ';
    saida += nome;
    saida += "=\"";
    escapar(saida, valor);
    saida += '"';
}

std::string causaSistema(int codigoErrno) {
    return platform::descricaoErroSistema(std::error_code(codigoErrno, std::generic_category()));
}

[[noreturn]] void falhaGravacao(const fs::path& arquivo, const std::string& causa) {
    throw ErroPacoteDados("Não foi possível gravar o arquivo \"" + textoCaminho(arquivo) +
                          "\": " + causa);
}

}  // namespace

// ---------------------------------------------------------------------------

std::string textoCaminho(const std::filesystem::path& caminho) {
    // The bytes are copied from u8string, so messages carry the path as UTF-8 on every platform.
    const std::u8string u8 = caminho.u8string();
    return std::string(u8.begin(), u8.end());
}

// Builds the common field kinds: text with a width, i4, r8, and a bin.hex memo with SUBTYPE Text.
Campo campoTexto(std::string nome, int largura) {
    Campo c;
    c.nome = std::move(nome);
    c.tipo = "string";
    c.largura = largura;
    return c;
}

Campo campoInteiro(std::string nome) {
    Campo c;
    c.nome = std::move(nome);
    c.tipo = "i4";
    return c;
}

Campo campoReal(std::string nome) {
    Campo c;
    c.nome = std::move(nome);
    c.tipo = "r8";
    return c;
}

Campo campoMemo(std::string nome) {
    Campo c;
    c.nome = std::move(nome);
    c.tipo = "bin.hex";
    c.subtipo = "Text";
    return c;
}

bool tipoTexto(std::string_view t) {
    return igualSemCaixa(t, "string") || igualSemCaixa(t, "string.uni") ||
           igualSemCaixa(t, "fixedchar");
}

bool tipoInteiro(std::string_view t) {
    static constexpr std::string_view inteiros[] = {"i1",  "i2",  "i4",  "i8",
                                                    "ui1", "ui2", "ui4", "ui8"};
    return std::any_of(std::begin(inteiros), std::end(inteiros),
                       [&](std::string_view n) { return igualSemCaixa(t, n); });
}

// Every integer type also counts as numeric. All type names are compared case-insensitively.
bool tipoNumerico(std::string_view t) {
    return tipoInteiro(t) || igualSemCaixa(t, "r8") || igualSemCaixa(t, "r4") ||
           igualSemCaixa(t, "fixed") || igualSemCaixa(t, "fixedFMT");
}

PacoteDados lerPacoteDadosMemoria(std::string_view conteudo, std::string_view origem) {
    // A file holding only XML whitespace is reported as empty before any parsing is attempted.
    if (format::aparaBrancosXml(conteudo).empty()) invalido(origem, "arquivo vazio");

    Codificacao codificacao = Codificacao::PorConteudo;
    std::string_view corpo = conteudo;
    // A UTF-8 byte-order mark is stripped. When any mark is present, the declaration is not
    // consulted.
    if (corpo.substr(0, 3) == "\xEF\xBB\xBF") {
        codificacao = Codificacao::Utf8;
        corpo.remove_prefix(3);
    } else if (corpo.substr(0, 2) == "\xFF\xFE") {
        codificacao = Codificacao::Utf16Le;
    } else if (corpo.substr(0, 2) == "\xFE\xFF") {
        codificacao = Codificacao::Utf16Be;
    } else {
        codificacao = codificacaoPorNome(origem, codificacaoDeclarada(corpo));
    }

    std::string utf8;
    pugi::xml_document documento;
    pugi::xml_parse_result resultado;
    // Whitespace inside attribute values is kept as written: a packet written by another
    // program may carry raw line breaks in a memo, and they are part of the value.
    constexpr unsigned opcoes = pugi::parse_cdata | pugi::parse_escapes;
    if (codificacao == Codificacao::Utf16Le || codificacao == Codificacao::Utf16Be) {
        resultado = documento.load_buffer(corpo.data(), corpo.size(), opcoes,
                                          codificacao == Codificacao::Utf16Le
                                              ? pugi::encoding_utf16_le
                                              : pugi::encoding_utf16_be);
        utf8.assign(corpo);  // positions below are then only approximate
    } else {
        // Text that is valid UTF-8 is read as UTF-8, and anything else as Windows-1252. Plain
        // ASCII therefore takes the UTF-8 path unchanged.
        if (codificacao == Codificacao::PorConteudo)
            codificacao = format::utf8Valido(corpo) ? Codificacao::Utf8 : Codificacao::Win1252;
        if (codificacao == Codificacao::Utf8) {
            if (!format::utf8Valido(corpo)) {
                // Declared UTF-8 but holding other bytes: reading it either way could give
                // wrong codes, so the file is refused.
                std::size_t i = 0;
                // Decoding walks forward until the first invalid sequence, so i ends at the offset
                // of the first bad byte, which the message reports.
                while (i < corpo.size()) {
                    const auto c = format::decodificaUtf8(corpo, i);
                    if (!c.valido) break;
                    i += c.bytes;
                }
                invalido(origem, "declarado como UTF-8, mas com bytes inválidos em UTF-8 na " +
                                     posicao(corpo, i));
            }
            utf8.assign(corpo);
        } else {
            utf8 = format::win1252ParaUtf8(corpo);
        }
        resultado = documento.load_buffer(utf8.data(), utf8.size(), opcoes, pugi::encoding_utf8);
    }

    if (!resultado) {
        if (resultado.status == pugi::status_no_document_element)
            invalido(origem, "não é um documento XML");
        // The parser's offset is clamped to zero before it is used as a position.
        const auto deslocamento = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, resultado.offset));
        std::string causa = causaPugi(resultado.status);
        // Nothing that could close a tag after the fault: the document just stops there.
        const std::string_view resto =
            std::string_view(utf8).substr(std::min(deslocamento + 1, utf8.size()));
        if (resto.find_first_of("<>") == std::string_view::npos)
            causa = "o arquivo termina antes do fim do XML; está truncado";
        invalido(origem, "XML malformado na " + posicao(utf8, deslocamento) + " (" + causa + ")");
    }
    return lerEstrutura(origem, documento);
}

PacoteDados lerPacoteDados(const std::filesystem::path& arquivo) {
    const std::string nome = textoCaminho(arquivo);
    std::error_code erro;
    // Using the error_code overload, a failing status reads as "not found" rather than throwing.
    const auto estado = fs::status(arquivo, erro);
    if (!fs::exists(estado)) throw ErroPacoteDados("Arquivo \"" + nome + "\" não encontrado");
    if (fs::is_directory(estado)) invalido(nome, "é uma pasta, não um arquivo");

    // The file is read in binary mode so the bytes reach the encoding detection untouched.
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada)
        throw ErroPacoteDados("Arquivo \"" + nome + "\" não pôde ser lido: " + causaSistema(errno));
    std::string conteudo((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
    if (entrada.bad())
        throw ErroPacoteDados("Arquivo \"" + nome + "\" não pôde ser lido: " + causaSistema(errno));
    return lerPacoteDadosMemoria(conteudo, nome);
}

std::string gerarXmlPacoteDados(const PacoteDados& pacote) {
    // All field names are checked, and duplicates found by exact comparison, before any output is
    // built, so an error never leaves half-written text.
    for (std::size_t i = 0; i < pacote.campos.size(); ++i) {
        const Campo& c = pacote.campos[i];
        if (!nomeXmlValido(c.nome))
            throw ErroPacoteDados("Nome de campo inválido para o pacote de dados: \"" + c.nome +
                                  "\"");
        for (std::size_t j = 0; j < i; ++j)
            if (pacote.campos[j].nome == c.nome)
                throw ErroPacoteDados("Campo \"" + c.nome + "\" repetido no pacote de dados");
    }

    // The output always declares UTF-8. Each field writes attrname, fieldtype, SUBTYPE, WIDTH and
    // DECIMALS first, then its other attributes in stored order.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    xml += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const Campo& c : pacote.campos) {
        xml += "<FIELD";
        atributo(xml, "attrname", c.nome);
        atributo(xml, "fieldtype", c.tipo);
        if (!c.subtipo.empty()) atributo(xml, "SUBTYPE", c.subtipo);
        if (c.largura) atributo(xml, "WIDTH", std::to_string(*c.largura));
        if (c.decimais) atributo(xml, "DECIMALS", std::to_string(*c.decimais));
        for (const auto& [nome, valor] : c.outrosAtributos) {
            if (!nomeXmlValido(nome))
                throw ErroPacoteDados("Atributo inválido no campo \"" + c.nome + "\": \"" + nome +
                                      "\"");
            verificarTexto(c.nome, valor);
            atributo(xml, nome, valor);
        }
        xml += "/>";
    }
    // PARAMS is always written, even when it is empty, in which case it appears as <PARAMS/>.
    xml += "</FIELDS><PARAMS";
    for (const auto& [nome, valor] : pacote.parametros) {
        if (!nomeXmlValido(nome))
            throw ErroPacoteDados("Parâmetro inválido no pacote de dados: \"" + nome + "\"");
        verificarTexto(nome, valor);
        atributo(xml, nome, valor);
    }
    xml += "/></METADATA><ROWDATA>\n";
    for (const auto& linha : pacote.linhas) {
        // Every row must hold exactly one value per field; otherwise the values could not be
        // paired with field names.
        if (linha.size() != pacote.campos.size())
            throw ErroPacoteDados("Linha com " + std::to_string(linha.size()) +
                                  " valores num pacote de " +
                                  std::to_string(pacote.campos.size()) + " campos");
        xml += "<ROW";
        for (std::size_t i = 0; i < linha.size(); ++i) {
            // A null value writes no attribute and reads back as null, while an empty string
            // writes name="" and reads back as an empty string.
            if (!linha[i]) continue;  // null: no attribute
            verificarTexto(pacote.campos[i].nome, *linha[i]);
            atributo(xml, pacote.campos[i].nome, *linha[i]);
        }
        xml += "/>\n";
    }
    xml += "</ROWDATA></DATAPACKET>\n";
    return xml;
}

void gravarPacoteDados(const PacoteDados& pacote, const std::filesystem::path& arquivo) {
    std::string xml;
    try {
        xml = gerarXmlPacoteDados(pacote);
    } catch (const ErroPacoteDados& e) {
        std::string causa = e.what();
        // The first letter is lowered so the cause reads naturally after the colon, for example
        // "...: campo \"x\" repetido no pacote de dados".
        if (!causa.empty()) causa[0] = format::minusculaAscii(causa[0]);
        falhaGravacao(arquivo, causa);
    }

    // A bare file name has no parent, so its folder is taken to be ".". Both folder checks run
    // before anything is written.
    const fs::path pasta = arquivo.has_parent_path() ? arquivo.parent_path() : fs::path(".");
    std::error_code erro;
    if (!fs::is_directory(pasta, erro))
        falhaGravacao(arquivo, "a pasta \"" + textoCaminho(pasta) + "\" não existe");
    if (fs::is_directory(arquivo, erro)) falhaGravacao(arquivo, "o destino é uma pasta");

    try {
        // File errors from the atomic write are rethrown as ErroPacoteDados with the same message
        // form as the checks above.
        platform::gravarArquivoAtomico(arquivo, xml);
    } catch (const platform::ErroArquivo& e) {
        falhaGravacao(arquivo, e.causa());
    }
}

}  // namespace siga::courttables
