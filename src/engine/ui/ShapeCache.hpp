#pragma once
// Shaped runs by (text, pixel size, style, direction), kept until cleared. A
// label re-lays its text out (new width, alignment, overflow) without shaping
// again, and measuring a word twice costs one lookup.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/TextShaper.hpp"

namespace zt::engine::ui {

class ShapeCache {
public:
    // The reference stays valid until Clear().
    const ShapedRun& Get(TextShaper& shaper, std::string_view text, float size, FontStyle style,
                         bool rtl);
    void Clear() { runs_.clear(); }
    std::size_t Size() const { return runs_.size(); }

private:
    std::unordered_map<std::string, ShapedRun> runs_;
    std::string key_;
};

}  // namespace zt::engine::ui
