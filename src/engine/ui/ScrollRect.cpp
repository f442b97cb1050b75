/*
 * Scrolls a content element inside a viewport by changing nothing but its anchored position. Drag
 * and wheel handlers place the content directly, while LateUpdate runs once a frame for the spring
 * back from an edge, the glide after a drag, the clamping and the snapping. ComputeBounds first
 * expresses both boxes in the viewport's space, and Offset then tells how far a planned move would
 * leave a gap at an edge. OnBeginDrag must have succeeded before OnDrag has any effect.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui {

namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float MinOf(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float SizeOf(const Rect& r, int axis) {
    return axis == 0 ? r.w : r.h;
}

// Past an edge the content gives way less the further it is pulled.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows with the pull but stays below viewSize. A pull of 100 in a view of 500
    // gives k = 1 - 1 / 1.11, about 0.099, so the content gives way by about 49.5.
    const float k = 1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that takes about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The lower limit keeps the division below finite when a smooth time of zero is set.
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0) return current;
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    content_ = Handle<RectTransform>(content);
    // Otherwise the next drag would measure its speed from the old content's position.
    havePrevious_ = false;
}

RectTransform* ScrollRect::Viewport() {
    // An empty or expired handle falls back to this element's own rectangle, so a viewport is
    // optional.
    if (RectTransform* v = viewport_.Get()) return v;
    return &GetRectTransform();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = Handle<RectTransform>(viewport);
}

void ScrollRect::StopMovement() {
    velocity_ = {};
    snapVelocity_ = {};
    snappingNow_ = false;
}

bool ScrollRect::ComputeBounds(Bounds& b) {
    RectTransform* content = content_.Get();
    if (content == nullptr) return false;
    RectTransform* viewport = Viewport();
    b.view = viewport->GetRect();
    Affine2D toView = content->LocalMatrix();
    // Content directly below the viewport needs only its own matrix. Otherwise the way goes
    // through canvas space, which fails if the viewport is squashed flat; callers then leave the
    // content where it is.
    if (content->ParentRect() != viewport) {
        Affine2D inverse;
        if (!Invert(viewport->CanvasMatrix(), inverse)) return false;
        toView = inverse * content->CanvasMatrix();
    }
    b.content = TransformedBounds(toView, content->GetRect());
    // Content smaller than the view sits where its pivot puts it.
    const Vec2 pivot = content->Pivot();
    // The box is widened to the view, so there is nothing to scroll on that axis. Content 300 wide
    // in a view of 500 with pivot 0.5 gets its box moved 100 to the left; lining that box up with
    // the view leaves the content centred.
    if (b.content.w < b.view.w) {
        b.content.x -= (b.view.w - b.content.w) * pivot.x;
        b.content.w = b.view.w;
    }
    if (b.content.h < b.view.h) {
        b.content.y -= (b.view.h - b.content.h) * pivot.y;
        b.content.h = b.view.h;
    }
    return true;
}

Vec2 ScrollRect::Offset(const Bounds& b, Vec2 delta) const {
    Vec2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        if (movementType == MovementType::Unrestricted) continue;
        // The result is the correction to add to `delta`. With a view from 0 to 500 and content
        // that would lie from -400 to 400, the end is 100 short, so the answer is +100. As
        // ComputeBounds makes the content at least as long as the view, closing one gap cannot
        // open another.
        const float min = MinOf(b.content, axis) + At(delta, axis);
        const float max = min + SizeOf(b.content, axis);
        const float viewMin = MinOf(b.view, axis);
        const float viewMax = viewMin + SizeOf(b.view, axis);
        if (min > viewMin)
            At(offset, axis) = viewMin - min;
        else if (max < viewMax)
            At(offset, axis) = viewMax - max;
    }
    return offset;
}

void ScrollRect::SetPosition(Vec2 position) {
    RectTransform* content = content_.Get();
    if (content == nullptr) return;
    Vec2 p = content->AnchoredPosition();
    // An axis that does not scroll keeps its current value, whatever the caller passes.
    if (horizontal) p.x = position.x;
    if (vertical) p.y = position.y;
    content->SetAnchoredPosition(p);
}

bool ScrollRect::LocalPoint(const PointerEventData& data, Vec2& out) {
    return Viewport()->CanvasToLocal(data.position, out);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Pressing on gliding content stops it at once, before it is known whether a drag follows.
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* content = content_.Get();
    // From where the finger went down: the content stays under it, the slop of
    // the drag threshold included.
    if (content == nullptr || !Viewport()->CanvasToLocal(data.pressPosition, pointerStart_)) return;
    contentStart_ = content->AnchoredPosition();
    dragging_ = true;
    snappingNow_ = false;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* content = content_.Get();
    Vec2 point;
    Bounds b;
    if (!dragging_ || content == nullptr || !LocalPoint(data, point) || !ComputeBounds(b)) return;
    // The position is worked out from the start of the drag on each event, not added up, so
    // resistance at an edge leaves no lasting shift between finger and content.
    Vec2 position = contentStart_ + (point - pointerStart_);
    const Vec2 current = content->AnchoredPosition();
    const Vec2 offset = Offset(b, position - current);
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        // The content was just put back on the edge; this lets it out again by the softened
        // amount. A pull 100 past the start of a view of 500 ends about 49.5 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b.view.w);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b.view.h);
    }
    SetPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept on purpose: LateUpdate glides on from it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* content = content_.Get();
    Bounds b;
    if (content == nullptr || !ComputeBounds(b)) return;
    // One wheel axis: it scrolls whichever way the rect moves (vertical first).
    const float notches = data.scrollDelta.y != 0 ? data.scrollDelta.y : data.scrollDelta.x;
    Vec2 delta;
    if (vertical)
        delta.y = notches * scrollSensitivity;
    else if (horizontal)
        delta.x = notches * scrollSensitivity;
    // The wheel stops at the ends instead of bouncing.
    if (movementType != MovementType::Unrestricted) delta = delta + Offset(b, delta);
    // Without this a glide or spring still under way would carry the content on after the wheel
    // step.
    StopMovement();
    SetPosition(content->AnchoredPosition() + delta);
    Report();
}

bool ScrollRect::SnapTarget(const Bounds& b, Vec2& target) {
    RectTransform* content = content_.Get();
    if (content == nullptr) return false;
    const Affine2D contentToView = content->LocalMatrix();
    Node& node = content->GetNode();
    bool found = false;
    float bestDistance = 0;
    Vec2 bestShift;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        auto* item = child.GetComponent<RectTransform>();
        if (item == nullptr) continue;
        const Rect box = TransformedBounds(contentToView * item->LocalMatrix(), item->GetRect());
        Vec2 shift;
        if (snapAlign == SnapAlign::Start) {
            shift = {b.view.x - box.x, b.view.y - box.y};
        } else {
            shift = b.view.Center() - box.Center();
        }
        // Locked axes are cleared before the distance is taken, so they do not affect which item
        // counts as nearest.
        if (!horizontal) shift.x = 0;
        if (!vertical) shift.y = 0;
        // Aim at where the content may rest: the ends clamp the shift.
        shift = shift + Offset(b, shift);
        const float distance = Length(shift);
        // Near an end several items can be clamped to the same shift; the strict comparison then
        // keeps the first child.
        if (!found || distance < bestDistance) {
            found = true;
            bestDistance = distance;
            bestShift = shift;
        }
    }
    if (!found) return false;
    target = content->AnchoredPosition() + bestShift;
    return true;
}

void ScrollRect::ScrollTo(RectTransform& item, SnapAlign align) {
    RectTransform* content = content_.Get();
    Bounds b;
    if (content == nullptr || !ComputeBounds(b)) return;
    Affine2D inverse;
    if (!Invert(Viewport()->CanvasMatrix(), inverse)) return;
    // Going through canvas space lets the item sit at any depth below the content.
    const Rect box = TransformedBounds(inverse * item.CanvasMatrix(), item.GetRect());
    Vec2 shift = align == SnapAlign::Start ? Vec2{b.view.x - box.x, b.view.y - box.y}
                                           : b.view.Center() - box.Center();
    if (!horizontal) shift.x = 0;
    if (!vertical) shift.y = 0;
    // An item near the end may not reach the asked alignment, because the content stops at its
    // edge. The jump is immediate, without animation.
    shift = shift + Offset(b, shift);
    StopMovement();
    SetPosition(content->AnchoredPosition() + shift);
    Report();
}

Vec2 ScrollRect::NormalizedPosition() {
    Bounds b;
    if (!ComputeBounds(b)) return {};
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = SizeOf(b.content, axis) - SizeOf(b.view, axis);
        if (range <= 0) continue;
        // The start is 0 and the end is 1: content 800 long at -150 in a view of 500 at 0 gives
        // 150 / 300 = 0.5. While stretched past an edge the value lies outside that range.
        At(out, axis) = (MinOf(b.view, axis) - MinOf(b.content, axis)) / range;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* content = content_.Get();
    Bounds b;
    if (content == nullptr || !ComputeBounds(b) || !IsFinite(position)) return;
    Vec2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = SizeOf(b.content, axis) - SizeOf(b.view, axis);
        if (range <= 0) continue;
        // The inverse of NormalizedPosition: 0.5 with a range of 300 asks for the content to start
        // 150 before the view. Values outside 0..1 are not limited here.
        const float wanted = MinOf(b.view, axis) - At(position, axis) * range;
        At(delta, axis) = wanted - MinOf(b.content, axis);
    }
    StopMovement();
    SetPosition(content->AnchoredPosition() + delta);
    Report();
}

void ScrollRect::Report() {
    const Vec2 now = NormalizedPosition();
    if (now == lastReported_) return;
    // Stored before the listeners run, so one that scrolls again from inside the callback is
    // compared with the new value.
    lastReported_ = now;
    onValueChanged.Invoke(now);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    Bounds b;
    if (content == nullptr || !ComputeBounds(b)) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = Engine().GetTime().UnscaledDeltaTime();
    const Vec2 current = content->AnchoredPosition();
    Vec2 position = current;
    const Vec2 offset = Offset(b, {});
    // During a drag OnDrag alone places the content. The bounds are measured once per frame, and
    // the steps below test a planned position by passing its distance from `current` to Offset.
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        for (int axis = 0; axis < 2; ++axis) {
            if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
                At(velocity_, axis) = 0;
                continue;
            }
            float& v = At(velocity_, axis);
            float& p = At(position, axis);
            const float off = At(offset, axis);
            if (movementType == MovementType::Elastic && off != 0) {
                p = SmoothDamp(p, p + off, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
                // Within half a unit: rest exactly on the edge instead of creeping.
                if (std::fabs(At(Offset(b, position - current), axis)) < 0.5f) {
                    p += At(Offset(b, position - current), axis);
                    v = 0;
                }
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, half a second leaves half the speed.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // A glide step may have gone past an edge; this takes the excess back before the position
        // is applied.
        if (movementType == MovementType::Clamped)
            position = position + Offset(b, position - current);
    }
    // Slow and inside the edges: settle on the nearest item.
    if (snapping && !dragging_ && Length(velocity_) < snapVelocity && offset.x == 0 &&
        offset.y == 0) {
        Vec2 target;
        if (SnapTarget(b, target)) {
            // Snapping takes over from the glide: it starts from `current`, replaces the position
            // found above and uses a velocity of its own.
            velocity_ = {};
            if (Length(target - current) < 0.5f) {
                position = target;
                snappingNow_ = false;
                snapVelocity_ = {};
            } else {
                snappingNow_ = true;
                position.x = SmoothDamp(current.x, target.x, snapVelocity_.x, snapTime, dt);
                position.y = SmoothDamp(current.y, target.y, snapVelocity_.y, snapTime, dt);
            }
        }
    }
    if (!(position == current)) SetPosition(position);
    if (dragging_ && inertia && dt > 0 && havePrevious_) {
        const Vec2 fresh = (content->AnchoredPosition() - previousPosition_) / dt;
        // Blending evens out jumpy input: at 60 frames a second each frame counts for about a
        // sixth, and from 0.1 s upwards the new value is taken whole. Holding the finger still
        // before letting go lets the speed die down, so no glide follows.
        velocity_ = Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    // Recorded on frames without a drag too, so that the first frame of a drag has a recent
    // position to measure from.
    previousPosition_ = content->AnchoredPosition();
    havePrevious_ = true;
    Report();
}

}  // namespace zt::engine::ui
