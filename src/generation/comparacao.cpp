/*
 * Compares two sets of court files. Each folder is listed and each file is tied to the step whose
 * layout it follows, with parts gathered in order. Each file's lines are checked against that
 * layout into a Lado. Headers are then compared field by field, and records are paired first by
 * full content without the sequence number and then by the identifying key. Unpaired A records
 * become removed, unpaired B records included, and key-paired ones altered with their differing
 * fields, all placed in B's file order. compararPastas drives the folder path, and
 * compararConteudo runs the same comparison on two byte buffers.
 */
#include "generation/comparacao.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "format/texto.h"
#include "format/utf8.h"
#include "format/win1252.h"
#include "generation/arquivo_tce.h"
#include "generation/registro.h"
#include "generation/validacao.h"
#include "settings/caminhos_utf8.h"

namespace fs = std::filesystem;

namespace siga::generation {

namespace {

// Where the identifying fields read from the formats alone would be wrong. A number or a
// date that a record gets or changes later (a quantity, a term, a state, the day a good is
// written off or a contract ends) does not name the record; a text field that holds a code,
// a document number or a taxpayer number does.
const std::set<std::string_view> NAO_IDENTIFICAM = {
    "Quantidade",           "Prazo",           "Situação",           "Data de Baixa",   "Data de Recebimento",
    "Data de Homologação",  "Data de Encerramento", "Data de Vencimento", "Fim da Vigência",
};
// Text field names that camposDaChave takes as key fields, although it otherwise leaves text
// fields out.
const std::set<std::string_view> TEXTOS_QUE_IDENTIFICAM = {
    "Conta",          "Código da Conta", "Conta Contábil", "Item da Receita",         "Item da Receita do TCE",
    "Código do Fiscal", "Placa",         "CPF/CNPJ",       "CPF/CNPJ do Participante", "Processo Licitatório",
};
// Text fields named "Número do ..." / "Número da ..." are document numbers ("Número do
// Contrato", "Número da Obra" ...): identifying too.
bool textoQueIdentifica(std::string_view nome) {
    // rfind with position 0 only tests a prefix: "Número do Contrato" matches, but a name merely
    // containing "Número do " later does not.
    return TEXTOS_QUE_IDENTIFICAM.count(nome) > 0 || nome.rfind("Número do ", 0) == 0 ||
           nome.rfind("Número da ", 0) == 0;
}

// The header as MONTA_HEADER writes it: the fields compared (0-based start, width). The
// generation date (16, 10) and time (26, 8) and the sequence number are not differences.
struct CampoHeader {
    const char* nome;
    std::size_t inicio;
    std::size_t largura;
};
// Offsets count from the start of the whole header line, where position 0 is the record type.
// Bytes outside these slices are never compared by diferencasDoHeader.
constexpr CampoHeader CAMPOS_HEADER[] = {
    {"Tag do Arquivo", 1, LARGURA_TAG}, {"Constante", 34, 4}, {"Sistema", 38, 10},
    {"Unidade Gestora", 48, 4},        {"Nome da Entidade", 52, 100},
};

// Only the ASCII digits. It takes the char as is, so bytes above 0x7F need no unsigned cast.
bool ehDigito(char c) { return c >= '0' && c <= '9'; }

// One detail record: its text (Windows-1252, without CR LF), the file it is in (the
// part's index) and its line.
struct Registro {
    // The whole line, type character and sequence number included; Campos slices it by layout
    // offsets.
    std::string texto;
    // Index into the owning Lado's nomes, so a part's record can name its part.
    std::size_t arquivo = 0;
    int linha = 0;
};

// What one side holds of a court file.
struct Lado {
    std::vector<std::string> nomes;  // the files, in part order
    std::string header;              // the first file's header
    std::vector<Registro> registros;
};

// Reads the lines of one file into `lado`, refusing what does not fit the layout.
void lerLinhas(const Passo& passo, std::string_view bytes, const std::string& nome, Lado& lado) {
    // The index this file takes in lado.nomes. It is stamped on each of its records, and only
    // index 0 supplies the header.
    const std::size_t indice = lado.nomes.size();
    lado.nomes.push_back(nome);
    // Every refusal throws, naming the file and the court file it should have been.
    auto recusa = [&](const std::string& motivo) {
        throw ErroComparacao("\"" + nome + "\": " + motivo + "; não é um arquivo " + passo.nomeArquivo +
                             " do leiaute.");
    };
    // A UTF-8 byte order mark is dropped, so the header check sees the type character first.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (bytes.empty()) recusa("arquivo vazio");
    std::vector<std::string> linhas;
    // Each LF ends a line. A final LF adds no empty line, since inicio then equals the size, but
    // an empty line in the middle is kept and is later refused as not a detail.
    for (std::size_t inicio = 0; inicio < bytes.size();) {
        const auto lf = bytes.find('\n', inicio);
        const auto fim = lf == std::string_view::npos ? bytes.size() : lf;
        std::string_view l = bytes.substr(inicio, fim - inicio);
        // Dropping the CR lets CRLF and LF files pass the same length checks.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        // Only a line with non-ASCII bytes that also form valid UTF-8 is converted; any other line
        // is kept byte for byte.
        const bool soAscii =
            std::all_of(l.begin(), l.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // A file saved by an editor in UTF-8 still holds the same records.
        linhas.push_back(!soAscii && format::utf8Valido(l) ? format::utf8ParaWin1252(l) : std::string(l));
        inicio = fim + 1;
    }
    // At least one line exists here, because the bytes are not empty and the loop always runs
    // once, so linhas[0] is in range.
    const auto n = linhas.size();
    if (linhas[0].size() != static_cast<std::size_t>(COMPRIMENTO_HEADER) || linhas[0][0] != TIPO_HEADER[0])
        recusa("a linha 1 não é um header (tipo 0, " + std::to_string(COMPRIMENTO_HEADER) + " caracteres)");
    // n < 2 refuses a one-line file, whose header would otherwise also count as its trailer.
    if (n < 2 || linhas[n - 1].size() != static_cast<std::size_t>(COMPRIMENTO_TRAILLER) ||
        linhas[n - 1][0] != TIPO_TRAILLER[0])
        recusa("a última linha não é um trailer (tipo 9, " + std::to_string(COMPRIMENTO_TRAILLER) + " caracteres)");
    // Later parts' headers are checked but not kept; only the first part's header is compared.
    if (indice == 0) lado.header = linhas[0];
    // Every line between header and trailer must be a detail record of exactly the step's record
    // length.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const std::string& r = linhas[i];
        const std::string onde = "a linha " + std::to_string(i + 1);
        if (r.empty() || r[0] != TIPO_DETALHE[0])
            recusa(onde + " não é um registro de detalhe (tipo 1)");
        if (r.size() != static_cast<std::size_t>(passo.comprimentoRegistro))
            recusa(onde + " tem " + std::to_string(r.size()) + " caracteres, e o registro tem " +
                   std::to_string(passo.comprimentoRegistro));
        lado.registros.push_back(Registro{r, indice, static_cast<int>(i + 1)});
    }
}

// The fields of a record, by their place in the layout.
class Campos {
public:
    // Start offsets are running sums of the widths, beginning at 0. For example, widths 1, 5 and 3
    // give starts 0, 1 and 6.
    explicit Campos(const Passo& p) : passo_(p) {
        std::size_t pos = 0;
        for (const auto& c : p.campos) {
            inicios_.push_back(pos);
            pos += static_cast<std::size_t>(c.largura);
        }
    }
    std::string_view de(const Registro& r, std::size_t campo) const {
        // No range check of its own; it relies on lerLinhas having accepted only records of the
        // step's length.
        return std::string_view(r.texto).substr(inicios_[campo], static_cast<std::size_t>(passo_.campos[campo].largura));
    }
    // The record without its sequence number: equal content, whatever the place.
    std::string conteudo(const Registro& r) const {
        std::string s;
        s.reserve(r.texto.size());
        for (std::size_t i = 0; i < passo_.campos.size(); ++i)
            if (!passo_.campos[i].ehSequencia) s += de(r, i);
        return s;
    }
    // Each field is followed by 0x1F. An empty field list yields an empty key, which every record
    // then shares.
    std::string chave(const Registro& r, const std::vector<std::size_t>& campos) const {
        std::string s;
        for (const auto i : campos) {
            s += de(r, i);
            s += '\x1F';
        }
        return s;
    }

private:
    // Held by reference, so a Campos must not outlive its Passo.
    const Passo& passo_;
    std::vector<std::size_t> inicios_;
};

// A dot goes before each group of three digits counted from the right: "1234567" becomes
// "1.234.567".
std::string milhares(std::string_view inteiros) {
    std::string r;
    const std::size_t n = inteiros.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += '.';
        r += inteiros[i];
    }
    return r;
}

// The whole file is read in binary. The stream state is checked after the read, and errno supplies
// the cause in the message.
std::string lerBytes(const fs::path& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream ss;
    if (in) ss << in.rdbuf();
    if (!in || in.bad())
        throw ErroComparacao("Não foi possível ler \"" + settings::utf8DeCaminho(caminho) + "\": " + causaDoErro(errno) +
                             ".");
    return ss.str();
}

// The court files of a folder, grouped by their step: a file in parts gathers its parts
// in order.
struct ArquivosDaPasta {
    // Keyed by the step's whole file name, even for parts, so the map order becomes the result's
    // order by name. The paths are in part order.
    std::map<std::string, std::pair<const Passo*, std::vector<fs::path>>> porNome;
};

ArquivosDaPasta listarPasta(const fs::path& pasta, const std::vector<Passo>& passos) {
    const std::string nomePasta = settings::utf8DeCaminho(pasta);
    std::vector<std::pair<std::string, fs::path>> arquivos;
    try {
        arquivos = arquivosDaPasta(pasta);
    } catch (const ErroPastaValidacao& e) {
        // The folder error keeps its message but is rethrown as the type this module's callers
        // catch.
        throw ErroComparacao(e.what());
    }

    ArquivosDaPasta r;
    std::map<const Passo*, std::map<std::size_t, fs::path>> partes;
    std::map<const Passo*, fs::path> inteiros;
    for (const auto& [nome, caminho] : arquivos) {
        // Files that go along with a generation, not court files, are passed over before any name
        // check.
        if (companheiroDaGeracao(nome)) continue;
        const Passo* passo = nullptr;
        std::size_t parte = 0;
        // The first step in passos order that matches wins. A step's exact name is tested before
        // its part names.
        for (const Passo& p : passos) {
            if (p.nomeArquivo == nome) {
                passo = &p;
                break;
            }
            // Only a produced step that goes in parts can claim a numbered part name; a zero part
            // number means the name is not one of its parts.
            if (p.tipo == TipoPasso::Produzido && p.emPartes) {
                if (const auto n = parteDoNome(p.nomeArquivo, nome)) {
                    passo = &p;
                    parte = n;
                    break;
                }
            }
        }
        const std::string citado = "\"" + settings::utf8DeCaminho(caminho) + "\"";
        if (!passo) throw ErroComparacao(citado + ": nome de arquivo desconhecido; não é arquivo do SIGA.");
        // A name that is known but belongs to a step not produced here is refused rather than
        // compared.
        if (passo->tipo != TipoPasso::Produzido)
            throw ErroComparacao(citado + ": o arquivo " + passo->rotulo + " não é gerado nesta versão do leiaute.");
        if (parte)
            partes[passo][parte] = caminho;
        else
            inteiros[passo] = caminho;
    }
    for (const auto& [passo, caminho] : inteiros) {
        // Having both the whole file and parts is refused; the message cites the lowest-numbered
        // part.
        if (partes.count(passo))
            throw ErroComparacao("A pasta \"" + nomePasta + "\" tem " + passo->nomeArquivo + " inteiro e também em partes (" +
                                 nomeDaParte(passo->nomeArquivo, partes[passo].begin()->first) + ").");
        r.porNome[passo->nomeArquivo] = {passo, {caminho}};
    }
    for (const auto& [passo, ps] : partes) {
        auto& e = r.porNome[passo->nomeArquivo];
        e.first = passo;
        for (const auto& [n, caminho] : ps) e.second.push_back(caminho);
    }
    return r;
}

// Each file is read and checked in turn. Any refusal cites the full path, because names are only
// shortened afterwards.
Lado lerLado(const Passo& passo, const std::vector<fs::path>& caminhos) {
    Lado lado;
    for (const auto& c : caminhos) {
        const std::string bytes = lerBytes(c);
        lerLinhas(passo, bytes, settings::utf8DeCaminho(c), lado);
    }
    // The records keep the part's own name, not its path.
    for (std::size_t i = 0; i < caminhos.size(); ++i) lado.nomes[i] = settings::utf8DeCaminho(caminhos[i].filename());
    return lado;
}

// Raw fixed slices are compared; a differing field is reported trimmed and converted to UTF-8 for
// reading.
std::vector<CampoDiferente> diferencasDoHeader(const std::string& a, const std::string& b) {
    std::vector<CampoDiferente> r;
    for (const auto& c : CAMPOS_HEADER) {
        const auto va = std::string_view(a).substr(c.inicio, c.largura);
        const auto vb = std::string_view(b).substr(c.inicio, c.largura);
        if (va != vb)
            r.push_back({c.nome, format::win1252ParaUtf8(format::apara(va)), format::win1252ParaUtf8(format::apara(vb))});
    }
    return r;
}

// Pairs the records of both sides and lists what differs.
void compararRegistros(const Passo& passo, const Lado& a, const Lado& b, ArquivoComparado& saida) {
    const Campos campos(passo);
    const auto chave = camposDaChave(passo);
    const auto na = a.registros.size(), nb = b.registros.size();
    // Marks a record with no partner on the other side.
    constexpr std::size_t NENHUM = static_cast<std::size_t>(-1);
    std::vector<std::size_t> parDeA(na, NENHUM), parDeB(nb, NENHUM);

    // First the records equal in everything but their sequence number ...
    {
        std::unordered_map<std::string, std::vector<std::size_t>> porConteudo;
        // B indices are pushed in reverse, so back() gives the lowest index first and duplicates
        // pair in file order. For example, B holds equal records at 3 and 7 and A at 1 and 5: the
        // vector is [7, 3], A1 takes 3 and A5 takes 7.
        for (std::size_t j = nb; j-- > 0;) porConteudo[campos.conteudo(b.registros[j])].push_back(j);
        for (std::size_t i = 0; i < na; ++i) {
            auto it = porConteudo.find(campos.conteudo(a.registros[i]));
            if (it == porConteudo.end() || it->second.empty()) continue;
            parDeA[i] = it->second.back();
            parDeB[it->second.back()] = i;
            it->second.pop_back();
        }
    }
    // ... then the rest under the same key, in file order: those are changed.
    std::vector<bool> alterado(na, false);
    {
        // Only records left unpaired by content take part, paired in the same file order. A record
        // paired here never has equal content, because every B record with its content was already
        // taken, so at least one field will differ. With an empty key, all leftovers pair in
        // order.
        std::unordered_map<std::string, std::vector<std::size_t>> porChave;
        for (std::size_t j = nb; j-- > 0;)
            if (parDeB[j] == NENHUM) porChave[campos.chave(b.registros[j], chave)].push_back(j);
        for (std::size_t i = 0; i < na; ++i) {
            if (parDeA[i] != NENHUM) continue;
            auto it = porChave.find(campos.chave(a.registros[i], chave));
            if (it == porChave.end() || it->second.empty()) continue;
            parDeA[i] = it->second.back();
            parDeB[it->second.back()] = i;
            alterado[i] = true;
            it->second.pop_back();
        }
    }

    // The key as shown: the identifying fields, in layout order, that tell the file's
    // records apart (a field the same in every record says nothing), up to those that
    // are enough.
    std::vector<std::size_t> mostrados;
    {
        // Records of both sides are pooled, and chaves counts their distinct full keys.
        std::vector<const Registro*> todos;
        for (const Lado* l : {&a, &b})
            for (const auto& r : l->registros) todos.push_back(&r);
        std::set<std::string> chaves;
        for (const auto* r : todos) chaves.insert(campos.chave(*r, chave));
        std::vector<std::string> parciais(todos.size());
        // Fields are added in layout order, skipping any that is the same in all records, until
        // the partial keys are as distinct as the full ones. With key fields Fonte and Ano, where
        // Ano never varies, only Fonte is shown. It stops at once when one distinct key or none
        // exists.
        for (const auto k : chave) {
            if (chaves.size() <= 1) break;
            bool varia = false;
            for (std::size_t i = 1; i < todos.size() && !varia; ++i) varia = campos.de(*todos[i], k) != campos.de(*todos[0], k);
            if (!varia) continue;
            mostrados.push_back(k);
            std::set<std::string> distintas;
            for (std::size_t i = 0; i < todos.size(); ++i) {
                parciais[i] += campos.de(*todos[i], k);
                parciais[i] += '\x1F';
                distintas.insert(parciais[i]);
            }
            if (distintas.size() == chaves.size()) break;
        }
        // Falls back to the whole key, so mostrados ends up empty only when the layout has no key
        // fields.
        if (mostrados.empty()) mostrados = chave;
    }

    // camposChave lists every key field, while chave joins only the shown ones. "linha N" appears
    // only for a layout without key fields, using the line of the record passed: B's for altered
    // and included records, A's for removed ones.
    auto descreve = [&](const Registro& r, RegistroDiferente& d) {
        std::string texto;
        for (const auto k : chave) d.camposChave.emplace_back(passo.campos[k].nome, valorLegivel(passo.campos[k], campos.de(r, k)));
        for (const auto k : mostrados) {
            if (!texto.empty()) texto += ", ";
            texto += passo.campos[k].nome + " " + mostrado(valorLegivel(passo.campos[k], campos.de(r, k)));
        }
        d.chave = texto.empty() ? "linha " + std::to_string(r.linha) : texto;
    };

    // Each difference placed where it falls in the second folder's file: a removed record
    // after the one that follows its predecessor in the first.
    struct Posto {
        std::size_t posicao;
        int ordem;
        std::size_t indice;
        RegistroDiferente d;
    };
    std::vector<Posto> postos;
    std::size_t anterior = 0;  // 1 + the B index paired with the last paired A record; 0 for none
    for (std::size_t i = 0; i < na; ++i) {
        const Registro& ra = a.registros[i];
        if (parDeA[i] != NENHUM) {
            // Equal pairs also move the anchor, so a removed record follows its nearest kept
            // predecessor.
            anterior = parDeA[i] + 1;
            if (!alterado[i]) continue;
            const Registro& rb = b.registros[parDeA[i]];
            RegistroDiferente d;
            d.mudanca = Mudanca::Alterado;
            descreve(rb, d);
            d.arquivoA = a.nomes[ra.arquivo];
            d.linhaA = ra.linha;
            d.arquivoB = b.nomes[rb.arquivo];
            d.linhaB = rb.linha;
            // Sequence fields are skipped, so only content changes are listed, in layout order.
            for (std::size_t k = 0; k < passo.campos.size(); ++k) {
                if (passo.campos[k].ehSequencia) continue;
                const auto va = campos.de(ra, k), vb = campos.de(rb, k);
                if (va != vb)
                    d.campos.push_back({passo.campos[k].nome, valorLegivel(passo.campos[k], va),
                                        valorLegivel(passo.campos[k], vb)});
            }
            postos.push_back({parDeA[i] * 2 + 1, 0, i, std::move(d)});
            continue;
        }
        RegistroDiferente d;
        d.mudanca = Mudanca::Removido;
        descreve(ra, d);
        d.arquivoA = a.nomes[ra.arquivo];
        d.linhaA = ra.linha;
        postos.push_back({anterior * 2, 1, i, std::move(d)});
    }
    // B records still unpaired after both passes are new.
    for (std::size_t j = 0; j < nb; ++j) {
        if (parDeB[j] != NENHUM) continue;
        const Registro& rb = b.registros[j];
        RegistroDiferente d;
        d.mudanca = Mudanca::Incluido;
        descreve(rb, d);
        d.arquivoB = b.nomes[rb.arquivo];
        d.linhaB = rb.linha;
        postos.push_back({j * 2 + 1, 0, j, std::move(d)});
    }
    // The comparator orders fully by position, then ordem, then indice, so several removed records
    // in one slot keep their A order.
    std::stable_sort(postos.begin(), postos.end(), [](const Posto& x, const Posto& y) {
        if (x.posicao != y.posicao) return x.posicao < y.posicao;
        if (x.ordem != y.ordem) return x.ordem < y.ordem;
        return x.indice < y.indice;
    });
    for (auto& p : postos) saida.registros.push_back(std::move(p.d));
}

// Reports both sides' names and detail counts, the header differences and the ordered record
// differences.
ArquivoComparado compararLados(const Passo& passo, const Lado& a, const Lado& b) {
    ArquivoComparado r;
    r.nome = passo.nomeArquivo;
    r.numero = passo.numero;
    r.arquivosA = a.nomes;
    r.arquivosB = b.nomes;
    r.registrosA = a.registros.size();
    r.registrosB = b.registros.size();
    r.cabecalho = diferencasDoHeader(a.header, b.header);
    compararRegistros(passo, a, b, r);
    return r;
}

}  // namespace

// Counts over the ordered difference list only, so a file present on one side counts zero for
// every kind.
std::size_t ArquivoComparado::contar(Mudanca m) const {
    return static_cast<std::size_t>(
        std::count_if(registros.begin(), registros.end(), [m](const RegistroDiferente& d) { return d.mudanca == m; }));
}

std::string ArquivoComparado::descricao() const {
    auto lista = [](const std::vector<std::string>& v) {
        std::string s;
        for (const auto& n : v) s += (s.empty() ? "" : ", ") + n;
        return s;
    };
    // True when each side that read files read exactly one, under the court file's own name. With
    // both sides empty it is also true, and only the name is shown.
    const bool soOProprio = [&] {
        for (const auto* v : {&arquivosA, &arquivosB})
            if (!v->empty() && (v->size() != 1 || v->front() != nome)) return false;
        return true;
    }();
    if (soOProprio) return nome;
    std::string s = nome + " (";
    // A side with no files is left out of the parenthesis, along with its separator.
    if (!arquivosA.empty()) s += "A: " + lista(arquivosA);
    if (!arquivosA.empty() && !arquivosB.empty()) s += "; ";
    if (!arquivosB.empty()) s += "B: " + lista(arquivosB);
    return s + ")";
}

// All files must be present on both sides with no header or record differences; an empty list also
// counts as no differences.
bool ResultadoComparacao::semDiferencas() const {
    return std::all_of(arquivos.begin(), arquivos.end(), [](const ArquivoComparado& a) { return a.igual(); });
}

// Sequence fields never count as key fields. Numbers and dates count unless listed in
// NAO_IDENTIFICAM, text counts only when textoQueIdentifica accepts it, and every other format
// never counts.
std::vector<std::size_t> camposDaChave(const Passo& passo) {
    std::vector<std::size_t> r;
    for (std::size_t i = 0; i < passo.campos.size(); ++i) {
        const FormaCampo& c = passo.campos[i];
        if (c.ehSequencia) continue;
        const bool identifica = c.formato == Formato::Numero || c.formato == Formato::Data
                                    ? NAO_IDENTIFICAM.count(c.nome) == 0
                                : c.formato == Formato::Texto ? textoQueIdentifica(c.nome)
                                                              : false;
        if (identifica) r.push_back(i);
    }
    return r;
}

std::string valorLegivel(const FormaCampo& campo, std::string_view conteudo) {
    const auto aparado = format::apara(conteudo);
    // Blank content after trimming reads as "", which mostrado later shows as "(em branco)".
    if (aparado.empty()) return {};
    // Tested on the untrimmed content, so a field padded with spaces falls through to the trimmed
    // text at the end.
    const bool soDigitos = std::all_of(conteudo.begin(), conteudo.end(), ehDigito);
    switch (campo.formato) {
        case Formato::Valor:
        case Formato::ValorEscrito:
            if (soDigitos) {
                // Leading zeros go, the digits are padded to at least three, and the last two
                // become the cents. "000123456" becomes "1.234,56" and "000000005" becomes "0,05".
                // With all zeros, min turns npos into the size, giving "" and then "0,00".
                auto digitos = conteudo.substr(std::min(conteudo.find_first_not_of('0'), conteudo.size()));
                std::string d(digitos);
                if (d.size() < 3) d.insert(0, 3 - d.size(), '0');
                return milhares(std::string_view(d).substr(0, d.size() - 2)) + "," + d.substr(d.size() - 2);
            }
            break;
        case Formato::Data:
            // Only an all-digit field of the full date width is rearranged, from ddmmaaaa into
            // dd/mm/aaaa; anything else is shown trimmed.
            if (soDigitos && conteudo.size() == static_cast<std::size_t>(LARGURA_DATA))
                return std::string(conteudo.substr(0, 2)) + "/" + std::string(conteudo.substr(2, 2)) + "/" +
                       std::string(conteudo.substr(4, 4));
            break;
        case Formato::Numero:
        case Formato::Texto:
            break;
    }
    return format::win1252ParaUtf8(aparado);
}

const char* nomeMudanca(Mudanca m) {
    switch (m) {
        case Mudanca::Incluido: return "incluído";
        case Mudanca::Removido: return "removido";
        case Mudanca::Alterado: return "alterado";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

std::string resumoComparacao(const ResultadoComparacao& r) {
    auto plural = [](std::size_t n, const char* um, const char* varios) {
        return std::to_string(n) + " " + (n == 1 ? um : varios);
    };
    // Each file counts in at most one of soA, soB or diferentes. Record counts are summed over
    // every file, and one-sided files add nothing to them.
    std::size_t soA = 0, soB = 0, diferentes = 0, inc = 0, rem = 0, alt = 0;
    for (const auto& a : r.arquivos) {
        if (a.presenca == Presenca::SoEmA)
            ++soA;
        else if (a.presenca == Presenca::SoEmB)
            ++soB;
        else if (!a.igual())
            ++diferentes;
        inc += a.contar(Mudanca::Incluido);
        rem += a.contar(Mudanca::Removido);
        alt += a.contar(Mudanca::Alterado);
    }
    std::string s = plural(r.arquivos.size(), "arquivo comparado", "arquivos comparados");
    // Fewer words when nothing differs: an empty result reads "0 arquivos comparados: nenhuma
    // diferença."
    if (r.semDiferencas()) return s + ": nenhuma diferença.";
    s += ": ";
    std::vector<std::string> partes;
    // Same text for one or many, since the phrase does not change with the count.
    if (soA) partes.push_back(plural(soA, "só na pasta A", "só na pasta A"));
    if (soB) partes.push_back(plural(soB, "só na pasta B", "só na pasta B"));
    if (diferentes) {
        std::string d = plural(diferentes, "com diferenças", "com diferenças");
        std::vector<std::string> registros;
        if (inc) registros.push_back(plural(inc, "registro incluído", "registros incluídos"));
        if (rem) registros.push_back(plural(rem, "registro removido", "registros removidos"));
        if (alt) registros.push_back(plural(alt, "registro alterado", "registros alterados"));
        if (!registros.empty()) {
            d += " (";
            for (std::size_t i = 0; i < registros.size(); ++i) d += (i ? ", " : "") + registros[i];
            d += ")";
        }
        partes.push_back(d);
    }
    // The groups are joined with "; ", as in "3 arquivos comparados: 1 só na pasta A; 1 com
    // diferenças (2 registros incluídos)."
    for (std::size_t i = 0; i < partes.size(); ++i) s += (i ? "; " : "") + partes[i];
    return s + ".";
}

// Each side is a single file at index 0, and the given names stay as they are in nomes and in
// errors.
ArquivoComparado compararConteudo(const Passo& passo, std::string_view bytesA, std::string_view bytesB,
                                  const std::string& nomeA, const std::string& nomeB) {
    Lado a, b;
    lerLinhas(passo, bytesA, nomeA, a);
    lerLinhas(passo, bytesB, nomeB, b);
    return compararLados(passo, a, b);
}

// Both folders are listed and checked before any file is read. Names from either side are merged
// into a sorted set, which fixes the result's order.
ResultadoComparacao compararPastas(const fs::path& pastaA, const fs::path& pastaB, const std::vector<Passo>& passos) {
    const auto a = listarPasta(pastaA, passos);
    const auto b = listarPasta(pastaB, passos);
    std::set<std::string> nomes;
    for (const auto* l : {&a, &b})
        for (const auto& [nome, e] : l->porNome) nomes.insert(nome);
    ResultadoComparacao r;
    for (const auto& nome : nomes) {
        const auto ia = a.porNome.find(nome), ib = b.porNome.find(nome);
        // The step comes from whichever side has the file; both sides resolve it from the same
        // passos.
        const Passo& passo = *(ia != a.porNome.end() ? ia->second.first : ib->second.first);
        // A file on one side only is still read: one that is not a court file is an error.
        const Lado la = ia != a.porNome.end() ? lerLado(passo, ia->second.second) : Lado{};
        const Lado lb = ib != b.porNome.end() ? lerLado(passo, ib->second.second) : Lado{};
        // A one-sided file keeps its names and record count but gets no header or record
        // differences; its presenca alone makes igual() false.
        if (ia == a.porNome.end() || ib == b.porNome.end()) {
            ArquivoComparado x;
            x.nome = passo.nomeArquivo;
            x.numero = passo.numero;
            x.presenca = ia == a.porNome.end() ? Presenca::SoEmB : Presenca::SoEmA;
            x.arquivosA = la.nomes;
            x.arquivosB = lb.nomes;
            x.registrosA = la.registros.size();
            x.registrosB = lb.registros.size();
            r.arquivos.push_back(std::move(x));
            continue;
        }
        r.arquivos.push_back(compararLados(passo, la, lb));
    }
    return r;
}

}  // namespace siga::generation
