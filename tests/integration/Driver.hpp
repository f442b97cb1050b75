#pragma once
// The real zentaro of this build driven over pipes (tools/DrivenGame), and a
// test fixture with a fresh save folder for it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "DrivenGame.hpp"

namespace zt::test {

// The game under test: the real binary this build made.
class Driver : public zt::tool::DrivenGame {
public:
    bool Start(const std::string& args, const std::string& log) {
        return DrivenGame::Start(ZT_ZENTARO, args, log);
    }
};

using zt::tool::FindElement;
using zt::tool::TapCommand;

// A region's state on the world map ("missing" when it is not listed).
inline std::string RegionState(const nlohmann::json& dump, const std::string& region) {
    const nlohmann::json* e = FindElement(dump, "region:" + region);
    return e != nullptr ? (*e).value("state", "") : "missing";
}

// A fresh save folder and the game driven on it; its log lands in the folder.
class DrivenGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeDriverFolder();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Args(const std::string& extra = {}) const {
        return "--size " + size + " --data " + std::string(ZT_SOURCE_DIR) + "/data --save-dir " +
               dir + "/save " + extra;
    }
    bool Start(Driver& game, const std::string& extra = {}) {
        return game.Start(Args(extra), dir + "/stderr.txt");
    }
    // Standard error of the last game started.
    std::string Log() const {
        std::stringstream text;
        text << std::ifstream(dir + "/stderr.txt").rdbuf();
        return text.str();
    }
    // Taps the element with that id (listed and enabled), then waits until
    // the game waits for the player again.
    ::testing::AssertionResult TapAndSettle(Driver& game, const std::string& id) {
        const nlohmann::json screen = game.Dump();
        const nlohmann::json* element = FindElement(screen, id);
        if (element == nullptr) return ::testing::AssertionFailure() << id << " in " << screen;
        if (!(*element)["enabled"].get<bool>())
            return ::testing::AssertionFailure() << id << " is not enabled: " << screen;
        if (const std::string a = game.Send(TapCommand(*element)); a != "ok")
            return ::testing::AssertionFailure() << "tap: " << a;
        if (const std::string a = game.Send("settle"); a != "ok")
            return ::testing::AssertionFailure() << "settle: " << a << "\n" << Log();
        return ::testing::AssertionSuccess();
    }
    std::string State(Driver& game) { return game.Dump().value("state", ""); }
    // Started (with `extra` arguments) and settled on the map of Italy, the
    // first start's intro skipped if it plays.
    ::testing::AssertionResult ReachMap(Driver& game, const std::string& extra = {}) {
        if (!Start(game, extra)) return ::testing::AssertionFailure() << "no start";
        if (game.Send("settle") != "ok") return ::testing::AssertionFailure() << Log();
        if (State(game) == "Intro") {
            if (auto r = TapAndSettle(game, "button:UI/Cinematic/Skip"); !r) return r;
        }
        if (State(game) != "WorldMap") return ::testing::AssertionFailure() << State(game);
        return ::testing::AssertionSuccess();
    }
    // From the world map into a region's level (0 = its first), the way a
    // player goes: the region, its popup's Enter, the level's own button.
    ::testing::AssertionResult EnterLevel(Driver& game, const std::string& region, int level = 0) {
        if (auto r = TapAndSettle(game, "region:" + region); !r) return r;
        if (auto r = TapAndSettle(game, "button:UI/RegionSummary/Enter"); !r) return r;
        return TapAndSettle(game, "button:Level" + std::to_string(level) + "Button");
    }

    std::string size = "540x960";
    std::string dir;

private:
    static std::string MakeDriverFolder() {
        std::string pattern = "/tmp/zt-driven-XXXXXX";
        return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
};

}  // namespace zt::test
