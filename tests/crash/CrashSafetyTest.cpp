// Crash safety of the save: a writer killed at random moments, the order of
// the file operations, and injected I/O faults.
#include <linux/magic.h>
#include <sys/vfs.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "ChildProcess.hpp"
#include "CrashRecords.hpp"
#include "base/Log.hpp"

namespace zt::game::crash {
namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::vector<std::string> CorruptFiles(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const auto name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
    }
    return names;
}

[[maybe_unused]] std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Loaded {
    LoadOutcome outcome;
    int coins = 0;
    bool whole = false;
};

Loaded LoadState(const std::string& dir) {
    StateRecords records;
    SaveLoadManager manager(dir);
    manager.Register(records);
    Loaded l;
    l.outcome = manager.Load("Saves");
    l.coins = records.persistent.coins;
    l.whole = records.IsWholeState();
    return l;
}

bool ParseInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 9) return false;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
    }
    out = std::stoi(s);
    return true;
}

class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink({});
        ASSERT_FALSE(dir.path.empty());
    }
    void TearDown() override { Log::SetSink(nullptr); }
    TempDir dir;
};

// (a) SIGKILL at random moments: each trial must leave a save that loads, holds
// one whole state, and is no older than the last state the writer reported.
// Each trial's writer continues from the state the previous trial left, so a
// leftover tmp or backup from one kill meets the next run.
//
// This covers the death of the process at any instruction, not the loss of
// power: the kernel keeps every write a killed process made, synced or not.
// That a save survives power loss rests on the order of fsync and rename,
// which CrashSafety.EverySaveSyncsTheTmpBeforeRenamingAndTheFolderAfter checks.
void KillWriterAtRandom(const TempDir& dir, int trials) {
    ASSERT_FALSE(dir.path.empty());
    Log::SetSink({});
    const struct Restore {
        ~Restore() { Log::SetSink(nullptr); }
    } restore;
    const char* seedText = std::getenv("ZT_CRASH_SEED");
    const auto seed = seedText != nullptr
                          ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                          : 20240611u;
    std::mt19937 rng(seed);
    const int kTrials = trials;
    int known = 0;  // the state the folder held after the previous trial
    int trialsWithTmp = 0;
    int trialsThatSaved = 0;
    // The kill window follows the writer's speed (debug, sanitizers, a busy
    // machine): widened while kills find no finished save, narrowed while they
    // find many, so each kill lands among the first few saves.
    long windowMicros = 15000;
    int restored = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", trial " + std::to_string(trial));
        Child child = Spawn({ZT_SAVE_WRITER, "loop", dir.path, std::to_string(known + 1)});
        ASSERT_GT(child.pid, 0);
        // Most kills are timed from the writer's start of saving, so a slow start
        // (sanitizers) does not eat the window; the rest from the spawn itself.
        if (trial % 4 != 0) {
            const std::string first = ReadLine(child.out);
            if (first != "ready") {
                ::kill(child.pid, SIGKILL);
                ::waitpid(child.pid, nullptr, 0);
                FAIL() << "writer said: " << first;
            }
        }
        const long micros = std::uniform_int_distribution<long>(0, windowMicros)(rng);
        const timespec delay{micros / 1000000, (micros % 1000000) * 1000};
        ::nanosleep(&delay, nullptr);
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        const auto lines = Lines(Drain(child.out));
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself: " << (lines.empty() ? "" : lines.back());
        int acked = known;
        for (const auto& line : lines) {
            if (line == "ready") continue;
            int n = 0;
            ASSERT_TRUE(ParseInt(line, n)) << "writer said: " << line;
            ASSERT_EQ(n, acked + 1);
            acked = n;
        }
        if (acked > known) ++trialsThatSaved;
        if (trial % 4 != 0) {
            if (acked == known) windowMicros = std::min(windowMicros * 5 / 4, 500000L);
            if (acked > known + 2) windowMicros = std::max(windowMicros * 9 / 10, 1000L);
        }
        if (Exists(dir / "Saves.zt.tmp")) ++trialsWithTmp;

        const Loaded l = LoadState(dir.path);
        if (known == 0 && l.outcome.kind == LoadOutcome::Kind::NoFile) {
            ASSERT_EQ(acked, 0);
            continue;
        }
        ASSERT_TRUE(l.outcome.kind == LoadOutcome::Kind::Loaded ||
                    l.outcome.kind == LoadOutcome::Kind::RestoredFromBackup)
            << l.outcome.detail;
        ASSERT_TRUE(l.whole) << "a mix of states loaded";
        if (l.outcome.kind == LoadOutcome::Kind::RestoredFromBackup) {
            ++restored;
            ASSERT_GE(l.coins, acked - 1);
        } else {
            ASSERT_GE(l.coins, acked);  // no reported save may be lost
        }
        ASSERT_LE(l.coins, acked + 1);  // at most the one being written
        ASSERT_TRUE(CorruptFiles(dir.path).empty());
        ASSERT_FALSE(Exists(dir / "Saves.zt.tmp"));  // the load removed the leftover
        known = l.coins;
    }
    std::cout << "seed " << seed << ": " << kTrials << " kills, " << trialsThatSaved
              << " after at least one save, " << trialsWithTmp << " mid-write (tmp left), "
              << restored << " restored from backup, last state " << known << ", window "
              << windowMicros << " us\n";
    EXPECT_GT(trialsThatSaved, kTrials / 4);
    EXPECT_GT(trialsWithTmp, 0) << "no kill landed inside a save; the test saw nothing";
}

bool InMemory(const std::string& folder) {
    struct statfs fs {};
    return ::statfs(folder.c_str(), &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

// In memory first: no disk latency between the kills and the saves.
TEST(CrashKill, KilledWriterAlwaysLeavesAWholeRecentState) {
    KillWriterAtRandom(TempDir(true), 1000);
}

// Then once on a disk-backed file system (a folder in the build tree), where
// fsync and rename really reach a journal.
TEST(CrashKill, OnADiskBackedFolderToo) {
    std::string folder = ZT_CRASH_DISK_DIR;
    if (InMemory(folder)) folder = "/var/tmp";
    if (InMemory(folder)) GTEST_SKIP() << "the build tree and /var/tmp are both in memory";
    const TempDir dir{std::filesystem::path(folder)};
    ASSERT_FALSE(InMemory(dir.path));
    KillWriterAtRandom(dir, 250);
}

#if ZT_HAVE_IO_SHIM

std::vector<std::string> ShimEnv(const std::string& dir, const std::string& log,
                                 const std::string& fault = {}) {
    std::vector<std::string> env = {std::string("LD_PRELOAD=") + ZT_IO_SHIM, "ZT_SHIM_DIR=" + dir,
                                    "ZT_SHIM_LOG=" + log};
    if (!fault.empty()) env.push_back("ZT_SHIM_FAULT=" + fault);
    return env;
}

// Splits the log into one block per save (each starts at the tmp's open).
std::vector<std::vector<std::string>> SaveBlocks(const std::vector<std::string>& log) {
    std::vector<std::vector<std::string>> blocks;
    for (const auto& line : log) {
        if (line.rfind("open Saves.zt.tmp ", 0) == 0 && line.find(" -> ") == std::string::npos) {
            blocks.emplace_back();
        }
        if (!blocks.empty()) blocks.back().push_back(line);
    }
    return blocks;
}

// One save's calls, in the only order that keeps a whole file at every instant.
// `fileSize` 0: any size (the states differ in length).
void ExpectSafeOrder(const std::vector<std::string>& block, bool previousExists,
                     std::size_t fileSize) {
    std::size_t i = 0;
    auto next = [&](const std::string& pattern) {
        ASSERT_LT(i, block.size()) << "missing: " << pattern;
        EXPECT_TRUE(std::regex_match(block[i], std::regex(pattern)))
            << "call " << i << ": got '" << block[i] << "', wanted " << pattern;
        ++i;
    };
    next("open Saves\\.zt\\.tmp WRONLY\\|CREAT\\|EXCL\\|CLOEXEC");
    std::size_t written = 0;
    while (i < block.size() && block[i].rfind("write Saves.zt.tmp ", 0) == 0) {
        written += std::stoul(block[i].substr(std::string("write Saves.zt.tmp ").size()));
        ++i;
    }
    EXPECT_GT(written, 0u);
    if (fileSize != 0) {
        EXPECT_EQ(written, fileSize);
    }
    next("fsync Saves\\.zt\\.tmp");
    next("close Saves\\.zt\\.tmp");
    if (previousExists) {
        next("unlink Saves\\.zt\\.bak( -> No such file or directory)?");
        next("link Saves\\.zt Saves\\.zt\\.bak");
    }
    next("rename Saves\\.zt\\.tmp Saves\\.zt");
    next("open \\. RDONLY\\|CLOEXEC\\|DIRECTORY");
    next("fsync \\.");
    next("close \\.");
    EXPECT_EQ(i, block.size()) << "unexpected call: " << (i < block.size() ? block[i] : "");
}

// (b) The order of the file operations, every time.
TEST_F(CrashSafety, EverySaveSyncsTheTmpBeforeRenamingAndTheFolderAfter) {
    const std::string log = dir / "calls.log";
    TempDir saves;
    const auto run =
        RunToEnd({ZT_SAVE_WRITER, "saves", saves.path, "1", "5"}, ShimEnv(saves.path, log));
    ASSERT_TRUE(run.Exited(0));
    EXPECT_EQ(run.out, "ok\nok\nok\nok\nok\n");
    const auto blocks = SaveBlocks(Lines(ReadAll(log)));
    ASSERT_EQ(blocks.size(), 5u) << ReadAll(log);
    const std::size_t size = ReadAll(saves / "Saves.zt").size();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        SCOPED_TRACE("save " + std::to_string(b + 1));
        ExpectSafeOrder(blocks[b], b > 0, b + 1 == blocks.size() ? size : 0);
    }
}

TEST_F(CrashSafety, StaleTmpIsRemovedBeforeTheExclusiveOpen) {
    const std::string log = dir / "calls.log";
    TempDir saves;
    { std::ofstream(saves / "Saves.zt.tmp") << "left by a crash"; }
    const auto run =
        RunToEnd({ZT_SAVE_WRITER, "saves", saves.path, "1", "1"}, ShimEnv(saves.path, log));
    ASSERT_TRUE(run.Exited(0));
    const auto lines = Lines(ReadAll(log));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "open Saves.zt.tmp WRONLY|CREAT|EXCL|CLOEXEC -> File exists");
    EXPECT_EQ(lines[1], "unlink Saves.zt.tmp");
    const auto blocks = SaveBlocks(lines);
    ASSERT_EQ(blocks.size(), 1u);
    ExpectSafeOrder(blocks[0], false, ReadAll(saves / "Saves.zt").size());
}

// (c) Injected faults: no crash, the caller hears the reason, the previous save
// still loads, and the next save tries again.
TEST_F(CrashSafety, InjectedFaultsReachTheCallerAndKeepThePreviousSave) {
    struct Case {
        std::string fault;
        bool firstOk;
        bool secondOk;
        std::string reason;  // in the first save's error
        int finalState;      // first save writes 2, the second 3
    };
    const Case cases[] = {
        {"write:ENOSPC:once", false, true, "Saves.zt.tmp: write: No space left on device", 3},
        {"write:ENOSPC:always", false, false, "Saves.zt.tmp: write: No space left on device", 1},
        {"write:EIO:once", false, true, "Saves.zt.tmp: write: Input/output error", 3},
        {"write:EIO:always", false, false, "Saves.zt.tmp: write: Input/output error", 1},
        {"fsync:ENOSPC:once", false, true, "Saves.zt.tmp: fsync: No space left on device", 3},
        {"fsync:ENOSPC:always", false, false, "Saves.zt.tmp: fsync: No space left on device", 1},
        {"fsync:EIO:once", false, true, "Saves.zt.tmp: fsync: Input/output error", 3},
        {"fsync:EIO:always", false, false, "Saves.zt.tmp: fsync: Input/output error", 1},
        {"close:EIO:once", false, true, "Saves.zt.tmp: close: Input/output error", 3},
        {"link:EIO:once", false, true, "Saves.zt.bak: link: Input/output error", 3},
        {"rename:EIO:once", false, true, "Saves.zt.tmp: rename: Input/output error", 3},
        {"rename:ENOSPC:always", false, false, "Saves.zt.tmp: rename: No space left on device", 1},
        // The folder sync comes after the rename: the new file is in place but may
        // not be durable, and the caller is told.
        {"fsyncdir:EIO:always", false, false, ": fsync folder: Input/output error", 3},
        // Interrupted and short writes are simply continued.
        {"write:EINTR:once", true, true, "", 3},
        {"write:SHORT:always", true, true, "", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        TempDir saves;
        const std::string log = dir / "calls.log";
        std::filesystem::remove(log);
        ASSERT_TRUE(RunToEnd({ZT_SAVE_WRITER, "saves", saves.path, "1", "1"}).Exited(0));
        const auto run = RunToEnd({ZT_SAVE_WRITER, "saves", saves.path, "2", "2"},
                                  ShimEnv(saves.path, log, c.fault));
        ASSERT_TRUE(run.Exited(0)) << "status " << run.status;
        const auto lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 2u) << run.out;
        if (c.firstOk) {
            EXPECT_EQ(lines[0], "ok");
        } else {
            EXPECT_EQ(lines[0].rfind("error ", 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        }
        EXPECT_EQ(lines[1] == "ok", c.secondOk) << lines[1];
        EXPECT_FALSE(Exists(saves / "Saves.zt.tmp"));
        const Loaded l = LoadState(saves.path);
        EXPECT_EQ(l.outcome.kind, LoadOutcome::Kind::Loaded) << l.outcome.detail;
        EXPECT_TRUE(l.whole);
        EXPECT_EQ(l.coins, c.finalState);
        EXPECT_TRUE(CorruptFiles(saves.path).empty());
        if (c.fault == "write:SHORT:always") {
            const auto calls = Lines(ReadAll(log));
            EXPECT_GT(
                std::count_if(calls.begin(), calls.end(),
                              [](const std::string& s) { return s == "write Saves.zt.tmp 7"; }),
                100);
        }
    }
}

// Filesystems without hard links: the previous file is moved to the backup name
// instead, so the backup still always holds a whole save.
TEST_F(CrashSafety, WithoutHardLinksThePreviousSaveIsMovedToTheBackup) {
    const std::string log = dir / "calls.log";
    TempDir saves;
    ASSERT_TRUE(RunToEnd({ZT_SAVE_WRITER, "saves", saves.path, "1", "1"}).Exited(0));
    const auto run = RunToEnd({ZT_SAVE_WRITER, "saves", saves.path, "2", "2"},
                              ShimEnv(saves.path, log, "link:EPERM:always"));
    ASSERT_TRUE(run.Exited(0));
    EXPECT_EQ(run.out, "ok\nok\n");
    const auto lines = Lines(ReadAll(log));
    const auto moved = std::find(lines.begin(), lines.end(), "rename Saves.zt Saves.zt.bak");
    ASSERT_NE(moved, lines.end()) << ReadAll(log);
    EXPECT_EQ(*(moved - 1), "link Saves.zt Saves.zt.bak -> Operation not permitted");
    EXPECT_EQ(*(moved + 1), "rename Saves.zt.tmp Saves.zt");
    EXPECT_EQ(LoadState(saves.path).coins, 3);
    std::filesystem::remove(saves / "Saves.zt");
    const Loaded bak = LoadState(saves.path);
    EXPECT_EQ(bak.outcome.kind, LoadOutcome::Kind::RestoredFromBackup);
    EXPECT_EQ(bak.coins, 2);
    EXPECT_TRUE(bak.whole);
}

#else

TEST_F(CrashSafety, ShimTestsNeedABuildWithoutAddressSanitizer) {
    GTEST_SKIP()
        << "the LD_PRELOAD shim cannot run under ASan; the shim tests run in the plain build";
}

#endif

}  // namespace
}  // namespace zt::game::crash
