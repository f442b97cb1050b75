#pragma once
// What the album shows, as plain state: the region and guardian chosen, the
// cards that arrived for a choice, and the one request for cards in flight.
// A choice made while cards load only moves the choice; when the answer comes
// and the choice has moved on, the cards of the new choice are asked for
// (the answer is still shown meanwhile, under its own choice's names).

#include <functional>
#include <optional>
#include <vector>

#include "rules/core/Enums.hpp"
#include "rules/core/PillData.hpp"

namespace zt::game {

class Progression;

struct AlbumChoice {
    ERegionType region = ERegionType::Veneto;
    EGuardian guardian = EGuardian::Art;
    friend bool operator==(const AlbumChoice&, const AlbumChoice&) = default;
};

// The last unlocked region, or the last completed one while the new region has
// no completed level; the guardian of that region's last completed level (Art).
AlbumChoice DefaultAlbumChoice(const Progression& progression);

class AlbumSelection {
public:
    using Request = std::function<void(AlbumChoice)>;

    explicit AlbumSelection(Request request) : request_(std::move(request)) {}

    // Moves the choice; asks for its cards unless a request is in flight (or
    // `ask` is false: the album is not shown yet and loads nothing).
    void Choose(AlbumChoice choice, bool ask = true);
    // The cards for the request in flight. False when none was asked for (an
    // answer that came late, twice or never asked): nothing changes.
    bool Answer(std::vector<PillData> pills);

    const AlbumChoice& Current() const { return current_; }
    bool Pending() const { return pending_.has_value(); }
    // The choice the cards shown belong to (none before the first answer).
    const std::optional<AlbumChoice>& Shown() const { return shown_; }
    const std::vector<PillData>& Cards() const { return cards_; }
    // The card of slot `slot`, or null: a slot past the cards is hidden.
    const PillData* SlotCard(std::size_t slot) const;

    // From card `from`, `step` (+1 next, -1 previous) over the cards, wrapping,
    // to the nearest one `unlocked` answers true for; none when no other card
    // is (the card itself counts last, once the walk comes round).
    static std::optional<std::size_t> Step(std::size_t count, std::size_t from, int step,
                                           const std::function<bool(std::size_t)>& unlocked);

private:
    void Ask();

    Request request_;
    AlbumChoice current_;
    std::optional<AlbumChoice> pending_, shown_;
    std::vector<PillData> cards_;
};

}  // namespace zt::game
