/*
 * Checks how folders and links are handed to the desktop's xdg-open. The first two tests pass in a
 * launcher that only records its argument list, so they compare what would be run without starting
 * a process. The last one uses the real launcher with a script found through PATH, and learns what
 * arrived from a file that script writes. It then looks at every child of the test process, so no
 * other child may be alive at that point.
 */
#include "app/ProgramLauncher.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "rules/save/SaveFolder.hpp"
#include "save/SaveTestUtil.hpp"

namespace zt::app {
namespace {

using game::ReadEnvironment;
using game::savetest::LogCapture;
using game::savetest::ReadAll;
using game::savetest::TempDir;
using game::savetest::WriteAll;
namespace savetest = game::savetest;

TEST(ProgramLauncher, OpenShowsTheFolderOrItsParent) {
    TempDir dir;
    std::vector<std::vector<std::string>> launched;
    const ProgramLauncher record = [&launched](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    };
    LogCapture log;
    EXPECT_TRUE(OpenFolderInViewer(dir.path, record));
    EXPECT_TRUE(log.lines.empty());
    // Never created, so the viewer must get the parent, dir.path, and the log must name the
    // missing folder.
    const std::string missing = dir / "Zentaro";
    EXPECT_TRUE(OpenFolderInViewer(missing, record));
    EXPECT_TRUE(log.Has("Save Load Manager, saves not found: Path = " + missing));
    // The trailing slash matters: the plain parent of "x/Zentaro/" is "x/Zentaro", which is still
    // missing, so the slash must not count as a level.
    EXPECT_TRUE(OpenFolderInViewer(missing + "/", record));
    ASSERT_EQ(launched.size(), 3u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", dir.path}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", dir.path}));
    EXPECT_EQ(launched[2], (std::vector<std::string>{"xdg-open", dir.path}));
    const ProgramLauncher fails = [](const std::vector<std::string>&) { return false; };
    EXPECT_FALSE(OpenFolderInViewer(dir.path, fails));
}

TEST(ProgramLauncher, LinksGoToTheBrowserAsOneArgumentOrNotAtAll) {
    std::vector<std::vector<std::string>> launched;
    const ProgramLauncher record = [&launched](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    };
    // Other schemes, a link with no scheme, an option, and https links holding a space or shell
    // characters are all refused before the launcher is called.
    for (const char* refused :
         {"javascript:alert(1)", "wiki/Titian", "file:///etc/passwd",
          "https://example.org/;touch injected", "https://x.org/$(id)", "--help"}) {
        LogCapture log;
        EXPECT_FALSE(OpenLinkInBrowser(refused, record)) << refused;
    }
    EXPECT_TRUE(launched.empty());
    // Parentheses, a query and a fragment are legal in a link and must pass unchanged, although
    // "$(id)" above is refused.
    const std::string url = "https://en.wikipedia.org/wiki/Mole_Antonelliana_(Turin)?a=1#b";
    EXPECT_TRUE(OpenLinkInBrowser(url, record));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
}

// The real launcher, with a stand-in xdg-open first on PATH: the folder name
// arrives as one argument, untouched by any shell.
TEST(ProgramLauncher, SpawnPassesTheFolderAsOneArgument) {
    TempDir bin;
    TempDir saves;
    // A shell would split this name at the spaces and the semicolon and run the part in $( ).
    const std::string folder = saves / "My Saves; touch injected $(id)";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string out = bin / "args.txt";
    // The script writes the argument count and the first argument to a .part file, then renames
    // it. The polling loop below therefore never sees a half-written args.txt.
    WriteAll(bin / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out + ".part'\n" +
                                   "mv '" + out + ".part' '" + out + "'\n");
    ASSERT_EQ(::chmod((bin / "xdg-open").c_str(), 0755), 0);
    // The old PATH stays behind the new folder because the script itself needs mv.
    const auto oldPath = ReadEnvironment("PATH");
    ::setenv("PATH", (bin.path + ":" + oldPath.value_or("/usr/bin:/bin")).c_str(), 1);
    const bool started = OpenFolderInViewer(folder);
    ::setenv("PATH", oldPath.value_or("/usr/bin:/bin").c_str(), 1);
    // Checked only after PATH is restored, since a failed ASSERT leaves the test at once.
    ASSERT_TRUE(started);
    // The launcher does not wait for the program, so the test polls for up to 500 x 10 ms = 5 s.
    for (int i = 0; i < 500 && !savetest::Exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ReadAll(out), "1|" + folder);
    EXPECT_FALSE(savetest::Exists(saves / "injected"));
    // Our finished child is reaped on the next launch, not left as a zombie.
    bool sawZombie = false;
    for (int i = 0; i < 500 && !sawZombie; ++i) {
        siginfo_t info{};
        // WNOWAIT leaves the finished child unreaped, so looking does not do the launcher's job
        // for it. With WNOHANG, a zero si_pid means that a child exists but is still running.
        if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0) break;  // none left
        sawZombie = info.si_pid != 0;
        if (!sawZombie) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(SpawnDetached({}));
    EXPECT_FALSE(SpawnDetached({"/nonexistent/program"}));
    siginfo_t info{};
    // ECHILD means no child is left at all: the launches above collected the finished one and,
    // though they failed, left none of their own.
    EXPECT_EQ(::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace zt::app
