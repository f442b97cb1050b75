#pragma once
// Scrolls a content element inside a viewport (the scroll rect's own element
// unless set; give it a RectMask to clip). The content must be a direct child of
// the viewport; scrolling moves its anchored position.
//  - Dragging moves the content with the finger; past an edge an Elastic rect
//    gives way less and less (rubber band), a Clamped one stops.
//  - Released, it glides on (inertia, slowing by decelerationRate per second)
//    and an Elastic rect springs back within about `elasticity` seconds.
//  - With snapping, once it has slowed down it settles on the nearest item (a
//    child of the content) aligned with the viewport's start or centre.
//  - The wheel scrolls by scrollSensitivity units a notch.
// All of it runs on real time. Normalized positions go from 0 at the start
// (top, left) to 1 at the end (bottom, right); onValueChanged reports them.

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBehaviour.hpp"

namespace zt::engine::ui {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
enum class SnapAlign { Start = 0, Center = 1 };

class ScrollRect : public UiBehaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* Viewport();
    void SetViewport(RectTransform* viewport);

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, about
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 60;     // canvas units per wheel notch
    bool snapping = false;
    SnapAlign snapAlign = SnapAlign::Start;
    float snapVelocity = 150;  // below this speed the snap takes over
    float snapTime = 0.12f;    // seconds, about

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement();
    bool IsDragging() const { return dragging_; }
    bool IsSnapping() const { return snappingNow_; }

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    // Moves the content so that the item's start (or centre) meets the viewport's.
    void ScrollTo(RectTransform& item, SnapAlign align = SnapAlign::Start);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    Event<Vec2> onValueChanged;

protected:
    void LateUpdate() override;

private:
    struct Bounds {
        Rect view;     // viewport's rectangle, in its own space
        Rect content;  // content's box in viewport space, grown to the view's size
    };
    bool ComputeBounds(Bounds& b);
    // How far the content must move to be back inside (0 when it is).
    Vec2 Offset(const Bounds& b, Vec2 delta) const;
    void SetPosition(Vec2 position);
    bool LocalPoint(const PointerEventData& data, Vec2& out);
    bool SnapTarget(const Bounds& b, Vec2& target);
    void Report();

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    Vec2 velocity_;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previousPosition_;
    Vec2 snapVelocity_;
    Vec2 lastReported_{-1, -1};
    bool dragging_ = false;
    bool snappingNow_ = false;
    bool havePrevious_ = false;
};

}  // namespace zt::engine::ui
