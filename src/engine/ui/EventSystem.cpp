/*
 * Turns a frame's pointer, wheel, text and key events into calls on the components of the
 * interface. Process is the way in. Wheel events and pointer events other than the right button's
 * go through Raycast, which finds the front element under a point, and the handlers found for that
 * element get the calls. A pointer id keeps one record in pointers_ from Down through Move to
 * Release, with its press, drag and hover targets held as handles. Keys act on selected_ instead,
 * but use the same raycast to pass over covered controls.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/EngineLoop.hpp"
#include "engine/input/Touch.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui {

namespace {
// Finger id that marks right-button events. ProcessPointer handles them apart, so they get no
// entry in pointers_ and do not press, hover or drag.
constexpr std::int32_t kRightMouse = 100;

// Handler interfaces are separate bases of a component, so the dynamic_cast goes sideways from
// Component to H. A target that lacks the interface is skipped silently.
template <typename H, typename Fn>
void Send(Component* target, Fn&& fn) {
    if (target == nullptr) return;
    if (auto* h = dynamic_cast<H*>(target)) fn(*h);
}
}  // namespace

EventSystem::EventSystem(EngineLoop& engine)
    : engine_(engine), self_(std::make_shared<EventSystem*>(this)) {}

EventSystem::~EventSystem() {
    // The gesture layer may outlive this object (or go first): its test holds
    // only this cell, which reads null from now on.
    *self_ = nullptr;
}

bool EventSystem::IsCanvasRoot(const Node& node) {
    const auto* rt = node.GetComponent<RectTransform>();
    return rt != nullptr && rt->IsRoot();
}

void EventSystem::AttachTouch(TouchInput& touch) {
    // Captured by copy, so the cell lives as long as the test does.
    std::shared_ptr<EventSystem*> self = self_;
    touch.SetOverGuiTest(
        [self](Vec2 p) { return *self != nullptr && (*self)->IsPointerOverUi(p); });
}

void EventSystem::DetachTouch(TouchInput& touch) {
    touch.SetOverGuiTest({});
}

Selectable* EventSystem::Selected() const {
    return selected_.Get();
}

// The old control is told first. selected_ changes before the new one is told, so Selected()
// already names it during that call.
void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* old = selected_.Get();
    if (old == selectable) return;
    if (old != nullptr) old->SetSelectedState(false);
    selected_ = Handle<Selectable>(selectable);
    if (selectable != nullptr) selectable->SetSelectedState(true);
}

bool EventSystem::IsPointerDown(std::int32_t pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.data.pointerId == pointerId) return p.down;
    }
    return false;
}

// --- raycasts -------------------------------------------------------------------

UiRaycastHit EventSystem::Raycast(Vec2 screen) const {
    UiRaycastHit hit;
    // Without this a NaN or infinite coordinate would reach the matrices and rectangles below.
    if (!IsFinite(screen)) return hit;
    UiCanvas::CanvasesOf(engine_, canvases_);
    // Last canvas in the list first, and the first hit ends the search, so a later canvas covers
    // an earlier one.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        UiCanvas& canvas = **it;
        // A point in the letterbox bars is off the canvas and falls through to the next one.
        if (!canvas.RaycastsEnabled() || !canvas.Scaler().ContainsScreenPoint(screen)) continue;
        const Vec2 point = canvas.ScreenToCanvas(screen);
        if (RaycastElement(canvas.Root(), nullptr, Affine2D{}, point, true, hit)) {
            hit.canvas = &canvas;
            hit.canvasPoint = point;
            return hit;
        }
    }
    return UiRaycastHit{};
}

// Tries the children last to first, so a later sibling wins over an earlier one where they
// overlap. A child without a RectTransform is transparent to the search: its own children are
// tried with the same parent and matrix.
bool EventSystem::RaycastChildren(Node& node, RectTransform* parent, const Affine2D& parentWorld,
                                  Vec2 point, bool interactable, UiRaycastHit& hit) {
    auto visit = [&](Node& child, RectTransform* rt) {
        if (!child.ActiveInHierarchy()) return false;
        if (rt != nullptr) {
            // A nested canvas root is skipped here because Raycast visits the canvases one by one
            // from its own list.
            return !rt->IsRoot() &&
                   RaycastElement(*rt, parent, parentWorld, point, interactable, hit);
        }
        return RaycastChildren(child, parent, parentWorld, point, interactable, hit);
    };
    // The slots belong to the parent element's own node. Below a plain node in between they would
    // be the wrong children, so that case walks the node itself.
    if (parent != nullptr && &parent->GetNode() == &node) {
        const auto& slots = parent->ChildSlots();
        for (std::size_t i = slots.size(); i-- > 0;) {
            if (visit(*slots[i].node, slots[i].rect.Get())) return true;
        }
        return false;
    }
    for (std::size_t i = node.ChildCount(); i-- > 0;) {
        Node& child = node.Child(i);
        if (visit(child, child.GetComponent<RectTransform>())) return true;
    }
    return false;
}

// Searches one element and its subtree, front to back: children first, then its own graphics from
// last to first. The first graphic that accepts the point fills `hit`. A non-interactable group
// does not stop the search; it only marks the hit, so the element still catches the pointer.
bool EventSystem::RaycastElement(RectTransform& rt, RectTransform* parent,
                                 const Affine2D& parentWorld, Vec2 point, bool interactable,
                                 UiRaycastHit& hit) {
    // Has to come before the matrix and rect_ are read, as both depend on the layout.
    rt.EnsureLayoutWith(parent);
    const Affine2D world = parentWorld * rt.MatrixUnchecked();
    if (CanvasGroup* group = rt.Group(); group != nullptr && group->Enabled()) {
        // Drops the whole subtree, whatever the groups inside it say. The flag is read on every
        // raycast, so SetBlocksRaycasts has no one to notify.
        if (!group->BlocksRaycasts()) return false;
        interactable = interactable && group->Interactable();
    }
    Affine2D inverse;
    const bool invertible = Invert(world, inverse);
    // The point is moved into the element's own space, where rect_ lies: for an element merely
    // shifted by (100, 50), the canvas point (130, 70) becomes (30, 20).
    const Vec2 local = invertible ? Apply(inverse, point) : Vec2{};
    const Rect rect = rt.rect_;
    RectMask* mask = rt.Mask();
    // Clipping hides only the children; the element's own graphics are still tested below. With no
    // inverse the point cannot be placed inside the mask, so it counts as outside.
    const bool clipped =
        mask != nullptr && mask->Enabled() && (!invertible || !rect.Contains(local));
    if (!clipped && RaycastChildren(rt.GetNode(), &rt, world, point, interactable, hit))
        return true;
    if (!invertible) return false;
    const auto& graphics = rt.Graphics();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->Enabled() || !g->RaycastTarget() || !g->HitTest(local, rect)) continue;
        hit.node = &rt.GetNode();
        hit.graphic = g;
        hit.interactable = interactable;
        return true;
    }
    return false;
}

// The result of this and the next two says whether a handler was found, not what it did with the
// event.
bool EventSystem::SendPointerDown(Node& target, PointerEventData& data) {
    auto* h = FindHandler<PointerDownHandler>(&target);
    if (h != nullptr) h->OnPointerDown(data);
    return h != nullptr;
}

bool EventSystem::SendPointerUp(Node& target, PointerEventData& data) {
    auto* h = FindHandler<PointerUpHandler>(&target);
    if (h != nullptr) h->OnPointerUp(data);
    return h != nullptr;
}

bool EventSystem::SendPointerClick(Node& target, PointerEventData& data) {
    auto* h = FindHandler<PointerClickHandler>(&target);
    if (h != nullptr) h->OnPointerClick(data);
    return h != nullptr;
}

// --- pointers -------------------------------------------------------------------

EventSystem::Pointer* EventSystem::FindPointer(std::int32_t id) {
    for (Pointer& p : pointers_) {
        if (p.data.pointerId == id) return &p;
    }
    return nullptr;
}

// Release leaves the entry in place, so the id finds its last position again and the delta of the
// next Move counts from there.
EventSystem::Pointer& EventSystem::PointerFor(std::int32_t id) {
    if (Pointer* p = FindPointer(id)) return *p;
    pointers_.push_back({});
    pointers_.back().data.pointerId = id;
    return pointers_.back();
}

// Pointers go before keys, so a press that clears the selection takes effect before an arrow or
// Return of the same frame.
void EventSystem::Process(const InputFrame& frame) {
    for (const PointerEvent& e : frame.pointers) ProcessPointer(e);
    for (const WheelEvent& w : frame.wheel) ProcessWheel(w);
    // Typed before the keys of the same frame: "ab" then Backspace leaves "a".
    if (!frame.text.empty()) {
        // The taker is copied, so it may be replaced during its own call without destroying the
        // function that is running.
        if (const auto taker = engine_.Ui().textTaker) taker(frame.text);
    }
    for (const KeyEvent& k : frame.keys) ProcessKey(k.key, k.down);
}

void EventSystem::ProcessPointer(const PointerEvent& e) {
    if (e.finger == kRightMouse) {
        if (e.kind == PointerEvent::Kind::Down) rightPress_ = Vec2{e.x, e.y};
        if (e.kind == PointerEvent::Kind::Up && rightPress_) {
            const Vec2 moved = Vec2{e.x, e.y} - *rightPress_;
            const auto taker = engine_.Ui().rightClickTaker;
            // Compares squares to avoid a root. With a threshold of 10, a shift of (6, 8) gives
            // 100 and still counts as a click; (8, 8) gives 128 and does not.
            if (taker && moved.x * moved.x + moved.y * moved.y <= dragThreshold_ * dragThreshold_)
                taker(e.x, e.y);
        }
        if (e.kind != PointerEvent::Kind::Down) rightPress_.reset();
        return;
    }
    Pointer& p = PointerFor(e.finger);
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            Down(p, e);
            break;
        case PointerEvent::Kind::Move:
            Move(p, e);
            break;
        case PointerEvent::Kind::Up:
            Release(p, e, false);
            break;
        case PointerEvent::Kind::Cancel:
            Release(p, e, true);
            break;
    }
}

// Picks the canvas whose units the positions use: the pressed one while down, else the one hit,
// else the last in the list. With no canvas at all the position stays in screen pixels.
void EventSystem::UpdatePosition(Pointer& p, Vec2 screen, const UiRaycastHit& hit) {
    PointerEventData& d = p.data;
    d.screenPosition = screen;
    // A press keeps to its canvas, so drags read in one set of units throughout.
    UiCanvas* canvas = p.down ? d.canvas.Get() : nullptr;
    if (canvas == nullptr) canvas = hit.canvas;
    if (canvas == nullptr) {
        const std::vector<UiCanvas*> all = UiCanvas::CanvasesOf(engine_);
        if (!all.empty()) canvas = all.back();
    }
    const Vec2 position = canvas != nullptr ? canvas->ScreenToCanvas(screen) : screen;
    // Taken before position is overwritten. A canvas with no room gives NaN, and the test keeps
    // that out of the delta, also on the first event after it.
    d.delta = IsFinite(position) && IsFinite(d.position) ? position - d.position : Vec2{};
    d.position = position;
    if (!p.down) d.canvas = Handle<UiCanvas>(canvas);
    d.hit = Handle<Node>(hit.node);
}

// Compares the component that handles the enter, not the node hit, so moving between two nodes
// with the same handler sends nothing. p.enter is updated before the calls, and the exit goes out
// before the enter.
void EventSystem::UpdateEnter(Pointer& p, Node* hit) {
    Component* owner = nullptr;
    if (hit != nullptr) FindHandler<PointerEnterHandler>(hit, &owner);
    Component* old = p.enter.Get();
    if (owner == old) return;
    p.enter = Handle<Component>(owner);
    Send<PointerExitHandler>(old, [&](PointerExitHandler& h) { h.OnPointerExit(p.data); });
    Send<PointerEnterHandler>(owner, [&](PointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::Down(Pointer& p, const PointerEvent& e) {
    if (p.down) Release(p, e, true);  // a second down without an up: start over
    const Vec2 screen{e.x, e.y};
    const UiRaycastHit hit = Raycast(screen);
    PointerEventData& d = p.data;
    const std::int32_t id = d.pointerId;
    // Clears what the previous press left behind; only the id carries over.
    d = PointerEventData{};
    d.pointerId = id;
    d.canvas = Handle<UiCanvas>(hit.canvas);
    d.position = {};
    UpdatePosition(p, screen, hit);
    // position was just reset, so UpdatePosition measured from the origin: a press at (300, 400)
    // would otherwise report that as its movement.
    d.delta = {};
    d.pressPosition = d.position;
    d.pressHit = Handle<Node>(hit.node);
    d.pressTime = e.time;
    d.eligibleForClick = true;
    // Set after UpdatePosition, which stores d.canvas only while the pointer is up. A press that
    // hits nothing thus keeps the fallback canvas for its moves.
    p.down = true;
    // A touch by pointer leaves keyboard focus behind.
    SetSelected(nullptr);
    UpdateEnter(p, hit.node);
    if (hit.node == nullptr) return;

    Component* press = nullptr;
    if (auto* h = FindHandler<PointerDownHandler>(hit.node, &press)) h->OnPointerDown(d);
    // A control that handles only clicks becomes the press target too; without one, Release would
    // send no click.
    if (press == nullptr) FindHandler<PointerClickHandler>(hit.node, &press);
    p.press = Handle<Component>(press);
    Component* drag = nullptr;
    // The drag target is settled at the press and keeps the drag even when the pointer leaves it.
    FindHandler<DragHandler>(hit.node, &drag);
    p.drag = Handle<Component>(drag);
    Send<InitializePotentialDragHandler>(
        drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Runs for a raised pointer too, which is how hovering works; everything past the down test
// belongs to a press.
void EventSystem::Move(Pointer& p, const PointerEvent& e) {
    const Vec2 screen{e.x, e.y};
    const UiRaycastHit hit = Raycast(screen);
    UpdatePosition(p, screen, hit);
    UpdateEnter(p, hit.node);
    if (!p.down) return;
    PointerEventData& d = p.data;
    Component* drag = p.drag.Get();
    if (!d.dragging && drag != nullptr) {
        // Both positions are in canvas units: at a scale factor of 0.5, a move of 5 window pixels
        // counts as 10.
        const float moved = Length(d.position - d.pressPosition);
        // With useDragThreshold off, the first Move starts the drag, however short it is.
        if (!d.useDragThreshold || moved >= dragThreshold_) {
            d.dragging = true;
            Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
            Component* press = p.press.Get();
            // The drag takes the press away from another component, which gets its pointer up now
            // and no click later. A component that is both keeps the press and may still be
            // clicked on release.
            if (press != nullptr && press != drag) {
                Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
                d.eligibleForClick = false;
                p.press.Reset();
            }
        }
    }
    // The Move that begins a drag also delivers its first OnDrag. The handle is read again because
    // OnBeginDrag has run in between.
    if (d.dragging) Send<DragHandler>(p.drag.Get(), [&](DragHandler& h) { h.OnDrag(d); });
}

// Sends pointer up, then click, then end of drag. A cancel leaves out only the click, so whatever
// was pressed or dragged is still told that it ended.
void EventSystem::Release(Pointer& p, const PointerEvent& e, bool cancelled) {
    if (!p.down) return;
    const Vec2 screen{e.x, e.y};
    const UiRaycastHit hit = Raycast(screen);
    UpdatePosition(p, screen, hit);
    PointerEventData& d = p.data;
    Component* press = p.press.Get();
    Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    if (!cancelled && press != nullptr && d.eligibleForClick && hit.node != nullptr) {
        Component* click = nullptr;
        auto* handler = FindHandler<PointerClickHandler>(hit.node, &click);
        // Nodes are compared, not components, since the down handler and the click handler may be
        // two components of one node. Releasing over a different control's node gives no click.
        if (handler != nullptr && &click->GetNode() == &press->GetNode())
            handler->OnPointerClick(d);
    }
    if (d.dragging) {
        Send<EndDragHandler>(p.drag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(d); });
    }
    // Cleared only after the handlers have run, so they still see dragging and eligibleForClick as
    // they were.
    p.down = false;
    d.dragging = false;
    d.eligibleForClick = false;
    p.press.Reset();
    p.drag.Reset();
    // A lifted finger hovers over nothing.
    UpdateEnter(p, nullptr);
}

void EventSystem::ProcessWheel(const WheelEvent& event) {
    const Vec2 screen{event.x, event.y};
    const UiRaycastHit hit = Raycast(screen);
    if (hit.node == nullptr) return;
    // A throwaway record: the wheel has no entry in pointers_ and changes neither hover nor press.
    PointerEventData d;
    d.pointerId = -1;
    d.screenPosition = screen;
    d.position = hit.canvasPoint;
    d.canvas = Handle<UiCanvas>(hit.canvas);
    d.hit = Handle<Node>(hit.node);
    d.scrollDelta = {0, event.delta};
    if (auto* h = FindHandler<ScrollHandler>(hit.node)) h->OnScroll(d);
}

// --- keys -------------------------------------------------------------------------

void EventSystem::ProcessKey(std::string_view key, bool down) {
    if (!down) return;
    // The overlay is asked before the key taker, and either can use up a key by returning true,
    // Escape included.
    if (const auto overlay = engine_.Ui().overlayKeys; overlay && overlay(key)) return;
    if (const auto taker = engine_.Ui().keyTaker; taker && taker(key)) return;
    if (key == "Escape" || key == "AC Back") {
        onBack.Invoke();
        return;
    }
    if (key == "Return" || key == "Enter" || key == "Keypad Enter" || key == "KP_Enter") {
        Selectable* s = selected_.Get();
        // Checked at the moment of submit, because the control may have been disabled or covered
        // since it was selected.
        if (s != nullptr && s->IsActiveAndEnabled() && s->IsInteractable() && InReach(*s))
            s->OnSubmit();
        return;
    }
    if (key == "Left")
        Navigate(static_cast<int>(MoveDirection::Left));
    else if (key == "Up")
        Navigate(static_cast<int>(MoveDirection::Up));
    else if (key == "Right")
        Navigate(static_cast<int>(MoveDirection::Right));
    else if (key == "Down")
        Navigate(static_cast<int>(MoveDirection::Down));
}

void EventSystem::Navigate(int direction) {
    const auto dir = static_cast<MoveDirection>(direction);
    Selectable* current = selected_.Get();
    // A selection that can no longer be used counts as none.
    if (current != nullptr && (!current->IsNavigable() || !InReach(*current))) current = nullptr;
    if (current == nullptr) {
        // With nothing selected, the arrow only picks the first usable control in the list; its
        // direction plays no part until the next press.
        for (Selectable* s : Selectable::AllOf(engine_)) {
            if (s->IsNavigable() && InReach(*s)) {
                SetSelected(s);
                return;
            }
        }
        return;
    }
    // True means the control used the move itself, so the selection stays.
    if (current->OnMove(dir)) return;
    if (Selectable* next =
            current->FindSelectable(dir, [this](Selectable& s) { return InReach(s); }))
        SetSelected(next);
}

// Nothing drawn over it takes a touch at its centre: a control under a popup's
// backdrop is as far from the keys as from a finger.
bool EventSystem::InReach(Selectable& s) const {
    Vec2 centre;
    if (!s.ScreenCenter(centre)) return false;
    const UiRaycastHit hit = Raycast(centre);
    // No hit means nothing covers the centre, so a control that itself takes no touches can still
    // be reached by keys.
    if (!hit) return true;
    const Node& own = s.GetNode();
    // A hit on the control, on something inside it or on an element that contains it does not
    // count as covered; one on an unrelated branch does.
    return hit.node == &own || hit.node->IsDescendantOf(own) || own.IsDescendantOf(*hit.node);
}

}  // namespace zt::engine::ui
