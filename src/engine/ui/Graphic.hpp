#pragma once
// Base of everything a canvas draws on an element (images, labels). A graphic
// draws in its element's own space, where the element's rectangle is `rect`;
// the canvas has already set the transform, the group opacity and the clip.
// Its colour is multiplied by a tint that selectables drive (normal, pressed...),
// so the authored colour stays as it was. Both are white unless set.

#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Quality.hpp"
#include "engine/ui/UiBehaviour.hpp"

namespace zt::engine {
class Canvas;
class TextShaper;
}  // namespace zt::engine

namespace zt::engine::ui {

struct UiDrawContext {
    Canvas& canvas;
    TextShaper* shaper = nullptr;
    float deviceScale = 1;            // screen pixels per canvas unit
    Quality quality = Quality::High;  // the engine's: effects draw less at Low
};

class Graphic : public UiBehaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    Color Tint() const { return tint_; }
    void SetTint(Color tint);
    // Colour times tint, channel by channel: what is drawn.
    Color DrawColor() const;

    // Whether touches stop here (and reach this element's handlers).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    virtual void Draw(UiDrawContext& context, const Rect& rect) = 0;
    // `local` is in the element's own space; the rectangle by default.
    virtual bool HitTest(Vec2 local, const Rect& rect) const { return rect.Contains(local); }

protected:
    void Changed();

private:
    Color color_{};
    Color tint_{};
    bool raycastTarget_ = true;
};

// Draws nothing and catches touches: an invisible, larger hit area.
class EmptyGraphic final : public Graphic {
public:
    void Draw(UiDrawContext&, const Rect&) override {}
};

}  // namespace zt::engine::ui
