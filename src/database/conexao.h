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
    bool conectada() const { return att_ != nullptr; }
    const std::string& banco() const { return banco_; }

    Firebird::IAttachment* att() const { return att_; }
    ClienteFirebird& cliente() const { return *cli_; }

private:
    Conexao() = default;
    ClienteFirebird* cli_ = nullptr;
    Firebird::IAttachment* att_ = nullptr;
    std::string banco_;
};

// Read committed, record version, wait on locks, read/write. Rolled back when destroyed
// without commit, so a failed operation changes nothing.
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
    bool ativa() const { return tra_ != nullptr; }

    // Runs a statement that returns no rows (UPDATE, INSERT, DDL); returns the rows affected.
    std::uint64_t executar(std::string_view sql, const std::vector<Valor>& parametros = {});

    Conexao& conexao() const { return *con_; }
    Firebird::ITransaction* tra() const { return tra_; }

private:
    Conexao* con_;
    Firebird::ITransaction* tra_ = nullptr;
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

// The current row of an open selection. Values are decoded when the row is fetched.
class Linha {
public:
    std::size_t colunas() const { return valores_.size(); }
    const Valor& operator[](std::size_t i) const { return valores_.at(i); }
    // Column by its name or alias, compared without regard to case.
    const Valor& operator[](std::string_view nome) const;
    const std::string& nome(std::size_t i) const { return nomes_.at(i); }
    // Index of a column, or -1.
    int indice(std::string_view nome) const;

private:
    friend class Comando;
    std::vector<std::string> nomes_;
    std::vector<Valor> valores_;
};

// A prepared statement. Parameters are "?" markers, bound in order; nothing from outside is
// ever spliced into the text.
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

    // Runs a statement without a result set; returns the rows affected.
    std::uint64_t executar(const std::vector<Valor>& parametros = {});

    const std::string& sql() const { return sql_; }

private:
    void prepararEntrada(const std::vector<Valor>& parametros);
    void decodificarLinha();

    Transacao* tra_;
    std::string sql_;
    Firebird::IStatement* stmt_ = nullptr;
    Firebird::IResultSet* rs_ = nullptr;
    Firebird::IMessageMetadata* saidaMeta_ = nullptr;
    Firebird::IMessageMetadata* entradaMeta_ = nullptr;  // coerced to the bound values' types
    std::vector<unsigned char> entradaBuf_;
    std::vector<unsigned char> saidaBuf_;
    Linha linha_;
};

// Opens and closes a trial attachment; true when it worked. Nothing is shown on failure.
bool testarConexao(const ParametrosConexao& p, std::string* erro = nullptr);

}  // namespace siga::database
