/*
 * Copies a guardian's colours, or the locked-pin colours, from the general settings to up to three
 * images. Without settings nothing is repainted.
 */
#include "game/ui/ReskinnableColor.hpp"

#include "engine/ui/Image.hpp"
#include "game/cards/CardEmblem.hpp"

namespace zt::game {
namespace {

// Either side may be null: an image that is gone, or a colour Lookup did not find. The image then
// keeps its colour.
void Paint(const engine::Handle<engine::ui::Image>& image, const Color* color) {
    engine::ui::Image* target = image.Get();
    if (target != nullptr && color != nullptr) target->SetColor(ToEngineColor(*color));
}

}  // namespace

void ReskinnableColor::Reskin(EGuardian guardian) {
    const GeneralSettings* s = Settings();
    if (s == nullptr) return;
    // Tested before Lookup, so an element without this image does not log a missing table entry
    // for it.
    if (imageComponentPrimary) {
        Paint(imageComponentPrimary,
              Lookup(s->guardianPrimaryColors, guardian, "guardianPrimaryColors"));
    }
    if (imageComponentSecondary) {
        Paint(imageComponentSecondary,
              Lookup(s->guardianSecondaryColors, guardian, "guardianSecondaryColors"));
    }
    if (imageComponentGlow) {
        Paint(imageComponentGlow, Lookup(s->guardianGlowColors, guardian, "guardianGlowColors"));
    }
}

void ReskinnableColor::ReskinLock() {
    const GeneralSettings* s = Settings();
    if (s == nullptr) return;
    Paint(imageComponentPrimary, &s->lockedPinPrimaryColor);
    Paint(imageComponentSecondary, &s->lockedPinSecondaryColor);
}

}  // namespace zt::game
