// The real zentaro program run twice headless from a fresh save folder with the
// same --seed and script: the saves and the last picture come out byte for byte
// the same, so a recorded run can be replayed and compared.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RunZentaro.hpp"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SeededRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = zt::test::MakeTempFolder("zt-seed");
        ASSERT_FALSE(dir.empty());
        // A first start (the notice, the splash, the first region unlocked and
        // saved, the intro) with taps along the way.
        std::ofstream(dir + "/script.txt") << "wait 8\ntap 135 227\nwait 1.5\n"
                                              "tap 135 227\nwait 1\ntap 135 300\nwait 1\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run into its own save folder; the picture goes beside the save.
    zt::test::ProgramRun Run(const std::string& name, int seed) {
        return zt::test::RunZentaro("--headless --size 270x480 --seed " + std::to_string(seed) +
                                    " --data " + std::string(ZT_SOURCE_DIR) + "/data --save-dir " +
                                    dir + "/" + name + " --script " + dir + "/script.txt" +
                                    " --screenshot " + dir + "/" + name + "/last.png");
    }
    std::string dir;
};

TEST_F(SeededRun, SameSeedAndScriptGiveTheSameSavesAndPicture) {
    const zt::test::ProgramRun first = Run("first", 1234);
    ASSERT_EQ(first.code, 0) << first.output;
    const zt::test::ProgramRun second = Run("second", 1234);
    ASSERT_EQ(second.code, 0) << second.output;

    for (const char* file : {"Saves.zt", "Preferences.json", "last.png"}) {
        SCOPED_TRACE(file);
        const std::string a = Bytes(dir + "/first/" + file);
        const std::string b = Bytes(dir + "/second/" + file);
        ASSERT_FALSE(a.empty()) << "the run wrote no " << file;
        EXPECT_TRUE(a == b) << file << " differs between two runs with the same seed";
    }
}

}  // namespace
