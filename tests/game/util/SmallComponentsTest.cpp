/*
 * Covers small components that mostly turn one occurrence into an event: a random draw, a
 * comparison, being enabled, being started, or a plain call. The tests attach a component to a
 * fresh node, subscribe with a lambda that records what arrives, trigger it and compare the
 * record. The spawner is the exception, judged by the node it returns. Random tests fix their
 * seed, so a run can be repeated exactly.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/EngineLoop.hpp"
#include "engine/Scene.hpp"
#include "game/util/ConditionCheck.hpp"
#include "game/util/EnableCall.hpp"
#include "game/util/GenericEvent.hpp"
#include "game/util/Instantiator.hpp"
#include "game/util/Randomizer.hpp"
#include "game/util/StartCall.hpp"

namespace zt::game {
namespace {

class SmallComponentsTest : public ::testing::Test {
protected:
    // Must stay above scene, which is initialised from it: members are built in the order of their
    // declaration.
    engine::EngineLoop engine;
    engine::Scene& scene = engine.Scenes().CreateScene("T");
};

TEST_F(SmallComponentsTest, RandomIntExcludesItsUpperBound) {
    auto& r = scene.CreateNode("r").AddComponent<Randomizer>();
    r.dataType = Randomizer::DataType::Int;
    r.minInt = 1;
    r.maxInt = 3;
    // With the seed fixed, the 2000 draws are the same on each run. They are also plenty for both
    // allowed values, 1 and 2, to turn up, and a 3 would make the set differ.
    r.Seed(7);
    std::set<int> seen;
    r.OnRandomInt.SubscribeForever([&](int v) { seen.insert(v); });
    for (int i = 0; i < 2000; ++i) r.Randomize();
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(SmallComponentsTest, RandomFloatStaysInsideBothBounds) {
    // dataType is left at its default, which draws floats; the count of integer events must
    // therefore stay 0.
    auto& r = scene.CreateNode("r").AddComponent<Randomizer>();
    r.minFloat = -2;
    r.maxFloat = 0.5f;
    r.Seed(11);
    // Start values far outside the range, so that the first draw replaces both.
    float lo = 1e9f, hi = -1e9f;
    int ints = 0;
    r.OnRandomFloat.SubscribeForever([&](float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    });
    r.OnRandomInt.SubscribeForever([&](int) { ++ints; });
    for (int i = 0; i < 2000; ++i) r.Randomize();
    EXPECT_GE(lo, -2.0f);
    EXPECT_LE(hi, 0.5f);
    // Staying in range is not enough, as a constant would do that too. The range is 2.5 wide, so
    // the lowest 0.1 is 4% of it, or about 80 of 2000 even draws.
    EXPECT_LT(lo, -1.9f);
    EXPECT_GT(hi, 0.4f);
    EXPECT_EQ(ints, 0);
}

// Unseeded randomizers draw their sequences from the engine's seed: one seed
// replays them all, another seed gives others, and two in one engine differ.
TEST(RandomizerSeed, TheEnginesSeedDecidesEverySequence) {
    const auto draws = [](std::uint64_t seed) {
        engine::EngineLoop engine;
        // Seeded before any randomizer exists, so the seed is in place whenever one takes its
        // sequence from the engine.
        engine.GetRandom().Seed(seed);
        engine::Scene& scene = engine.Scenes().CreateScene("T");
        std::vector<std::vector<int>> out;
        for (const char* name : {"a", "b"}) {
            auto& r = scene.CreateNode(name).AddComponent<Randomizer>();
            r.dataType = Randomizer::DataType::Int;
            // A wide range makes it very unlikely that two different sequences of eight draws
            // agree by chance.
            r.maxInt = 1000000;
            // seq refers to an element of out, and the next emplace_back may move the elements.
            // All draws of a randomizer must therefore happen within its own turn of the loop.
            std::vector<int>& seq = out.emplace_back();
            r.OnRandomInt.SubscribeForever([&seq](int v) { seq.push_back(v); });
            for (int i = 0; i < 8; ++i) r.Randomize();
        }
        return out;
    };
    const auto first = draws(42);
    EXPECT_EQ(draws(42), first);
    EXPECT_NE(draws(43), first);
    // Two randomizers in one engine must not share a sequence, so each has to be given something
    // of its own from the engine's seed.
    EXPECT_NE(first[0], first[1]);
}

TEST_F(SmallComponentsTest, ConditionCheckRaisesOneSide) {
    auto& c = scene.CreateNode("c").AddComponent<ConditionCheck>();
    std::vector<bool> results;
    c.OnTrue.SubscribeForever([&] { results.push_back(true); });
    c.OnFalse.SubscribeForever([&] { results.push_back(false); });
    const struct {
        int a, b;
        bool equal;
    } cases[] = {{0, 0, true}, {3, 3, true}, {3, 4, false}, {-1, 1, false}};
    for (const auto& k : cases) {
        results.clear();
        c.SetParameterA(k.a);
        c.SetParameterB(k.b);
        c.Check();
        // Comparing the whole list demands exactly one event: raising both sides, or neither,
        // fails as well. The pair -1 and 1 catches a comparison that drops the sign.
        EXPECT_EQ(results, std::vector<bool>{k.equal}) << k.a << " " << k.b;
    }
}

TEST_F(SmallComponentsTest, EnableCallEveryEnableStartCallOnce) {
    int enabled = 0, started = 0;
    // Subscribing inside the builder, before the node is enabled, is what lets the first enable be
    // counted.
    engine::Node& n = scene.Instantiate([&](engine::Node& node) {
        node.AddComponent<EnableCall>().onEnabled.SubscribeForever([&] { ++enabled; });
        node.AddComponent<StartCall>().OnStart.SubscribeForever([&] { ++started; });
    });
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(started, 0);  // before the first update
    engine.Frame(0.1f);
    // Off and on again without a frame in between still counts as a second enable, while the start
    // event stays at one.
    n.SetActive(false);
    n.SetActive(true);
    engine.Frame(0.1f);
    EXPECT_EQ(enabled, 2);
    EXPECT_EQ(started, 1);
}

TEST_F(SmallComponentsTest, GenericEventRaisesOnInvoke) {
    auto& g = scene.CreateNode("g").AddComponent<GenericEvent>();
    int n = 0;
    g.OnInvoke.SubscribeForever([&] { ++n; });
    g.Invoke();
    g.Invoke();
    EXPECT_EQ(n, 2);
}

TEST_F(SmallComponentsTest, InstantiatorPlacesAtTheOffsetOrNextToTheReference) {
    auto& inst = scene.CreateNode("spawner").AddComponent<Instantiator>();
    EXPECT_EQ(inst.InstantiateObject(), nullptr);  // no template
    // The template is a function that sets up the new node. It turns the node by 90 degrees on
    // purpose, to show below that the spawner resets the rotation to 0.
    inst.objToInstantiate = [](engine::Node& n) {
        n.SetName("Spark");
        n.GetTransform().eulerAngles = {0, 90, 0};
    };
    inst.positionOffset = {1, 2, 3};
    // No reference is set yet, so the offset itself is the position: (1, 2, 3).
    engine::Node* a = inst.InstantiateObject();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->WorldPosition().x, 1);
    EXPECT_EQ(a->WorldPosition().z, 3);
    EXPECT_EQ(a->GetTransform().eulerAngles.y, 0);  // no rotation
    engine::Node& reference = scene.CreateNode("ref");
    reference.GetTransform().position = {10, 0, -5};
    inst.referenceTransform = reference.GetHandle();
    // The offset is now added to the reference's position: (10, 0, -5) + (1, 2, 3) = (11, 2, -2).
    engine::Node* b = inst.InstantiateObject();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->WorldPosition().x, 11);
    EXPECT_EQ(b->WorldPosition().z, -2);
    // The reference only supplies a position; the new node is a root and does not follow it or the
    // spawner.
    EXPECT_EQ(b->Parent(), nullptr);
}

}  // namespace
}  // namespace zt::game
