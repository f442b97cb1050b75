// The screens a player meets, walked through the real program at 540x960:
// from the first start (the notice, the story) over the map of Italy, a
// region's popup and map, a level's popup, banner, board, pause, rescue quiz,
// card and Completed popup, to the album, its card and sources, the settings
// and the credits. At every stop no text is drawn under 14 window pixels
// (English and Arabic), and with the animations off every stop still settles.
// A second walk uses the keys alone: arrows, Return and Escape (Space turns a piece).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Driver.hpp"
#include "PreparedSave.hpp"
#include "SavedPlayer.hpp"
#include "engine/math/Vec2.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/content/ContentLoader.hpp"

namespace {

using nlohmann::json;
using zt::test::FindElement;

std::string TileId(zt::Int2 cell) {
    return "tile:" + std::to_string(cell.x) + "," + std::to_string(cell.y);
}

constexpr double kSmallestText = 14;

std::string Bytes(const std::string& path) {
    std::ostringstream out;
    out << std::ifstream(path, std::ios::binary).rdbuf();
    return out.str();
}

class Accessibility : public zt::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        zt::ContentErrors errors;
        ASSERT_TRUE(zt::game::LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
        for (const auto& l : content.levels.levelsList) {
            if (l.id == "Level_Veneto_Art") level = &l;
        }
        ASSERT_NE(level, nullptr);
    }

    // Every text on `screen` drawn too small to read, one line each.
    static std::string SmallTexts(const json& screen, const std::string& where) {
        std::ostringstream out;
        for (const json& e : screen["elements"]) {
            if (!e.contains("px") || e.value("text", "").empty()) continue;
            if (e["px"].get<double>() < kSmallestText)
                out << where << ": " << e["id"].get<std::string>() << " \""
                    << e["text"].get<std::string>() << "\" at " << e["px"] << " px\n";
        }
        return out.str();
    }

    // Settled, then looked at.
    void Stop(zt::test::Driver& game, const std::string& where) {
        ASSERT_EQ(game.Send("settle"), "ok") << where << "\n" << Log();
        const json screen = game.Dump();
        ASSERT_TRUE(screen.value("settled", false)) << where;
        visited.push_back(where);
        // ZT_SHOTS=folder keeps a picture of every stop, to look at.
        if (const char* shots = std::getenv("ZT_SHOTS")) {
            std::string name = std::to_string(visited.size()) + "-" + where + ".png";
            std::replace(name.begin(), name.end(), ' ', '-');
            ASSERT_EQ(game.Send("screenshot " + std::string(shots) + "/" + name), "ok");
        }
        if (onStop) onStop(game, screen, where);
    }

    static bool Shows(zt::test::Driver& game, const std::string& id) {
        return FindElement(game.Dump(), id) != nullptr;
    }

    ::testing::AssertionResult Tap(zt::test::Driver& game, const std::string& id) {
        return TapAndSettle(game, id);
    }

    // Dialogue lines tapped through, each one a stop.
    void ReadLines(zt::test::Driver& game, const std::string& where) {
        for (int i = 0; i < 30; ++i) {
            const json screen = game.Dump();
            const json* line = FindElement(screen, "dialogue");
            if (line == nullptr) return;
            Stop(game, where + " line");
            ASSERT_EQ(game.Send(zt::test::TapCommand(*line)), "ok");
            ASSERT_EQ(game.Send("settle"), "ok") << Log();
        }
    }

    // The first start: its first screens, then on to the map.
    void FirstStart(const std::string& extra) {
        zt::test::Driver game;
        ASSERT_TRUE(Start(game, extra));
        Stop(game, "first start");
        if (State(game) == "Intro") {
            ASSERT_EQ(game.Send("wait 3"), "ok");
            Stop(game, "intro");
            ASSERT_TRUE(Tap(game, "button:UI/Cinematic/Skip"));
        }
        Stop(game, "after the intro");
        ASSERT_EQ(game.Finish(true), 0) << Log();
        ASSERT_TRUE(zt::test::SkipFirstLevelLesson(dir + "/save", content));
        ASSERT_TRUE(zt::test::EditSavedPlayer(dir + "/save", content, edit));
        edited = true;
    }

    std::string IdlePiece(const json& screen) const {
        const auto best = zt::game::FindMinimumTaps(*level);
        for (const json& e : screen["elements"]) {
            if (e["kind"] != "tile" || e["turnable"] != true) continue;
            bool used = false;
            for (const auto& [cell, pose] : best.solution) used |= e["id"] == TileId(cell);
            if (!used) return e["id"];
        }
        return {};
    }

    // The returning player's walk over every screen, by taps.
    void Walk(const std::string& extra) {
        ASSERT_NO_FATAL_FAILURE(FirstStart(extra));
        zt::test::Driver game;
        ASSERT_TRUE(ReachFreeMap(game, extra));
        Stop(game, "world map");
        ASSERT_TRUE(OpenRegion(game, "Veneto"));
        Stop(game, "region popup");
        ASSERT_TRUE(Tap(game, "button:UI/RegionSummary/Enter"));
        ReadLines(game, "region map");
        Stop(game, "region map");
        ASSERT_TRUE(Tap(game, PinId(game.Dump(), 0)));
        Stop(game, "level popup");
        ASSERT_TRUE(Tap(game, "button:UI/LevelPopup/Play"));
        Stop(game, "level banner");
        ASSERT_TRUE(PlayFromBanner(game));
        Stop(game, "board");
        ASSERT_TRUE(Tap(game, "button:UI/Hud/Pause"));
        Stop(game, "pause popup");
        ASSERT_TRUE(Tap(game, "button:UI/Pause/Resume"));

        // Wasted turns fail it; the rescue quiz follows its lines and notice.
        const std::string spun = IdlePiece(game.Dump());
        ASSERT_FALSE(spun.empty());
        for (int i = 0; i < 200 && game.Dump()["level"]["failed"] != true; ++i)
            ASSERT_TRUE(Tap(game, spun));
        ReadLines(game, "before the quiz");
        Stop(game, "quiz");
        ReadLines(game, "quiz");
        json screen = game.Dump();
        const json* right = nullptr;
        for (const json& e : screen["elements"]) {
            if (e["kind"] == "answer" && e["enabled"] == true) right = &e;
        }
        ASSERT_NE(right, nullptr) << screen;
        ASSERT_EQ(game.Send(zt::test::TapCommand(*right)), "ok");
        Stop(game, "quiz answered");
        ReadLines(game, "after the quiz");

        for (const auto& [cell, pose] : zt::game::FindMinimumTaps(*level).solution) {
            for (int i = 0; i < 4; ++i) {
                const json now = game.Dump();
                const json* tile = FindElement(now, TileId(cell));
                ASSERT_NE(tile, nullptr);
                if ((*tile)["orientation"] == zt::game::ToString(pose)) break;
                ASSERT_TRUE(Tap(game, TileId(cell)));
            }
        }
        for (int i = 0; i < 10 && !Shows(game, "popup:Pill"); ++i) {
            const json now = game.Dump();
            if (FindElement(now, "button:PillPreviewButton") != nullptr) {
                ASSERT_TRUE(Tap(game, "button:PillPreviewButton"));
            } else {
                ASSERT_EQ(game.Send("wait 1"), "ok");
            }
        }
        Stop(game, "card popup");
        ASSERT_TRUE(ThroughTheEnding(game));
        Stop(game, "completed popup");
        game.Kill();

        zt::test::Driver again;
        ASSERT_TRUE(ReachFreeMap(again, extra));
        ASSERT_TRUE(Tap(again, "button:UI/WorldMap/Album"));
        Stop(again, "album");
        // Kept: a range over a member of the temporary dump would outlive it.
        const json albumScreen = again.Dump();
        for (const json& e : albumScreen["elements"]) {
            if (e.value("kind", "") == "card" && e["enabled"] == true) {
                ASSERT_TRUE(Tap(again, e["id"]));
                Stop(again, "album card");
                ASSERT_EQ(again.Send("key Escape"), "ok");
                ASSERT_EQ(again.Send("settle"), "ok");
                break;
            }
        }
        ASSERT_TRUE(Tap(again, "button:UI/Album/Sources"));
        Stop(again, "sources");
        ASSERT_TRUE(Tap(again, "button:SourcesCloseButton"));
        ASSERT_TRUE(Tap(again, "button:AlbumCloseButton"));
        ASSERT_TRUE(Tap(again, "button:UI/WorldMap/Settings"));
        Stop(again, "settings");
        ASSERT_TRUE(Tap(again, "button:UI/Settings/Credits"));
        Stop(again, "credits");
        EXPECT_EQ(again.Finish(true), 0) << Log();
    }

    zt::game::GameContent content;
    const zt::game::LevelData* level = nullptr;
    std::function<void(zt::test::Driver&, const json&, const std::string&)> onStop;
    // The save after the first start, changed before the walk goes on.
    std::function<void(zt::game::PersistentData&)> edit = [](zt::game::PersistentData&) {};
    std::vector<std::string> visited;
    bool edited = false;  // the first start is behind, the save changed
};

class ReadableText : public Accessibility, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReadableText, NoTextIsDrawnUnderFourteenPixelsOnAPhoneSizedWindow) {
    std::string small;
    onStop = [&](zt::test::Driver&, const json& screen, const std::string& where) {
        EXPECT_EQ(screen["size"], json::array({540, 960}));
        small += SmallTexts(screen, where);
    };
    ASSERT_NO_FATAL_FAILURE(Walk(std::string("--lang ") + GetParam()));
    EXPECT_GE(visited.size(), 18u);
    EXPECT_EQ(small, "") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Languages, ReadableText, ::testing::Values("English", "Arabic"));

TEST_F(Accessibility, WithTheAnimationsOffEveryScreenSettlesAndStaysStill) {
    edit = [](zt::game::PersistentData& p) { p.animationSettings = false; };
    std::string busy;
    onStop = [&](zt::test::Driver& game, const json&, const std::string& where) {
        // The first start plays before the player could turn them off.
        if (!edited) return;
        // Idle loops stop too: a second later the same picture, still waiting.
        std::string name = where;
        std::replace(name.begin(), name.end(), ' ', '-');
        const char* shots = std::getenv("ZT_SHOTS");
        const std::string folder = shots != nullptr ? shots : dir;
        const std::string before = folder + "/" + name + "-1.png";
        const std::string after = folder + "/" + name + "-2.png";
        ASSERT_EQ(game.Send("screenshot " + before), "ok");
        ASSERT_EQ(game.Send("wait 1"), "ok");
        ASSERT_EQ(game.Send("screenshot " + after), "ok");
        if (!game.Dump().value("settled", false)) busy += where + ": busy\n";
        if (Bytes(before) != Bytes(after)) busy += where + ": moving\n";
    };
    ASSERT_NO_FATAL_FAILURE(Walk(""));
    EXPECT_GE(visited.size(), 18u);
    EXPECT_EQ(busy, "");
}

// The keys alone: arrows walk the focus towards a control, Return
// presses it, Escape goes back.
class ByKeys : public Accessibility {
protected:
    // The element the keyboard's focus is on, or null.
    static const json* Focused(const json& screen) {
        for (const json& e : screen["elements"]) {
            // On the map of Italy the keys walk its regions.
            if (e.value("id", "") == "focus:map" && e.value("selected", false) &&
                e.contains("region"))
                return FindElement(screen, "region:" + e["region"].get<std::string>());
            if (e.value("focused", false)) return &e;
        }
        return nullptr;
    }
    static zt::engine::Vec2 Centre(const json& e) {
        const json& r = e["rect"];
        return {r[0].get<float>() + r[2].get<float>() / 2,
                r[1].get<float>() + r[3].get<float>() / 2};
    }
    // Arrows until `id` has the focus, each towards it from where the focus is.
    ::testing::AssertionResult FocusOn(zt::test::Driver& game, const std::string& id) {
        std::string tried;
        for (int step = 0; step < 60; ++step) {
            const json screen = game.Dump();
            const json* target = FindElement(screen, id);
            if (target == nullptr) return ::testing::AssertionFailure() << id << " in " << screen;
            const json* focus = Focused(screen);
            if (focus != nullptr && (*focus)["id"] == id) return ::testing::AssertionSuccess();
            std::string key = "Down";
            if (focus != nullptr) {
                const zt::engine::Vec2 d = Centre(*target) - Centre(*focus);
                const bool across = std::fabs(d.x) > std::fabs(d.y);
                // Stuck on one axis (nothing further that way): the other one.
                const bool stuck = tried == (*focus)["id"].get<std::string>();
                key = (across != stuck) ? (d.x < 0 ? "Left" : "Right") : (d.y < 0 ? "Up" : "Down");
                tried = (*focus)["id"].get<std::string>();
            }
            if (game.Send("key " + key) != "ok") return ::testing::AssertionFailure() << Log();
        }
        return ::testing::AssertionFailure()
               << "the keys never reached " << id << ": " << game.Dump();
    }
    ::testing::AssertionResult Press(zt::test::Driver& game, const std::string& id,
                                     const char* key = "Return") {
        if (auto r = FocusOn(game, id); !r) return r;
        if (game.Send(std::string("key ") + key) != "ok" || game.Send("settle") != "ok")
            return ::testing::AssertionFailure() << Log();
        return ::testing::AssertionSuccess();
    }
    // The tile the board's ring is on (the board takes the arrows before the buttons).
    static const json* Ring(const json& screen) {
        for (const json& e : screen["elements"]) {
            if (e.value("kind", "") == "tile" && e.value("focused", false)) return &e;
        }
        return nullptr;
    }
    // The board's ring moved onto `cell` (the first arrow shows it).
    ::testing::AssertionResult RingOn(zt::test::Driver& game, zt::Int2 cell) {
        if (Ring(game.Dump()) == nullptr && game.Send("key Right") != "ok")
            return ::testing::AssertionFailure() << Log();
        const json screen = game.Dump();
        const json* at = Ring(screen);
        if (at == nullptr)
            return ::testing::AssertionFailure() << "no ring on the board: " << screen;
        const int dx = cell.x - (*at)["cell"][0].get<int>();
        const int dy = cell.y - (*at)["cell"][1].get<int>();
        for (int i = 0; i < std::abs(dx); ++i) game.Send(dx < 0 ? "key Left" : "key Right");
        for (int i = 0; i < std::abs(dy); ++i) game.Send(dy < 0 ? "key Down" : "key Up");
        const json after = game.Dump();
        const json* now = Ring(after);
        if (now == nullptr || (*now)["id"] != TileId(cell))
            return ::testing::AssertionFailure() << "the ring is not on " << TileId(cell);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ByKeys, APlayerWithOnlyAKeyboardPlaysALevelAndOpensTheAlbumAndSettings) {
    ASSERT_NO_FATAL_FAILURE(FirstStart(""));
    zt::test::Driver game;
    ASSERT_TRUE(ReachFreeMap(game));
    ASSERT_TRUE(Press(game, "region:Veneto"));
    ASSERT_TRUE(Shows(game, "popup:Region")) << game.Dump();
    ASSERT_TRUE(Press(game, "button:UI/RegionSummary/Enter"));
    ASSERT_EQ(State(game), "RegionMap");
    ASSERT_TRUE(Press(game, PinId(game.Dump(), 0)));
    ASSERT_TRUE(Press(game, "button:UI/LevelPopup/Play"));
    ASSERT_TRUE(Press(game, "button:UI/LevelPreview/Play"));
    // The pause by Escape, resumed by keys.
    ASSERT_EQ(game.Send("key Escape"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    ASSERT_TRUE(Shows(game, "popup:Pause")) << game.Dump();
    ASSERT_TRUE(Press(game, "button:UI/Pause/Resume"));
    ASSERT_EQ(game.Dump()["level"]["paused"], false);
    for (const auto& [cell, pose] : zt::game::FindMinimumTaps(*level).solution) {
        ASSERT_TRUE(RingOn(game, cell));
        for (int i = 0; i < 4; ++i) {
            const json now = game.Dump();
            if ((*FindElement(now, TileId(cell)))["orientation"] == zt::game::ToString(pose)) break;
            ASSERT_EQ(game.Send("key Space"), "ok");
            ASSERT_EQ(game.Send("settle"), "ok");
        }
    }
    // The ending by keys: the card's preview, the card, the Completed popup.
    for (int step = 0; step < 20 && !Shows(game, "popup:Completed"); ++step) {
        ASSERT_EQ(game.Send("settle"), "ok");
        const json screen = game.Dump();
        bool pressed = false;
        for (const char* id : {"button:UI/Card/AddToAlbum", "button:PillPreviewButton"}) {
            const json* b = FindElement(screen, id);
            if (b != nullptr && (*b)["enabled"] == true) {
                ASSERT_TRUE(Press(game, id));
                pressed = true;
                break;
            }
        }
        if (!pressed) {
            ASSERT_EQ(game.Send("wait 1"), "ok");
        }
    }
    json screen = game.Dump();
    ASSERT_NE(FindElement(screen, "popup:Completed"), nullptr) << screen;
    EXPECT_EQ(screen["level"]["completed"], true);
    // Next leads back to the region's map; Escape from there to the map of Italy.
    ASSERT_TRUE(Press(game, "button:UI/Completed/Next"));
    ReadLines(game, "back in the region");
    ASSERT_EQ(State(game), "RegionMap") << game.Dump();
    ASSERT_EQ(game.Send("key Escape"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    ASSERT_EQ(State(game), "WorldMap") << game.Dump();
    ASSERT_TRUE(FreeTheMap(game));
    ASSERT_TRUE(Press(game, "button:UI/WorldMap/Album"));
    ASSERT_TRUE(Shows(game, "popup:Album")) << game.Dump();
    ASSERT_EQ(game.Send("key Escape"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_FALSE(Shows(game, "popup:Album"));
    ASSERT_TRUE(Press(game, "button:UI/WorldMap/Settings"));
    ASSERT_TRUE(Shows(game, "popup:Settings")) << game.Dump();
    const auto musicOn = [&game]() -> int {
        const json now = game.Dump();
        const json* music = FindElement(now, "toggle:UI/Settings/Music");
        return music != nullptr ? (*music)["on"].get<bool>() : -1;
    };
    const int was = musicOn();
    ASSERT_NE(was, -1) << game.Dump();
    ASSERT_TRUE(Press(game, "toggle:UI/Settings/Music"));
    EXPECT_EQ(musicOn(), 1 - was);
    ASSERT_TRUE(Press(game, "button:UI/Settings/Credits"));
    ASSERT_EQ(game.Send("key Escape"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    // The ring on the control the keys left the focus on, to look at.
    if (const char* shots = std::getenv("ZT_SHOTS")) {
        ASSERT_EQ(game.Send("screenshot " + std::string(shots) + "/focus-ring.png"), "ok");
    }
    EXPECT_EQ(game.Finish(true), 0) << Log();
}

// Veneto's last level plays against the clock: its banner says so in words
// before the board is handed over, and no second goes while it is read.
TEST_F(Accessibility, ATimedLevelSaysSoBeforeItStarts) {
    ASSERT_NO_FATAL_FAILURE(FirstStart(""));
    zt::test::SaveEdits edits;
    for (const char* g : {"Art", "Design", "Drama", "Food"})
        edits.records[std::string("Level_Veneto_") + g] = {
            {"unlocked", true}, {"completed", true}, {"stars", 3}};
    edits.records["Level_Veneto_Nature"] = {{"unlocked", true}};
    std::string error;
    ASSERT_TRUE(zt::test::EditSave(dir + "/save", edits, error)) << error;
    zt::test::Driver game;
    ASSERT_TRUE(ReachFreeMap(game));
    ASSERT_TRUE(OpenRegion(game, "Veneto"));
    ASSERT_TRUE(Tap(game, "button:UI/RegionSummary/Enter"));
    ReadLines(game, "region map");
    ASSERT_TRUE(Tap(game, "pin:Level_Veneto_Nature"));
    ASSERT_TRUE(Tap(game, "button:UI/LevelPopup/Play"));
    ASSERT_EQ(game.Send("wait 2"), "ok");
    const json banner = game.Dump();
    ASSERT_TRUE(banner.contains("level")) << banner;
    EXPECT_EQ(banner["level"]["limit"], "Time");
    EXPECT_EQ(banner["level"]["used"], 0) << "the clock ran under the banner";
    const json* timed = FindElement(banner, "label:UI/LevelPreview/Timed");
    ASSERT_NE(timed, nullptr) << banner;
    EXPECT_NE((*timed).value("text", "").find("clock"), std::string::npos) << *timed;
    EXPECT_GE((*timed).value("px", 0.0), kSmallestText);
    ASSERT_TRUE(FindElement(banner, "button:UI/LevelPreview/Play") != nullptr) << banner;
    EXPECT_EQ(game.Finish(true), 0) << Log();
}

}  // namespace
