#pragma once
// The Firebird client library, loaded at run time so that orla.ini "DLL" can name the file.
#include <cstdint>
#include <string>

#include <firebird/Interface.h>

#include "database/ponteiros.h"

namespace siga::database {

class ClienteFirebird {
public:
    // The library of that file name (empty: the system's client library), loaded once per
    // process and kept until it ends.
    static ClienteFirebird& obter(const std::string& biblioteca);

    Firebird::IMaster* master() const { return master_; }
    Firebird::IUtil* util() const { return util_; }
    Firebird::IProvider* provider() const { return provider_; }

    // Firebird's own text for a failed status, in UTF-8.
    std::string mensagem(Firebird::IStatus* status) const;
    // The SQL code of a failed status's error vector (-104 for a syntax error, -913 for a
    // deadlock ...); 0 when the library does not tell.
    int codigoSql(const std::intptr_t* erros) const;
    // Throws ErroBanco with context and Firebird's message, its SQL and engine codes.
    [[noreturn]] void falhar(const Firebird::FbException& e, const std::string& contexto) const;

private:
    explicit ClienteFirebird(const std::string& biblioteca);
    using FnCodigoSql = ISC_LONG(ISC_EXPORT*)(const ISC_STATUS*);
    void* handle_ = nullptr;
    FnCodigoSql isc_sqlcode_ = nullptr;  // from the library's legacy interface, when it has one
    Firebird::IMaster* master_ = nullptr;
    Firebird::IUtil* util_ = nullptr;
    Firebird::IProvider* provider_ = nullptr;
};

// A status wrapper that throws FbException; disposed with the scope.
class Status {
public:
    explicit Status(const ClienteFirebird& c) : st_(c.master()->getStatus()), w_(st_.get()) {}
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &w_; }
    Firebird::ThrowStatusWrapper* get() { return &w_; }

private:
    Descartavel<Firebird::IStatus> st_;
    Firebird::ThrowStatusWrapper w_;
};

}  // namespace siga::database
