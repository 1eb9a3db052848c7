/*
 * Carries SQL between the program and a Firebird database through the client library's object
 * interface. A Conexao holds the attachment, and each Transacao starts a transaction and shares it
 * with its statements as one Fonte. A Comando prepares a statement, reads its output layout once
 * into a Formato, and exposes the current row through a Linha that decodes a column only when it
 * is read. Calls go Conexao, then Transacao, then Comando, then abrir with proxima for a query or
 * executar for any other statement, and last commit or rollback. Text crosses the library in
 * Windows-1252 and reaches the caller in UTF-8, and engine failures become ErroBanco through
 * ClienteFirebird::falhar.
 */
#include "database/conexao.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "database/cliente_firebird.h"
#include "database/motor_embutido.h"
#include "format/texto.h"
#include "format/win1252.h"

using namespace Firebird;

namespace siga::database {

namespace detail {

// The state a transaction shares, through shared_ptr, with its statements and their rows. It holds
// its own reference to the attachment, taken with compartilhar, so it does not depend on the
// Conexao object staying where it was.
struct Fonte {
    ClienteFirebird* cli = nullptr;
    Referencia<IAttachment> att;
    Referencia<ITransaction> tra;  // empty once committed or rolled back
    // Copied from the connection when the transaction starts and passed to every prepare.
    int dialeto = 3;
};

// One column of the output message, as the statement described it at prepare.
struct Descritor {
    unsigned tipo = 0;  // SQL_* without the nullable bit
    int subtipo = 0;
    int escala = 0;
    unsigned comprimento = 0;
    // Byte offsets into the row's message buffer: one for the value, one for its 16-bit null
    // indicator.
    unsigned deslocamento = 0;
    unsigned deslocamentoNulo = 0;
    unsigned charset = 0;
    std::string nome;  // alias, in UTF-8
};

// Column names compare without regard to ASCII case, as the engine's unquoted names do.
struct HashSemCaixa {
    using is_transparent = void;
    // An FNV-1a hash over characters folded with format::minusculaAscii, so names that
    // IgualSemCaixa calls equal hash equally, as the unordered_map requires. is_transparent on
    // both lets porNome.find take a string_view without building a std::string.
    std::size_t operator()(std::string_view s) const noexcept {
        std::uint64_t h = 1469598103934665603ULL;
        for (char c : s) {
            h ^= static_cast<unsigned char>(format::minusculaAscii(c));
            h *= 1099511628211ULL;
        }
        return static_cast<std::size_t>(h);
    }
};

struct IgualSemCaixa {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return format::igualSemCaixa(a, b); }
};

// Built once per prepare and shared read-only by Preparado and Linha. comprimentoMensagem sizes
// the buffer that each fetch writes.
struct Formato {
    std::vector<Descritor> colunas;
    unsigned comprimentoMensagem = 0;
    // First column of each name: "SELECT A.X, B.X" reads A.X by name, as before.
    std::unordered_map<std::string, std::size_t, HashSemCaixa, IgualSemCaixa> porNome;
    std::string resumoSql;
};

// How one bound parameter travels in the input message, chosen from its C++ value.
struct TipoParametro {
    unsigned tipo = 0;
    unsigned comprimento = 0;
    int escala = 0;
    int subtipo = 0;
    unsigned charset = 0;
    // prepararEntrada compares with this to tell whether the input message of the last call can be
    // reused.
    friend bool operator==(const TipoParametro&, const TipoParametro&) = default;
};

// Members in the order they must go: the cursor before its statement, both before the
// transaction and attachment they were made in.
struct Preparado {
    // st is built from fonte's client, so fonte must be initialized first; the declaration order
    // guarantees that.
    explicit Preparado(std::shared_ptr<Fonte> f) : fonte(std::move(f)), st(*fonte->cli) {}

    std::shared_ptr<Fonte> fonte;
    Status st;  // every call of this statement reuses it
    Referencia<IStatement> stmt;
    Referencia<IResultSet> rs;
    Referencia<IMessageMetadata> saida;
    Referencia<IMessageMetadata> entradaDeclarada;
    unsigned parametros = 0;
    // Type and length (bytes) of each parameter as the engine declared it at prepare.
    std::vector<std::pair<unsigned, unsigned>> declarados;
    bool selecao = false;  // SELECT: executar() leaves no row
    std::shared_ptr<const Formato> formato;

    // The input message of the last call, kept while the parameters keep their layout
    // (a statement run once per row builds it once).
    std::vector<TipoParametro> assinatura;
    Referencia<IMessageMetadata> entrada;
    std::vector<std::pair<unsigned, unsigned>> posicoes;  // data and null indicator offsets
    std::vector<unsigned char> mensagemEntrada;
};

}  // namespace detail

using detail::Descritor;
using detail::Fonte;
using detail::Formato;
using detail::Preparado;
using detail::TipoParametro;

namespace {

// The character set given to every text and text-blob parameter, matching the conversion
// utf8ParaWin1252 does.
constexpr unsigned kCharsetWin1252 = 53;
// The longest text a VARCHAR parameter carries; a longer one goes as a blob.
constexpr std::size_t kMaximoVarchar = 32765;
// Firebird's dates count days from 17/11/1858, which is 40587 days before 01/01/1970.
constexpr std::int64_t kDiasDe1858Ate1970 = 40587;
constexpr unsigned kFracoesPorSegundo = 10000;  // ISC_TIME is in 1/10000 s

// The first line of a statement, for error messages.
std::string resumoSql(std::string_view sql) {
    // Example: a 200-byte statement gives its first 160 bytes, with line breaks turned into
    // spaces, followed by "..."; a 100-byte statement is kept whole.
    std::string s(sql.substr(0, 160));
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::replace(s.begin(), s.end(), '\r', ' ');
    if (sql.size() > 160) s += "...";
    return s;
}

// Days from 01/01/1970 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t diasDaData(std::int64_t a, unsigned m, unsigned d) {
    // Counts from March, so the leap day falls last in the year and January and February belong to
    // the previous year. Example 01/01/1970: a becomes 1969, era 4, anoDaEra 369, diaDoAno 306,
    // diaDaEra 135080, and 4 × 146097 + 135080 − 719468 = 0.
    a -= m <= 2;
    const std::int64_t era = (a >= 0 ? a : a - 399) / 400;
    const auto anoDaEra = static_cast<unsigned>(a - era * 400);
    const unsigned diaDoAno = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    return era * 146097 + static_cast<std::int64_t>(diaDaEra) - 719468;
}

Data dataDosDias(std::int64_t z) {
    // The inverse of diasDaData. Adding 719468 moves day 0 to 01/03/0000, the start of an era of
    // 146097 days (400 years). Example: 0 gives back 01/01/1970.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto diaDaEra = static_cast<unsigned>(z - era * 146097);
    const unsigned anoDaEra = (diaDaEra - diaDaEra / 1460 + diaDaEra / 36524 - diaDaEra / 146096) / 365;
    const unsigned diaDoAno = diaDaEra - (365 * anoDaEra + anoDaEra / 4 - anoDaEra / 100);
    const unsigned mp = (5 * diaDoAno + 2) / 153;
    const unsigned dia = diaDoAno - (153 * mp + 2) / 5 + 1;
    const unsigned mes = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t ano = static_cast<std::int64_t>(anoDaEra) + era * 400 + (mes <= 2);
    return Data(static_cast<int>(ano), static_cast<int>(mes), static_cast<int>(dia));
}

// Engine day 40587 decodes to 01/01/1970 and day 0 to 17/11/1858.
Data decodificarData(ISC_DATE x) { return dataDosDias(static_cast<std::int64_t>(x) - kDiasDe1858Ate1970); }

Hora decodificarHora(ISC_TIME x) {
    // Example: 452961234 holds 45296 whole seconds and 1234 ten-thousandths, which gives 12:34:56
    // with decimilesimos 1234.
    const unsigned segundos = x / kFracoesPorSegundo;
    return Hora{static_cast<int>(segundos / 3600), static_cast<int>(segundos / 60 % 60), static_cast<int>(segundos % 60),
                static_cast<int>(x % kFracoesPorSegundo)};
}

// A date the engine would store shifted (30/02) or cannot hold is refused, not altered.
ISC_DATE codificarData(const Data& d) {
    // Only Data::valida decides. Example: 01/01/1970 is 0 days from 1970, plus 40587, giving
    // 40587.
    if (!d.valida()) throw ErroBanco("\"" + d.texto() + "\" não é uma data válida.");
    return static_cast<ISC_DATE>(diasDaData(d.ano(), static_cast<unsigned>(d.mes()), static_cast<unsigned>(d.dia())) +
                                 kDiasDe1858Ate1970);
}

ISC_TIME codificarHora(const Hora& h) {
    // Each field is checked on its own before any arithmetic, so 24:00 or a negative minute throws
    // instead of spilling into the next field. The message shows the fields as given, without the
    // fraction.
    if (h.hora < 0 || h.hora > 23 || h.minuto < 0 || h.minuto > 59 || h.segundo < 0 || h.segundo > 59 ||
        h.decimilesimos < 0 || h.decimilesimos >= static_cast<int>(kFracoesPorSegundo))
        throw ErroBanco("\"" + std::to_string(h.hora) + ":" + std::to_string(h.minuto) + ":" +
                        std::to_string(h.segundo) + "\" não é uma hora válida.");
    // Example: 12:34:56 with 1234 ten-thousandths encodes as (43200 + 2040 + 56) × 10000 + 1234 =
    // 452961234.
    return (static_cast<ISC_TIME>(h.hora) * 3600 + static_cast<ISC_TIME>(h.minuto) * 60 +
            static_cast<ISC_TIME>(h.segundo)) *
               kFracoesPorSegundo +
           static_cast<ISC_TIME>(h.decimilesimos);
}

// The engine refused the file because another process holds it: an engine in the other
// mode ("Database already opened with engine instance, incompatible with current"), or,
// on Windows, the file opened without sharing (sharing or lock violation).
bool abertaPorOutro(const intptr_t* v) {
    bool erroDeArquivo = false;
    // The status vector is pairs of kind and value ending at isc_arg_end. A Windows code counts
    // only after an isc_io_error earlier in the vector, so the same code on its own is not read as
    // the file being held.
    for (const intptr_t* p = v; p && *p != isc_arg_end;) {
        const intptr_t tipo = *p++;
        const intptr_t valor = *p++;
        if (tipo == isc_arg_gds && valor == isc_already_opened) return true;
        if (tipo == isc_arg_gds && valor == isc_io_error) erroDeArquivo = true;
        if (erroDeArquivo && tipo == isc_arg_win32 && (valor == 32 || valor == 33)) return true;
        if (tipo == isc_arg_cstring) ++p;  // length, then the text
    }
    return false;
}

// Builds the DPB with the user, the connection character set and the dialect, and opens the file.
// When criar is set, it also sets the page size and the new database's default character set and
// calls createDatabase instead. It returns only through those calls, because falhar never returns.
Referencia<IAttachment> anexar(ClienteFirebird& cli, const ParametrosConexao& p, bool criar, int pagina) {
    Status st(cli);
    try {
        Descartavel<IXpbBuilder> dpb(cli.util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(&st, isc_dpb_user_name, p.usuario.c_str());
        // An empty password or role is left out of the DPB entirely rather than sent as an empty
        // string.
        if (!p.senha.empty()) dpb->insertString(&st, isc_dpb_password, p.senha.c_str());
        if (!p.papel.empty()) dpb->insertString(&st, isc_dpb_sql_role_name, p.papel.c_str());
        dpb->insertString(&st, isc_dpb_lc_ctype, p.charset.c_str());
        dpb->insertInt(&st, isc_dpb_sql_dialect, p.dialeto);
        if (criar) {
            dpb->insertInt(&st, isc_dpb_page_size, pagina);
            dpb->insertString(&st, isc_dpb_set_db_charset, p.charset.c_str());
            return Referencia<IAttachment>(cli.provider()->createDatabase(&st, p.banco.c_str(),
                                                                          dpb->getBufferLength(&st), dpb->getBuffer(&st)));
        }
        return Referencia<IAttachment>(
            cli.provider()->attachDatabase(&st, p.banco.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st)));
    } catch (const FbException& e) {
        // Only an attach is checked for a held file; a failed create always goes through falhar.
        // The ErroBancoEmUso carries isc_already_opened even when it was the Windows sharing case
        // that matched.
        if (!criar && abertaPorOutro(e.getStatus()->getErrors()))
            throw ErroBancoEmUso("A base de dados " + p.banco +
                                     " está aberta por outro programa que não permite o uso ao mesmo tempo. Feche esse "
                                     "programa (ou use a base pelo servidor Firebird) e tente de novo. [" +
                                     cli.mensagem(e.getStatus()) + "]",
                                 p.banco, isc_already_opened);
        cli.falhar(e, (criar ? "Não foi possível criar a base de dados \"" : "Não foi possível conectar à base de dados \"") +
                          p.banco + "\"");
    }
}

void conferirDialeto(int dialeto) {
    // Runs before any library is loaded or any file is opened, so a bad dialect fails first.
    if (dialeto < 1 || dialeto > 3)
        throw ErroBanco("Dialeto SQL " + std::to_string(dialeto) + " inválido: use 1 ou 3.");
}

}  // namespace

// ---------------------------------------------------------------- Conexao

Conexao::Conexao() : endereco_(std::make_shared<Conexao*>(this)) {}

// The delegated default constructor creates endereco_, a shared cell holding this object's
// address. Each Transacao copies that shared_ptr, so it can find its connection after a move and
// can tell when the connection is gone.
Conexao::Conexao(const ParametrosConexao& p) : Conexao() {
    conferirDialeto(p.dialeto);
    // With no library named, prepararMotorEmbutido runs first, and obter then loads the default
    // client file name.
    if (p.biblioteca.empty()) prepararMotorEmbutido();
    cli_ = &ClienteFirebird::obter(p.biblioteca);
    banco_ = p.banco;
    dialeto_ = p.dialeto;
    att_ = anexar(*cli_, p, false, 0);
}

// Follows the same steps as the attaching constructor but creates the file. The object is moved
// out on return, and the move constructor repoints endereco_ to the new object.
Conexao Conexao::criar(const ParametrosConexao& p, int tamanhoPagina) {
    conferirDialeto(p.dialeto);
    Conexao c;
    if (p.biblioteca.empty()) prepararMotorEmbutido();
    c.cli_ = &ClienteFirebird::obter(p.biblioteca);
    c.banco_ = p.banco;
    c.dialeto_ = p.dialeto;
    c.att_ = anexar(*c.cli_, p, true, tamanhoPagina);
    return c;
}

Conexao::Conexao(Conexao&& o) noexcept
    : cli_(o.cli_),
      att_(std::move(o.att_)),
      banco_(std::move(o.banco_)),
      dialeto_(o.dialeto_),
      endereco_(std::move(o.endereco_)) {
    // Transactions started on o now resolve to this object. o keeps no address cell, so its
    // destructor leaves them alone.
    if (endereco_) *endereco_ = this;
}

Conexao& Conexao::operator=(Conexao&& o) noexcept {
    if (this != &o) {
        try {
            // Errors from detaching the old attachment are dropped, since a noexcept assignment
            // cannot report them.
            desconectar();
        } catch (...) {
        }
        // The transactions of the connection this object held lose it.
        if (endereco_) *endereco_ = nullptr;
        cli_ = o.cli_;
        att_ = std::move(o.att_);
        banco_ = std::move(o.banco_);
        dialeto_ = o.dialeto_;
        endereco_ = std::move(o.endereco_);
        if (endereco_) *endereco_ = this;
    }
    return *this;
}

// After detaching, the cell is cleared, so a Transacao still alive throws from conexao() instead
// of reaching a destroyed object.
Conexao::~Conexao() {
    try {
        desconectar();
    } catch (...) {
    }
    if (endereco_) *endereco_ = nullptr;
}

void Conexao::desconectar() {
    if (!att_) return;
    // The attachment is moved out first, so the object reads as disconnected even when detach
    // throws, and a second call returns at once.
    Referencia<IAttachment> a = std::move(att_);
    Status st(*cli_);
    try {
        a->detach(&st);
        a.soltar();
    } catch (const FbException&) {
        // Detach failed (the server went away, a transaction is still open): our reference
        // goes anyway; the attachment ends with the last transaction that holds it.
    }
}

void Conexao::cancelarOperacao() {
    IAttachment* a = att_.get();
    if (!a) return;
    Status st(*cli_);
    try {
        // fb_cancel_raise makes the operation running on this attachment fail, and that failure
        // reaches its own caller as ErroBanco. A failure to cancel is ignored.
        a->cancelOperation(&st, fb_cancel_raise);
    } catch (const FbException&) {
        // Nothing running, or the attachment is going away: nothing to interrupt.
    }
}

// ---------------------------------------------------------------- Transacao

namespace {

// When instantaneo is set, the transaction is a snapshot (concurrency), read-only and waits on
// locks. Otherwise it is read committed with record versions, read-write and waiting, with a lock
// time-out in seconds only when esperaBloqueio is 0 or more. The default of -1 adds no time-out.
std::shared_ptr<Fonte> iniciarTransacao(Conexao& c, bool instantaneo, int esperaBloqueio = -1) {
    if (!c.conectada()) throw ErroBanco("A base de dados não está conectada.");
    auto f = std::make_shared<Fonte>();
    f->cli = &c.cliente();
    // The transaction takes its own reference to the attachment, which is what lets it outlive the
    // Conexao's detach.
    f->att = Referencia<IAttachment>::compartilhar(c.att());
    f->dialeto = c.dialeto();
    Status st(*f->cli);
    try {
        Descartavel<IXpbBuilder> tpb(f->cli->util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0));
        if (instantaneo) {
            tpb->insertTag(&st, isc_tpb_concurrency);
            tpb->insertTag(&st, isc_tpb_wait);
            tpb->insertTag(&st, isc_tpb_read);
        } else {
            tpb->insertTag(&st, isc_tpb_read_committed);
            tpb->insertTag(&st, isc_tpb_rec_version);
            tpb->insertTag(&st, isc_tpb_wait);
            tpb->insertTag(&st, isc_tpb_write);
            if (esperaBloqueio >= 0) tpb->insertInt(&st, isc_tpb_lock_timeout, esperaBloqueio);
        }
        f->tra = Referencia<ITransaction>(f->att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st)));
    } catch (const FbException& e) {
        f->cli->falhar(e, "Não foi possível iniciar a transação");
    }
    return f;
}

}  // namespace

Transacao::Transacao(Conexao& c) : fonte_(iniciarTransacao(c, false)), conexao_(c.endereco_) {}

Transacao::Transacao(Conexao& c, Instantaneo) : fonte_(iniciarTransacao(c, true)), conexao_(c.endereco_) {}

Transacao::Transacao(Conexao& c, EsperaBloqueio espera)
    : fonte_(iniciarTransacao(c, false, espera.segundos < 0 ? 0 : espera.segundos)), conexao_(c.endereco_) {}

Transacao::Transacao(Transacao&&) noexcept = default;

// An active transaction is rolled back here, with errors swallowed because a destructor cannot
// throw. After commit or rollback, ativa() is false and the call returns at once.
Transacao::~Transacao() {
    try {
        rollback();
    } catch (...) {
    }
}

// False after commit or rollback, and in a moved-from object, whose fonte_ is empty.
bool Transacao::ativa() const { return fonte_ && fonte_->tra; }

ITransaction* Transacao::tra() const { return fonte_ ? fonte_->tra.get() : nullptr; }

Conexao& Transacao::conexao() const {
    // Throws when there is no cell, and also when the Conexao was destroyed or lost its connection
    // to a move assignment.
    if (!conexao_ || !*conexao_) throw ErroBanco("A conexão desta transação já foi fechada.");
    return **conexao_;
}

// Commit on an ended transaction throws, while rollback on one returns quietly, so rollback can be
// called from cleanup paths.
void Transacao::commit() {
    if (!ativa()) throw ErroBanco("A transação já foi encerrada.");
    Status st(*fonte_->cli);
    try {
        fonte_->tra->commit(&st);
        // Let go only after a successful commit; a failed commit leaves the transaction active.
        fonte_->tra.soltar();
    } catch (const FbException& e) {
        // Still active: the destructor rolls it back.
        fonte_->cli->falhar(e, "Erro ao confirmar a transação");
    }
}

void Transacao::rollback() {
    if (!ativa()) return;
    // Moving the reference out first ends the transaction on this side even when the engine's
    // rollback fails and falhar throws.
    Referencia<ITransaction> t = std::move(fonte_->tra);
    Status st(*fonte_->cli);
    try {
        t->rollback(&st);
        t.soltar();
    } catch (const FbException& e) {
        fonte_->cli->falhar(e, "Erro ao desfazer a transação");
    }
}

std::uint64_t Transacao::executar(std::string_view sql, const std::vector<Valor>& parametros) {
    // The statement is prepared, run and freed within this call, so running it again prepares it
    // again.
    Comando c(*this, sql);
    return c.executar(parametros);
}

// ---------------------------------------------------------------- Linha

namespace {

// What every column reads as while no row is current. It is returned by reference, so it must
// outlive every Linha.
const Valor kNulo;

// memcpy reads from the message buffer whatever its alignment. Every type other than SQL_SHORT and
// SQL_LONG is read as 8 bytes, and callers reach this only for SQL_INT64.
std::int64_t lerInteiro(const unsigned char* dado, unsigned tipo) {
    switch (tipo) {
        case SQL_SHORT: {
            std::int16_t x;
            std::memcpy(&x, dado, sizeof x);
            return x;
        }
        case SQL_LONG: {
            std::int32_t x;
            std::memcpy(&x, dado, sizeof x);
            return x;
        }
        default: {
            std::int64_t x;
            std::memcpy(&x, dado, sizeof x);
            return x;
        }
    }
}

std::string lerBlob(Fonte& f, const Descritor& d, const unsigned char* dado, const std::string& resumo) {
    // A blob id can be opened only within a transaction, so reading a blob column after commit or
    // rollback is refused and the column is named.
    if (!f.tra)
        throw ErroBanco("A transação já foi encerrada: a coluna \"" + d.nome + "\" não pode mais ser lida [" + resumo +
                        "]");
    ISC_QUAD id;
    std::memcpy(&id, dado, sizeof id);
    Status st(*f.cli);
    std::string bytes;
    try {
        Referencia<IBlob> blob(f.att->openBlob(&st, f.tra.get(), &id, 0, nullptr));
        char pedaco[32768];
        for (;;) {
            unsigned lidos = 0;
            const int r = blob->getSegment(&st, sizeof pedaco, pedaco, &lidos);
            // RESULT_SEGMENT reports a piece that filled the buffer, and RESULT_OK a complete
            // segment. Any other result, such as the end of the blob, stops the loop.
            if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT) break;
            bytes.append(pedaco, lidos);
        }
        blob->close(&st);
        blob.soltar();
    } catch (const FbException& e) {
        f.cli->falhar(e, "Erro ao ler a seleção [" + resumo + "]");
    }
    return bytes;
}

// A column's value from the row's message, through its descriptor.
Valor valorDaColuna(const Descritor& d, const unsigned char* mensagem, Fonte& f, const std::string& resumo) {
    std::int16_t nulo;
    // A non-zero indicator means null and is checked before the data is looked at.
    std::memcpy(&nulo, mensagem + d.deslocamentoNulo, sizeof nulo);
    if (nulo) return Valor();
    const unsigned char* dado = mensagem + d.deslocamento;
    const auto* texto = reinterpret_cast<const char*>(dado);
    switch (d.tipo) {
        // A fixed CHAR arrives padded to its declared length, and the padding is kept in the text
        // returned.
        case SQL_TEXT: return format::win1252ParaUtf8(std::string_view(texto, d.comprimento));
        case SQL_VARYING: {
            std::uint16_t n;
            std::memcpy(&n, dado, sizeof n);
            // The first 2 bytes hold the actual length, which is clamped to the declared length
            // before the text is read.
            return format::win1252ParaUtf8(std::string_view(texto + 2, std::min<unsigned>(n, d.comprimento)));
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            const std::int64_t x = lerInteiro(dado, d.tipo);
            // A negative scale gives a fixed-point value. Example: NUMERIC(15,2) holding 123.45
            // arrives as 12345 with scale -2 and becomes Decimal{12345, 2}.
            if (d.escala < 0) return Decimal{x, -d.escala};
            return Valor(static_cast<long long>(x));
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, dado, sizeof x);
            return static_cast<double>(x);
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, dado, sizeof x);
            return x;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, dado, sizeof x);
            return decodificarData(x);
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, dado, sizeof x);
            return decodificarHora(x);
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, dado, sizeof x);
            return DataHora{decodificarData(x.timestamp_date), decodificarHora(x.timestamp_time)};
        }
        case SQL_BOOLEAN: return *dado != 0;
        case SQL_BLOB: {
            // Text blobs are read whole and converted; binary ones stay as bytes.
            std::string bytes = lerBlob(f, d, dado, resumo);
            // Subtype 1 (text) is converted from Windows-1252; any other subtype is returned as
            // the raw bytes.
            if (d.subtipo == 1) return format::win1252ParaUtf8(bytes);
            return bytes;
        }
        default:
            throw ErroBanco("Tipo de coluna não suportado (" + std::to_string(d.tipo) + ") em \"" + d.nome + "\"");
    }
}

}  // namespace

// Called once per prepared statement. The message buffer is sized from the Formato and filled in
// place by each fetch or execute, and every column starts undecoded.
void Linha::iniciar(std::shared_ptr<const Formato> formato, std::shared_ptr<Fonte> fonte) {
    formato_ = std::move(formato);
    fonte_ = std::move(fonte);
    const std::size_t n = formato_->colunas.size();
    mensagem_.assign(formato_->comprimentoMensagem, 0);
    valores_.assign(n, Valor());
    decodificadoEm_.assign(n, 0);
    geracao_ = 0;
    atual_ = false;
}

void Linha::novaLinha() {
    // decodificadoEm_ records the generation in which each column was decoded, so one increment
    // makes every cached value stale without clearing the vector. Generation 0 never matches a
    // current row, which is why the wrap resets to 1.
    if (++geracao_ == 0) {
        // After 4 billion rows the count starts again: forget what was decoded.
        std::fill(decodificadoEm_.begin(), decodificadoEm_.end(), 0u);
        geracao_ = 1;
    }
    atual_ = true;
}

std::size_t Linha::colunas() const { return formato_ ? formato_->colunas.size() : 0; }

const Valor& Linha::operator[](std::size_t i) const {
    if (i >= colunas())
        throw std::out_of_range("Coluna " + std::to_string(i) + " fora da seleção de " + std::to_string(colunas()) +
                                " coluna(s).");
    // With no current row, every column reads as null rather than as the bytes left in the buffer.
    if (!atual_) return kNulo;
    // A column is decoded on its first read in a row and then cached, so reading a blob column
    // twice in one row opens the blob once.
    if (decodificadoEm_[i] != geracao_) return decodificar(i);
    return valores_[i];
}

// const, because decoding only fills the cache; this requires valores_ and decodificadoEm_ to be
// mutable.
const Valor& Linha::decodificar(std::size_t i) const {
    valores_[i] = valorDaColuna(formato_->colunas[i], mensagem_.data(), *fonte_, formato_->resumoSql);
    decodificadoEm_[i] = geracao_;
    return valores_[i];
}

const Valor& Linha::operator[](std::string_view nome) const {
    int i = indice(nome);
    // An unknown name throws ErroBanco, whereas an index out of range throws std::out_of_range.
    if (i < 0) throw ErroBanco("Coluna \"" + std::string(nome) + "\" não existe na seleção.");
    return (*this)[static_cast<std::size_t>(i)];
}

const std::string& Linha::nome(std::size_t i) const {
    if (i >= colunas())
        throw std::out_of_range("Coluna " + std::to_string(i) + " fora da seleção de " + std::to_string(colunas()) +
                                " coluna(s).");
    return formato_->colunas[i].nome;
}

int Linha::indice(std::string_view nome) const {
    if (!formato_) return -1;
    // When aliases repeat, only the first column is found by name; the later ones stay reachable
    // by index.
    auto it = formato_->porNome.find(nome);
    return it == formato_->porNome.end() ? -1 : static_cast<int>(it->second);
}

// ---------------------------------------------------------------- Comando

Coluna Comando::coluna(std::string_view nome) const {
    // Resolves the name once. Coluna keeps only the position, so a loop over rows reads by index.
    if (auto c = colunaOpcional(nome)) return *c;
    throw ErroBanco("A coluna \"" + std::string(nome) + "\" não existe na seleção [" + resumoSql(sql_) + "]");
}

std::optional<Coluna> Comando::colunaOpcional(std::string_view nome) const {
    const int i = linha_.indice(nome);
    if (i < 0) return std::nullopt;
    return Coluna(static_cast<std::size_t>(i));
}

// Prepares against the transaction's attachment; the statement stays tied to that transaction's
// Fonte for every later call.
Comando::Comando(Transacao& t, std::string_view sql) : sql_(sql) {
    if (!t.ativa()) throw ErroBanco("A transação já foi encerrada.");
    // p_ lives on the heap, so moving a Comando passes the pointer and leaves the Preparado where
    // it was.
    p_ = std::make_unique<Preparado>(t.fonte_);
    Preparado& p = *p_;
    Fonte& f = *p.fonte;
    auto formato = std::make_shared<Formato>();
    formato->resumoSql = resumoSql(sql_);
    // The statement text travels in the connection's character set, like every text.
    const std::string textoWin = format::utf8ParaWin1252(sql_);
    // Rejected before the cast, since prepare takes the length as unsigned.
    if (textoWin.size() > std::numeric_limits<unsigned>::max())
        throw ErroBanco("O comando SQL é longo demais [" + formato->resumoSql + "]");
    try {
        p.stmt = Referencia<IStatement>(f.att->prepare(&p.st, f.tra.get(), static_cast<unsigned>(textoWin.size()),
                                                       textoWin.c_str(), static_cast<unsigned>(f.dialeto),
                                                       IStatement::PREPARE_PREFETCH_METADATA));
        // Only a SELECT counts as a selection; the output of EXECUTE PROCEDURE or RETURNING is
        // read through executar instead.
        p.selecao = p.stmt->getType(&p.st) == isc_info_sql_stmt_select;
        p.entradaDeclarada = Referencia<IMessageMetadata>(p.stmt->getInputMetadata(&p.st));
        p.parametros = p.entradaDeclarada->getCount(&p.st);
        p.declarados.resize(p.parametros);
        for (unsigned i = 0; i < p.parametros; ++i)
            p.declarados[i] = {p.entradaDeclarada->getType(&p.st, i) & ~1u, p.entradaDeclarada->getLength(&p.st, i)};
        Referencia<IMessageMetadata> saida(p.stmt->getOutputMetadata(&p.st));
        const unsigned n = saida->getCount(&p.st);
        // A statement with no output columns leaves saida empty. That is how abrir refuses it and
        // why executar passes no output buffer.
        if (n > 0) {
            // Every row is read through these: no call into the client library per column.
            formato->comprimentoMensagem = saida->getMessageLength(&p.st);
            formato->colunas.resize(n);
            for (unsigned i = 0; i < n; ++i) {
                Descritor& d = formato->colunas[i];
                d.tipo = saida->getType(&p.st, i) & ~1u;
                d.subtipo = saida->getSubType(&p.st, i);
                d.escala = saida->getScale(&p.st, i);
                d.comprimento = saida->getLength(&p.st, i);
                d.deslocamento = saida->getOffset(&p.st, i);
                d.deslocamentoNulo = saida->getNullOffset(&p.st, i);
                d.charset = saida->getCharSet(&p.st, i);
                const char* alias = saida->getAlias(&p.st, i);
                d.nome = format::win1252ParaUtf8(alias ? alias : "");
                // emplace never replaces an entry, so the first of a repeated alias keeps the
                // name.
                formato->porNome.emplace(d.nome, i);
            }
            p.saida = std::move(saida);
        }
    } catch (const FbException& e) {
        f.cli->falhar(e, "Erro no comando SQL [" + formato->resumoSql + "]");
    }
    // Reached only when prepare succeeded, since falhar throws.
    p.formato = formato;
    linha_.iniciar(std::move(formato), p.fonte);
}

Comando::Comando(Comando&& o) noexcept : sql_(std::move(o.sql_)), p_(std::move(o.p_)), linha_(std::move(o.linha_)) {
    // Resetting the source's Linha leaves it with no format, so it reports zero columns instead of
    // sharing the moved buffers.
    o.linha_ = Linha();
}

// A moved-from Comando has no Preparado and does nothing. Otherwise the cursor is closed before
// the statement is freed, and errors from either step are ignored.
Comando::~Comando() {
    if (!p_) return;
    try {
        fechar();
    } catch (...) {
    }
    try {
        if (p_->stmt) {
            p_->stmt->free(&p_->st);
            p_->stmt.soltar();
        }
    } catch (...) {
        // The statement could not be freed (the attachment is gone): its reference goes
        // with the rest.
    }
}

std::string Comando::plano() const {
    Preparado& p = preparado();
    try {
        // Asks for the detailed form of the plan; returns an empty string when the engine gives
        // none.
        const char* texto = p.stmt->getPlan(&p.st, true);
        return texto ? std::string(texto) : std::string();
    } catch (const FbException& e) {
        p.fonte->cli->falhar(e, "Erro ao ler o plano do comando [" + p.formato->resumoSql + "]");
    }
}

Preparado& Comando::preparado() const {
    if (!p_) throw ErroBanco("Este comando foi passado a outro objeto e não pode mais ser usado.");
    return *p_;
}

void Comando::fechar() {
    // Does nothing when no cursor is open, so abrir and executar can call it every time.
    if (!p_ || !p_->rs) return;
    Referencia<IResultSet> r = std::move(p_->rs);
    try {
        r->close(&p_->st);
        r.soltar();
    } catch (const FbException&) {
        // The cursor could not be closed (its transaction already ended): released anyway.
    }
}

namespace {

TipoParametro tipoDe(const Valor& v, const std::string& textoWin) {
    switch (v.tipo()) {
        // Its indicator is set to -1 later, so only the size of this slot matters.
        case Valor::Tipo::Nulo: return {SQL_VARYING, 1, 0, 0, kCharsetWin1252};
        case Valor::Tipo::Texto: {
            // Longer texts only reach here for a blob parameter (see prepararEntrada).
            if (textoWin.size() > kMaximoVarchar) return {SQL_BLOB, sizeof(ISC_QUAD), 0, isc_blob_text, kCharsetWin1252};
            // Lengths rounded up, so that a statement run for many rows keeps its layout.
            const std::size_t n = std::min(kMaximoVarchar, (std::max<std::size_t>(textoWin.size(), 1) + 31) / 32 * 32);
            return {SQL_VARYING, static_cast<unsigned>(n), 0, 0, kCharsetWin1252};
        }
        case Valor::Tipo::Inteiro: return {SQL_INT64, 8, 0, 0, 0};
        // The value travels as its unscaled integer, with the decimal's scale negated:
        // Decimal{12345, 2} goes as 12345 at scale -2.
        case Valor::Tipo::Decimal: return {SQL_INT64, 8, -v.decimal().escala, 0, 0};
        case Valor::Tipo::Real: return {SQL_DOUBLE, 8, 0, 0, 0};
        case Valor::Tipo::Data: return {SQL_TYPE_DATE, sizeof(ISC_DATE), 0, 0, 0};
        case Valor::Tipo::DataHora: return {SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP), 0, 0, 0};
        case Valor::Tipo::Hora: return {SQL_TYPE_TIME, sizeof(ISC_TIME), 0, 0, 0};
        case Valor::Tipo::Booleano: return {SQL_BOOLEAN, 1, 0, 0, 0};
    }
    // Reached only for a type outside the enumeration, which then travels like a null.
    return {SQL_VARYING, 1, 0, 0, kCharsetWin1252};
}

// A text too long for a VARCHAR parameter, written into a new blob of the transaction.
ISC_QUAD gravarBlob(Preparado& p, const std::string& bytes) {
    Fonte& f = *p.fonte;
    ISC_QUAD id{};
    // The blob is created in the statement's transaction, and its id is what goes into the input
    // message. A failure propagates as FbException to the try in abrir or executar.
    Referencia<IBlob> blob(f.att->createBlob(&p.st, f.tra.get(), &id, 0, nullptr));
    constexpr std::size_t kPedaco = 32768;
    // Example: 70000 bytes are written as 32768, 32768 and 4464.
    for (std::size_t pos = 0; pos < bytes.size(); pos += kPedaco) {
        const std::size_t n = std::min(kPedaco, bytes.size() - pos);
        blob->putSegment(&p.st, static_cast<unsigned>(n), bytes.data() + pos);
    }
    blob->close(&p.st);
    blob.soltar();
    return id;
}

// A text longer than its place in the statement is refused here, in words the user reads,
// before the engine would refuse it ("string right truncation"); like the engine, trailing
// blanks do not count (those beyond the place are dropped, as the engine would). A text too
// long for a VARCHAR travels as a blob where the statement takes a blob, and is refused
// anywhere else: nothing is ever cut.
void conferirComprimento(const Preparado& p, unsigned i, std::string& textoWin) {
    const auto [tipo, comprimento] = p.declarados[i];
    // Example: "ABC" followed by nine spaces is 12 bytes with semBrancos 3, so into a VARCHAR(10)
    // it is cut to 10 bytes and passes, while "ABCDEFGHIJK" (11 bytes) throws. An all-blank text
    // gives 0 and always fits.
    const std::size_t semBrancos = textoWin.find_last_not_of(' ') + 1;  // npos + 1 == 0
    std::size_t limite = 0;
    if (tipo == SQL_TEXT || tipo == SQL_VARYING) {
        if (semBrancos <= comprimento) {
            if (textoWin.size() > comprimento) textoWin.resize(comprimento);
            return;
        }
        limite = comprimento;
    } else {
        // A position that is neither CHAR nor VARCHAR, such as a number or a date, takes any text
        // up to kMaximoVarchar and leaves the conversion to the engine. A blob position takes any
        // length.
        if (textoWin.size() <= kMaximoVarchar || tipo == SQL_BLOB) return;
        limite = kMaximoVarchar;
    }
    throw ErroBanco("O texto do parâmetro " + std::to_string(i + 1) + " tem " + std::to_string(textoWin.size()) +
                    " caracteres, mais do que os " + std::to_string(limite) + " que cabem nessa posição do comando [" +
                    p.formato->resumoSql + "]");
}

void prepararEntrada(Preparado& p, const std::vector<Valor>& parametros) {
    const unsigned n = p.parametros;
    if (n != parametros.size())
        throw ErroBanco("O comando espera " + std::to_string(n) + " parâmetro(s) e recebeu " +
                        std::to_string(parametros.size()) + " [" + p.formato->resumoSql + "]");
    // With no parameters nothing is built, so p.entrada stays empty and abrir and executar pass no
    // input message.
    if (n == 0) return;
    std::vector<std::string> textos(n);
    std::vector<TipoParametro> tipos(n);
    for (unsigned i = 0; i < n; ++i) {
        const Valor& v = parametros[i];
        if (v.tipo() == Valor::Tipo::Texto) {
            const std::string& t = v.texto();
            // A text the database cannot hold would be stored altered: refuse it instead.
            if (!format::representavelWin1252(t)) {
                throw ErroBanco("O texto \"" + t + "\" contém caracteres que não existem na codificação Windows-1252 "
                                "da base de dados e não pode ser gravado.");
            }
            textos[i] = format::utf8ParaWin1252(t);
            conferirComprimento(p, i, textos[i]);
        }
        // textos[i] stays empty for a value that is not text; tipoDe reads it only for text.
        tipos[i] = tipoDe(v, textos[i]);
    }
    // The metadata is rebuilt only on the first call, or when some parameter's type, length,
    // scale, subtype or charset differs from the last call. Otherwise the layout and buffer from
    // before are reused, and each value below overwrites its own slot.
    if (!p.entrada || tipos != p.assinatura) {
        Referencia<IMetadataBuilder> b(p.entradaDeclarada->getBuilder(&p.st));
        for (unsigned i = 0; i < n; ++i) {
            const TipoParametro& tp = tipos[i];
            // Every parameter is declared nullable, so any of them can be null whatever the engine
            // declared.
            b->setType(&p.st, i, tp.tipo + 1);  // +1: nullable
            b->setLength(&p.st, i, tp.comprimento);
            b->setScale(&p.st, i, tp.escala);
            if (tp.tipo == SQL_BLOB) b->setSubType(&p.st, i, tp.subtipo);
            if (tp.tipo == SQL_VARYING || tp.tipo == SQL_BLOB) b->setCharSet(&p.st, i, tp.charset);
        }
        Referencia<IMessageMetadata> meta(b->getMetadata(&p.st));
        std::vector<std::pair<unsigned, unsigned>> posicoes(n);
        for (unsigned i = 0; i < n; ++i) posicoes[i] = {meta->getOffset(&p.st, i), meta->getNullOffset(&p.st, i)};
        p.mensagemEntrada.assign(meta->getMessageLength(&p.st), 0);
        p.posicoes = std::move(posicoes);
        p.entrada = std::move(meta);
        p.assinatura = std::move(tipos);
    }
    for (unsigned i = 0; i < n; ++i) {
        unsigned char* dado = p.mensagemEntrada.data() + p.posicoes[i].first;
        const Valor& v = parametros[i];
        const std::int16_t nulo = v.nulo() ? -1 : 0;
        // The indicator is written for every parameter on every call, so a slot that held a value
        // last time and is null now reads as null.
        std::memcpy(p.mensagemEntrada.data() + p.posicoes[i].second, &nulo, sizeof nulo);
        switch (v.tipo()) {
            case Valor::Tipo::Nulo: break;
            case Valor::Tipo::Texto: {
                const std::string& t = textos[i];
                if (p.assinatura[i].tipo == SQL_BLOB) {
                    const ISC_QUAD id = gravarBlob(p, t);
                    std::memcpy(dado, &id, sizeof id);
                } else {
                    // The 2-byte length prefix comes first, then the bytes, which fit because
                    // tipoDe never chose a VARCHAR length below the text's size.
                    const auto len = static_cast<std::uint16_t>(t.size());  // at most kMaximoVarchar
                    std::memcpy(dado, &len, sizeof len);
                    std::memcpy(dado + 2, t.data(), t.size());
                }
                break;
            }
            case Valor::Tipo::Inteiro: {
                const std::int64_t x = v.inteiro();
                std::memcpy(dado, &x, sizeof x);
                break;
            }
            case Valor::Tipo::Decimal: {
                const std::int64_t x = v.decimal().valor;
                std::memcpy(dado, &x, sizeof x);
                break;
            }
            case Valor::Tipo::Real: {
                const double x = v.real();
                std::memcpy(dado, &x, sizeof x);
                break;
            }
            case Valor::Tipo::Data: {
                // codificarData throws ErroBanco for an invalid date. That is not an FbException,
                // so it passes the catch in abrir and executar and reaches the caller unchanged.
                const ISC_DATE x = codificarData(v.data());
                std::memcpy(dado, &x, sizeof x);
                break;
            }
            case Valor::Tipo::DataHora: {
                const DataHora dh = v.dataHora();
                ISC_TIMESTAMP ts;
                ts.timestamp_date = codificarData(dh.data);
                ts.timestamp_time = codificarHora(dh.hora);
                std::memcpy(dado, &ts, sizeof ts);
                break;
            }
            case Valor::Tipo::Hora: {
                const ISC_TIME x = codificarHora(v.dataHora().hora);
                std::memcpy(dado, &x, sizeof x);
                break;
            }
            case Valor::Tipo::Booleano: {
                const unsigned char x = v.booleano() ? 1 : 0;
                std::memcpy(dado, &x, 1);
                break;
            }
        }
    }
}

}  // namespace

namespace {
// Process-wide totals read by comandosExecutados and linhasLidas. Relaxed order is used because
// nothing else is ordered by them.
std::atomic<std::uint64_t> g_comandosExecutados{0};
std::atomic<std::uint64_t> g_linhasLidas{0};
}  // namespace

std::uint64_t comandosExecutados() { return g_comandosExecutados.load(std::memory_order_relaxed); }
std::uint64_t linhasLidas() { return g_linhasLidas.load(std::memory_order_relaxed); }

void Comando::abrir(const std::vector<Valor>& parametros) {
    // Counted before any check, so calls that then fail are counted too.
    g_comandosExecutados.fetch_add(1, std::memory_order_relaxed);
    Preparado& p = preparado();
    // A second abrir on the same Comando closes the earlier cursor first. The Linha then holds no
    // current row until proxima succeeds.
    fechar();
    linha_.semLinha();
    if (!p.saida) throw ErroBanco("O comando não devolve linhas [" + p.formato->resumoSql + "]");
    if (!p.fonte->tra) throw ErroBanco("A transação já foi encerrada.");
    try {
        prepararEntrada(p, parametros);
        // The input metadata and message are passed only when the statement has parameters. Each
        // row is written into linha_'s buffer through the output metadata given here.
        p.rs = Referencia<IResultSet>(p.stmt->openCursor(&p.st, p.fonte->tra.get(), p.entrada.get(),
                                                         p.entrada ? p.mensagemEntrada.data() : nullptr,
                                                         p.saida.get(), 0));
    } catch (const FbException& e) {
        p.fonte->cli->falhar(e, "Erro ao abrir a seleção [" + p.formato->resumoSql + "]");
    }
}

bool Comando::proxima() {
    // Once the cursor has been closed by the end of the rows or by an error, further calls return
    // false without calling the library.
    if (!p_ || !p_->rs) return false;
    Preparado& p = *p_;
    int r = 0;
    try {
        // The fetch overwrites the Linha's single buffer in place, and novaLinha then makes every
        // cached column stale.
        r = p.rs->fetchNext(&p.st, linha_.mensagem_.data());
    } catch (const FbException& e) {
        fechar();
        p.fonte->cli->falhar(e, "Erro ao ler a seleção [" + p.formato->resumoSql + "]");
    }
    // Any result other than RESULT_OK, including the no-data result at the end, closes the cursor.
    if (r != IStatus::RESULT_OK) {
        fechar();
        return false;
    }
    g_linhasLidas.fetch_add(1, std::memory_order_relaxed);
    linha_.novaLinha();
    return true;
}

std::uint64_t Comando::executar(const std::vector<Valor>& parametros) {
    g_comandosExecutados.fetch_add(1, std::memory_order_relaxed);
    Preparado& p = preparado();
    fechar();
    linha_.semLinha();
    if (!p.fonte->tra) throw ErroBanco("A transação já foi encerrada.");
    try {
        prepararEntrada(p, parametros);
        // A statement with output (EXECUTE PROCEDURE, RETURNING) gets a buffer to write into.
        p.stmt->execute(&p.st, p.fonte->tra.get(), p.entrada.get(), p.entrada ? p.mensagemEntrada.data() : nullptr,
                        p.saida.get(), p.saida ? linha_.mensagem_.data() : nullptr);
        // For EXECUTE PROCEDURE or RETURNING, the output just written becomes linha_'s current
        // row; a SELECT run through executar leaves no row.
        if (p.saida && !p.selecao) linha_.novaLinha();
        // The number of records inserted, updated or deleted, as the engine reports it.
        return p.stmt->getAffectedRecords(&p.st);
    } catch (const FbException& e) {
        p.fonte->cli->falhar(e, "Erro ao executar o comando [" + p.formato->resumoSql + "]");
    }
}

// Opens and detaches a real connection. emUso separates a file held by another program from every
// other failure, and the failure's text goes to erro; either pointer may be null.
bool testarConexao(const ParametrosConexao& p, std::string* erro, bool* emUso) {
    // Cleared first, so it reads false on success and on any failure other than ErroBancoEmUso.
    if (emUso) *emUso = false;
    try {
        Conexao c(p);
        c.desconectar();
        return true;
    } catch (const ErroBancoEmUso& e) {
        if (erro) *erro = e.what();
        if (emUso) *emUso = true;
        return false;
    } catch (const std::exception& e) {
        if (erro) *erro = e.what();
        return false;
    }
}

}  // namespace siga::database
