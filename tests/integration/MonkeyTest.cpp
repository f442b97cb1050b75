// The monkey against the real game for a few seconds a screen, and against a
// stand-in that dies part way: the walk reaches every screen, and a game that
// stops answering is a failure that shows what was sent last.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Monkey.hpp"
#include "RunZentaro.hpp"

namespace {

namespace fs = std::filesystem;

class MonkeyRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = zt::test::MakeTempFolder("zt-monkey");
        ASSERT_FALSE(dir.empty());
        options.game = ZT_ZENTARO;
        options.data = std::string(ZT_SOURCE_DIR) + "/data";
        options.runDir = dir;
        options.secondsPerScreen = 3;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string dir;
    zt::tool::MonkeyOptions options;
};

TEST_F(MonkeyRun, ReachesEveryScreenOfTheRealGameAndPasses) {
    options.seed = 5;
    zt::tool::Monkey monkey(options);
    const zt::tool::MonkeySummary summary = monkey.Run();
    EXPECT_TRUE(summary.Passed()) << summary.Text();
    for (const auto& screen : summary.screens) {
        EXPECT_TRUE(screen.reached) << screen.name << "\n" << summary.Text();
        EXPECT_GE(screen.gameSeconds, options.secondsPerScreen) << screen.name;
    }
    EXPECT_TRUE(summary.seen.contains("WorldMap/Settings")) << summary.Text();
}

TEST_F(MonkeyRun, AGameThatDiesIsAFailureWithTheLastCommands) {
    // Answers like a game on its first screen for a while, then is gone.
    const std::string fake = dir + "/fake-game";
    std::ofstream(fake) << "#!/bin/sh\n"
                           "n=0\n"
                           "while read -r line; do\n"
                           "  n=$((n+1)); [ $n -gt 40 ] && exit 3\n"
                           "  case \"$line\" in\n"
                           "    dump) echo '{\"state\":\"Preloading\",\"time\":0,\"size\":[540,960],"
                           "\"elements\":[]}' ;;\n"
                           "  esac\n"
                           "  echo ok\n"
                           "done\n";
    ASSERT_EQ(chmod(fake.c_str(), 0755), 0);
    options.game = fake;
    options.maxFailures = 1;
    zt::tool::Monkey monkey(options);
    const zt::tool::MonkeySummary summary = monkey.Run();
    ASSERT_FALSE(summary.Passed());
    const std::string& failure = summary.failures.front();
    EXPECT_NE(failure.find("stopped answering"), std::string::npos) << failure;
    EXPECT_NE(failure.find("last commands:"), std::string::npos) << failure;
    EXPECT_NE(summary.Text().find("FAILED"), std::string::npos);
}

}  // namespace
