#pragma once
// What each level pin of a region map shows and does, worked out from the
// player's progress and the region-map tutorial flags when the map is built:
// its state, stars, crystal, the stars still missing for a locked final level,
// whether a tap opens the level or only explains, and the tutorial hand. Also
// the region-map tutorial of a visit.
//
// The first region's "last level left" counts only while that level is open:
// a final level still locked for lack of stars leaves the completed ones
// replayable, so the first region never dead-ends.

#include <vector>

#include "rules/core/Enums.hpp"

namespace zt::game {

class ContentQueries;
class LevelData;
class Progression;
class PersistentData;

enum class PinState { Locked, Unlocked, Completed };
const char* ToString(PinState state);

// F, S, L and B of the saves: the region-map lessons done so far.
struct RegionTutorialFlags {
    bool first = false, second = false, last = false, boost = false;
    static RegionTutorialFlags Of(const PersistentData* player);
    bool AllRegionLessons() const { return first && second && last; }
};

struct PinInfo {
    const LevelData* level = nullptr;
    int number = 0;  // across the whole game, from 1
    PinState state = PinState::Locked;
    bool finalLevel = false;
    int stars = 0;
    bool opens = false;          // a tap opens the level popup
    bool explains = false;       // a locked final level short of stars: a tap shows the notice
    bool hand = false;           // the tutorial points at it
    int gained = 0, needed = 0;  // stars of the region, for a locked final level
    // A crystal stands for the number on the final level until it is completed.
    bool Crystal() const { return finalLevel && state != PinState::Completed; }
};

// The first region, exactly one level left, and that one open.
bool IsFirstRegionLastLevel(const Progression& progression, ERegionType region);
// The second region before any of its levels is completed.
bool IsSecondRegionFirstLevel(const Progression& progression, ERegionType region);

// The region's pins in level order.
std::vector<PinInfo> RegionPins(const Progression& progression, const ContentQueries* queries,
                                ERegionType region, const RegionTutorialFlags& flags);

struct RegionMapTutorial {
    bool completed = true;       // the screen's buttons are free
    bool boostLesson = false;    // the boost lesson runs on this visit
    bool lastLevelTalk = false;  // T01 plays on entering
};
RegionMapTutorial RegionTutorialOf(const Progression& progression, ERegionType region,
                                   const RegionTutorialFlags& flags);

}  // namespace zt::game
