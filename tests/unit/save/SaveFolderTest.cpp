/*
 * Covers finding the save folder, showing it in a file viewer and deleting the saves in it. The
 * folder is resolved through a lookup function that tests can replace, and the viewer is started
 * through a replaceable launcher, so most cases touch neither the real environment nor a real
 * program. Two tests do use the process environment and put the old values back, since it is
 * shared by the whole run.
 */
#include "game/save/SaveFolder.hpp"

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
    // The first usable source wins: the flag, ZENTARO_SAVE_DIR, XDG_DATA_HOME, then HOME. The
    // first two name the folder itself, while XDG_DATA_HOME gets "/Zentaro" added and HOME gets
    // "/.local/share/Zentaro". Empty values count as unset, and a relative XDG_DATA_HOME is
    // skipped, though a relative flag is kept. With nothing set the result is relative to the
    // working directory.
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
        // Tells an unset variable (nullopt) from one set to an empty string, as a real environment
        // does.
        const EnvLookup env = [&c](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(ResolveSaveFolder(c.flag, env), c.expected);
    }
}

TEST(SaveFolder, RealEnvironmentIsRead) {
    // Remembers whether the variable was set at all, so that it can be removed again instead of
    // being left behind empty.
    const auto previous = ReadEnvironment("ZENTARO_SAVE_DIR");
    ::setenv("ZENTARO_SAVE_DIR", "/from/the/env", 1);
    EXPECT_EQ(ResolveSaveFolder(std::nullopt), "/from/the/env");
    EXPECT_EQ(ResolveSaveFolder(std::string("/flag")), "/flag");
    if (previous) {
        ::setenv("ZENTARO_SAVE_DIR", previous->c_str(), 1);
    } else {
        ::unsetenv("ZENTARO_SAVE_DIR");
    }
}

TEST(SaveFolder, OpenShowsTheFolderOrItsParent) {
    TempDir dir;
    std::vector<std::vector<std::string>> launched;
    // Records the arguments and reports success without starting anything.
    const ProgramLauncher record = [&launched](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    };
    LogCapture log;
    EXPECT_TRUE(OpenFolderInViewer(dir.path, record));
    EXPECT_TRUE(log.lines.empty());
    const std::string missing = dir / "Zentaro";
    EXPECT_TRUE(OpenFolderInViewer(missing, record));
    EXPECT_TRUE(log.Has("Save Load Manager, saves not found: Path = " + missing));
    // With the trailing slash, a plain parent lookup would give the missing folder itself. The
    // slash has to be dropped first, so that the existing parent is opened.
    EXPECT_TRUE(OpenFolderInViewer(missing + "/", record));
    ASSERT_EQ(launched.size(), 3u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", dir.path}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", dir.path}));
    EXPECT_EQ(launched[2], (std::vector<std::string>{"xdg-open", dir.path}));
    const ProgramLauncher fails = [](const std::vector<std::string>&) { return false; };
    EXPECT_FALSE(OpenFolderInViewer(dir.path, fails));
}

// The real launcher, with a stand-in xdg-open first on PATH: the folder name
// arrives as one argument, untouched by any shell.
TEST(SaveFolder, SpawnPassesTheFolderAsOneArgument) {
    TempDir bin;
    TempDir saves;
    // The space, the semicolon and $(id) would each change the command if a shell parsed the name.
    const std::string folder = saves / "My Saves; touch injected $(id)";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string out = bin / "args.txt";
    // The script writes the argument count and the first argument to a .part file and then renames
    // it, so the wait loop below cannot see a half-written result. The old PATH stays behind the
    // new entry because the script still needs to find mv.
    WriteAll(bin / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out + ".part'\n" +
                                   "mv '" + out + ".part' '" + out + "'\n");
    ASSERT_EQ(::chmod((bin / "xdg-open").c_str(), 0755), 0);
    const auto oldPath = ReadEnvironment("PATH");
    ::setenv("PATH", (bin.path + ":" + oldPath.value_or("/usr/bin:/bin")).c_str(), 1);
    const bool started = OpenFolderInViewer(folder);
    ::setenv("PATH", oldPath.value_or("/usr/bin:/bin").c_str(), 1);
    ASSERT_TRUE(started);
    // The launch does not wait for the program, so the result is polled for up to 500 × 10 ms,
    // about five seconds.
    for (int i = 0; i < 500 && !savetest::Exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ReadAll(out), "1|" + folder);
    EXPECT_FALSE(savetest::Exists(saves / "injected"));
    // Our finished child is reaped on the next launch, not left as a zombie.
    bool sawZombie = false;
    for (int i = 0; i < 500 && !sawZombie; ++i) {
        siginfo_t info{};
        // WNOWAIT looks at a finished child without reaping it, leaving that to the code under
        // test. With WNOHANG the call also returns 0 while children are still running; si_pid then
        // stays 0, which is why info is cleared first.
        if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0) break;  // none left
        sawZombie = info.si_pid != 0;
        if (!sawZombie) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(SpawnDetached({}));
    // Starting a program that does not exist must report failure, and the failed attempt must not
    // leave a child of its own.
    EXPECT_FALSE(SpawnDetached({"/nonexistent/program"}));
    siginfo_t info{};
    // ECHILD means the process has no children left, neither the finished viewer nor anything from
    // the two failed launches.
    EXPECT_EQ(::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(SaveFolder, DeleteSaveFilesRemovesOnlySaves) {
    TempDir dir;
    // The first six names are the binary and JSON saves with their .bak and .tmp files, and these
    // go. The damaged copies, the preferences and Slot.zt stay, so deletion must match exact names
    // and not every .zt file.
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
    // Clears the earlier messages so the next check sees only the second call. Finding nothing to
    // delete is a success with its own message, and so is a folder that does not exist.
    log.lines.clear();
    EXPECT_TRUE(DeleteSaveFiles(dir.path));
    EXPECT_TRUE(log.Has("Save Load Manager, saves not found: Path = " + dir.path));
    EXPECT_TRUE(DeleteSaveFiles(dir / "missing"));
    EXPECT_TRUE(log.Has("Save Load Manager, saves not found: Path = " + (dir / "missing")));
}

}  // namespace
}  // namespace zt::game
