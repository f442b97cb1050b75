#pragma once
// Every engine object that others may refer to (nodes, components, scenes,
// tweens) has an id: a slot index and a generation. Destroying the object
// bumps its slot's generation, so every Handle to it reads as null from then
// on instead of dangling. One table serves the whole process (single thread).

#include <cstdint>

namespace zt::engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never a live generation
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

    // The live object with this id, or null.
    static Object* Resolve(ObjectId id);
    // Live objects in the table (tests use it to prove nothing leaks).
    static std::uint32_t LiveCount();

private:
    ObjectId id_;
};

}  // namespace zt::engine
