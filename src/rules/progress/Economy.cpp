/*
 * Keeps the coin balance and the boost stocks directly in the persistent data, with no copy of its
 * own. Each boost operation first resolves which limit is meant, then gets a pointer to the
 * matching stock and reads or changes it through that. A failed step shows up as a missing limit
 * or a null pointer, which the operations turn into their neutral answer. Changes go through a
 * step that stops at the int range.
 */
#include "rules/progress/Economy.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "base/Log.hpp"

namespace zt::game {
namespace {

std::string Name(ELimit limit) {
    return std::string(ToString(limit));
}

// Balances come from the save file; stepping past the int range must not wrap.
void Step(std::int32_t& value, std::int32_t delta) {
    // Compares against the limit minus delta, which cannot overflow itself. With delta 1, a value
    // at the maximum stays there, while one below it still moves up to it.
    if (delta > 0 && value > std::numeric_limits<std::int32_t>::max() - delta) return;
    if (delta < 0 && value < std::numeric_limits<std::int32_t>::min() - delta) return;
    value += delta;
}

}  // namespace

Economy::Economy(const GeneralSettings& settings, PersistentData& persistentData,
                 const GameSession& session, SaveCallback save)
    : settings_(settings),
      persistentData_(persistentData),
      session_(session),
      save_(std::move(save)) {}

// A missing limit without a current level is logged, but a value outside the enum is dropped
// silently.
std::optional<ELimit> Economy::Resolve(std::optional<ELimit> limit, const char* operation) const {
    if (!limit) {
        if (session_.currentLevel == nullptr) {
            Log::Error(std::string(operation) + ": no limit given and no current level");
            return std::nullopt;
        }
        limit = session_.currentLevel->limit;
    }
    if (!IsDefined(*limit)) return std::nullopt;
    return limit;
}

// Returns the address of the live field, so writing through it changes the record that gets saved.
// Null stands for a value with no stock.
std::int32_t* Economy::Stock(ELimit limit) const {
    switch (limit) {
        case ELimit::Moves:
            return &persistentData_.moveBoosts;
        case ELimit::Time:
            return &persistentData_.timeBoosts;
    }
    return nullptr;
}

bool Economy::HaveCoins() const {
    return persistentData_.coins > 0;
}

int Economy::GetBoostQuantity(std::optional<ELimit> limit) const {
    const auto kind = Resolve(limit, "GetBoostQuantity");
    const std::int32_t* stock = kind ? Stock(*kind) : nullptr;
    return stock != nullptr ? *stock : -1;
}

// Reads the settings rather than the stocks, so the answer does not depend on how many boosts are
// owned.
int Economy::GetBoostValue(std::optional<ELimit> limit) const {
    const auto kind = Resolve(limit, "GetBoostValue");
    if (!kind) return -1;
    switch (*kind) {
        case ELimit::Moves:
            return settings_.moveBoostValue;
        case ELimit::Time:
            return settings_.timeBoostValue;
    }
    return -1;
}

// A negative stock counts as none, just like zero.
bool Economy::HaveBoost(std::optional<ELimit> limit) const {
    const auto kind = Resolve(limit, "HaveBoost");
    const std::int32_t* stock = kind ? Stock(*kind) : nullptr;
    return stock != nullptr && *stock > 0;
}

void Economy::BuyBoost(std::optional<ELimit> limit) {
    const auto kind = Resolve(limit, "BuyBoost");
    std::int32_t* stock = kind ? Stock(*kind) : nullptr;
    if (stock == nullptr) return;
    // Coin and stock both change before the save, so the callback never sees a paid coin without
    // its boost. With 0 coins this goes to -1, hence the need to ask HaveCoins first.
    Step(persistentData_.coins, -1);
    Step(*stock, 1);
    if (save_) save_();
    Log::Debug("Bought 1 " + Name(*kind) + " boost for 1 coin. You now have " +
               std::to_string(persistentData_.coins) + " coins and " + std::to_string(*stock) +
               " " + Name(*kind) + " boosts");
}

void Economy::FreeBoost(std::optional<ELimit> limit) {
    const auto kind = Resolve(limit, "FreeBoost");
    std::int32_t* stock = kind ? Stock(*kind) : nullptr;
    if (stock == nullptr) return;
    Step(*stock, 1);
    if (save_) save_();
    Log::Debug("Earned a free " + Name(*kind) + " boost. You now have " + std::to_string(*stock) +
               " " + Name(*kind) + " boosts");
}

void Economy::UseBoost(std::optional<ELimit> limit) {
    const auto kind = Resolve(limit, "UseBoost");
    std::int32_t* stock = kind ? Stock(*kind) : nullptr;
    if (stock == nullptr) return;
    Step(*stock, -1);
    Log::Debug("Used 1 " + Name(*kind) + " boost. You now have " + std::to_string(*stock) + " " +
               Name(*kind) + " boosts remaining.");
}

}  // namespace zt::game
