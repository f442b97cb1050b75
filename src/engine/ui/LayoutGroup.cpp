/*
 * Places the active children of an element one after another along an axis by writing their
 * anchors, sizes and anchored positions. The setters just request a new pass through SetDirty;
 * RectTransform asks NeedsArrange once the element's own rectangle is known, then calls Arrange.
 * Children are settled during that pass, so the notices they send back arrive while arranging_ is
 * set and are dropped.
 */
#include "engine/ui/LayoutGroup.hpp"

#include <cmath>

#include "engine/Node.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui {

void LayoutGroup::SetAxis(Axis axis) {
    axis_ = axis;
    SetDirty();
}

void LayoutGroup::SetPadding(LayoutPadding padding) {
    padding_ = padding;
    SetDirty();
}

void LayoutGroup::SetSpacing(float spacing) {
    if (!std::isfinite(spacing)) return;
    spacing_ = spacing;
    SetDirty();
}

void LayoutGroup::SetControlChildCross(bool on) {
    controlCross_ = on;
    SetDirty();
}

void LayoutGroup::SetCrossAlign(LayoutAlign align) {
    crossAlign_ = align;
    SetDirty();
}

void LayoutGroup::SetFitContent(bool on) {
    fitContent_ = on;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    // Children resized by this very arrangement need no second pass.
    if (arranging_) return;
    // Repeated requests before the next pass add nothing, so the UI is marked changed only on the
    // first.
    if (!dirty_) MarkUiChanged(*this);
    dirty_ = true;
}

// The stamp moves when the element's own rectangle changes, not when the element is merely
// shifted, so scrolling this element does not bring a new pass.
bool LayoutGroup::NeedsArrange(std::uint32_t ownRectStamp) const {
    return dirty_ || ownRectStamp != stampSeen_;
}

void LayoutGroup::Arrange(RectTransform& self) {
    arranging_ = true;
    ++arrangeCount_;
    const bool vertical = axis_ == Axis::Vertical;
    const Rect own = self.rect_;
    const float crossInner =
        vertical ? own.w - padding_.left - padding_.right : own.h - padding_.top - padding_.bottom;
    float cursor = vertical ? padding_.top : padding_.left;
    bool first = true;
    Node& node = self.GetNode();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& childNode = node.Child(i);
        if (!childNode.ActiveSelf()) continue;
        auto* child = childNode.GetComponent<RectTransform>();
        if (child == nullptr) continue;
        if (!first) cursor += spacing_;
        first = false;

        // With both anchors on one point a child's size equals its sizeDelta_, which is why that
        // can be read as its length below.
        child->SetAnchors({0, 0}, {0, 0});
        Vec2 size = child->sizeDelta_;
        if (controlCross_) {
            if (vertical)
                size.x = crossInner;
            else
                size.y = crossInner;
        }
        child->SetSizeDelta(size);
        const float along = vertical ? size.y : size.x;
        const float cross = vertical ? size.x : size.y;
        float crossStart = vertical ? padding_.left : padding_.top;
        if (!controlCross_) {
            // An own width of 200 with 10 of padding on each side leaves 180: a child 100 wide
            // starts at 50 when centred and at 90 when aligned to the end.
            if (crossAlign_ == LayoutAlign::Center) crossStart += (crossInner - cross) * 0.5f;
            if (crossAlign_ == LayoutAlign::End) crossStart += crossInner - cross;
        }
        // Slot corner relative to the element's top-left; the anchor sits there too.
        const Vec2 corner = vertical ? Vec2{crossStart, cursor} : Vec2{cursor, crossStart};
        // An anchored position places the pivot, not the corner: a child 40 long with pivot 0.5,
        // in a slot starting at 10, gets 30.
        child->SetAnchoredPosition(
            {corner.x + child->pivot_.x * size.x, corner.y + child->pivot_.y * size.y});
        // Settle the child now, so its resize notice lands while arranging.
        child->EnsureLayoutWith(&self);
        cursor += along;
    }
    // Padding of 10 at both ends, spacing 5 and children of 40 and 60 make 10 + 40 + 5 + 60 + 10 =
    // 125.
    cursor += vertical ? padding_.bottom : padding_.right;
    if (fitContent_) self.SetSizeWithCurrentAnchors(axis_, cursor);
    dirty_ = false;
    arranging_ = false;
    // The own rectangle as arranged for (fitting may change it once more).
    stampSeen_ = self.rectStamp_;
}

}  // namespace zt::engine::ui
