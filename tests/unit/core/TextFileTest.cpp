// The one reader every file goes through: only regular files, never past a
// bound, never blocking on a FIFO with no writer.

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "base/TextFile.hpp"
#include "save/SaveTestUtil.hpp"

namespace {

using zt::game::savetest::TempDir;
using zt::game::savetest::WriteAll;

// Runs each path through both readers, which must word the problem alike. The FIFO has no writer,
// so a plain blocking open would hang the test.
TEST(TextFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
    TempDir dir;
    const std::string fifo = dir / "Saves.zt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {fifo, "not a regular file (a FIFO)"},
        {"/dev/zero", "not a regular file (a character device)"},
        {"/dev/null", "not a regular file (a character device)"},
        {dir.path, "not a regular file (a folder)"},
        {dir / "none", "cannot read: No such file or directory"},
    };
    for (const Case& c : cases) {
        // Starts filled, to show that a refused read clears the output and leaves no old text to
        // be taken for the file's.
        std::string out = "left over";
        std::string error;
        bool missing = false;
        EXPECT_FALSE(zt::ReadWholeFile(c.path, zt::FileBound::kContent, out, error, &missing));
        EXPECT_EQ(error, c.path + ": " + c.message);
        EXPECT_TRUE(out.empty()) << c.path;
        // The flag is set only for the path where nothing exists, which lets a caller tell an
        // absent file from one that was refused.
        EXPECT_EQ(missing, c.path == dir / "none") << c.path;

        zt::ContentErrors errors;
        EXPECT_FALSE(zt::ReadTextFile(c.path, out, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].ToString(), c.path + ": " + c.message);
    }
}

// The bound is inclusive: 100 bytes pass and 101 are refused. An empty file is a success with
// empty output, not an error.
TEST(TextFile, ReadsUpToTheBoundAndRefusesMore) {
    TempDir dir;
    WriteAll(dir / "at", std::string(100, 'a'));
    WriteAll(dir / "over", std::string(101, 'a'));
    WriteAll(dir / "empty", "");
    std::string out;
    std::string error;
    ASSERT_TRUE(zt::ReadWholeFile(dir / "at", 100, out, error)) << error;
    EXPECT_EQ(out, std::string(100, 'a'));
    ASSERT_TRUE(zt::ReadWholeFile(dir / "empty", 100, out, error)) << error;
    EXPECT_TRUE(out.empty());

    EXPECT_FALSE(zt::ReadWholeFile(dir / "over", 100, out, error));
    EXPECT_EQ(error, dir / "over" + ": 101 bytes, more than the 100 bytes this file may hold");
    EXPECT_TRUE(out.empty());
}

// Files under /proc say they are empty; the bound still holds while reading.
TEST(TextFile, AFileThatReportsNoSizeIsStillBounded) {
    std::string out;
    std::string error;
    // Must succeed with content although the reported size is 0, so the reader cannot take that
    // size as the amount to read.
    ASSERT_TRUE(zt::ReadWholeFile("/proc/self/status", zt::FileBound::kContent, out, error))
        << error;
    EXPECT_NE(out.find("Name:"), std::string::npos);
    EXPECT_FALSE(zt::ReadWholeFile("/proc/self/status", 16, out, error));
    // Names no total, unlike the message for an ordinary file, because the excess shows only while
    // reading.
    EXPECT_EQ(error, "/proc/self/status: more than the 16 bytes this file may hold");
}

// A path with nothing at it may be written, since no file is lost. A link is judged by its target,
// so one that leads to a device is refused like the device itself.
TEST(TextFile, OnlyARegularFileOrNothingMayBeReplaced) {
    TempDir dir;
    WriteAll(dir / "file", "x");
    ASSERT_EQ(::symlink("/dev/full", (dir / "link").c_str()), 0);
    std::string error;
    EXPECT_TRUE(zt::MayReplaceFile(dir / "file", error));
    EXPECT_TRUE(zt::MayReplaceFile(dir / "none", error));
    EXPECT_FALSE(zt::MayReplaceFile("/dev/full", error));
    EXPECT_EQ(error, "/dev/full: not a regular file (a character device), not replaced");
    EXPECT_FALSE(zt::MayReplaceFile(dir / "link", error));
    EXPECT_FALSE(zt::MayReplaceFile(dir.path, error));
}

}  // namespace
