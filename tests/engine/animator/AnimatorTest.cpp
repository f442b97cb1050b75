/*
 * Drives the Animator state machine step by step with fixed time steps and checks where it stands
 * after each. Most tests start from one small three-state description, alter it by index, then set
 * parameters and call Update, since parameter changes take effect there. The figures rest on one
 * order inside an update: transitions are judged on the time reached so far, and then the current
 * state advances. Behaviours and event subscribers write to a local log, which makes the order of
 * callbacks visible.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "base/Log.hpp"
#include "engine/Animator.hpp"
#include "engine/AnimatorController.hpp"

using namespace zt::engine;

namespace {

using Log = std::vector<std::string>;

// The threshold of 0 has no part in a trigger condition; it merely fills the third field.
AnimatorTransitionDesc OnTrigger(std::string from, std::string to, std::string trigger) {
    AnimatorTransitionDesc t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = {{std::move(trigger), AnimatorConditionMode::If, 0}};
    return t;
}

// Has no condition, so time alone decides. The exit time is measured in clip lengths, not seconds:
// 1 is the end of the clip, and 1.75 on a 2 s loop is 3.5 s.
AnimatorTransitionDesc AtExit(std::string from, std::string to, float exitTime = 1) {
    AnimatorTransitionDesc t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// Idle --Go--> Play (0.5 s clip) --end--> Done; Done --Back--> Idle.
AnimatorDescription Simple(bool loopPlay = false) {
    AnimatorDescription d;
    d.name = "Simple";
    // No transition below uses Armed, Count or Speed; they are there for tests that put their own
    // conditions on a transition.
    d.parameters = {{"Go", AnimatorParameterType::Trigger},
                    {"Back", AnimatorParameterType::Trigger},
                    {"Armed", AnimatorParameterType::Bool},
                    {"Count", AnimatorParameterType::Int},
                    {"Speed", AnimatorParameterType::Float}};
    AnimatorLayerDesc layer;
    layer.states = {
        {"Idle", 0, false, 1, {}}, {"Play", 0.5f, loopPlay, 1, {}}, {"Done", 0, false, 1, {}}};
    // Tests address these by position: 0 is Idle to Play, 1 is Play to Done, 2 is Done to Idle. In
    // the same way states[1] is Play, so reordering either list changes what those tests alter.
    layer.transitions = {OnTrigger("Idle", "Play", "Go"), AtExit("Play", "Done"),
                         OnTrigger("Done", "Idle", "Back")};
    d.layers.push_back(layer);
    return d;
}

// Writes each callback to a log it borrows, as in "idle.enter@Idle", so calls of several
// behaviours can be compared as one sequence. The visit count shows whether the same object is
// kept between visits to its state.
class Tracer : public StateBehaviour {
public:
    Tracer(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    int visits = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
        ++visits;
        log_->push_back(name_ + ".enter@" + std::string(info.name));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override {
        log_->push_back(name_ + ".update");
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override {
        log_->push_back(name_ + ".exit");
    }

private:
    Log* log_;
    std::string name_;
};

}  // namespace

TEST(Animator, TriggerTakesTheTransitionAndIsConsumed) {
    Animator a(Simple());
    a.Update(0.1f);
    EXPECT_TRUE(a.IsInState("Idle"));
    a.SetTrigger("Go");
    EXPECT_TRUE(a.IsTriggerSet("Go"));
    // One update takes the transition, uses up the trigger and already advances Play to 0.2 of its
    // clip.
    a.Update(0.1f);
    EXPECT_TRUE(a.IsInState("Play"));
    EXPECT_FALSE(a.IsTriggerSet("Go"));
    // A trigger no transition wants stays pending until one does.
    a.SetTrigger("Back");
    // Four updates bring Play from 0.2 to 1.0 and the fifth moves to Done. Back is already pending
    // by then, yet it waits for the next update: the two transitions are not chained in one.
    for (int i = 0; i < 5; ++i) a.Update(0.1f);
    EXPECT_TRUE(a.IsInState("Done"));
    a.Update(0.1f);
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_FALSE(a.IsTriggerSet("Back"));
    // ResetTrigger clears a pending one.
    a.SetTrigger("Go");
    a.ResetTrigger("Go");
    a.Update(0.1f);
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_EQ(Animator::StringToHash("Go"), AnimatorHash("Go"));
    // The hashed name must work like the text form, here on a trigger set anew after the reset.
    a.SetTrigger(Animator::StringToHash("Go"));
    a.Update(0.1f);
    EXPECT_TRUE(a.IsInState("Play"));
}

TEST(Animator, ClipReachesExactlyOneAtItsEndAndHoldsItForAFrame) {
    struct Case {
        float dt;
        // Counts the update that enters Play as the first, because that one already advances the
        // clip.
        int framesToEnd;
    };
    // 0.5 s clip: at dt 0.1 five advances; at 1/30 fifteen; at 1/60 thirty.
    const Case cases[] = {{0.1f, 5}, {1.0f / 30, 15}, {1.0f / 60, 30}, {0.3f, 2}};
    for (const Case& c : cases) {
        Animator a(Simple());
        a.SetTrigger("Go");
        a.Update(c.dt);  // enters Play and advances it by one step
        int frames = 1;
        // The cap turns a clip that never gets to its end into a failed check and not an endless
        // loop.
        while (a.GetCurrentStateInfo().normalizedTime < 1.0f && frames < 100) {
            a.Update(c.dt);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToEnd) << c.dt;
        // Exact on purpose. A step of 0.3 gives 0.6 and would then give 1.2, but the time must
        // stop at 1 so that one frame shows the clip's end. For the small steps, rounding in the
        // sum must not leave it just short.
        EXPECT_EQ(a.GetCurrentStateInfo().normalizedTime, 1.0f) << c.dt;
        EXPECT_TRUE(a.IsInState("Play"));
        a.Update(c.dt);  // the exit-time transition is taken on the next update
        EXPECT_TRUE(a.IsInState("Done")) << c.dt;
    }
}

TEST(Animator, JumpingToTheEndShowsTheClipsEndAtOnceAndFiresItsEvents) {
    AnimatorDescription d = Simple();
    // One event lies inside the stretch that is skipped and one at its end; the jump must still
    // deliver both, in order.
    d.layers[0].states[1].events = {{0.5f, "Half"}, {1.0f, "End"}};
    Animator a(d);
    std::vector<std::string> events;
    zt::engine::Connection c =
        a.clipEvent.Subscribe([&](const std::string& e) { events.push_back(e); });
    a.SetTrigger("Go");
    // The second argument asks for the jump. By time alone, 0.01 s would move the 0.5 s clip only
    // to 0.02.
    a.Update(0.01f, true);
    EXPECT_TRUE(a.IsInState("Play"));
    EXPECT_EQ(a.GetCurrentStateInfo().normalizedTime, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Half", "End"}));
    // The jump does not skip the frame that shows the end: leaving Play still takes an update of
    // its own.
    a.Update(0.01f, true);
    EXPECT_TRUE(a.IsInState("Done"));

    // A looping clip is not motion to skip: it runs on its time.
    Animator looping(Simple(true));
    looping.SetTrigger("Go");
    looping.Update(0.1f, true);
    EXPECT_NEAR(looping.GetCurrentStateInfo().normalizedTime, 0.2f, 1e-5);
}

TEST(Animator, FinishedClipKeepsCountingPastOneAndLoopsCountPlays) {
    AnimatorDescription d = Simple(true);
    // Removing the entry shifts the later ones, so Done to Idle is now at index 1.
    d.layers[0].transitions.erase(d.layers[0].transitions.begin() + 1);  // Play never ends
    Animator a(d);
    a.SetTrigger("Go");
    for (int i = 0; i < 13; ++i) a.Update(0.1f);
    // 1.3 s of a 0.5 s loop is 2.6: two full plays and 0.6 of a third. The tolerance allows for
    // rounding over 13 additions.
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 2.6f, 1e-4);
    EXPECT_TRUE(a.GetCurrentStateInfo().loop);

    AnimatorDescription once = Simple(false);
    once.layers[0].transitions.erase(once.layers[0].transitions.begin() + 1);
    Animator b(once);
    b.SetTrigger("Go");
    // Five updates reach 1.0; with no transition to take, the other three carry the time beyond it
    // although the clip does not loop.
    for (int i = 0; i < 8; ++i) b.Update(0.1f);
    EXPECT_GT(b.GetCurrentStateInfo().normalizedTime, 1.0f);
}

TEST(Animator, LoopingExitTimeOffersItselfOncePerLoop) {
    AnimatorDescription d = Simple(true);
    d.layers[0].transitions[1] = AtExit("Play", "Done", 0.5f);
    // Now both must hold: the time has crossed 0.5 and Armed is true.
    d.layers[0].transitions[1].conditions = {{"Armed", AnimatorConditionMode::If, 0}};
    Animator a(d);
    a.SetTrigger("Go");
    a.Update(0.1f);  // Play at 0.2
    a.Update(0.1f);  // 0.4
    a.SetBool("Armed", true);
    // Armed is already true here, but the test for leaving comes before the step is added and
    // still sees 0.4.
    a.Update(0.1f);  // 0.4 has not crossed 0.5 yet; advances to 0.6
    EXPECT_TRUE(a.IsInState("Play"));
    a.Update(0.1f);  // crossed 0.5 during the last advance: taken
    EXPECT_TRUE(a.IsInState("Done"));
}

TEST(Animator, ConditionsOnBoolsIntsAndFloats) {
    struct Case {
        const char* parameter;
        AnimatorConditionMode mode;
        float threshold;
        int setInt;
        float setFloat;
        bool setBool;
        bool taken;
    };
    // Greater is strict, as 3 against a threshold of 3 is not taken. Each row fills all three
    // values, but only the one named by its parameter matters.
    const Case cases[] = {
        {"Armed", AnimatorConditionMode::If, 0, 0, 0, true, true},
        {"Armed", AnimatorConditionMode::If, 0, 0, 0, false, false},
        {"Armed", AnimatorConditionMode::IfNot, 0, 0, 0, false, true},
        {"Count", AnimatorConditionMode::Greater, 2, 3, 0, false, true},
        {"Count", AnimatorConditionMode::Greater, 3, 3, 0, false, false},
        {"Count", AnimatorConditionMode::Less, 3, 2, 0, false, true},
        {"Count", AnimatorConditionMode::Equals, 4, 4, 0, false, true},
        {"Count", AnimatorConditionMode::NotEqual, 4, 4, 0, false, false},
        {"Speed", AnimatorConditionMode::Greater, 0.5f, 0, 0.75f, false, true},
        {"Speed", AnimatorConditionMode::Less, 0.5f, 0, 0.75f, false, false},
    };
    for (const Case& c : cases) {
        AnimatorDescription d = Simple();
        // Replaces the Go condition on Idle to Play, so no trigger is needed and a single update
        // shows whether the new condition holds.
        d.layers[0].transitions[0].conditions = {{c.parameter, c.mode, c.threshold}};
        Animator a(d);
        a.SetBool("Armed", c.setBool);
        a.SetInteger("Count", c.setInt);
        a.SetFloat("Speed", c.setFloat);
        a.Update(0.1f);
        EXPECT_EQ(a.IsInState("Play"), c.taken) << c.parameter << " " << static_cast<int>(c.mode);
    }
}

TEST(Animator, AnyStateTransitionsComeFirstAndMayRefuseSelf) {
    AnimatorDescription d = Simple();
    AnimatorTransitionDesc any;
    // The from field is left unset, as the transition belongs to no one state.
    any.to = "Idle";
    any.conditions = {{"Back", AnimatorConditionMode::If, 0}};
    any.canTransitionToSelf = false;
    d.layers[0].anyStateTransitions = {any};
    Animator a(d);
    Log log;
    a.AddBehaviour<Tracer>("Idle", &log, "idle");
    a.SetTrigger("Back");
    // A refused transition must not use up its trigger, or Back would be lost without having any
    // effect.
    a.Update(0.1f);  // in Idle already: refused, trigger stays
    EXPECT_TRUE(a.IsTriggerSet("Back"));
    a.ResetTrigger("Back");
    a.SetTrigger("Go");
    a.Update(0.1f);
    ASSERT_TRUE(a.IsInState("Play"));
    a.SetTrigger("Back");
    a.Update(0.1f);  // from Play via any state
    EXPECT_TRUE(a.IsInState("Idle"));
    // One visit is the default entry and one the return from Play. Had the self-transition gone
    // through, there would be three.
    EXPECT_EQ(a.GetBehaviour<Tracer>()->visits, 2);
}

TEST(Animator, BehavioursAreToldEnterUpdateExitInOrderAndKeepTheirFields) {
    Animator a(Simple());
    Log log;
    auto& idle = a.AddBehaviour<Tracer>("Idle", &log, "idle");
    a.AddBehaviour<Tracer>("Play", &log, "play");
    a.Update(0.1f);
    a.SetTrigger("Go");
    a.Update(0.1f);
    // Play is at 0.2 already, so four of these updates advance it to 1.0 and the fifth leaves for
    // Done, which has no behaviour and adds nothing to the log.
    for (int i = 0; i < 5; ++i) a.Update(0.1f);
    a.SetTrigger("Back");
    a.Update(0.1f);
    // A state that is left gets its exit call without an update call in that same step, while the
    // state entered gets enter and update together. Play is thus updated five times: once on entry
    // and four times after.
    EXPECT_EQ(log, (Log{"idle.enter@Idle", "idle.update", "idle.exit", "play.enter@Play",
                        "play.update", "play.update", "play.update", "play.update", "play.update",
                        "play.exit", "idle.enter@Idle", "idle.update"}));
    EXPECT_EQ(idle.visits, 2);
}

TEST(Animator, EnterHookMayFireTheNextTrigger) {
    // A flow state that decides at once where to go next.
    Animator a(Simple());
    // The trigger is set from inside the enter callback, so the transitions must be judged after
    // that callback has run, not before.
    a.AddBehaviour<LambdaStateBehaviour>(
        "Idle", [](Animator& anim, const AnimatorStateInfo&, int) { anim.SetTrigger("Go"); },
        nullptr, nullptr);
    a.Update(0.1f);  // default state entered, trigger set, and taken in the same update
    EXPECT_TRUE(a.IsInState("Play"));
}

TEST(Animator, ClipEventsFireOncePerCrossing) {
    AnimatorDescription d = Simple();
    // The event at 0 has to fire on entry, though no step ever starts below it. The one at 0.5
    // lies between two steps, 0.4 and 0.6, and must be caught by the crossing.
    d.layers[0].states[1].events = {{0.0f, "start"}, {0.5f, "half"}, {1.0f, "end"}};
    Animator a(d);
    Log log;
    a.clipEvent.SubscribeForever([&](const std::string& name) { log.push_back(name); });
    a.SetTrigger("Go");
    // The clip ends on the fifth update and is left on the sixth; the remaining ones show that no
    // event fires again.
    for (int i = 0; i < 8; ++i) a.Update(0.1f);
    EXPECT_EQ(log, (Log{"start", "half", "end"}));
}

TEST(Animator, PlayJumpsAndRebindRestarts) {
    Animator a(Simple());
    Log log;
    a.AddBehaviour<Tracer>("Done", &log, "done");
    a.Update(0.1f);
    // Play acts at once: the enter callback is in the log before any further Update.
    EXPECT_TRUE(a.Play("Done"));
    EXPECT_EQ(log, (Log{"done.enter@Done"}));
    a.SetBool("Armed", true);
    // Puts the default state back without an Update and returns parameters to their defaults, so
    // Armed is false again.
    a.Rebind();
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_FALSE(a.GetBool("Armed"));
    // The failed jump below logs a message; the sink swallows it until the end of the test.
    zt::ScopedLogSink quiet([](zt::LogLevel, std::string_view) {});
    EXPECT_FALSE(a.Play("Nowhere"));
}

TEST(Animator, UnknownParametersAreLoggedNotFatal) {
    Animator a(Simple());
    Log lines;
    zt::ScopedLogSink sink([&](zt::LogLevel, std::string_view m) { lines.emplace_back(m); });
    a.SetTrigger("Nope");
    a.SetBool("Nope", true);
    EXPECT_FALSE(a.GetBool("Nope"));
    // One line for each of the two setters and one for the getter, which falls back to false.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_FALSE(a.HasParameter("Nope"));
    // With a type given, both name and type must match, which is why asking for Armed as a trigger
    // fails.
    EXPECT_TRUE(a.HasParameter("Armed", AnimatorParameterType::Bool));
    EXPECT_FALSE(a.HasParameter("Armed", AnimatorParameterType::Trigger));
}

TEST(Animator, BrokenDescriptionsAreReportedAndTheRestStillRuns) {
    AnimatorDescription d = Simple();
    d.layers[0].transitions.push_back(OnTrigger("Idle", "Missing", "Go"));
    d.layers[0].transitions.push_back(OnTrigger("Idle", "Done", "Unknown"));
    AnimatorTransitionDesc bare;
    bare.from = "Idle";
    bare.to = "Done";
    d.layers[0].transitions.push_back(bare);
    // Repeats a name already defined as a trigger. The first definition has to win, or
    // SetTrigger("Go") below would no longer work.
    d.parameters.push_back({"Go", AnimatorParameterType::Bool});
    zt::ContentErrors errors;
    auto controller = AnimatorController::Compile(d, "simple.json", &errors);
    // One for each fault added above: an unknown target state, an unknown parameter, a transition
    // with neither condition nor exit time, and a repeated parameter name.
    EXPECT_EQ(errors.size(), 4u);
    for (const auto& e : errors) EXPECT_EQ(e.file, "simple.json");
    Animator a(controller);
    a.SetTrigger("Go");
    a.Update(0.1f);
    // The sound Idle to Play transition comes from the same list as the broken ones and must
    // survive them.
    EXPECT_TRUE(a.IsInState("Play"));
}

// A window with nothing to show sleeps; the animator says when it next has work:
// at once after a change, through a clip, at an exit point still ahead, never at rest.
TEST(Animator, SecondsUntilDueFollowsWhatTheNextUpdateWouldDo) {
    // Infinity serves as the answer for "no work ahead", so a caller can take the minimum of
    // several such times without a special case.
    const double never = std::numeric_limits<double>::infinity();
    Animator a(Simple());
    EXPECT_EQ(a.SecondsUntilDue(1), 0) << "not started";
    a.Update(0.1f);
    a.Update(0.1f);
    EXPECT_EQ(a.SecondsUntilDue(1), never) << "at rest in Idle";
    a.SetBool("Armed", false);
    EXPECT_EQ(a.SecondsUntilDue(1), never) << "a value set to what it was changes nothing";
    a.SetTrigger("Go");
    EXPECT_EQ(a.SecondsUntilDue(1), 0);
    a.Update(0.1f);
    a.Update(0.1f);
    // Two updates have brought the clip to 0.4. While it moves, each frame looks different, so the
    // answer is 0 and not the time left to its end.
    EXPECT_EQ(a.SecondsUntilDue(1), 0) << "the 0.5 s clip is under way";
    EXPECT_EQ(a.SecondsUntilDue(0), never) << "on a stopped clock nothing moves";
    // Three of these updates finish the clip and the fourth enters Done; the rest let it settle,
    // since a state just entered may still be due.
    for (int i = 0; i < 6; ++i) a.Update(0.1f);
    a.Update(0.1f);
    EXPECT_TRUE(a.IsInState("Done"));
    EXPECT_EQ(a.SecondsUntilDue(1), never);
}

TEST(Animator, ALoopAtRestIsDueOnlyAtItsExitPoint) {
    AnimatorDescription d;
    d.name = "Rest";
    AnimatorLayerDesc layer;
    layer.states = {{"Breathe", 2.0f, true, 1, {}}, {"Next", 0, false, 1, {}}};
    // An exit time above 1 falls in a later play: the loop runs once in full and leaves three
    // quarters through the second.
    layer.transitions = {AtExit("Breathe", "Next", 1.75f)};
    d.layers.push_back(layer);
    Animator a(d);
    // The first update enters Breathe and also advances it, so the two together make one full
    // second.
    a.Update(0.5f);
    a.Update(0.5f);
    // One second into a two-second loop that leaves at 3.5 s: 2.5 s off, half
    // that at double speed.
    EXPECT_TRUE(a.IsInState("Breathe"));
    EXPECT_NEAR(a.SecondsUntilDue(1), 2.5, 1e-9);
    EXPECT_NEAR(a.SecondsUntilDue(2), 1.25, 1e-9);
}
