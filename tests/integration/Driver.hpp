#pragma once
// The real zentaro of this build driven over pipes (tools/DrivenGame), and a
// test fixture with a fresh save folder for it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>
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
    // The region's popup, tapped open; or the one the map opened by itself on
    // landing (the map under it takes no tap then).
    ::testing::AssertionResult OpenRegion(Driver& game, const std::string& region) {
        const nlohmann::json screen = game.Dump();
        const nlohmann::json* tile = FindElement(screen, "region:" + region);
        if (tile != nullptr && !(*tile)["enabled"].get<bool>() &&
            FindElement(screen, "popup:Region") != nullptr)
            return ::testing::AssertionSuccess();
        return TapAndSettle(game, "region:" + region);
    }
    // The first visit is the world-map tutorial: the first region's popup is
    // open with only its Enter to tap. Into the region and back leaves a map
    // that takes taps.
    ::testing::AssertionResult PassWorldMapTutorial(Driver& game) {
        if (auto r = TapAndSettle(game, "button:UI/RegionSummary/Enter"); !r) return r;
        return TapAndSettle(game, "button:UI/RegionMap/WorldMap");
    }
    // After a solved path: through the level's ending (the card preview
    // pressed when it waits, the card taken into the album or closed) to the
    // Completed popup.
    ::testing::AssertionResult ThroughTheEnding(Driver& game) {
        for (int step = 0; step < 100; ++step) {
            if (game.Send("settle") != "ok") return ::testing::AssertionFailure() << Log();
            const nlohmann::json screen = game.Dump();
            if (FindElement(screen, "popup:Completed") != nullptr)
                return ::testing::AssertionSuccess();
            const char* next = nullptr;
            for (const char* id : {"button:UI/Card/AddToAlbum", "button:UI/Common/Close",
                                   "button:PillPreviewButton"}) {
                const nlohmann::json* b = FindElement(screen, id);
                if (b != nullptr && (*b)["enabled"].get<bool>()) {
                    next = id;
                    break;
                }
            }
            if (next == nullptr) {
                if (game.Send("wait 1") != "ok") return ::testing::AssertionFailure() << Log();
                continue;
            }
            if (auto r = TapAndSettle(game, next); !r) return r;
        }
        return ::testing::AssertionFailure() << "no Completed popup: " << game.Dump();
    }
    // ReachMap, then FreeTheMap.
    ::testing::AssertionResult ReachFreeMap(Driver& game, const std::string& extra = {}) {
        if (auto r = ReachMap(game, extra); !r) return r;
        return FreeTheMap(game);
    }
    // Whatever the landing put over the map (a region's dialogue, the
    // world-map tutorial, a popup opened by itself) played through or closed,
    // the way a player would, until the map takes taps.
    ::testing::AssertionResult FreeTheMap(Driver& game) {
        for (int step = 0; step < 200; ++step) {
            const nlohmann::json screen = game.Dump();
            if (screen.value("state", "") != "WorldMap")
                return ::testing::AssertionFailure() << "left the map: " << screen;
            if (const nlohmann::json* line = FindElement(screen, "dialogue")) {
                if (game.Send(TapCommand(*line)) != "ok" || game.Send("settle") != "ok")
                    return ::testing::AssertionFailure() << Log();
                continue;
            }
            const nlohmann::json* hand = FindElement(screen, "hand");
            if (hand != nullptr && (*hand).value("target", "") == "button:UI/RegionSummary/Enter")
                return PassWorldMapTutorial(game);
            if (FindElement(screen, "popup:Region") != nullptr) {
                if (auto r = TapAndSettle(game, "button:UI/Common/Close"); !r) return r;
                continue;
            }
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the map never freed";
    }
    // From the world map into a region's level (0 = its first), the way a
    // player goes: the region, its popup's Enter, the level's pin, Play in the
    // level's popup.
    ::testing::AssertionResult EnterLevel(Driver& game, const std::string& region, int level = 0) {
        if (auto r = OpenRegion(game, region); !r) return r;
        if (auto r = TapAndSettle(game, "button:UI/RegionSummary/Enter"); !r) return r;
        // The region map's lesson may speak first (the last level's, for one).
        if (auto r = ReadLines(game); !r) return r;
        const std::string pin = PinId(game.Dump(), level);
        if (pin.empty())
            return ::testing::AssertionFailure() << "no pin " << level << " on the map";
        if (auto r = TapAndSettle(game, pin); !r) return r;
        if (auto r = TapAndSettle(game, "button:UI/LevelPopup/Play"); !r) return r;
        return PlayFromBanner(game);
    }
    // The id of the region map's pin of the i-th level (in level order), or "".
    static std::string PinId(const nlohmann::json& dump, int level) {
        std::vector<std::pair<int, std::string>> pins;
        if (!dump.is_object() || !dump.contains("elements")) return {};
        for (const auto& e : dump["elements"]) {
            if (e.value("kind", "") == "pin")
                pins.emplace_back(e.value("number", 0), e.value("id", ""));
        }
        std::sort(pins.begin(), pins.end());
        return level >= 0 && static_cast<std::size_t>(level) < pins.size()
                   ? pins[static_cast<std::size_t>(level)].second
                   : std::string();
    }
    // Taps on through a dialogue until none is shown.
    ::testing::AssertionResult ReadLines(Driver& game) {
        for (int i = 0; i < 80; ++i) {
            const nlohmann::json screen = game.Dump();
            const nlohmann::json* line = FindElement(screen, "dialogue");
            if (line == nullptr) return ::testing::AssertionSuccess();
            if (game.Send(TapCommand(*line)) != "ok" || game.Send("settle") != "ok")
                return ::testing::AssertionFailure() << Log();
        }
        return ::testing::AssertionFailure() << "a dialogue without end";
    }
    // A level opens on its banner (entered, retried, next): Play hands the board over.
    ::testing::AssertionResult PlayFromBanner(Driver& game) {
        if (FindElement(game.Dump(), "button:UI/LevelPreview/Play") == nullptr)
            return ::testing::AssertionSuccess();
        return TapAndSettle(game, "button:UI/LevelPreview/Play");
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
