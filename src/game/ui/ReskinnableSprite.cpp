/*
 * Picks a picture from the icon table for Portrait and from the silhouette table otherwise, and
 * hands it to the DrawingImage to parse. A missing entry keeps the current picture.
 */
#include "game/ui/ReskinnableSprite.hpp"

#include "game/ui/DrawingImage.hpp"

namespace zt::game {

void ReskinnableSprite::Reskin(EGuardian guardian) {
    DrawingImage* image = imageComponent.Get();
    const GeneralSettings* s = Settings();
    if (image == nullptr || s == nullptr) return;
    const ImageRef* picture = type == ReskinnableSpriteType::Portrait
                                  ? Lookup(s->guardianIcons, guardian, "guardianIcons")
                                  : Lookup(s->guardianSilhouettes, guardian, "guardianSilhouettes");
    if (picture != nullptr) image->SetPicture(*picture);
}

}  // namespace zt::game
