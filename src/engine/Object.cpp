#include "engine/Object.hpp"

#include <string>

#include "base/Log.hpp"

namespace zt::engine {

namespace {

// Live tables by number, so an id finds its table. A number is never reused:
// an id of an engine that is gone finds an empty entry. Never destroyed, as
// handles held by statics may still be read during exit.
std::vector<ObjectTable*>& Tables() {
    static auto* tables = new std::vector<ObjectTable*>{nullptr};
    return *tables;
}

ObjectTable* TableOf(std::uint32_t number) {
    const std::vector<ObjectTable*>& tables = Tables();
    return number < tables.size() ? tables[number] : nullptr;
}

}  // namespace

ObjectTable::ObjectTable() : number_(static_cast<std::uint32_t>(Tables().size())) {
    Tables().push_back(this);
}

ObjectTable::~ObjectTable() {
    Tables()[number_] = nullptr;
    if (live_ > 0) {
        zt::Log::Error(std::to_string(live_) + " engine objects outlived their engine");
    }
    // They forget their ids, so their handles read null and their end finds no table.
    for (Slot& slot : slots_) {
        if (slot.object != nullptr) slot.object->id_ = {};
    }
}

void ObjectTable::Add(Object& object) {
    if (object.id_.generation != 0) return;
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = &object;
    ++live_;
    object.id_ = {index, slots_[index].generation, number_};
}

void ObjectTable::Remove(ObjectId id) {
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // Skip 0 on wrap-around so a default (null) handle never matches.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
    --live_;
}

Object* ObjectTable::Resolve(ObjectId id) const {
    if (id.generation == 0 || id.table != number_ || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

Object::~Object() {
    if (id_.generation == 0) return;
    if (ObjectTable* table = TableOf(id_.table)) table->Remove(id_);
}

Object* Object::Resolve(ObjectId id) {
    const ObjectTable* table = TableOf(id.table);
    return table != nullptr ? table->Resolve(id) : nullptr;
}

}  // namespace zt::engine
