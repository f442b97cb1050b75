#pragma once
// The newly won card going into the album: the album icon rises into the
// corner while the card, whitening, shrinks from where it was read; it flies
// into the album, the album gives a shake and sinks away. Drawn over the whole
// canvas from primitives, with its timings as tweens linked to its node (they
// die with it; with reduce motion each one ends on its first frame).

#include <functional>

#include "engine/Event.hpp"
#include "engine/math/Rect.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Graphic.hpp"

namespace zt::game {

class CardFlight final : public engine::ui::Graphic {
public:
    static constexpr float kRiseTime = 0.5f;
    static constexpr float kFlyTime = 1.0f;
    static constexpr float kPunchTime = 0.8f, kPunch = 0.2f;
    static constexpr int kVibrato = 10;
    static constexpr float kSinkTime = 0.5f;
    // The album icon's resting place, canvas units (the start side of the bottom).
    static constexpr engine::Rect kAlbum{70, 1660, 170, 190};

    // From `card` (canvas units), in the guardian's colour; `done` at the end,
    // also when the flight is cut short.
    void Play(const engine::Rect& card, engine::Color color, std::function<void()> done);
    bool IsFlying() const { return flying_; }
    void SetAlbumRect(const engine::Rect& r) { album_ = r; }
    const engine::Rect& AlbumRect() const { return album_; }

    // Raised as the card has shrunk, as it reaches the album, and at the end.
    engine::Event<> OnPillShrink;
    engine::Event<> OnPillToAlbum;
    engine::Event<> OnSequenceEnd;

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

protected:
    void Update() override;

private:
    void End();

    engine::Rect from_;
    engine::Rect album_ = kAlbum;
    engine::Color color_;
    std::function<void()> done_;
    bool flying_ = false;
    float rise_ = 0;    // 0 below the screen, 1 in place
    float shrink_ = 0;  // 0 the card as read, 1 a small white card
    float travel_ = 0;  // 0 where it was read, 1 in the album
    float punch_ = 0;   // through the album's shake
};

}  // namespace zt::game
