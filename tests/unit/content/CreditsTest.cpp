// The credits file: the shipped one reads whole (the map data's CC BY licence
// among it); a broken one is refused with the file and the line of each fault,
// and leaves what was read before untouched.

#include <gtest/gtest.h>

#include <string>

#include "rules/content/Credits.hpp"

namespace zt::game {
namespace {

TEST(Credits, TheShippedFileReadsWithItsMapDataLicence) {
    Credits credits;
    ContentErrors errors;
    ASSERT_TRUE(Credits::Load(std::string(ZT_SOURCE_DIR) + "/data/credits.json", credits, errors))
        << (errors.empty() ? "" : errors.front().ToString());
    bool ccBy = false;
    for (const CreditsSection& s : credits.sections) {
        EXPECT_FALSE(s.heading.empty());
        for (const CreditsEntry& e : s.entries) ccBy = ccBy || e.license == "CC BY 4.0";
    }
    EXPECT_TRUE(ccBy);
    EXPECT_FALSE(credits.closing.empty());
}

TEST(Credits, FaultsAreNamedByFileAndLine) {
    struct Case {
        std::string text;
        int line;
        std::string words;
    };
    const Case cases[] = {
        {"[]", 1, "must be an object"},
        {"{\n  \"title\": \"T\"\n}", 1, "\"sections\" must be a list"},
        {"{\n \"sections\": [\n  {\"heading\": \"H\",\n   \"entries\": [\n    {\"name\": 3}\n   "
         "]}\n ]\n}",
         5, "\"name\" must be a text"},
        {"{\n \"sections\": [\n  {\"entries\": []}\n ]\n}", 3, "\"heading\" is missing"},
        {"{\n \"sections\": [\n  {\"heading\": \"H\", \"entries\": [\"x\"]}\n ]\n}", 3,
         "an entry must be an object"},
        {"{\n \"sections\": [\n", 0, ""},  // not JSON: the parser's own message
    };
    for (const Case& c : cases) {
        Credits credits;
        credits.closing = "kept";
        ContentErrors errors;
        EXPECT_FALSE(Credits::Parse(c.text, "credits.json", credits, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors.front().file, "credits.json");
        if (c.line > 0) {
            EXPECT_EQ(errors.front().line, c.line) << errors.front().ToString();
        }
        EXPECT_NE(errors.front().message.find(c.words), std::string::npos)
            << errors.front().ToString();
        EXPECT_EQ(credits.closing, "kept");
    }
}

}  // namespace
}  // namespace zt::game
