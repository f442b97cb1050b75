#pragma once
// Interactive demo elements of the gallery: a button with its four looks, a
// toggle, a slider and a dragged list with inertia. Each is a component on the
// element it reacts on and a PointerTarget the page hands fingers to.

#include <functional>
#include <string>

#include "app/gallery/PointerTarget.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiBehaviour.hpp"

namespace zt::app::gallery {

enum class ButtonLook { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

class DemoButton final : public engine::ui::UiBehaviour, public PointerTarget {
public:
    void Setup(engine::ui::Image& face, engine::ui::Label& caption, engine::Color base);
    void SetLook(ButtonLook look);
    ButtonLook Look() const { return look_; }
    void SetInteractable(bool on);
    std::function<void()> onClick;

    engine::ui::RectTransform* TargetRect() override { return &GetRectTransform(); }
    bool PointerDown(engine::Vec2 canvas) override;
    void PointerDrag(engine::Vec2 canvas, engine::Vec2 delta) override;
    void PointerUp(engine::Vec2 canvas, bool tap) override;

private:
    engine::ui::Image* face_ = nullptr;
    engine::ui::Label* caption_ = nullptr;
    engine::Color base_;
    ButtonLook look_ = ButtonLook::Normal;
    ButtonLook rest_ = ButtonLook::Normal;
};

class DemoToggle final : public engine::ui::UiBehaviour, public PointerTarget {
public:
    void Setup(engine::ui::Image& track, engine::ui::Image& knob, bool on);
    bool IsOn() const { return on_; }
    void SetOn(bool on, bool animate);
    std::function<void(bool)> onValueChanged;

    engine::ui::RectTransform* TargetRect() override { return &GetRectTransform(); }
    bool PointerDown(engine::Vec2) override { return true; }
    void PointerUp(engine::Vec2 canvas, bool tap) override;

private:
    engine::ui::Image* track_ = nullptr;
    engine::ui::Image* knob_ = nullptr;
    bool on_ = false;
};

class DemoSlider final : public engine::ui::UiBehaviour, public PointerTarget {
public:
    void Setup(engine::ui::Image& fill, engine::ui::RectTransform& handle, float value);
    float Value() const { return value_; }
    void SetValue(float value);
    std::function<void(float)> onValueChanged;

    engine::ui::RectTransform* TargetRect() override { return &GetRectTransform(); }
    bool PointerDown(engine::Vec2 canvas) override;
    void PointerDrag(engine::Vec2 canvas, engine::Vec2 delta) override;

private:
    void FromCanvas(engine::Vec2 canvas);
    engine::ui::Image* fill_ = nullptr;
    engine::ui::RectTransform* handle_ = nullptr;
    float value_ = 0;
};

// A masked viewport whose content is dragged vertically, with inertia and
// edges that give and spring back.
class DragList final : public engine::ui::UiBehaviour, public PointerTarget {
public:
    void Setup(engine::ui::RectTransform& content, float contentHeight);
    float Offset() const { return offset_; }
    void SetOffset(float offset);

    engine::ui::RectTransform* TargetRect() override { return &GetRectTransform(); }
    bool PointerDown(engine::Vec2) override;
    void PointerDrag(engine::Vec2 canvas, engine::Vec2 delta) override;
    void PointerUp(engine::Vec2 canvas, bool tap) override;
    bool Animating() const override;

protected:
    void Update() override;

private:
    float MaxOffset();
    engine::ui::RectTransform* content_ = nullptr;
    float contentHeight_ = 0;
    float offset_ = 0;
    float velocity_ = 0;
    bool dragging_ = false;
};

}  // namespace zt::app::gallery
