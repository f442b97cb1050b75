/*
 * Checks the reading of the settings JSON and of the drawing descriptions inside it. The fixture
 * reads the shipped file afresh for each test; most tests edit a copy of that text, parse it and
 * compare the errors with exact strings, line numbers included. They therefore depend on the
 * shipped spelling of the entries they edit, and a changed default may need a changed needle here.
 * Other tests hold the shipped values themselves to design rules, such as guardians that differ in
 * colour and in shape.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>

#include "content/ContentTestUtil.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"

using namespace zt;
using namespace zt::game;
using zt::test::LineOf;
using zt::test::ReplaceOnce;

namespace {

std::string Joined(const ContentErrors& errors) {
    std::string out;
    for (const auto& e : errors) out += e.ToString() + "\n";
    return out;
}

// The shipped text serves as the valid starting point, so an error after an edit comes from that
// edit. An unreadable or empty file stops the test in SetUp, before any edit is tried.
class GeneralSettingsLoader : public ::testing::Test {
protected:
    void SetUp() override {
        text_ = zt::test::ReadAll(zt::test::DataDir() + "/GeneralSettings.json");
        ASSERT_FALSE(text_.empty());
    }

    // Parses a changed copy of the shipped file and expects exactly `expected` errors.
    void ExpectErrors(const std::string& text, const std::vector<std::string>& expected) {
        GeneralSettings settings;
        // A marker value that the shipped file does not use (it has 5). Still finding 99 after the
        // parse shows that a failed parse did not write this field.
        settings.levelsPerRegion = 99;
        ContentErrors errors;
        EXPECT_FALSE(ParseGeneralSettings(text, "GeneralSettings.json", settings, errors));
        std::vector<std::string> got;
        for (const auto& e : errors) got.push_back(e.ToString());
        // Compares the whole list, so an extra error, a lost one or a different order fails as
        // well.
        EXPECT_EQ(got, expected);
        EXPECT_EQ(settings.levelsPerRegion, 99) << "settings changed by a bad file";
    }

    std::string Changed(const std::string& from, const std::string& to) {
        std::string copy = text_;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a string. A needle that is no longer in the file is reported
        // here, and the test goes on with the unchanged text.
        EXPECT_TRUE(ReplaceOnce(copy, from, to)) << from;
        return copy;
    }

    // Looks the needle up in the shipped text, not in the changed copy, so it must quote the
    // original spelling. The line is right for the copy too as long as the edit adds or removes no
    // line break above it.
    std::string At(const std::string& needle) {
        return "GeneralSettings.json:" + std::to_string(LineOf(text_, needle)) + ": ";
    }

    std::string text_;
};

}  // namespace

TEST_F(GeneralSettingsLoader, LoadsTheShippedFile) {
    GeneralSettings s;
    ContentErrors errors;
    ASSERT_TRUE(LoadGeneralSettings(zt::test::DataDir() + "/GeneralSettings.json", s, errors))
        << Joined(errors);
    EXPECT_EQ(s.levelsPerRegion, 5);
    EXPECT_EQ(s.maxStarsPerLevel, 3);
    const std::pair<EGuardian, const char*> names[] = {{EGuardian::Art, "Artifex"},
                                                       {EGuardian::Design, "Arbiter"},
                                                       {EGuardian::Drama, "Lyra"},
                                                       {EGuardian::Food, "Sapidus"},
                                                       {EGuardian::Nature, "Flora"}};
    for (const auto& [g, name] : names) EXPECT_EQ(s.guardianNames.at(g), name);
    EXPECT_EQ(s.movesBarIcon, "shape:arrow fill:#1A1A1A");
    EXPECT_EQ(s.guardianIcons.at(EGuardian::Art),
              "shape:circle fill:#CC79A7 stroke:#FFFFFF width:0.1");
    EXPECT_EQ(s.tutorialDialogues.at(ETutorialDialogueType::QuizEndDialogue), "T07");
    // "#CC79A7" and "#56B4E9B3".
    EXPECT_EQ(s.guardianPrimaryColors.at(EGuardian::Art),
              (Color{204 / 255.0f, 121 / 255.0f, 167 / 255.0f, 1.0f}));
    // The fourth hex pair is the opacity: B3 is 179, so alpha is 179/255, about 0.7. Without that
    // pair alpha is 1, as for Art above.
    EXPECT_FLOAT_EQ(s.guardianGlowColors.at(EGuardian::Design).a, 179 / 255.0f);

    // Five themes that can be told apart.
    std::set<std::tuple<float, float, float>> primaries, secondaries;
    // A set drops duplicates, so five entries mean five different colours. Alpha is left out of
    // the tuple: two themes that differ only in opacity would count as one.
    for (EGuardian g : AllValues<EGuardian>()) {
        const Color p = s.guardianPrimaryColors.at(g);
        const Color q = s.guardianSecondaryColors.at(g);
        primaries.insert({p.r, p.g, p.b});
        secondaries.insert({q.r, q.g, q.b});
    }
    EXPECT_EQ(primaries.size(), 5u);
    EXPECT_EQ(secondaries.size(), 5u);
}

TEST_F(GeneralSettingsLoader, EveryKeyIsRequired) {
    const nlohmann::json shipped = nlohmann::json::parse(text_);
    // This count has to move together with the settings: adding or removing a key in the file
    // fails here first.
    ASSERT_EQ(shipped.size(), 56u) << "one key per GeneralSettings field";
    for (const auto& [key, value] : shipped.items()) {
        // Each round starts from the full object, so exactly one key is missing at a time and
        // exactly one error is due.
        nlohmann::json copy = shipped;
        copy.erase(key);
        GeneralSettings s;
        ContentErrors errors;
        EXPECT_FALSE(ParseGeneralSettings(copy.dump(2), "G.json", s, errors)) << key;
        ASSERT_EQ(errors.size(), 1u) << key << "\n" << Joined(errors);
        EXPECT_EQ(errors[0].ToString(), "G.json:1: missing key \"" + key + "\"");
    }
}

TEST_F(GeneralSettingsLoader, ReportsEachProblemAtItsLine) {
    ExpectErrors(Changed("\"hotspotDelay\"", "\"hotspotDelai\""),
                 {At("hotspotDelay") + "unknown key \"hotspotDelai\"",
                  "GeneralSettings.json:1: missing key \"hotspotDelay\""});
    // Five hex digits: the length is wrong. The next case has the right length but holds a G,
    // which is not a hex digit.
    ExpectErrors(
        Changed("\"wrongColor\": \"#D55E00\"", "\"wrongColor\": \"#D55E0\""),
        {At("\"wrongColor\"") + "wrongColor: \"#D55E0\" is not a colour (#RRGGBB or #RRGGBBAA)"});
    ExpectErrors(
        Changed("\"wrongColor\": \"#D55E00\"", "\"wrongColor\": \"#D55G00\""),
        {At("\"wrongColor\"") + "wrongColor: \"#D55G00\" is not a colour (#RRGGBB or #RRGGBBAA)"});
    // Channels are counted from 0, so channel 3 is the last one, here 2 and above the limit of 1.
    ExpectErrors(Changed("\"wrongColor\": \"#D55E00\"", "\"wrongColor\": [1, 0, 0, 2]"),
                 {At("\"wrongColor\"") + "wrongColor: colour channel 3 must be a number in 0..1"});
    // An array needs all four channels. With three it is refused as a whole, by the message for a
    // wrong type.
    ExpectErrors(
        Changed("\"wrongColor\": \"#D55E00\"", "\"wrongColor\": [1, 0, 0]"),
        {At("\"wrongColor\"") +
         "wrongColor must be a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]), not an array"});
    ExpectErrors(
        Changed("\"levelsPerRegion\": 5", "\"levelsPerRegion\": \"5\""),
        {At("\"levelsPerRegion\"") + "levelsPerRegion must be a 32-bit integer, not a string"});
    // A JSON number with a fraction is refused, not rounded to 5 or 6.
    ExpectErrors(
        Changed("\"levelsPerRegion\": 5", "\"levelsPerRegion\": 5.5"),
        {At("\"levelsPerRegion\"") + "levelsPerRegion must be a 32-bit integer, not a number"});
    ExpectErrors(Changed("\"levelsPerRegion\": 5", "\"levelsPerRegion\": 0"),
                 {At("\"levelsPerRegion\"") + "levelsPerRegion must be at least 1, not 0"});
    ExpectErrors(Changed("\"hotspotDelay\": 0.5", "\"hotspotDelay\": -0.5"),
                 {At("\"hotspotDelay\"") + "hotspotDelay must not be negative"});
    ExpectErrors(
        Changed("\"movesBarIcon\": \"shape:arrow fill:#1A1A1A\"", "\"movesBarIcon\": \"moves\""),
        {At("\"movesBarIcon\"") +
         "movesBarIcon: \"moves\" is not a drawing description: \"moves\" is not "
         "key:value"});
    // The needle includes the start of the value because "Drama" is a key in other guardian tables
    // too. The error names the table and the key, guardianIcons.Drama.
    ExpectErrors(Changed("\"Drama\": \"shape:triangle fill:#D55E00 stroke:#FFFFFF width:0.1\"",
                         "\"Drama\": \"shape:mask fill:#D55E00\""),
                 {At("\"Drama\": \"shape:triangle fill:#D55E00 stroke") +
                  "guardianIcons.Drama: \"shape:mask fill:#D55E00\" is not a drawing "
                  "description: shape wants one of the shapes of data/README-settings.md, not "
                  "\"mask\""});
    // The line break goes with the entry. The error stands at the table's own key, which lies
    // above the removed line, so its number does not shift.
    ExpectErrors(Changed("\"Food\": \"Sapidus\",\n", ""),
                 {At("\"guardianNames\"") + "guardianNames: missing guardian \"Food\""});
    ExpectErrors(Changed("\"Food\": \"Sapidus\"", "\"Cooking\": \"Sapidus\""),
                 {At("\"Food\": \"Sapidus\"") + "guardianNames: unknown guardian \"Cooking\"",
                  At("\"guardianNames\"") + "guardianNames: missing guardian \"Food\""});
    // Only the unknown name is expected. Unlike the guardian tables, the actor table brings no
    // error for the entry that has gone.
    ExpectErrors(Changed("\"Elio\": \"#56B4E9\"", "\"Helios\": \"#56B4E9\""),
                 {At("\"Elio\": \"#56B4E9\"") + "actorColors: unknown actor \"Helios\""});
    ExpectErrors(Changed("\"QuizDialogue\": \"T05\"", "\"QuizDialogue\": 5"),
                 {At("\"QuizDialogue\"") +
                  "tutorialDialogues.QuizDialogue must be a string, not an integer"});
    // Without the comma the parser stumbles only when it meets the next key, so the error carries
    // the line of levelsPerRegion and not that of the edit.
    ExpectErrors(Changed("\"pillsPerLevel\": 1,", "\"pillsPerLevel\": 1"),
                 {At("\"levelsPerRegion\"") +
                  "not valid JSON: syntax error while parsing object - unexpected string literal; "
                  "expected '}'"});
    // The text is still parseable JSON. By default nlohmann::json accepts a repeated key without
    // complaint, so the loader has to look for it.
    ExpectErrors(Changed("\"pillsPerLevel\": 1,", "\"pillsPerLevel\": 1, \"pillsPerLevel\": 2,"),
                 {At("\"pillsPerLevel\"") + "duplicate key \"pillsPerLevel\""});
    ExpectErrors("[1, 2]",
                 {"GeneralSettings.json:1: the settings must be a JSON object, not an array"});
    ExpectErrors("", {"GeneralSettings.json:1: not valid JSON: syntax error while parsing value - "
                      "unexpected end of input; expected '[', '{', or a literal"});
}

TEST_F(GeneralSettingsLoader, AcceptsEveryColourForm) {
    struct Case {
        const char* json;
        Color expected;
    };
    // Hex pairs are divided by 255: 80 is 128 and 40 is 64, in upper or lower case. Array channels
    // are already in 0..1 and are taken as they are.
    const Case cases[] = {
        {"\"#FF8000\"", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"\"#ff800040\"", {1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}},
        {"[0.25, 0.5, 1, 0]", {0.25f, 0.5f, 1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        std::string text = text_;
        // Swaps the whole value, quotes included, so that the array form can stand in its place.
        ASSERT_TRUE(ReplaceOnce(text, "\"correctColor\": \"#009E73\"",
                                std::string("\"correctColor\": ") + c.json));
        GeneralSettings s;
        ContentErrors errors;
        ASSERT_TRUE(ParseGeneralSettings(text, "G.json", s, errors)) << c.json << Joined(errors);
        EXPECT_EQ(s.correctColor, c.expected) << c.json;
    }
}

TEST_F(GeneralSettingsLoader, MissingFileIsAnError) {
    zt::test::TempDir dir;
    GeneralSettings s;
    ContentErrors errors;
    EXPECT_FALSE(LoadGeneralSettings(dir.File("none.json"), s, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, dir.File("none.json"));
    EXPECT_NE(errors[0].message.find("cannot read"), std::string::npos);
}

// A description is a list of layers separated by "|", each made of key:value parts that start with
// shape. The first half reads two layers back field by field; the second half feeds in faulty
// texts.
TEST(DrawingDescription, ParsesLayersAndRejectsWhatIsNotOne) {
    Drawing d;
    std::string problem;
    ASSERT_TRUE(
        ParseDrawing("shape:hexagon fill:#E69F00 stroke:#FFFFFF width:0.1 | "
                     "shape:lock fill:#FFFFFF80 scale:0.45 rotate:-15 at:0.5,-0.25",
                     d, problem))
        << problem;
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].shape, "hexagon");
    // Fill and stroke are optional, so both are checked before the stroke is dereferenced below.
    ASSERT_TRUE(d[0].fill && d[0].stroke);
    EXPECT_EQ(*d[0].stroke, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(d[0].width, 0.1f);
    // The first layer gives no scale, so this is the default.
    EXPECT_FLOAT_EQ(d[0].scale, 1.0f);
    EXPECT_EQ(d[1].shape, "lock");
    // The second layer names no stroke and does not take over the one of the first layer.
    EXPECT_FALSE(d[1].stroke);
    EXPECT_FLOAT_EQ(d[1].fill->a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(d[1].scale, 0.45f);
    EXPECT_FLOAT_EQ(d[1].rotate, -15.0f);
    EXPECT_FLOAT_EQ(d[1].x, 0.5f);
    EXPECT_FLOAT_EQ(d[1].y, -0.25f);

    // The expected text is compared with the start of the problem only, so the list of shapes or
    // other details may follow it. A "|" at the end opens one more layer, which is empty. "0.5x"
    // shows that a number must use up its whole value, and "2,0" that both coordinates have
    // limits.
    const std::pair<const char*, const char*> bad[] = {
        {"", "an empty layer"},
        {"shape:circle fill:#000000 |", "an empty layer"},
        {"fill:#000000 shape:circle", "a layer starts with shape:, not \"fill:#000000\""},
        {"shape:circle", "shape:circle has neither fill nor stroke"},
        {"shape:blob fill:#000000", "shape wants one of the shapes"},
        {"shape:circle fill:black", "fill wants #RRGGBB or #RRGGBBAA, not \"black\""},
        {"shape:circle fill:#000000 fill:#FFFFFF", "\"fill\" given twice in one layer"},
        {"shape:circle stroke:#000000 width:0", "width wants a number in (0, 0.5]"},
        {"shape:circle fill:#000000 scale:3", "scale wants a number in (0, 2]"},
        {"shape:circle fill:#000000 scale:0.5x", "scale wants a number in (0, 2]"},
        {"shape:circle fill:#000000 at:2,0", "at wants x,y within -1..1"},
        {"shape:circle fill:#000000 at:0.5", "at wants x,y within -1..1"},
        {"shape:circle fill:#000000 glow:#FFFFFF", "unknown key \"glow\""},
        {"icon:moves", "a layer starts with shape:, not \"icon:moves\""},
    };
    for (const auto& [text, message] : bad) {
        // Starts from the two layers parsed above, so a parser that clears or half fills its
        // output before failing is noticed.
        Drawing kept = d;
        problem.clear();
        EXPECT_FALSE(ParseDrawing(text, kept, problem)) << text;
        EXPECT_EQ(problem.substr(0, std::string(message).size()), message) << text;
        EXPECT_EQ(kept, d) << "a bad description changed the drawing: " << text;
    }
}

TEST_F(GeneralSettingsLoader, GuardiansCanBeToldApartWithoutColour) {
    GeneralSettings s;
    ContentErrors errors;
    ASSERT_TRUE(ParseGeneralSettings(text_, "G.json", s, errors)) << Joined(errors);
    // Each guardian's emblem is its own shape, in every picture of it.
    for (const auto* table : {&s.guardianIcons, &s.guardianLockedIcons, &s.guardianSilhouettes}) {
        // A new set for each table: the shapes must differ within a table but may recur from one
        // table to the next.
        std::set<std::string> shapes;
        for (EGuardian g : AllValues<EGuardian>()) {
            Drawing d;
            std::string problem;
            ASSERT_TRUE(ParseDrawing(table->at(g), d, problem)) << problem;
            // Only the first layer counts as the emblem; later layers, such as a lock drawn on
            // top, may be the same for several guardians.
            shapes.insert(d.front().shape);
        }
        EXPECT_EQ(shapes.size(), 5u);
    }
    // Card bodies run from about 60 to 140 words (some 350 to 900 characters):
    // the three text sizes each get a share of them, larger text for shorter bodies.
    EXPECT_GT(s.midPillLength, 350);
    EXPECT_LT(s.midPillLength, s.longPillLength);
    EXPECT_LT(s.longPillLength, 900);
    EXPECT_GT(s.shortPillTextSize, s.midPillTextSize);
    EXPECT_GT(s.midPillTextSize, s.longPillTextSize);
}
