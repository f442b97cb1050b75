#include "app/gallery/GalleryPage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/EngineLoop.hpp"

namespace zt::app::gallery {

using engine::Vec2;

void GalleryPage::Setup(engine::TouchInput& touch, engine::ui::UiCanvas& canvas,
                        engine::ui::RectTransform& content, float pageHeight) {
    touch_ = &touch;
    canvas_ = &canvas;
    content_ = &content;
    pageHeight_ = pageHeight;
    connections_.push_back(
        touch.FingerDown.Subscribe([this](const engine::Finger& f) { Down(f); }));
    connections_.push_back(
        touch.FingerUpdate.Subscribe([this](const engine::Finger& f) { Move(f); }));
    connections_.push_back(
        touch.FingerTap.Subscribe([this](const engine::Finger& f) { tapped_[f.index] = true; }));
    connections_.push_back(touch.FingerUp.Subscribe([this](const engine::Finger& f) {
        const bool tap = tapped_[f.index];
        tapped_.erase(f.index);
        Up(f, tap);
    }));
    connections_.push_back(touch.KeyDown.Subscribe([this](const std::string& key) {
        Wake();
        if (key == "Down" || key == "PageDown")
            ScrollTo(scroll_ + (key == "Down" ? 160.0f : 1600.0f));
        if (key == "Up" || key == "PageUp") ScrollTo(scroll_ - (key == "Up" ? 160.0f : 1600.0f));
        if (key == "Home") ScrollTo(0);
        if (key == "End") ScrollTo(MaxScroll());
    }));
    Apply();
}

void GalleryPage::OnDestroy() {
    connections_.clear();
}

Vec2 GalleryPage::ToCanvas(engine::Vec2 screen) const {
    return canvas_->ScreenToCanvas(screen);
}

float GalleryPage::MaxScroll() const {
    return std::max(0.0f, pageHeight_ - canvas_->Scaler().ReferenceSize().y);
}

void GalleryPage::ScrollTo(float y) {
    scroll_ = std::clamp(y, 0.0f, MaxScroll());
    velocity_ = 0;
    Apply();
}

void GalleryPage::Wake() {
    idle_ = 0;
    if (asleep_) {
        asleep_ = false;
        Engine().GetTime().SetTimeScale(1);
    }
}

bool GalleryPage::IsAnimating() const {
    if (dragging_ || std::fabs(velocity_) > 0.5f) return true;
    if (scroll_ < 0 || scroll_ > MaxScroll()) return true;
    for (const PointerTarget* t : targets_) {
        if (t->Animating()) return true;
    }
    return !asleep_;
}

void GalleryPage::Down(const engine::Finger& f) {
    Wake();
    const Vec2 p = ToCanvas(f.screenPosition);
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        engine::ui::RectTransform* rt = (*it)->TargetRect();
        if (rt == nullptr || !rt->GetNode().ActiveInHierarchy() || !rt->ContainsCanvasPoint(p))
            continue;
        if ((*it)->PointerDown(p)) {
            captured_[f.index] = *it;
            return;
        }
        break;
    }
    if (f.virtualFinger || dragging_) return;
    dragging_ = true;
    dragFinger_ = f.index;
    velocity_ = 0;
}

void GalleryPage::Move(const engine::Finger& f) {
    const Vec2 now = ToCanvas(f.screenPosition), before = ToCanvas(f.lastScreenPosition);
    if (auto it = captured_.find(f.index); it != captured_.end()) {
        it->second->PointerDrag(now, now - before);
        return;
    }
    if (!dragging_ || f.index != dragFinger_) return;
    const float dy = now.y - before.y;
    // Past an edge the page follows at a third of the finger's speed.
    const bool beyond = scroll_ < 0 || scroll_ > MaxScroll();
    scroll_ -= beyond ? dy / 3 : dy;
    const float dt = std::max(1e-3f, Engine().GetTime().UnscaledDeltaTime());
    velocity_ = velocity_ * 0.4f + (-dy / dt) * 0.6f;
    Apply();
}

void GalleryPage::Up(const engine::Finger& f, bool tap) {
    const Vec2 p = ToCanvas(f.screenPosition);
    if (auto it = captured_.find(f.index); it != captured_.end()) {
        PointerTarget* target = it->second;
        captured_.erase(it);
        target->PointerUp(p, tap);
        return;
    }
    if (f.index == dragFinger_) {
        dragging_ = false;
        dragFinger_ = -1;
        if (tap) velocity_ = 0;
    }
}

void GalleryPage::Update() {
    const float dt = Engine().GetTime().UnscaledDeltaTime();
    if (!dragging_ && captured_.empty()) {
        idle_ += dt;
        if (!asleep_ && idle_ >= kSleepAfter) {
            asleep_ = true;
            Engine().GetTime().SetTimeScale(0);
        }
    } else {
        idle_ = 0;
    }
    if (dragging_ || dt <= 0) return;
    const float max = MaxScroll();
    if (scroll_ < 0 || scroll_ > max) {
        // Soft edge: spring back to the end that was passed.
        const float target = scroll_ < 0 ? 0 : max;
        scroll_ = target + (scroll_ - target) * std::exp(-12 * dt);
        if (std::fabs(scroll_ - target) < 0.5f) scroll_ = target;
        velocity_ = 0;
        Apply();
    } else if (std::fabs(velocity_) > 0.5f) {
        scroll_ += velocity_ * dt;
        velocity_ *= std::exp(-3.5f * dt);
        if (std::fabs(velocity_) < 8) velocity_ = 0;
        Apply();
    }
}

void GalleryPage::Apply() {
    if (content_ != nullptr) content_->SetAnchoredPosition({0, -scroll_});
}

}  // namespace zt::app::gallery
