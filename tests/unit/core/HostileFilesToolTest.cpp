// Every zentaro-tool command that reads a file, pointed at a device, a FIFO or
// a folder: a message naming the file and exit 2, never a read without end.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/ToolTestUtil.hpp"
#include "support/RunawayGuard.hpp"

namespace {

namespace fs = std::filesystem;
using zt::game::test::ToolRun;

// Reaches the device in two ways: directly as an argument, and through links that stand in for
// files the command finds inside a folder.
TEST(HostileFilesTool, EveryCommandRefusesADeviceAsItsInput) {
    ToolRun tool;
    // /dev/zero has no end, so a command that tried to read it whole would not finish by itself.
    // The guard must be set before the first Run.
    tool.shellPrefix = zt::testsupport::RunawayGuard();
    const std::string data = tool.Dir() + "/data";
    // Works on a copy, because the loop below deletes data files and puts links in their place.
    fs::copy(std::string(ZT_SOURCE_DIR) + "/data", data, fs::copy_options::recursive);
    fs::create_directory(tool.Dir() + "/pkg");
    // The names are relative to the copied data folder, and "../pkg" leads to the folder beside
    // it. Nothing exists there yet, which fs::remove accepts without an error.
    for (const char* name : {"Levels.json", "Pills.csv", "Names.csv", "map/italy.json",
                             "../pkg/index.js", "../pkg/package.json"}) {
        fs::remove(data + "/" + name);
        fs::create_symlink("/dev/zero", data + "/" + name);
    }
    const std::vector<std::vector<std::string>> commands = {
        {"attempt", "/dev/zero", "tap:0,0"},
        {"csv", "/dev/zero"},
        {"generate", "--seed", "1", "--regions", "/dev/zero"},
        {"import-map", tool.Dir() + "/pkg/index.js", "out.json"},
        {"levels-report", "/dev/zero"},
        {"render-map", "out.png", "--map", "/dev/zero"},
        {"save-json", "/dev/zero"},
        {"save-binary", "/dev/zero", "out.zt"},
        {"solve", "/dev/zero"},
        {"synth", "sounds", "--table", "/dev/zero"},
        {"content-report", data},
        {"validate", data},
        {"layout-regions", "--data", data, "--check"},
    };
    for (const auto& args : commands) {
        // Only 0 and -1 are ruled out, because the code is not the same for all commands: validate
        // exits with 1 when it lists findings.
        const int code = tool.Run(args);
        EXPECT_NE(code, 0) << args[0];
        EXPECT_NE(code, -1) << args[0] << " was killed";
        // validate lists its findings on standard output
        const std::string said = tool.err + tool.out;
        EXPECT_NE(said.find(": not a regular file (a character device)"), std::string::npos)
            << args[0] << ": " << said;
    }
}

// Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
// here. The commands therefore have to recognise it without waiting for data.
TEST(HostileFilesTool, AFifoAsInputIsRefusedAtOnce) {
    ToolRun tool;
    tool.shellPrefix = zt::testsupport::RunawayGuard();
    const std::string fifo = tool.Dir() + "/level.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const char* command : {"solve", "csv", "save-json", "levels-report"}) {
        EXPECT_EQ(tool.Run({command, fifo}), 2) << command;
        EXPECT_NE(tool.err.find(fifo + ": not a regular file (a FIFO)"), std::string::npos)
            << command << ": " << tool.err;
    }
}

// A rename would put a plain file where the device or FIFO was.
TEST(HostileFilesTool, SaveBinaryNeverReplacesWhatIsNotARegularFile) {
    ToolRun tool;
    const std::string json = std::string(ZT_SOURCE_DIR) + "/tests/fuzz/corpus/save_json/small.json";
    const std::string fifo = tool.Dir() + "/fifo.zt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string link = tool.Dir() + "/full.zt";
    // The link has an ordinary name but leads to a character device, so the tool has to look at
    // the target, not at the link.
    fs::create_symlink("/dev/full", link);
    for (const std::string& out : {fifo, link}) {
        EXPECT_EQ(tool.Run({"save-binary", json, out}), 2) << out;
        EXPECT_NE(tool.err.find(out + ": not a regular file"), std::string::npos) << tool.err;
        // The refusal must leave no temporary file beside the output.
        EXPECT_FALSE(fs::exists(out + ".tmp")) << out;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    // is_symlink looks at the link itself, which a rename onto this path would have replaced.
    EXPECT_TRUE(fs::is_symlink(link));

    // The same input succeeds on a path where nothing exists, so the refusals above were due to
    // the output alone.
    EXPECT_EQ(tool.Run({"save-binary", json, tool.Dir() + "/fresh.zt"}), 0) << tool.err;
}

}  // namespace
