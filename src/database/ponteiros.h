#pragma once
// Owners of the objects the Firebird client library hands out. Each object is held by one
// of these from the moment it arrives, so no early return or exception leaves one behind:
//   Descartavel<T>  disposable objects (status, parameter block builders): dispose();
//   Referencia<T>   reference-counted ones (attachment, transaction, statement, result
//                   set, metadata, blob): release().
// The calls that end the object themselves on success (commit, rollback, detach, close,
// free) are followed by soltar(), which gives the object up without releasing it; when
// they fail, the owner still releases it.
//
// Only the declarations of the interfaces are needed here: the client's own header is
// required where an owner is destroyed.
#include <cstddef>
#include <memory>
#include <utility>

namespace siga::database {

template <class T>
struct Descartar {
    void operator()(T* p) const noexcept { p->dispose(); }
};

template <class T>
using Descartavel = std::unique_ptr<T, Descartar<T>>;

template <class T>
class Referencia {
public:
    Referencia() = default;
    Referencia(std::nullptr_t) {}
    // Takes over the reference that came with the object.
    explicit Referencia(T* p) noexcept : p_(p) {}
    // A further reference to an object someone else owns too.
    static Referencia compartilhar(T* p) noexcept {
        if (p) p->addRef();
        return Referencia(p);
    }

    Referencia(const Referencia& o) noexcept : p_(o.p_) {
        if (p_) p_->addRef();
    }
    Referencia(Referencia&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Referencia& operator=(Referencia o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~Referencia() { reset(); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    friend bool operator==(const Referencia& r, std::nullptr_t) noexcept { return r.p_ == nullptr; }

    // Releases the reference now.
    void reset() noexcept {
        if (T* p = std::exchange(p_, nullptr)) p->release();
    }
    // Gives the object up without releasing it: the library already ended it.
    T* soltar() noexcept { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

}  // namespace siga::database
