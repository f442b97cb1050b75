/*
 * Keeps the process-wide table behind object ids. Construction reuses a freed slot or appends one;
 * destruction empties the slot and returns it to the free list, so the table grows only to the
 * highest number of objects alive at once.
 */
#include "engine/Object.hpp"

#include <vector>

namespace zt::engine {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots;
    // Indices of empty slots; the one freed last is reused first.
    std::vector<std::uint32_t> free;
    std::uint32_t live = 0;
};

// Never destroyed: handles held by statics may still be read during exit.
Registry& Table() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

Object::Object() {
    Registry& r = Table();
    std::uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = this;
    ++r.live;
    id_ = {index, r.slots[index].generation};
}

Object::~Object() {
    Registry& r = Table();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    // Skip 0 on wrap-around so a default (null) handle never matches.
    if (++slot.generation == 0) slot.generation = 1;
    r.free.push_back(id_.index);
    --r.live;
}

Object* Object::Resolve(ObjectId id) {
    if (id.generation == 0) return nullptr;
    const Registry& r = Table();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    // Example: the object with id {3, 1} dies and slot 3 is reused at generation 2. The old id
    // still asks for generation 1 and gets null, not the new object.
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::uint32_t Object::LiveCount() {
    return Table().live;
}

}  // namespace zt::engine
