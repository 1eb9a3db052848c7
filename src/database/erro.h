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

}  // namespace siga::database
