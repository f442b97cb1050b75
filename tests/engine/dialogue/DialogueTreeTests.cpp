/*
 * Checks how dialogue JSON turns into a DialogueTree and how bad input is turned down. LoadFile
 * and Parse fill a tree and an error list: on success the links between nodes are already indexes
 * into nodes, and on failure one error gives the file, the line and the reason. Other tests call
 * Resolve directly on a tree built in code, and look for loops that would run without pause. Most
 * failure checks are tables of cases, with the case name traced so that a failing row can be told
 * apart.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../LoadTestSupport.hpp"
#include "engine/DialogueTree.hpp"

namespace zt::engine {
namespace {

std::string Fixture(const char* name) {
    return std::string(ZT_SOURCE_DIR) + "/tests/engine/dialogue/fixtures/" + name;
}

// Node positions below follow the order of the nodes array in the fixture, so adding, moving or
// reflowing nodes there means updating the indexes and line numbers here.
TEST(DialogueTree, LoadsTheFixture) {
    DialogueTree tree;
    zt::ContentErrors errors;
    ASSERT_TRUE(DialogueTree::LoadFile(Fixture("R03.json"), tree, errors))
        << errors.front().ToString();
    EXPECT_EQ(tree.id, "R03");
    EXPECT_EQ(tree.actors, (std::vector<std::string>{"Artifex", "Player"}));
    EXPECT_EQ(tree.variables, nlohmann::json({{"tries", 0}}));
    // ASSERT, since the checks below index up to nodes[10] and would read past the end of a
    // shorter list.
    ASSERT_EQ(tree.nodes.size(), 11u);

    const DialogueNode& enter = tree.nodes[0];
    EXPECT_EQ(enter.kind, DialogueNodeKind::Action);
    // Every line number here is the place in the JSON source, which a node keeps after loading.
    EXPECT_EQ(enter.line, 7);
    EXPECT_EQ(enter.args, nlohmann::json({{"actor", "Artifex"}, {"side", "Left"}}));
    EXPECT_EQ(enter.nextIndex, 1);
    // -1 stands for a link that is not set; 0 could not, as it is the index of the first node.
    EXPECT_EQ(enter.onFailureIndex, -1);

    const DialogueNode& ask = tree.nodes[2];
    EXPECT_EQ(ask.kind, DialogueNodeKind::Statement);
    EXPECT_EQ(ask.line, 9);
    EXPECT_EQ(ask.actor, "Player");
    ASSERT_EQ(ask.options.size(), 2u);
    EXPECT_EQ(ask.options[1].textKey, "Dialogue/R03/S04");
    // One target is checked by name through IndexOf and the other by number, so the test covers
    // both that names are found and that they map to the right place.
    EXPECT_EQ(ask.options[0].targetIndex, tree.IndexOf("yes"));
    EXPECT_EQ(ask.options[1].targetIndex, 4);
    EXPECT_EQ(ask.options[1].line, 16);

    EXPECT_EQ(tree.nodes[1].voice, "VO_R03_S01");
    EXPECT_EQ(tree.nodes[3].nextIndex, tree.IndexOf("thanks"));
    // add is a flag that marks a node which adds to its variable instead of replacing the value.
    EXPECT_TRUE(tree.nodes[4].add);
    const DialogueNode& branch = tree.nodes[5];
    EXPECT_EQ(branch.compare, DialogueCompare::Less);
    // The less-than case leads back to node 2, the question with two options, so the player is
    // asked again; the other case goes on to "wait".
    EXPECT_EQ(branch.targetIndex, 2);
    EXPECT_EQ(branch.elseIndex, tree.IndexOf("wait"));
    EXPECT_EQ(tree.nodes[7].onFailureIndex, tree.IndexOf("sad"));
    // Nodes 8 and 10 carry opposite results, so the tree can end either way.
    EXPECT_TRUE(tree.nodes[8].success);
    EXPECT_FALSE(tree.nodes[10].success);
    EXPECT_EQ(tree.nodes[10].line, 26);
}

TEST(DialogueTree, MalformedFixturesAreRejectedWithLines) {
    struct Case {
        const char* file;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"bad_kind.json", 6, "unknown node kind \"monologue\""},
        {"missing_goto.json", 6, "\"goto\" names missing node \"nowhere\""},
        {"missing_text.json", 6, "statement has no \"text\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        DialogueTree tree;
        // Marks the output tree, so the last check can show that a failed load leaves the caller's
        // tree as it was.
        tree.id = "untouched";
        zt::ContentErrors errors;
        EXPECT_FALSE(DialogueTree::LoadFile(Fixture(c.file), tree, errors));
        // Exactly one error: a bad node must not set off further messages. It is an ASSERT because
        // errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        test::ExpectError(errors[0], Fixture(c.file), c.line, c.message);
        EXPECT_EQ(tree.id, "untouched");
    }
}

TEST(DialogueTree, MalformedTextIsRejectedWithLines) {
    // Each tree has exactly one fault, on the line named.
    const test::RejectedText cases[] = {
        {"syntax", "{\n \"id\": \"X\",\n \"nodes\": [\n  { \"kind\": \"end\" }\n  { }\n ]\n}", 5,
         "not valid JSON"},
        {"truncated", "{\n \"id\": \"X\",\n \"nodes\": [", 3, "not valid JSON"},
        {"repeated field",
         "{ \"id\": \"X\", \"nodes\": [\n { \"kind\": \"end\", \"kind\": \"end\" } ] }", 2,
         "duplicate key \"kind\""},
        {"not an object", "[\n1]", 1, "must be a JSON object"},
        {"no id", "{\n \"nodes\": [ { \"kind\": \"end\" } ]\n}", 1, "has no \"id\""},
        {"empty id", "{ \"id\": \"\",\n \"nodes\": [ { \"kind\": \"end\" } ] }", 1,
         "\"id\" must be"},
        {"no nodes", "{ \"id\": \"X\" }", 1, "non-empty \"nodes\""},
        {"empty nodes", "{ \"id\": \"X\",\n \"nodes\": [] }", 2, "non-empty \"nodes\""},
        {"unknown top field",
         "{ \"id\": \"X\",\n \"node\": [],\n \"nodes\": [ { \"kind\": \"end\" } ] }", 2,
         "unknown field \"node\""},
        {"node not object", "{ \"id\": \"X\", \"nodes\": [\n 3 ] }", 2, "a node must be an object"},
        {"no kind", "{ \"id\": \"X\", \"nodes\": [\n { \"text\": \"K\" } ] }", 2,
         "node has no \"kind\""},
        {"kind not a string", "{ \"id\": \"X\", \"nodes\": [\n { \"kind\": 1 } ] }", 2,
         "\"kind\" must be"},
        {"typo in field",
         "{ \"id\": \"X\", \"nodes\": [\n { \"kind\": \"statement\", \"text\": \"K\",\n   "
         "\"nxet\": \"a\" } ] }",
         3, "unknown field \"nxet\" in a statement node"},
        {"unlisted actor",
         "{ \"id\": \"X\", \"actors\": [\"Lyra\"], \"nodes\": [\n { \"kind\": \"statement\", "
         "\"text\": \"K\",\n "
         "\"actor\": \"Flora\" } ] }",
         3, "actor \"Flora\" is not in \"actors\""},
        {"actor twice",
         "{ \"id\": \"X\", \"actors\": [\"Lyra\",\n \"Lyra\"], \"nodes\": [ { \"kind\": \"end\" } "
         "] }",
         2, "listed twice"},
        {"options not array",
         "{ \"id\": \"X\", \"nodes\": [\n { \"kind\": \"statement\", \"text\": \"K\", \"options\": "
         "2 } ] }",
         2, "\"options\" must be an array"},
        {"option without goto",
         "{ \"id\": \"X\", \"nodes\": [ { \"kind\": \"statement\", \"text\": \"K\", \"options\": "
         "[\n { "
         "\"text\": \"A\" } ] } ] }",
         2, "option has no \"goto\""},
        {"options and next",
         "{ \"id\": \"X\", \"nodes\": [ { \"id\": \"a\", \"kind\": \"statement\", \"text\": "
         "\"K\",\n \"next\": "
         "\"a\", \"options\": [ { \"text\": \"A\", \"goto\": \"a\" } ] } ] }",
         2, "a statement with options has no \"next\""},
        {"option to missing node",
         "{ \"id\": \"X\", \"nodes\": [ { \"kind\": \"statement\", \"text\": \"K\", \"options\": "
         "[\n { "
         "\"text\": \"A\",\n \"goto\": \"b\" } ] } ] }",
         3, "\"goto\" names missing node \"b\""},
        {"next to missing node",
         "{ \"id\": \"X\", \"nodes\": [\n { \"kind\": \"set\", \"variable\": \"v\", \"value\": "
         "1,\n \"next\": "
         "\"zz\" } ] }",
         3, "\"next\" names missing node \"zz\""},
        {"onFailure to missing node",
         "{ \"id\": \"X\", \"nodes\": [\n { \"kind\": \"action\", \"action\": \"A\", "
         "\"onFailure\": \"q\" } ] }",
         2, "\"onFailure\" names missing node \"q\""},
        {"duplicate id",
         "{ \"id\": \"X\", \"nodes\": [ { \"id\": \"a\", \"kind\": \"end\" },\n { \"id\": \"a\", "
         "\"kind\": "
         "\"end\" } ] }",
         2, "duplicate node id \"a\""},
        {"action without name", "{ \"id\": \"X\", \"nodes\": [\n { \"kind\": \"action\" } ] }", 2,
         "action node has no \"action\""},
        {"args not object",
         "{ \"id\": \"X\", \"nodes\": [ { \"kind\": \"action\", \"action\": \"A\",\n \"args\": [1] "
         "} ] }",
         2, "\"args\" must be an object"},
        {"set both",
         "{ \"id\": \"X\", \"nodes\": [\n { \"kind\": \"set\", \"variable\": \"v\", \"value\": 1, "
         "\"add\": 1 } ] }",
         2, "either \"value\" or \"add\""},
        {"set neither",
         "{ \"id\": \"X\", \"nodes\": [\n { \"kind\": \"set\", \"variable\": \"v\" } ] }", 2,
         "either \"value\" or \"add\""},
        {"add not number",
         "{ \"id\": \"X\", \"nodes\": [ { \"kind\": \"set\", \"variable\": \"v\",\n \"add\": \"1\" "
         "} ] }",
         2, "\"add\" must be a number"},
        {"value not scalar",
         "{ \"id\": \"X\", \"nodes\": [ { \"kind\": \"set\", \"variable\": \"v\",\n \"value\": {} "
         "} ] }",
         2, "\"value\" must be"},
        {"bad variable name",
         "{ \"id\": \"X\", \"nodes\": [ { \"kind\": \"set\",\n \"variable\": \"1st\", \"value\": 1 "
         "} ] }",
         2, "\"1st\" is not a variable name"},
        {"bad comparison",
         "{ \"id\": \"X\", \"nodes\": [ { \"id\": \"a\", \"kind\": \"branch\", \"variable\": "
         "\"v\",\n \"op\": "
         "\"=>\", \"value\": 1, \"goto\": \"a\" } ] }",
         2, "unknown comparison \"=>\""},
        {"branch without goto",
         "{ \"id\": \"X\", \"nodes\": [\n { \"kind\": \"branch\", \"variable\": \"v\", \"value\": "
         "1 } ] }",
         2, "branch node has no \"goto\""},
        {"branch without value",
         "{ \"id\": \"X\", \"nodes\": [ { \"id\": \"a\",\n \"kind\": \"branch\", \"variable\": "
         "\"v\", \"goto\": "
         "\"a\" } ] }",
         1, "branch node has no \"value\""},
        {"end success not bool",
         "{ \"id\": \"X\", \"nodes\": [ { \"kind\": \"end\",\n \"success\": 1 } ] }", 2,
         "\"success\" must be true or false"},
        {"variables not object",
         "{ \"id\": \"X\",\n \"variables\": [], \"nodes\": [ { \"kind\": \"end\" } ] }", 2,
         "\"variables\" must be an object"},
        {"variable not scalar",
         "{ \"id\": \"X\", \"variables\": {\n \"v\": [1] }, \"nodes\": [ { \"kind\": \"end\" } ] }",
         2, "variable \"v\" must be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogueTree tree;
        zt::ContentErrors errors;
        // Parse gets the text directly, so the path serves as a label that must come back in the
        // error.
        EXPECT_FALSE(DialogueTree::Parse(c.text, "data/dialogues/X.json", tree, errors));
        ASSERT_EQ(errors.size(), 1u) << errors.back().ToString();
        // The messages in the table are mostly fragments, such as "has no \"id\"", so wording
        // around them can change without touching the cases.
        test::ExpectError(errors[0], "data/dialogues/X.json", c.line, c.message);
    }
}

TEST(DialogueTree, CommentsAndOptionalPartsAreAccepted) {
    // The branch has a value of null, which counts as given; leaving "value" out altogether is an
    // error in the table above. "comment" is allowed both at the top and inside a node, though
    // other unknown fields are refused.
    const char* text = R"({
      "id": "T05", "comment": "top",
      "nodes": [
        { "kind": "statement", "text": "K", "comment": "no actor, no voice" },
        { "kind": "branch", "variable": "v", "value": null, "goto": "done" },
        { "id": "done", "kind": "end" }
      ]
    })";
    DialogueTree tree;
    zt::ContentErrors errors;
    ASSERT_TRUE(DialogueTree::Parse(text, "T05.json", tree, errors)) << errors[0].ToString();
    EXPECT_TRUE(tree.actors.empty());
    // With no "op" the branch compares for equality.
    EXPECT_EQ(tree.nodes[1].compare, DialogueCompare::Equal);
    // With no "else" the branch falls through to the node after it, here 1 + 1 = 2. That is also
    // the "done" node its "goto" names, so both ways meet.
    EXPECT_EQ(tree.nodes[1].elseIndex, 2);
    EXPECT_EQ(tree.file, "T05.json");
}

// Parse isn't involved here: names are set by hand and Resolve alone turns them into indexes.
TEST(DialogueTree, ResolveWorksOnTreesBuiltInCode) {
    DialogueTree tree;
    tree.id = "Code";
    DialogueNode a;
    a.kind = DialogueNodeKind::Statement;
    a.textKey = "K";
    // Names the third node on purpose. Falling through would give index 1, so the 2 expected below
    // proves that the name was followed.
    a.next = "c";
    DialogueNode b;
    b.kind = DialogueNodeKind::End;
    DialogueNode c;
    c.kind = DialogueNodeKind::End;
    c.id = "c";
    tree.nodes = {a, b, c};
    zt::ContentErrors errors;
    ASSERT_TRUE(tree.Resolve(errors));
    EXPECT_EQ(tree.nodes[0].nextIndex, 2);
    // The second node names no next, so it gets the index of the node after it, even though its
    // kind is End.
    EXPECT_EQ(tree.nodes[1].nextIndex, 2);

    // Resolve reads the names afresh on each call, so a tree changed after a good Resolve has to
    // pass it again.
    tree.nodes[1].next = "gone";
    EXPECT_FALSE(tree.Resolve(errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "\"next\" names missing node \"gone\"");
}

// A loop through a line or an action waits there each time round; one through set and
// branch nodes only spins.
TEST(DialogueTree, LoopsThatNeverWaitAreFound) {
    struct Case {
        const char* name;
        const char* nodes;
        int node;  // on the loop; -1: none
    };
    // Only the links count, not the values: "through a line" would stop once n reaches 3 but gives
    // -1 because of its statement, while "else back" is reported although it spins only when v is
    // not 1. In "set and branch" the loop is 1 to 2 and back to 1; the statement at 0 lies outside
    // it and doesn't help. "else back" also starts with an end node, so a loop is found even where
    // the start can't reach it.
    const Case cases[] = {
        {"no loop", R"({ "kind": "set", "variable": "n", "add": 1 }, { "kind": "end" })", -1},
        {"through a line",
         R"({ "id": "ask", "kind": "statement", "text": "K" },
            { "kind": "set", "variable": "n", "add": 1 },
            { "kind": "branch", "variable": "n", "op": "<", "value": 3, "goto": "ask" })",
         -1},
        {"through an action",
         R"({ "id": "act", "kind": "action", "action": "Wait" },
            { "kind": "set", "variable": "n", "add": 1, "next": "act" })",
         -1},
        {"set onto itself",
         R"({ "id": "again", "kind": "set", "variable": "n", "add": 1, "next": "again" })", 0},
        {"set and branch",
         R"({ "kind": "statement", "text": "K" },
            { "id": "again", "kind": "set", "variable": "n", "add": 1 },
            { "kind": "branch", "variable": "n", "op": ">", "value": 0, "goto": "again" })",
         1},
        {"else back", R"({ "kind": "end" },
            { "id": "b", "kind": "branch", "variable": "v", "value": 1, "goto": "end", "else": "b" },
            { "id": "end", "kind": "end" })",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case holds just the node list, and the wrapper adds the id and brackets that Parse
        // demands.
        const std::string text = std::string(R"({ "id": "X", "nodes": [)") + c.nodes + "] }";
        DialogueTree tree;
        zt::ContentErrors errors;
        // Parse accepts all of these trees, loops included, so finding a loop is a separate step
        // for the caller. It needs the indexes that Parse has filled in.
        ASSERT_TRUE(DialogueTree::Parse(text, "X.json", tree, errors))
            << (errors.empty() ? "" : errors[0].ToString());
        EXPECT_EQ(tree.FindLoopWithoutWait(), c.node);
    }
}

// Copies a valid fixture unchanged to another file name, so the mismatch between id and name is
// the only thing that can fail.
TEST(DialogueTree, TreeFiledUnderAnotherNameIsRejected) {
    std::ifstream in(Fixture("R03.json"), std::ios::binary);
    // The extra parentheses round the first iterator keep C++ from reading this line as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A writable array, not a pointer to a literal, because mkdtemp replaces the X's in place with
    // the name of the directory it makes.
    char pattern[] = "/tmp/zt_dialogue_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/R04.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFile opens it.
    std::ofstream(path, std::ios::binary) << text;
    DialogueTree tree;
    zt::ContentErrors errors;
    EXPECT_FALSE(DialogueTree::LoadFile(path, tree, errors));
    ASSERT_EQ(errors.size(), 1u);
    test::ExpectError(errors[0], path, 2,
                      "the tree's id \"R03\" differs from its file name \"R04\"");
    // The text itself parses well, yet none of its nodes may reach the caller's tree when the name
    // check fails.
    EXPECT_TRUE(tree.nodes.empty());
    std::filesystem::remove_all(pattern);
}

TEST(DialogueTree, MissingFileIsAnError) {
    DialogueTree tree;
    zt::ContentErrors errors;
    EXPECT_FALSE(DialogueTree::LoadFile(Fixture("nope.json"), tree, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 0);
}

TEST(DialogueTree, VariableNames) {
    // Letters of either case and underscores may stand anywhere, digits anywhere but first.
    for (const char* name : {"a", "playerName", "_x", "tries2", "A_B"}) {
        EXPECT_TRUE(DialogueTree::IsVariableName(name)) << name;
    }
    // Covers the empty name, a leading digit, a hyphen, a space, a dot and a letter outside ASCII.
    for (const char* name : {"", "2a", "a-b", "a b", "a.b", "é"}) {
        EXPECT_FALSE(DialogueTree::IsVariableName(name)) << name;
    }
}

}  // namespace
}  // namespace zt::engine
