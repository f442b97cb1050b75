/*
 * Checks how audio clip ids map to names, numbers, kinds and default recipes. The first and last
 * tests walk AllAudioClipIds() and gather what they get in a set, so two ids sharing a name or a
 * recipe show up as a failed insert. The middle test takes hand-picked ids and compares the kind
 * derived from their numbers. The tests share no state.
 */
#include "game/audio/synth/AudioClipEnum.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/audio/synth/SynthRecipes.hpp"

namespace zt::game {
namespace {

TEST(AudioClipEnumTest, NamesAndValuesRoundTrip) {
    const auto ids = AllAudioClipIds();
    EXPECT_EQ(ids.size(), 60u);
    std::set<std::string_view> names;
    for (const AudioClipEnum id : ids) {
        const std::string_view name = AudioClipName(id);
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(AudioClipFromName(name), id);
        EXPECT_EQ(AudioClipFromValue(static_cast<std::int32_t>(id)), id);
    }
    EXPECT_EQ(AudioClipFromName("NONE"), std::nullopt);
    EXPECT_EQ(AudioClipFromValue(-1), std::nullopt);
    // A number needs a declared id behind it: 243 comes right after DIALOGUE_TYPE, 242, and gives
    // nothing.
    EXPECT_EQ(AudioClipFromValue(10), std::nullopt);
    EXPECT_EQ(AudioClipFromValue(243), std::nullopt);
    // Lookup is case-sensitive, so the lower-case spelling of MUSIC_MAIN_FIRST finds no id.
    EXPECT_EQ(AudioClipFromName("music_main_first"), std::nullopt);
}

TEST(AudioClipEnumTest, TypeFollowsTheRange) {
    struct Case {
        AudioClipEnum id;
        std::optional<AudioType> type;
    };
    for (const Case c : {Case{AudioClipEnum::MUSIC_MAIN_FIRST, AudioType::BGM},
                         Case{AudioClipEnum::MUSIC_OUTRO, AudioType::BGM},
                         Case{AudioClipEnum::AMBIENT_CITY, AudioType::AMB},
                         Case{AudioClipEnum::AMBIENT_OUTRO, AudioType::AMB},
                         Case{AudioClipEnum::TAP_GENERIC, AudioType::SFX},
                         Case{AudioClipEnum::TILE_SELECTED_06, AudioType::SFX},
                         Case{AudioClipEnum::NONE, std::nullopt},
                         Case{static_cast<AudioClipEnum>(50), std::nullopt}}) {
        EXPECT_EQ(AudioTypeOfId(c.id), c.type) << static_cast<int>(c.id);
    }
    // An audio table may name a clip by number, so renumbering an id would change what such an
    // entry means.
    EXPECT_EQ(static_cast<int>(AudioClipEnum::TILE_SELECTED_06), 241);
    EXPECT_EQ(static_cast<int>(AudioClipEnum::DIALOGUE_TYPE), 242);
    EXPECT_EQ(static_cast<int>(AudioClipEnum::PILL_TO_ALBUM), 240);
    EXPECT_EQ(AudioTypeFromName("AMB"), AudioType::AMB);
    EXPECT_EQ(AudioTypeFromName("sfx"), std::nullopt);
}

TEST(AudioClipEnumTest, EveryIdHasItsOwnRecipe) {
    std::set<std::string> recipes;
    for (const AudioClipEnum id : AllAudioClipIds()) {
        const std::string recipe = DefaultRecipeName(id);
        EXPECT_TRUE(HasSynthRecipe(recipe)) << recipe;
        EXPECT_TRUE(recipes.insert(recipe).second) << recipe;
    }
    // The recipes gathered above are distinct and known, so equal counts mean that no recipe is
    // left without an id.
    EXPECT_EQ(SynthRecipeNames().size(), recipes.size());
    EXPECT_EQ(DefaultRecipeName(AudioClipEnum::MUSIC_GAME_ART), "music_game_art");
    EXPECT_TRUE(DefaultRecipeName(AudioClipEnum::NONE).empty());
    EXPECT_FALSE(SynthesizeRecipe("no_such_recipe", "x").has_value());
}

}  // namespace
}  // namespace zt::game
