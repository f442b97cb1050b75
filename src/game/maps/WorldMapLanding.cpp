/*
 * Turns the facts of entering the map into one landing by testing them in a fixed order, and
 * separately raises the tutorial flags that a count of completed regions implies. Neither part
 * keeps state, and flags are only ever set, not cleared.
 */
#include "game/maps/WorldMapLanding.hpp"

#include <initializer_list>

#include "rules/save/SaveRecords.hpp"

namespace zt::game {

WorldMapLanding ChooseLanding(const LandingFacts& facts) {
    if (facts.fromRegionMap) {
        return facts.hasCompletedRegion ? WorldMapLanding::RegionDialogue
                                        : WorldMapLanding::Highlight;
    }
    // A completed region outranks the album. With both facts set and a count of 0, this is passed
    // over and the answer is CelebrateFirst.
    if (facts.mustOpenAlbum && !facts.hasCompletedRegion) return WorldMapLanding::Album;
    if (facts.hasCompletedRegion) {
        return facts.completedRegions > 0 ? WorldMapLanding::RegionDialogue
                                          : WorldMapLanding::CelebrateFirst;
    }
    return WorldMapLanding::Focus;
}

namespace {

bool SetAll(std::initializer_list<bool*> flags) {
    bool changed = false;
    for (bool* flag : flags) {
        // The old value must be read before the flag is overwritten.
        changed = changed || !*flag;
        *flag = true;
    }
    return changed;
}

}  // namespace

bool SettleTutorialFlags(PersistentData& data, int completedRegions) {
    bool changed = false;
    if (completedRegions >= 1) {
        changed =
            SetAll({&data.tutorialWorldMapCompleted, &data.tutorialRegionMapFirstCompleted,
                    &data.tutorialRegionMapSecondCompleted, &data.tutorialRegionMapLastCompleted,
                    &data.tutorialFirstLevelCompleted, &data.tutorialSecondLevelCompleted,
                    &data.tutorialThirdLevelCompleted, &data.tutorialLastLevelCompleted});
    }
    if (completedRegions >= 2) {
        // SetAll stands first because || would skip the call, leaving these flags unset, once the
        // first group had changed.
        changed = SetAll({&data.tutorialBoostCompleted, &data.tutorialRegionMapBoostCompleted}) ||
                  changed;
    }
    return changed;
}

}  // namespace zt::game
