#pragma once
// A value between a minimum and a maximum (0 and 1 unless set), chosen by
// pressing on the slider (the handle jumps there) or dragging its handle (it
// keeps where it was grabbed), and by the arrow keys along its direction when
// focused. It places its fill element (anchored from the start to the value,
// inside the fill's parent) and its handle (anchored at the value, inside the
// handle's parent, the track along which it slides).

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/ui/Selectable.hpp"

namespace zt::engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection direction);

    float Value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); raises onValueChanged
    // when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    // One arrow key press: a tenth of the range, or 1 for whole numbers.
    float KeyStep() const;

    RectTransform* FillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool OnMove(MoveDirection direction) override;

    Event<float> onValueChanged;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    bool Horizontal() const;
    bool Reversed() const;
    RectTransform* Track();
    void DragTo(Vec2 canvasPoint);

    float min_ = 0, max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Handle<RectTransform> fill_;
    Handle<RectTransform> handle_;
    Vec2 grabOffset_;
};

}  // namespace zt::engine::ui
