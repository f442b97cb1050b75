/*
 * Starts dialogue trees on a single runner and drives the on-screen layer around them. Each start
 * resolves to a tree, by id from the library, from the tutorial settings or from the player's
 * progress, and ends in the overload that hands the tree to the runner and reports the outcome
 * through the completion. Actor, side and box style calls are passed on to the layer, where they
 * decide which box the next line uses. The layer is held by a handle that is checked for null at
 * each use, so the dialogue logic also works without one.
 */
#include "game/story/DialogueDirector.hpp"

#include <utility>

#include "base/Log.hpp"
#include "engine/Localization.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/story/ActorPortraitController.hpp"
#include "game/story/DialogueActions.hpp"
#include "game/story/DialogueUI.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {

// The layer only borrows what it gets here: its settings pointer leads into the content, and
// Attach gives it this object's own runner. The content has to outlive the layer's use of it. The
// actions are registered last, when the layer is already listening.
DialogueDirector::DialogueDirector(DialogueServices services, DialogueUI* layer,
                                   DialogueLibrary library)
    : services_(services),
      layer_(engine::MakeHandle(layer)),
      library_(std::move(library)),
      runner_(services.localization) {
    if (layer != nullptr) {
        layer->settings = services_.content != nullptr ? &services_.content->settings : nullptr;
        layer->host = services_.host;
        layer->audio = services_.audio;
        layer->Attach(runner_);
        if (ActorPortraitController* p = layer->LeftActor()) p->settings = layer->settings;
        if (ActorPortraitController* p = layer->RightActor()) p->settings = layer->settings;
    }
    RegisterDialogueActions(*this);
}

DialogueDirector::~DialogueDirector() = default;

DialogueUI* DialogueDirector::Layer() const {
    return layer_.Get();
}

bool DialogueDirector::StartDialogue(std::string_view treeId, Completion onComplete) {
    const engine::DialogueTree* tree = library_.Find(treeId);
    if (tree == nullptr) {
        Log::Error("No dialogue tree \"" + std::string(treeId) + "\"");
        if (onComplete) onComplete(false);
        return false;
    }
    return StartDialogue(*tree, std::move(onComplete));
}

bool DialogueDirector::StartDialogue(const engine::DialogueTree& tree, Completion onComplete) {
    DialogueUI* layer = layer_.Get();
    if (layer != nullptr) layer->SetUIEnabled(true);
    // The runner keeps a copy of the callback only when it takes the tree.
    auto callback = std::make_shared<Completion>(std::move(onComplete));
    // The refusal branch below still needs the callback after Start has returned, so the lambda
    // shares it; moving it into the lambda would leave nothing to call there.
    const bool started = runner_.Start(tree, [callback](bool success) {
        if (*callback) (*callback)(success);
    });
    if (!started) {
        // Refused: nothing of this tree will ever finish, so nothing may wait on it.
        if (layer != nullptr && !runner_.IsRunning()) layer->SetUIEnabled(false);
        if (*callback) (*callback)(false);
    }
    return started;
}

void DialogueDirector::StartTutorialDialogue(ETutorialDialogueType type, Completion onComplete) {
    const GameContent* content = services_.content;
    if (content != nullptr) {
        const auto& trees = content->settings.tutorialDialogues;
        if (const auto it = trees.find(type); it != trees.end() && !it->second.empty()) {
            StartDialogue(it->second, std::move(onComplete));
            return;
        }
    }
    // No content, no entry for the type and an empty id all land here and count as success, so the
    // caller moves on. An id that is set but not in the library fails instead, through
    // StartDialogue.
    if (onComplete) onComplete(true);
}

std::string DialogueDirector::GetLastCompletedRegionDialogue() const {
    const Progression* progression = services_.progression;
    if (progression == nullptr) return {};
    const auto region = progression->GetLastCompletedRegion();
    if (!region) return {};
    const RegionData* data = progression->GetRegionData(*region);
    return data != nullptr ? data->endRegionDialogue : std::string();
}

void DialogueDirector::StartLastCompletedRegionDialogue(Completion onComplete) {
    const std::string tree = GetLastCompletedRegionDialogue();
    if (tree.empty()) {
        if (onComplete) onComplete(true);
        return;
    }
    StartDialogue(tree, std::move(onComplete));
}

// With 10 trees in the library, guard runs from 0 to 18, which allows at most 19 stops.
void DialogueDirector::StopAll() {
    // Each stop ends the top tree; the trees below hear of it through their
    // actions and may end too. Bounded: a tree never starts another on failure
    // more often than there are trees.
    for (std::size_t guard = 0; runner_.IsRunning() && guard <= library_.Size() + 8; ++guard) {
        runner_.Stop();
    }
}

void DialogueDirector::DialogueActorEnter(EActorType type, EActorSide side) {
    DialogueUI* layer = layer_.Get();
    if (layer != nullptr) {
        if (type == EActorType::Player) {
            layer->AllActorsExit();
        } else {
            // One portrait shows at a time: the far side is switched off before the near one is
            // filled and shown. A side of None counts as right, as it does in ChooseBoxSlot.
            const bool left = side == EActorSide::Left;
            ActorPortraitController* other = left ? layer->RightActor() : layer->LeftActor();
            ActorPortraitController* mine = left ? layer->LeftActor() : layer->RightActor();
            if (other != nullptr) other->SetActorEnabled(false);
            if (mine != nullptr) {
                mine->SetActor(type);
                mine->SetActorEnabled(true);
            }
        }
        // The side has to be stored before the name is set below, because setting the name picks
        // the box from type, side and box style.
        layer->SetActorSide(side);
    }
    SetActorNameAndColor(type);
}

void DialogueDirector::SetActorNameAndColor(EActorType actor) {
    const std::string key = LocalizationKey::Format(LocalizationKey::DialogueActorName, actor);
    // A key without a translation is shown as it is, so the name tab is not left empty.
    std::string name = key;
    if (services_.localization != nullptr) {
        name = services_.localization->TryTranslate(key).value_or(key);
    }
    engine::Color color = engine::Color::Rgb(38, 36, 31);
    if (services_.content != nullptr) {
        const auto& colors = services_.content->settings.actorColors;
        if (const auto it = colors.find(actor); it != colors.end())
            color = ToEngineColor(it->second);
    }
    if (DialogueUI* layer = layer_.Get()) {
        // Type first, then name: the layer looks up both the box and the icon by the type it holds
        // at that moment.
        layer->SetActorType(actor);
        layer->SetActorNameAndColor(name, color);
    }
}

void DialogueDirector::SetDialogueBoxType(EDialogueBoxType boxType) {
    if (DialogueUI* layer = layer_.Get()) layer->SetDialogueBoxType(boxType);
}

void DialogueDirector::AllActorsExit() {
    if (DialogueUI* layer = layer_.Get()) layer->AllActorsExit();
}

engine::Event<>& DialogueDirector::GameEvent(const std::string& name) {
    // The event is made on first use, so a listener and an invoker may ask for the same name in
    // either order. Entries are not removed, and the returned reference holds as long as the
    // director lives.
    auto& slot = events_[name];
    if (!slot) slot = std::make_unique<engine::Event<>>();
    return *slot;
}

}  // namespace zt::game
