// A broken copy of the shipped data, one slip per text check, through the real tool:
// each slip is reported once, on the file and line that holds it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/ContentTestUtil.hpp"

namespace {

using zt::test::ReadAll;
using zt::test::ReplaceOnce;
using zt::test::WriteAll;

struct Slip {
    const char* file;
    const char* from;
    const char* to;
    const char* message;  // part of the one error it causes
};

TEST(ContentTool, EachTextCheckNamesTheFileAndLineOfItsSlip) {
    const Slip slips[] = {
        // A counted text without the form Arabic uses for 3-10.
        {"Localization.csv", "UI/LevelPreview/Moves#few,,,أكمل المسار في {0} حركات\n", "",
         "counted key \"UI/LevelPreview/Moves\" has no row \"UI/LevelPreview/Moves#few\", which "
         "Arabic needs"},
        // A rendering the glossary rejects.
        {"Localization.csv", "Toccalo ora: il bonus si usa subito",
         "Toccalo ora: il potenziamento si usa subito",
         "says «potenziamento» for \"boost\"; the glossary's form is «bonus»"},
        {"Localization.csv", "في بولتسانو يرقد", "في بولزانو يرقد",
         "says «بولزانو» for \"city-bolzano\""},
        // Dates out of the house style.
        {"Localization.csv", "Pill/Date/0001,1303–1305", "Pill/Date/0001,1303-1305",
         "a range takes an en dash"},
        {"Localization.csv", "Pill/Date/0239,AD 79", "Pill/Date/0239,79 AD",
         "AD goes before a year"},
        // A quiz-type card without three others of its type and guardian.
        {"Pills.csv", "0251,Puglia,Drama,Personaggio,", "0251,Puglia,Drama,Personaggio - Artista,",
         "card 0251 can be asked in the quiz"},
    };
    for (const Slip& slip : slips) {
        SCOPED_TRACE(slip.message);
        zt::test::TempDir dir;
        zt::test::CopyData(dir);
        std::string text = ReadAll(dir.File(slip.file));
        ASSERT_TRUE(ReplaceOnce(text, slip.from, slip.to));
        WriteAll(dir.File(slip.file), text);
        // The line the slip is on (for a removed row, the family's "other" row).
        const std::string mark =
            std::string(slip.to).empty() ? "UI/LevelPreview/Moves#other," : std::string(slip.to);
        const std::string where =
            dir.File(slip.file) + ":" + std::to_string(zt::test::LineOf(text, mark)) + ": ";

        const auto run = zt::test::RunTool({"validate", dir.Path()});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        std::vector<std::string> lines;
        std::istringstream in(run.out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), 1u) << run.out;
        EXPECT_EQ(lines[0].rfind(where, 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(slip.message), std::string::npos) << lines[0];
    }
}

}  // namespace
