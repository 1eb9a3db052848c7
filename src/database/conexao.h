#pragma once
// Thin RAII layer over Firebird's own C++ interface: attachment, transaction,
// prepared statement with bound parameters, rows read as a stream.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/erro.h"
#include "database/ponteiros.h"
#include "database/valor.h"

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
}  // namespace Firebird

namespace siga::database {

class ClienteFirebird;

namespace detail {
// What a transaction shares with its statements and their rows: the client, the
// attachment and the transaction itself, each owned. Once the transaction ends, its
// statements find it ended instead of reaching a freed object.
struct Fonte;
// The columns of a prepared statement, read once at prepare.
struct Formato;
// A prepared statement's own objects: statement, cursor, metadata, input message.
struct Preparado;
}  // namespace detail

// Where and how to attach. A local path opens through the embedded engine (no server);
// "host:path" goes to a Firebird server.
struct ParametrosConexao {
    std::string banco;
    std::string usuario = "SYSDBA";
    std::string senha;   // never logged nor shown
    std::string papel;   // SQL role; empty for none
    std::string biblioteca;  // client library file; empty for the system's one
    std::string charset = "WIN1252";
    int dialeto = 3;
};

class Conexao {
public:
    // Attaches to an existing database.
    explicit Conexao(const ParametrosConexao& p);
    // Creates a new database (default character set WIN1252, dialect 3) and attaches to it.
    static Conexao criar(const ParametrosConexao& p, int tamanhoPagina = 8192);

    Conexao(Conexao&&) noexcept;
    Conexao& operator=(Conexao&&) noexcept;
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;
    ~Conexao();

    void desconectar();
    // Interrupts the statement running on this attachment from another thread; that
    // statement then fails with ErroBanco. Does nothing when none is running.
    void cancelarOperacao();
    bool conectada() const { return static_cast<bool>(att_); }
    const std::string& banco() const { return banco_; }
    // SQL dialect the statements of this connection are prepared in.
    int dialeto() const { return dialeto_; }

    Firebird::IAttachment* att() const { return att_.get(); }
    ClienteFirebird& cliente() const { return *cli_; }

private:
    friend class Transacao;
    Conexao();
    ClienteFirebird* cli_ = nullptr;
    Referencia<Firebird::IAttachment> att_;
    std::string banco_;
    int dialeto_ = 3;
    // Where this connection lives now: moving it moves the address its transactions
    // answer from conexao(); destroying it clears it.
    std::shared_ptr<Conexao*> endereco_;
};

// Read committed, record version, wait on locks, read/write. Rolled back when destroyed
// without commit, so a failed operation changes nothing.
// A transaction holds its own reference to the attachment, and shares it and its own
// handle with its statements and their rows: moving the connection, the transaction or a
// statement leaves the others working, and a statement whose transaction has ended fails
// with ErroBanco. A moved-from transaction is not active.
class Transacao {
public:
    explicit Transacao(Conexao& c);

    // A read-only snapshot: every statement sees the database as it was when the
    // transaction started, so the files of one run agree with each other even while
    // others post entries.
    struct Instantaneo {};
    Transacao(Conexao& c, Instantaneo);
    // Read committed, read/write, waiting at most this long for a row another transaction
    // holds; then the statement fails with ErroBanco::bloqueio().
    struct EsperaBloqueio {
        int segundos = 10;
    };
    Transacao(Conexao& c, EsperaBloqueio espera);
    Transacao(Transacao&&) noexcept;
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    ~Transacao();

    void commit();
    void rollback();
    bool ativa() const;

    // Runs a statement that returns no rows (UPDATE, INSERT, DDL); returns the rows affected.
    std::uint64_t executar(std::string_view sql, const std::vector<Valor>& parametros = {});

    // The connection it was started on, wherever that object was moved to. Throws ErroBanco
    // when that connection object no longer exists.
    Conexao& conexao() const;
    Firebird::ITransaction* tra() const;

private:
    friend class Comando;
    std::shared_ptr<detail::Fonte> fonte_;
    std::shared_ptr<Conexao*> conexao_;
};

class Comando;

// A column of a prepared selection, resolved once by its name: reading it on every row
// costs no search.
class Coluna {
public:
    Coluna() = default;
    std::size_t indice() const { return i_; }

private:
    friend class Comando;
    explicit Coluna(std::size_t i) : i_(i) {}
    std::size_t i_ = 0;
};

// The current row of an open selection. A value is decoded from the row's message when it
// is first read, and kept for the rest of the row; a blob is read only when its column is.
// A copy of a row keeps its own message, so it can still be read after the selection has
// moved on (blobs: while the transaction lasts).
class Linha {
public:
    std::size_t colunas() const;
    // Before the first row (or when a selection is reopened) every value reads as null.
    const Valor& operator[](std::size_t i) const;
    // Column by its name or alias, compared without regard to case.
    const Valor& operator[](std::string_view nome) const;
    const std::string& nome(std::size_t i) const;
    // Index of a column, or -1.
    int indice(std::string_view nome) const;

private:
    friend class Comando;
    void iniciar(std::shared_ptr<const detail::Formato> formato, std::shared_ptr<detail::Fonte> fonte);
    // A new row is in the message: nothing of it decoded yet.
    void novaLinha();
    void semLinha() { atual_ = false; }
    const Valor& decodificar(std::size_t i) const;

    std::shared_ptr<const detail::Formato> formato_;
    std::shared_ptr<detail::Fonte> fonte_;
    std::vector<unsigned char> mensagem_;  // the row as the client library writes it
    mutable std::vector<Valor> valores_;
    // Row count at which each value was decoded (0: never); the count only grows.
    mutable std::vector<std::uint32_t> decodificadoEm_;
    std::uint32_t geracao_ = 0;
    bool atual_ = false;  // a row is in the message
};

// A prepared statement. Parameters are "?" markers, bound in order; nothing from outside is
// ever spliced into the text. A text parameter longer than its place in the statement is
// refused with ErroBanco, never cut; where the statement takes a blob, a text of any length
// travels whole. A moved-from statement can no longer be used (ErroBanco).
class Comando {
public:
    Comando(Transacao& t, std::string_view sql);
    Comando(Comando&&) noexcept;
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;
    ~Comando();

    // Opens the selection with these parameters (closing a previous one).
    void abrir(const std::vector<Valor>& parametros = {});
    // Moves to the next row; false at the end (the cursor is then closed).
    bool proxima();
    const Linha& linha() const { return linha_; }
    const Valor& operator[](std::string_view nome) const { return linha_[nome]; }
    const Valor& operator[](std::size_t i) const { return linha_[i]; }
    const Valor& operator[](Coluna c) const { return linha_[c.indice()]; }
    void fechar();

    // The column of that name or alias (compared without regard to case), resolved once
    // after the prepare. Throws ErroBanco naming the column when the statement does not
    // return it, so a misspelt column fails before the first row is read.
    Coluna coluna(std::string_view nome) const;
    // The same, or nullopt when the statement does not return it.
    std::optional<Coluna> colunaOpcional(std::string_view nome) const;
    // Columns the statement returns, and their names.
    std::size_t colunas() const { return linha_.colunas(); }
    const std::string& nomeColuna(std::size_t i) const { return linha_.nome(i); }

    // Runs a statement without a result set; returns the rows affected. The values a
    // statement with output gives back (EXECUTE PROCEDURE, RETURNING) are then its row.
    std::uint64_t executar(const std::vector<Valor>& parametros = {});

    const std::string& sql() const { return sql_; }
    // The engine's access plan of the prepared statement (the benchmark shows it).
    std::string plano() const;

private:
    detail::Preparado& preparado() const;

    std::string sql_;
    std::unique_ptr<detail::Preparado> p_;
    Linha linha_;
};

// Statements run by this process so far (selections opened and commands executed): the
// benchmark's witness that a run's statements do not grow with its rows.
std::uint64_t comandosExecutados();
// Rows fetched by this process's selections so far: with the statement count, what a
// file of the run read.
std::uint64_t linhasLidas();

// Opens and closes a trial attachment; true when it worked. Nothing is shown on failure.
// `emUso` tells whether it failed because another program holds the file alone.
bool testarConexao(const ParametrosConexao& p, std::string* erro = nullptr, bool* emUso = nullptr);

}  // namespace siga::database
