#pragma once
// The fixed ids of every sound in the game and the kind each range holds:
// music 0-9, ambience 100-106, effects 200-242.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zt::game {

enum class AudioClipEnum : std::int32_t {
    NONE = -1,
    MUSIC_MAIN_FIRST = 0,
    MUSIC_MAIN_SECOND = 1,
    MUSIC_MAIN_LAST = 2,
    MUSIC_GAME_ART = 3,
    MUSIC_GAME_DESIGN = 4,
    MUSIC_GAME_DRAMA = 5,
    MUSIC_GAME_FOOD = 6,
    MUSIC_GAME_NATURE = 7,
    MUSIC_INTRO = 8,
    MUSIC_OUTRO = 9,
    AMBIENT_CITY = 100,
    AMBIENT_SEASHORE = 101,
    AMBIENT_WIND = 102,
    AMBIENT_TREES = 103,
    AMBIENT_NIGHT = 104,
    AMBIENT_INTRO = 105,
    AMBIENT_OUTRO = 106,
    TAP_GENERIC = 200,
    REGION_UNLOCKED = 201,
    ALBUM_CATEGORY_CHANGE = 202,
    GAME_CAMERA_ZOOM_IN = 203,
    GAME_CAMERA_ZOOM_OUT = 204,
    DIALOGUE_SHOW = 205,
    TILE_SELECTED_01 = 206,
    TILE_SELECTED_02 = 207,
    TILE_SELECTED_03 = 208,
    TILE_SELECTED_04 = 209,
    TILE_SELECTED_05 = 210,
    FIREWORKS = 211,
    PATH_MOVE = 212,
    PATH_COMPLETED = 213,
    BOOST_ACTIVATED = 214,
    PILL_APPEAR = 215,
    PILL_POPUP = 216,
    INTRO_STAIRS = 217,
    TIME_BAR_START = 218,
    TIME_COUNTDOWN = 219,
    TAP_REPLAY = 220,
    GAME_OVER = 221,
    QUIZ_OPEN = 222,
    QUIZ_ANSWER_CORRECT = 223,
    QUIZ_ANSWER_WRONG = 224,
    QUIZ_WIN = 225,
    COMPLETED_STAR_01 = 226,
    COMPLETED_STAR_02 = 227,
    COMPLETED_STAR_03 = 228,
    LEVEL_UNLOCKED = 229,
    INTRO_GUARDIANS_FLOATING = 230,
    INTRO_ENDING_SEQUENCE = 231,
    INTRO_DOOR_OPENS = 232,
    OUTRO_TORCH_ANIM = 233,
    OUTRO_ENDING_SEQUENCE = 234,
    INTRO_OUTRO_CAMERA_MOVEMENT = 235,
    INTRO_OUTRO_SCENE_TRANSITION = 236,
    CRYSTAL_PANEL_OPENS = 237,
    CRYSTAL_PANEL_ROTATION = 238,
    CRYSTAL_CATCH = 239,
    PILL_TO_ALBUM = 240,
    TILE_SELECTED_06 = 241,
    DIALOGUE_TYPE = 242,
};

enum class AudioType : std::int32_t { SFX = 0, BGM = 1, AMB = 2 };

// Every id but NONE, in value order.
std::span<const AudioClipEnum> AllAudioClipIds();

// "MUSIC_MAIN_FIRST"; empty for a value that is no id.
std::string_view AudioClipName(AudioClipEnum id);
std::optional<AudioClipEnum> AudioClipFromName(std::string_view name);
// NONE counts as no id here.
std::optional<AudioClipEnum> AudioClipFromValue(std::int32_t value);

// The kind the id's range holds (music BGM, ambience AMB, effects SFX).
std::optional<AudioType> AudioTypeOfId(AudioClipEnum id);

std::string_view AudioTypeName(AudioType type);
std::optional<AudioType> AudioTypeFromName(std::string_view name);

}  // namespace zt::game
