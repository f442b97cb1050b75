/*
 * Binds each action name to a handler on the director's runner. A handler reads its arguments,
 * finds what it acts on (the director, the view on screen, the audio manager or a named game
 * event) and reports the outcome through its context. Most end the action before they return. The
 * camera shots, CinematicCameraEnd and EventListener instead pass on a copy of the context, and
 * the action ends when that callback runs. Steps for the tutorial or the cinematic succeed even
 * when no such stage is on screen.
 */
#include "game/story/DialogueActions.hpp"

#include <memory>
#include <optional>
#include <string>

#include "base/Log.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/flow/UIView.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/story/DialogueStage.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/progress/GameSession.hpp"

namespace zt::game {
namespace {

using engine::ActionContext;
using nlohmann::json;

// Gives lines such as "Dialogue Intro/n3: PlaySfx: ...", and drops the slash and node when the
// node has no id.
void Problem(const ActionContext& ctx, const std::string& what) {
    Log::Warning("Dialogue " + ctx.TreeId() + (ctx.NodeId().empty() ? "" : "/" + ctx.NodeId()) +
                 ": " + ctx.ActionName() + ": " + what);
}

// A missing argument and one that is not a string both come back as empty text, so callers test
// for empty only.
std::string Text(const json& args, const char* name) {
    const auto it = args.find(name);
    return it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Names as the trees write them: exact.
template <typename E>
std::optional<E> ByName(std::string_view text) {
    for (E value : AllValues<E>()) {
        if (ToString(value) == text) return value;
    }
    return std::nullopt;
}

// The argument as an enumeration value; `fallback` when it is absent.
template <typename E>
std::optional<E> EnumArg(const json& args, const char* name, const ActionContext& ctx,
                         std::optional<E> fallback = std::nullopt) {
    // The fallback covers an absent argument only. A misspelt one, such as a side of "Lft", is
    // logged and gives nullopt even where None is the fallback, so the action fails instead of
    // quietly using the default.
    const auto it = args.find(name);
    if (it == args.end()) {
        if (!fallback) Problem(ctx, std::string("no \"") + name + "\"");
        return fallback;
    }
    const auto value = it->is_string() ? ByName<E>(it->get<std::string>()) : std::nullopt;
    if (!value) Problem(ctx, std::string("\"") + name + "\" is not a known value: " + it->dump());
    return value;
}

// Looks up the view on screen each time and asks it for the interface, so no handler keeps a
// pointer to a screen that may have closed. Null when there is no host, no view, or neither the
// view nor its node offers the stage.
template <typename Stage>
Stage* CurrentStage(const DialogueDirector& director) {
    ScreenHost* host = director.Services().host;
    UIView* view = host != nullptr ? host->CurrentView() : nullptr;
    if (view == nullptr) return nullptr;
    if (auto* stage = dynamic_cast<Stage*>(view)) return stage;
    // Or a part of the screen beside its view (the level's tutorial).
    return view->GetNode().GetComponent<Stage>();
}

void Zoom(DialogueDirector& director, DialogueZoom zoom, ActionContext& ctx) {
    auto* stage = CurrentStage<DialogueCameraStage>(director);
    if (stage == nullptr) {
        Problem(ctx, "no level on screen to move the camera in");
        ctx.Fail();
        return;
    }
    // The callback holds the context by value because the shot finishes after this function has
    // returned. A stage that returns false must not also run the callback, or the action would be
    // ended twice.
    if (!stage->Zoom(zoom, [ctx] { ctx.Succeed(); })) {
        Problem(ctx, "the level could not play the shot");
        ctx.Fail();
    }
}

// Runs `step` on the intro or outro view, if one is on screen; ends at once.
template <typename Step>
void CinematicStep(DialogueDirector& director, ActionContext& ctx, Step step) {
    // The step runs to its end before this returns, so a step may capture the caller's locals by
    // reference.
    if (auto* stage = CurrentStage<CinematicStage>(director)) step(*stage);
    ctx.Succeed();
}

// The tutorial's marks act on the level view; elsewhere there is nothing to mark,
// and the tree goes on.
template <typename Step>
void TutorialStep(DialogueDirector& director, ActionContext& ctx, Step step) {
    if (auto* stage = CurrentStage<DialogueTutorialStage>(director)) step(*stage);
    ctx.Succeed();
}

}  // namespace

void RegisterDialogueActions(DialogueDirector& director) {
    engine::DialogueRunner& runner = director.Runner();
    // The handlers run after this function has returned and keep this pointer, so the director
    // must outlive their registration.
    DialogueDirector* d = &director;

    // Builds the translation key from the two names: "Intro" and "Line1" give
    // "Dialogue/Intro/Line1". Both are required, since a key with an empty part would name no
    // line.
    runner.RegisterAction("ZtSay", [](const json& args, ActionContext& ctx) {
        const std::string tree = Text(args, "dialogueType");
        const std::string statement = Text(args, "statementType");
        if (tree.empty() || statement.empty()) {
            Problem(ctx, "needs \"dialogueType\" and \"statementType\"");
            ctx.Fail();
            return;
        }
        // The runner translates the key in either direction: the presentation
        // gets the words, shaped and ordered by the label.
        ctx.Say("Dialogue/" + tree + "/" + statement);
    });
    // Both arguments are read before either is tested, so a node with two mistakes logs both in
    // one run. An absent side becomes None.
    runner.RegisterAction("ActorEnter", [d](const json& args, ActionContext& ctx) {
        const auto actor = EnumArg<EActorType>(args, "actor", ctx);
        const auto side = EnumArg<EActorSide>(args, "side", ctx, EActorSide::None);
        if (!actor || !side) return ctx.Fail();
        d->DialogueActorEnter(*actor, *side);
        ctx.Succeed();
    });
    runner.RegisterAction("AllActorsExit", [d](const json&, ActionContext& ctx) {
        d->AllActorsExit();
        ctx.Succeed();
    });
    // The box type has no fallback: absent or unknown, it is logged and the box keeps its present
    // style.
    runner.RegisterAction("SetDialogueBoxType", [d](const json& args, ActionContext& ctx) {
        const auto type = EnumArg<EDialogueBoxType>(args, "boxType", ctx);
        if (!type) return ctx.Fail();
        d->SetDialogueBoxType(*type);
        ctx.Succeed();
    });
    // The level's guardian speaks: the same tutorial tree plays in levels of
    // every guardian.
    runner.RegisterAction("LevelGuardianEnter", [d](const json& args, ActionContext& ctx) {
        const auto side = EnumArg<EActorSide>(args, "side", ctx, EActorSide::None);
        const GameSession* session = d->Services().session;
        const LevelData* level = session != nullptr ? session->currentLevel : nullptr;
        if (!side || level == nullptr) {
            // A bad side was already logged by EnumArg, so only the missing level needs a message
            // here.
            if (level == nullptr) Problem(ctx, "no current level, so no guardian");
            return ctx.Fail();
        }
        d->DialogueActorEnter(GuardianActor(level->guardian), *side);
        ctx.Succeed();
    });

    const std::pair<const char*, DialogueZoom> zooms[] = {
        {"CenterCameraZoom", DialogueZoom::Center},
        {"CrystalZoomIn", DialogueZoom::Crystal},
        {"DoubleCrystalsZoomIn", DialogueZoom::DoubleCrystals},
        {"GuardianZoomIn", DialogueZoom::Guardian}};
    // The value is copied into the handler by an init capture, because the table is local to this
    // function and C++17 lambdas cannot capture a structured binding by name.
    for (const auto& [name, zoom] : zooms) {
        runner.RegisterAction(
            name, [d, zoom = zoom](const json&, ActionContext& ctx) { Zoom(*d, zoom, ctx); });
    }

    const std::pair<const char*, TutorialHighlight> highlights[] = {
        {"HighlightGuardianStart", TutorialHighlight::GuardianStart},
        {"HighlightPrimaryEndStart", TutorialHighlight::PrimaryEndStart},
        {"HighlightBothEnds", TutorialHighlight::BothEnds}};
    for (const auto& [name, which] : highlights) {
        runner.RegisterAction(name, [d, which = which](const json&, ActionContext& ctx) {
            TutorialStep(*d, ctx, [which](DialogueTutorialStage& s) { s.Highlight(which); });
        });
    }
    // The side is passed on as the tree's text, not converted to EActorSide, so it is not checked
    // here.
    runner.RegisterAction("RemoveTutorialVfx", [d](const json& args, ActionContext& ctx) {
        const std::string side = Text(args, "side");
        TutorialStep(*d, ctx, [&side](DialogueTutorialStage& s) { s.RemoveTutorialVfx(side); });
    });
    runner.RegisterAction("SetGameUIEnabled", [d](const json& args, ActionContext& ctx) {
        const auto it = args.find("enabled");
        // There is no default: leaving the argument out fails the action instead of guessing
        // whether the UI should be on.
        if (it == args.end() || !it->is_boolean()) {
            Problem(ctx, "needs \"enabled\": true or false");
            return ctx.Fail();
        }
        const bool enabled = it->get<bool>();
        TutorialStep(*d, ctx, [enabled](DialogueTutorialStage& s) { s.SetGameUIEnabled(enabled); });
    });

    runner.RegisterAction("PlaySfx", [d](const json& args, ActionContext& ctx) {
        const std::string name = Text(args, "clipEnum");
        const auto clip = AudioClipFromName(name);
        if (!clip) {
            Problem(ctx, "no sound \"" + name + "\"");
        } else if (AudioManager* audio = d->Services().audio) {
            const auto looped = args.find("looped");
            // Only a JSON true loops the sound; an absent value, false or the string "true" plays
            // it once.
            if (looped != args.end() && looped->is_boolean() && looped->get<bool>()) {
                audio->PlayLoopedSFX(*clip);
            } else {
                audio->PlayAndDestroySFX(*clip);
            }
        }
        // A missing sound never holds the story up.
        ctx.Succeed();
    });
    runner.RegisterAction("StopSfx", [d](const json&, ActionContext& ctx) {
        if (AudioManager* audio = d->Services().audio) audio->StopSFXs();
        ctx.Succeed();
    });

    // The action stays open until the named event is raised. The connection lives on the heap
    // because the handler needs it, yet it is assigned only once Subscribe has returned.
    runner.RegisterAction("EventListener", [d](const json& args, ActionContext& ctx) {
        const std::string name = Text(args, "gameEvent");
        if (name.empty()) {
            // It would wait for ever: an authoring slip, not a story beat.
            Problem(ctx, "no \"gameEvent\" to wait for");
            ctx.Fail();
            return;
        }
        // Listens once: the subscription goes with the raise that ends the action,
        // so a later raise, or a replay of the tree, never reaches it again.
        auto connection = std::make_shared<engine::Connection>();
        *connection = d->GameEvent(name).Subscribe([connection, ctx] {
            const auto keep = connection;  // the subscription may hold the last reference
            // Disconnected before Succeed, since ending the action may move the tree on to a node
            // that raises or awaits the same event.
            keep->Disconnect();
            ctx.Succeed();
        });
    });
    runner.RegisterAction("InvokeEvent", [d](const json& args, ActionContext& ctx) {
        const std::string name = Text(args, "gameEvent");
        // A missing name raises nothing and still succeeds: unlike EventListener, nothing here is
        // left waiting.
        if (!name.empty()) d->GameEvent(name).Invoke();
        ctx.Succeed();
    });

    // Starts the cinematic's next dialogue and ends with that dialogue's result, so the calling
    // tree waits for it. In CinematicView each accepted call moves on by one: with three trees
    // listed, a fourth call returns false and the action fails here.
    runner.RegisterAction("CinematicCameraEnd", [d](const json&, ActionContext& ctx) {
        auto* stage = CurrentStage<CinematicStage>(*d);
        if (stage == nullptr) {
            Problem(ctx, "no intro or outro on screen");
            ctx.Fail();
            return;
        }
        if (!stage->CinematicCameraEnd([ctx](bool success) { ctx.End(success); })) {
            Problem(ctx, "the cinematic has no dialogue left");
            ctx.Fail();
        }
    });
    // Only sets the animator's trigger in CinematicView; the action ends at once and does not wait
    // for the clip that follows.
    runner.RegisterAction("CinematicCameraProceed", [d](const json&, ActionContext& ctx) {
        CinematicStep(*d, ctx, [](CinematicStage& s) { s.Proceed(); });
    });
    // Both names share one handler, as the view on screen decides whose fade event is raised. An
    // intro name used during the outro therefore fades the outro.
    for (const char* name : {"IntroCameraFadeIn", "OutroCameraFadeIn"}) {
        runner.RegisterAction(name, [d](const json&, ActionContext& ctx) {
            CinematicStep(*d, ctx, [](CinematicStage& s) { s.CinematicFade(false); });
        });
    }
    for (const char* name : {"IntroCameraWhiteFadeIn", "OutroCameraWhiteFadeIn"}) {
        runner.RegisterAction(name, [d](const json&, ActionContext& ctx) {
            CinematicStep(*d, ctx, [](CinematicStage& s) { s.CinematicFade(true); });
        });
    }
    runner.RegisterAction("OutroTorchAnimation", [d](const json&, ActionContext& ctx) {
        CinematicStep(*d, ctx, [](CinematicStage& s) { s.TorchAnimation(); });
    });
    runner.RegisterAction("ShowOutroRenderer", [d](const json&, ActionContext& ctx) {
        CinematicStep(*d, ctx, [](CinematicStage& s) { s.ShowNextRenderer(); });
    });
}

}  // namespace zt::game
