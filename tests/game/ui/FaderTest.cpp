/*
 * Runs image and audio faders over fixed frames and compares the faded value, the completion
 * events and the blocking of touches with a worked timetable. A fade begins at the target's
 * current value and takes its first step inside the FadeIn or FadeOut call, so values are already
 * checked before any frame has run. Completion comes one frame after the end value is reached,
 * which is why the tests that wait for a whole fade step a few frames more than the four it needs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFrameworkFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "game/ui/AudioFader.hpp"
#include "game/ui/FadableSound.hpp"
#include "game/ui/ImageFader.hpp"
#include "game/ui/ScreenCover.hpp"

namespace zt::game {
namespace {

// Stands in for a playing sound by storing what it is told. The volume is kept as given, without
// clamping, so a limited value seen in a test was limited by the fader.
class FakeSource final : public engine::Component, public FadableSound {
public:
    float Volume() const override { return volume; }
    void SetVolume(float v) override { volume = v; }
    bool IsPlaying() const override { return playing; }
    void Play() override { playing = true; }
    void Stop() override { playing = false; }
    float volume = 1;
    bool playing = false;
};

struct FadeStep {
    // Counted from the fade call and not from the previous row, so the loops step just the
    // difference between two rows.
    int framesAfterCall;
    float value;
    bool completed;
};

// Fade time 0.5 s at 0.125 s a frame: the first step inside the call, one a
// frame after, and the completion on the frame that finds the time used up.
const std::vector<FadeStep> kFadeIn = {
    {0, 0.25f, false}, {1, 0.5f, false}, {2, 0.75f, false}, {3, 1.0f, false}, {4, 1.0f, true}};

class FaderTest : public test::UiFrameworkFixture {};

TEST_F(FaderTest, ImageAlphaFollowsTheFadeStepByStep) {
    engine::Node& n = Box(*canvasNode, "cover");
    auto& image = n.AddComponent<engine::ui::Image>();
    image.SetColor({10, 20, 30, 0});
    auto& fader = n.AddComponent<ImageFader>();
    fader.SetTarget(&image);
    int inDone = 0;
    fader.OnFadeInCompleted.SubscribeForever([&] { ++inDone; });
    fader.FadeIn();
    int frames = 0;
    for (const FadeStep& step : kFadeIn) {
        while (frames < step.framesAfterCall) {
            Frames(1);
            ++frames;
        }
        // The alpha is held in whole steps of 1/255, so 0.25 would be 63.75 and cannot be stored
        // exactly. One such step is allowed as the error.
        EXPECT_NEAR(fader.TargetValue(), step.value, 1.0f / 255) << "frame " << frames;
        EXPECT_EQ(inDone, step.completed ? 1 : 0) << "frame " << frames;
    }
    EXPECT_EQ(image.GetColor().r, 10);  // colour kept, only alpha faded
    EXPECT_EQ(image.GetColor().b, 30);
    // Unlike a fade, this replaces all four channels, alpha included.
    fader.ChangeFadeColor({1, 2, 3, 40});
    EXPECT_EQ(image.GetColor(), (engine::Color{1, 2, 3, 40}));
}

TEST_F(FaderTest, AudioVolumeFollowsTheFadeAndPassesPlayThrough) {
    engine::Node& n = scene->CreateNode("music");
    auto& source = n.AddComponent<FakeSource>();
    auto& fader = n.AddComponent<AudioFader>();
    fader.SetTarget(&source);
    // The fake starts at full volume, and a fade runs from the current value, so without this
    // there would be nothing to raise.
    source.volume = 0;
    fader.FadeIn();
    int frames = 0;
    for (const FadeStep& step : kFadeIn) {
        while (frames < step.framesAfterCall) {
            Frames(1);
            ++frames;
        }
        EXPECT_FLOAT_EQ(source.volume, step.value) << "frame " << frames;
    }
    // Fading the volume up does not start playback; that is left to PlayAudioClip.
    EXPECT_FALSE(fader.IsAudioClipPlaying());
    fader.PlayAudioClip();
    EXPECT_TRUE(fader.IsAudioClipPlaying());
    fader.StopAudioClip();
    EXPECT_FALSE(source.playing);
    fader.UpdateTargetValue(3.0f);
    EXPECT_EQ(source.volume, 1.0f);  // clamped
}

TEST_F(FaderTest, FadeInDuringFadeOutTurnsBackAndRaisesOnlyItsOwnEvent) {
    engine::Node& n = scene->CreateNode("music");
    auto& source = n.AddComponent<FakeSource>();
    auto& fader = n.AddComponent<AudioFader>();
    fader.SetTarget(&source);
    std::vector<const char*> events;
    fader.OnFadeInCompleted.SubscribeForever([&] { events.push_back("in"); });
    fader.OnFadeOutCompleted.SubscribeForever([&] { events.push_back("out"); });
    fader.FadeOut();  // 1 -> 0.75 in the call
    Frames(1);        // 0.5
    fader.FadeIn();   // from 0.5: 0.5 + 0.5 * 0.25
    EXPECT_FLOAT_EQ(source.volume, 0.625f);
    // From 0.625 the volume goes 0.75, 0.875, 1.0 and completes on the fourth frame. The abandoned
    // fade-out had three frames left to its own completion, so it would have raised its event in
    // this time had it still been running.
    Frames(6);
    EXPECT_EQ(events, std::vector<const char*>{"in"});
    EXPECT_EQ(source.volume, 1.0f);
}

TEST_F(FaderTest, ResetsStopAndStartAtFadeOut) {
    engine::Node& n = scene->CreateNode("music");
    auto& source = n.AddComponent<FakeSource>();
    auto& fader = n.AddComponent<AudioFader>();
    fader.SetTarget(&source);
    fader.valueFadeOut = 0.2f;
    fader.startAtFadeOut = true;
    // Both fields must be set before this frame, because the start value is applied when the
    // component starts and not when they are assigned.
    Frames(1);  // Start
    EXPECT_FLOAT_EQ(source.volume, 0.2f);
    fader.ResetAtFadeIn();
    EXPECT_FLOAT_EQ(source.volume, 1.0f);
    int events = 0;
    fader.OnFadeOutCompleted.SubscribeForever([&] { ++events; });
    fader.FadeOut();
    EXPECT_TRUE(fader.IsFading());
    fader.StopFade();
    // Read after the stop because FadeOut has already taken its first step. Six frames would have
    // been enough to finish the fade, so an unchanged value and no event show that it really ended
    // here.
    const float stopped = source.volume;
    Frames(6);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(source.volume, stopped);
}

TEST_F(FaderTest, TargetDestroyedMidFadeIsLeftAlone) {
    engine::Node& n = scene->CreateNode("fader");
    // The source has a node of its own so that it can be destroyed while the fader lives on.
    engine::Node& s = scene->CreateNode("source");
    auto& source = s.AddComponent<FakeSource>();
    auto& fader = n.AddComponent<AudioFader>();
    fader.SetTarget(&source);
    int done = 0;
    fader.OnFadeOutCompleted.SubscribeForever([&] { ++done; });
    fader.FadeOut();
    s.Destroy();
    Frames(6);
    EXPECT_EQ(done, 1);  // the fade still ends, touching nothing
}

TEST_F(FaderTest, CoverBlocksTouchesOnlyBetweenACompletedFadeInAndACompletedFadeOut) {
    // A button on the screen under the cover.
    engine::Node& b = Box(*canvasNode, "button");
    b.AddComponent<engine::ui::Image>();
    auto& button = b.AddComponent<engine::ui::Button>();
    int clicks = 0;
    button.onClick.SubscribeForever([&] { ++clicks; });
    engine::Node& coverNode = scene->CreateNode("BlackFader");
    ImageFader& cover = ScreenCover::Build(coverNode);
    // Done after the cover is built, so that its canvas receives the size along with the one
    // holding the button.
    for (engine::ui::UiCanvas* c : engine::ui::UiCanvas::CanvasesOf(engine)) {
        c->SetScreenSize(1080, 1920);
    }
    engine::ui::EventSystem events(engine);
    // Press and release arrive with no frame between them, so tapping does not move a running fade
    // along. The point is the middle of the 1080 by 1920 screen.
    auto tap = [&] {
        events.ProcessPointer({engine::PointerEvent::Kind::Down, 0, 540, 960, 0});
        events.ProcessPointer({engine::PointerEvent::Kind::Up, 0, 540, 960, 0});
    };

    EXPECT_TRUE(cover.BlocksTouches());  // the game starts covered
    tap();
    EXPECT_EQ(clicks, 0);

    cover.FadeOut();
    Frames(2);
    tap();  // still fading out: still blocked
    EXPECT_EQ(clicks, 0);
    // Six frames since the call, enough for the fade to complete. Touches are let through on
    // completion, not when the cover merely looks clear.
    Frames(4);
    EXPECT_FALSE(cover.BlocksTouches());
    tap();
    EXPECT_EQ(clicks, 1);

    cover.FadeIn();
    Frames(2);
    tap();  // fading in: touches still pass
    // The count rises although the cover is half dark: blocking changes when a fade completes, so
    // a fade-in keeps the open state of the fade-out before it until its own end.
    EXPECT_EQ(clicks, 2);
    Frames(4);
    EXPECT_TRUE(cover.BlocksTouches());
    tap();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace zt::game
