#pragma once
// The Firebird client library, loaded at run time so that orla.ini "DLL" can name the file.
#include <string>

#include <firebird/Interface.h>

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
    // Throws ErroBanco with context and Firebird's message.
    [[noreturn]] void falhar(const Firebird::FbException& e, const std::string& contexto) const;

private:
    explicit ClienteFirebird(const std::string& biblioteca);
    void* handle_ = nullptr;
    Firebird::IMaster* master_ = nullptr;
    Firebird::IUtil* util_ = nullptr;
    Firebird::IProvider* provider_ = nullptr;
};

// A status wrapper that throws FbException; disposed with the scope.
class Status {
public:
    explicit Status(ClienteFirebird& c) : st_(c.master()->getStatus()), w_(st_) {}
    ~Status() { st_->dispose(); }
    Firebird::ThrowStatusWrapper* operator&() { return &w_; }
    Firebird::ThrowStatusWrapper* get() { return &w_; }

private:
    Firebird::IStatus* st_;
    Firebird::ThrowStatusWrapper w_;
};

}  // namespace siga::database
