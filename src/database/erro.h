#pragma once
#include <stdexcept>
#include <string>

namespace siga::database {

// A failure of the accounting database: its text is Firebird's own message, in Portuguese
// context ("Erro no banco de dados ...") and never carries the password.
class ErroBanco : public std::runtime_error {
public:
    explicit ErroBanco(const std::string& mensagem, int codigoSql = 0, long codigoGds = 0)
        : std::runtime_error(mensagem), codigoSql_(codigoSql), codigoGds_(codigoGds) {}
    int codigoSql() const { return codigoSql_; }
    long codigoGds() const { return codigoGds_; }

private:
    int codigoSql_;
    long codigoGds_;
};

}  // namespace siga::database
