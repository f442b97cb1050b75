/*
 * Checks tween playback against hand-computed values at a fixed step of 0.1 seconds per frame. A
 * tween is created through the manager, configured by chained calls, and then advanced by Frame,
 * whose first pass shows the start value; a duration of d seconds therefore takes d / 0.1 + 1
 * frames. Finished or killed tweens are removed by the manager, so tests that look at one
 * afterwards hold a Handle instead of the reference. Sequences own the tweens appended to them and
 * place them on a single timeline. Later tests cover time scale, rewinding, refusals, nesting and
 * reduced motion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EngineTestSupport.hpp"
#include "base/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/TweenManager.hpp"

using namespace zt;
using namespace zt::engine;

namespace {

class TweenFixture : public ::testing::Test {
protected:
    // Expected values throughout depend on this step; changing it shifts them all.
    void Frame() { loop.Frame(0.1f); }
    float X() const { return node->GetTransform().position.x; }

    // Declaration order matters: tweens and node are both initialised from loop.
    EngineLoop loop;
    TweenManager& tweens = loop.Tweens();
    Node* node = &loop.Scenes().CreateScene("S").CreateNode("n");
};

}  // namespace

TEST_F(TweenFixture, FirstFrameIsTheStartAndTheEndComesAfterTheDuration) {
    int completed = 0;
    tweens.Move(*node, {1, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    std::vector<float> xs;
    for (int i = 0; i < 12; ++i) {
        Frame();
        xs.push_back(X());
    }
    // Frame i shows time i * 0.1, starting at 0. The twelfth frame lies past the end and is there
    // to show that completion does not fire again.
    for (int i = 0; i < 11; ++i)
        EXPECT_NEAR(xs[static_cast<std::size_t>(i)], 0.1f * static_cast<float>(i), 1e-5f) << i;
    // Compared exactly, because the final frame has to land on the target itself and not on a sum
    // of rounded steps.
    EXPECT_EQ(xs[10], 1.0f);  // exact end value
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, DelayDefersTheStartValueToo) {
    auto& t = tweens.Move(*node, {2, 0, 0}, 0.4f);
    t.SetDelay(0.3f);
    Frame();
    Frame();
    node->GetTransform().position.x = 1;  // moved by someone else during the delay
    Frame();
    // The first frame counts as time 0, so a 0.3 second delay ends on the fourth. The tween reads
    // its start value only now; from 1 to 2 over 0.4 seconds gives 0.25 per frame.
    Frame();  // delay over: starts from x = 1
    EXPECT_EQ(X(), 1.0f);
    Frame();
    EXPECT_NEAR(X(), 1.25f, 1e-5f);
    // Passes 1.5 and 1.75 and reaches 2.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(X(), 2.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, LoopKinds) {
    struct Case {
        LoopType type;
        std::vector<float> xs;
    };
    // A pass takes two frames, so three passes end on the seventh; the eighth checks that the
    // value holds. Where passes meet, the frame shows the end of the earlier one: Restart reads 1
    // and then 0.5, without a frame at 0. Incremental begins each pass where the last ended and so
    // reaches 3.
    const Case cases[] = {
        {LoopType::Restart, {0, 0.5f, 1, 0.5f, 1, 0.5f, 1, 1}},
        {LoopType::Yoyo, {0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 1}},
        {LoopType::Incremental, {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3}},
    };
    for (const Case& c : cases) {
        // Each tween starts from the node's current position, so the previous case's end value
        // must be cleared.
        node->GetTransform().position = {};
        int completed = 0;
        tweens.Move(*node, {1, 0, 0}, 0.2f).SetLoops(3, c.type).OnComplete([&] { ++completed; });
        std::vector<float> xs;
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            Frame();
            xs.push_back(X());
        }
        for (std::size_t i = 0; i < xs.size(); ++i) {
            EXPECT_NEAR(xs[i], c.xs[i], 1e-5f) << static_cast<int>(c.type) << " frame " << i;
        }
        // Completion belongs to the whole run of loops, not to each pass.
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenFixture, EndlessLoopsRunUntilKilled) {
    int completed = 0, killed = 0;
    auto& t = tweens.Move(*node, {1, 0, 0}, 0.2f);
    // A loop count of -1 means no end. The hundred frames below cover about fifty passes without a
    // completion.
    t.SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    // t dangles once the killed tween is removed, while the handle can still be asked and turns
    // false.
    const Handle<Tween> h = t.GetHandle();
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_TRUE(h->IsPlaying());
    h->Kill();
    Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenFixture, KillWithCompleteJumpsToTheEnd) {
    int completed = 0;
    auto& a = tweens.Move(*node, {4, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Frame();
    Frame();
    // Kill(true) applies the end value and runs the completion callback inside the call, so no
    // frame is needed before the checks.
    a.Kill(true);
    EXPECT_EQ(X(), 4.0f);
    EXPECT_EQ(completed, 1);
    auto& b = tweens.Move(*node, {0, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Frame();
    Frame();
    b.Kill(false);
    Frame();
    // The second tween runs from 4 to 0: its first frame shows 4 and its second 3.6. A plain kill
    // leaves the value there and does not call OnComplete.
    EXPECT_NEAR(X(), 3.6f, 1e-5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, LinkedTweenDiesWithItsNodeWithoutCompleting) {
    int completed = 0, killed = 0;
    tweens.Move(*node, {1, 0, 0}, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    tweens.Rotate(*node, {0, 360, 0}, 1.0f);
    Frame();
    Frame();
    node->Destroy();
    Frame();  // destroyed at the end of this frame
    // The node went at the end of that frame, after the tweens had already run, so both are still
    // counted.
    EXPECT_EQ(tweens.ActiveCount(), 2u);
    Frame();  // the tweens see their node gone and die before touching it
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_EQ(completed, 0);
    // Just the move carries an OnKill callback; the rotation was killed as well but reports to
    // nobody.
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenFixture, SequencePlacesTweensAndCallbacksOnOneTimeline) {
    std::vector<std::string> log;
    Sequence& s = tweens.CreateSequence();
    // Append starts at the current end of the sequence, Join at the start of the tween appended
    // before it, and Insert at a given time without moving the end. The interval starts at 0.4
    // because the joined scale outlasts the move.
    s.Append(tweens.Move(*node, {1, 0, 0}, 0.2f))              // 0.0 - 0.2
        .Join(tweens.Scale(*node, 2.0f, 0.4f))                 // 0.0 - 0.4
        .AppendInterval(0.1f)                                  // 0.4 - 0.5
        .AppendCallback([&] { log.push_back("at 0.5"); })      // 0.5
        .Append(tweens.Move(*node, {3, 0, 0}, 0.2f))           // 0.5 - 0.7
        .Insert(0.1f, tweens.Rotate(*node, {0, 90, 0}, 0.2f))  // 0.1 - 0.3
        .InsertCallback(0.25f, [&] { log.push_back("at 0.25"); });
    s.OnComplete([&] { log.push_back("done"); });
    // Four tweens and two callbacks; the interval shifts later items but is not an item.
    EXPECT_EQ(s.ItemCount(), 6u);
    EXPECT_NEAR(s.Duration(), 0.7f, 1e-6f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // the parts belong to the sequence

    // The callbacks field holds the log size expected after that frame, so the final OnComplete
    // entry counts too.
    struct Expect {
        float x, scale, yaw;
        std::size_t callbacks;
    };
    // Each part is sampled on its own span. At t 0.2 the scale is halfway through 0.0 - 0.4,
    // giving 1.5, and the yaw is halfway through 0.1 - 0.3, giving 45. A callback fires on the
    // first frame that reaches or passes its time, so 0.25 shows up at 0.3.
    const Expect frames[] = {
        {0, 1, 0, 0},         // t 0.0
        {0.5f, 1.25f, 0, 0},  // t 0.1
        {1, 1.5f, 45, 0},     // t 0.2
        {1, 1.75f, 90, 1},    // t 0.3: passed 0.25
        {1, 2, 90, 1},        // t 0.4
        {1, 2, 90, 2},        // t 0.5: the callback; the second move starts from x = 1
        {2, 2, 90, 2},        // t 0.6
        {3, 2, 90, 3},        // t 0.7: done
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        Frame();
        const Transform& tr = node->GetTransform();
        EXPECT_NEAR(tr.position.x, frames[i].x, 1e-4f) << i;
        EXPECT_NEAR(tr.scale.x, frames[i].scale, 1e-4f) << i;
        EXPECT_NEAR(tr.eulerAngles.y, frames[i].yaw, 1e-3f) << i;
        EXPECT_EQ(log.size(), frames[i].callbacks) << i;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.25", "at 0.5", "done"}));
    Frame();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, LoopingSequencesReplayCallbacksAndResetTheirParts) {
    struct Case {
        LoopType type;
        std::vector<float> xs;
        std::vector<std::string> log;
    };
    // Two passes of 0.2 seconds need five frames. Restart replays the timeline, so both callbacks
    // run twice and the move goes from 0 to 1 again. Yoyo plays the second pass backwards and
    // meets "start" once more at time 0.
    const Case cases[] = {
        {LoopType::Restart, {0, 0.5f, 1, 0.5f, 1}, {"start", "end", "start", "end"}},
        // The turn at the end is not a crossing: "end" happens once.
        {LoopType::Yoyo, {0, 0.5f, 1, 0.5f, 0}, {"start", "end", "start"}},
    };
    for (const Case& c : cases) {
        node->GetTransform().position = {};
        // The callbacks hold references to this local, so the sequence must be gone before the
        // iteration ends, which the ActiveCount check at the bottom confirms.
        std::vector<std::string> log;
        Sequence& s = tweens.CreateSequence();
        s.AppendCallback([&] { log.push_back("start"); })
            .Append(tweens.Move(*node, {1, 0, 0}, 0.2f))
            .AppendCallback([&] { log.push_back("end"); });
        s.SetLoops(2, c.type);
        std::vector<float> xs;
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            Frame();
            xs.push_back(X());
        }
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-5f) << i;
        EXPECT_EQ(log, c.log) << static_cast<int>(c.type);
        Frame();
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(TweenFixture, SequenceDiesWithAnyLinkedNodeAndSkipsItsCallbacks) {
    Node& other = loop.Scenes().ActiveScene()->CreateNode("other");
    bool called = false;
    Sequence& s = tweens.CreateSequence();
    s.Append(tweens.Move(*node, {1, 0, 0}, 0.2f))
        .Append(tweens.Move(other, {1, 0, 0}, 0.2f))
        .AppendCallback([&] { called = true; });
    Frame();
    Frame();
    // The running move belongs to the surviving node, yet losing other ends the whole sequence.
    // The callback would be due at 0.4 seconds, which the six frames below go well past.
    other.Destroy();
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, TimeScaleZeroFreezesScaledTweensOnly) {
    Node& ui = loop.Scenes().ActiveScene()->CreateNode("ui");
    tweens.Move(*node, {1, 0, 0}, 0.5f);
    tweens.Move(ui, {1, 0, 0}, 0.5f).SetUnscaledTime();
    loop.GetTime().SetTimeScale(0);
    // Six frames are the start plus five steps, exactly enough for the unscaled tween to finish,
    // while the scaled one stays at time 0.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(ui.GetTransform().position.x, 1.0f);
}

TEST_F(TweenFixture, RelativeFromAndSpeedBased) {
    node->GetTransform().position = {1, 0, 0};
    // Relative makes the target an offset from the start: 1 + 2 = 3.
    tweens.Move(*node, {2, 0, 0}, 0.2f).SetRelative();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(X(), 3.0f);

    float alpha = 1;
    // From gives the start value explicitly and writes it through the setter at once; the tween
    // then runs from 0 to its target of 1.
    tweens.Float([&] { return alpha; }, [&](const float& v) { alpha = v; }, 1.0f, 0.2f).From(0.0f);
    EXPECT_EQ(alpha, 0.0f);  // shown at once
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(alpha, 1.0f);

    auto& fast = tweens.Move(*node, {3, 4, 0}, 10.0f);  // 4 units at 10 units a second
    // The third argument is now read as a speed, and the duration follows from the distance: 4 /
    // 10 = 0.4 seconds.
    fast.SetSpeedBased();
    const Handle<Tween> h = fast.GetHandle();
    for (int i = 0; i < 4; ++i) Frame();
    // Four frames reach 0.3 seconds, so the tween still exists. The fifth completes it, and it is
    // removed.
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->Duration(), 0.4f, 1e-6f);
    Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(node->GetTransform().position.y, 4.0f);
}

TEST_F(TweenFixture, KillTweensOfReachesSequencesToo) {
    tweens.Scale(*node, 2.0f, 1.0f);
    Sequence& s = tweens.CreateSequence();
    s.Append(tweens.Scale(*node, 0.5f, 0.2f)).Append(tweens.Scale(*node, 1.0f, 0.2f));
    Node& other = loop.Scenes().ActiveScene()->CreateNode("other");
    tweens.Move(other, {1, 0, 0}, 1.0f);
    EXPECT_TRUE(tweens.IsTweening(*node));
    // The sequence counts as one although two of its parts scale the node, so with the single
    // scale tween the result is 2. The effect is immediate: IsTweening is false without a frame in
    // between.
    EXPECT_EQ(tweens.KillTweensOf(*node), 2u);
    EXPECT_FALSE(tweens.IsTweening(*node));
    EXPECT_TRUE(tweens.IsTweening(other));
}

TEST_F(TweenFixture, RestartRewindAndPlayBackwards) {
    int completed = 0, rewound = 0;
    auto& t = tweens.Move(*node, {1, 0, 0}, 0.2f);
    // Without auto-kill the tween survives completion, which is what keeps the reference t valid
    // for the rest of the test.
    t.SetAutoKill(false).OnComplete([&] { ++completed; }).OnRewind([&] { ++rewound; });
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsActive());  // kept alive
    t.PlayBackwards();
    // Playing backwards continues from the end without a frame that repeats it: 1 goes to 0.5 and
    // then to 0, where OnRewind fires and the tween stops.
    Frame();
    EXPECT_NEAR(X(), 0.5f, 1e-5f);
    Frame();
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(rewound, 1);
    EXPECT_FALSE(t.IsPlaying());
    // Restart plays from the beginning, including the frame that shows the start value, so it
    // takes three frames again and completes a second time.
    t.Restart();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(completed, 2);
    // Goto applies the value at that time directly and leaves the tween paused; 0.1 of 0.2 seconds
    // is halfway.
    t.Goto(0.1f);
    EXPECT_NEAR(X(), 0.5f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());
    // Jumps to the start without a frame and without counting as a completion.
    t.Rewind();
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(completed, 2);
    t.Kill();
}

TEST_F(TweenFixture, PunchSwingsAndReturnsExactlyToTheStart) {
    node->GetTransform().scale = {1, 1, 1};
    tweens.PunchScale(*node, {0.5f, 0.5f, 0}, 0.5f, 4, 0.5f);
    float maxSeen = 1;
    // Eight frames outlast the 0.5 second punch, so the last check sees the value after it has
    // ended. The peak is tracked per frame because the swing has died out by then.
    for (int i = 0; i < 8; ++i) {
        Frame();
        maxSeen = std::max(maxSeen, node->GetTransform().scale.x);
    }
    EXPECT_GT(maxSeen, 1.1f);
    // Exact equality: any leftover would build up in the scale over repeated punches.
    EXPECT_EQ(node->GetTransform().scale, (Vec3{1, 1, 1}));
}

TEST_F(TweenFixture, ColoursTweenChannelByChannel) {
    Color c = Color::Rgb(0, 0, 0);
    tweens.To<Color>([&] { return c; }, [&](const Color& v) { c = v; }, Color::Rgb(200, 100, 0),
                     0.2f);
    Frame();
    Frame();
    // The second frame is halfway through 0.2 seconds, so each channel has half of its target.
    EXPECT_EQ(c, Color::Rgb(100, 50, 0));
    Frame();
    EXPECT_EQ(c, Color::Rgb(200, 100, 0));
}

TEST_F(TweenFixture, StartedOrNestedTweensCannotJoinASequence) {
    std::vector<std::string> lines;
    zt::ScopedLogSink sink([&](zt::LogLevel, std::string_view m) { lines.emplace_back(m); });
    auto& running = tweens.Move(*node, {1, 0, 0}, 1.0f);
    // Lets the tween start; from here on a sequence can no longer take it in.
    Frame();
    Sequence& s = tweens.CreateSequence();
    s.Append(running);
    // A sequence cannot contain itself. Both refusals log a line and add no item, and the refused
    // tween keeps playing on its own.
    s.Append(s);
    EXPECT_EQ(s.ItemCount(), 0u);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_TRUE(running.IsPlaying());
}

TEST_F(TweenFixture, CompletionMayStartTheNextTweenAndSequencesNest) {
    // A chain built from completion callbacks: a tween made during the tween pass
    // shows its start on the next frame.
    tweens.Move(*node, {1, 0, 0}, 0.2f).OnComplete([this] { tweens.Move(*node, {0, 0, 0}, 0.2f); });
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(X(), 1.0f);
    // The first tween finished in this frame and its callback has already created the next one,
    // which is the one counted.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(X(), 0.0f);

    int inner = 0;
    Sequence& outer = tweens.CreateSequence();
    Sequence& part = tweens.CreateSequence();
    part.Append(tweens.Move(*node, {2, 0, 0}, 0.2f)).AppendCallback([&] { ++inner; });
    part.SetLoops(2);
    outer.AppendInterval(0.1f).Append(part);
    // If this were accepted, inner would end above 100 instead of at 2.
    part.AppendCallback([&] { inner += 100; });  // refused: it is nested now
    // The interval of 0.1 plus two passes of 0.2. The nested callback runs once per pass, hence
    // inner is 2.
    EXPECT_NEAR(outer.Duration(), 0.5f, 1e-6f);
    for (int i = 0; i < 7; ++i) Frame();
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(X(), 2.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, KillingASequenceFromItsOwnCallbackStopsIt) {
    int after = 0;
    Sequence& s = tweens.CreateSequence();
    const Handle<Tween> h = s.GetHandle();
    // Captures a copy of the handle, which reads null if the sequence is gone, so the callback
    // needs no live reference.
    s.AppendCallback([h] {
        if (Tween* t = h.Get()) t->Kill();
    });
    s.AppendCallback([&] { ++after; });  // at the same time, after the kill
    s.Append(tweens.Move(*node, {1, 0, 0}, 0.2f));
    // Enough frames for the move to have reached 1 if the sequence had carried on after the kill.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_FALSE(h);
}

// Reduce motion: whatever plays lands at its end on the first frame it sees, and
// every completion still runs (sequences and their callbacks, endless loops).
TEST_F(TweenFixture, ReduceMotionCompletesOnTheFirstFrameWithEveryCallback) {
    loop.GetTime().SetReduceMotion(true);
    std::vector<std::string> told;
    // The delay is skipped as well as the duration; otherwise the move would not start within the
    // single frame below.
    tweens.Move(*node, {3, 0, 0}, 2.0f).SetDelay(1.0f).OnComplete([&] { told.push_back("move"); });
    Node& other = loop.Scenes().CreateScene("T").CreateNode("other");
    Sequence& s = tweens.CreateSequence();
    s.Append(tweens.Scale(other, 2.0f, 1.0f));
    s.AppendCallback([&] { told.push_back("midway"); });
    s.Append(tweens.Rotate(other, {0, 90, 0}, 1.0f));
    s.OnComplete([&] { told.push_back("sequence"); });
    // A loop without end never completes in normal playback, but here it must finish, or code
    // waiting for its completion would be stuck.
    tweens.Float([] { return 0.0f; }, [](const float&) {}, 1.0f, 0.5f).SetLoops(-1).OnComplete([&] {
        told.push_back("endless");
    });
    Frame();
    EXPECT_EQ(X(), 3.0f);
    EXPECT_EQ(other.GetTransform().scale.x, 2.0f);
    EXPECT_EQ(other.GetTransform().eulerAngles.y, 90.0f);
    // Tweens complete in the order they were created, and the sequence runs its inner callback
    // before its own completion.
    EXPECT_EQ(told, (std::vector<std::string>{"move", "midway", "sequence", "endless"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // Back on, tweens play over their time again.
    loop.GetTime().SetReduceMotion(false);
    tweens.Move(*node, {4, 0, 0}, 1.0f);
    Frame();
    Frame();
    // From 3 to 4 over one second: the first frame shows 3 and the second 3.1.
    EXPECT_NEAR(X(), 3.1f, 1e-5f);
}
