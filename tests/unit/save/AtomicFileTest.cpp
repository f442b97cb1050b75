/*
 * Drives AtomicFile's Write, Read and KeepAside against real files in a temporary folder per case.
 * Write tests look at the returned result, then at the file's content and often the whole folder
 * listing, so a leftover ".tmp" or an unwanted ".bak" shows up as an extra name. Failures come
 * from a missing folder, injected refusals, a process-wide file-size limit and a folder standing
 * where the file should go. The tests for Read cover its size limit and its separate signal for a
 * missing file, and those for KeepAside cover how set-aside names are built and kept unique.
 */
#include "rules/save/AtomicFile.hpp"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <regex>

#include <gtest/gtest.h>

#include "save/SaveTestUtil.hpp"

namespace zt::game {
namespace {

using savetest::Exists;
using savetest::kReadOnly;
using savetest::ListDir;
using savetest::ReadAll;
using savetest::TempDir;
using savetest::WriteAll;

TEST(AtomicFile, FirstWriteLeavesOnlyTheFile) {
    TempDir dir;
    const auto r = AtomicFile::Write(dir / "Saves.zt", "one", true);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(ReadAll(dir / "Saves.zt"), "one");
    // Backup was requested, but with no earlier file there is nothing to keep, so no
    // "Saves.zt.bak" may appear.
    EXPECT_EQ(ListDir(dir.path), std::vector<std::string>{"Saves.zt"});
}

TEST(AtomicFile, EachWriteKeepsThePreviousFileAsBackup) {
    TempDir dir;
    const std::string path = dir / "Saves.zt";
    // After "two" the backup holds "one"; after "three" it holds "two" and "one" is gone, so a
    // single generation is kept.
    for (const char* content : {"one", "two", "three"}) {
        ASSERT_TRUE(AtomicFile::Write(path, content, true).ok);
    }
    EXPECT_EQ(ReadAll(path), "three");
    EXPECT_EQ(ReadAll(path + ".bak"), "two");
    EXPECT_EQ(ListDir(dir.path), (std::vector<std::string>{"Saves.zt", "Saves.zt.bak"}));
}

TEST(AtomicFile, WithoutBackupNoBakAppears) {
    TempDir dir;
    const std::string path = dir / "Preferences.json";
    ASSERT_TRUE(AtomicFile::Write(path, "{}", false).ok);
    ASSERT_TRUE(AtomicFile::Write(path, R"({"a":1})", false).ok);
    EXPECT_EQ(ReadAll(path), R"({"a":1})");
    EXPECT_EQ(ListDir(dir.path), std::vector<std::string>{"Preferences.json"});
}

TEST(AtomicFile, StaleTmpFromACrashIsReplaced) {
    TempDir dir;
    const std::string path = dir / "Saves.zt";
    // The leftover is longer than the new content (24 bytes against 5), so reusing it without
    // truncation would leave its tail behind "whole".
    WriteAll(path + ".tmp", "half a save from a crash");
    ASSERT_TRUE(AtomicFile::Write(path, "whole", true).ok);
    EXPECT_EQ(ReadAll(path), "whole");
    EXPECT_FALSE(Exists(path + ".tmp"));
}

TEST(AtomicFile, EmptyAndLargeContents) {
    TempDir dir;
    const std::string path = dir / "f";
    ASSERT_TRUE(AtomicFile::Write(path, "", false).ok);
    EXPECT_EQ(ReadAll(path), "");
    std::string big(3 << 20, '\0');
    // The pattern repeats every 251 bytes, a prime, so a block of a power-of-two size that is
    // lost, doubled or swapped changes the bytes that follow. It also includes zero bytes and
    // values above 127.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
    ASSERT_TRUE(AtomicFile::Write(path, big, false).ok);
    EXPECT_EQ(ReadAll(path), big);
}

TEST(AtomicFile, MissingFolderIsAnErrorNotACrash) {
    TempDir dir;
    const auto r = AtomicFile::Write(dir / "no/such/folder/Saves.zt", "x", true);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("No such file or directory"), std::string::npos) << r.error;
}

TEST(AtomicFile, ReadOnlyFolderFailsAndKeepsThePreviousFile) {
    for (const auto& [error, reason] : kReadOnly) {
        TempDir dir;
        const std::string path = dir / "Saves.zt";
        ASSERT_TRUE(AtomicFile::Write(path, "good", true).ok);
        AtomicWriteResult r;
        {
            const testsupport::ReadOnlyFolder readOnly(dir.path, error);
            r = AtomicFile::Write(path, "new", true);
            // Shows that the failure came from the injected refusal; a Write that failed for
            // another reason would leave the count at 0.
            EXPECT_GT(testsupport::ReadOnlyFolder::Refused(), 0);
        }
        EXPECT_FALSE(r.ok);
        // The text pins the failing step to opening the tmp file, which comes before the old file
        // is touched. That is why the listing below has no ".bak".
        EXPECT_NE(r.error.find(path + ".tmp: open: " + reason), std::string::npos) << r.error;
        EXPECT_EQ(ReadAll(path), "good");
        EXPECT_EQ(ListDir(dir.path), std::vector<std::string>{"Saves.zt"});
    }
}

// A file-size limit makes write() fail even for root: the error must reach the
// caller, the tmp must go, and the previous file must stay; the next write works.
TEST(AtomicFile, WriteErrorIsReportedAndCleanedUp) {
    TempDir dir;
    const std::string path = dir / "Saves.zt";
    ASSERT_TRUE(AtomicFile::Write(path, "good", true).ok);

    // Crossing the limit raises SIGXFSZ, which ends the process by default. Ignoring it first lets
    // write() return EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit drops, so it can be raised again without privileges. With 4096 bytes to
    // store, a first write() can take 64 and return short; the error then comes from the following
    // call.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto r = AtomicFile::Write(path, std::string(4096, 'x'), true);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // Limit and handler belong to the whole process, so both are restored before the first check;
    // otherwise test output redirected to a file could hit the limit too.
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("Saves.zt.tmp: write: File too large"), std::string::npos) << r.error;
    EXPECT_EQ(ReadAll(path), "good");
    EXPECT_FALSE(Exists(path + ".tmp"));
    EXPECT_FALSE(Exists(path + ".bak"));  // nothing moved before the data was safe

    ASSERT_TRUE(AtomicFile::Write(path, "better", true).ok);
    EXPECT_EQ(ReadAll(path), "better");
    EXPECT_EQ(ReadAll(path + ".bak"), "good");
}

TEST(AtomicFile, RenameOntoAFolderFailsCleanly) {
    TempDir dir;
    const std::string path = dir / "Target";
    // rename() cannot put a regular file over a directory, so the tmp file can be written and the
    // failure comes only when it is moved into place.
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    WriteAll(path + "/inside", "x");
    const auto r = AtomicFile::Write(path, "data", false);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("rename"), std::string::npos) << r.error;
    EXPECT_FALSE(Exists(path + ".tmp"));
}

TEST(AtomicFile, ReadReportsMissingTooLargeAndFolders) {
    TempDir dir;
    std::string out;
    std::string error;
    bool missing = false;
    EXPECT_FALSE(AtomicFile::Read(dir / "none", out, error, 100, &missing));
    EXPECT_TRUE(missing);

    WriteAll(dir / "big", std::string(101, 'a'));
    // `missing` is still true from the call above, so the check below also proves that Read resets
    // it.
    EXPECT_FALSE(AtomicFile::Read(dir / "big", out, error, 100, &missing));
    EXPECT_FALSE(missing);
    EXPECT_NE(error.find("101 bytes"), std::string::npos) << error;
    EXPECT_TRUE(out.empty());

    EXPECT_FALSE(AtomicFile::Read(dir.path, out, error, 100, &missing));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    // The limit is inclusive: 100 bytes pass with a limit of 100, while 101 were refused above.
    WriteAll(dir / "ok", std::string(100, 'b'));
    ASSERT_TRUE(AtomicFile::Read(dir / "ok", out, error, 100));
    EXPECT_EQ(out, std::string(100, 'b'));
}

TEST(AtomicFile, KeepAsideNeverOverwritesAnEarlierCopy) {
    TempDir dir;
    const std::string path = dir / "Saves.zt";
    std::vector<std::string> kept;
    for (const char* content : {"bad1", "bad2", "bad3"}) {
        WriteAll(path, content);
        std::string keptAs;
        std::string error;
        // Passing the same time stamp each round forces a name clash, which KeepAside resolves by
        // appending "-2", then "-3".
        ASSERT_TRUE(AtomicFile::KeepAside(path, keptAs, error, "20240102T030405Z")) << error;
        kept.push_back(keptAs);
        // The file is moved, not copied, so the next round starts with the name free.
        EXPECT_FALSE(Exists(path));
    }
    EXPECT_EQ(kept[0], path + ".corrupt-20240102T030405Z");
    EXPECT_EQ(kept[1], path + ".corrupt-20240102T030405Z-2");
    EXPECT_EQ(kept[2], path + ".corrupt-20240102T030405Z-3");
    EXPECT_EQ(ReadAll(kept[0]), "bad1");
    EXPECT_EQ(ReadAll(kept[2]), "bad3");
}

TEST(AtomicFile, KeepAsideUsesTheUtcTimeAndMovesFolders) {
    TempDir dir;
    const std::string path = dir / "Saves.zt";
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    std::string keptAs;
    std::string error;
    ASSERT_TRUE(AtomicFile::KeepAside(path, keptAs, error)) << error;
    // Without a stamp argument the name takes the current time, such as 20240102T030405Z. No "-2"
    // suffix is allowed, since nothing in this fresh folder can clash.
    EXPECT_TRUE(std::regex_match(keptAs, std::regex(".*/Saves\\.zt\\.corrupt-\\d{8}T\\d{6}Z")))
        << keptAs;
    EXPECT_FALSE(Exists(path));
    EXPECT_TRUE(std::filesystem::is_directory(keptAs));
    EXPECT_FALSE(AtomicFile::KeepAside(dir / "missing", keptAs, error));
}

}  // namespace
}  // namespace zt::game
