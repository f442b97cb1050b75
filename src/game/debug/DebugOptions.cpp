/*
 * Runs a tester's shortcut against whichever view the controller is showing. DebugOptionAvailable
 * ties an option to the view it needs; RunDebugOption asks it first, then raises an event on that
 * view, changes the progression or ends the level attempt. The current view is looked up again on
 * each call, so a screen change between two calls is seen by the second.
 */
#include "game/debug/DebugOptions.hpp"

#include "engine/Node.hpp"
#include "game/flow/ScreenViews.hpp"
#include "game/level/LevelScreen.hpp"
#include "game/maps/WorldMapView.hpp"
#include "game/progress/ApplicationController.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {
namespace {

template <typename View>
View* Current(const ApplicationController& controller) {
    // A null current view casts to null as well, so callers need one test for both no view and a
    // view of another type.
    return dynamic_cast<View*>(controller.CurrentView());
}

LevelScreen* CurrentLevel(const ApplicationController& controller) {
    View_Game* game = Current<View_Game>(controller);
    if (game == nullptr) return nullptr;
    LevelScreen* level = game->GetNode().GetComponent<LevelScreen>();
    // Null before play starts and once the attempt has ended or failed, which makes both level
    // options unavailable then.
    return level != nullptr && level->PlayStarted() && !level->Ended() && !level->Failed()
               ? level
               : nullptr;
}

}  // namespace

std::string_view NameOf(DebugOption option) {
    switch (option) {
        case DebugOption::Reset:
            return "Reset";
        case DebugOption::Skiptutorial:
            return "Skiptutorial";
        case DebugOption::ViewOutro:
            return "ViewOutro";
        case DebugOption::UnlockAll:
            return "UnlockAll";
        case DebugOption::UnlockExceptLastLevels:
            return "UnlockExceptLastLevels";
        case DebugOption::CompleteRegion:
            return "CompleteRegion";
        case DebugOption::CompleteLevel:
            return "CompleteLevel";
        case DebugOption::LoseLevel:
            return "LoseLevel";
    }
    // Reached only by a value outside the enum; with no default case the compiler can warn about a
    // new option without a name.
    return "?";
}

bool DebugOptionAvailable(const ApplicationController& controller, DebugOption option) {
    switch (option) {
        case DebugOption::Reset:
        case DebugOption::Skiptutorial:
        case DebugOption::ViewOutro:
        case DebugOption::UnlockAll:
        case DebugOption::UnlockExceptLastLevels:
            return Current<View_WorldMap>(controller) != nullptr;
        case DebugOption::CompleteRegion:
            return Current<View_RegionMap>(controller) != nullptr;
        case DebugOption::CompleteLevel:
        case DebugOption::LoseLevel:
            return CurrentLevel(controller) != nullptr;
    }
    return false;
}

bool RunDebugOption(ApplicationController& controller, DebugOption option) {
    if (!DebugOptionAvailable(controller, option)) return false;
    // Null when another view is shown. The cases that use it are the ones DebugOptionAvailable
    // allows only on the world map, so the two switches must stay in step.
    View_WorldMap* world = Current<View_WorldMap>(controller);
    switch (option) {
        case DebugOption::Reset:
            world->OnResetSelected.Invoke();
            break;
        case DebugOption::Skiptutorial:
            world->OnSkipSelected.Invoke();
            break;
        case DebugOption::ViewOutro:
            world->OnOutroSelected.Invoke();
            break;
        case DebugOption::UnlockAll:
            world->OnUnlockSelected.Invoke();
            break;
        case DebugOption::UnlockExceptLastLevels:
            // Saves itself; the map shows the new states at once.
            controller.GetProgression().UnlockExceptLastLevel();
            // The unlock goes straight to the progression, not through a view event, so the
            // refresh is made here; with no map found the unlock still stands.
            if (auto* map = world->GetNode().GetComponentInChildren<WorldMapView>()) map->Refresh();
            break;
        case DebugOption::CompleteRegion:
            Current<View_RegionMap>(controller)->OnRegionCompleted.Invoke();
            break;
        // Through the attempt's own ends: a second end of an ended attempt is refused there.
        case DebugOption::CompleteLevel:
            CurrentLevel(controller)->Complete();
            break;
        case DebugOption::LoseLevel:
            CurrentLevel(controller)->Lose();
            break;
    }
    return true;
}

}  // namespace zt::game
