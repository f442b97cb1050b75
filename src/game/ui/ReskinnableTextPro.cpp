/*
 * Colours a label's text from the secondary colour table. A missing label, settings or entry
 * leaves the text colour as it was.
 */
#include "game/ui/ReskinnableTextPro.hpp"

#include "engine/ui/Label.hpp"
#include "game/cards/CardEmblem.hpp"

namespace zt::game {

void ReskinnableTextPro::Reskin(EGuardian guardian) {
    engine::ui::Label* label = tmpTextComponent.Get();
    const GeneralSettings* s = Settings();
    if (label == nullptr || s == nullptr) return;
    if (const Color* c = Lookup(s->guardianSecondaryColors, guardian, "guardianSecondaryColors")) {
        label->SetColor(ToEngineColor(*c));
    }
}

}  // namespace zt::game
