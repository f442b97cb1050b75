// The flow graph file: the shipped one loads, and a value of the wrong kind anywhere in
// it is an error at its line, never an exception.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "game/flow/FlowGraph.hpp"

namespace zt::game {
namespace {

// Read in binary so that the text holds the file's exact bytes. A file that can't be opened gives
// an empty string, which then fails in the tests that use it.
std::string ShippedText() {
    std::ifstream in(std::string(ZT_SOURCE_DIR) + "/data/flow.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One error per line, for failure messages.
std::string Joined(const ContentErrors& errors) {
    std::string out;
    for (const auto& e : errors) out += e.ToString() + "\n";
    return out;
}

TEST(FlowGraphFile, ShippedGraphLoads) {
    ContentErrors errors;
    const auto graph = FlowGraph::Parse(ShippedText(), "flow.json", errors);
    // Must be an assert, as the graph is dereferenced below; the parser's errors are printed as
    // the reason.
    ASSERT_TRUE(graph.has_value()) << Joined(errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    EXPECT_EQ(graph->States().at("Loader_Intro").minShowTime, 0.5f);
}

// One replacement in the shipped text and a part of the message it must cause. The text in from
// has to occur in the file, so a change to the shipped graph may require a change here.
struct Edit {
    const char* name;
    const char* from;  // first occurrence in the shipped file
    const char* to;
    const char* message;
};

// Each edit breaks one value; the error names the line where the edit landed.
const Edit kEdits[] = {
    {"BehaviourNotAString", R"("behaviour": "State_Splash")", R"("behaviour": 7)",
     R"("behaviour" must be a string, not an integer)"},
    {"MinShowTimeAsText", R"("minShowTime": 0.5)", R"("minShowTime": "0.5")",
     "minShowTime must be a number of seconds"},
    {"MinShowTimeNegative", R"("minShowTime": 0.5)", R"("minShowTime": -1)",
     "minShowTime must be a number of seconds"},
    {"SceneAnArray", R"("scene": "01_Intro")", R"("scene": ["01_Intro"])",
     R"("scene" must be a string, not an array)"},
    {"SceneTypeNull", R"("sceneType": "Other")", R"("sceneType": null)",
     R"("sceneType" must be a string, not null)"},
    {"LoadingTypeUnknown", R"("loadingType": "BlackOverlay")", R"("loadingType": "Fade")",
     R"(unknown loadingType "Fade")"},
    {"StateAnArray", R"("Intro": {)", R"("Intro": [], "Unused": {)",
     R"(state "Intro" must be an object, not an array)"},
    {"ParameterTypeANumber", R"("type": "Trigger")", R"("type": 3)", R"("type" must be a string)"},
    {"StateLengthAString", R"("name": "Splash")", R"("name": "Splash", "length": "long")",
     R"("length" must be a number)"},
    {"RepeatedKey", R"("behaviour": "State_Intro")",
     R"("behaviour": "State_Intro", "behaviour": "State_Intro")", R"(duplicate key "behaviour")"},
    {"LoaderKeyOnAScreen", R"("behaviour": "State_Intro")",
     R"("behaviour": "State_Intro", "scene": "01_Intro")", R"(unknown key "scene")"},
    {"NotJson", R"("behaviour": "State_Intro")", R"("behaviour": "State_Intro",,)",
     "not valid JSON"},
};

// Runs the same check once for each edit in the table.
class FlowGraphEdits : public ::testing::TestWithParam<Edit> {};

TEST_P(FlowGraphEdits, ReportedAtTheEditedLine) {
    const Edit& edit = GetParam();
    std::string text = ShippedText();
    // Only the first occurrence is replaced, and its offset also gives the expected line.
    const std::size_t at = text.find(edit.from);
    ASSERT_NE(at, std::string::npos) << edit.from;
    text.replace(at, std::string(edit.from).size(), edit.to);
    const int line = 1 + static_cast<int>(std::count(
                             text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));

    ContentErrors errors;
    EXPECT_FALSE(FlowGraph::Parse(text, "flow.json", errors).has_value());
    const std::string expected = "flow.json:" + std::to_string(line) + ": ";
    // Other errors may accompany the expected one, but a single error must have both the right
    // line and the right message. The rfind from position 0 tests for a prefix.
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) {
        return e.ToString().rfind(expected, 0) == 0 &&
               e.message.find(edit.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "expected " << expected << "..." << edit.message << "\ngot:\n"
                       << Joined(errors);
}

// The instantiation has no prefix, and each test is named after its edit. Names must therefore be
// unique and made of characters that are valid in a test name.
INSTANTIATE_TEST_SUITE_P(, FlowGraphEdits, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<Edit>& p) {
                             return std::string(p.param.name);
                         });

// Covers a root that is an array, an empty object, and objects whose machine or states has the
// wrong type. Each must give at least one error, not just an empty result.
TEST(FlowGraphFile, WholeFileOfTheWrongKind) {
    for (const char* text : {"[]", "{}", R"({"machine": 1, "states": {}})",
                             R"({"machine": {"layers": []}, "states": []})"}) {
        ContentErrors errors;
        EXPECT_FALSE(FlowGraph::Parse(text, "flow.json", errors).has_value()) << text;
        EXPECT_FALSE(errors.empty()) << text;
        for (const auto& e : errors) EXPECT_EQ(e.line, 1) << text << ": " << e.ToString();
    }
}

}  // namespace
}  // namespace zt::game
