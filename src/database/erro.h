#pragma once
#include <stdexcept>
#include <string>

namespace siga::database {

// A failure of the accounting database: its text is Firebird's own message, in Portuguese
// context ("Erro no banco de dados ...") and never carries the password.
class ErroBanco : public std::runtime_error {
public:
    explicit ErroBanco(const std::string& mensagem, int codigoSql = 0, long codigoGds = 0, bool bloqueio = false)
        : std::runtime_error(mensagem), codigoSql_(codigoSql), codigoGds_(codigoGds), bloqueio_(bloqueio) {}
    int codigoSql() const { return codigoSql_; }
    long codigoGds() const { return codigoGds_; }
    // The rows were locked by another transaction (lock conflict, deadlock, lock wait
    // timed out): the user can try again once the other user is done.
    bool bloqueio() const { return bloqueio_; }

private:
    int codigoSql_;
    long codigoGds_;
    bool bloqueio_;
};

// The database file is held by another program that opened it alone (the engine of a
// program in another mode, or a server that keeps its files to itself): this process
// cannot open it until that program lets it go. Its text names the file.
class ErroBancoEmUso : public ErroBanco {
public:
    ErroBancoEmUso(const std::string& mensagem, std::string banco, long codigoGds)
        : ErroBanco(mensagem, 0, codigoGds), banco_(std::move(banco)) {}
    const std::string& banco() const { return banco_; }

private:
    std::string banco_;
};

}  // namespace siga::database
