#pragma once
// Routes pointer and keyboard input to the UI elements of one engine's canvases.
//  - Raycasts go over the canvases from the highest sort order down and, inside
//    one, in reverse draw order: the topmost element under the point wins. Only
//    enabled graphics with RaycastTarget() count; a canvas group with
//    blocksRaycasts off hides its subtree; masks cut what lies outside them; the
//    letter-box bars are not part of any canvas.
//  - A press goes to the nearest PointerDownHandler at or above the hit element,
//    moves past the drag threshold start a drag on the nearest DragHandler (if
//    that is another component, the press target gets its pointer-up and loses
//    the click), and a release over the element that took the press is a click.
//  - "Over the interface" is a raycast hit: elements under a non-interactable
//    group count (they catch the touch, nothing reacts), elements under a group
//    that does not block raycasts do not. AttachTouch hands this test to the
//    gesture layer, so a tap on a button does not also turn a tile.
//  - Keys: the arrows move the focus to the nearest selectable in that direction
//    (the first arrow picks one), Return or Enter submits the focused one (a
//    click), Escape (or the Android back key) raises onBack.
// The right mouse button is left to camera gestures; a right click that does
// not move goes to the registry's right-click taker, if any.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Node.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/platform/InputSource.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace zt::engine {
class EngineLoop;
class TouchInput;
}  // namespace zt::engine

namespace zt::engine::ui {

class Graphic;
class RectTransform;
class Selectable;
class UiCanvas;

struct UiRaycastHit {
    Node* node = nullptr;  // null: nothing of the interface there
    Graphic* graphic = nullptr;
    UiCanvas* canvas = nullptr;
    Vec2 canvasPoint;
    bool interactable = true;  // no non-interactable group above it
    explicit operator bool() const { return node != nullptr; }
};

class EventSystem {
public:
    explicit EventSystem(EngineLoop& engine);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Pointers in order, then wheel events, then keys.
    void Process(const InputFrame& frame);
    void ProcessPointer(const PointerEvent& event);
    void ProcessWheel(const WheelEvent& event);
    void ProcessKey(std::string_view key, bool down = true);

    UiRaycastHit Raycast(Vec2 screen) const;
    bool IsPointerOverUi(Vec2 screen) const { return static_cast<bool>(Raycast(screen)); }
    // Installs IsPointerOverUi as the gesture layer's over-the-interface test.
    // Either may be destroyed first: once this object is gone the test says no.
    void AttachTouch(TouchInput& touch);
    static void DetachTouch(TouchInput& touch);

    // Canvas units a press must travel before it becomes a drag.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float units) { dragThreshold_ = units; }

    Selectable* Selected() const;
    void SetSelected(Selectable* selectable);
    bool IsPointerDown(std::int32_t pointerId) const;

    Event<> onBack;

    // The component at or above `from` that takes events of kind H: active,
    // enabled, and not under a non-interactable canvas group. Null if none.
    template <typename H>
    static H* FindHandler(Node* from, Component** owner = nullptr);
    static bool IsCanvasRoot(const Node& node);
    // Hands an event to the handler at or above `target`, as if the pointer had
    // hit it (a larger hit area forwarding to its button). False if none took it.
    static bool SendPointerDown(Node& target, PointerEventData& data);
    static bool SendPointerUp(Node& target, PointerEventData& data);
    static bool SendPointerClick(Node& target, PointerEventData& data);

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        Handle<Component> press, drag, enter;
    };
    Pointer& PointerFor(std::int32_t id);
    Pointer* FindPointer(std::int32_t id);
    void Down(Pointer& p, const PointerEvent& e);
    void Move(Pointer& p, const PointerEvent& e);
    void Release(Pointer& p, const PointerEvent& e, bool cancelled);
    void UpdatePosition(Pointer& p, Vec2 screen, const UiRaycastHit& hit);
    void UpdateEnter(Pointer& p, Node* hit);
    void Navigate(int direction);
    bool InReach(Selectable& s) const;
    static bool RaycastElement(RectTransform& rt, RectTransform* parent,
                               const Affine2D& parentWorld, Vec2 point, bool interactable,
                               UiRaycastHit& hit);
    static bool RaycastChildren(Node& node, RectTransform* parent, const Affine2D& parentWorld,
                                Vec2 point, bool interactable, UiRaycastHit& hit);

    EngineLoop& engine_;
    std::shared_ptr<EventSystem*> self_;
    mutable std::vector<UiCanvas*> canvases_;
    std::vector<Pointer> pointers_;
    Handle<Selectable> selected_;
    float dragThreshold_ = 12;
    std::optional<Vec2> rightPress_;  // where the right button went down
};

template <typename H>
H* EventSystem::FindHandler(Node* from, Component** owner) {
    for (Node* n = from; n != nullptr; n = n->Parent()) {
        for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
            Component& c = n->ComponentAt(i);
            if (!c.IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(&c)) {
                if (!CanvasGroup::InteractableInHierarchy(*n)) break;
                if (owner != nullptr) *owner = &c;
                return h;
            }
        }
        if (IsCanvasRoot(*n)) break;
    }
    return nullptr;
}

}  // namespace zt::engine::ui
