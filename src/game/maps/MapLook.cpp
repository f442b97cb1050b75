/*
 * Turns progress into plain values for drawing a map, and finger and wheel input into camera
 * values. The region, palette and sky functions keep nothing between calls. Pinch and Wheel end in
 * ClampSize, so the size they return can be stored as it is. MapDrags alone holds state, the last
 * place of each finger it was told of, so Move and End must arrive in the order of the events.
 */
#include "game/maps/MapLook.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rules/progress/Progression.hpp"

namespace zt::game {

using EColor = engine::Color;

const char* ToString(RegionState state) {
    switch (state) {
        case RegionState::Locked:
            return "locked";
        case RegionState::Unlocked:
            return "unlocked";
        case RegionState::Completed:
            return "completed";
    }
    return "locked";
}

RegionState RegionStateOf(const Progression& progression, ERegionType region) {
    // Completed is asked first, so a region that is both unlocked and completed counts as
    // completed.
    if (progression.IsRegionCompleted(region)) return RegionState::Completed;
    if (progression.IsRegionUnlocked(region)) return RegionState::Unlocked;
    return RegionState::Locked;
}

std::optional<ERegionType> HighlightedRegion(const Progression& progression) {
    const std::optional<ERegionType> last = progression.GetLastUnlockedRegion();
    if (!last || progression.IsRegionCompleted(*last)) return std::nullopt;
    return last;
}

MapPalette NightPalette() {
    return {EColor::Rgb(52, 64, 96), EColor::Rgb(14, 22, 44), EColor::Rgb(128, 146, 190)};
}
MapPalette DawnPalette() {
    return {EColor::Rgb(214, 160, 140), EColor::Rgb(70, 74, 128), EColor::Rgb(255, 226, 200)};
}
MapPalette DayPalette() {
    return {EColor::Rgb(226, 220, 178), EColor::Rgb(120, 182, 214), EColor::Rgb(255, 255, 255)};
}

MapPalette PaletteAt(float completion) {
    // Clamping alone would let NaN through, so a value that is not finite counts as 0, night.
    float value = std::isfinite(completion) ? std::clamp(completion, 0.0f, 1.0f) : 0.0f;
    MapPalette from = NightPalette(), to = DawnPalette();
    // 0.75 becomes 0.25 within the second half and blends by 0.5; exactly 0.5 stays in the first
    // half and blends by 1, plain dawn.
    if (value > 0.5f) {
        from = to;
        to = DayPalette();
        value -= 0.5f;
    }
    const float blend = 2 * value;
    return {engine::Lerp(from.land, to.land, blend), engine::Lerp(from.sea, to.sea, blend),
            engine::Lerp(from.border, to.border, blend)};
}

AstralPlaces AstralAt(int phase, int phases) {
    // A list of fewer places than phases must not be read past its end.
    const int last = std::max(1, phases - 1);
    const float t = static_cast<float>(std::clamp(phase, 0, last)) / static_cast<float>(last);
    // One arc over the south-west sea: the moon sinks from its top to the right,
    // the sun climbs from the left to the top. Below the horizon they are unseen.
    const float pi = std::numbers::pi_v<float>;
    const float travel = pi * 0.5f + kBelowHorizon;
    auto onArc = [](float angle) {
        return Vec2{0.24f + 0.17f * std::cos(angle), 0.86f - 0.12f * std::sin(angle)};
    };
    // At t = 0 the sun is at pi + 0.35, where the sine is negative, and the moon at pi / 2, the
    // top; at t = 1 the sun is at pi / 2 and the moon at -0.35.
    const float sun = pi + kBelowHorizon - t * travel;
    const float moon = pi * 0.5f - t * travel;
    return {onArc(sun), onArc(moon), std::sin(sun) > 0, std::sin(moon) > 0};
}

Vec2 MapCameraLimits::Clamp(Vec2 centre) const {
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) {
        return {(bounds.min.x + bounds.max.x) * 0.5f, (bounds.min.y + bounds.max.y) * 0.5f};
    }
    return {std::clamp(centre.x, bounds.min.x, std::max(bounds.min.x, bounds.max.x)),
            std::clamp(centre.y, bounds.min.y, std::max(bounds.min.y, bounds.max.y))};
}

Vec2 MapCameraLimits::ClampView(Vec2 centre, float size, float aspect) const {
    const Vec2 c = Clamp(centre);
    const float range = std::max(1e-3f, maxSize - minSize);
    const float closeness = 1 - std::clamp((ClampSize(size) - minSize) / range, 0.0f, 1.0f);
    // With limits 3 and 12, size 12 keeps the whole half view inside the bounds; size 3 keeps 0.4
    // of it, so the centre may come within 1.2 units of the upper or lower edge.
    const float keep = 1 - 0.6f * closeness;
    auto axis = [keep](float v, float lo, float hi, float half) {
        const float a = lo + half * keep, b = hi - half * keep;
        // When the view is too big for the bounds, a passes b, which std::clamp does not allow, so
        // the axis is centred.
        return a > b ? (lo + hi) * 0.5f : std::clamp(v, a, b);
    };
    const float halfH = ClampSize(size), halfW = halfH * (aspect > 0 ? aspect : 1);
    return {axis(c.x, bounds.min.x, bounds.max.x, halfW),
            axis(c.y, bounds.min.y, bounds.max.y, halfH)};
}

float MapCameraLimits::ClampSize(float size) const {
    if (!std::isfinite(size)) return maxSize;
    return std::clamp(size, minSize, std::max(minSize, maxSize));
}

float MapCameraLimits::Pinch(float size, float before, float after) const {
    // Written as !(x > 0) so that NaN is refused as well as zero. Size 6 with fingers going from
    // 100 to 200 apart gives 3.
    if (!(before > 0) || !(after > 0)) return ClampSize(size);
    return ClampSize(size * before / after);
}

float MapCameraLimits::Wheel(float size, float notches) const {
    constexpr float kNotch = 1.15f;
    return ClampSize(size / std::pow(kNotch, notches));
}

MapDrags::Step MapDrags::Move(std::int32_t pointer, engine::Vec2 position, engine::Vec2 delta) {
    auto it = std::find_if(drags_.begin(), drags_.end(),
                           [&](const Drag& d) { return d.pointer == pointer; });
    if (it == drags_.end()) {
        // A new finger is stored where it stood before this step, so its first pinch distance is
        // right.
        drags_.push_back({pointer, position - delta});
        it = drags_.end() - 1;
    }
    Step step;
    if (drags_.size() == 1) {
        step.pans = true;
        step.pan = delta;
    } else if (drags_.size() == 2) {
        const Drag& other = drags_[it == drags_.begin() ? 1 : 0];
        const engine::Vec2 before = it->at - other.at, after = position - other.at;
        step.pinches = true;
        step.before = std::hypot(before.x, before.y);
        step.after = std::hypot(after.x, after.y);
        step.pans = true;
        // Each finger moves the midpoint by half its own step: two fingers each going 10 to the
        // right pan by 5 + 5.
        step.pan = delta * 0.5f;
    }
    it->at = position;
    return step;
}

void MapDrags::End(std::int32_t pointer) {
    // A finger left in the list would still count, and the next single finger would pinch instead
    // of pan.
    std::erase_if(drags_, [&](const Drag& d) { return d.pointer == pointer; });
}

}  // namespace zt::game
