// The whole game played by the bot through the driver, as a player would:
// from a fresh save to the outro; its command log replayed gives the same
// save byte for byte; and killed at random moments it always starts again on
// a save that loads and plays on to the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Driver.hpp"
#include "PlayThrough.hpp"
#include "rules/content/ContentLoader.hpp"

namespace {

class PlayThrough : public zt::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        zt::ContentErrors errors;
        ASSERT_TRUE(zt::game::LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
    }
    zt::tool::PlayThroughOptions Options(const std::string& folder) const {
        zt::tool::PlayThroughOptions options;
        options.game = ZT_ZENTARO;
        options.data = std::string(ZT_SOURCE_DIR) + "/data";
        options.saveDir = folder + "/save";
        options.log = folder + "/zentaro.log";
        options.seed = 7;
        return options;
    }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    zt::game::GameContent content;
};

TEST_F(PlayThrough, TheBotPlaysAFreshSaveToTheOutroAndItsLogReplaysToTheSameSave) {
    zt::tool::PlayThroughBot bot(content, Options(dir + "/bot"));
    const zt::tool::PlayThroughSummary run = bot.Run();
    ASSERT_TRUE(run.finished) << run.Text();
    EXPECT_TRUE(run.outroSeen);
    EXPECT_EQ(run.levelsCompleted, 100);
    EXPECT_EQ(run.regions, 20);
    EXPECT_EQ(run.cards, 100) << "every level's card taken into the album once";
    EXPECT_GT(run.quizzes, 0) << "the failed levels were rescued by the quiz";
    EXPECT_LT(run.stars, 300) << "some levels were played with spare taps";
    EXPECT_GT(run.coins, 0);

    // The same commands from a fresh save, as a script: the same save.
    const std::string script = dir + "/commands.txt";
    {
        std::ofstream out(script);
        for (const std::string& c : run.commands) out << c << "\n";
    }
    zt::test::Driver replay;
    ASSERT_TRUE(replay.Start("--size 540x960 --data " + std::string(ZT_SOURCE_DIR) +
                                 "/data --save-dir " + dir + "/replay/save --lang English --seed 7",
                             dir + "/replay.log"));
    std::ifstream commands(script);
    for (std::string line; std::getline(commands, line);) {
        const std::string answer = replay.Send(line);
        ASSERT_FALSE(answer.empty()) << "the replay stopped at " << line;
    }
    ASSERT_EQ(replay.Finish(true), 0);
    const std::string saved = Bytes(dir + "/bot/save/Saves.zt");
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(saved == Bytes(dir + "/replay/save/Saves.zt")) << "the replay's save differs";
}

// The testers' buttons and panel must not stand in a player's way: with them on
// screen the whole game is played alike (a debug button once hid a pin).
TEST_F(PlayThrough, WithTheDeveloperToolsOnTheBotStillPlaysToTheOutro) {
    zt::tool::PlayThroughOptions options = Options(dir + "/verbose");
    options.developerTools = true;
    zt::tool::PlayThroughBot bot(content, options);
    const zt::tool::PlayThroughSummary run = bot.Run();
    ASSERT_TRUE(run.finished) << run.Text();
    EXPECT_EQ(run.levelsCompleted, 100);
    EXPECT_EQ(run.regions, 20);
    std::ifstream log(options.log);
    for (std::string line; std::getline(log, line);)
        EXPECT_EQ(line.find("did not ask for a frame"), std::string::npos) << line;
}

TEST_F(PlayThrough, KilledAtRandomMomentsTheGameStartsAgainOnASaveThatLoadsAndPlaysOn) {
    const zt::tool::CrashTrialsSummary trials =
        zt::tool::RunCrashTrials(content, Options(dir + "/trials"), 6);
    EXPECT_EQ(trials.restarts, 6);
    EXPECT_TRUE(trials.failure.empty()) << trials.Text();
    EXPECT_TRUE(trials.last.finished) << trials.Text();
    EXPECT_EQ(trials.last.levelsCompleted, 100);
}

}  // namespace
