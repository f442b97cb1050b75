/*
 * Fills a CardPicture from one card: region and pin by the card's region and id, emblem and
 * colours by its guardian. The lookups tolerate absent sources, and the picture is enabled or
 * disabled last, once the region has been looked up.
 */
#include "game/cards/CardPictureSource.hpp"

#include <string>

#include "game/cards/CardEmblem.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/CardPlaces.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"

namespace zt::game {

void ShowCard(CardPicture& picture, const PillData& pill, const CardPictureSource& source) {
    picture.SetRegion(source.map, pill.region);
    picture.SetPin(source.places != nullptr ? source.places->Find(pill.id) : std::nullopt);
    Drawing emblem;
    // Works on a copy of the current look, so the sea and the neighbours' colours pass through
    // unchanged.
    CardPicture::Look look = picture.GetLook();
    if (const GeneralSettings* s = source.settings) {
        std::string problem;
        if (const auto it = s->guardianIcons.find(pill.guardian); it != s->guardianIcons.end()) {
            // A drawing that fails to parse is emptied, so no half-read emblem is shown and the
            // card still appears.
            if (!ParseDrawing(it->second, emblem, problem)) emblem.clear();
        }
        if (const auto it = s->guardianSecondaryColors.find(pill.guardian);
            it != s->guardianSecondaryColors.end())
            look.land = ToEngineColor(it->second);
        if (const auto it = s->guardianPrimaryColors.find(pill.guardian);
            it != s->guardianPrimaryColors.end()) {
            look.coast = ToEngineColor(it->second);
            look.pin = look.coast;
        }
    }
    picture.SetEmblem(std::move(emblem));
    picture.SetLook(look);
    picture.SetEnabled(picture.HasPicture());
}

}  // namespace zt::game
