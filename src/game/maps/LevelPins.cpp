/*
 * Works out a region's pins and the lessons of a visit from the progression and the lesson flags,
 * changing neither. RegionPins settles what concerns the whole region first and then goes through
 * its levels; RegionTutorialOf rests on the same two region checks. The results are snapshots, to
 * be worked out anew when progress or flags change, and each pin points at its level's data
 * without owning it.
 */
#include "game/maps/LevelPins.hpp"

#include "rules/core/LevelData.hpp"
#include "rules/core/RegionData.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {

namespace {

// An unknown region gives -1, which is neither 0 nor 1, so both checks below answer false for it.
int RegionOrder(const Progression& progression, ERegionType region) {
    const RegionData* data = progression.GetRegionData(region);
    return data != nullptr ? data->sortOrder : -1;
}

}  // namespace

const char* ToString(PinState state) {
    switch (state) {
        case PinState::Locked:
            return "locked";
        case PinState::Unlocked:
            return "unlocked";
        case PinState::Completed:
            return "completed";
    }
    // Reached only by a value outside the enum.
    return "locked";
}

RegionTutorialFlags RegionTutorialFlags::Of(const PersistentData* player) {
    // Without a save every lesson counts as done, so no lesson holds a level back. The values
    // follow the order of the struct's fields: first, second, last, boost.
    if (player == nullptr) return {true, true, true, true};
    return {player->tutorialRegionMapFirstCompleted, player->tutorialRegionMapSecondCompleted,
            player->tutorialRegionMapLastCompleted, player->tutorialRegionMapBoostCompleted};
}

bool IsFirstRegionLastLevel(const Progression& progression, ERegionType region) {
    if (RegionOrder(progression, region) != 0) return false;
    const LevelData* left = nullptr;
    int open = 0;
    for (const LevelData* level : progression.GetRegionLevels(region)) {
        if (level == nullptr || progression.IsLevelCompleted(*level)) continue;
        left = level;
        ++open;
    }
    // The count is tested first: with no level open `left` is still null, and && keeps it from
    // being used.
    return open == 1 && progression.IsLevelUnlocked(*left);
}

bool IsSecondRegionFirstLevel(const Progression& progression, ERegionType region) {
    if (RegionOrder(progression, region) != 1) return false;
    for (const LevelData* level : progression.GetRegionLevels(region)) {
        if (level != nullptr && progression.IsLevelCompleted(*level)) return false;
    }
    // A region with no levels also ends here and counts as not begun.
    return true;
}

std::vector<PinInfo> RegionPins(const Progression& progression, const ContentQueries* queries,
                                ERegionType region, const RegionTutorialFlags& flags) {
    std::vector<PinInfo> pins;
    const bool lastLeft = IsFirstRegionLastLevel(progression, region);
    const bool boostLesson = !flags.boost && IsSecondRegionFirstLevel(progression, region);
    const int gained = progression.GetGainedStars(region);
    const int needed = progression.GetLastLevelStarsNeeded(region);
    for (const LevelData* level : progression.GetRegionLevels(region)) {
        if (level == nullptr) continue;
        PinInfo pin;
        pin.level = level;
        // Orders count from 0 and the shown number from 1. Without queries the order within the
        // region is used, so the first level of any region would show 1.
        pin.number = (queries != nullptr ? queries->GetLevelNumber(region, level->sortOrder)
                                         : level->sortOrder) +
                     1;
        pin.finalLevel = progression.IsFinalLevel(region, *level);
        const int order = level->sortOrder;
        if (progression.IsLevelUnlocked(*level)) {
            pin.state =
                progression.IsLevelCompleted(*level) ? PinState::Completed : PinState::Unlocked;
            pin.stars = progression.GetLevelStars(*level);
            // While lessons are missing, just the level being taught opens: order 0 until the
            // first is done, order 1 until the second. After those two, levels other than the
            // final one can be played until a single open level is left; from then on it is the
            // final level that opens.
            pin.opens =
                flags.AllRegionLessons() || (!flags.first && order == 0) ||
                (!flags.second && order == 1) ||
                (!flags.last && flags.first && flags.second && !pin.finalLevel && !lastLeft) ||
                (!flags.last && pin.finalLevel && lastLeft);
            // The same lessons without the free-play case, plus the boost lesson, which points at
            // the region's first level but has no say in `opens`.
            pin.hand = (!flags.first && order == 0) || (!flags.second && order == 1) ||
                       (!flags.last && pin.finalLevel && lastLeft) || (boostLesson && order == 0);
        } else if (pin.finalLevel) {
            // Filled only for a locked final level. With 40 stars of 45 needed a tap explains;
            // with 45 of 45 it does not, even if the level is still locked for another reason.
            pin.gained = gained;
            pin.needed = needed;
            pin.explains = gained < needed;
        }
        pins.push_back(pin);
    }
    return pins;
}

RegionMapTutorial RegionTutorialOf(const Progression& progression, ERegionType region,
                                   const RegionTutorialFlags& flags) {
    RegionMapTutorial t;
    t.completed = flags.first && flags.second;
    // The last lesson matters only while the first region is down to one open level; elsewhere the
    // first two are enough.
    if (t.completed && IsFirstRegionLastLevel(progression, region)) t.completed = flags.last;
    t.lastLevelTalk =
        !flags.last && flags.first && flags.second && IsFirstRegionLastLevel(progression, region);
    // Never true together with lastLevelTalk, since one needs the first region and the other the
    // second.
    t.boostLesson = t.completed && !flags.boost && IsSecondRegionFirstLevel(progression, region);
    return t;
}

}  // namespace zt::game
