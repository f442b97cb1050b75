/*
 * Checks how the save folder is chosen and how the saves in it are deleted. The choice is tested
 * through a lookup function fed from a map, so the cases do not depend on the machine's
 * environment; one further test sets a real variable and restores it. Deletion is judged by the
 * remaining files and by the logged line, which tells "deleted" from "not found" although both
 * return true.
 */
#include "rules/save/SaveFolder.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "save/SaveTestUtil.hpp"

namespace zt::game {
namespace {

using savetest::LogCapture;
using savetest::ReadAll;
using savetest::TempDir;
using savetest::WriteAll;

TEST(SaveFolder, ResolutionOrder) {
    struct Case {
        const char* name;
        std::optional<std::string> flag;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // The flag comes first, then ZENTARO_SAVE_DIR, XDG_DATA_HOME and HOME, and last a relative
    // path. The first two name the folder itself, while the others get "Zentaro" or
    // ".local/share/Zentaro" appended. Empty values count as unset. A relative flag is kept, but a
    // relative XDG_DATA_HOME is passed over, so "xdg/data" falls through to HOME.
    const Case cases[] = {
        {"flag wins",
         "/flag/dir",
         {{"ZENTARO_SAVE_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}},
         "/flag/dir"},
        {"relative flag kept", "saves", {{"HOME", "/home/u"}}, "saves"},
        {"empty flag ignored", "", {{"ZENTARO_SAVE_DIR", "/env/dir"}}, "/env/dir"},
        {"env names the folder itself",
         std::nullopt,
         {{"ZENTARO_SAVE_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}},
         "/env/dir"},
        {"empty env ignored",
         std::nullopt,
         {{"ZENTARO_SAVE_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}},
         "/xdg/Zentaro"},
        {"xdg",
         std::nullopt,
         {{"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/u"}},
         "/xdg/data/Zentaro"},
        {"xdg trailing slash", std::nullopt, {{"XDG_DATA_HOME", "/xdg/"}}, "/xdg/Zentaro"},
        {"relative xdg ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "xdg/data"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/Zentaro"},
        {"empty xdg ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.local/share/Zentaro"},
        {"home", std::nullopt, {{"HOME", "/home/u"}}, "/home/u/.local/share/Zentaro"},
        {"home trailing slash", std::nullopt, {{"HOME", "/root/"}}, "/root/.local/share/Zentaro"},
        {"nothing set", std::nullopt, {}, ".local/share/Zentaro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EnvLookup env = [&c](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(ResolveSaveFolder(c.flag, env), c.expected);
    }
}

TEST(SaveFolder, RealEnvironmentIsRead) {
    // setenv changes the whole process, so the old value is kept and put back for later tests.
    const auto previous = ReadEnvironment("ZENTARO_SAVE_DIR");
    ::setenv("ZENTARO_SAVE_DIR", "/from/the/env", 1);
    EXPECT_EQ(ResolveSaveFolder(std::nullopt), "/from/the/env");
    EXPECT_EQ(ResolveSaveFolder(std::string("/flag")), "/flag");
    // An unset variable is removed again rather than set to an empty string, so its earlier state
    // is restored exactly.
    if (previous) {
        ::setenv("ZENTARO_SAVE_DIR", previous->c_str(), 1);
    } else {
        ::unsetenv("ZENTARO_SAVE_DIR");
    }
}

TEST(SaveFolder, DeleteSaveFilesRemovesOnlySaves) {
    TempDir dir;
    // The first six names are the two save forms with their backup and tmp files, and these must
    // go. Copies set aside as corrupt, the preferences and a similarly named file must stay.
    for (const char* name :
         {"Saves.zt", "Saves.zt.bak", "Saves.zt.tmp", "Saves.json", "Saves.json.bak",
          "Saves.json.tmp", "Saves.zt.corrupt-20240101T000000Z",
          "Saves.zt.bak.corrupt-20240101T000000Z", "Preferences.json", "Slot.zt"}) {
        WriteAll(dir / name, "x");
    }
    LogCapture log;
    EXPECT_TRUE(DeleteSaveFiles(dir.path));
    EXPECT_TRUE(log.Has("Save Load Manager, saves deleted: Path = " + dir.path));
    EXPECT_EQ(savetest::ListDir(dir.path),
              (std::vector<std::string>{"Preferences.json", "Saves.zt.bak.corrupt-20240101T000000Z",
                                        "Saves.zt.corrupt-20240101T000000Z", "Slot.zt"}));
    // Cleared so that lines from the first deletion cannot satisfy the checks on the second.
    log.lines.clear();
    EXPECT_TRUE(DeleteSaveFiles(dir.path));
    EXPECT_TRUE(log.Has("Save Load Manager, saves not found: Path = " + dir.path));
    // A folder that does not exist is treated like one without saves: success, with the "not
    // found" line.
    EXPECT_TRUE(DeleteSaveFiles(dir / "missing"));
    EXPECT_TRUE(log.Has("Save Load Manager, saves not found: Path = " + (dir / "missing")));
}

}  // namespace
}  // namespace zt::game
