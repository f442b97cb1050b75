/*
 * Parses a drawing description when the picture changes and paints the parsed result on Draw().
 * The text and its parsed form are replaced together, so they stay in step.
 */
#include "game/ui/DrawingImage.hpp"

#include "base/Log.hpp"
#include "game/cards/CardEmblem.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"

namespace zt::game {

bool DrawingImage::SetPicture(const ImageRef& picture) {
    if (picture == picture_) return true;
    Drawing parsed;
    std::string message;
    const bool ok = picture.empty() || ParseDrawing(picture, parsed, message);
    if (!ok) {
        Log::Warning("DrawingImage: not a drawing description (" + message + "): " + picture);
        parsed.clear();
    }
    // The rejected text is not kept, so setting it again parses and warns again instead of
    // returning true.
    picture_ = ok ? picture : ImageRef{};
    drawing_ = std::move(parsed);
    Changed();
    return ok;
}

void DrawingImage::Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) {
    if (drawing_.empty()) return;
    const float opacity = static_cast<float>(DrawColor().a) / 255.0f;
    DrawEmblem(context.canvas, drawing_, {rect.x, rect.y, rect.w, rect.h}, opacity);
}

}  // namespace zt::game
