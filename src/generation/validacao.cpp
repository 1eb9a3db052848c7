/*
 * Checks the files of a generated folder against the layouts the program writes, reporting each
 * problem with file, line, column, field and description. validarPasta lists the folder, skips the
 * error log and PDFs, matches each name to a Passo (exact name, a part of a file split in parts,
 * or a name differing only in case), reads its bytes and hands them to validarConteudo. That runs
 * a VerificadorArquivo, which walks the bytes line by line (endings, encoding, record type,
 * length, fields, running sequence number), then sorts and caps the problems per file.
 * validarPasta then checks split files for gaps and for a whole copy alongside, and sorts
 * everything by file, line and column.
 */
#include "generation/validacao.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "format/data.h"
#include "format/funcoes.h"
#include "format/utf8.h"
#include "format/win1252.h"
#include "generation/arquivo_tce.h"
#include "generation/registro.h"
#include "settings/caminhos_utf8.h"

namespace fs = std::filesystem;

namespace siga::generation {

namespace {

// Field names whose content the user's --unidade, --ano and --mes pin down. The court's
// layouts use these names for the managing unit, the exercise year and the year and
// month (yyyymm) of the movement a record reports. ("Período de Referência" is not
// among them: the registers of biddings and assets carry there the month the item was
// registered, often an earlier one.)
const char* const CAMPO_UNIDADE = "Unidade Gestora";
const char* const CAMPO_EXERCICIO = "Exercício";
// An array, so confereParametros loops over every competence field name; it holds one.
const char* const CAMPOS_COMPETENCIA[] = {"Competência"};

// What the problems of a file's framing are said of.
const char* const SOBRE_ARQUIVO = "Arquivo";
const char* const SOBRE_CODIFICACAO = "Codificação";
const char* const SOBRE_FIM_DE_LINHA = "Fim de Linha";
const char* const SOBRE_REGISTRO = "Registro";
const char* const SOBRE_TIPO = "Tipo de Registro";
const char* const SOBRE_SEQUENCIA = "Sequencial";

// The header as MONTA_HEADER writes it.
struct CampoHeader {
    const char* nome;
    int largura;
};
// Widths of the header's date, time, unit code and entity name, read in that order by
// verificarHeader; the constant and system fields (4 and 10) are written inline there.
constexpr int LARGURA_DATA_HEADER = 10;  // DD/MM/YYYY
constexpr int LARGURA_HORA_HEADER = 8;   // HH:MM:SS
constexpr int LARGURA_UNIDADE_HEADER = 4;
constexpr int LARGURA_NOME_HEADER = 100;

// The five bytes Windows-1252 leaves without a character.
bool byteIndefinidoWin1252(unsigned char b) {
    // Reached only for lines that are not valid UTF-8, and only the first such byte of a line is
    // reported.
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

bool ehDigito(char c) { return c >= '0' && c <= '9'; }

// An empty view counts as all digits, as emBranco counts it as all blanks; callers needing content
// check the length first.
bool soDigitos(std::string_view s) { return std::all_of(s.begin(), s.end(), ehDigito); }

bool emBranco(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// A field's content as the message quotes it (the line is in Windows-1252).
std::string citado(std::string_view win1252) { return "\"" + format::win1252ParaUtf8(win1252) + "\""; }

// FORMATA_NUMERO's form: spaces, then digits (or spaces only). The 0-based position of
// the first character out of that form, or npos.
std::size_t foraDoNumero(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    for (; i < s.size(); ++i)
        if (!ehDigito(s[i])) return i;
    return std::string_view::npos;
}

// The number a FORMATA_NUMERO field holds; -1 when blank or not in that form.
long long numeroDoCampo(std::string_view s) {
    if (foraDoNumero(s) != std::string_view::npos) return -1;
    const auto digitos = format::apara(s);
    if (digitos.empty() || digitos.size() > 15) return -1;
    return std::stoll(std::string(digitos));
}

// Reads two ASCII digits at pos as a number without checking them; every caller checks the digits
// first or skips the call by short-circuit. Example: "0912" at 2 gives 12.
int doisDigitos(std::string_view s, std::size_t pos) { return (s[pos] - '0') * 10 + (s[pos + 1] - '0'); }

// State for checking one file, used for a single verificar call: its counters are never reset and
// verificar moves the problem list out. It holds references to name, step and options, which
// validarConteudo keeps alive for its one call.
class VerificadorArquivo {
public:
    VerificadorArquivo(const std::string& nome, const Passo& passo, const OpcoesValidacao& op)
        : nome_(nome), passo_(passo), op_(op) {}

    std::vector<ProblemaValidacao> verificar(std::string_view bytes, int* linhasLidas, std::size_t* naoListados) {
        if (bytes.empty()) {
            problema(0, 0, SOBRE_ARQUIVO, "arquivo vazio; todo arquivo tem header, registros e trailer");
        } else {
            percorrer(bytes);
        }
        if (linhasLidas) *linhasLidas = totalLinhas_;
        std::stable_sort(problemas_.begin(), problemas_.end(), [](const auto& a, const auto& b) {
            return a.linha != b.linha ? a.linha < b.linha : a.coluna < b.coluna;
        });
        const std::size_t alem =
            problemas_.size() > LIMITE_PROBLEMAS_POR_ARQUIVO ? problemas_.size() - LIMITE_PROBLEMAS_POR_ARQUIVO : 0;
        problemas_.resize(problemas_.size() - alem);
        if (naoListados) *naoListados = alem;
        return std::move(problemas_);
    }

private:
    void problema(int linha, int coluna, std::string campo, std::string descricao) {
        problemas_.push_back(ProblemaValidacao{nome_, linha, coluna, std::move(campo), std::move(descricao)});
    }

    // Splits the bytes into lines (each ending in LF), looks at their ends and encoding,
    // and checks each record.
    void percorrer(std::string_view bytes) {
        std::size_t inicio = 0;
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            problema(1, 1, SOBRE_CODIFICACAO,
                     "o arquivo começa com a marca de UTF-8 (BOM); o SIGA espera texto em Windows-1252");
            utf8Avisado_ = true;
            inicio = 3;
        }
        // Counting the lines first tells which one is the trailer; memchr-like and cheap.
        totalLinhas_ = static_cast<int>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(inicio), bytes.end(), '\n'));
        const bool terminaComLf = bytes.back() == '\n';
        if (!terminaComLf) ++totalLinhas_;

        int numero = 0;
        while (inicio < bytes.size()) {
            const auto lf = bytes.find('\n', inicio);
            const auto fim = lf == std::string_view::npos ? bytes.size() : lf;
            std::string_view linha = bytes.substr(inicio, fim - inicio);
            ++numero;
            // A missing final LF is reported on the spot, at the column just past the line's text;
            // a trailing CR is the expected ending and is stripped before the record checks.
            if (lf == std::string_view::npos) {
                problema(numero, static_cast<int>(linha.size()) + 1, SOBRE_FIM_DE_LINHA,
                         "a última linha não termina com CR LF");
            } else if (!linha.empty() && linha.back() == '\r') {
                linha.remove_suffix(1);
            } else {
                // A bare LF and a CR inside a line are counted, and only their first position
                // kept, so each kind yields one problem per file with the count appended after the
                // walk.
                if (lfSemCr_ == 0) primeiraLfSemCr_ = {numero, static_cast<int>(linha.size()) + 1};
                ++lfSemCr_;
            }
            if (const auto cr = linha.find('\r'); cr != std::string_view::npos) {
                if (crSolto_ == 0) primeiroCrSolto_ = {numero, static_cast<int>(cr) + 1};
                ++crSolto_;
            }
            verificarLinha(numero, linha);
            // fim + 1 steps past the LF; on a last line without one it lands past the end and ends
            // the loop.
            inicio = fim + 1;
        }
        if (lfSemCr_ > 0)
            problema(primeiraLfSemCr_.first, primeiraLfSemCr_.second, SOBRE_FIM_DE_LINHA,
                     "linha terminada só com LF, sem CR; o SIGA espera CR LF" + maisLinhas(lfSemCr_));
        if (crSolto_ > 0)
            problema(primeiroCrSolto_.first, primeiroCrSolto_.second, SOBRE_FIM_DE_LINHA,
                     "CR sem LF no meio da linha; o SIGA espera cada registro numa linha terminada em CR LF" +
                         maisLinhas(crSolto_));
    }

    // Example: n = 3 gives " (3 linhas assim no arquivo)"; a single occurrence adds nothing.
    static std::string maisLinhas(int n) {
        if (n <= 1) return "";
        return " (" + std::to_string(n) + " linhas assim no arquivo)";
    }

    // The line's characters, one byte each (Windows-1252). A line in UTF-8 is said once
    // per file and read as UTF-8, so its lengths and fields are still checked.
    void verificarLinha(int numero, std::string_view bruta) {
        // Pure ASCII lines read the same in both encodings and go straight to the record checks.
        const bool soAscii = std::all_of(bruta.begin(), bruta.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (soAscii) {
            verificarRegistro(numero, bruta);
            return;
        }
        // Offset of the first byte at or above 0x80, the column where an encoding problem is
        // placed.
        const auto primeiroAlto = static_cast<std::size_t>(std::find_if(bruta.begin(), bruta.end(), [](char c) {
                                                              return static_cast<unsigned char>(c) >= 0x80;
                                                          }) - bruta.begin());
        // A valid UTF-8 line is warned about once per file, quoting the bytes of its first
        // non-ASCII character, and is converted to Windows-1252 so the field widths checked next
        // count one byte per character.
        if (format::utf8Valido(bruta)) {
            if (!utf8Avisado_) {
                const int coluna = static_cast<int>(format::comprimento(bruta.substr(0, primeiroAlto))) + 1;
                problema(numero, coluna, SOBRE_CODIFICACAO,
                         "texto em UTF-8 (" + std::string(bruta.substr(primeiroAlto, format::decodificaUtf8(bruta, primeiroAlto).bytes)) +
                             "); o SIGA espera Windows-1252");
                utf8Avisado_ = true;
            }
            const std::string win = format::utf8ParaWin1252(bruta);
            verificarRegistro(numero, win);
            return;
        }
        // Otherwise the line is taken as Windows-1252: only the first undefined byte is reported,
        // with its hex value and 1-based byte column, and the record is still checked as it
        // stands.
        for (std::size_t i = primeiroAlto; i < bruta.size(); ++i) {
            const auto b = static_cast<unsigned char>(bruta[i]);
            if (byteIndefinidoWin1252(b)) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%02X", b);
                problema(numero, static_cast<int>(i) + 1, SOBRE_CODIFICACAO,
                         std::string("byte ") + hex + " não é caractere de Windows-1252");
                break;
            }
        }
        verificarRegistro(numero, bruta);
    }

    void verificarRegistro(int numero, std::string_view r) {
        const bool primeira = numero == 1;
        const bool ultima = numero == totalLinhas_;
        const char tipo = r.empty() ? '\0' : r[0];
        if (r.empty()) {
            // An empty line has no column of its own, so it is placed at column 0.
            problema(numero, 0, SOBRE_REGISTRO, "linha vazia");
            ++esperada_;
            return;
        }
        if (primeira) {
            if (tipo != TIPO_HEADER[0]) {
                problema(numero, 1, SOBRE_TIPO,
                         "a primeira linha deve ser o header (tipo 0), mas é do tipo " + citado(r.substr(0, 1)));
                // Counted as if the header were there, so a deleted header is told once.
                esperada_ = 2;
                // A detail line in the header's place is still checked in full, its sequence
                // expected to be 2.
                if (tipo == TIPO_DETALHE[0]) verificarDetalhe(numero, r);
                return;
            }
            verificarHeader(numero, r);
            // Forced to 2 even when the header's own number was off or its length was wrong, so
            // the first detail is measured against 2 rather than against the header's error.
            esperada_ = 2;
            return;
        }
        if (ultima && tipo == TIPO_TRAILLER[0]) {
            verificarTrailler(numero, r);
            return;
        }
        // A last line that is not a trailer is reported as a cut file; a detail there is still
        // checked.
        if (ultima) {
            problema(numero, 1, SOBRE_TIPO,
                     "a última linha deve ser o trailer (tipo 9), mas é do tipo " + citado(r.substr(0, 1)) +
                         "; o arquivo parece cortado");
            if (tipo == TIPO_DETALHE[0]) verificarDetalhe(numero, r);
            return;
        }
        if (tipo == TIPO_TRAILLER[0]) {
            // A trailer before the end is reported without checking its content.
            problema(numero, 1, SOBRE_TIPO, "trailer (tipo 9) antes do fim do arquivo");
            ++esperada_;
            return;
        }
        if (tipo != TIPO_DETALHE[0]) {
            problema(numero, 1, SOBRE_TIPO, "registro de detalhe deve ser do tipo 1, mas é do tipo " + citado(r.substr(0, 1)));
            ++esperada_;
            return;
        }
        verificarDetalhe(numero, r);
    }

    bool confereComprimento(int numero, std::string_view r, int esperado, const char* qual) {
        // On a wrong length the column is one past the shorter of the two lengths, where the
        // record was cut or where the excess begins. Example: 250 characters against 240 gives
        // column 241 and "com 250 caracteres; o leiaute exige 240"; 200 against 240 gives column
        // 201 with " (registro cortado)".
        if (static_cast<int>(r.size()) == esperado) return true;
        problema(numero, static_cast<int>(std::min<std::size_t>(r.size(), static_cast<std::size_t>(esperado))) + 1,
                 SOBRE_REGISTRO,
                 std::string(qual) + " com " + std::to_string(r.size()) + " caracteres; o leiaute exige " +
                     std::to_string(esperado) + (static_cast<int>(r.size()) < esperado ? " (registro cortado)" : ""));
        return false;
    }

    // The sequence number field: the expected number, or the break in the numbering
    // (a line deleted or added); the count goes on from the number found.
    void confereSequencia(int numero, int coluna, std::string_view campo) {
        // Example: expecting 5 and finding 8 reports the break and then expects 9, so the lines
        // after a deleted block are not all flagged; a field that is no number just moves the
        // expectation on to 6.
        const long long n = numeroDoCampo(campo);
        if (n < 0) {
            problema(numero, coluna, SOBRE_SEQUENCIA, citado(campo) + " não é um número de sequência");
            ++esperada_;
            return;
        }
        if (n != esperada_) {
            problema(numero, coluna, SOBRE_SEQUENCIA,
                     "é " + std::to_string(n) + ", mas a linha " + std::to_string(numero) + " deve ter " +
                         std::to_string(esperada_) + " (linha apagada, repetida ou fora de ordem?)");
            esperada_ = n + 1;
            return;
        }
        ++esperada_;
    }

    void verificarHeader(int numero, std::string_view r) {
        // Fields are read left to right from column 2 (column 1 is the type), coluna advancing by
        // each width so each problem points at its field's first character. The length is checked
        // first, so every substr below stays inside the record.
        if (!confereComprimento(numero, r, COMPRIMENTO_HEADER, "header")) return;
        int coluna = 2;
        auto campo = [&](int largura) {
            const auto s = r.substr(static_cast<std::size_t>(coluna - 1), static_cast<std::size_t>(largura));
            return s;
        };
        // Tag
        {
            const auto s = campo(LARGURA_TAG);
            // The tag must equal passo_.tag padded by FORMATA_TEXTO to LARGURA_TAG, byte for byte.
            if (s != format::FORMATA_TEXTO(LARGURA_TAG, passo_.tag))
                problema(numero, coluna, "Tag do Arquivo",
                         citado(s) + " no header; o arquivo " + nome_ + " leva a tag \"" + passo_.tag + "\"");
            coluna += LARGURA_TAG;
        }
        // Generation date, DD/MM/YYYY
        {
            const auto s = campo(LARGURA_DATA_HEADER);
            // The form is checked before any digit is read, then a Data is built as year, month,
            // day; a well-formed date that Data::valida rejects fails too, and with --ano a
            // generation year before the exercise is reported.
            const bool forma = s.size() == 10 && s[2] == '/' && s[5] == '/' && soDigitos(s.substr(0, 2)) &&
                               soDigitos(s.substr(3, 2)) && soDigitos(s.substr(6, 4));
            const format::Data d = forma ? format::Data(std::stoi(std::string(s.substr(6, 4))), doisDigitos(s, 3),
                                                        doisDigitos(s, 0))
                                         : format::Data();
            if (!forma || !d.valida())
                problema(numero, coluna, "Data de Geração", citado(s) + " não é uma data DD/MM/AAAA");
            else if (op_.ano && d.ano() < *op_.ano)
                problema(numero, coluna, "Data de Geração",
                         citado(s) + " é anterior ao exercício " + std::to_string(*op_.ano));
            coluna += LARGURA_DATA_HEADER;
        }
        // Generation time, HH:MM:SS
        {
            const auto s = campo(LARGURA_HORA_HEADER);
            // Beyond the form, hours above 23 and minutes or seconds above 59 fail; "24:00:00" is
            // rejected.
            const bool forma = s[2] == ':' && s[5] == ':' && soDigitos(s.substr(0, 2)) && soDigitos(s.substr(3, 2)) &&
                               soDigitos(s.substr(6, 2));
            if (!forma || doisDigitos(s, 0) > 23 || doisDigitos(s, 3) > 59 || doisDigitos(s, 6) > 59)
                problema(numero, coluna, "Hora de Geração", citado(s) + " não é uma hora HH:MM:SS");
            coluna += LARGURA_HORA_HEADER;
        }
        {
            const auto s = campo(4);
            // The constant and the system name are each compared with the writer's own formatting
            // of the expected value.
            if (s != format::FORMATA_NUMERO("1", 4))
                problema(numero, coluna, "Constante", citado(s) + "; o header leva \"   1\"");
            coluna += 4;
        }
        {
            const auto s = campo(10);
            if (s != format::FORMATA_TEXTO(10, "SIGA"))
                problema(numero, coluna, "Sistema", citado(s) + "; o header leva \"SIGA\"");
            coluna += 10;
        }
        {
            const auto s = campo(LARGURA_UNIDADE_HEADER);
            // A blank or non-numeric code is reported as such; a numeric one is compared with
            // --unidade when that was given.
            if (emBranco(s) || foraDoNumero(s) != std::string_view::npos)
                problema(numero, coluna, CAMPO_UNIDADE, citado(s) + " não é um código de Unidade Gestora");
            else
                confereUnidade(numero, coluna, s);
            coluna += LARGURA_UNIDADE_HEADER;
        }
        coluna += LARGURA_NOME_HEADER;  // the entity's name: any text
        // The sequence field follows the name; a correct header carries 1.
        confereSequencia(numero, coluna, campo(LARGURA_SEQUENCIA));
    }

    void confereUnidade(int numero, int coluna, std::string_view s) {
        // Compares with the chosen unit formatted to the field's own width, so it serves the
        // 4-wide header code and wider detail fields alike; the message quotes both trimmed.
        // Without --unidade nothing is checked.
        if (!op_.unidade) return;
        if (s != format::FORMATA_NUMERO(*op_.unidade, static_cast<int>(s.size())))
            problema(numero, coluna, CAMPO_UNIDADE,
                     "é " + std::string(format::apara(s)) + ", mas a pasta é da Unidade Gestora " +
                         std::string(format::apara(format::FORMATA_NUMERO(*op_.unidade, 15))));
    }

    void verificarTrailler(int numero, std::string_view r) {
        if (!confereComprimento(numero, r, COMPRIMENTO_TRAILLER, "trailer")) return;
        // The trailer's count starts at column 2 and must equal the file's line count, header and
        // trailer included. Example: a header, 10 details and the trailer make 12.
        const auto s = r.substr(1, LARGURA_SEQUENCIA);
        const long long n = numeroDoCampo(s);
        if (n < 0)
            problema(numero, 2, SOBRE_SEQUENCIA, citado(s) + " não é o número de linhas do arquivo");
        else if (n != totalLinhas_)
            problema(numero, 2, SOBRE_SEQUENCIA,
                     "o trailer informa " + std::to_string(n) + " linhas, mas o arquivo tem " +
                         std::to_string(totalLinhas_));
    }

    void verificarDetalhe(int numero, std::string_view r) {
        // A record of the wrong length is not split into fields, but it still uses up one sequence
        // number.
        if (!confereComprimento(numero, r, passo_.comprimentoRegistro, "registro")) {
            ++esperada_;
            return;
        }
        std::size_t pos = 0;
        // Fields are taken in layout order at consecutive offsets; columns are 1-based. The
        // sequence field goes to confereSequencia, every other to verificarCampo.
        for (const FormaCampo& c : passo_.campos) {
            const auto s = r.substr(pos, static_cast<std::size_t>(c.largura));
            const int coluna = static_cast<int>(pos) + 1;
            pos += static_cast<std::size_t>(c.largura);
            if (c.ehSequencia) {
                confereSequencia(numero, coluna, s);
                continue;
            }
            verificarCampo(numero, coluna, c, s);
        }
    }

    void verificarCampo(int numero, int coluna, const FormaCampo& c, std::string_view s) {
        // Number fields must be spaces then digits, value fields digits only with zeros on the
        // left; the column points at the first offending character. Example: " 12a" at column 40
        // is reported at 43.
        switch (c.formato) {
            case Formato::Numero: {
                const auto k = foraDoNumero(s);
                if (k != std::string_view::npos) {
                    problema(numero, coluna + static_cast<int>(k), c.nome,
                             citado(s) + " não é número: só algarismos, alinhados à direita com espaços à esquerda");
                    return;
                }
                break;
            }
            case Formato::Valor:
            case Formato::ValorEscrito: {
                const auto k = std::find_if_not(s.begin(), s.end(), ehDigito) - s.begin();
                if (k != static_cast<std::ptrdiff_t>(s.size())) {
                    problema(numero, coluna + static_cast<int>(k), c.nome,
                             citado(s) + " não é valor: só algarismos, com os centavos e zeros à esquerda");
                    return;
                }
                break;
            }
            case Formato::Data: {
                // A blank date is allowed and a field not LARGURA_DATA wide is skipped; otherwise
                // ddmmaaaa must be all digits and a date Data::valida accepts. Dates and rejected
                // fields return here, so only well-formed number, value and text fields reach
                // confereParametros.
                if (emBranco(s)) return;
                if (s.size() != static_cast<std::size_t>(LARGURA_DATA)) return;  // not a date of this writer
                const auto k = std::find_if_not(s.begin(), s.end(), ehDigito) - s.begin();
                if (k != static_cast<std::ptrdiff_t>(s.size())) {
                    problema(numero, coluna + static_cast<int>(k), c.nome,
                             citado(s) + " não é data: ddmmaaaa só com algarismos, ou em branco");
                    return;
                }
                const format::Data d(std::stoi(std::string(s.substr(4, 4))), doisDigitos(s, 2), doisDigitos(s, 0));
                if (!d.valida())
                    problema(numero, coluna, c.nome, citado(s) + " não é uma data que exista (ddmmaaaa)");
                return;
            }
            case Formato::Texto:
                break;
        }
        confereParametros(numero, coluna, c, s);
    }

    // The unit, year and month the user named, in the fields that carry them.
    void confereParametros(int numero, int coluna, const FormaCampo& c, std::string_view s) {
        // Only fields named exactly like the constants are compared: the unit with --unidade, and
        // the exercise as trimmed text against the digits of --ano.
        if (c.nome == CAMPO_UNIDADE) {
            confereUnidade(numero, coluna, s);
            return;
        }
        if (c.nome == CAMPO_EXERCICIO) {
            if (op_.ano && format::apara(s) != std::to_string(*op_.ano))
                problema(numero, coluna, c.nome,
                         "é " + std::string(format::apara(s)) + ", mas a pasta é do exercício " +
                             std::to_string(*op_.ano));
            return;
        }
        // An initial file carries the whole register, of earlier months and years too.
        if (passo_.inicial) return;
        // A competence must be six digits aaaamm matching --ano and --mes, whichever were given;
        // malformed text fails against either. Example: --ano 2024 --mes 3 with "202402" gives "é
        // 202402, mas a pasta é da competência 202403 (aaaamm)"; with only --mes 3, "do mês 03".
        for (const char* competencia : CAMPOS_COMPETENCIA) {
            if (c.nome != competencia) continue;
            const auto v = format::apara(s);
            const bool forma = v.size() == 6 && soDigitos(v);
            const bool anoErrado = op_.ano && (!forma || v.substr(0, 4) != std::to_string(*op_.ano));
            const bool mesErrado = op_.mes && (!forma || doisDigitos(v, 4) != *op_.mes);
            if (anoErrado || mesErrado) {
                const std::string mes = op_.mes ? std::string(*op_.mes < 10 ? "0" : "") + std::to_string(*op_.mes) : "";
                const std::string pasta = op_.ano && op_.mes ? "da competência " + std::to_string(*op_.ano) + mes + " (aaaamm)"
                                          : op_.mes          ? "do mês " + mes
                                                             : "do exercício " + std::to_string(*op_.ano);
                problema(numero, coluna, c.nome, "é " + std::string(v) + ", mas a pasta é " + pasta);
            }
            return;
        }
    }

    // References to the caller's objects; the verifier must not outlive the call that built it.
    const std::string& nome_;
    const Passo& passo_;
    const OpcoesValidacao& op_;
    std::vector<ProblemaValidacao> problemas_;
    int totalLinhas_ = 0;
    // The sequence number the next numbered line should carry; 1 for the header.
    long long esperada_ = 1;
    // Set by a BOM or the first UTF-8 line, so the encoding warning appears once per file.
    bool utf8Avisado_ = false;
    int lfSemCr_ = 0;
    std::pair<int, int> primeiraLfSemCr_;
    int crSolto_ = 0;
    std::pair<int, int> primeiroCrSolto_;
};

// ASCII-only lower case; other bytes stay as they are, so the case-insensitive match folds only A
// to Z.
std::string minusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// A file's whole content. Throws ErroArquivoTce with the reason when it cannot be read.
std::string lerArquivo(const fs::path& caminho) {
    // Binary mode keeps the CR bytes, so line endings can be checked; a failed open or read throws
    // with errno's cause.
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream ss;
    if (in) ss << in.rdbuf();
    if (!in || in.bad())
        throw ErroArquivoTce(caminho, "não foi possível ler o arquivo: " + causaDoErro(errno));
    return ss.str();
}

}  // namespace

std::string textoProblema(const ProblemaValidacao& p) {
    return p.arquivo + ":" + std::to_string(p.linha) + ":" + std::to_string(p.coluna) + ": " + p.campo + ": " +
           p.descricao;
}

std::vector<ProblemaValidacao> validarConteudo(const std::string& nome, std::string_view bytes, const Passo& passo,
                                               const OpcoesValidacao& opcoes, int* linhasLidas,
                                               std::size_t* naoListados) {
    VerificadorArquivo v(nome, passo, opcoes);
    return v.verificar(bytes, linhasLidas, naoListados);
}

std::vector<std::pair<std::string, fs::path>> arquivosDaPasta(const fs::path& pasta) {
    // Throws ErroPastaValidacao when the path is missing or unreadable, is not a folder, or cannot
    // be listed. Subfolders are skipped; an entry whose type cannot be read is kept. Names are
    // UTF-8 and sorted, so files are checked in a stable order.
    const std::string nomePasta = settings::utf8DeCaminho(pasta);
    std::error_code ec;
    if (!fs::exists(pasta, ec))
        throw ErroPastaValidacao("A pasta \"" + nomePasta + "\" não existe.");
    if (!fs::is_directory(pasta, ec))
        throw ErroPastaValidacao("\"" + nomePasta + "\" não é uma pasta.");

    std::vector<std::pair<std::string, fs::path>> arquivos;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::error_code ecTipo;
        if (it->is_directory(ecTipo)) continue;
        arquivos.emplace_back(settings::utf8DeCaminho(it->path().filename()), it->path());
    }
    if (ec)
        throw ErroPastaValidacao("Não foi possível ler a pasta \"" + nomePasta + "\": " + causaDoErro(ec.value()) + ".");
    std::sort(arquivos.begin(), arquivos.end());
    return arquivos;
}

bool companheiroDaGeracao(std::string_view nome) {
    // The error log and any .pdf, in any case, sit beside the generated files and are never
    // validated.
    const std::string m = minusculas(nome);
    return m == "log_erros.xml" || (m.size() > 4 && m.compare(m.size() - 4, 4, ".pdf") == 0);
}

ResultadoValidacao validarPasta(const fs::path& pasta, const OpcoesValidacao& opcoes,
                                const std::vector<Passo>& passos) {
    const auto arquivos = arquivosDaPasta(pasta);

    // The files the registrations write, by name; also by the name in small letters, for
    // a name typed with other capitals.
    std::map<std::string, const Passo*> produzidos, naoProduzidos, semCaixa;
    // Steps not produced in this layout stay out of semCaixa, so they match only by their exact
    // name.
    for (const Passo& p : passos) {
        if (p.tipo == TipoPasso::Produzido) {
            produzidos[p.nomeArquivo] = &p;
            semCaixa[minusculas(p.nomeArquivo)] = &p;
        } else {
            naoProduzidos[p.nomeArquivo] = &p;
        }
    }
    // The parts of each file written in parts, found in the folder.
    std::map<const Passo*, std::vector<std::size_t>> partes;
    // Files written in parts whose whole name is also in the folder, for the both-ways check
    // below.
    std::map<const Passo*, std::string> inteiros;

    ResultadoValidacao r;
    for (const auto& [nome, caminho] : arquivos) {
        if (companheiroDaGeracao(nome)) continue;
        ArquivoValidado a;
        a.nome = nome;
        std::vector<ProblemaValidacao> ps;
        const Passo* passo = nullptr;
        // Match order: exact name of a produced file; else a part of any file written in parts
        // (the first step that recognises it wins); else a name differing in case, reported but
        // still checked; else a step not produced here or an unknown name, neither of which is
        // read.
        if (auto it = produzidos.find(nome); it != produzidos.end()) {
            passo = it->second;
            if (passo->emPartes) inteiros[passo] = nome;
        } else {
            for (const Passo& p : passos) {
                if (p.tipo != TipoPasso::Produzido || !p.emPartes) continue;
                if (const auto n = parteDoNome(p.nomeArquivo, nome)) {
                    passo = &p;
                    partes[passo].push_back(n);
                    break;
                }
            }
        }
        if (!passo) {
            if (auto it = semCaixa.find(minusculas(nome)); it != semCaixa.end()) {
                passo = it->second;
                ps.push_back({nome, 0, 0, SOBRE_ARQUIVO,
                              "nome com maiúsculas e minúsculas trocadas; o nome do arquivo é " + passo->nomeArquivo});
            } else if (auto itn = naoProduzidos.find(nome); itn != naoProduzidos.end()) {
                ps.push_back({nome, 0, 0, SOBRE_ARQUIVO,
                              "arquivo " + itn->second->rotulo + " não é gerado nesta versão do leiaute; não o envie"});
            } else {
                ps.push_back({nome, 0, 0, SOBRE_ARQUIVO, "nome de arquivo desconhecido; não é arquivo do SIGA"});
            }
        }
        if (passo) {
            a.numero = passo->numero;
            // A read failure becomes a problem of that file instead of stopping the folder;
            // a.problemas counts both the listed problems and those cut by the per-file limit.
            try {
                const std::string bytes = lerArquivo(caminho);
                std::size_t alem = 0;
                auto conteudo = validarConteudo(nome, bytes, *passo, opcoes, &a.linhas, &alem);
                ps.insert(ps.end(), std::make_move_iterator(conteudo.begin()), std::make_move_iterator(conteudo.end()));
                r.problemasNaoListados += alem;
                a.problemas += alem;
            } catch (const ErroArquivoTce& e) {
                ps.push_back({nome, 0, 0, SOBRE_ARQUIVO, e.what()});
            }
        }
        a.problemas += ps.size();
        r.problemas.insert(r.problemas.end(), std::make_move_iterator(ps.begin()), std::make_move_iterator(ps.end()));
        r.arquivos.push_back(std::move(a));
    }

    // A file goes whole or in parts numbered from 1 without gaps, never both ways.
    auto acrescenta = [&](const std::string& nome, std::string descricao) {
        // Problems found after the per-file loop also raise the count of the file they name.
        r.problemas.push_back({nome, 0, 0, SOBRE_ARQUIVO, std::move(descricao)});
        for (auto& a : r.arquivos)
            if (a.nome == nome) ++a.problemas;
    };
    // A whole copy alongside is charged to the whole file, naming the lowest part found. Gaps:
    // parts 1, 2 and 4 charge "falta a parte" 3 to part 4, and only the first gap per file is
    // reported.
    for (auto& [passo, numeros] : partes) {
        std::sort(numeros.begin(), numeros.end());
        const std::string primeira = nomeDaParte(passo->nomeArquivo, numeros.front());
        if (auto it = inteiros.find(passo); it != inteiros.end())
            acrescenta(it->second, "a pasta tem também " + primeira + "; o arquivo vai inteiro ou em partes, não dos dois jeitos");
        for (std::size_t esperado = 1, i = 0; i < numeros.size(); ++esperado) {
            if (numeros[i] == esperado) {
                ++i;
                continue;
            }
            acrescenta(nomeDaParte(passo->nomeArquivo, numeros[i]),
                       "falta a parte " + nomeDaParte(passo->nomeArquivo, esperado));
            break;
        }
    }
    // Final order: file name, then line, then column; stable, so problems at equal positions keep
    // their order.
    std::stable_sort(r.problemas.begin(), r.problemas.end(), [](const auto& a, const auto& b) {
        if (a.arquivo != b.arquivo) return a.arquivo < b.arquivo;
        return a.linha != b.linha ? a.linha < b.linha : a.coluna < b.coluna;
    });
    return r;
}

}  // namespace siga::generation
