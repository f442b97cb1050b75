#pragma once
// The real game in-process with its dialogue layer, past the first start: a
// stage view standing in for the level and the cinematics (a shot ends a few
// frames later, a cinematic's next dialogue ends at once), taps through the
// UI event system where the screen reader lists the dialogue.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../flow/GameHarness.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/debug/ScreenReader.hpp"
#include "game/flow/ScreenViews.hpp"
#include "game/flow/UIView.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/story/DialogueStage.hpp"
#include "game/story/DialogueUI.hpp"

namespace zt::game::testing {

class StageView final : public UIView, public DialogueCameraStage, public CinematicStage {
public:
    static constexpr int kShotFrames = 5;
    int zooms = 0, cinematicEnds = 0, proceeds = 0, fades = 0;

    bool Zoom(DialogueZoom, std::function<void()> onShotEnd) override {
        ++zooms;
        shotEnd_ = std::move(onShotEnd);
        shotFrames_ = kShotFrames;
        return true;
    }
    bool CinematicCameraEnd(std::function<void(bool)> onComplete) override {
        ++cinematicEnds;
        onComplete(true);
        return true;
    }
    void Proceed() override { ++proceeds; }
    void CinematicFade(bool) override { ++fades; }
    bool ShotPlaying() const { return static_cast<bool>(shotEnd_); }

protected:
    void Update() override {
        if (shotEnd_ && --shotFrames_ <= 0) std::exchange(shotEnd_, {})();
    }

private:
    std::function<void()> shotEnd_;
    int shotFrames_ = 0;
};

class DialogueGame {
public:
    explicit DialogueGame(const std::string& folder) : game(folder, true) {}

    // Past the notice, the splash and the intro (skipped), on the world map.
    ::testing::AssertionResult ReachWorldMap() {
        if (!game.RunUntil([&] { return game.Settled("Intro"); }, 30))
            return ::testing::AssertionFailure() << "no intro";
        // Skipped, as the intro's button does.
        auto* intro = dynamic_cast<View_Intro*>(game.Controller()->CurrentView());
        if (intro == nullptr) return ::testing::AssertionFailure() << "no intro view";
        intro->OnCinematicFinished.Invoke();
        if (!game.RunUntil([&] { return game.Settled("WorldMap"); }, 30))
            return ::testing::AssertionFailure() << "no world map after the intro";
        return ::testing::AssertionSuccess();
    }
    // The stage becomes the current view (in the persistent scene, so it stays).
    StageView& PutStage() {
        engine::Node& node = game.Controller()->GetNode().AddChild("Stage");
        auto& view = node.AddComponent<StageView>();
        view.host = game.Controller();
        game.Controller()->SetCurrentView(&view);
        return view;
    }
    DialogueDirector& Dialogues() { return *game.Controller()->Dialogues(); }
    DialogueUI& Layer() { return *Dialogues().Layer(); }

    std::optional<engine::Vec2> DialogueCentre() {
        ScreenReader reader(*game.engine, &events);
        for (const ScreenElement& e : reader.Elements(1080, 1920)) {
            if (e.id == "dialogue") return e.rect.Center();
        }
        return std::nullopt;
    }
    // A press and, a frame later, its release, as the driver's tap.
    bool Tap() {
        const auto at = DialogueCentre();
        if (!at) return false;
        events.ProcessPointer({engine::PointerEvent::Kind::Down, 0, at->x, at->y, 0});
        game.Frame();
        events.ProcessPointer({engine::PointerEvent::Kind::Up, 0, at->x, at->y, 0});
        game.Frame();
        return true;
    }

    GameHarness game;
    engine::ui::EventSystem events{*game.engine};
};

}  // namespace zt::game::testing
