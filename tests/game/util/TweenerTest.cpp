/*
 * Checks tweeners by running an exact number of frames and comparing the animated property with a
 * value worked out by hand. Make builds a tweener with its settings already in place, and the
 * tests then step the engine with Frames. The first frame after a tween begins only starts it, so
 * n frames advance it by n - 1 steps of kDt. The container tests reuse the same fixture to drive
 * several tweeners through one component and count the events it raises for the group.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.hpp"
#include "engine/Scene.hpp"
#include "engine/effects/Material.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/util/CanvasGroupTweener.hpp"
#include "game/util/ImageColorTweener.hpp"
#include "game/util/ImageFillTweener.hpp"
#include "game/util/MaterialFloatTweener.hpp"
#include "game/util/PositionTweener.hpp"
#include "game/util/RectTransformPositionTweener.hpp"
#include "game/util/RectTransformTweener.hpp"
#include "game/util/RichTextTweener.hpp"
#include "game/util/RotationTweener.hpp"
#include "game/util/ScalePunchTweener.hpp"
#include "game/util/ScaleTweener.hpp"
#include "game/util/TweenersContainer.hpp"

namespace zt::game {
namespace {

// Durations and delays such as 0.25 and 0.5 are whole multiples of this step, so a tween lands
// exactly on its halfway and end values.
constexpr float kDt = 0.125f;

class TweenerTest : public ::testing::Test {
protected:
    TweenerTest() {
        engine.Frame(kDt);
        scene = &engine.Scenes().CreateScene("T");
        canvas = &scene->CreateNode("Canvas");
        canvas->AddComponent<engine::ui::UiCanvas>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    // Settings go in before the tweener wakes, as authored data does.
    template <typename T, typename Fn>
    T& Make(engine::Node& parent, Fn configure) {
        // The callback runs while the node is being instantiated, which lets configure set the
        // fields before an auto-playing tweener reads them. Setting them on the returned reference
        // would be too late.
        engine::Node& n = parent.Instantiate(
            [&](engine::Node& node) { configure(node.AddComponent<T>(), node); }, "tweener");
        // The component is looked up again because the reference made inside the callback is gone
        // by now.
        return *n.GetComponent<T>();
    }

    engine::EngineLoop engine;
    engine::Scene* scene = nullptr;
    engine::Node* canvas = nullptr;
};

TEST_F(TweenerTest, ScaledTweenFreezesWithTheGameAndUnscaledKeepsGoing) {
    for (bool unscaled : {false, true}) {
        engine::Node& target = scene->CreateNode("t");
        auto& t =
            Make<ScaleTweener>(scene->CreateNode("holder"), [&](ScaleTweener& s, engine::Node&) {
                s.target = target.GetHandle();
                s.targetScale = {2, 2, 2};
                s.duration = 0.5f;
                s.ease = engine::Ease::Linear;
                s.ignoresTimescale = unscaled;
            });
        engine.GetTime().SetTimeScale(0);
        Frames(5);
        // Five frames are the start frame plus 4 x 0.125 = 0.5 s, the full duration. At time scale
        // 0 the unscaled tween has therefore finished at 2, while the scaled one is still at its
        // starting 1.
        EXPECT_FLOAT_EQ(target.GetTransform().scale.x, unscaled ? 2.0f : 1.0f) << unscaled;
        engine.GetTime().SetTimeScale(1);
        Frames(5);
        EXPECT_FLOAT_EQ(target.GetTransform().scale.x, 2.0f);
        // Removes this pass's tweener before the next pass builds its own.
        t.GetNode().Destroy();
    }
}

TEST_F(TweenerTest, AutoPlayOffWaitsForPlayAndRaisesPlayEnd) {
    engine::Node& target = scene->CreateNode("t");
    int ends = 0, plays = 0;
    auto& t = Make<PositionTweener>(*canvas, [&](PositionTweener& p, engine::Node&) {
        p.target = target.GetHandle();
        p.targetPosition = {4, 0, 0};
        p.duration = 0.5f;
        p.delay = 0.25f;
        p.ease = engine::Ease::Linear;
        p.autoPlay = false;
    });
    t.OnPlayEnd.SubscribeForever([&] { ++ends; });
    t.OnPlay.SubscribeForever([&] { ++plays; });
    // These ten frames outlast delay and duration together (0.75 s), so a tween that had started
    // by itself would have moved the target.
    Frames(10);
    EXPECT_EQ(target.GetTransform().position.x, 0.0f);
    t.Play();
    EXPECT_EQ(plays, 1);
    Frames(3);  // start frame, then the 0.25 s delay
    EXPECT_FLOAT_EQ(target.GetTransform().position.x, 0.0f);
    // Two steps past the delay make 0.25 s, half the duration, hence 2 of the 4 units.
    Frames(2);
    EXPECT_FLOAT_EQ(target.GetTransform().position.x, 2.0f);
    // Two frames would complete the move; the spare one shows that the target stays put and the
    // end is raised once.
    Frames(3);
    EXPECT_FLOAT_EQ(target.GetTransform().position.x, 4.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(TweenerTest, YoyoLoopsGoThereAndBack) {
    engine::Node& target = scene->CreateNode("t");
    Make<ScaleTweener>(*canvas, [&](ScaleTweener& s, engine::Node&) {
        s.target = target.GetHandle();
        s.targetScale = {3, 3, 3};
        s.duration = 0.5f;
        s.ease = engine::Ease::Linear;
        s.loops = 2;
        s.loopType = engine::LoopType::Yoyo;
    });
    // The first leg from 1 to 3 takes the start frame and four steps. The next two frames are half
    // of the way back, 3 to 2.
    Frames(5);
    EXPECT_FLOAT_EQ(target.GetTransform().scale.x, 3.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(target.GetTransform().scale.x, 2.0f);
    // Two of these six frames finish the second leg. The rest would show a third leg if loops
    // counted round trips instead of single legs.
    Frames(6);
    EXPECT_FLOAT_EQ(target.GetTransform().scale.x, 1.0f);
}

TEST_F(TweenerTest, KilledTweenIsBuiltAgainByPlayWithItsSettings) {
    engine::Node& target = scene->CreateNode("t");
    int kills = 0;
    auto& t = Make<ScaleTweener>(*canvas, [&](ScaleTweener& s, engine::Node&) {
        s.target = target.GetHandle();
        s.targetScale = {2, 2, 2};
        s.duration = 0.5f;
        s.ease = engine::Ease::Linear;
    });
    t.OnKill.SubscribeForever([&] { ++kills; });
    // One step past the start frame, so the tween is killed a quarter of the way, while the scale
    // is still moving.
    Frames(2);
    t.Kill();
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsTweenAlive());
    const float frozen = target.GetTransform().scale.x;
    Frames(4);
    EXPECT_EQ(target.GetTransform().scale.x, frozen);
    // Back to 1, so that the rebuilt tween covers the same 1 to 2 and its halfway value is easy to
    // predict.
    target.GetTransform().scale = engine::Vec3::One();
    t.Play();
    EXPECT_TRUE(t.IsTweenAlive());
    Frames(3);
    // The start frame and two steps are 0.25 s of 0.5 s. Linear gives 1.5 there, while a quadratic
    // ease-out would already be at 1.75, so both the duration and the ease survived the kill.
    EXPECT_FLOAT_EQ(target.GetTransform().scale.x, 1.5f);  // still linear
}

TEST_F(TweenerTest, TargetsDestroyedMidTweenAreLeftAlone) {
    engine::Node& target = scene->CreateNode("t");
    auto& t = Make<ScaleTweener>(*canvas, [&](ScaleTweener& s, engine::Node&) {
        s.target = target.GetHandle();
        s.targetScale = {2, 2, 2};
    });
    int ends = 0;
    t.OnPlayEnd.SubscribeForever([&] { ++ends; });
    Frames(1);
    // Only the target goes away. The tweener sits on its own node under the canvas, so t can still
    // be asked about its tween afterwards.
    target.Destroy();
    Frames(20);
    // A tween that loses its target is dropped without counting as ended, so listeners must not
    // rely on the play end event arriving.
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(t.IsTweenAlive());
}

// The tweeners run side by side, and two of them share the image, one for its colour and one for
// its fill, so this also shows that they don't disturb each other.
TEST_F(TweenerTest, EachKindMovesItsProperty) {
    engine::Node& box = canvas->AddChild("box");
    auto& group = box.AddComponent<engine::ui::CanvasGroup>();
    auto& image = box.AddComponent<engine::ui::Image>();
    // Starts from black with the target's alpha, so the red, green and blue channels are what has
    // to change.
    image.SetColor({0, 0, 0, 255});
    auto& rt = engine::ui::RectTransform::Of(box);
    rt.SetSizeDelta({100, 100});
    engine::Node& textNode = canvas->AddChild("text");
    auto& label = textNode.AddComponent<engine::ui::Label>();
    auto material = std::make_shared<engine::Material>();
    // Gives the property a known start of 0 before the tweener is made.
    material->SetFloat("_Dissolve", 0);

    Make<CanvasGroupTweener>(*canvas, [&](CanvasGroupTweener& t, engine::Node&) {
        t.target = engine::MakeHandle(&group);
        t.targetAlpha = 0.25f;
        t.duration = 0.5f;
    });
    Make<ImageColorTweener>(*canvas, [&](ImageColorTweener& t, engine::Node&) {
        t.target = engine::MakeHandle(&image);
        t.targetColor = {200, 100, 50, 255};
        t.duration = 0.5f;
    });
    Make<ImageFillTweener>(*canvas, [&](ImageFillTweener& t, engine::Node&) {
        t.target = engine::MakeHandle(&image);
        t.targetPercent = 0.5f;
        t.duration = 0.5f;
    });
    Make<MaterialFloatTweener>(*canvas, [&](MaterialFloatTweener& t, engine::Node&) {
        t.mat = material;
        t.propName = "_Dissolve";
        t.endValue = 1;
        t.duration = 0.5f;
    });
    Make<RectTransformPositionTweener>(*canvas,
                                       [&](RectTransformPositionTweener& t, engine::Node&) {
                                           t.target = engine::MakeHandle(&rt);
                                           t.targetAnchoredPosition = {30, 40};
                                           t.duration = 0.5f;
                                       });
    Make<RichTextTweener>(*canvas, [&](RichTextTweener& t, engine::Node&) {
        t.target = engine::MakeHandle(&label);
        t.text = true;
        t.targetText = "Città";
        t.duration = 0.5f;
        t.ease = engine::Ease::Linear;
    });
    Frames(3);  // the start frame, then 0.25 s: half of five characters
    // Half of five characters is 2.5, and the unfinished third character is not shown.
    EXPECT_EQ(label.Text(), "Ci");
    // Eight frames in all, where five complete a 0.5 s tween; the spare ones check that the final
    // values hold.
    Frames(5);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
    EXPECT_EQ(image.GetColor(), (engine::Color{200, 100, 50, 255}));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Dissolve"), 1.0f);
    EXPECT_EQ(rt.AnchoredPosition().x, 30);
    EXPECT_EQ(rt.AnchoredPosition().y, 40);
    EXPECT_EQ(label.Text(), "Città");
}

TEST_F(TweenerTest, RectTransformGrowsFromItsOriginalSize) {
    engine::Node& box = canvas->AddChild("box");
    auto& rt = engine::ui::RectTransform::Of(box);
    rt.SetSizeDelta({100, 50});
    auto& t = Make<RectTransformTweener>(*canvas, [&](RectTransformTweener& r, engine::Node&) {
        r.target = engine::MakeHandle(&rt);
        r.addToOriginal = true;
        r.targetSize = {20, 10};
        r.targetOffsetMin = rt.OffsetMin();
        r.targetOffsetMax = rt.OffsetMax();
        r.duration = 0.25f;
        r.loops = 1;
    });
    // The original size is recorded by the time Make returns, before a frame has run, and it is
    // the base that targetSize is added to.
    EXPECT_EQ(t.StartSize().x, 100);
    Frames(6);
    // With addToOriginal the target is a growth: 100 + 20 = 120 and 50 + 10 = 60. Without it the
    // box would shrink to 20 by 10.
    EXPECT_FLOAT_EQ(rt.SizeDelta().x, 120);
    EXPECT_FLOAT_EQ(rt.SizeDelta().y, 60);
}

TEST_F(TweenerTest, RichTextPrefixCountsCharactersNotBytes) {
    // The accented letter takes two bytes in UTF-8 and the Japanese characters three each, so
    // counting bytes would cut inside a character. The table also covers a count of zero, an empty
    // text and counts beyond the end, which give the whole text.
    const struct {
        const char* text;
        int n;
        const char* prefix;
    } cases[] = {{"Città", 4, "Citt"}, {"Città", 5, "Città"}, {"Città", 9, "Città"},
                 {"Città", 0, ""},     {"", 3, ""},           {"日本語", 2, "日本"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RichTextTweener::Prefix(c.text, c.n), c.prefix) << c.text << " " << c.n;
    }
    EXPECT_EQ(RichTextTweener::CountCharacters("Città"), 5);
}

// A container with three tweeners (and one that keeps to itself) below it.
class TweenersContainerTest : public TweenerTest {
protected:
    // Builds the container and its children in one callback, so the tree is complete before the
    // container wakes and collects its tweeners. The targets are separate scene nodes, handed back
    // through the vector in index order.
    TweenersContainer& Build(std::vector<engine::Node*>& targets) {
        engine::Node& root = canvas->Instantiate(
            [&](engine::Node& node) {
                for (int i = 0; i < 4; ++i) {
                    engine::Node& t = scene->CreateNode("target" + std::to_string(i));
                    targets.push_back(&t);
                    engine::Node& holder = node.AddChild("tweener" + std::to_string(i));
                    auto& s = holder.AddComponent<ScaleTweener>();
                    s.target = t.GetHandle();
                    s.targetScale = {2, 2, 2};
                    // Gives 0.25, 0.5, 0.75 and 1 s, so the tweeners end at different times and
                    // the all-ended event has to wait for the slowest one it counts.
                    s.duration = 0.25f * static_cast<float>(i + 1);
                    s.autoPlay = false;
                    // Keeps a finished tween alive, so it can still be rewound or played again.
                    s.autoKill = false;
                    s.ignoresContainer = i == 3;
                }
                node.AddComponent<TweenersContainer>();
            },
            "container");
        return *root.GetComponent<TweenersContainer>();
    }
};

TEST_F(TweenersContainerTest, PlaysItsTweenersAndReportsAllEndedOnceInItsLife) {
    std::vector<engine::Node*> targets;
    TweenersContainer& c = Build(targets);
    // Three of the four: the last one opted out with ignoresContainer.
    ASSERT_EQ(c.tweeners.size(), 3u);
    int allEnded = 0, played = 0;
    c.OnAllPlayEnd.SubscribeForever([&] { ++allEnded; });
    c.OnPlay.SubscribeForever([&] { ++played; });
    c.Play();
    EXPECT_EQ(played, 1);
    // The start frame and three steps make 0.375 s, short of the third tweener's 0.75 s. Four more
    // frames bring it to 0.875 s.
    Frames(4);
    EXPECT_EQ(allEnded, 0);  // two of three done
    Frames(4);
    EXPECT_EQ(allEnded, 1);
    EXPECT_FLOAT_EQ(targets[2]->GetTransform().scale.x, 2.0f);
    EXPECT_FLOAT_EQ(targets[3]->GetTransform().scale.x, 1.0f);  // ignores the container

    // Puts the scales back so that the second play has a distance to cover again.
    for (engine::Node* t : targets) t->GetTransform().scale = engine::Vec3::One();
    c.Play();
    Frames(10);
    EXPECT_EQ(allEnded, 1);  // never again
    // Three tweeners over two plays. The count runs on instead of starting again at each Play,
    // which goes with the event being raised only the first time.
    EXPECT_EQ(c.PlayEndCount(), 6);
}

TEST_F(TweenersContainerTest, RewindAndStop) {
    std::vector<engine::Node*> targets;
    TweenersContainer& c = Build(targets);
    int rewound = 0;
    c.OnAllRewindEnd.SubscribeForever([&] { ++rewound; });
    c.Play();
    Frames(8);
    c.Rewind();
    Frames(8);
    // Three tweeners rewind, but the event is raised once for the group.
    EXPECT_EQ(rewound, 1);
    EXPECT_FLOAT_EQ(targets[0]->GetTransform().scale.x, 1.0f);
    c.Play();
    Frames(1);
    c.Stop();
    // Stop kills the tweens even though autoKill is off and they have run for just one frame.
    for (const auto& h : c.tweeners) EXPECT_FALSE(h->IsTweenAlive());
}

}  // namespace
}  // namespace zt::game
