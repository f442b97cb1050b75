#pragma once
// The gallery's dressing of two toolkit controls: a button that adds a light
// outline when highlighted and greys its caption when disabled (the tints come
// from its colour block), and a toggle whose knob slides across its track.

#include "engine/Event.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Toggle.hpp"

namespace zt::app::gallery {

class GalleryButton final : public engine::ui::Button {
public:
    // The face is drawn white and tinted with `base` and its shades.
    void Setup(engine::ui::Image& face, engine::ui::Label& caption, engine::Color base);
    // Holds the look of a state, as if a pointer rested on it (or pressed it):
    // the specimens of a row of looks. A real touch lets it go.
    void Pose(engine::ui::SelectionState state);

protected:
    void OnStateChanged(engine::ui::SelectionState before, engine::ui::SelectionState now) override;

private:
    void ShowLook(engine::ui::SelectionState state);
    engine::ui::Image* face_ = nullptr;
    engine::ui::Label* caption_ = nullptr;
};

class KnobToggle final : public engine::ui::Toggle {
public:
    void Setup(engine::ui::Image& track, engine::ui::Image& knob, bool on);

private:
    void ShowKnob(bool animate);
    engine::ui::Image* track_ = nullptr;
    engine::ui::Image* knob_ = nullptr;
    engine::Connection changed_;
};

}  // namespace zt::app::gallery
