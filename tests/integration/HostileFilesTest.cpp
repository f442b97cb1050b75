// The game started on files that are not what they claim to be: a device for a
// table, a FIFO for the save, a damaged translation table, a size no screen
// has. Each stops with the file and what is wrong, or starts anyway; none
// hangs or grows.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunZentaro.hpp"
#include "support/RunawayGuard.hpp"

namespace {

namespace fs = std::filesystem;
using zt::test::ProgramRun;

// `env`: variables for the program, as "NAME=VALUE ...".
ProgramRun RunGuarded(const std::string& args, const std::string& env = "") {
    ProgramRun r;
    const std::string program = (env.empty() ? "" : "env " + env + " ") + ZT_ZENTARO;
    FILE* pipe =
        popen((zt::testsupport::RunawayGuard() + program + " " + args + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return r;
    char buf[4096];
    std::size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct BrokenTable {
    const char* what;
    std::string text;  // empty: no file at all
    std::string expected;
};

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = zt::test::MakeTempFolder("zt-hostile");
        ASSERT_FALSE(dir.empty());
        data = dir + "/data";
        save = dir + "/save";
        fs::copy(std::string(ZT_SOURCE_DIR) + "/data", data, fs::copy_options::recursive);
        fs::create_directories(save);
    }
    // A table the start cannot go without, missing or damaged: the start stops
    // with its file and line, exit code 1, before any screen; `after` is a
    // table read after it, so never named.
    void ExpectTheStartStops(const std::string& path, const std::vector<BrokenTable>& cases,
                             const std::string& after) {
        for (const BrokenTable& c : cases) {
            fs::remove(path);
            if (!c.text.empty()) std::ofstream(path, std::ios::binary) << c.text;
            const ProgramRun r = Start();
            EXPECT_EQ(r.code, 1) << c.what << ": " << r.output;
            EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.what << ": " << r.output;
            if (!after.empty()) {
                EXPECT_EQ(r.output.find(after), std::string::npos) << c.what << ": " << r.output;
            }
            EXPECT_EQ(r.output.find("Flow state"), std::string::npos) << c.what;
        }
    }
    void TearDown() override { fs::remove_all(dir); }
    ProgramRun Start(const std::string& extra = "") {
        return RunGuarded("--headless --verbose --size 270x480 --frames 60 --data " + data +
                          " --save-dir " + save + " " + extra);
    }
    void Replace(const std::string& name, const std::string& target) {
        fs::remove(data + "/" + name);
        fs::create_symlink(target, data + "/" + name);
    }
    std::string dir, data, save;
};

TEST_F(HostileFiles, ADeviceAsAContentTableStopsTheStart) {
    for (const char* name : {"Names.csv", "Levels.json", "Localization.csv"}) {
        Replace(name, "/dev/zero");
        const ProgramRun r = Start();
        EXPECT_EQ(r.code, 1) << name << ": " << r.output;
        EXPECT_NE(r.output.find(data + "/" + name + ": not a regular file (a character device)"),
                  std::string::npos)
            << r.output;
        fs::remove(data + "/" + name);
        fs::copy(std::string(ZT_SOURCE_DIR) + "/data/" + name, data + "/" + name);
    }
}

TEST_F(HostileFiles, ADeviceOrAFolderAsTheScriptIsABadScript) {
    for (const std::string& script : {std::string("/dev/zero"), dir}) {
        const ProgramRun r = Start("--script " + script);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(script + ": not a regular file"), std::string::npos) << r.output;
    }
}

// Opening a FIFO for reading waits for a writer; the game must not.
TEST_F(HostileFiles, AFifoAsTheSaveOrThePreferencesIsSetAsideAndTheGameStarts) {
    for (const char* name : {"Saves.zt", "Preferences.json"}) {
        ASSERT_EQ(::mkfifo((save + "/" + name).c_str(), 0644), 0);
    }
    const ProgramRun r = Start();
    ASSERT_EQ(r.code, 0) << r.output;
    // The preferences went with the FIFO, so this is a first launch again.
    EXPECT_NE(r.output.find("First-launch notice shown"), std::string::npos) << r.output;
    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(save)) {
        const std::string file = entry.path().filename().string();
        if (file.find(".corrupt-") != std::string::npos) {
            ++keptAside;
            EXPECT_TRUE(entry.is_fifo()) << file;
        }
    }
    EXPECT_EQ(keptAside, 2);
}

TEST_F(HostileFiles, AMissingOrDamagedTranslationTableStopsWithItsLine) {
    const std::string table = data + "/Localization.csv";
    const std::string shipped = ReadAll(table);
    const std::string next =
        std::to_string(static_cast<int>(std::count(shipped.begin(), shipped.end(), '\n')) + 1);
    ExpectTheStartStops(table,
                        {{"missing", "", table + ": cannot read: No such file or directory"},
                         {"an open quote", shipped + "UI/Broken,\"never closed\n",
                          table + ":" + next + ": unterminated quoted cell"},
                         {"bad UTF-8", shipped + "UI/Broken,\xC3\x28,x,y\n",
                          table + ":" + next + ": cell is not valid UTF-8"}},
                        "");
}

// The flow graph is read while the window opens; a bad one still stops the
// start with its file and line, and nothing after it is read or started.
TEST_F(HostileFiles, AMissingOrDamagedFlowGraphStopsWithItsLine) {
    const std::string graph = data + "/flow.json";
    const std::string said = "zentaro: the flow graph could not be loaded:\n";
    ExpectTheStartStops(graph,
                        {{"missing", "", said + graph + ": cannot read: No such file or directory"},
                         {"cut short", "{\"machine\": \n", said + graph + ":2: not valid JSON"}},
                        "translations");
}

TEST_F(HostileFiles, AnOffscreenSizePastTheBoundIsDrawnSmaller) {
    const ProgramRun r = RunGuarded("--gallery --headless --size 16384x16384 --frames 1 --data " +
                                    data + " --save-dir " + save);
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Offscreen size 16384x16384 is larger than 8192 a side; drawing at "
                            "8192x8192"),
              std::string::npos)
        << r.output;
}

// A private X server, numbered by itself (-displayfd), with a small screen.
class SmallScreen {
public:
    SmallScreen() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "600x800x24",
                     "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~SmallScreen() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    SmallScreen(const SmallScreen&) = delete;
    SmallScreen& operator=(const SmallScreen&) = delete;
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST_F(HostileFiles, ARememberedWindowLargerThanTheScreenOpensInsideIt) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb here";
    std::ofstream(save + "/Preferences.json")
        << R"({"Disclaimer":1,"WindowWidth":16384,"WindowHeight":16384})";
    const SmallScreen screen;
    ASSERT_FALSE(screen.Display().empty()) << "Xvfb did not start";
    const ProgramRun r = RunGuarded("--gallery --frames 3 --data " + data + " --save-dir " + save,
                                    "DISPLAY=" + screen.Display() + " SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Window 16384x16384 is larger than the display's"), std::string::npos)
        << r.output;
    const std::string prefs = ReadAll(save + "/Preferences.json");
    EXPECT_EQ(prefs.find("16384"), std::string::npos) << prefs;
}

}  // namespace
