/*
 * Leads a level from loading to play in one routine, Run, started by Begin. Begin takes the board
 * away from the player, and Run gives it back at the end, just before it calls BeginPlay. In
 * between Enter announces the phases, and the routine waits on the ready test, the banner's
 * confirmation and the end of the zoom. The screen, board and banner are held by handles and
 * fetched again after waits, so one that disappears meanwhile cuts its step short instead of
 * blocking the level. OpenLevel builds the banner, supplies the ready test and calls Begin.
 */
#include "game/level/LevelOpening.hpp"

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "game/flow/LoadingScreenUI.hpp"
#include "game/flow/ScreenCover.hpp"
#include "game/level/BoardView.hpp"
#include "game/level/LevelPreviewPopup.hpp"
#include "game/level/LevelScreen.hpp"
#include "game/progress/ApplicationController.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

namespace {
// The zoomed-out board is shown this long before the zoom when no banner came
// first to show it.
constexpr float kZoomInDelay = 1.5f;
}  // namespace

void LevelOpening::Begin(LevelScreen& screen, BoardView& board, LevelPreviewPopup* banner,
                         const GeneralSettings* settings, SoundPlayer* sounds) {
    screen_ = engine::MakeHandle(&screen);
    board_ = engine::MakeHandle(&board);
    // A null banner gives an empty handle, which Run treats as no banner.
    banner_ = engine::MakeHandle(banner);
    sounds_ = sounds;
    if (settings != nullptr) {
        pre_ = settings->preLevelPreviewDelay;
        post_ = settings->postLevelPreviewDelay;
    }
    // Nothing is the player's until the opening hands it over.
    board.SetInputEnabled(false);
    board.SetCameraControlsEnabled(false);
    StartRoutine(Run());
}

void LevelOpening::Enter(Phase phase) {
    // Set before the event, so a listener that asks Current gets the new phase. Loading is the
    // starting value and is never announced.
    phase_ = phase;
    OnPhase.Invoke(phase);
}

engine::Routine LevelOpening::Run() {
    // A frame first: what is built after the opening (a tutorial) may still
    // claim the start through wantsBanner.
    co_await engine::NextFrame();
    co_await engine::Until([this] { return !ready || ready(); });
    // Read once, so changing the setting during the opening has no effect on this run.
    const bool reduce = Engine().GetTime().ReduceMotion();
    LevelPreviewPopup* banner = banner_.Get();
    // The null test comes first because Timed is asked of the banner itself. If wantsBanner says
    // false and the banner is timed, it still shows.
    bannerShown_ = banner != nullptr && (!wantsBanner || wantsBanner() || banner->Timed());
    if (bannerShown_) {
        Enter(Phase::Banner);
        // Real time: a stopped game clock never holds the opening.
        if (!reduce && pre_ > 0) co_await engine::SecondsRealtime(pre_);
        // Fetched again because the banner may have gone during the delay.
        if ((banner = banner_.Get()) != nullptr) {
            confirmed_ = false;
            // Subscribed before Show, so a press cannot come too early to be heard.
            confirm_ = banner->onConfirmButtonPressed.Subscribe([this] { confirmed_ = true; });
            banner->Configure();
            banner->Show();
            co_await engine::Until([this] { return confirmed_ || banner_.Get() == nullptr; });
            confirm_ = {};
        }
        // Hidden here only if it is still up; the wait that follows lets its animation finish
        // before the second delay starts.
        if ((banner = banner_.Get()) != nullptr && banner->IsVisible()) banner->Hide();
        co_await engine::While([this] {
            const LevelPreviewPopup* b = banner_.Get();
            return b != nullptr && b->IsAnimating();
        });
        if (!reduce && post_ > 0) co_await engine::SecondsRealtime(post_);
    }
    Enter(Phase::Zoom);
    if (!bannerShown_ && !reduce) co_await engine::SecondsRealtime(kZoomInDelay);
    if (BoardView* board = board_.Get()) {
        // Cleared before the shot starts, so a callback that comes during PlayShot still counts.
        shotDone_ = false;
        SoundPlayer::Or(sounds_).PlayOneShot(AudioClipEnum::GAME_CAMERA_ZOOM_IN);
        const auto self = engine::MakeHandle(this);
        board->PlayShot(board->ZoomInShot(), [self] {
            if (LevelOpening* o = self.Get()) o->shotDone_ = true;
        });
        // A later shot that kills this one ends the wait as well.
        co_await engine::Until([this] {
            const BoardView* b = board_.Get();
            return shotDone_ || b == nullptr || b->Activity() == nullptr;
        });
    }
    // Announced even if the board is gone. Listeners hear it before input is enabled and before
    // BeginPlay.
    Enter(Phase::Playing);
    if (BoardView* board = board_.Get()) {
        board->SetInputEnabled(true);
        board->SetCameraControlsEnabled(true);
    }
    // Last, so play begins with the board already answering the player.
    if (LevelScreen* screen = screen_.Get()) screen->BeginPlay();
}

const char* LevelOpening::Activity() const {
    switch (phase_) {
        case Phase::Loading:
            return "level loading";
        case Phase::Banner: {
            // The banner up and still: the game waits for the player's Play.
            const LevelPreviewPopup* b = banner_.Get();
            // After the press confirmed_ is true, so the opening reports activity again while the
            // banner leaves. Before the banner is visible it does so as well.
            if (b != nullptr && b->IsVisible() && !b->IsAnimating() && !confirmed_) return nullptr;
            return "level opening";
        }
        case Phase::Zoom:
            return "level opening";
        case Phase::Playing:
            return nullptr;
    }
    return nullptr;
}

LevelOpening& OpenLevel(engine::Node& root, const ScreenContext& context, LevelScreen& screen,
                        BoardView& board) {
    LevelPreviewPopup& banner = BuildLevelPreviewPopup(root, context);
    auto& opening = root.AddComponent<LevelOpening>();
    // The opening owns the test, so it never outlives it.
    opening.ready = [o = &opening] {
        const ApplicationController* c = ApplicationController::Of(o->Engine());
        // With no controller there is nothing to wait for, and the level starts.
        if (c == nullptr) return true;
        if (c->IsLoadingAdditiveContent()) return false;
        // A cover that stands still but is not fully transparent still holds the level back, as
        // does one in mid-fade.
        if (const ScreenCover* cover = c->BlackFader();
            cover != nullptr && (cover->IsFading() || cover->Alpha() > 0))
            return false;
        const LoadingScreenUI* loading = c->LoadingScreen();
        return loading == nullptr || !loading->IsShown();
    };
    // `ready` is set before this call. wantsBanner may be set by the caller afterwards, since Run
    // lets a frame pass before reading it.
    opening.Begin(screen, board, &banner,
                  context.content != nullptr ? &context.content->settings : nullptr,
                  context.sounds);
    return opening;
}

}  // namespace zt::game
