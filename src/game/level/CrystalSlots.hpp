#pragma once
// The row of crystal slots, one per region, and the counter of completed
// regions under it, shown over the level while a crystal is caught. Locked slots
// are grey sockets, unlocked ones hold a crystal. The row slides in from the top
// of the view and fades as it does.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.hpp"
#include "engine/platform/TextShaper.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"

namespace zt::game {

class CrystalSlots {
public:
    // `total` slots with the first `completed` unlocked.
    void Setup(std::int32_t total, std::int32_t completed);
    // `total` slots with the first completed − 1 unlocked; the next one, left
    // locked, is returned: the place of the crystal just earned. None when there
    // are no slots or no completed region.
    std::optional<std::int32_t> SetupExceptLast(std::int32_t total, std::int32_t completed);
    void Unlock(std::int32_t slot);

    std::int32_t Count() const { return static_cast<std::int32_t>(unlocked_.size()); }
    bool IsUnlocked(std::int32_t slot) const;
    std::int32_t UnlockedCount() const;

    // The counter reads "current/max".
    void SetCounter(std::int32_t current, std::int32_t max);
    const std::string& CounterText() const { return counter_; }

    // 0: out of sight above the view, 1: in place.
    void SetShown(float shown) { shown_ = shown; }
    float Shown() const { return shown_; }
    // Colour of the crystals (one per slot, cycled; empty: a cold white).
    void SetCrystalColors(std::vector<engine::Color> colors) { colors_ = std::move(colors); }
    engine::Color CrystalColor(std::int32_t slot) const;

    // Where a slot and the counter are drawn, in the view's canvas space.
    engine::PointF SlotCentre(std::int32_t slot, const engine::Rect& view) const;
    float SlotRadius(const engine::Rect& view) const;
    engine::Rect CounterRect(const engine::Rect& view) const;

    void Draw(engine::Canvas& canvas, const engine::Rect& view, engine::TextShaper* shaper) const;

private:
    std::vector<bool> unlocked_;
    std::string counter_;
    float shown_ = 0;
    std::vector<engine::Color> colors_;
    // The counter's glyphs, shaped again only when its text or size changes.
    mutable engine::ShapedRun run_;
    mutable std::string runText_;
    mutable float runSize_ = 0;
};

// A crystal: a long hexagonal gem with a lit facet, centred on `at`.
void DrawCrystal(engine::Canvas& canvas, engine::PointF at, float radius, engine::Color color,
                 float opacity = 1.0f);

}  // namespace zt::game
