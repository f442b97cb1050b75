// The dialogue trees the game ships: they load, the game finds every tree it asks for,
// lines are numbered the way the localization keys expect, actions are the game's own
// with the arguments they read, and every text is translated.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DialogueRunner.hpp"
#include "engine/DialogueTree.hpp"
#include "engine/Localization.hpp"
#include "game/story/DialogueActionList.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"
#include "rules/content/RegionsLoader.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string DataDir() {
    return std::string(ZT_SOURCE_DIR) + "/data";
}

// Bytes are read unchanged in binary mode. A path that can't be opened gives an empty string and
// no error, so a missing file is first noticed by whoever parses the text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Joined(const zt::ContentErrors& errors) {
    std::string out;
    for (const auto& e : errors) out += e.ToString() + "\n";
    return out;
}

// Loads the dialogue files once for the whole suite and shares them read-only between the tests.
// Load errors are collected during setup instead of asserted there, so that one test reports them
// and the others still run on the trees that did load.
class ShippedDialogues : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The directory iterator is used without an
    // error code, so a missing dialogues folder throws instead of leaving an empty map.
    static void SetUpTestSuite() {
        trees_ = new std::map<std::string, DialogueTree>;
        loadErrors_ = new zt::ContentErrors;
        for (const auto& entry : fs::directory_iterator(DataDir() + "/dialogues")) {
            if (entry.path().extension() != ".json") continue;
            DialogueTree tree;
            // The key is the file's stem, not the id inside it: I01.json is stored under "I01"
            // whatever id it declares, and the first test compares the two. A file that fails to
            // load gets no entry, so it appears among the load errors and, if the game wants it,
            // as a missing tree too.
            if (DialogueTree::LoadFile(entry.path().string(), tree, *loadErrors_)) {
                (*trees_)[entry.path().stem().string()] = std::move(tree);
            }
        }
    }
    static void TearDownTestSuite() {
        delete trees_;
        delete loadErrors_;
        trees_ = nullptr;
        loadErrors_ = nullptr;
    }
    static const std::map<std::string, DialogueTree>& Trees() { return *trees_; }

private:
    // Allocated in SetUpTestSuite and freed in TearDownTestSuite. The accessors dereference
    // without a check, so they may be called between those two points and not from static
    // initialisers.
    static std::map<std::string, DialogueTree>* trees_;
    static zt::ContentErrors* loadErrors_;

protected:
    static const zt::ContentErrors& LoadErrors() { return *loadErrors_; }
};

std::map<std::string, DialogueTree>* ShippedDialogues::trees_ = nullptr;
zt::ContentErrors* ShippedDialogues::loadErrors_ = nullptr;

TEST_F(ShippedDialogues, EveryFileLoadsAndIsNamedAfterItsTree) {
    EXPECT_TRUE(LoadErrors().empty()) << Joined(LoadErrors());
    // With an empty map the loops over the trees here and in the other tests would pass without
    // checking a thing.
    ASSERT_FALSE(Trees().empty());
    for (const auto& [stem, tree] : Trees()) EXPECT_EQ(tree.id, stem) << tree.file;
}

// Collects the ids from three sources (the fixed list, the tutorial table, the regions) and looks
// them up together at the end. It is a set, so an id named by two sources is looked up once. The
// check runs one way: a shipped tree that is not wanted does not fail.
TEST_F(ShippedDialogues, EveryTreeTheGameAsksForExists) {
    std::set<std::string> wanted = {"I01", "I02", "I03", "I04", "I05", "O01", "O02"};
    for (int i = 1; i <= 10; ++i) {
        char id[8];
        // Two digits with a leading zero: 1 gives "T01" and 10 gives "T10", three characters and
        // the terminator in a buffer of eight.
        std::snprintf(id, sizeof id, "T%02d", i);
        wanted.insert(id);
    }
    for (const char* id :
         {"T02a", "T02b", "T02c", "T02d", "T08b", "T09a", "T09b", "T10b", "T10c", "T10d"})
        wanted.insert(id);

    game::GeneralSettings settings;
    zt::ContentErrors errors;
    ASSERT_TRUE(game::LoadGeneralSettings(DataDir() + "/GeneralSettings.json", settings, errors))
        << Joined(errors);
    // Walking the enum instead of the table means that a type listed there without a settings
    // entry fails. None is skipped because it stands for no dialogue.
    for (const auto type : game::AllValues<game::ETutorialDialogueType>()) {
        if (type == game::ETutorialDialogueType::None) continue;
        const auto found = settings.tutorialDialogues.find(type);
        // Fatal, since the iterator is dereferenced just below.
        ASSERT_NE(found, settings.tutorialDialogues.end())
            << "no tutorial dialogue for " << game::ToString(type);
        wanted.insert(found->second);
    }

    std::vector<game::RegionSettingsEntry> regions;
    const std::string regionsFile = DataDir() + "/Regions.json";
    ASSERT_TRUE(game::ParseRegionsFile(ReadFile(regionsFile), regionsFile, regions, errors))
        << Joined(errors);
    for (const auto& region : regions) {
        // Not fatal: an empty id still goes into the set and then fails the lookup as well.
        EXPECT_FALSE(region.endRegionDialogue.empty()) << "a region without its dialogue";
        wanted.insert(region.endRegionDialogue);
    }

    for (const auto& id : wanted) EXPECT_TRUE(Trees().contains(id)) << "missing tree " << id;
}

TEST_F(ShippedDialogues, LinesAreNumberedInPlayOrder) {
    for (const auto& [id, tree] : Trees()) {
        // Counts statements and skips actions, so an action between two lines uses up no number.
        // In tree I01 the sequence action, statement, action, statement must carry the keys
        // Dialogue/I01/S01 and Dialogue/I01/S02.
        int line = 0;
        for (const auto& node : tree.nodes) {
            if (node.kind != DialogueNodeKind::Statement) continue;
            ++line;
            // The fixed parts, two digits and the terminator take 14 characters, which leaves 26
            // for the id. A longer id would be cut by snprintf and then fail the comparison.
            char expected[40];
            std::snprintf(expected, sizeof expected, "Dialogue/%s/S%02d", id.c_str(), line);
            EXPECT_EQ(node.textKey, expected) << tree.file << ":" << node.line;
            EXPECT_TRUE(node.options.empty()) << tree.file << ":" << node.line;
        }
        EXPECT_GE(line, 1) << tree.file << " says nothing";
        EXPECT_LE(line, 14) << tree.file << " has more lines than a dialogue can number";
    }
}

TEST_F(ShippedDialogues, ActionsAreTheGamesOwnWithTheArgumentsTheyRead) {
    // The game's own list: a misspelt argument would be silently ignored by the action.
    for (const auto& [id, tree] : Trees()) {
        // Fresh for every tree, so a failure prints the errors of that tree alone.
        zt::ContentErrors errors;
        EXPECT_TRUE(game::CheckDialogueActions(tree, errors)) << Joined(errors);
    }
}

// The box shows the name of whoever entered last, so a line that names its speaker must
// come after that speaker entered; a line without one belongs to the level's guardian.
TEST_F(ShippedDialogues, SpeakersEnterBeforeTheyTalk) {
    for (const auto& [id, tree] : Trees()) {
        // Starts empty for every tree. The speaker below is never an empty string, so a line
        // spoken before anyone has entered fails.
        std::string onStage;
        for (const auto& node : tree.nodes) {
            ASSERT_TRUE(node.kind == DialogueNodeKind::Statement ||
                        node.kind == DialogueNodeKind::Action)
                << tree.file << " branches; play order is no longer the file's order";
            if (node.kind == DialogueNodeKind::Action) {
                // One name is kept, not a list: if A enters, then B, a line by A fails because the
                // box would show B. An ActorEnter without an actor leaves the name empty, which
                // matches no speaker.
                if (node.action == "ActorEnter") onStage = node.args.value("actor", "");
                if (node.action == "LevelGuardianEnter") onStage = "(guardian)";
                if (node.action == "AllActorsExit") onStage.clear();
                continue;
            }
            const std::string speaker = node.actor.empty() ? "(guardian)" : node.actor;
            EXPECT_EQ(onStage, speaker) << tree.file << ":" << node.line;
        }
    }
}

TEST_F(ShippedDialogues, EveryTextIsTranslated) {
    const std::string table = DataDir() + "/Localization.csv";
    // The game ships the table: without it every line would show its raw key.
    ASSERT_TRUE(fs::is_regular_file(table)) << table << " is missing";
    Localization localization;
    zt::ContentErrors errors;
    ASSERT_TRUE(localization.LoadFromFile(table, errors)) << Joined(errors);

    // The runner gets a handler that succeeds at once for each of the game's actions. The trees
    // are validated here, not played, so the handlers need no real effect.
    DialogueRunner runner(&localization);
    for (const game::DialogueAction& action : game::DialogueActions())
        runner.RegisterAction(action.name,
                              [](const json&, ActionContext& context) { context.Succeed(); });
    std::set<std::string> actors;
    for (const auto& [id, tree] : Trees()) {
        EXPECT_TRUE(runner.Validate(tree, errors)) << Joined(errors);
        // The list is shared by the loop; without clearing it, a later failure would also print
        // the errors of earlier trees.
        errors.clear();
        // Actor names are gathered across the trees first, so a speaker who enters in many
        // dialogues is looked up once. An ActorEnter without an actor adds an empty name, which is
        // looked up like the others.
        for (const auto& node : tree.nodes)
            if (node.action == "ActorEnter") actors.insert(node.args.value("actor", ""));
    }
    for (const auto& actor : actors)
        EXPECT_TRUE(localization.HasKey("Dialogue/ActorName/" + actor)) << actor;
}

}  // namespace
}  // namespace zt::engine
