/*
 * Keeps named properties in maps and cut-out boxes in a fixed array. Every setter that stores
 * something also advances version_, even when the new value equals the old one, while reads leave
 * it alone.
 */
#include "engine/effects/Material.hpp"

#include <algorithm>

namespace zt::engine {

void Material::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
    ++version_;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

void Material::SetColor(const std::string& name, Color value) {
    colors_[name] = value;
    ++version_;
}

Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

void Material::SetCutOutBox(int index, const Rect& box) {
    if (index < 0 || index >= kMaxCutOutBoxes) return;
    boxes_[static_cast<std::size_t>(index)] = box;
    ++version_;
}

// An index out of range is clamped here, not ignored as in SetCutOutBox: 7 reads box 3 and -1
// reads box 0.
const Rect& Material::CutOutBox(int index) const {
    return boxes_[static_cast<std::size_t>(std::clamp(index, 0, kMaxCutOutBoxes - 1))];
}

void Material::SetCutOutCount(int count) {
    cutOutCount_ = std::clamp(count, 0, kMaxCutOutBoxes);
    ++version_;
}

}  // namespace zt::engine
