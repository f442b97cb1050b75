#pragma once
// How the player lands on the world map, decided from the facts read as the
// map is entered, and the tutorial flags that completed regions settle. Plain
// rules: the world-map state acts on the answer.

namespace zt::game {

class PersistentData;

enum class WorldMapLanding {
    RegionDialogue,  // the last completed region's dialogue, then the flight or the outro
    Highlight,       // back from a region map: the region to play next is outlined
    Album,           // the level's album button: the album opens again
    CelebrateFirst,  // nothing completed yet: the first region is flown to with the unlock
    Focus,           // the camera flies to the region to play next and opens its popup
};

struct LandingFacts {
    bool fromRegionMap = false;
    bool hasCompletedRegion = false;
    bool mustOpenAlbum = false;
    int completedRegions = 0;
};

WorldMapLanding ChooseLanding(const LandingFacts& facts);

// One completed region means every lesson of the first region was seen; two,
// the boost lesson too. True when a flag changed (the record needs a save).
bool SettleTutorialFlags(PersistentData& data, int completedRegions);

}  // namespace zt::game
