/*
 * Keeps one table of the dialogue actions a tree may name, with the arguments and values each
 * accepts, and checks parsed trees against it. The table is built on first use from the game's own
 * enumerations, so a new actor or clip is accepted without an edit here. The check looks up each
 * action node by name, tests its arguments against the table entry, and appends what it finds to
 * the caller's error list.
 */
#include "game/story/DialogueActionList.hpp"

#include <algorithm>

#include "game/audio/synth/AudioClipEnum.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {
namespace {

// None is left out, so a tree that has "None" enter as an actor is reported, while "None" stays
// valid as a side.
std::vector<std::string> ActorNames() {
    std::vector<std::string> out;
    for (const EActorType actor : AllValues<EActorType>()) {
        if (actor != EActorType::None) out.emplace_back(ToString(actor));
    }
    return out;
}

std::vector<std::string> ClipNames() {
    std::vector<std::string> out;
    for (const AudioClipEnum id : AllAudioClipIds()) out.emplace_back(AudioClipName(id));
    return out;
}

// Lists at most six names to keep an error readable: three sides give "None, Left, Right", while
// eight values give the first six and ", ...".
std::string OneOf(const std::vector<std::string>& values) {
    std::string out;
    const std::size_t shown = std::min<std::size_t>(values.size(), 6);
    for (std::size_t i = 0; i < shown; ++i) out += (i > 0 ? ", " : "") + values[i];
    return values.size() > shown ? out + ", ..." : out;
}

}  // namespace

// The list is never changed after it is built, so the pointers FindDialogueAction returns into it
// stay valid.
const std::vector<DialogueAction>& DialogueActions() {
    static const std::vector<DialogueAction> actions = [] {
        const std::vector<std::string> sides = {"None", "Left", "Right"};
        std::vector<DialogueAction> out = {
            {"ActorEnter", {{"actor", true, ActorNames()}, {"side", true, sides}}},
            {"AllActorsExit", {}},
            {"SetDialogueBoxType", {{"boxType", true, {"None", "Standard", "Minimal"}}}},
            {"PlaySfx", {{"clipEnum", true, ClipNames()}, {"looped", false, {}}}},
            {"StopSfx", {}},
            {"LevelGuardianEnter", {{"side", true, sides}}},
            {"RemoveTutorialVfx", {{"side", false, sides}}},
            {"SetGameUIEnabled", {{"enabled", true, {}}}},
        };
        // These take no arguments, so whatever argument a tree gives one of them is an error.
        for (const char* plain :
             {"CenterCameraZoom", "CrystalZoomIn", "DoubleCrystalsZoomIn", "GuardianZoomIn",
              "CinematicCameraEnd", "CinematicCameraProceed", "IntroCameraFadeIn",
              "IntroCameraWhiteFadeIn", "OutroCameraFadeIn", "OutroCameraWhiteFadeIn",
              "OutroTorchAnimation", "ShowOutroRenderer", "HighlightGuardianStart",
              "HighlightPrimaryEndStart", "HighlightBothEnds"}) {
            out.push_back({plain, {}});
        }
        return out;
    }();
    return actions;
}

const DialogueAction* FindDialogueAction(const std::string& name) {
    const auto& actions = DialogueActions();
    const auto it = std::find_if(actions.begin(), actions.end(),
                                 [&](const DialogueAction& a) { return a.name == name; });
    return it == actions.end() ? nullptr : &*it;
}

// The result compares the list's size before and after, so errors already in it from other trees
// do not make this one fail.
bool CheckDialogueActions(const engine::DialogueTree& tree, ContentErrors& errors) {
    const std::size_t before = errors.size();
    for (const engine::DialogueNode& node : tree.nodes) {
        if (node.kind != engine::DialogueNodeKind::Action) continue;
        auto fail = [&](const std::string& message) {
            errors.push_back({tree.file, node.line, message});
        };
        const DialogueAction* action = FindDialogueAction(node.action);
        if (action == nullptr) {
            fail("unknown action \"" + node.action + "\"");
            // Without a table entry there are no argument rules to test, so the node gets this one
            // error.
            continue;
        }
        for (const auto& item : node.args.items()) {
            const std::string& name = item.key();
            const nlohmann::json& value = item.value();
            const auto& arguments = action->arguments;
            const auto rule =
                std::find_if(arguments.begin(), arguments.end(),
                             [&](const DialogueActionArgument& a) { return a.name == name; });
            // The order of the tests matters: the rule is read only once it is known to exist, and
            // the text only once the value is known to be a string, since get_ref throws on
            // another type.
            if (rule == arguments.end()) {
                fail(node.action + " reads no argument \"" + name + "\"");
            } else if (rule->values.empty()) {
                if (!value.is_boolean()) fail(node.action + ": \"" + name + "\" is true or false");
            } else if (!value.is_string() ||
                       std::find(rule->values.begin(), rule->values.end(),
                                 value.get_ref<const std::string&>()) == rule->values.end()) {
                fail(node.action + ": \"" + name + "\" is one of " + OneOf(rule->values) +
                     ", not " + value.dump());
            }
        }
        // A second pass, because the loop above sees only the arguments that are present.
        for (const DialogueActionArgument& argument : action->arguments) {
            if (argument.required && !node.args.contains(argument.name)) {
                fail(node.action + " needs \"" + argument.name + "\"");
            }
        }
        // A missing or non-string actor was reported above and is skipped here.
        if (node.action == "ActorEnter") {
            const auto actor = node.args.find("actor");
            if (actor != node.args.end() && actor->is_string() &&
                std::find(tree.actors.begin(), tree.actors.end(),
                          actor->get_ref<const std::string&>()) == tree.actors.end()) {
                fail("actor " + actor->dump() + " enters but is not in \"actors\"");
            }
        }
    }
    return errors.size() == before;
}

}  // namespace zt::game
