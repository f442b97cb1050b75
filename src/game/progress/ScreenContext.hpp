#pragma once
// What a screen is handed when it is built, instead of reaching for the
// controller: the session's rules and facts, the player's record and its save,
// sound, words, the settings host, and the run's host (views, flow, the
// controller's timed operations). The controller makes the run's context and
// outlives every screen built with it; a test fills one of its own, leaving
// out what the screen under test does not use (every member may be null).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Scheduler.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/PillData.hpp"

namespace zt::engine {
class Localization;
class Object;
class SystemInfo;
class TextShaper;
}  // namespace zt::engine

namespace zt::game {

class AudioManager;
class ContentQueries;
struct CardPlaces;
class DialogueDirector;
class Economy;
class PersistentData;
class Progression;
class SettingsHost;
class SoundPlayer;
class UIView;
struct GameContent;
struct GameSession;
struct SaveNotice;

// The run's services a screen asks for by name; the controller in the game.
class ScreenHost {
public:
    using Callback = std::function<void()>;
    virtual ~ScreenHost() = default;

    // The screen now shown registers its view; a view going away unregisters.
    virtual void SetCurrentView(UIView* view) = 0;
    virtual void OnViewDestroyed(UIView& view) = 0;
    virtual UIView* CurrentView() const = 0;

    // Flow: starts the machine at its entry state (once per run), and leaves the
    // current screen by a trigger (FSM_Trigger ids), covering it first.
    virtual void StartFlow() = 0;
    virtual void Leave(std::int32_t trigger) = 0;

    // Timed operations that outlive the screen: with `guard`, nothing runs once
    // that object is gone.
    virtual engine::RoutineHandle WaitFor(float seconds, Callback onComplete,
                                          const engine::Object* guard) = 0;
    virtual engine::RoutineHandle WaitUntil(std::function<bool()> condition, Callback onComplete,
                                            const engine::Object* guard) = 0;
    virtual void CancelWait(engine::RoutineHandle handle) = 0;
    // The game clock (a popup that pauses the game).
    virtual void StopTime() = 0;
    virtual void ResumeTime() = 0;

    // Save problems: told as they happen, and the one start-up found.
    virtual engine::Event<const SaveNotice&>& SaveProblems() = 0;
    virtual std::optional<SaveNotice> TakePendingSaveNotice() = 0;

    // The cards of a region and guardian, answered once the region's content is
    // in (on a later frame); with `guard`, nothing is answered once it is gone.
    // A host without content answers at once with none.
    using PillsAnswer = std::function<void(std::vector<PillData>)>;
    virtual void RequestPills(ERegionType region, EGuardian guardian, PillsAnswer answer,
                              const engine::Object* guard) {
        (void)region, (void)guardian, (void)guard;
        if (answer) answer({});
    }
};

struct ScreenContext {
    // The session: authored content, the rules over the player's progress and
    // the navigation facts (current region and level).
    const GameContent* content = nullptr;
    GameSession* session = nullptr;
    Progression* progression = nullptr;
    Economy* economy = nullptr;
    ContentQueries* queries = nullptr;
    // Saves: the player record and writing it (false when it failed; told).
    PersistentData* player = nullptr;
    std::function<bool()> save;
    // Sound: the manager (null: silent) and one-shot effects.
    AudioManager* audio = nullptr;
    SoundPlayer* sounds = nullptr;
    // Words: the language service (null: keys as written) and the text shaper.
    engine::Localization* localization = nullptr;
    engine::TextShaper* shaper = nullptr;
    // What the settings popup and reskinned elements work on.
    SettingsHost* settings = nullptr;
    ScreenHost* host = nullptr;
    // Dialogues: start one, bring actors in, the box style (null: none play).
    DialogueDirector* dialogues = nullptr;
    // Where each card's place is, for the pins on card pictures (null: no pins).
    const CardPlaces* cardPlaces = nullptr;
    // The desktop: the browser for the cards' further reading (null: links do nothing).
    engine::SystemInfo* system = nullptr;

    // The current language's text of `key`; the key itself without a table or entry.
    std::string Translate(std::string_view key) const;
    // Never null: a silent player stands in.
    SoundPlayer& Sounds() const;
    bool Save() const { return save ? save() : false; }
};

}  // namespace zt::game
