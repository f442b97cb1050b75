#pragma once
// The gallery's one long page: scrolls with a finger (with inertia and soft
// edges), hands fingers to the elements that want them, and falls asleep when
// left alone — the time scale goes to 0, so every demo stops and a still
// window draws nothing until it is touched again.

#include <cstdint>
#include <map>
#include <vector>

#include "app/gallery/PointerTarget.hpp"
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/input/Touch.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::app::gallery {

class GalleryPage final : public engine::Component {
public:
    static constexpr float kSleepAfter = 12.0f;  // seconds without input

    void Setup(engine::TouchInput& touch, engine::ui::UiCanvas& canvas,
               engine::ui::RectTransform& content, float pageHeight);
    void AddTarget(PointerTarget& target) { targets_.push_back(&target); }

    float Scroll() const { return scroll_; }
    float MaxScroll() const;
    void ScrollTo(float y);
    float PageHeight() const { return pageHeight_; }
    bool Asleep() const { return asleep_; }
    void Wake();
    bool IsAnimating() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vec2 ToCanvas(engine::Vec2 screen) const;
    void Down(const engine::Finger& f);
    void Move(const engine::Finger& f);
    void Up(const engine::Finger& f, bool tap);
    void Apply();

    engine::ui::UiCanvas* canvas_ = nullptr;
    engine::ui::RectTransform* content_ = nullptr;
    engine::TouchInput* touch_ = nullptr;
    std::vector<PointerTarget*> targets_;
    std::map<std::int32_t, PointerTarget*> captured_;
    std::map<std::int32_t, bool> tapped_;
    std::vector<engine::Connection> connections_;
    float pageHeight_ = 1920;
    float scroll_ = 0;
    float velocity_ = 0;
    bool dragging_ = false;
    std::int32_t dragFinger_ = -1;
    float idle_ = 0;
    bool asleep_ = false;
};

}  // namespace zt::app::gallery
