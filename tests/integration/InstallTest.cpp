// cmake --install into a temporary prefix, then the installed game run from a
// folder of its own: it prints its version, finds its content without --data
// and plays headless; the desktop entry and the drawn icons are where desktops
// look for them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunZentaro.hpp"
#include "platform/headless/PngWriter.hpp"

namespace {

namespace fs = std::filesystem;

// Standard output of a shell command line (its redirections as written).
std::string Shell(const std::string& command, int& code) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buf[4096];
    std::size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        root = zt::test::MakeTempFolder("zt-install");
        ASSERT_FALSE(root.empty());
        fs::create_directories(root + "/elsewhere");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string root;
};

TEST_F(Installed, TheInstalledGameRunsFromAnyFolderWithItsOwnContent) {
    int code = -1;
    const std::string log = Shell(std::string("\"") + ZT_CMAKE + "\" --install \"" + ZT_BUILD_DIR +
                                      "\" --prefix \"" + root + "/prefix\" 2>&1",
                                  code);
    ASSERT_EQ(code, 0) << log;
    const std::string prefix = root + "/prefix";
    EXPECT_TRUE(fs::is_regular_file(prefix + "/bin/zentaro"));
    EXPECT_TRUE(fs::is_regular_file(prefix + "/share/zentaro/GeneralSettings.json"));
    EXPECT_TRUE(fs::is_directory(prefix + "/share/zentaro/dialogues"));
    std::stringstream desktop;
    desktop << std::ifstream(prefix + "/share/applications/zentaro.desktop").rdbuf();
    EXPECT_NE(desktop.str().find("Exec=zentaro"), std::string::npos) << desktop.str();
    EXPECT_NE(desktop.str().find("Icon=zentaro"), std::string::npos);
    for (const int size : {48, 128, 256}) {
        const std::string s = std::to_string(size);
        std::vector<std::uint8_t> rgba;
        std::int32_t w = 0, h = 0;
        std::string error;
        ASSERT_TRUE(zt::platform::ReadPng(
            prefix + "/share/icons/hicolor/" + s + "x" + s + "/apps/zentaro.png", rgba, w, h,
            error))
            << error;
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
        // Transparent corners, an opaque middle.
        EXPECT_EQ(rgba[3], 0);
        const auto middle = static_cast<std::size_t>((h / 2) * w + w / 2);
        EXPECT_EQ(rgba[middle * 4 + 3], 255);
    }
    EXPECT_TRUE(fs::is_regular_file(prefix + "/share/icons/hicolor/scalable/apps/zentaro.svg"));

    // From a folder with no data/ in it, and without --data.
    const std::string here = "cd \"" + root + "/elsewhere\" && ";
    const std::string game = "\"" + prefix + "/bin/zentaro\"";
    EXPECT_EQ(Shell(here + game + " --version", code), std::string("zentaro ") + ZT_VERSION + "\n");
    EXPECT_EQ(code, 0);
    const std::string played = Shell(here + "printf 'settle\\nquit\\n' | " + game +
                                         " --headless --size 540x960 --save-dir \"" + root +
                                         "/save\" --script - 2>\"" + root + "/stderr.txt\"",
                                     code);
    std::stringstream errors;
    errors << std::ifstream(root + "/stderr.txt").rdbuf();
    EXPECT_EQ(played, "ok\nok\n") << errors.str();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fs::is_directory(root + "/save"));
    EXPECT_TRUE(fs::is_empty(root + "/elsewhere")) << "nothing written where it was run";
}

}  // namespace
