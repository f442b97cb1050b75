/*
 * Recolours an image's outline from the primary colour table, passing the current width back
 * unchanged. A missing image, settings or entry leaves the outline alone.
 */
#include "game/ui/ReskinnableOutline.hpp"

#include "engine/ui/Image.hpp"
#include "game/cards/CardEmblem.hpp"

namespace zt::game {

void ReskinnableOutline::Reskin(EGuardian guardian) {
    engine::ui::Image* image = outlineComponent.Get();
    const GeneralSettings* s = Settings();
    if (image == nullptr || s == nullptr) return;
    if (const Color* c = Lookup(s->guardianPrimaryColors, guardian, "guardianPrimaryColors")) {
        image->SetOutline(image->OutlineWidth(), ToEngineColor(*c));
    }
}

}  // namespace zt::game
