/*
 * Turns small text scripts into input frames and checks what each frame holds. A script is loaded
 * whole or appended line by line, durations become frame counts through a fixed time step, and
 * Poll hands out one frame per call until Finished is true. Most tests use a step of 0.1 s, so
 * frame numbers can be worked out by hand. The rest cover error messages, what a failed load
 * leaves behind, and typed text.
 */
#include "platform/headless/ScriptedInput.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "PlatformTestSupport.hpp"

namespace zt::platform {
namespace {

using Kind = engine::PointerEvent::Kind;

// Every frame of a script, polled until it ends (and one more).
std::vector<engine::InputFrame> Play(ScriptedInput& input) {
    std::vector<engine::InputFrame> frames;
    while (!input.Finished()) frames.push_back(input.Poll());
    // The extra poll shows what comes after the end of a script, so the result is one longer than
    // the script's own frame count.
    frames.push_back(input.Poll());
    return frames;
}

ScriptedInput Loaded(const std::string& script, double dt = 0.1) {
    ScriptedInput input(dt);
    zt::ContentErrors errors;
    // A function that returns a value cannot use the fatal ASSERT macros, so failures are recorded
    // here and the test goes on. Each parse error is added to the report with its file and line.
    EXPECT_TRUE(input.Load(script, "test.zts", errors));
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    return input;
}

TEST(ScriptedInput, TapPressesAndReleasesOnTheNextFrame) {
    ScriptedInput input = Loaded("tap 100 200\n");
    const auto frames = Play(input);
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_EQ(frames[0].pointers.size(), 1u);
    EXPECT_EQ(frames[0].pointers[0].kind, Kind::Down);
    EXPECT_FLOAT_EQ(frames[0].pointers[0].x, 100);
    EXPECT_FLOAT_EQ(frames[0].pointers[0].y, 200);
    ASSERT_EQ(frames[1].pointers.size(), 1u);
    EXPECT_EQ(frames[1].pointers[0].kind, Kind::Up);
    // Event time is the frame index times the step, so the release in frame 1 is stamped 0.1.
    EXPECT_DOUBLE_EQ(frames[1].pointers[0].time, 0.1);
    EXPECT_TRUE(frames[2].pointers.empty());
}

TEST(ScriptedInput, SwipeMovesEveryFrameAtTheFixedStep) {
    ScriptedInput input = Loaded("swipe 0 0 100 50 0.4", 0.1);
    const auto frames = Play(input);
    // Down, four moves, up.
    ASSERT_GE(frames.size(), 6u);
    EXPECT_EQ(frames[0].pointers[0].kind, Kind::Down);
    // 0.4 s at 0.1 s per frame gives four moves, each a quarter of the way: 25 in x and 12.5 in y.
    // The fourth already reaches the end point, and the release follows in a frame of its own.
    for (int k = 1; k <= 4; ++k) {
        ASSERT_EQ(frames[static_cast<std::size_t>(k)].pointers.size(), 1u) << k;
        const auto& p = frames[static_cast<std::size_t>(k)].pointers[0];
        EXPECT_EQ(p.kind, Kind::Move);
        EXPECT_FLOAT_EQ(p.x, 25.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(p.y, 12.5f * static_cast<float>(k));
        EXPECT_NEAR(p.time, 0.1 * k, 1e-9);
    }
    EXPECT_EQ(frames[5].pointers[0].kind, Kind::Up);
    EXPECT_FLOAT_EQ(frames[5].pointers[0].x, 100);
}

TEST(ScriptedInput, CommandsFollowEachOtherWithWaitsAndComments) {
    // The text also mixes in a full-line comment, a trailing comment, a blank line and a Windows
    // line ending. None of these may add a frame or end up in an argument; the key name is checked
    // to be exactly "Escape".
    const std::string script =
        "# a small session\n"
        "\n"
        "tap 1 1   # first\n"
        "wait 0.5\n"
        "key Escape\r\n"
        "frames 3\n"
        "wheel 2 10 20\n"
        "drag 0 0 0 100 0.2\n"
        "pinch 50 50 10 40 0.2\n"
        "quit\n";
    ScriptedInput input = Loaded(script, 0.1);
    const auto frames = Play(input);
    // Index of the first frame that satisfies the predicate, or -1 if there is none, so that a
    // missing event shows up as a plain mismatch.
    auto frameOf = [&](auto pred) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (pred(frames[i])) return static_cast<int>(i);
        }
        return -1;
    };
    // tap: 0,1; wait 5 frames: 2..6; key: 7,8; frames 3: 9..11; wheel: 12;
    // drag: down 13, moves 14-15, rests 2 frames, up 18; pinch: 19..22; quit: 23.
    EXPECT_EQ(frameOf([](const auto& f) { return !f.keys.empty() && f.keys[0].down; }), 7);
    EXPECT_EQ(frameOf([](const auto& f) { return !f.keys.empty() && !f.keys[0].down; }), 8);
    EXPECT_EQ(frames[7].keys[0].key, "Escape");
    EXPECT_EQ(frameOf([](const auto& f) { return !f.wheel.empty(); }), 12);
    EXPECT_FLOAT_EQ(frames[12].wheel[0].delta, 2);
    EXPECT_EQ(frames[13].pointers[0].kind, Kind::Down);
    EXPECT_TRUE(frames[16].pointers.empty());
    EXPECT_TRUE(frames[17].pointers.empty());
    EXPECT_EQ(frames[18].pointers[0].kind, Kind::Up);
    ASSERT_EQ(frames[19].pointers.size(), 2u);  // two fingers down
    EXPECT_EQ(frames[19].pointers[0].finger, 0);
    EXPECT_EQ(frames[19].pointers[1].finger, 1);
    // The pinch arguments are radii around the centre, so the fingers are twice that apart: 2 × 10
    // = 20 at the start and 2 × 40 = 80 after the two moves.
    EXPECT_FLOAT_EQ(frames[19].pointers[1].x - frames[19].pointers[0].x, 20);
    ASSERT_EQ(frames[21].pointers.size(), 2u);
    EXPECT_FLOAT_EQ(frames[21].pointers[1].x - frames[21].pointers[0].x, 80);
    EXPECT_EQ(frames[22].pointers[0].kind, Kind::Up);
    EXPECT_TRUE(frames[23].quit);
    // Frames 0 to 23 belong to the script. The additional frame polled by Play is not counted.
    EXPECT_EQ(input.FrameCount(), 24);
}

TEST(ScriptedInput, TapCanBeHeld) {
    ScriptedInput input = Loaded("tap 5 5 0.3");
    const auto frames = Play(input);
    // 0.3 s is three frames, so the release comes in frame 3. The frames between are empty because
    // a resting finger sends no events.
    EXPECT_EQ(frames[0].pointers[0].kind, Kind::Down);
    EXPECT_TRUE(frames[1].pointers.empty());
    EXPECT_TRUE(frames[2].pointers.empty());
    EXPECT_EQ(frames[3].pointers[0].kind, Kind::Up);
}

TEST(ScriptedInput, ErrorsNameTheLineAndLoadNothing) {
    struct Case {
        const char* script;
        int line;
        const char* fragment;
    };
    const Case cases[] = {
        {"tap 1 1\njump 3", 2, "unknown command 'jump'"},
        {"tap 1", 1, "takes 2 to 3 arguments, got 1"},
        {"\n\nswipe 1 2 3 x", 3, "'x' is not a number"},
        {"wait -1", 1, "duration"},
        {"wait nan", 1, "not a number"},
        {"tap 1e9 0", 1, "out of range"},
        {"frames 2.5", 1, "whole number"},
        {"pinch 0 0 -1 5", 1, "radii"},
        {"key", 1, "takes 1 arguments, got 0"},
        {"quit now", 1, "takes 0 arguments"},
    };
    for (const Case& c : cases) {
        ScriptedInput input(0.1);
        zt::ContentErrors ignored;
        ASSERT_TRUE(input.Load("tap 9 9", "old.zts", ignored));
        zt::ContentErrors errors;
        EXPECT_FALSE(input.Load(c.script, "s.zts", errors)) << c.script;
        ASSERT_FALSE(errors.empty()) << c.script;
        EXPECT_EQ(errors[0].file, "s.zts");
        EXPECT_EQ(errors[0].line, c.line) << c.script;
        EXPECT_NE(errors[0].message.find(c.fragment), std::string::npos) << errors[0].ToString();
        // The previous script is still there.
        EXPECT_EQ(input.FrameCount(), 2) << c.script;
    }
}

TEST(ScriptedInput, EveryBadLineIsReported) {
    ScriptedInput input;
    zt::ContentErrors errors;
    EXPECT_FALSE(input.Load("foo\ntap 1 2\nbar 1\n", "s", errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].ToString(), "s:1: unknown command 'foo'");
    EXPECT_EQ(errors[1].line, 3);
}

TEST(ScriptedInput, LoadsFromAFile) {
    test::TempDir dir;
    const auto path = (dir.Path() / "run.zts").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFile opens it.
    std::ofstream(path) << "tap 3 4\n";
    ScriptedInput input;
    zt::ContentErrors errors;
    ASSERT_TRUE(input.LoadFile(path, errors));
    EXPECT_EQ(input.FrameCount(), 2);
    EXPECT_FALSE(input.LoadFile((dir.Path() / "missing.zts").string(), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 0);
}

TEST(ScriptedInput, EmptyScriptIsFinishedAtOnce) {
    ScriptedInput input = Loaded("# nothing\n\n");
    // Nothing has been polled yet: a script without commands has no frames. Polling it anyway
    // still returns a usable empty frame.
    EXPECT_TRUE(input.Finished());
    const engine::InputFrame f = input.Poll();
    EXPECT_TRUE(f.pointers.empty());
    EXPECT_FALSE(f.quit);
}

// The driver's way: one command at a time, each after what is still to play.
TEST(ScriptedInput, AppendQueuesAfterWhatIsStillToPlay) {
    ScriptedInput input(0.1);
    std::string error;
    // 0.2 s is two frames. One is polled before the tap is appended, so the other must still come
    // out before the press.
    ASSERT_TRUE(input.Append("wait 0.2", error)) << error;
    input.Poll();
    ASSERT_TRUE(input.Append("tap 1 2", error)) << error;
    EXPECT_TRUE(input.Poll().pointers.empty()) << "the wait plays out first";
    EXPECT_EQ(input.Poll().pointers.at(0).kind, Kind::Down);
    EXPECT_EQ(input.Poll().pointers.at(0).kind, Kind::Up);
    EXPECT_TRUE(input.Finished());
    // Idle frames polled meanwhile are behind us: the next command starts now.
    input.Poll();
    input.Poll();
    // The new key press has to appear in the very next poll. If the two idle polls had moved the
    // read position past the end of the queue, it would be delayed or lost.
    ASSERT_TRUE(input.Append("key A", error));
    EXPECT_EQ(input.Poll().keys.at(0).key, "A");
    // The key's release is still waiting in the following frame.
    EXPECT_FALSE(input.Finished());
    // A bad line queues nothing and says why.
    const std::int64_t before = input.FrameCount();
    EXPECT_FALSE(input.Append("hold 1 2", error));
    EXPECT_EQ(error, "'hold' takes 3 arguments, got 2");
    EXPECT_EQ(input.FrameCount(), before);
    // A line with only a comment succeeds without queueing anything, unlike the bad line above,
    // which fails and leaves the count alone.
    EXPECT_TRUE(input.Append("  # only a comment", error));
    EXPECT_EQ(input.FrameCount(), before);
}

TEST(ScriptedInput, HoldIsATapHeldForItsSeconds) {
    ScriptedInput held = Loaded("hold 5 5 0.3");
    ScriptedInput tap = Loaded("tap 5 5 0.3");
    const auto a = Play(held), b = Play(tap);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].pointers.size(), b[i].pointers.size());
    EXPECT_EQ(a[3].pointers.at(0).kind, Kind::Up);
}

// There is no text input in the engine yet: typed text is kept, in order, with its frame.
TEST(ScriptedInput, TextIsTheWholeRestOfTheLine) {
    // Exactly one space after the command is removed, so a second one belongs to the text, and "#"
    // does not start a comment here. Each text takes one frame: the first is frame 0, the two
    // waiting frames are 1 and 2, and the others are 3 and 4, five in all.
    ScriptedInput input = Loaded("text ciao # mondo\nframes 2\ntext  two spaces\ntext\n");
    ASSERT_EQ(input.Typed().size(), 3u);
    EXPECT_EQ(input.Typed()[0].text, "ciao # mondo");
    EXPECT_EQ(input.Typed()[0].frame, 0);
    EXPECT_EQ(input.Typed()[1].text, " two spaces");
    EXPECT_EQ(input.Typed()[1].frame, 3);
    EXPECT_EQ(input.Typed()[2].text, "");
    EXPECT_EQ(input.FrameCount(), 5);
}

}  // namespace
}  // namespace zt::platform
