#pragma once
// Coins and the two boost stocks (moves, seconds). A boost costs one coin. The
// operations never refuse: callers check HaveCoins / HaveBoost first, and a
// balance may go negative otherwise.
//
// An absent limit means the current level's limit kind; with no current level the
// operation logs an error and answers -1 / false or changes nothing. A value outside
// ELimit answers -1 / false and changes nothing.

#include <functional>
#include <optional>

#include "rules/core/Enums.hpp"
#include "rules/core/GeneralSettings.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {

class Economy {
public:
    using SaveCallback = std::function<void()>;

    Economy(const GeneralSettings& settings, PersistentData& persistentData,
            const GameSession& session, SaveCallback save);

    bool HaveCoins() const;
    int GetBoostQuantity(std::optional<ELimit> limit = std::nullopt) const;
    // Moves or seconds one boost adds.
    int GetBoostValue(std::optional<ELimit> limit = std::nullopt) const;
    bool HaveBoost(std::optional<ELimit> limit = std::nullopt) const;
    // One coin becomes one boost; saves.
    void BuyBoost(std::optional<ELimit> limit = std::nullopt);
    // Quiz reward: one boost, no coin; saves.
    void FreeBoost(std::optional<ELimit> limit = std::nullopt);
    // Does not save: the stock reaches the file with the next save of any kind.
    void UseBoost(std::optional<ELimit> limit = std::nullopt);

private:
    std::optional<ELimit> Resolve(std::optional<ELimit> limit, const char* operation) const;
    std::int32_t* Stock(ELimit limit) const;

    const GeneralSettings& settings_;
    PersistentData& persistentData_;
    const GameSession& session_;
    SaveCallback save_;
};

}  // namespace zt::game
