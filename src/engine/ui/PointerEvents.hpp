#pragma once
// What the event system tells components about a pointer (a finger or the left
// mouse button), and the interfaces a component implements to be told. An event
// goes to the nearest component at or above the touched element that takes that
// kind of event; a component under a non-interactable canvas group is passed
// over (the event goes on to the next one above it).

#include <cstdint>

#include "engine/Handle.hpp"
#include "engine/math/Vec2.hpp"

namespace zt::engine {
class Node;
}

namespace zt::engine::ui {

class UiCanvas;

struct PointerEventData {
    std::int32_t pointerId = 0;
    Vec2 screenPosition;  // window pixels
    // Canvas units on the canvas the press began on (for hovering: the one hovered).
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;        // canvas units moved since the previous event
    Vec2 scrollDelta;  // wheel notches; y > 0 away from the user
    Handle<UiCanvas> canvas;
    Handle<Node> hit;       // topmost element under the pointer now
    Handle<Node> pressHit;  // what was under it when it went down
    bool dragging = false;
    bool eligibleForClick = false;
    // A handler may turn this off in OnInitializePotentialDrag: dragging then
    // starts with the first movement (sliders follow the finger at once).
    bool useDragThreshold = true;
    double pressTime = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Released over the element that took the press, without having started a drag
// that another element took.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
// At the press, to the component that would take a drag (stop inertia, and so on).
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
// Taking drags is what makes a component the drag target.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace zt::engine::ui
