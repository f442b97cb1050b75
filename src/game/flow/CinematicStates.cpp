/*
 * Plays the intro and the outro. Each Initialize listens to its view's cinematic events before
 * starting the cinematic, and the fade events start routines on the view that move the screen
 * cover and change the picture behind it. IntroSeen and OutroSeen then leave the screen, and
 * Finish stops what still runs on the view and whitens the loading screen.
 */
#include "base/Log.hpp"
#include "engine/Wait.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/flow/LoadingScreenUI.hpp"
#include "game/flow/ScreenStates.hpp"

namespace zt::game {
namespace {

using CoverHandle = engine::Handle<ScreenCover>;
constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr float kWhiteHold = 1.0f;
constexpr float kFinalIntroHold = 2.0f;

// Brings the cover in or out and waits until it is there.
engine::Routine MoveCover(CoverHandle cover, bool in) {
    ScreenCover* c = cover.Get();
    if (c == nullptr) co_return;
    if (in) {
        c->FadeIn();
    } else {
        c->FadeOut();
    }
    // The handle is resolved again on each check, since the cover may be gone by then. A missing
    // cover counts as done, or the routine would wait forever.
    co_await engine::Until([cover] {
        const ScreenCover* now = cover.Get();
        return now == nullptr || !now->IsFading();
    });
}

void Whiten(const CoverHandle& cover) {
    if (ScreenCover* c = cover.Get()) c->SetTint(kWhite);
}

// The loading screen behind a white ending is white too.
void WhiteLoadingScreen(ApplicationController* c) {
    if (LoadingScreenUI* loading = c != nullptr ? c->LoadingScreen() : nullptr)
        loading->SetOverlayColor(kWhite);
}

// The picture changes only once the cover is fully in, so the swap is not seen. The cover stays in
// for `stairs` seconds, and currentCinematicEnd is set only after it has gone again.
engine::Routine IntroBlackStep(View_Intro* view, CoverHandle cover, AudioManager* audio,
                               float stairs) {
    co_await MoveCover(cover, true);
    view->ShowIntroRender();
    if (audio != nullptr) audio->PlayAndDestroySFX(AudioClipEnum::INTRO_STAIRS);
    co_await engine::Seconds(stairs);
    co_await MoveCover(cover, false);
    view->currentCinematicEnd = true;
}

engine::Routine IntroEnd(State_Intro* state, View_Intro* view) {
    view->OnFinalIntro();
    co_await engine::Seconds(kFinalIntroHold);
    state->IntroSeen();
}

engine::Routine IntroWhiteStep(State_Intro* state, View_Intro* view, CoverHandle cover) {
    // Tinted before the fade starts, so the cover is white from the beginning of it.
    Whiten(cover);
    co_await MoveCover(cover, true);
    view->HideIntroRender();
    view->OnWhiteFadeIn();
    co_await engine::Seconds(kWhiteHold);
    co_await MoveCover(cover, false);
    // The callback may run when the view is gone or finished, so it holds a handle and checks
    // both. Dialogues that ended early only log a warning; the ending still follows.
    const auto self = engine::MakeHandle(view);
    const bool playing = view->CinematicCameraEnd([state, self](bool success) {
        View_Intro* v = self.Get();
        if (v == nullptr || v->IsFinished()) return;
        if (!success) Log::Warning("The intro's dialogues ended early");
        v->StartRoutine(IntroEnd(state, v));
    });
    // With nothing playing, the ending is started here instead of from the callback.
    if (!playing) view->StartRoutine(IntroEnd(state, view));
}

engine::Routine OutroBlackStep(View_Outro* view, CoverHandle cover) {
    co_await MoveCover(cover, true);
    view->ShowRenderer();
    co_await engine::Seconds(State_Outro::kFinalPictureTime);
    co_await MoveCover(cover, false);
    // The callback does nothing because the exit comes from the view's white fade or finished
    // event, both of which lead to OutroSeen.
    view->CinematicCameraEnd([](bool) {});
}

engine::Routine OutroWhiteStep(State_Outro* state, CoverHandle cover) {
    Whiten(cover);
    // No fade-out follows: the screen is still covered in white when OutroSeen leaves.
    co_await MoveCover(cover, true);
    state->OutroSeen();
}

}  // namespace

namespace {

// From the splash the screen stays black a moment before the intro shows.
engine::Routine IntroAfterSplash(View_Intro* view, CoverHandle cover,
                                 ApplicationController* controller) {
    co_await engine::NextFrame();
    co_await MoveCover(cover, true);
    co_await engine::Seconds(State_Intro::kSplashHandOff);
    // Not awaited, so the music and the cinematic start while the cover is still lifting.
    if (ScreenCover* c = cover.Get()) c->FadeOut();
    controller->PlayCorrectMusic();
    controller->PlayAmbientMusic();
    view->StartCinematic();
}

}  // namespace

void State_Intro::Initialize(ApplicationController& controller, View_Intro& view) {
    const float stairs = controller.Settings().introBlackScreenStairsDuration;
    AudioManager* audio = controller.GetAudioManager();
    Listen(view.OnCinematicFadeIn, [this, &view, audio, stairs] {
        view.StartRoutine(IntroBlackStep(&view, blackFader_, audio, stairs));
    });
    Listen(view.OnCinematicWhiteFadeIn,
           [this, &view] { view.StartRoutine(IntroWhiteStep(this, &view, blackFader_)); });
    Listen(view.OnCinematicFinished, [this, &view] {
        view.StopAllRoutines();
        IntroSeen();
    });
    // Loaders never become the previous state, so this holds even with one between splash and
    // intro. The routine starts the music and the cinematic itself, hence the return.
    if (controller.PreviousState() == "Splash") {
        view.StartRoutine(IntroAfterSplash(&view, blackFader_, &controller));
        return;
    }
    controller.PlayCorrectMusic();
    controller.PlayAmbientMusic();
    view.StartCinematic();
}

void State_Intro::IntroSeen() {
    // IntroEnd and the finished event can both lead here; a call made during a covered exit is
    // dropped.
    if (IsLeaving()) return;
    Log::Debug("Intro seen");
    StopChannels(Controller(), true, true);
    if (ApplicationController* c = Controller()) LeaveToLastScreen(*this, *c);
}

void State_Intro::Finish() {
    if (View_Intro* view = GetView()) view->StopAllRoutines();
    WhiteLoadingScreen(Controller());
}

void State_Outro::Initialize(ApplicationController& controller, View_Outro& view) {
    controller.PlayCorrectMusic();
    controller.PlayAmbientMusic();
    Listen(view.OnCinematicFadeIn,
           [this, &view] { view.StartRoutine(OutroBlackStep(&view, blackFader_)); });
    Listen(view.OnCinematicWhiteFadeIn,
           [this, &view] { view.StartRoutine(OutroWhiteStep(this, blackFader_)); });
    Listen(view.OnCinematicFinished, [this, &view] {
        // A step still waiting must not go on to move the cover once the outro is over.
        view.StopAllRoutines();
        OutroSeen();
    });
    view.StartCinematic();
}

void State_Outro::OutroSeen() {
    if (IsLeaving()) return;
    Log::Debug("Outro seen");
    StopChannels(Controller(), true, true);
    if (ApplicationController* c = Controller()) LeaveToLastScreen(*this, *c);
}

void State_Outro::Finish() {
    if (View_Outro* view = GetView()) view->StopAllRoutines();
    WhiteLoadingScreen(Controller());
}

}  // namespace zt::game
