/*
 * Holds an element's colour and the tint multiplied into it, and marks the interface changed only
 * when either really differs.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui {

namespace {
// Rounds to nearest: 128 by 128 gives 16511 / 255 = 64, and 255 leaves the other factor unchanged.
std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}
}  // namespace

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void Graphic::SetTint(Color tint) {
    if (tint == tint_) return;
    tint_ = tint;
    Changed();
}

Color Graphic::DrawColor() const {
    return {Mul(color_.r, tint_.r), Mul(color_.g, tint_.g), Mul(color_.b, tint_.b),
            Mul(color_.a, tint_.a)};
}

void Graphic::Changed() {
    MarkUiChanged(*this);
}

}  // namespace zt::engine::ui
