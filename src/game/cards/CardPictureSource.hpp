#pragma once
// What card pictures are drawn from, and one way to put a card on one: the
// popup, the quiz answers and the preview button all show a card alike.

#include "rules/content/WorldMap.hpp"
#include "rules/core/GeneralSettings.hpp"
#include "rules/core/PillData.hpp"

namespace zt::game {

class CardPicture;
struct CardPlaces;

struct CardPictureSource {
    const WorldMap* map = nullptr;              // none: no picture
    const CardPlaces* places = nullptr;         // none: no pins
    const GeneralSettings* settings = nullptr;  // none: default colours, no emblem
};

// The card's region, pin, guardian emblem and colours; the picture is switched
// off when the map lacks the region.
void ShowCard(CardPicture& picture, const PillData& pill, const CardPictureSource& source);

}  // namespace zt::game
