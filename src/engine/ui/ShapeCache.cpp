/*
 * Memoizes shaping results under a binary key built from the four inputs.
 */
#include "engine/ui/ShapeCache.hpp"

#include <cstring>

namespace zt::engine::ui {

const ShapedRun& ShapeCache::Get(TextShaper& shaper, std::string_view text, float size,
                                 FontStyle style, bool rtl) {
    key_.assign(text);
    char tail[sizeof(float) + 2];
    std::memcpy(tail, &size, sizeof(float));
    tail[sizeof(float)] = static_cast<char>(style);
    tail[sizeof(float) + 1] = rtl ? 'r' : 'l';
    // The tail after the text has a fixed length, so different inputs cannot collide, even if the
    // text contains zero bytes.
    key_.push_back('\0');
    key_.append(tail, sizeof(tail));
    auto it = runs_.find(key_);
    if (it == runs_.end()) it = runs_.emplace(key_, shaper.Shape(text, size, style, rtl)).first;
    return it->second;
}

}  // namespace zt::engine::ui
