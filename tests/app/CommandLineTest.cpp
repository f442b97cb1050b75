/*
 * Checks command line parsing and the help text against the values the program uses. One test
 * passes many flags together and reads the fields back, one feeds bad argument lists one by one,
 * and one compares the help text with default-constructed option structs, so changing a default
 * without its help text fails.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.hpp"
#include "app/HeadlessBackend.hpp"
#include "app/WindowBackend.hpp"

using zt::app::CommandLine;
using zt::app::ParseCommandLine;

TEST(CommandLine, AcceptsEveryFlag) {
    CommandLine cl;
    std::string error;
    // An assertion, because the field checks below mean nothing after a failed parse.
    ASSERT_TRUE(ParseCommandLine(
        {"--headless", "--frames",     "120",       "--dt",       "0.02",     "--script",
         "s.txt",      "--screenshot", "out.png",   "--save-dir", "/tmp/z",   "--data",
         "d",          "--lang",       "Arabic",    "--seed",     "7",        "--fps",
         "60",         "--verbose",    "--gallery", "--size",     "1080x1920"},
        cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 120);
    EXPECT_DOUBLE_EQ(cl.dt, 0.02);
    EXPECT_EQ(cl.script, "s.txt");
    EXPECT_EQ(cl.screenshot, "out.png");
    EXPECT_EQ(cl.saveDir, "/tmp/z");
    EXPECT_EQ(cl.dataDir, "d");
    EXPECT_EQ(cl.language, "Arabic");
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_EQ(cl.fps, 60);
    EXPECT_TRUE(cl.verbose);
    EXPECT_TRUE(cl.gallery);
    EXPECT_EQ(cl.width, 1080);
    EXPECT_EQ(cl.height, 1920);
}

TEST(CommandLine, RejectsBadValuesWithTheFlagNamed) {
    // The rows differ in what is wrong: no value, a negative or non-numeric one, one out of range,
    // a size without a height or with zero width, an empty path, an unknown flag.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},       {"--frames", "-1"}, {"--frames", "ten"}, {"--dt", "0"},
        {"--dt", "2"},      {"--fps", "0"},     {"--seed", "x"},     {"--size", "540"},
        {"--size", "0x10"}, {"--data", ""},     {"--nonsense"},
    };
    for (const auto& args : bad) {
        // Fresh objects per row, so an earlier row's error text cannot satisfy the search below.
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, cl, error)) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

// The sizes, step and rate --help names are the ones the backends open with.
TEST(CommandLine, HelpGivesTheDefaultsEachModeReallyUses) {
    const std::string help = zt::app::HelpText();
    const zt::app::WindowOptions window;
    const zt::app::HeadlessOptions headless;
    const CommandLine defaults;
    // The bracket is left open so that the help may say more after the size.
    const auto size = [](int w, int h) {
        return "(default " + std::to_string(w) + "x" + std::to_string(h);
    };
    EXPECT_NE(help.find("window size " + size(window.width, window.height)), std::string::npos)
        << help;
    EXPECT_NE(help.find("headless offscreen size " + size(headless.width, headless.height)),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("(default " + std::to_string(window.fps) + ")"), std::string::npos) << help;
    EXPECT_EQ(defaults.fps, window.fps);
    EXPECT_DOUBLE_EQ(defaults.dt, headless.dt);
    EXPECT_NE(help.find("(default 1/30)"), std::string::npos) << help;
    // Ties the literal "1/30" in the help to the real step.
    EXPECT_DOUBLE_EQ(headless.dt, 1.0 / 30.0);
}
