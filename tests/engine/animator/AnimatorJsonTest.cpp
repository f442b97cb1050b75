/*
 * Checks the JSON form of animator descriptions in three ways: an authored text is parsed and then
 * run in an Animator, a generated description is written and read back, and faulty texts must be
 * refused with the file, line and wording of the fault. The parser returns an optional description
 * and appends its problems to a caller's list, so the tests look at both.
 */
#include <gtest/gtest.h>

#include "engine/Animator.hpp"
#include "engine/AnimatorJson.hpp"
#include "engine/ShowHideController.hpp"

using namespace zt;
using namespace zt::engine;

namespace {

// The text begins right after the opening delimiter, with no blank line first. The first test
// relies on the order of parameters and transitions, which it addresses by index.
const char* kFlow = R"({
  "name": "Flow",
  "parameters": [
    {"name": "Proceed", "type": "Trigger"},
    {"name": "WorldMap", "type": "Trigger"},
    {"name": "Ready", "type": "Bool", "default": true},
    {"name": "Count", "type": "Int", "default": 3},
    {"name": "Speed", "type": "Float", "default": 0.5}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Splash",
    "states": [
      {"name": "Splash"},
      {"name": "Loader", "length": 0.5, "events": [{"time": 1, "name": "Loaded"}]},
      {"name": "World", "loop": true, "length": 2}
    ],
    "transitions": [
      {"from": "Splash", "to": "Loader", "conditions": [{"parameter": "WorldMap", "mode": "If"}]},
      {"from": "Loader", "to": "World", "exitTime": 1.0,
       "conditions": [{"parameter": "Proceed", "mode": "If"}, {"parameter": "Count", "mode": "Greater", "threshold": 2}]}
    ],
    "anyStateTransitions": []
  }]
})";

}  // namespace

// Parsing alone would not show that the description is usable, so the same object also drives an
// Animator through both transitions.
TEST(AnimatorJson, ReadsTheAuthoredFormAndRuns) {
    zt::ContentErrors errors;
    auto d = ParseAnimatorDescription(kFlow, "flow.json", errors);
    // The first error is printed only if there is one, as errors[0] on an empty list would be
    // undefined.
    ASSERT_TRUE(d.has_value()) << (errors.empty() ? "" : errors[0].ToString());
    EXPECT_EQ(d->parameters.size(), 5u);
    EXPECT_TRUE(d->parameters[2].defaultBool);
    EXPECT_EQ(d->parameters[3].defaultInt, 3);
    EXPECT_FLOAT_EQ(d->parameters[4].defaultFloat, 0.5f);
    ASSERT_EQ(d->layers.size(), 1u);
    EXPECT_TRUE(d->layers[0].transitions[1].hasExitTime);
    EXPECT_FALSE(d->layers[0].transitions[0].hasExitTime);

    Animator a(*d);
    a.SetTrigger("WorldMap");
    // Set long before it is needed: Proceed stays pending while Loader plays, until the exit time
    // is reached.
    a.SetTrigger("Proceed");
    // The first update enters Splash, moves to Loader and advances it to 0.2 of its 0.5 s clip.
    // The fifth reaches 1.0, and the sixth moves to World because Proceed is pending and Count, 3
    // by default, is greater than 2. The seventh stays there, as World loops and has no way out.
    for (int i = 0; i < 7; ++i) a.Update(0.1f);
    EXPECT_TRUE(a.IsInState("World"));
}

TEST(AnimatorJson, WritingAndReadingBackGivesTheSameDescription) {
    const AnimatorDescription original = MakeShowHideDescription(0.25f, 0.5f, true);
    const std::string text = AnimatorDescriptionToJson(original);
    zt::ContentErrors errors;
    auto back = ParseAnimatorDescription(text, "showhide.json", errors);
    ASSERT_TRUE(back.has_value()) << (errors.empty() ? "" : errors[0].ToString());
    // The descriptions are compared through their JSON text, so what is proved is that writing,
    // reading and writing again is stable.
    EXPECT_EQ(AnimatorDescriptionToJson(*back), text);
}

TEST(AnimatorJson, ProblemsComeWithFileAndLine) {
    struct Case {
        const char* what;
        const char* text;
        int line;
        const char* fragment;
    };
    const Case cases[] = {
        {"syntax", "{\n  \"layers\": [\n", 0, ""},
        {"unknown key", "{\n  \"layers\": [],\n  \"colour\": 1\n}", 3, "unknown key 'colour'"},
        {"bad type", R"({
  "parameters": [
    {"name": "A", "type": "Vector"}
  ],
  "layers": [{"states": [{"name": "S"}]}]
})",
         3, "unknown type 'Vector'"},
        {"unknown target", R"({
  "parameters": [{"name": "Go", "type": "Trigger"}],
  "layers": [{
    "states": [{"name": "S"}],
    "transitions": [
      {"from": "S", "to": "Nowhere", "conditions": [{"parameter": "Go", "mode": "If"}]}
    ]
  }]
})",
         6, "unknown target state"},
        {"wrong mode", R"({
  "parameters": [{"name": "Go", "type": "Trigger"}],
  "layers": [{
    "states": [{"name": "S"}, {"name": "T"}],
    "transitions": [
      {"from": "S", "to": "T", "conditions": [
        {"parameter": "Go", "mode": "Greater"}
      ]}
    ]
  }]
})",
         7, "does not fit"},
        {"no condition nor exit", R"({
  "layers": [{
    "states": [{"name": "S"}, {"name": "T"}],
    "transitions": [
      {"from": "S", "to": "T"}
    ]
  }]
})",
         5, "needs a condition or an exit time"},
        {"length is text", R"({
  "layers": [{
    "states": [
      {"name": "S", "length": "long"}
    ]
  }]
})",
         4, "\"length\" must be a number"},
    };
    for (const Case& c : cases) {
        zt::ContentErrors errors;
        EXPECT_FALSE(ParseAnimatorDescription(c.text, "a.json", errors).has_value()) << c.what;
        // Fatal, because the checks below read errors[0]. It ends the whole test, so later cases
        // do not run after such a failure.
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_EQ(errors[0].file, "a.json") << c.what;
        if (c.line > 0) {
            EXPECT_EQ(errors[0].line, c.line) << c.what << ": " << errors[0].ToString();
        }
        // Only the first reported problem is compared; the parser may add further ones.
        EXPECT_NE(errors[0].message.find(c.fragment), std::string::npos)
            << c.what << ": " << errors[0].ToString();
    }
}
