// The real zentaro program walked by scripted taps, headless, the way a player
// would: the world map's settings button opens the settings, its story button
// plays the intro, the intro's skip button returns to the map, whose enter
// button opens the region. Screenshots of the map and the settings are kept.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "RunZentaro.hpp"

namespace {

namespace fs = std::filesystem;

using Outcome = zt::test::ProgramRun;

Outcome Zentaro(const std::string& args) {
    return zt::test::RunZentaro(args);
}

class WalkByTaps : public ::testing::Test {
protected:
    void SetUp() override {
        dir = zt::test::MakeTempFolder("zt-walk");
        ASSERT_FALSE(dir.empty());
        fs::create_directories(ZT_ARTIFACTS_DIR);
        // The first start: notice, splash, intro.
        const Outcome first = Run("", 300);
        ASSERT_EQ(first.code, 0) << first.output;
    }
    void TearDown() override { fs::remove_all(dir); }

    // A 540 x 960 window: half the canvas, so canvas (x, y) is tapped at (x/2, y/2).
    Outcome Run(const std::string& script, int frames, const std::string& shot = {}) {
        std::string args = "--headless --verbose --size 540x960 --data " +
                           std::string(ZT_SOURCE_DIR) + "/data --save-dir " + dir + "/save";
        if (script.empty()) {
            args += " --frames " + std::to_string(frames);
        } else {
            const std::string path = dir + "/script.txt";
            std::ofstream(path) << script;
            args += " --script " + path;
        }
        if (!shot.empty()) args += " --screenshot " + std::string(ZT_ARTIFACTS_DIR) + "/" + shot;
        return Zentaro(args);
    }
    // The flow's states in the order the run entered them.
    static std::string States(const std::string& output) {
        std::string out;
        std::size_t at = 0;
        const std::string mark = "Flow state: ";
        while ((at = output.find(mark, at)) != std::string::npos) {
            at += mark.size();
            const std::size_t end = output.find('\n', at);
            const std::string state = output.substr(at, end - at);
            if (state.rfind("Loader_", 0) != 0) out += (out.empty() ? "" : " ") + state;
        }
        return out;
    }
    std::string dir;
};

TEST_F(WalkByTaps, SettingsStorySkipAndEnterLeadWhereTheySay) {
    const Outcome map = Run("wait 8\n", 0, "game-worldmap.png");
    ASSERT_EQ(map.code, 0) << map.output;
    EXPECT_EQ(States(map.output), "Splash WorldMap") << map.output;
    EXPECT_NE(map.output.find("Audio clips ready in "), std::string::npos) << map.output;

    const Outcome settings = Run("wait 8\ntap 270 455\nwait 1.5\n", 0, "game-settings.png");
    ASSERT_EQ(settings.code, 0) << settings.output;
    EXPECT_EQ(States(settings.output), "Splash WorldMap");

    // Settings, "Watch the story", then the intro's skip, then enter.
    const Outcome walk =
        Run("wait 8\ntap 270 455\nwait 1.5\ntap 270 760\nwait 6\ntap 270 530\nwait 6\n"
            "tap 270 380\nwait 6\n",
            0);
    ASSERT_EQ(walk.code, 0) << walk.output;
    EXPECT_EQ(States(walk.output), "Splash WorldMap Intro WorldMap RegionMap") << walk.output;
}

}  // namespace
