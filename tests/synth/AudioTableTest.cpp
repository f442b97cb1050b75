/*
 * Tests the loader of the JSON audio table and the clip lookup on a loaded table. TableText()
 * writes a valid text from the id list, and the parsing tests change one part of it, so the
 * outcome can be traced to that change. LineOf() then works out from the same text which line an
 * error should name. The last test skips parsing: it plants a clip in the default table and
 * captures the log to check the warnings.
 */
#include "game/audio/synth/AudioTable.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.hpp"
#include "game/audio/synth/SynthRecipes.hpp"

namespace zt::game {
namespace {

// A valid table text with every id; `edit` lines replace or add entries.
std::string TableText(
    const std::vector<std::string>& extra = {}, const std::string& skip = "",
    const std::string& head = "\"musicStopTime\": 1.0,\n\"musicCrossFadeTime\": 1.5,\n") {
    std::string text = "{\n" + head + "\"clips\": [\n";
    bool first = true;
    for (const AudioClipEnum id : AllAudioClipIds()) {
        const std::string name(AudioClipName(id));
        // Skipping an id makes room for the caller's own entry for it in `extra`; without such an
        // entry the table has a missing id.
        if (name == skip) continue;
        // One entry per line, so that an error's line number singles out one clip.
        text += std::string(first ? "" : ",\n") + "{\"id\": \"" + name + "\", \"type\": \"" +
                std::string(AudioTypeName(*AudioTypeOfId(id))) + "\", \"recipe\": \"" +
                DefaultRecipeName(id) + "\"}";
        first = false;
    }
    // Extra entries follow the generated ones with a leading comma, so at least one generated
    // entry must precede them.
    for (const std::string& e : extra) text += ",\n" + e;
    return text + "\n]\n}\n";
}

int LineOf(const std::string& text, const std::string& needle) {
    const auto at = text.find(needle);
    if (at == std::string::npos) return -1;
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

TEST(AudioTableTest, TheShippedTableCoversEveryIdWithItsKind) {
    AudioTable table;
    ContentErrors errors;
    ASSERT_TRUE(LoadAudioTable(ZT_SOURCE_DIR "/data/AudioTable.json", table, errors))
        << (errors.empty() ? "" : errors.front().ToString());
    // The three lists below add up to 10 + 7 + 43 = 60, the number of ids.
    EXPECT_EQ(table.Size(), AllAudioClipIds().size());
    EXPECT_EQ(table.bgmData.size(), 10u);
    EXPECT_EQ(table.ambData.size(), 7u);
    EXPECT_EQ(table.sfxData.size(), 43u);
    EXPECT_GT(table.musicStopTime, 0.0f);
    EXPECT_GT(table.musicCrossFadeTime, 0.0f);
}

TEST(AudioTableTest, AcceptsIdsByNameOrValue) {
    // 241 is the value of TILE_SELECTED_06, whose generated entry is skipped to avoid a duplicate.
    // The recipe differs from the id's default, which shows that it was read from this entry.
    std::string text = TableText({"{\"id\": 241, \"type\": \"SFX\", \"recipe\": \"tap_generic\"}"},
                                 "TILE_SELECTED_06");
    AudioTable table;
    ContentErrors errors;
    ASSERT_TRUE(ParseAudioTable(text, "t.json", table, errors));
    const auto& last = table.sfxData.back();
    EXPECT_EQ(last.id, AudioClipEnum::TILE_SELECTED_06);
    EXPECT_EQ(last.recipe, "tap_generic");
}

// One spoiled table and the complaint it must raise. LineOf() stops at the first match, so the
// needle must not occur on an earlier line of the text.
struct BadCase {
    const char* name;
    std::string text;
    std::string needle;   // text on the line the error must point at
    std::string message;  // part of the message
};

TEST(AudioTableTest, ReportsEveryProblemAtItsLine) {
    // Written without the spaces that TableText() puts after colons and commas, so LineOf() finds
    // this second copy and not the generated one.
    const std::string dup = "{\"id\":\"FIREWORKS\",\"type\":\"SFX\",\"recipe\":\"fireworks\"}";
    const std::vector<BadCase> cases{
        {"missing id", TableText({}, "QUIZ_WIN"), "\"clips\"", "missing clip id QUIZ_WIN"},
        {"duplicate id", TableText({dup}), dup, "duplicate clip id FIREWORKS"},
        {"unknown recipe",
         TableText({"{\"id\": \"QUIZ_WIN\", \"type\": \"SFX\", \"recipe\": \"kazoo\"}"},
                   "QUIZ_WIN"),
         "kazoo", "unknown recipe \"kazoo\""},
        {"type outside the id's range",
         TableText({"{\"id\": \"AMBIENT_WIND\", \"type\": \"BGM\", \"recipe\": \"ambient_wind\"}"},
                   "AMBIENT_WIND"),
         "\"AMBIENT_WIND\", \"type\": \"BGM\"", "does not match AMBIENT_WIND, which is AMB"},
        {"unknown id",
         TableText({"{\"id\": \"MUSIC_DISCO\", \"type\": \"BGM\", \"recipe\": \"x\"}"}),
         "MUSIC_DISCO", "unknown clip id \"MUSIC_DISCO\""},
        {"unknown type",
         TableText({"{\"id\": \"QUIZ_WIN\", \"type\": \"VOICE\", \"recipe\": \"quiz_win\"}"},
                   "QUIZ_WIN"),
         "VOICE", "unknown type \"VOICE\""},
        {"negative fade", TableText({}, "", "\"musicStopTime\": -2,\n\"musicCrossFadeTime\": 1,\n"),
         "musicStopTime", "\"musicStopTime\" must be a number"},
        {"missing fade", TableText({}, "", "\"musicStopTime\": 1,\n"), "{",
         "missing \"musicCrossFadeTime\""},
        {"unknown key",
         TableText(
             {"{\"id\": \"QUIZ_WIN\", \"type\": \"SFX\", \"recipe\": \"quiz_win\", \"loud\": 1}"},
             "QUIZ_WIN"),
         "\"loud\"", "unknown key \"loud\""},
        {"clip not an object", TableText({"42"}), "42", "a clip must be an object"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioTable table;
        // None of the texts sets 7, so finding it again after the failed parse shows that this
        // field was not overwritten.
        table.musicStopTime = 7.0f;
        ContentErrors errors;
        EXPECT_FALSE(ParseAudioTable(c.text, "AudioTable.json", table, errors));
        ASSERT_FALSE(errors.empty());
        bool found = false;
        for (const ContentError& e : errors) {
            // Errors with other messages are passed over; `found` makes sure that the expected one
            // was among them.
            if (e.message.find(c.message) == std::string::npos) continue;
            found = true;
            EXPECT_EQ(e.file, "AudioTable.json");
            EXPECT_EQ(e.line, LineOf(c.text, c.needle)) << e.ToString();
        }
        EXPECT_TRUE(found) << errors.front().ToString();
        EXPECT_EQ(table.musicStopTime, 7.0f) << "a failed load leaves the table as it was";
    }
}

TEST(AudioTableTest, BrokenFilesAreErrorsNotCrashes) {
    // Mixes malformed JSON with well-formed JSON of the wrong shape: "[]" and "null" parse, but
    // their root is not an object.
    for (const std::string text : {"", "[", "[]", "{\"clips\": 3}", "{\"clips\": [}", "null"}) {
        AudioTable table;
        ContentErrors errors;
        EXPECT_FALSE(ParseAudioTable(text, "x.json", table, errors)) << text;
        EXPECT_FALSE(errors.empty()) << text;
    }
    AudioTable table;
    ContentErrors errors;
    EXPECT_FALSE(LoadAudioTable("/nonexistent/AudioTable.json", table, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "/nonexistent/AudioTable.json");
}

TEST(AudioTableTest, LooksClipsUpByIdAndTypeAndWarnsWhenMissing) {
    AudioTable table = DefaultAudioTable();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "MUSIC_INTRO";
    for (AudioData& d : table.bgmData) {
        if (d.id == AudioClipEnum::MUSIC_INTRO) d.clip = clip;
    }
    std::vector<std::string> warnings;
    // Declared after `warnings`, so it is destroyed first and its callback cannot write to a
    // vector that is gone.
    ScopedLogSink sink([&](LogLevel, std::string_view m) { warnings.emplace_back(m); });
    EXPECT_EQ(table.GetAudioClip(AudioClipEnum::MUSIC_INTRO, AudioType::BGM), clip);
    EXPECT_TRUE(warnings.empty());
    // By id alone: SFX is tried first and misses, then BGM finds it.
    EXPECT_EQ(table.GetAudioClip(AudioClipEnum::MUSIC_INTRO), clip);
    ASSERT_EQ(warnings.size(), 1u);
    // The 8 is MUSIC_INTRO's value. The miss among the effects logs this line, and the hit among
    // the music adds none.
    EXPECT_EQ(warnings[0], "Audio data not found for clip with Id 8");
    warnings.clear();
    // A kind outside the enum yields null and two warnings, whose order is checked too.
    EXPECT_EQ(table.GetAudioClip(AudioClipEnum::MUSIC_INTRO, static_cast<AudioType>(9)), nullptr);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Unexpected type '9' case",
                                                  "Audio data set not found for type 9"}));
}

}  // namespace
}  // namespace zt::game
