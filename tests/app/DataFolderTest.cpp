// Where the content is read from without --data: beside an installed program,
// never a stray data/ where the player happens to be.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/DataFolder.hpp"

namespace {

namespace fs = std::filesystem;
using zt::app::ResolveDataFolder;

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zt-datafolder-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "prefix" / "bin");
    }
    void TearDown() override { fs::remove_all(root); }
    void Install() {
        fs::create_directories(root / "prefix" / "share" / "zentaro");
        std::ofstream(root / "prefix" / "share" / "zentaro" / "GeneralSettings.json") << "{}";
    }
    std::string Program() const { return (root / "prefix" / "bin" / "zentaro").string(); }
    fs::path root;
};

TEST_F(DataFolder, GivenWinsThenTheInstalledCopyThenTheWorkingDirectory) {
    EXPECT_EQ(ResolveDataFolder("/my/data", Program()), "/my/data");
    // Nothing installed (a build tree): the source tree's data/ where it is run.
    EXPECT_EQ(ResolveDataFolder("", Program()), "data");
    EXPECT_EQ(ResolveDataFolder("", ""), "data");
    // An empty share/zentaro is not content.
    fs::create_directories(root / "prefix" / "share" / "zentaro");
    EXPECT_EQ(ResolveDataFolder("", Program()), "data");
    Install();
    EXPECT_EQ(ResolveDataFolder("", Program()), (root / "prefix" / "share" / "zentaro").string());
    EXPECT_EQ(ResolveDataFolder("/my/data", Program()), "/my/data");
}

TEST_F(DataFolder, TheProgramKnowsItsOwnPath) {
    const std::string self = zt::app::ExecutablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::exists(self));
    EXPECT_EQ(fs::path(self).filename(), "zt_app_tests");
}

}  // namespace
