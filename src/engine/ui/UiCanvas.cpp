/*
 * Keeps the engine's list of enabled canvases and paints each one by walking its element tree.
 * DrawAll sorts a copy of the list and calls Draw on each entry; Draw sets up bars, clip and
 * scale, then DrawElement and DrawChildren call each other down the tree. One DrawState is shared
 * by the whole walk, so an element that narrows its clip for a mask must put it back before
 * returning. The size, order and letter-box setters raise the engine's change stamp.
 */
#include "engine/ui/UiCanvas.hpp"

#include <algorithm>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui {

// What one Draw call hands down the recursion. device maps canvas units to the screen. clip is the
// box left by the masks above and serves only to skip elements early; the real clipping is done by
// the canvas's own clip stack. While masked is false, clip is not tested at all.
struct UiCanvas::DrawState {
    Canvas& canvas;
    UiDrawContext context;
    Affine2D device;
    Rect clip;  // canvas space
    bool masked = false;
};

UiCanvas::UiCanvas(Vec2 referenceSize) : scaler_(referenceSize) {}

UiCanvas::~UiCanvas() {
    Unregister();
}

// Erasing a canvas that is not listed does nothing, so disabling, destroying and the destructor
// can each call this. registry_ stays set afterwards, so the registry must still exist when the
// destructor runs.
void UiCanvas::Unregister() {
    if (registry_ != nullptr) std::erase(registry_->canvases, this);
}

void UiCanvas::SetScreenSize(float width, float height) {
    const Vec2 before = scaler_.ScreenSize();
    scaler_.SetScreenSize(width, height);
    // Draw comes through here on every pass, so the stamp may rise only on a real change;
    // otherwise a loop that redraws on change would never rest.
    if (!(before == scaler_.ScreenSize())) MarkUiChanged(*this);
}

void UiCanvas::SetSortOrder(int order) {
    sortOrder_ = order;
    MarkUiChanged(*this);
}

void UiCanvas::SetLetterbox(bool draw, Color color) {
    drawLetterbox_ = draw;
    letterboxColor_ = color;
    MarkUiChanged(*this);
}

RectTransform& UiCanvas::Root() {
    RectTransform& rt = RectTransform::Of(GetNode());
    if (!rt.IsRoot()) rt.MakeRoot(scaler_.ReferenceSize());
    return rt;
}

void UiCanvas::Awake() {
    Root();
}

void UiCanvas::OnEnable() {
    // Leaving the list first keeps a canvas from being listed twice. Each enabling takes a new,
    // higher number, so a canvas switched off and on again moves above others of the same sort
    // order.
    Unregister();
    registry_ = &Engine().Ui();
    enableOrder_ = ++registry_->enableCounter;
    registry_->canvases.push_back(this);
    MarkUiChanged(*this);
}

void UiCanvas::OnDisable() {
    Unregister();
    MarkUiChanged(*this);
}

void UiCanvas::OnDestroy() {
    Unregister();
    // Its elements become part of whatever canvas lies above.
    if (auto* rt = GetNode().GetComponent<RectTransform>()) rt->root_ = false;
}

std::vector<UiCanvas*> UiCanvas::CanvasesOf(const EngineLoop& engine) {
    std::vector<UiCanvas*> out;
    CanvasesOf(engine, out);
    return out;
}

void UiCanvas::CanvasesOf(const EngineLoop& engine, std::vector<UiCanvas*>& out) {
    out = engine.Ui().canvases;
    // Enable order is unique, so a plain sort is stable enough (and allocates nothing).
    std::sort(out.begin(), out.end(), [](const UiCanvas* a, const UiCanvas* b) {
        // With (sort, enable) pairs (1,1), (0,2) and (0,3), the drawing order is (0,2), (0,3),
        // (1,1).
        if (a->sortOrder_ != b->sortOrder_) return a->sortOrder_ < b->sortOrder_;
        return a->enableOrder_ < b->enableOrder_;
    });
}

void UiCanvas::DrawAll(EngineLoop& engine, Canvas& canvas) {
    std::vector<UiCanvas*>& order = engine.Ui().drawOrder;
    CanvasesOf(engine, order);
    for (UiCanvas* c : order) c->Draw(canvas);
}

void UiCanvas::SetScreenSizeAll(EngineLoop& engine, float width, float height) {
    // Called every frame by the frame loop: no copy, no sort, order does not matter.
    for (UiCanvas* c : engine.Ui().canvases) c->SetScreenSize(width, height);
}

void UiCanvas::Draw(Canvas& canvas) {
    stats_ = {};
    SetScreenSize(static_cast<float>(canvas.Target().Width()),
                  static_cast<float>(canvas.Target().Height()));
    const Quality quality = Engine().GetQuality();
    const float feather = canvas.Feather();
    canvas.SetFeather(ProfileOf(quality).edgeFeather);
    canvas.PushTransform();
    // The bars and the screen clip are given in screen coordinates, so they need the plain
    // transform instead of whatever the caller had set.
    canvas.SetTransform({});
    if (drawLetterbox_) {
        Rect bars[2];
        const std::size_t n = scaler_.LetterboxBars(bars);
        for (std::size_t i = 0; i < n; ++i) canvas.FillRect(ToRectF(bars[i]), letterboxColor_);
    }
    // Without a positive scale no element is drawn, but the transform and feather below are still
    // restored for the caller.
    if (scaler_.ScaleFactor() > 0) {
        canvas.PushClip(ToRectF(scaler_.ScreenRect()));
        DrawState state{canvas, UiDrawContext{canvas, shaper_, scaler_.ScaleFactor(), quality},
                        scaler_.CanvasToScreenMatrix(),
                        Rect{0, 0, scaler_.ReferenceSize().x, scaler_.ReferenceSize().y}};
        DrawElement(Root(), nullptr, Affine2D{}, state);
        canvas.PopClip();
    }
    canvas.PopTransform();
    canvas.SetFeather(feather);
}

// parent and parentWorld belong to the nearest ancestor with a rectangle, which need not be node.
// With a plain node between the root and a button, the plain node is walked with the root still as
// parent, so the button is laid out against the root.
void UiCanvas::DrawChildren(Node& node, RectTransform* parent, const Affine2D& parentWorld,
                            DrawState& state) {
    // Under an element: its cached child list. Under a node without a
    // RectTransform (passed through): a plain search.
    if (parent != nullptr && &parent->GetNode() == &node) {
        for (const RectTransform::ChildSlot& slot : parent->ChildSlots()) {
            Node& child = *slot.node;
            if (!child.ActiveInHierarchy()) continue;
            if (RectTransform* rt = slot.rect.Get()) {
                if (!rt->IsRoot())
                    DrawElement(*rt, parent, parentWorld, state);  // a nested canvas draws itself
            } else {
                DrawChildren(child, parent, parentWorld, state);
            }
        }
        return;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        if (auto* rt = child.GetComponent<RectTransform>()) {
            if (!rt->IsRoot()) DrawElement(*rt, parent, parentWorld, state);
        } else {
            DrawChildren(child, parent, parentWorld, state);
        }
    }
}

// The keyboard's focus, over the control and its own texts: a dark band
// inside a light one reads on any background, and says "here" without colour.
void UiCanvas::DrawFocusRing(Canvas& canvas, const Affine2D& toScreen, const Rect& rect) {
    const Rect r = TransformedBounds(toScreen, rect);
    canvas.SetTransform({});
    const float pad = 5;
    const RectF outer{r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad};
    const float radius = std::min({28.0f, outer.w / 2, outer.h / 2});
    canvas.StrokeRoundedRect(outer, CornerRadii::All(radius), 4, Color{20, 20, 40, 255});
    const RectF inner{outer.x + 3.5f, outer.y + 3.5f, outer.w - 7, outer.h - 7};
    canvas.StrokeRoundedRect(inner, CornerRadii::All(std::max(0.0f, radius - 3.5f)), 3,
                             Color{255, 255, 255, 255});
}

void UiCanvas::DrawElement(RectTransform& rt, RectTransform* parent, const Affine2D& parentWorld,
                           DrawState& state) {
    ++stats_.elementsVisited;
    // Must come before the next two lines, which read the matrix and rectangle directly.
    rt.EnsureLayoutWith(parent);
    const Affine2D world = parentWorld * rt.MatrixUnchecked();
    const Rect rect = rt.rect_;
    CanvasGroup* group = rt.Group();
    if (group != nullptr && !group->Enabled()) group = nullptr;
    // Invisible groups drop their whole subtree. Returning before PushOpacity keeps pushes and
    // pops paired, as do the two returns below.
    if (group != nullptr && group->Alpha() <= 0) return;
    if (state.masked && !Overlaps(TransformedBounds(world, rect), state.clip)) {
        ++stats_.elementsCulled;
        return;
    }
    const bool bare = Engine().Ui().hideInterface;
    // A hidden control takes its children with it, whereas a hidden label further down loses only
    // its own text.
    if (bare && rt.GetNode().GetComponent<Selectable>() != nullptr) return;
    Canvas& canvas = state.canvas;
    if (group != nullptr) canvas.PushOpacity(group->Alpha());
    canvas.SetTransform(state.device * world);
    for (Graphic* g : rt.Graphics()) {
        if (!g->Enabled()) continue;
        if (bare && dynamic_cast<Label*>(g) != nullptr) continue;
        g->Draw(state.context, rect);
        ++stats_.graphicsDrawn;
    }
    RectMask* mask = rt.Mask();
    const bool masking = mask != nullptr && mask->Enabled();
    const Rect savedClip = state.clip;
    const bool savedMasked = state.masked;
    if (masking) {
        // Set again because a graphic may have changed the transform, and the mask's clip is in
        // this element's space.
        canvas.SetTransform(state.device * world);
        canvas.PushClip(ToRectF(rect));
        const Rect bounds = TransformedBounds(world, rect);
        const float x0 = std::max(bounds.x, state.clip.x), y0 = std::max(bounds.y, state.clip.y);
        const float x1 = std::min(bounds.x + bounds.w, state.clip.x + state.clip.w);
        const float y1 = std::min(bounds.y + bounds.h, state.clip.y + state.clip.h);
        // A clip of {0, 0, 1080, 1920} and mask bounds of {900, 100, 300, 200} leave {900, 100,
        // 180, 200}. The max with 0 turns boxes that do not meet into an empty one instead of a
        // negative size.
        state.clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        state.masked = true;
    }
    DrawChildren(rt.GetNode(), &rt, world, state);
    if (masking) {
        canvas.PopClip();
        state.clip = savedClip;
        state.masked = savedMasked;
    }
    // Drawn after the children so they cannot cover it, and after PopClip so the element's own
    // mask does not cut it; masks above and the group's opacity still apply.
    if (const auto* focus = rt.GetNode().GetComponent<Selectable>();
        focus != nullptr && focus->IsSelected() && focus->IsNavigable() && !bare)
        DrawFocusRing(canvas, state.device * world, rect);
    if (group != nullptr) canvas.PopOpacity();
}

}  // namespace zt::engine::ui
