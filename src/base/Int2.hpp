#pragma once
#include <cstdint>

namespace zt {

// A cell position or a grid size: x grows East, y grows North.
struct Int2 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend constexpr bool operator==(Int2, Int2) = default;
    friend constexpr Int2 operator+(Int2 a, Int2 b) { return {a.x + b.x, a.y + b.y}; }
};

}  // namespace zt
