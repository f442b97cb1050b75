#pragma once
// The gallery's one long page: a toolkit scroll rect over the sections (a
// finger drags it with inertia and soft edges, the wheel and the keys scroll
// it), and the idle clock: left alone it falls asleep — the time scale goes to
// 0, so every demo stops and a still window draws nothing until it is touched.

#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/input/Touch.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::app::gallery {

// Gliding, held, or still springing back from an edge.
bool IsMoving(engine::ui::ScrollRect& scroll);

class GalleryPage final : public engine::Component {
public:
    static constexpr float kSleepAfter = 12.0f;  // seconds without input

    void Setup(engine::TouchInput& touch, engine::ui::UiCanvas& canvas,
               engine::ui::ScrollRect& scroll, float pageHeight);
    engine::ui::ScrollRect* ScrollView() const { return scroll_; }

    // Canvas units from the top of the page to the top of the view.
    float Scroll() const;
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
    void Key(const std::string& key);

    engine::ui::UiCanvas* canvas_ = nullptr;
    engine::ui::ScrollRect* scroll_ = nullptr;
    engine::TouchInput* touch_ = nullptr;
    std::vector<engine::Connection> connections_;
    float pageHeight_ = 1920;
    float idle_ = 0;
    bool asleep_ = false;
};

}  // namespace zt::app::gallery
