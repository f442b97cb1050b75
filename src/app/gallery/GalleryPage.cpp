/*
 * Scrolls the page by key and keeps the idle clock that freezes the engine's time. Fingers and
 * keys both go through Wake, which zeroes the clock, while Update advances it and sets the time
 * scale to 0 after kSleepAfter. Setup must run first, as it supplies the pointers and the
 * subscriptions.
 */
#include "app/gallery/GalleryPage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/EngineLoop.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zt::app::gallery {

bool IsMoving(engine::ui::ScrollRect& scroll) {
    if (scroll.IsDragging() || scroll.IsSnapping()) return true;
    const engine::Vec2 v = scroll.Velocity();
    if (std::fabs(v.x) > 0.5f || std::fabs(v.y) > 0.5f) return true;
    const engine::Vec2 at = scroll.NormalizedPosition();
    const float along = scroll.vertical ? at.y : at.x;
    // Outside 0..1 the content is past an edge and still has to spring back, even at almost no
    // speed.
    return along < -1e-3f || along > 1 + 1e-3f;
}

void GalleryPage::Setup(engine::TouchInput& touch, engine::ui::UiCanvas& canvas,
                        engine::ui::ScrollRect& scroll, float pageHeight) {
    touch_ = &touch;
    canvas_ = &canvas;
    scroll_ = &scroll;
    pageHeight_ = pageHeight;
    // The handlers capture this, so the connections are kept and dropped in OnDestroy.
    connections_.push_back(touch.FingerDown.Subscribe([this](const engine::Finger&) { Wake(); }));
    connections_.push_back(touch.KeyDown.Subscribe([this](const std::string& key) { Key(key); }));
}

void GalleryPage::OnDestroy() {
    connections_.clear();
}

void GalleryPage::Key(const std::string& key) {
    Wake();
    if (key == "Down" || key == "PageDown") ScrollTo(Scroll() + (key == "Down" ? 160.0f : 1600.0f));
    if (key == "Up" || key == "PageUp") ScrollTo(Scroll() - (key == "Up" ? 160.0f : 1600.0f));
    if (key == "Home") ScrollTo(0);
    if (key == "End") ScrollTo(MaxScroll());
}

float GalleryPage::Scroll() const {
    const engine::ui::RectTransform* content = scroll_ != nullptr ? scroll_->Content() : nullptr;
    // Content moves up as the page scrolls: an anchored y of -300 is a scroll of 300.
    return content != nullptr ? -content->AnchoredPosition().y : 0;
}

float GalleryPage::MaxScroll() const {
    // A page shorter than the view gives 0, which keeps the clamp range in ScrollTo valid.
    return std::max(0.0f, pageHeight_ - canvas_->Scaler().ReferenceSize().y);
}

void GalleryPage::ScrollTo(float y) {
    engine::ui::RectTransform* content = scroll_ != nullptr ? scroll_->Content() : nullptr;
    if (content == nullptr || std::isnan(y)) return;
    // Ends any glide first, or it would carry the page on from the new position.
    scroll_->StopMovement();
    content->SetAnchoredPosition(
        {content->AnchoredPosition().x, -std::clamp(y, 0.0f, MaxScroll())});
}

void GalleryPage::Wake() {
    idle_ = 0;
    if (asleep_) {
        asleep_ = false;
        Engine().GetTime().SetTimeScale(1);
    }
}

bool GalleryPage::IsAnimating() const {
    if (scroll_ != nullptr && IsMoving(*scroll_)) return true;
    return !asleep_;
}

void GalleryPage::Update() {
    // A finger held still is not idleness.
    if (touch_ != nullptr && touch_->FingerCount() > 0) {
        idle_ = 0;
        return;
    }
    // Unscaled time, so the clock does not depend on the time scale it controls.
    idle_ += Engine().GetTime().UnscaledDeltaTime();
    if (!asleep_ && idle_ >= kSleepAfter) {
        asleep_ = true;
        Engine().GetTime().SetTimeScale(0);
    }
}

}  // namespace zt::app::gallery
