// Where screenshots go and what the photo keys do to the clock and the drawing.
#include "app/PhotoMode.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/EngineLoop.hpp"
#include "engine/ui/UiRegistry.hpp"

namespace zt::app {
namespace {

// Gives each test its own empty home folder, which the tests hand to the code as an argument.
class PhotoFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zt-photo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // Set only once mkdtemp has succeeded; after a failure TearDown gets an empty path, not
        // the unfilled pattern.
        home = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(home); }
    // Opening the stream truncates the file, so each call replaces the line of the previous one
    // and a test can go through several settings.
    void UserDirs(const std::string& line) {
        std::filesystem::create_directories(home + "/.config");
        std::ofstream(home + "/.config/user-dirs.dirs") << "# written by xdg-user-dirs\n"
                                                        << line << "\n";
    }
    std::string home;
};

TEST_F(PhotoFolder, ThePicturesFolderComesFromTheUserDirsFile) {
    struct Case {
        const char* line;
        std::string expected;
    };
    // A usable setting has $HOME replaced by the home, or is an absolute path taken as it stands.
    // With home /tmp/zt-photo-abc, "$HOME/Bilder" gives /tmp/zt-photo-abc/Bilder/Zentaro. A
    // missing or relative setting falls back to Pictures under the home.
    const Case cases[] = {
        {"", home + "/Pictures/Zentaro"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", home + "/Bilder/Zentaro"},
        {"XDG_PICTURES_DIR=\"/srv/shots\"", "/srv/shots/Zentaro"},
        // Set to the home itself (as xdg-user-dirs does for a removed folder).
        {"XDG_PICTURES_DIR=\"$HOME/\"", home + "/Pictures/Zentaro"},
        {"XDG_PICTURES_DIR=\"relative/path\"", home + "/Pictures/Zentaro"},
    };
    for (const Case& c : cases) {
        UserDirs(c.line);
        EXPECT_EQ(ScreenshotFolder(home, ""), c.expected) << c.line;
    }
    // Without a home there is no folder to name, and the result is empty; NextScreenshotPath
    // answers an empty folder with an error, as the next test checks.
    EXPECT_EQ(ScreenshotFolder("", ""), "");
}

TEST_F(PhotoFolder, NamesAreUtcAndASecondsSecondPictureGetsACounter) {
    const std::string folder = home + "/Pictures/Zentaro";
    const std::time_t t = 1704209445;  // 2024-01-02 15:30:45 UTC
    std::string error;
    const std::string first = NextScreenshotPath(folder, t, error);
    EXPECT_EQ(first, folder + "/Screenshot_20240102153045Z.png");
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "made on demand";
    // The counter depends on a file that already has the name, so the first picture is put in
    // place before the same second is asked for again.
    std::ofstream(first) << "png";
    EXPECT_EQ(NextScreenshotPath(folder, t, error), folder + "/Screenshot_20240102153045Z_2.png");
    EXPECT_EQ(NextScreenshotPath("", t, error), "");
    EXPECT_FALSE(error.empty());
    // A folder that cannot be made (a file stands in its way).
    std::ofstream(home + "/blocked") << "x";
    // Cleared so that the search below can only match the message of this failure, not the one
    // left by the empty folder.
    error.clear();
    EXPECT_EQ(NextScreenshotPath(home + "/blocked/Zentaro", t, error), "");
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
}

TEST(PhotoModeTest, PauseHoldsTheClockWithoutUndoingAStoppedOne) {
    engine::EngineLoop engine;
    int shots = 0;
    PhotoMode photo(engine, [&shots] { ++shots; });
    engine::Time& time = engine.GetTime();
    ASSERT_TRUE(photo.OnKey("P"));
    time.Advance(0.1f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    // The game stops its clock behind the photo pause (a popup opened)...
    time.SetTimeScale(0.0f);
    // The second P releases the pause. A pause that saved the time scale and put it back would
    // restore the value from before the stop here, and the clock would run behind the popup.
    photo.OnKey("P");
    time.Advance(0.1f);
    EXPECT_EQ(time.DeltaTime(), 0.0f) << "...and releasing the pause keeps it stopped";
    // Shows that the pause really was released: once the game's own scale is back at 1, a step of
    // 0.1 passes through whole.
    time.SetTimeScale(1.0f);
    time.Advance(0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.1f);

    // A copy taken before the key, so the stamp can be compared with its later value.
    const auto stamp = engine.Ui().changeStamp;
    EXPECT_TRUE(photo.OnKey("U"));
    EXPECT_TRUE(engine.Ui().hideInterface);
    EXPECT_GT(engine.Ui().changeStamp, stamp) << "the next frame is drawn without them";
    EXPECT_TRUE(photo.OnKey("S"));
    EXPECT_EQ(shots, 1);
    // False tells the caller that the key is not one of the photo keys.
    EXPECT_FALSE(photo.OnKey("Q"));
}

}  // namespace
}  // namespace zt::app
