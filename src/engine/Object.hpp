#pragma once
// Every engine object that others may refer to (nodes, components, scenes,
// tweens) has an id: its engine's table, a slot index and a generation.
// Destroying the object bumps its slot's generation, so every Handle to it reads
// as null from then on instead of dangling. Each engine owns its own table: the
// objects of one engine are not in another's, and once an engine is gone every
// handle into it reads as null too. One thread.

#include <cstdint>
#include <vector>

namespace zt::engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never a live generation
    std::uint32_t table = 0;       // the owning table's number; 0: none
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

class Object;

// The slots of one engine's objects.
class ObjectTable {
public:
    ObjectTable();
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    // Gives the object an id in this table (no-op when it has one already).
    void Add(Object& object);
    // The live object of this table with this id, or null (also for other tables' ids).
    Object* Resolve(ObjectId id) const;
    // Live objects in the table (tests use it to prove nothing leaks).
    std::uint32_t LiveCount() const { return live_; }

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    void Remove(ObjectId id);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::uint32_t live_ = 0;
    std::uint32_t number_ = 0;
};

class Object {
public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Null until the object has joined an engine (a component: once attached).
    ObjectId Id() const { return id_; }

    // The live object with this id in whichever engine holds it, or null.
    static Object* Resolve(ObjectId id);

private:
    friend class ObjectTable;
    ObjectId id_;
};

}  // namespace zt::engine
