#pragma once
// The game's side of the dialogues: it owns the runner and the authored trees,
// registers the game's actions, and offers the operations screens and actions
// call (start a dialogue, a tutorial dialogue, the last completed region's
// dialogue; actors entering and leaving; the box style). The controller makes
// one for the run and hands it to every screen through the ScreenContext.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DialogueRunner.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "game/story/DialogueLibrary.hpp"
#include "game/story/DialogueTypes.hpp"

namespace zt::engine {
class Localization;
}

namespace zt::game {

class AudioManager;
class DialogueUI;
class Progression;
class ScreenHost;
struct GameContent;
struct GameSession;

struct DialogueServices {
    const GameContent* content = nullptr;
    const Progression* progression = nullptr;
    const GameSession* session = nullptr;
    engine::Localization* localization = nullptr;
    AudioManager* audio = nullptr;
    ScreenHost* host = nullptr;
};

class DialogueDirector {
public:
    using Completion = std::function<void(bool success)>;

    // `layer` may be null (nothing is shown; lines wait for ever, so only tests
    // of the bare operations do that).
    DialogueDirector(DialogueServices services, DialogueUI* layer, DialogueLibrary library);
    ~DialogueDirector();
    DialogueDirector(const DialogueDirector&) = delete;
    DialogueDirector& operator=(const DialogueDirector&) = delete;

    engine::DialogueRunner& Runner() { return runner_; }
    const DialogueLibrary& Library() const { return library_; }
    DialogueUI* Layer() const;
    const DialogueServices& Services() const { return services_; }

    // Turns the layer on and plays the tree; `onComplete` gets its success. A
    // tree the runner refuses (another is running, a jump does not resolve) or
    // that is not in the library calls `onComplete(false)` at once, and the
    // layer goes off again unless a dialogue is still running.
    bool StartDialogue(std::string_view treeId, Completion onComplete);
    bool StartDialogue(const engine::DialogueTree& tree, Completion onComplete);
    // A type with no tree completes at once with success.
    void StartTutorialDialogue(ETutorialDialogueType type, Completion onComplete);
    void StartLastCompletedRegionDialogue(Completion onComplete);
    // The end dialogue of the last completed region in sort order; empty if none.
    std::string GetLastCompletedRegionDialogue() const;
    // Ends every dialogue playing (with failure), bottom one included.
    void StopAll();
    bool IsRunning() const { return runner_.IsRunning(); }

    void DialogueActorEnter(EActorType type, EActorSide side);
    void SetActorNameAndColor(EActorType actor);
    void SetDialogueBoxType(EDialogueBoxType boxType);
    void AllActorsExit();

    // The game events the EventListener and InvokeEvent actions name.
    engine::Event<>& GameEvent(const std::string& name);

private:
    DialogueServices services_;
    engine::Handle<DialogueUI> layer_;
    DialogueLibrary library_;
    engine::DialogueRunner runner_;
    std::map<std::string, std::unique_ptr<engine::Event<>>, std::less<>> events_;
};

}  // namespace zt::game
