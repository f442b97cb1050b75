// zentaro-tool save-json / save-binary, run as the real binary.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "rules/save/SaveCodec.hpp"
#include "save/SaveTestUtil.hpp"

// POSIX leaves this declaration to the program. It is passed on so that the tool inherits the
// test's environment.
extern char** environ;

namespace zt::game {
namespace {

using savetest::GameRecords;
using savetest::ReadAll;
using savetest::TempDir;
using savetest::WriteAll;

// exitCode keeps -1 if the tool could not be started, a value that no real exit gives.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Starts the tool, waits for it to end and reads back what it printed. Output goes to files in dir
// instead of pipes, so a long output cannot block the tool while the test waits. Each run
// truncates the files of the one before.
ToolRun RunTool(const TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), ZT_TOOL_PATH);
    // Holds pointers into args, so it is filled after the program path has been inserted; a later
    // insert could move the strings. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string outPath = dir / "tool.out";
    const std::string errPath = dir / "tool.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A tool killed by a signal gives 128 plus the signal number, as in a shell: 11 becomes
        // 139. A crash is thus not mistaken for the expected exit code 2.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
}

class SaveToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameRecords g(2, 2);
        g.Fill(6);
        SaveLoadManager m(dir.path);
        m.Register(g);
        ASSERT_TRUE(m.Save("Saves").ok);
        // Taken after Save, which is what fills the manager's buffer.
        expectedJson = SaveCodec::EncodeJson(m.Buffer());
    }
    TempDir dir;
    std::string expectedJson;
};

TEST_F(SaveToolTest, BinaryToJsonAndBackIsByteExact) {
    const auto toJson = RunTool(dir, {"save-json", dir / "Saves.zt"});
    ASSERT_EQ(toJson.exitCode, 0) << toJson.err;
    // The tool ends its output with a newline that the encoder does not add. That text is fed back
    // below as it is, so the newline must be accepted on input.
    EXPECT_EQ(toJson.out, expectedJson + "\n");
    EXPECT_TRUE(toJson.err.empty());

    WriteAll(dir / "in.json", toJson.out);
    const auto toBinary = RunTool(dir, {"save-binary", dir / "in.json", dir / "out.zt"});
    ASSERT_EQ(toBinary.exitCode, 0) << toBinary.err;
    EXPECT_EQ(ReadAll(dir / "out.zt"), ReadAll(dir / "Saves.zt"));
    EXPECT_FALSE(savetest::Exists(dir / "out.zt.tmp"));
}

TEST_F(SaveToolTest, DamagedInputIsExitTwoWithFileAndReason) {
    std::string flipped = ReadAll(dir / "Saves.zt");
    // Changes one bit and keeps the length; the first case expects the checksum to catch it.
    flipped[20] = static_cast<char>(flipped[20] ^ 4);
    WriteAll(dir / "flipped.zt", flipped);
    WriteAll(dir / "bad.json", R"({"chuncks":[{"classTypeName":"A","jsonChunk":["{nope"]}]})");
    WriteAll(dir / "notjson.json", "\x01\x02");
    struct Case {
        std::vector<std::string> args;
        std::string errPrefix;
    };
    // The same bad.json fails in two ways: save-json expects the binary form and refuses the file
    // outright, while save-binary reads the outer JSON and stops at the record text. In the case
    // with the missing output folder the message still names the input, so input is checked before
    // output is opened.
    const Case cases[] = {
        {{"save-json", dir / "flipped.zt"}, dir / "flipped.zt: checksum mismatch"},
        {{"save-json", dir / "missing.zt"}, dir / "missing.zt: cannot read: No such file"},
        {{"save-json", dir.path}, dir.path + ": not a regular file"},
        {{"save-json", dir / "bad.json"}, dir / "bad.json: not a Zentaro save"},
        {{"save-binary", dir / "bad.json", dir / "o.zt"}, dir / "bad.json: record 0 of chunk 0"},
        {{"save-binary", dir / "notjson.json", dir / "o.zt"}, dir / "notjson.json: not valid JSON"},
        {{"save-binary", dir / "Saves.zt", dir / "o.zt"}, dir / "Saves.zt: not valid JSON"},
        {{"save-binary", dir / "bad.json", dir / "nofolder/o.zt"}, dir / "bad.json:"},
        {{"save-json"}, "usage: zentaro-tool save-json SAVEFILE"},
        {{"save-json", "a", "b"}, "usage: zentaro-tool save-json SAVEFILE"},
        {{"save-binary", "a"}, "usage: zentaro-tool save-binary JSONFILE OUT"},
    };
    for (const auto& c : cases) {
        // The usage case with a lone command has no second argument to show.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        const auto run = RunTool(dir, c.args);
        EXPECT_EQ(run.exitCode, 2);
        // Compares just the start of the message, leaving the rest of its wording free.
        EXPECT_EQ(run.err.rfind(c.errPrefix, 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    // Several cases above name o.zt as output; refused input must not leave a file there.
    EXPECT_FALSE(savetest::Exists(dir / "o.zt"));
}

TEST_F(SaveToolTest, UnwritableOutputIsExitTwo) {
    WriteAll(dir / "in.json", expectedJson);
    const auto run = RunTool(dir, {"save-binary", dir / "in.json", dir / "nofolder/out.zt"});
    EXPECT_EQ(run.exitCode, 2);
    // The message names out.zt.tmp because the output is first written under that name.
    EXPECT_EQ(run.err.rfind(dir / "nofolder/out.zt.tmp: open: No such file", 0), 0u) << run.err;
}

}  // namespace
}  // namespace zt::game
