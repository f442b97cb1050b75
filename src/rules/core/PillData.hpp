#pragma once
#include <string>

#include "rules/core/Enums.hpp"

namespace zt::game {

// One knowledge card. `id` is the card number with at least four digits ("0007").
struct PillData {
    std::string id;
    ERegionType region = ERegionType::Veneto;
    EGuardian guardian = EGuardian::Art;
    std::string pillType;
    std::string location;
    bool isLevelPill = false;

    // Translation keys of the card's texts; the body key goes to a self-translating label.
    std::string TitleKey() const { return "Pill/Title/" + id; }
    std::string DateKey() const { return "Pill/Date/" + id; }
    std::string PlaceKey() const { return "Pill/Place/" + id; }
    std::string BodyKey() const { return "Pill/Body/" + id; }

    friend bool operator==(const PillData&, const PillData&) = default;
};

struct TypeData {
    std::string name;
    bool isAvailableForQuiz = false;
    friend bool operator==(const TypeData&, const TypeData&) = default;
};

// Credit of one card picture, paired with the card list by position.
struct PillSource {
    std::string id;
    std::string source;
    std::string url;
    friend bool operator==(const PillSource&, const PillSource&) = default;
};

}  // namespace zt::game
