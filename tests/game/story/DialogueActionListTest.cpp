// Action nodes against the story screen's list of actions and the arguments they read.

#include <gtest/gtest.h>

#include <string>

#include "engine/DialogueTree.hpp"
#include "game/story/DialogueActionList.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/story/DialogueLibrary.hpp"

namespace zt::game {
namespace {

// The cases are spliced one at a time into a tree whose "actors" hold Elio alone, parsed, and
// handed to CheckDialogueActions. Parse has to succeed even for the faulty nodes: an unknown
// action or a bad argument is the check's to report, not the parser's.
TEST(DialogueActions, ActionNodesAreCheckedAgainstTheList) {
    struct Case {
        const char* node;
        const char* message;  // empty: accepted
    };
    const Case cases[] = {
        {R"({"kind": "action", "action": "ActorEnter", "args": {"actor": "Elio", "side": "Left"}})",
         ""},
        {R"({"kind": "action", "action": "PlaySfx", "args": {"clipEnum": "DIALOGUE_SHOW", "looped": true}})",
         ""},
        {R"({"kind": "action", "action": "Dance"})", R"(unknown action "Dance")"},
        {R"({"kind": "action", "action": "ActorEnter", "args": {"actor": "Elio"}})",
         R"(ActorEnter needs "side")"},
        {R"({"kind": "action", "action": "ActorEnter", "args": {"actor": "Elio", "side": "Up"}})",
         R"(ActorEnter: "side" is one of None, Left, Right, not "Up")"},
        {R"({"kind": "action", "action": "ActorEnter", "args": {"actor": "Player", "side": "Left"}})",
         R"(actor "Player" enters but is not in "actors")"},
        {R"({"kind": "action", "action": "PlaySfx", "args": {"clipEnum": "DIALOGUE_SHOW", "looped": 1}})",
         R"(PlaySfx: "looped" is true or false)"},
        {R"({"kind": "action", "action": "StopSfx", "args": {"clip": "DIALOGUE_SHOW"}})",
         R"(StopSfx reads no argument "clip")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        // The text holds no line break, so the expected messages start with "X.json:1: "; the name
        // in them is the one passed to Parse, not the tree's id.
        const std::string text =
            std::string(R"({"id": "X", "actors": ["Elio"], "nodes": [)") + c.node + "]}";
        engine::DialogueTree tree;
        ContentErrors errors;
        ASSERT_TRUE(engine::DialogueTree::Parse(text, "X.json", tree, errors));
        const bool ok = CheckDialogueActions(tree, errors);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(ok);
            // gtest evaluates the streamed operand only on failure, so front() is not called on an
            // empty list.
            EXPECT_TRUE(errors.empty()) << errors.front().ToString();
        } else {
            EXPECT_FALSE(ok);
            // An ASSERT, because errors[0] is read next; one faulty node must give exactly one
            // error.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].ToString(), std::string("X.json:1: ") + c.message);
        }
    }
}

// The validator accepts what the list names; the game must play every one of them.
TEST(DialogueActions, EveryListedActionIsOneTheGamePlays) {
    // Default services, a null pointer and an empty library are enough here: the names are looked
    // up in the runner and no action is run, so construction alone must have registered them.
    DialogueDirector director(DialogueServices{}, nullptr, DialogueLibrary{});
    for (const DialogueAction& action : DialogueActions()) {
        EXPECT_TRUE(director.Runner().HasAction(action.name)) << action.name;
    }
}

}  // namespace
}  // namespace zt::game
