#pragma once
// Where a UI element sits inside its parent's rectangle. The same model as
// Unity's RectTransform, with y downwards like the rest of the engine:
//  - anchorMin / anchorMax: fractions (0..1) of the parent's rectangle, (0,0) its
//    top-left corner and (1,1) its bottom-right. Equal anchors pin the element to
//    a point; apart, the element stretches with the parent between them.
//  - sizeDelta: the element's size minus the size of its anchor box (for pinned
//    anchors simply its size).
//  - pivot: fractions of the element's own rectangle; the point it is placed by
//    and rotates and scales around.
//  - anchoredPosition: the pivot's offset from the anchor reference point, the
//    point of the anchor box at the pivot's fractions.
// Rotation (degrees, clockwise on screen) and scale are the node Transform's
// eulerAngles.z and scale.x/y, and its position.x/y is an extra offset on top of
// the anchored position: the engine's node tweens (scale, punch, move) animate UI
// elements as they do world objects.
//
// The rectangle is recomputed only when the element's own values changed or its
// parent's rectangle did (a dirty flag plus the parent's rectangle stamp);
// LayoutCount() says how often that happened. Nodes without a RectTransform
// between two elements are passed through (they neither move nor resize).

#include <cstdint>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "engine/Object.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/render/Geometry.hpp"

namespace zt::engine {
class Node;
}

namespace zt::engine::ui {

class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectMask;
class UiBehaviour;
class UiCanvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Component {
public:
    RectTransform() = default;
    ~RectTransform() override;

    // The node's RectTransform, added when it has none.
    static RectTransform& Of(Node& node);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    // Non-finite values are ignored.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // Corners relative to their anchors: offsetMin is the top-left corner's offset
    // from the anchorMin point, offsetMax the bottom-right corner's from anchorMax.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Fills the parent, inset by the given distances from its edges.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Pinned at one point of the parent (anchors and pivot both there), offset by
    // `position`, at `size`: Place({0.5f, 0}, {0, 40}, {600, 120}) hangs an element
    // 40 units below the middle of the parent's top edge.
    void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);
    // Keeps the anchors and makes the element `size` long on that axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    float Rotation() const;  // degrees, clockwise on screen
    void SetRotation(float degrees);
    Vec2 Scale() const;
    void SetScale(Vec2 scale);

    // --- results, brought up to date when asked for ----------------------------
    // In the element's own space: the pivot is (0,0), so x = -pivot.x * width.
    Rect GetRect();
    Vec2 Size();
    // The pivot's position in the parent's space (offset included).
    Vec2 LocalPosition();
    // Own space to the parent's space; to canvas space.
    Affine2D LocalMatrix();
    Affine2D CanvasMatrix();
    // Box around the element's rectangle in canvas space.
    Rect CanvasBounds();
    // Where the pivot is in canvas space; moving it there changes only the
    // anchored position (markers that follow a point of the world).
    Vec2 CanvasPosition();
    void SetCanvasPosition(Vec2 canvas);
    // False when the element is squashed flat (scale 0).
    bool CanvasToLocal(Vec2 canvas, Vec2& local);
    bool ContainsCanvasPoint(Vec2 canvas);

    // The nearest ancestor with a RectTransform; null for a canvas root.
    RectTransform* ParentRect() const;
    // The canvas this element belongs to (nearest UiCanvas above or on it).
    UiCanvas* OwnerCanvas() const;
    bool IsRoot() const { return root_; }
    std::uint32_t LayoutCount() const { return layoutCount_; }
    // Changes whenever the rectangle (size or where it lies around the pivot) does.
    std::uint32_t RectStamp() const { return rectStamp_; }
    void MarkDirty();

    // What the toolkit registered on this node (UiBehaviour does it on Awake).
    const std::vector<Graphic*>& Graphics() const { return graphics_; }
    CanvasGroup* Group() const { return group_; }
    RectMask* Mask() const { return mask_; }
    LayoutGroup* Layout() const { return layout_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The node's children with their RectTransforms (null handle: none), kept
    // between frames so walking the tree costs no component searches. Checked
    // against the node's child list on every use; rebuilt when it differs.
    struct ChildSlot {
        Node* node = nullptr;
        Handle<RectTransform> rect;
    };
    const std::vector<ChildSlot>& ChildSlots();

    friend class UiCanvas;
    friend class UiBehaviour;
    friend class LayoutGroup;
    friend class EventSystem;

    void MakeRoot(Vec2 size);
    void EnsureLayout();
    // `parent` is this element's ParentRect(), already up to date.
    void EnsureLayoutWith(RectTransform* parent);
    void Recompute(RectTransform* parent);
    // Own space to the parent's, without bringing the layout up to date.
    Affine2D MatrixUnchecked() const;
    void Register(UiBehaviour& behaviour);
    void Unregister(UiBehaviour& behaviour);
    void NotifyParentLayout();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_;

    Rect rect_;
    Vec2 anchorReference_;  // pivot position in the parent's space, before the node offset
    Vec2 rootSize_;
    bool root_ = false;
    bool dirty_ = true;
    ObjectId parentSeen_{};
    std::uint32_t parentStampSeen_ = 0;
    std::uint32_t rectStamp_ = 1;
    std::uint32_t layoutCount_ = 0;

    std::vector<ChildSlot> children_;
    bool childrenDirty_ = true;
    std::vector<Graphic*> graphics_;
    CanvasGroup* group_ = nullptr;
    RectMask* mask_ = nullptr;
    LayoutGroup* layout_ = nullptr;
};

}  // namespace zt::engine::ui
