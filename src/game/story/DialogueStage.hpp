#pragma once
// What a screen's view offers the dialogue actions that act on the scene behind
// the dialogue. The current view implements the ones it has; an action whose
// view lacks them fails (the tree goes to its onFailure node or ends).

#include <cstdint>
#include <functional>
#include <string>

namespace zt::game {

enum class DialogueZoom : std::int32_t {
    Center = 0,
    Crystal = 1,
    DoubleCrystals = 2,
    Guardian = 3
};

// The level view: camera shots on the board.
class DialogueCameraStage {
public:
    virtual ~DialogueCameraStage() = default;
    // Plays the shot and calls `onShotEnd` when it has ended; false when the
    // view cannot play it (nothing is called then).
    virtual bool Zoom(DialogueZoom zoom, std::function<void()> onShotEnd) = 0;
};

enum class TutorialHighlight : std::int32_t {
    GuardianStart = 0,
    PrimaryEndStart = 1,
    BothEnds = 2
};

// The level view: the tutorial's marks on the board and the game's own UI.
class DialogueTutorialStage {
public:
    virtual ~DialogueTutorialStage() = default;
    virtual void Highlight(TutorialHighlight which) = 0;
    // `side` is the actor side's name ("None", "Left", "Right"); empty when absent.
    virtual void RemoveTutorialVfx(const std::string& side) = 0;
    virtual void SetGameUIEnabled(bool enabled) = 0;
};

// The intro and outro views: the cinematic the dialogues are told over.
class CinematicStage {
public:
    virtual ~CinematicStage() = default;
    // Starts the view's next dialogue; `onComplete` gets its success. False when
    // the view has no dialogue left (nothing is called then).
    virtual bool CinematicCameraEnd(std::function<void(bool)> onComplete) = 0;
    virtual void Proceed() {}
    // The black (false) or white (true) step of the cinematic.
    virtual void CinematicFade(bool white) { (void)white; }
    virtual void TorchAnimation() {}
    virtual void ShowNextRenderer() {}
};

}  // namespace zt::game
