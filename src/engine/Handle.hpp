#pragma once
#include <type_traits>

#include "engine/Object.hpp"

namespace zt::engine {

// A weak reference to an engine object that reads as null once the object is
// destroyed. Cheap to copy and store; resolve it each time it is used.
template <typename T>
class Handle {
public:
    Handle() = default;
    explicit Handle(const T* object) : id_(object != nullptr ? object->Id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : id_(other.Id()) {}  // NOLINT: upcast is implicit

    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "handles refer to engine objects");
        return static_cast<T*>(Object::Resolve(id_));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

template <typename T>
Handle<T> MakeHandle(const T* object) {
    return Handle<T>(object);
}

}  // namespace zt::engine
