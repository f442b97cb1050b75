/*
 * Holds the game's tuning values as plain data, together with the small types they are made of:
 * colours, drawing layers and two more enumerations. Values with an initialiser keep that default
 * until something sets them, while the maps start empty and the colours opaque white. The maps are
 * keyed by guardian, actor or tutorial moment. The two enumerations get their EnumNames tables
 * here, which lets the helpers in Enums.hpp such as ToString and AllValues work on them.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/core/Enums.hpp"

namespace zt::game {

// Channels are fractions with 1.0 as full, so a default Color is opaque white. Equality compares
// the floats exactly; two colours that differ by a rounding step are not equal.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

// A picture the game draws itself; the text names a drawing description
// (shape and colours) that the renderer understands.
using ImageRef = std::string;

// One layer of a drawing description ("shape:circle fill:#CC79A7 | shape:lock
// fill:#FFFFFF scale:0.5"); see data/README-settings.md. Sizes are fractions of
// the icon's box, which spans -1..1 with y up.
struct DrawingLayer {
    std::string shape;
    // Empty means that no such colour was given, which is not the same as a Color whose alpha is
    // 0.
    std::optional<Color> fill, stroke;
    float width = 0.08f;  // stroke width
    float scale = 1.0f;
    float rotate = 0.0f;       // degrees, counter-clockwise
    float x = 0.0f, y = 0.0f;  // offset of the shape's centre
    friend bool operator==(const DrawingLayer&, const DrawingLayer&) = default;
};
using Drawing = std::vector<DrawingLayer>;

// None is part of AllValues, so a loop over speakers has to leave it out, as AllGameKeys does.
enum class EActorType : std::int32_t {
    None = 0,
    Artifex = 1,
    Arbiter = 2,
    Lyra = 3,
    Sapidus = 4,
    Flora = 5,
    Elio = 6,
    Player = 7,
    ElioTorch = 8,
};

// These values are the keys of GeneralSettings::tutorialDialogues.
enum class ETutorialDialogueType : std::int32_t {
    None = 0,
    LastRegionLevel = 1,
    BoostPurchasing = 2,
    BoostPurchased = 3,
    PreQuizDialogue = 4,
    QuizDialogue = 5,
    QuizAnsweredDialogue = 6,
    QuizEndDialogue = 7,
};

// This must be seen before EActorType is used with EnumCount, ToString or AllValues: the general
// EnumNames is declared without a body, so without this table those calls do not compile.
template <>
struct EnumNames<EActorType> {
    static constexpr std::array<std::string_view, 9> names = {
        "None", "Artifex", "Arbiter", "Lyra", "Sapidus", "Flora", "Elio", "Player", "ElioTorch"};
};
template <>
struct EnumNames<ETutorialDialogueType> {
    static constexpr std::array<std::string_view, 8> names = {"None",
                                                              "LastRegionLevel",
                                                              "BoostPurchasing",
                                                              "BoostPurchased",
                                                              "PreQuizDialogue",
                                                              "QuizDialogue",
                                                              "QuizAnsweredDialogue",
                                                              "QuizEndDialogue"};
};

// Every tuning value of the game, read from data/GeneralSettings.json.
struct GeneralSettings {
    std::int32_t maxStarsPerLevel = 3;
    std::int32_t pillsPerLevel = 1;
    std::int32_t levelsPerRegion = 5;
    ImageRef movesBarIcon, timeBarIcon;
    ImageRef movesBoostIcon, timeBoostIcon;
    ImageRef movesBoostIconDisabled, timeBoostIconDisabled;
    std::int32_t moveBoostValue = 5;
    std::int32_t timeBoostValue = 15;
    float levelPinDelay = 0.15f;
    float preLevelPreviewDelay = 0.3f;
    float stayLevelPreviewDelay = 1.5f;
    float postLevelPreviewDelay = 0.3f;
    float hotspotDelay = 0.5f;
    float pillPreviewDelay = 0.8f;
    std::int32_t pillWaitSeconds = 3;
    float preQuizPopupStayTime = 2.0f;
    float barriersDissolveDuration = 1.0f;
    float tutorialHandDelay = 1.0f;
    float tutorialHandDelayPill = 1.5f;
    float introBlackScreenStairsDuration = 1.0f;
    // Until they are set, these are both opaque white and cannot be told apart.
    Color disabledPrimaryColor, disabledSecondaryColor;
    // Nothing here makes sure that a guardian or actor has an entry in these maps. Look entries up
    // with find: operator[] would insert a default one, and does not compile on a const
    // GeneralSettings.
    std::map<EGuardian, std::string> guardianNames;
    std::map<EGuardian, ImageRef> guardianIcons, guardianLockedIcons;
    std::map<EGuardian, ImageRef> guardianSilhouettes, guardianPortraits;
    std::map<EGuardian, Color> guardianPrimaryColors, guardianSecondaryColors, guardianGlowColors;
    std::map<EActorType, ImageRef> actorSilhouettes, actorIcons;
    std::map<EActorType, Color> actorColors;
    std::map<ETutorialDialogueType, std::string> tutorialDialogues;  // dialogue ids
    Color bodyTextColor, disableTextColor;
    std::int32_t midPillLength = 500;
    std::int32_t longPillLength = 800;
    std::int32_t shortPillTextSize = 40;
    std::int32_t midPillTextSize = 36;
    std::int32_t longPillTextSize = 32;
    Color lockedPinPrimaryColor, lockedPinSecondaryColor;
    Color correctColor, wrongColor;
    std::int32_t secondMusicRegions = 7;
    std::int32_t lastMusicRegions = 14;
    std::string cheatCodeText;
    std::string websiteUrl;
    float splashScreenDuration = 2.0f;
    // All three start as the same opaque white; the names take effect only through the values that
    // are set.
    Color limitBarGreenColor, limitBarYellowColor, limitBarRedColor;
};

}  // namespace zt::game
