#pragma once

#include <memory>
#include <utility>

// One part of a document value, held by a pointer to an object no value
// changes in place: copying the value copies the pointer, so the history's
// steps share every part an edit left alone, and a copy of a whole document
// value costs a few counts. Writing goes through Write(), which first makes
// the part the value's own when another value still shares it.
template <class T>
class Shared {
public:
    Shared() : p_(Empty()) {}
    Shared(T value) : p_(std::make_shared<T>(std::move(value))) {}  // NOLINT: a part is its content

    Shared& operator=(T value) {
        p_ = std::make_shared<T>(std::move(value));
        return *this;
    }

    const T& operator*() const { return *p_; }
    const T* operator->() const { return p_.get(); }

    // The part to change, this value's alone.
    T& Write() {
        if (p_.use_count() != 1) p_ = std::make_shared<T>(std::as_const(*p_));
        return *p_;
    }
    // Whether both hold the very same object (then they are equal without
    // looking); the object's address, for counting each shared object once.
    bool SameObject(const Shared& other) const { return p_ == other.p_; }
    const void* Identity() const { return p_.get(); }

    friend bool operator==(const Shared& a, const Shared& b) { return a.p_ == b.p_ || *a.p_ == *b.p_; }

private:
    // Every empty part of a type is one object until it is written.
    static const std::shared_ptr<T>& Empty() {
        static const std::shared_ptr<T> empty = std::make_shared<T>();
        return empty;
    }

    std::shared_ptr<T> p_;
};
