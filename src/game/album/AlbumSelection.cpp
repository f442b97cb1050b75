/*
 * Works out the album's opening choice and carries choices through three states: current, pending
 * and shown. Choose sets the current one, Ask copies it to pending before calling out, and Answer
 * turns pending into shown.
 */
#include "game/album/AlbumSelection.hpp"

#include "rules/progress/Progression.hpp"

namespace zt::game {

AlbumChoice DefaultAlbumChoice(const Progression& progression) {
    AlbumChoice choice;
    std::optional<ERegionType> region = progression.GetLastUnlockedRegion();
    if ((!region || progression.GetRegionCompletedLevels(*region) == 0) &&
        progression.GetTotalCompletedRegions() > 0) {
        if (const auto completed = progression.GetLastCompletedRegion()) region = completed;
    }
    if (region) choice.region = *region;
    choice.guardian = progression.GetLastCompletedGuardian();
    return choice;
}

void AlbumSelection::Choose(AlbumChoice choice, bool ask) {
    current_ = choice;
    if (ask && !pending_) Ask();
}

void AlbumSelection::Ask() {
    // Set before the callback runs, so an answer given inside it finds a pending request.
    pending_ = current_;
    if (request_) request_(current_);
}

bool AlbumSelection::Answer(std::vector<PillData> pills) {
    if (!pending_) return false;
    shown_ = *pending_;
    cards_ = std::move(pills);
    pending_.reset();
    if (current_ != *shown_) Ask();
    return true;
}

const PillData* AlbumSelection::SlotCard(std::size_t slot) const {
    return slot < cards_.size() ? &cards_[slot] : nullptr;
}

std::optional<std::size_t> AlbumSelection::Step(std::size_t count, std::size_t from, int step,
                                                const std::function<bool(std::size_t)>& unlocked) {
    if (count == 0 || from >= count || step == 0) return std::nullopt;
    // One step back is count - 1 forward modulo count, which keeps the unsigned index from passing
    // below zero: with 5 cards, from 0, (0 + 4) % 5 = 4.
    const std::size_t stride = step > 0 ? 1 : count - 1;
    std::size_t i = from;
    for (std::size_t n = 0; n < count; ++n) {
        i = (i + stride) % count;
        if (i == from) break;
        if (unlocked(i)) return i;
    }
    return std::nullopt;
}

}  // namespace zt::game
