// Runs the zentaro program as a person or a CI job would, and checks what it
// leaves behind: exit codes, messages, screenshots.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/PngWriter.hpp"

#include "RunZentaro.hpp"

namespace {

namespace fs = std::filesystem;

using Result = zt::test::ProgramRun;

using zt::test::RunZentaro;

class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty name means that no folder could be made; the fatal assertion then keeps the
        // test body from running.
        dir = zt::test::MakeTempFolder("zt-app");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Data() const { return std::string("--data ") + ZT_SOURCE_DIR + "/data"; }
    // The save folder lies inside the temporary one, so a run never meets saves from another test
    // and TearDown removes it with the rest.
    std::string Save() const { return "--save-dir " + dir + "/save"; }
    std::string dir;
};

bool ReadBack(const std::string& path, std::vector<std::uint8_t>& rgba, std::int32_t& w,
              std::int32_t& h) {
    std::string error;
    return zt::platform::ReadPng(path, rgba, w, h, error);
}

TEST_F(AppRun, HeadlessScriptTapsTheFieldAndDragsTheList) {
    // At 540x960 the page is half size: scroll down to the list and the field
    // with keys, drag the list, tap a collider, pinch, and end.
    const std::string script = dir + "/run.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program opens it.
    std::ofstream(script) << "# the end of the page: the list and the camera field\n"
                             "key End\n"
                             "frames 5\n"
                             "drag 270 240 270 120 0.5   # the list\n"
                             "wait 0.5\n"
                             "tap 204 628               # a shape in the field\n"
                             "pinch 270 700 60 120 0.5\n"
                             "wheel 1 270 700\n"
                             "frames 10\n";
    const std::string png = dir + "/shot.png";
    // No --frames here: the run ends when the script does.
    const Result r = RunZentaro("--gallery --headless --verbose --size 540x960 --script " + script +
                                " --screenshot " + png + " " + Data() + " " + Save());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Field lit: Thing"), std::string::npos) << r.output;
    std::vector<std::uint8_t> rgba;
    std::int32_t w = 0, h = 0;
    ASSERT_TRUE(ReadBack(png, rgba, w, h));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
}

TEST_F(AppRun, BadFlagsExitWithTwo) {
    // An unknown flag, a flag without its value, a value out of range and a malformed one.
    for (const char* flags : {"--no-such-flag", "--frames", "--fps 0", "--size 12"}) {
        const Result r = RunZentaro(std::string("--headless ") + flags);
        EXPECT_EQ(r.code, 2) << flags << ": " << r.output;
        EXPECT_NE(r.output.find("zentaro:"), std::string::npos) << flags;
    }
}

// The driver plays the offscreen game only: a window would ignore the script.
TEST_F(AppRun, AScriptWithoutHeadlessExitsWithTwo) {
    const Result r = RunZentaro("--script - " + Data() + " " + Save() + " </dev/null");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("--script needs --headless"), std::string::npos) << r.output;
}

TEST_F(AppRun, BadScriptLineIsNamedAndExitsWithTwo) {
    const std::string script = dir + "/bad.txt";
    // The first line is valid and the second has an unknown command, so the expected ":2" shows
    // that lines are counted from 1.
    std::ofstream(script) << "tap 1 2\nflap 3 4\n";
    const Result r = RunZentaro("--headless --script " + script + " " + Data() + " " + Save());
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("bad.txt:2"), std::string::npos) << r.output;
}

// A script that is no regular file would block (a FIFO) or never end (a device).
TEST_F(AppRun, AScriptThatIsNoRegularFileIsRefusedAtOnce) {
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& script : {std::string("/dev/zero"), fifo, dir}) {
        const Result r = RunZentaro("--headless --script " + script + " " + Data() + " " + Save());
        EXPECT_EQ(r.code, 2) << script << ": " << r.output;
        EXPECT_NE(r.output.find(script + ": not a regular file"), std::string::npos) << r.output;
    }
}

TEST_F(AppRun, MissingDataFolderNamesTheFileAndExitsWithOne) {
    const Result r = RunZentaro("--headless --data " + dir + "/nowhere " + Save());
    // Missing data gives 1, while mistakes in flags or scripts give 2, so a caller can tell them
    // apart.
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("Levels.json"), std::string::npos) << r.output;
}

TEST_F(AppRun, HelpAndVersionExitWithZero) {
    EXPECT_EQ(RunZentaro("--help").code, 0);
    const Result v = RunZentaro("--version");
    EXPECT_EQ(v.code, 0);
    EXPECT_NE(v.output.find("zentaro"), std::string::npos);
}

// A private X server on a display it picks itself (-displayfd: it writes the
// number once it accepts clients), so parallel tests never share or guess one.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1100x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        // Only a hang guard: the server answers as soon as it is up.
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 60000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Empty when the server did not start.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A real window under a private X server, quitting after a number of frames.
TEST_F(AppRun, WindowUnderXvfbLooksLikeTheHeadlessRun) {
    if (system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    std::optional<Xvfb> server(std::in_place);
    const std::string display = server->Display();
    ASSERT_FALSE(display.empty()) << "Xvfb did not report a display";
    const std::string winPng = dir + "/window.png", headPng = dir + "/headless.png";
    const std::string cmd = "DISPLAY=" + display + " SDL_AUDIODRIVER=dummy " +
                            std::string(ZT_ZENTARO) +
                            " --gallery --size 540x960 --frames 20 --screenshot " + winPng + " " +
                            Data() + " " + Save() + " 2>&1";
    const int status = system(cmd.c_str());
    server.reset();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "window run failed";
    const Result head = RunZentaro("--gallery --headless --size 540x960 --frames 20 --screenshot " +
                                   headPng + " " + Data() + " " + Save());
    ASSERT_EQ(head.code, 0) << head.output;
    std::vector<std::uint8_t> a, b;
    std::int32_t aw = 0, ah = 0, bw = 0, bh = 0;
    ASSERT_TRUE(ReadBack(winPng, a, aw, ah));
    ASSERT_TRUE(ReadBack(headPng, b, bw, bh));
    ASSERT_EQ(aw, bw);
    ASSERT_EQ(ah, bh);
    // Coarse: the same page in 30 x 30 blocks; animations and driver rounding differ.
    double diff = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        for (int c = 0; c < 3; ++c)
            diff += std::abs(int(a[i + std::size_t(c)]) - int(b[i + std::size_t(c)]));
    }
    const double mean = diff / (static_cast<double>(aw) * ah * 3);
    EXPECT_LT(mean, 10.0) << "the window's frame differs from the headless one";
}

// Waits its own time and steps on without a touch: the window sleeps while
// nothing moves, so a timer it does not know of would hold the screen.
TEST_F(AppRun, AnUntouchedWindowGoesOnFromTheNoticeToTheIntro) {
    if (system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    std::optional<Xvfb> server(std::in_place);
    ASSERT_FALSE(server->Display().empty()) << "Xvfb did not report a display";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("DISPLAY", server->Display().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string data = std::string(ZT_SOURCE_DIR) + "/data", save = dir + "/save";
        execl(ZT_ZENTARO, ZT_ZENTARO, "--verbose", "--size", "540x960", "--data", data.c_str(),
              "--save-dir", save.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string log;
    const std::vector<std::string> states = {"Flow state: Splash", "Flow state: Loader_Intro",
                                             "Flow state: Intro"};
    std::size_t reached = 0;
    char buffer[4096];
    pollfd p{out[0], POLLIN, 0};
    // Only a hang guard: the notice takes a few seconds, the rest a moment.
    while (reached < states.size() && poll(&p, 1, 60000) > 0) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        log.append(buffer, static_cast<std::size_t>(n));
        while (reached < states.size() && log.find(states[reached]) != std::string::npos) ++reached;
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    ASSERT_EQ(reached, states.size()) << "stopped before '" << states[reached] << "':\n" << log;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    // The game notes it when a still screen moved on with nothing due.
    EXPECT_EQ(log.find("did not ask for a frame"), std::string::npos) << log;
}

}  // namespace
