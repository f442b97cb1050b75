#pragma once
// A picture drawn from a drawing description (the guardian icons and silhouettes
// of the general settings) in its element's rectangle, keeping its aspect. The
// element's colour alpha fades it; its hue is the description's own.

#include <string>

#include "engine/ui/Graphic.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

class DrawingImage final : public engine::ui::Graphic {
public:
    // False (the picture is cleared, one warning) when the text is not a description.
    bool SetPicture(const ImageRef& picture);
    const ImageRef& Picture() const { return picture_; }
    const Drawing& GetDrawing() const { return drawing_; }

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

private:
    ImageRef picture_;
    Drawing drawing_;
};

}  // namespace zt::game
