/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a matrix for each UI
 * element, on demand. Setters only mark the element dirty; a getter calls EnsureLayout, which
 * settles the ancestors first and recomputes an element when it is dirty, has a new parent, or its
 * parent's rectStamp_ moved. A LayoutGroup on the element runs right after its rectangle is known
 * and writes to the children through the same setters. Rectangles are relative to the element's
 * pivot, so moving an element leaves its rectangle, its stamp and its children's layout as they
 * were.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Node.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}  // namespace

RectTransform::~RectTransform() = default;

RectTransform& RectTransform::Of(Node& node) {
    if (auto* rt = node.GetComponent<RectTransform>()) return *rt;
    return node.AddComponent<RectTransform>();
}

// Non-finite input is ignored, as in the other setters. An unchanged value returns early too, so a
// group writing the same anchors again does not make its children dirty.
void RectTransform::SetAnchorMin(Vec2 v) {
    if (!IsFinite(v) || v == anchorMin_) return;
    anchorMin_ = v;
    MarkDirty();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (!IsFinite(v) || v == anchorMax_) return;
    anchorMax_ = v;
    MarkDirty();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(Vec2 v) {
    if (!IsFinite(v) || v == pivot_) return;
    pivot_ = v;
    MarkDirty();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (!IsFinite(v) || v == sizeDelta_) return;
    sizeDelta_ = v;
    MarkDirty();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (!IsFinite(v) || v == anchoredPosition_) return;
    anchoredPosition_ = v;
    MarkDirty();
}

// offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = offsetMin + sizeDelta.
Vec2 RectTransform::OffsetMin() const {
    return anchoredPosition_ - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::OffsetMax() const {
    return OffsetMin() + sizeDelta_;
}

// Moves the min edge and keeps the max edge, so the max is read before the size changes. With size
// 100, pivot 0.5 and position 0 the offsets are -50 and 50; a new min of -30 gives size 80 and
// position 10, and the max is still 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    if (!IsFinite(v)) return;
    const Vec2 max = OffsetMax();
    const Vec2 size = max - v;
    SetSizeDelta(size);
    SetAnchoredPosition(v + Vec2{size.x * pivot_.x, size.y * pivot_.y});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    if (!IsFinite(v)) return;
    const Vec2 min = OffsetMin();
    const Vec2 size = v - min;
    SetSizeDelta(size);
    SetAnchoredPosition(min + Vec2{size.x * pivot_.x, size.y * pivot_.y});
}

// With the anchors on the parent's corners the offsets act as margins; right and bottom are
// negated because offsetMax points away from the far corner. In a parent 200 wide, left 10 and
// right 20 give a size delta of -30 and a width of 170.
void RectTransform::Stretch(float left, float top, float right, float bottom) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({left, top});
    SetOffsetMax({-right, -bottom});
}

void RectTransform::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    SetAnchors(anchorAndPivot, anchorAndPivot);
    SetPivot(anchorAndPivot);
    SetSizeDelta(size);
    SetAnchoredPosition(position);
}

// Solves for the size delta, since the anchors already contribute part of the size: in a parent
// 400 wide, anchors at 0.25 and 0.75 span 200, so a size of 260 needs a delta of 60.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!std::isfinite(size)) return;
    RectTransform* parent = ParentRect();
    Vec2 parentSize;
    if (parent != nullptr) parentSize = parent->Size();
    Vec2 delta = sizeDelta_;
    if (axis == Axis::Horizontal) {
        delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(delta);
}

float RectTransform::Rotation() const {
    return GetNode().GetTransform().eulerAngles.z;
}

void RectTransform::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    GetNode().GetTransform().eulerAngles.z = degrees;
    // The rectangle is kept unrotated and unscaled and the matrix reads the angle afresh, so a
    // redraw is enough and no layout is needed. SetScale relies on the same.
    MarkUiChanged(*this);
}

Vec2 RectTransform::Scale() const {
    const Vec3& s = GetNode().GetTransform().scale;
    return {s.x, s.y};
}

void RectTransform::SetScale(Vec2 scale) {
    if (!IsFinite(scale)) return;
    Vec3& s = GetNode().GetTransform().scale;
    s.x = scale.x;
    s.y = scale.y;
    MarkUiChanged(*this);
}

Rect RectTransform::GetRect() {
    EnsureLayout();
    return rect_;
}

Vec2 RectTransform::Size() {
    const Rect r = GetRect();
    return {r.w, r.h};
}

// Where the pivot sits in the parent's space. The node transform's own position is added on top of
// the anchored place as an extra offset.
Vec2 RectTransform::LocalPosition() {
    EnsureLayout();
    if (root_) return {};
    const Vec3& p = GetNode().GetTransform().position;
    return anchorReference_ + Vec2{p.x, p.y};
}

Affine2D RectTransform::LocalMatrix() {
    EnsureLayout();
    return MatrixUnchecked();
}

// Reads anchorReference_ as it stands, so the element must be laid out already. Scale applies
// first, then rotation, both about the pivot, because the pivot is the local origin.
Affine2D RectTransform::MatrixUnchecked() const {
    if (root_) return {};
    const Transform& t = GetNode().GetTransform();
    const float x = anchorReference_.x + t.position.x;
    const float y = anchorReference_.y + t.position.y;
    Affine2D m = Affine2D::Translation(x, y);
    if (t.eulerAngles.z != 0) m = m * Affine2D::Rotation(t.eulerAngles.z * kDegToRad);
    if (t.scale.x != 1 || t.scale.y != 1) m = m * Affine2D::Scaling(t.scale.x, t.scale.y);
    return m;
}

Affine2D RectTransform::CanvasMatrix() {
    EnsureLayout();
    Affine2D m = MatrixUnchecked();
    // EnsureLayout has settled the ancestors as well, so their matrices can be taken unchecked.
    // Each parent multiplies from the left to carry the result one level up.
    for (RectTransform* p = ParentRect(); p != nullptr; p = p->ParentRect()) {
        m = p->MatrixUnchecked() * m;
    }
    return m;
}

Rect RectTransform::CanvasBounds() {
    // The matrix comes first: computing it lays the element out, and rect_ is current only after
    // that.
    const Affine2D m = CanvasMatrix();
    return TransformedBounds(m, rect_);
}

Vec2 RectTransform::CanvasPosition() {
    return Apply(CanvasMatrix(), Vec2{});
}

void RectTransform::SetCanvasPosition(Vec2 canvas) {
    if (!IsFinite(canvas) || root_) return;
    Vec2 inParent = canvas;
    if (RectTransform* parent = ParentRect()) {
        if (!parent->CanvasToLocal(canvas, inParent)) return;
    }
    // Shifting by the difference works for any anchors and keeps the node transform's offset. The
    // parent's matrix must be invertible, otherwise nothing moves.
    const Vec2 delta = inParent - LocalPosition();
    SetAnchoredPosition(anchoredPosition_ + delta);
}

bool RectTransform::CanvasToLocal(Vec2 canvas, Vec2& local) {
    Affine2D inverse;
    if (!Invert(CanvasMatrix(), inverse)) return false;
    local = Apply(inverse, canvas);
    return true;
}

// Tests in local space, so a rotated element is hit by its real shape and not by the box around
// it.
bool RectTransform::ContainsCanvasPoint(Vec2 canvas) {
    Vec2 local;
    return CanvasToLocal(canvas, local) && rect_.Contains(local);
}

// Nodes without a RectTransform are skipped, so the parent rectangle may lie several nodes up. A
// root has none, whatever its node hangs under.
RectTransform* RectTransform::ParentRect() const {
    if (root_) return nullptr;
    for (Node* n = GetNode().Parent(); n != nullptr; n = n->Parent()) {
        if (auto* rt = n->GetComponent<RectTransform>()) return rt;
    }
    return nullptr;
}

UiCanvas* RectTransform::OwnerCanvas() const {
    return GetNode().GetComponentInParent<UiCanvas>();
}

// Children are not marked here; they notice through rectStamp_ if the rectangle really changes.
void RectTransform::MarkDirty() {
    dirty_ = true;
    // A group above arranges by sizes and pivots: tell it now, not when this
    // element happens to be laid out.
    NotifyParentLayout();
    MarkUiChanged(*this);
}

void RectTransform::MakeRoot(Vec2 size) {
    // Set before MarkDirty, so that no group above is told about a root.
    root_ = true;
    rootSize_ = size;
    MarkDirty();
}

void RectTransform::EnsureLayout() {
    RectTransform* parent = ParentRect();
    if (parent != nullptr) parent->EnsureLayout();
    EnsureLayoutWith(parent);
}

// The parent passed in must already have its rectangle: this call compares against its stamp but
// does not lay it out.
void RectTransform::EnsureLayoutWith(RectTransform* parent) {
    const ObjectId parentId = parent != nullptr ? parent->Id() : ObjectId{};
    const std::uint32_t parentStamp = parent != nullptr ? parent->rectStamp_ : 0;
    // The id is compared as well as the stamp, because two different parents can carry the same
    // stamp value.
    if (dirty_ || !(parentId == parentSeen_) || parentStamp != parentStampSeen_) {
        if (!(parentId == parentSeen_)) {
            // Moved under a new parent: its group arranges anew, and the groups
            // above may have changed.
            NotifyParentLayout();
            // A zero generation means no parent was recorded yet, so there is no earlier set of
            // groups to differ from.
            if (parentSeen_.generation != 0) MarkGroupsChanged(*this);
        }
        Recompute(parent);
    }
    if (layout_ != nullptr && layout_->Enabled() && layout_->NeedsArrange(rectStamp_)) {
        layout_->Arrange(*this);
        // The group may size its own element to fit the children; that does not
        // move them (they hang from the top-left corner), so no second pass.
        if (dirty_) {
            Recompute(parent);
            layout_->stampSeen_ = rectStamp_;
        }
    }
}

// In a parent rectangle of 800 by 600 at 0, 0, anchors and pivot at 0.5, size delta 100 by 40 and
// anchored position 20, 0 put the reference at 420, 300 and make the rectangle -50, -20, 100, 40.
void RectTransform::Recompute(RectTransform* parent) {
    ++layoutCount_;
    Rect next;
    Vec2 reference;
    if (root_) {
        next = {0, 0, rootSize_.x, rootSize_.y};
    } else {
        const Rect p = parent != nullptr ? parent->rect_ : Rect{};
        const Vec2 parentSize{p.w, p.h};
        const Vec2 minPoint{p.x + anchorMin_.x * parentSize.x, p.y + anchorMin_.y * parentSize.y};
        const Vec2 maxPoint{p.x + anchorMax_.x * parentSize.x, p.y + anchorMax_.y * parentSize.y};
        const Vec2 size = (maxPoint - minPoint) + sizeDelta_;
        reference =
            minPoint +
            Vec2{(maxPoint.x - minPoint.x) * pivot_.x, (maxPoint.y - minPoint.y) * pivot_.y} +
            anchoredPosition_;
        next = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    }
    const bool sizeChanged = next.w != rect_.w || next.h != rect_.h;
    if (!(next == rect_)) {
        rect_ = next;
        // The stamp is what children and the element's own group compare, so it must move with
        // every change of rect_ and stay put otherwise.
        ++rectStamp_;
    }
    anchorReference_ = reference;
    dirty_ = false;
    parentSeen_ = parent != nullptr ? parent->Id() : ObjectId{};
    parentStampSeen_ = parent != nullptr ? parent->rectStamp_ : 0;
    // Groups arrange by size, so a mere move is not reported here. During the group's own pass
    // SetDirty ignores this call.
    if (sizeChanged) NotifyParentLayout();
}

void RectTransform::NotifyParentLayout() {
    if (root_) return;
    RectTransform* parent = ParentRect();
    if (parent != nullptr && parent->layout_ != nullptr) parent->layout_->SetDirty();
}

void RectTransform::Awake() {
    // A parent that listed this node before it had a RectTransform looks again.
    if (RectTransform* parent = ParentRect()) parent->childrenDirty_ = true;
}

const std::vector<RectTransform::ChildSlot>& RectTransform::ChildSlots() {
    Node& node = GetNode();
    const std::size_t n = node.ChildCount();
    bool valid = !childrenDirty_ && children_.size() == n;
    // Comparing the nodes one by one catches reordering and replacement that leave the count the
    // same.
    for (std::size_t i = 0; valid && i < n; ++i) valid = children_[i].node == &node.Child(i);
    if (!valid) {
        children_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            Node& child = node.Child(i);
            // A child without a RectTransform still gets a slot, with an empty handle, so slot
            // indices match the node's child indices.
            children_[i] = {&child, Handle<RectTransform>(child.GetComponent<RectTransform>())};
        }
        childrenDirty_ = false;
    }
    return children_;
}

void RectTransform::OnEnable() {
    // A group leaves inactive nodes out, so the siblings may have to close up or make room.
    NotifyParentLayout();
    MarkUiChanged(*this);
}

void RectTransform::OnDisable() {
    NotifyParentLayout();
    MarkUiChanged(*this);
}

// Keeps direct pointers to the behaviours of this element, to spare searching the node for them.
// Graphics are collected without duplicates; for a canvas group, mask or layout group the latest
// one registered takes the slot.
void RectTransform::Register(UiBehaviour& behaviour) {
    if (auto* g = dynamic_cast<Graphic*>(&behaviour)) {
        if (std::find(graphics_.begin(), graphics_.end(), g) == graphics_.end()) {
            graphics_.push_back(g);
        }
    }
    if (auto* group = dynamic_cast<CanvasGroup*>(&behaviour)) group_ = group;
    if (auto* mask = dynamic_cast<RectMask*>(&behaviour)) mask_ = mask;
    if (auto* layout = dynamic_cast<LayoutGroup*>(&behaviour)) {
        layout_ = layout;
        layout->SetDirty();
    }
    MarkUiChanged(*this);
}

// A slot is cleared only if it still points at this behaviour, so removing one that was replaced
// leaves its successor in place.
void RectTransform::Unregister(UiBehaviour& behaviour) {
    std::erase_if(graphics_,
                  [&](Graphic* g) { return static_cast<UiBehaviour*>(g) == &behaviour; });
    if (static_cast<UiBehaviour*>(group_) == &behaviour) group_ = nullptr;
    if (static_cast<UiBehaviour*>(mask_) == &behaviour) mask_ = nullptr;
    if (static_cast<UiBehaviour*>(layout_) == &behaviour) layout_ = nullptr;
    MarkUiChanged(*this);
}

}  // namespace zt::engine::ui
