// zentaro-tool validate on the files the game reads besides the tables: the flow
// graph, the audio table and the dialogue trees, and on broken CSV quoting. Each case
// breaks one thing in a copy of the shipped data and expects it named at its line.

#include <gtest/gtest.h>

#include <string>

#include "content/ContentTestUtil.hpp"

namespace {

using zt::test::TempDir;

// One edit, given by file, from and to, together with the report it must cause, given by line and
// message.
struct Break {
    // Ends the generated test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    const char* file;  // inside the data folder
    const char* from;  // replaced once; "" replaces the whole file
    const char* to;
    const char* line;  // the expected line is the first holding this text after the edit
    // Must stand in the same output line as the expected file and line number.
    const char* message;
};

const Break kBreaks[] = {
    {"FlowValueOfTheWrongKind", "flow.json", R"("behaviour": "State_Splash")", R"("behaviour": 7)",
     R"("behaviour": 7)", R"("behaviour" must be a string, not an integer)"},
    {"FlowUnknownBehaviour", "flow.json", R"("behaviour": "State_Intro")",
     R"("behaviour": "State_Intr")", R"("State_Intr")", R"(unknown behaviour "State_Intr")"},
    {"AudioRecipeOfTheWrongKind", "AudioTable.json", R"("recipe": "music_main_first")",
     R"("recipe": 1)", R"("recipe": 1)", R"(clip needs a "recipe" name)"},
    {"AudioRepeatedKey", "AudioTable.json", R"("musicStopTime": 1.0,)",
     R"("musicStopTime": 1.0, "musicStopTime": 2.0,)", R"("musicStopTime")",
     R"(duplicate key "musicStopTime")"},
    {"DialogueJumpToAMissingNode", "dialogues/I01.json",
     R"({"kind": "statement", "text": "Dialogue/I01/S01", "actor": "Elio"})",
     R"({"kind": "statement", "text": "Dialogue/I01/S01", "actor": "Elio", "next": "gone"})",
     R"("next": "gone")", R"("next" names missing node "gone")"},
    {"DialogueUnknownAction", "dialogues/I01.json", R"("action": "CinematicCameraEnd")",
     R"("action": "CinematicCameraStop")", "CinematicCameraStop",
     R"(unknown action "CinematicCameraStop")"},
    {"DialogueActionArgumentMisspelt", "dialogues/I01.json", R"({"boxType": "Standard"})",
     R"({"boxtype": "Standard"})", "boxtype", R"(SetDialogueBoxType reads no argument "boxtype")"},
    {"DialogueSpeakerNotAnActor", "dialogues/I01.json", R"("actors": ["Elio", "Player"])",
     R"("actors": ["Elio"])", R"("actor": "Player"})", R"(actor "Player" is not in "actors")"},
    {"DialogueEmptyTree", "dialogues/I01.json", "", "{\n  \"id\": \"I01\",\n  \"nodes\": []\n}\n",
     R"("nodes")", R"(a dialogue tree needs a non-empty "nodes" array)"},
    {"DialogueLoopThatNeverWaits", "dialogues/I01.json",
     R"({"kind": "action", "action": "CinematicCameraEnd"})",
     R"({"kind": "action", "action": "CinematicCameraEnd"},
    {"id": "count", "kind": "set", "variable": "n", "add": 1},
    {"kind": "branch", "variable": "n", "op": ">", "value": 0, "goto": "count"})",
     R"("id": "count")", "is on a loop of set and branch nodes that never waits"},
    {"DialogueIdNotItsFileName", "dialogues/I01.json", R"("id": "I01")", R"("id": "I1")",
     R"("id": "I1")", R"(the tree's id "I1" differs from its file name "I01")"},
    {"CsvUnbalancedQuote", "Names.csv", "Veneto,Design,Levels/Veneto/Design",
     "Veneto,Design,\"Levels/Veneto/Design", "Veneto,Design",
     "unbalanced double quote: a quoted cell is not closed on its line"},
};

// Carries no state of its own; the parameter is all that differs between the tests.
class ValidateGameFiles : public ::testing::TestWithParam<Break> {};

// Applies the edit to a fresh copy, works out the line from the edited text, then looks through
// the tool's output for one line with both the place and the message.
TEST_P(ValidateGameFiles, NamesTheFileAndLine) {
    const Break& b = GetParam();
    TempDir dir;
    zt::test::CopyData(dir);
    const std::string file = dir.File(b.file);
    std::string text = zt::test::ReadAll(file);
    // Compared as a std::string, since == on two character pointers would compare addresses. An
    // empty from has nothing to search for, so the whole file is replaced.
    if (std::string(b.from).empty()) {
        text = b.to;
    } else {
        ASSERT_TRUE(zt::test::ReplaceOnce(text, b.from, b.to)) << b.from;
    }
    zt::test::WriteAll(file, text);
    const int line = zt::test::LineOf(text, b.line);
    // A mark that the edited text does not hold gives no usable line, and the test ends before it
    // runs the tool.
    ASSERT_GT(line, 0) << b.line;

    const auto run = zt::test::RunTool({"validate", dir.Path()});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    const std::string expected = file + ":" + std::to_string(line) + ": ";
    bool found = false;
    std::size_t start = 0;
    // Takes the output line by line, so that the place from one report cannot be paired with the
    // message of another.
    while (start < run.out.size() && !found) {
        const std::size_t end = run.out.find('\n', start);
        // Without a final newline end is npos, and substr cuts the oversized length down to what
        // is left.
        const std::string reported = run.out.substr(start, end - start);
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        found = reported.rfind(expected, 0) == 0 && reported.find(b.message) != std::string::npos;
        // npos + 1 would wrap round to 0 and start the scan again, so the last line moves start to
        // the end of the output instead.
        start = end == std::string::npos ? run.out.size() : end + 1;
    }
    EXPECT_TRUE(found) << "expected " << expected << "..." << b.message << "\ngot:\n" << run.out;
}

// With the empty first argument the test names carry no prefix before the suite's name.
INSTANTIATE_TEST_SUITE_P(, ValidateGameFiles, ::testing::ValuesIn(kBreaks),
                         [](const ::testing::TestParamInfo<Break>& p) {
                             return std::string(p.param.name);
                         });

// A file that is gone has no line to name, so the report is the path followed directly by a colon
// and a space.
TEST(ValidateGameFilesMissing, EachFileIsRequired) {
    for (const char* name : {"flow.json", "AudioTable.json"}) {
        // A new copy for each name, so that just one file is absent at a time.
        TempDir dir;
        zt::test::CopyData(dir);
        std::filesystem::remove(dir.File(name));
        const auto run = zt::test::RunTool({"validate", dir.Path()});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_NE(run.out.find(dir.File(name) + ": "), std::string::npos) << run.out;
    }
    TempDir dir;
    zt::test::CopyData(dir);
    // The gap can only be noticed from the side that plays R05, because nothing in the dialogues
    // folder points to the file any more. The report still names the path where the tree belongs.
    std::filesystem::remove(dir.File("dialogues/R05.json"));
    const auto run = zt::test::RunTool({"validate", dir.Path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find(dir.File("dialogues/R05.json") +
                           ": the game plays dialogue \"R05\", which has no tree"),
              std::string::npos)
        << run.out;
}

}  // namespace
