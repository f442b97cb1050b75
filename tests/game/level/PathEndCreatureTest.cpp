// The creature at the end of the path on real shipped levels: shown only on a
// first completion, hopping and caught on a two-ended level with the catch's
// fixed timings, fleeing and dissolving on a one-ended one; the row of twenty
// crystal slots and its counter; a catch with no slot; reduce motion; and a
// creature placed after the board exists.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "OrbKit.hpp"
#include "game/debug/ScreenReader.hpp"
#include "game/level/CrystalSlots.hpp"

namespace zt::game {
namespace {

using level_test::Find;
using level_test::kDt;
using level_test::OrbStage;
using level_test::ShippedLevel;
using P = PathEndCreature;

// When each of the creature's events came, seconds after the walk began.
struct Timeline {
    std::map<std::string, std::vector<float>> at;
    float clock = 0;
    void Watch(PathEndCreature& c) {
        auto on = [this](Event<>& e, const char* name) {
            e.SubscribeForever([this, name] { at[name].push_back(clock); });
        };
        on(c.OnPreTeleport, "pre-teleport");
        on(c.OnTeleport, "teleport");
        on(c.OnStopTeleport, "stop-teleport");
        on(c.OnFlee, "flee");
        on(c.OnCatchSequenceFirstPartEnd, "first-part-end");
        on(c.OnCrystalInventoryInsertion, "insertion");
        on(c.OnCatchSequenceEnd, "end");
    }
    int Count(const std::string& name) const {
        const auto it = at.find(name);
        return it == at.end() ? 0 : static_cast<int>(it->second.size());
    }
    float First(const std::string& name) const {
        const auto it = at.find(name);
        return it == at.end() || it->second.empty() ? -1.0f : it->second.front();
    }
};

// Runs frames of `dt`, keeping the timeline's clock, until `done` or 40 s.
template <typename F>
void RunFor(OrbStage& stage, Timeline& t, F done, float dt = kDt) {
    while (!done() && t.clock < 40) {
        stage.device.Update(dt);
        stage.engine.Frame(dt);
        t.clock += dt;
    }
}

// Timings are checked on small frames, so that rounding each step up to a
// whole frame stays well below the steps' lengths.
constexpr float kFine = 1.0f / 60.0f;

TEST(PathEndCreature, ShownOnlyOnALevelNotCompletedBefore) {
    for (const bool twoEnded : {true, false}) {
        const LevelData& level = ShippedLevel(twoEnded);
        OrbStage fresh(level, false);
        EXPECT_TRUE(fresh.creature->IsShown()) << level.id;
        EXPECT_EQ(fresh.creature->WillCatch(), twoEnded) << level.id;

        OrbStage replay(level, true);
        EXPECT_EQ(replay.creature->Phase(), CreaturePhase::Off) << level.id;
        EXPECT_FALSE(replay.creature->IsShown());
        EXPECT_FALSE(replay.creature->WillCatch()) << "nothing to wait for on a replay";
        Timeline t;
        t.Watch(*replay.creature);
        replay.Complete();
        RunFor(replay, t, [&] { return replay.walkEnds > 0; });
        replay.Frames(40);
        EXPECT_TRUE(t.at.empty()) << "no hop, flight or catch on a replay of " << level.id;
        EXPECT_EQ(replay.creature->Slots().Count(), 0);
    }
}

TEST(PathEndCreature, TwoEndedLevelHopsToThePrimaryEndAndIsCaughtWithTheFixedTimings) {
    const LevelData& level = ShippedLevel(true);
    ASSERT_EQ(level.sortOrder, 4) << "two-ended levels are the regions' last ones";
    // The third region completed of twenty.
    OrbStage stage(level, false, CrystalCount{3, 20});
    PathEndCreature& c = *stage.creature;
    const Int2 end1 = Find(level.Tiles(), ETile::PrimaryEnd);
    const Int2 end2 = Find(level.Tiles(), ETile::SecondaryEnd);
    EXPECT_TRUE(c.TwoEnded());
    EXPECT_FALSE(c.OnFirstEnd());
    EXPECT_EQ(c.Cell(), end2) << "it waits at the SecondaryEnd";
    EXPECT_FALSE(c.Catchable());
    c.OrbReached(end2);
    EXPECT_EQ(c.Phase(), CreaturePhase::Idle) << "not catchable before the path is complete";

    Timeline t;
    t.Watch(c);
    std::vector<std::string> counter;
    c.OnCatchSequenceFirstPartEnd.SubscribeForever(
        [&] { counter.push_back(c.Slots().CounterText()); });
    c.OnCrystalInventoryInsertion.SubscribeForever(
        [&] { counter.push_back(c.Slots().CounterText()); });
    float orbAtEnd1 = -1;
    stage.orb->Reached.SubscribeForever([&](Int2 cell) {
        if (cell == end1) orbAtEnd1 = t.clock;
    });
    stage.Complete();
    EXPECT_EQ(t.Count("stop-teleport"), 1);
    EXPECT_TRUE(c.Catchable());

    float maxCover = 0;
    bool hopped = false;
    RunFor(
        stage, t,
        [&] {
            maxCover = std::max(maxCover, c.CoverAlpha());
            hopped = hopped || c.Phase() == CreaturePhase::Hopping;
            return t.Count("end") > 0;
        },
        kFine);
    ASSERT_EQ(t.Count("end"), 1);
    EXPECT_TRUE(hopped);
    EXPECT_EQ(t.Count("pre-teleport"), 1);
    EXPECT_EQ(t.Count("teleport"), 1);
    EXPECT_LT(t.First("teleport"), orbAtEnd1) << "it hopped before the orb came again";
    EXPECT_TRUE(c.OnFirstEnd());
    EXPECT_EQ(c.Cell(), end1);

    // The catch starts when the orb reaches the PrimaryEnd.
    const float s = orbAtEnd1;
    const float tol = 5 * kFine;
    EXPECT_NEAR(t.First("first-part-end") - s, 0.8f + 1.5f + 0.4f + 0.8f, tol)
        << "rise, to the front, cover and row in, pause";
    EXPECT_NEAR(t.First("insertion") - t.First("first-part-end"), 0.8f, tol) << "the flight";
    EXPECT_NEAR(t.First("end") - t.First("insertion"), 1.0f + 0.4f, tol) << "pause, row out";
    EXPECT_NEAR(maxCover, 0.6f, 1e-4f);
    EXPECT_EQ(c.CoverAlpha(), 0) << "the cover clears";

    EXPECT_EQ(counter, (std::vector<std::string>{"2/20", "3/20"}));
    EXPECT_EQ(c.Slots().Count(), 20);
    ASSERT_TRUE(c.TargetSlot().has_value());
    EXPECT_EQ(*c.TargetSlot(), 2);
    EXPECT_EQ(c.Slots().UnlockedCount(), 3);
    EXPECT_TRUE(c.Slots().IsUnlocked(2));
    EXPECT_EQ(c.Phase(), CreaturePhase::Gone);
    EXPECT_FALSE(c.IsShown());
    EXPECT_EQ(t.Count("flee"), 0);
}

TEST(PathEndCreature, OneEndedLevelFleesAndDissolvesAfterTwoSeconds) {
    const LevelData& level = ShippedLevel(false);
    OrbStage stage(level, false);
    PathEndCreature& c = *stage.creature;
    EXPECT_FALSE(c.TwoEnded());
    EXPECT_EQ(c.Cell(), Find(level.Tiles(), ETile::PrimaryEnd));
    Timeline t;
    t.Watch(c);
    stage.Complete();
    RunFor(
        stage, t, [&] { return t.Count("flee") > 0; }, kFine);
    ASSERT_EQ(t.Count("flee"), 1);
    const float fled = t.clock;
    RunFor(
        stage, t, [&] { return c.Dissolve() > 0 || t.clock > fled + 5; }, kFine);
    EXPECT_NEAR(t.clock - fled, 2.0f, 3 * kFine) << "it lingers before fading";
    RunFor(
        stage, t, [&] { return c.Phase() == CreaturePhase::Gone; }, kFine);
    EXPECT_NEAR(t.clock - fled, 2.0f + 0.5f, 3 * kFine);
    EXPECT_FLOAT_EQ(c.Dissolve(), 1.0f);
    EXPECT_EQ(t.Count("pre-teleport") + t.Count("first-part-end") + t.Count("end"), 0);
    EXPECT_EQ(c.Slots().Count(), 0) << "no crystal row for a level with one end";
}

TEST(CrystalSlots, TheRowLeavesTheNewCrystalsSlotLocked) {
    struct Case {
        std::int32_t total, completed;
        std::optional<std::int32_t> place;
        std::int32_t unlocked;
    };
    for (const Case c :
         {Case{20, 3, 2, 2}, Case{20, 1, 0, 0}, Case{20, 20, 19, 19}, Case{20, 0, std::nullopt, 0},
          Case{0, 0, std::nullopt, 0}, Case{0, 3, std::nullopt, 0}}) {
        CrystalSlots slots;
        EXPECT_EQ(slots.SetupExceptLast(c.total, c.completed), c.place)
            << c.completed << "/" << c.total;
        EXPECT_EQ(slots.Count(), c.total);
        EXPECT_EQ(slots.UnlockedCount(), c.unlocked) << c.completed << "/" << c.total;
        if (c.place) {
            EXPECT_FALSE(slots.IsUnlocked(*c.place));
        }
    }
    CrystalSlots slots;
    slots.Setup(20, 5);
    EXPECT_EQ(slots.UnlockedCount(), 5);
    slots.SetCounter(5, 20);
    EXPECT_EQ(slots.CounterText(), "5/20");
    // The row slides in from above the view.
    const engine::Rect view{0, 0, 1080, 1920};
    slots.SetShown(0);
    EXPECT_LT(slots.SlotCentre(19, view).y, 0);
    slots.SetShown(1);
    EXPECT_GT(slots.SlotCentre(0, view).y, 0);
    EXPECT_GT(slots.SlotCentre(10, view).y, slots.SlotCentre(9, view).y) << "two rows of ten";
}

// A two-ended level that is nobody's last (or a count that says no region is
// complete) has no slot: the crystal does not fly, and the sequence still ends.
TEST(PathEndCreature, ACatchWithNoSlotDoesNotFlyAndStillEnds) {
    for (const CrystalCount n : {CrystalCount{0, 20}, CrystalCount{0, 0}}) {
        OrbStage stage(ShippedLevel(true), false, n);
        Timeline t;
        t.Watch(*stage.creature);
        stage.Complete();
        RunFor(stage, t, [&] { return t.Count("end") > 0; });
        EXPECT_EQ(t.Count("end"), 1) << n.completed << "/" << n.total;
        EXPECT_EQ(t.Count("first-part-end"), 1);
        EXPECT_EQ(t.Count("insertion"), 0);
        EXPECT_FALSE(stage.creature->TargetSlot().has_value());
        EXPECT_EQ(stage.creature->Slots().UnlockedCount(), 0);
    }
}

TEST(PathEndCreature, ReduceMotionMakesHopCatchAndFleeShortAndEveryWaitEnds) {
    {
        OrbStage stage(ShippedLevel(true), false);
        stage.engine.GetTime().SetReduceMotion(true);
        Timeline t;
        t.Watch(*stage.creature);
        stage.Complete();
        RunFor(stage, t, [&] { return t.Count("end") > 0; });
        ASSERT_EQ(t.Count("end"), 1);
        EXPECT_EQ(t.Count("teleport"), 1);
        EXPECT_EQ(t.Count("insertion"), 1);
        // Three pauses of at most kReducedHold, and a frame for each step.
        EXPECT_LE(t.First("end") - t.First("teleport"),
                  2 * Orb::kReducedWalk + 3 * P::kReducedHold + 10 * kDt);
        EXPECT_FALSE(stage.creature->NeedsRedraw()) << "nothing bobs once it is over";
    }
    {
        OrbStage stage(ShippedLevel(false), false);
        stage.engine.GetTime().SetReduceMotion(true);
        Timeline t;
        t.Watch(*stage.creature);
        stage.Complete();
        RunFor(stage, t, [&] { return stage.creature->Phase() == CreaturePhase::Gone; });
        EXPECT_LE(t.clock - t.First("flee"), P::kReducedHold + 3 * kDt);
        EXPECT_FALSE(stage.creature->NeedsRedraw());
    }
}

// The creature is placed by the view once its tiles exist, from the stored grid:
// one made late still stands at the right end and is caught; one the view never
// placed does not promise a catch, so the level does not wait for one.
TEST(PathEndCreature, PlacedByTheViewAfterTheBoardExists) {
    const LevelData& level = ShippedLevel(true);
    OrbStage stage(level, true);  // no creature of its own
    stage.Frames(10);
    auto& late = stage.scene->CreateNode("LateCreature").AddComponent<PathEndCreature>();
    late.Setup(false, {}, [] { return CrystalCount{1, 20}; });
    EXPECT_EQ(late.Phase(), CreaturePhase::Unplaced);
    EXPECT_FALSE(late.WillCatch());
    EXPECT_FALSE(late.IsShown());
    late.OrbReached(Find(level.Tiles(), ETile::SecondaryEnd));
    EXPECT_EQ(late.Phase(), CreaturePhase::Unplaced) << "an unplaced creature ignores the orb";

    ASSERT_TRUE(late.Place(stage.board, level.Tiles()));
    EXPECT_EQ(late.Cell(), Find(level.Tiles(), ETile::SecondaryEnd));
    EXPECT_TRUE(late.WillCatch());
    stage.orb->Reached.SubscribeForever([&](Int2 cell) { late.OrbReached(cell); });
    int ends = 0;
    late.OnCatchSequenceEnd.SubscribeForever([&] { ++ends; });
    late.PathCompleted();
    stage.orb->Walk(stage.attempt->SecondaryPath(), stage.attempt->PrimaryPath());
    stage.RunUntil([&] { return ends > 0; });
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(late.TargetSlot(), std::optional<std::int32_t>(0));

    // A grid without a PrimaryEnd has nowhere to put it.
    TileGrid empty(2, 2);
    auto& lost = stage.scene->CreateNode("Lost").AddComponent<PathEndCreature>();
    lost.Setup(false, {}, {});
    EXPECT_FALSE(lost.Place(stage.board, empty));
    EXPECT_EQ(lost.Phase(), CreaturePhase::Off);
    EXPECT_FALSE(lost.WillCatch());
}

// The driver waits for a hop and the catch, not for the idle bobbing, and reads
// the counter while the row is shown.
TEST(PathEndCreature, TheDriverSeesTheCatchAndReadsTheCounter) {
    OrbStage stage(ShippedLevel(true), false, CrystalCount{3, 20});
    PathEndCreature& c = *stage.creature;
    EXPECT_EQ(c.Activity(), nullptr) << "bobbing is not activity";
    level_test::Sight sight(*stage.scene);
    ScreenReader reader(stage.engine, nullptr);
    auto counter = [&]() -> std::string {
        sight.Draw({&c});
        for (const ScreenElement& e : reader.Elements(1080, 1920)) {
            if (e.id == "label:CrystalCounter") return e.text;
        }
        return "";
    };
    EXPECT_EQ(counter(), "");
    int ends = 0;
    c.OnCatchSequenceEnd.SubscribeForever([&] { ++ends; });
    std::vector<std::string> seen;
    bool busy = false;
    stage.Complete();
    stage.RunUntil([&] {
        busy = busy || c.Activity() != nullptr;
        const std::string text = counter();
        if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
        return ends > 0;
    });
    EXPECT_TRUE(busy);
    EXPECT_EQ(seen, (std::vector<std::string>{"2/20", "3/20"}));
    EXPECT_EQ(c.Activity(), nullptr);
    EXPECT_EQ(counter(), "") << "gone with the row";
}

}  // namespace
}  // namespace zt::game
