#pragma once
// Lays out the active children of its element in a column (Vertical) or a row
// (Horizontal): padding inside the element, spacing between children, each child
// keeping its own length along the axis. Across the axis a child is stretched to
// the inner width (controlChildCross) or aligned at the start, centre or end.
// With fitContent the element's own length along the axis becomes the sum, so a
// scroll view's content grows with its list.
//
// The group drives its children's anchors (the top-left corner), their anchored
// positions and, when stretching, their cross size; their pivots are kept. It
// arranges again only when a child was added, enabled, disabled or resized, or
// when its own rectangle changed: a long list costs nothing while it scrolls.

#include <cstdint>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBehaviour.hpp"

namespace zt::engine::ui {

enum class LayoutAlign { Start = 0, Center = 1, End = 2 };

struct LayoutPadding {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class LayoutGroup final : public UiBehaviour {
public:
    explicit LayoutGroup(Axis axis = Axis::Vertical) : axis_(axis) {}

    Axis GetAxis() const { return axis_; }
    void SetAxis(Axis axis);
    const LayoutPadding& Padding() const { return padding_; }
    void SetPadding(LayoutPadding padding);
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool ControlChildCross() const { return controlCross_; }
    void SetControlChildCross(bool on);
    LayoutAlign CrossAlign() const { return crossAlign_; }
    void SetCrossAlign(LayoutAlign align);
    bool FitContent() const { return fitContent_; }
    void SetFitContent(bool on);

    void SetDirty();
    std::uint32_t ArrangeCount() const { return arrangeCount_; }

private:
    friend class RectTransform;
    bool NeedsArrange(std::uint32_t ownRectStamp) const;
    void Arrange(RectTransform& self);

    Axis axis_;
    LayoutPadding padding_;
    float spacing_ = 0;
    bool controlCross_ = true;
    LayoutAlign crossAlign_ = LayoutAlign::Start;
    bool fitContent_ = false;

    bool dirty_ = true;
    bool arranging_ = false;
    std::uint32_t stampSeen_ = 0;
    std::uint32_t arrangeCount_ = 0;
};

}  // namespace zt::engine::ui
