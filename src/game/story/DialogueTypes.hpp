#pragma once
// The dialogue layer's own enumerations (the actor and tutorial types live with
// the general settings), and the guardian each level guardian speaks as.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "rules/core/Enums.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

enum class EActorSide : std::int32_t { None = 0, Left = 1, Right = 2 };
enum class EDialogueBoxType : std::int32_t { None = 0, Standard = 1, Minimal = 2 };

template <>
struct EnumNames<EActorSide> {
    static constexpr std::array<std::string_view, 3> names = {"None", "Left", "Right"};
};
template <>
struct EnumNames<EDialogueBoxType> {
    static constexpr std::array<std::string_view, 3> names = {"None", "Standard", "Minimal"};
};

// The six boxes, in the order the layer holds them.
enum class DialogueBoxSlot : std::int32_t {
    Left = 0,
    Right = 1,
    PlayerLeft = 2,
    PlayerRight = 3,
    MinimalLeft = 4,
    MinimalRight = 5,
};
inline constexpr std::size_t kDialogueBoxCount = 6;

// The box rule: the player has his own pair whatever the box type; anyone else
// a minimal or a standard one; every side but Left is the right.
constexpr DialogueBoxSlot ChooseBoxSlot(EActorType speaker, EActorSide side,
                                        EDialogueBoxType type) {
    const bool left = side == EActorSide::Left;
    if (speaker == EActorType::Player)
        return left ? DialogueBoxSlot::PlayerLeft : DialogueBoxSlot::PlayerRight;
    if (type == EDialogueBoxType::Minimal)
        return left ? DialogueBoxSlot::MinimalLeft : DialogueBoxSlot::MinimalRight;
    return left ? DialogueBoxSlot::Left : DialogueBoxSlot::Right;
}

constexpr EActorType GuardianActor(EGuardian guardian) {
    switch (guardian) {
        case EGuardian::Art:
            return EActorType::Artifex;
        case EGuardian::Design:
            return EActorType::Arbiter;
        case EGuardian::Drama:
            return EActorType::Lyra;
        case EGuardian::Food:
            return EActorType::Sapidus;
        case EGuardian::Nature:
            return EActorType::Flora;
    }
    return EActorType::None;
}

}  // namespace zt::game
