/*
 * Holds the one table that ties each sound id to its text name, and answers lookups in both
 * directions by scanning it from the top. The id list is built from the same table at compile
 * time, so names, values and the list cannot disagree. The kind of a sound comes from its number
 * range instead, but only after the table has confirmed that the id exists.
 */
#include "game/audio/synth/AudioClipEnum.hpp"

#include <array>
#include <utility>

namespace zt::game {
namespace {

// The name views a string literal, so a name handed out by a lookup stays valid for the whole run.
struct Entry {
    AudioClipEnum id;
    std::string_view name;
};

// A new id needs a row here, in its place by value, because AllAudioClipIds passes this order on
// unchanged. NONE has no row, which is why lookups by name or value never return it.
constexpr Entry kEntries[] = {
    {AudioClipEnum::MUSIC_MAIN_FIRST, "MUSIC_MAIN_FIRST"},
    {AudioClipEnum::MUSIC_MAIN_SECOND, "MUSIC_MAIN_SECOND"},
    {AudioClipEnum::MUSIC_MAIN_LAST, "MUSIC_MAIN_LAST"},
    {AudioClipEnum::MUSIC_GAME_ART, "MUSIC_GAME_ART"},
    {AudioClipEnum::MUSIC_GAME_DESIGN, "MUSIC_GAME_DESIGN"},
    {AudioClipEnum::MUSIC_GAME_DRAMA, "MUSIC_GAME_DRAMA"},
    {AudioClipEnum::MUSIC_GAME_FOOD, "MUSIC_GAME_FOOD"},
    {AudioClipEnum::MUSIC_GAME_NATURE, "MUSIC_GAME_NATURE"},
    {AudioClipEnum::MUSIC_INTRO, "MUSIC_INTRO"},
    {AudioClipEnum::MUSIC_OUTRO, "MUSIC_OUTRO"},
    {AudioClipEnum::AMBIENT_CITY, "AMBIENT_CITY"},
    {AudioClipEnum::AMBIENT_SEASHORE, "AMBIENT_SEASHORE"},
    {AudioClipEnum::AMBIENT_WIND, "AMBIENT_WIND"},
    {AudioClipEnum::AMBIENT_TREES, "AMBIENT_TREES"},
    {AudioClipEnum::AMBIENT_NIGHT, "AMBIENT_NIGHT"},
    {AudioClipEnum::AMBIENT_INTRO, "AMBIENT_INTRO"},
    {AudioClipEnum::AMBIENT_OUTRO, "AMBIENT_OUTRO"},
    {AudioClipEnum::TAP_GENERIC, "TAP_GENERIC"},
    {AudioClipEnum::REGION_UNLOCKED, "REGION_UNLOCKED"},
    {AudioClipEnum::ALBUM_CATEGORY_CHANGE, "ALBUM_CATEGORY_CHANGE"},
    {AudioClipEnum::GAME_CAMERA_ZOOM_IN, "GAME_CAMERA_ZOOM_IN"},
    {AudioClipEnum::GAME_CAMERA_ZOOM_OUT, "GAME_CAMERA_ZOOM_OUT"},
    {AudioClipEnum::DIALOGUE_SHOW, "DIALOGUE_SHOW"},
    {AudioClipEnum::TILE_SELECTED_01, "TILE_SELECTED_01"},
    {AudioClipEnum::TILE_SELECTED_02, "TILE_SELECTED_02"},
    {AudioClipEnum::TILE_SELECTED_03, "TILE_SELECTED_03"},
    {AudioClipEnum::TILE_SELECTED_04, "TILE_SELECTED_04"},
    {AudioClipEnum::TILE_SELECTED_05, "TILE_SELECTED_05"},
    {AudioClipEnum::FIREWORKS, "FIREWORKS"},
    {AudioClipEnum::PATH_MOVE, "PATH_MOVE"},
    {AudioClipEnum::PATH_COMPLETED, "PATH_COMPLETED"},
    {AudioClipEnum::BOOST_ACTIVATED, "BOOST_ACTIVATED"},
    {AudioClipEnum::PILL_APPEAR, "PILL_APPEAR"},
    {AudioClipEnum::PILL_POPUP, "PILL_POPUP"},
    {AudioClipEnum::INTRO_STAIRS, "INTRO_STAIRS"},
    {AudioClipEnum::TIME_BAR_START, "TIME_BAR_START"},
    {AudioClipEnum::TIME_COUNTDOWN, "TIME_COUNTDOWN"},
    {AudioClipEnum::TAP_REPLAY, "TAP_REPLAY"},
    {AudioClipEnum::GAME_OVER, "GAME_OVER"},
    {AudioClipEnum::QUIZ_OPEN, "QUIZ_OPEN"},
    {AudioClipEnum::QUIZ_ANSWER_CORRECT, "QUIZ_ANSWER_CORRECT"},
    {AudioClipEnum::QUIZ_ANSWER_WRONG, "QUIZ_ANSWER_WRONG"},
    {AudioClipEnum::QUIZ_WIN, "QUIZ_WIN"},
    {AudioClipEnum::COMPLETED_STAR_01, "COMPLETED_STAR_01"},
    {AudioClipEnum::COMPLETED_STAR_02, "COMPLETED_STAR_02"},
    {AudioClipEnum::COMPLETED_STAR_03, "COMPLETED_STAR_03"},
    {AudioClipEnum::LEVEL_UNLOCKED, "LEVEL_UNLOCKED"},
    {AudioClipEnum::INTRO_GUARDIANS_FLOATING, "INTRO_GUARDIANS_FLOATING"},
    {AudioClipEnum::INTRO_ENDING_SEQUENCE, "INTRO_ENDING_SEQUENCE"},
    {AudioClipEnum::INTRO_DOOR_OPENS, "INTRO_DOOR_OPENS"},
    {AudioClipEnum::OUTRO_TORCH_ANIM, "OUTRO_TORCH_ANIM"},
    {AudioClipEnum::OUTRO_ENDING_SEQUENCE, "OUTRO_ENDING_SEQUENCE"},
    {AudioClipEnum::INTRO_OUTRO_CAMERA_MOVEMENT, "INTRO_OUTRO_CAMERA_MOVEMENT"},
    {AudioClipEnum::INTRO_OUTRO_SCENE_TRANSITION, "INTRO_OUTRO_SCENE_TRANSITION"},
    {AudioClipEnum::CRYSTAL_PANEL_OPENS, "CRYSTAL_PANEL_OPENS"},
    {AudioClipEnum::CRYSTAL_PANEL_ROTATION, "CRYSTAL_PANEL_ROTATION"},
    {AudioClipEnum::CRYSTAL_CATCH, "CRYSTAL_CATCH"},
    {AudioClipEnum::PILL_TO_ALBUM, "PILL_TO_ALBUM"},
    {AudioClipEnum::TILE_SELECTED_06, "TILE_SELECTED_06"},
    {AudioClipEnum::DIALOGUE_TYPE, "DIALOGUE_TYPE"},
};

// The length comes from the table itself, so adding a row needs no count changed here.
constexpr std::array<AudioClipEnum, std::size(kEntries)> MakeIds() {
    std::array<AudioClipEnum, std::size(kEntries)> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kEntries[i].id;
    return ids;
}

constexpr auto kIds = MakeIds();

}  // namespace

// The span views a constant of static storage, so callers may keep it.
std::span<const AudioClipEnum> AllAudioClipIds() {
    return kIds;
}

std::string_view AudioClipName(AudioClipEnum id) {
    for (const Entry& e : kEntries) {
        if (e.id == id) return e.name;
    }
    return {};
}

// The whole name must match, case included: "MUSIC_INTRO" gives id 8, "music_intro" gives nothing.
std::optional<AudioClipEnum> AudioClipFromName(std::string_view name) {
    for (const Entry& e : kEntries) {
        if (e.name == name) return e.id;
    }
    return std::nullopt;
}

// Searching instead of casting keeps numbers in the gaps out: 8 gives MUSIC_INTRO, while 50 and -1
// give nothing.
std::optional<AudioClipEnum> AudioClipFromValue(std::int32_t value) {
    for (const Entry& e : kEntries) {
        if (static_cast<std::int32_t>(e.id) == value) return e.id;
    }
    return std::nullopt;
}

std::optional<AudioType> AudioTypeOfId(AudioClipEnum id) {
    const auto v = static_cast<std::int32_t>(id);
    // A cast value without a row stops here, before the ranges are tried.
    if (AudioClipName(id).empty()) return std::nullopt;
    // The bounds must grow with the table. An id 243 with a row but outside these ranges would
    // yield nothing, and DefaultAudioTable dereferences the result for each id in the list.
    if (v >= 0 && v <= 9) return AudioType::BGM;
    if (v >= 100 && v <= 106) return AudioType::AMB;
    if (v >= 200 && v <= 242) return AudioType::SFX;
    return std::nullopt;
}

std::string_view AudioTypeName(AudioType type) {
    switch (type) {
        case AudioType::SFX:
            return "SFX";
        case AudioType::BGM:
            return "BGM";
        case AudioType::AMB:
            return "AMB";
    }
    // Reached only by a value cast from outside the enum; TypeText relies on the empty name to
    // print the number instead.
    return {};
}

// Compares against AudioTypeName so the two directions share one spelling; "BGM" matches, "bgm"
// does not.
std::optional<AudioType> AudioTypeFromName(std::string_view name) {
    for (const AudioType t : {AudioType::SFX, AudioType::BGM, AudioType::AMB}) {
        if (AudioTypeName(t) == name) return t;
    }
    return std::nullopt;
}

}  // namespace zt::game
