/*
 * Tints a graphic from the secondary colour table. The graphic and settings are tested before the
 * lookup, and a missing entry keeps the present tint.
 */
#include "game/ui/ReskinnableSpriteRenderer.hpp"

#include "engine/ui/Graphic.hpp"
#include "game/cards/CardEmblem.hpp"

namespace zt::game {

void ReskinnableSpriteRenderer::Reskin(EGuardian guardian) {
    engine::ui::Graphic* graphic = spriteRenderer.Get();
    const GeneralSettings* s = Settings();
    if (graphic == nullptr || s == nullptr) return;
    if (const Color* c = Lookup(s->guardianSecondaryColors, guardian, "guardianSecondaryColors")) {
        graphic->SetColor(ToEngineColor(*c));
    }
}

}  // namespace zt::game
