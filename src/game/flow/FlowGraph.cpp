/*
 * Reads the flow graph from JSON, checks it and installs its behaviours on an animator. Parse
 * compiles the machine first, because the states are then checked against it, and ReadState turns
 * each entry into a spec. Errors are collected so that one run can report several, and a single
 * one is enough to yield no graph. Install later walks the accepted specs and creates each
 * behaviour through the same table that Parse checked them with.
 */
#include "game/flow/FlowGraph.hpp"

#include <nlohmann/json.hpp>

#include "base/JsonText.hpp"
#include "base/TextFile.hpp"
#include "engine/Animator.hpp"
#include "engine/AnimatorController.hpp"
#include "engine/AnimatorJson.hpp"
#include "game/flow/FSM_Trigger.hpp"
#include "game/flow/ScreenStates.hpp"
#include "game/flow/UtilityStates.hpp"

namespace zt::game {
namespace {

// The spec is ignored because ReadState refuses every key but "behaviour" for these states. The
// parameter is there so that Add and AddLoader fit the same function pointer.
template <typename T>
FSM_Base& Add(engine::Animator& machine, const std::string& state, const FlowStateSpec&) {
    return machine.AddBehaviour<T>(state);
}

// The only behaviour with settings of its own; they are copied from the spec, so the loader does
// not depend on the graph afterwards.
FSM_Base& AddLoader(engine::Animator& machine, const std::string& state,
                    const FlowStateSpec& spec) {
    auto& loader = machine.AddBehaviour<State_Loader>(state);
    loader.m_SceneToLoad = spec.scene;
    loader.sceneType = spec.sceneType;
    loader.loadingType = spec.loadingType;
    loader.screenLoadingMinShowTime = spec.minShowTime;
    return loader;
}

// Every behaviour a state of flow.json may name, and how it is added.
struct Behaviour {
    std::string_view name;
    FSM_Base& (*add)(engine::Animator&, const std::string&, const FlowStateSpec&);
};
// A new state class needs a row here before the JSON can name it. "State_Loader" is also compared
// by name in ReadState, so the two spellings must stay the same.
constexpr Behaviour kBehaviours[] = {
    {"State_Splash", &Add<State_Splash>},       {"State_Loader", &AddLoader},
    {"State_Intro", &Add<State_Intro>},         {"State_Outro", &Add<State_Outro>},
    {"State_Credits", &Add<State_Credits>},     {"State_WorldMap", &Add<State_WorldMap>},
    {"State_RegionMap", &Add<State_RegionMap>}, {"State_Game", &Add<State_Game>},
    {"State_Reset", &Add<State_Reset>},         {"State_Unlock", &Add<State_Unlock>}};

// Matches the exact name and gives null for an unknown one, which ReadState reports as an error.
const Behaviour* FindBehaviour(std::string_view name) {
    for (const Behaviour& b : kBehaviours) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

// A text member; absent gives `fallback`, any other kind of value is an error.
bool ReadText(const nlohmann::json& entry, const std::string& at, const char* key,
              const char* fallback, std::string& out, JsonErrorSink& sink) {
    const auto it = entry.find(key);
    if (it == entry.end()) {
        out = fallback;
        return true;
    }
    // A JSON null is present but no string, so it is an error and does not give the fallback.
    if (!it->is_string()) {
        sink.Add(JsonLocator::Child(at, key),
                 std::string("\"") + key + "\" must be a string, not " + JsonKindName(*it));
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Gives the spec only if this entry added no error. An unknown behaviour ends the check at once,
// since the allowed keys depend on it; later mistakes are gathered together.
std::optional<FlowStateSpec> ReadState(const nlohmann::json& entry, const std::string& at,
                                       const std::string& name, JsonErrorSink& sink) {
    // The sink is shared by the whole file, so only the growth counts: with 2 errors from earlier
    // states and still 2 at the end, this state is good.
    const int before = sink.Count();
    FlowStateSpec spec;
    if (!ReadText(entry, at, "behaviour", "", spec.behaviour, sink)) return std::nullopt;
    if (FindBehaviour(spec.behaviour) == nullptr) {
        // An empty name may mean the member is absent, so the error then points at the state
        // itself.
        sink.Add(spec.behaviour.empty() ? at : JsonLocator::Child(at, "behaviour"),
                 "state \"" + name + "\": unknown behaviour \"" + spec.behaviour + "\"");
        return std::nullopt;
    }
    const bool loader = spec.behaviour == "State_Loader";
    // A misspelt key would otherwise leave a default in place unnoticed. "scene" passes for
    // State_Loader but is an error for State_Game.
    for (const auto& [key, value] : entry.items()) {
        const bool loaderKey =
            key == "scene" || key == "sceneType" || key == "loadingType" || key == "minShowTime";
        if (key != "behaviour" && !(loader && loaderKey)) {
            sink.Add(JsonLocator::Child(at, key),
                     "state \"" + name + "\": unknown key \"" + key + "\" for " + spec.behaviour);
        }
    }
    if (!loader) {
        if (sink.Count() != before) return std::nullopt;
        return spec;
    }

    // The scene has no usable default. When it has the wrong kind, ReadText has already reported
    // it and the second message is skipped.
    if (ReadText(entry, at, "scene", "", spec.scene, sink) && spec.scene.empty()) {
        sink.Add(at, "loader \"" + name + "\" names no scene");
    }
    std::string sceneType;
    if (ReadText(entry, at, "sceneType", "Other", sceneType, sink)) {
        if (sceneType == "Region") {
            spec.sceneType = LoadingSceneType::Region;
        } else if (sceneType == "Game") {
            spec.sceneType = LoadingSceneType::Game;
        } else if (sceneType != "Other") {
            // "Other" needs no branch of its own: it leaves the spec's initial sceneType, as an
            // absent key does.
            sink.Add(JsonLocator::Child(at, "sceneType"),
                     "loader \"" + name + "\": unknown sceneType \"" + sceneType +
                         "\" (Other, Region or Game)");
        }
    }
    std::string loading;
    if (ReadText(entry, at, "loadingType", "BlackOverlay", loading, sink)) {
        if (loading == "Spinner") {
            spec.loadingType = LoadingScreenType::Spinner;
        } else if (loading == "ProgressBar") {
            spec.loadingType = LoadingScreenType::ProgressBar;
        } else if (loading != "BlackOverlay") {
            sink.Add(JsonLocator::Child(at, "loadingType"),
                     "loader \"" + name + "\": unknown loadingType \"" + loading +
                         "\" (BlackOverlay, Spinner or ProgressBar)");
        }
    }
    if (const auto hold = entry.find("minShowTime"); hold != entry.end()) {
        float seconds = 0.0f;
        // 0 is accepted, while -0.5 or a text is refused. The message shows the number itself, or
        // the kind of value if it is no number. An absent key keeps the spec's initial time.
        if (!JsonFloat(*hold, seconds) || seconds < 0.0f) {
            sink.Add(JsonLocator::Child(at, "minShowTime"),
                     "loader \"" + name +
                         "\": minShowTime must be a number of seconds, 0 or "
                         "more, not " +
                         (hold->is_number() ? hold->dump() : JsonKindName(*hold)));
        } else {
            spec.minShowTime = seconds;
        }
    }
    if (sink.Count() != before) return std::nullopt;
    return spec;
}

}  // namespace

std::optional<FlowGraph> FlowGraph::Parse(std::string_view text, const std::string& file,
                                          ContentErrors& errors) {
    nlohmann::json root;
    if (!ParseJsonText(text, file, root, errors)) return std::nullopt;
    JsonErrorSink sink(text, file, errors);
    if (!root.is_object()) {
        sink.Add("", "the flow graph must be an object, not " + JsonKindName(root));
        return std::nullopt;
    }
    // Reported without stopping, so the rest of the file is still checked.
    for (const auto& [key, value] : root.items()) {
        if (key != "machine" && key != "states") {
            sink.Add(JsonLocator::Child("", key), "unknown key \"" + key + "\"");
        }
    }
    const auto machine = root.find("machine");
    if (machine == root.end()) {
        sink.Add("", "missing \"machine\"");
        return std::nullopt;
    }
    auto description = engine::ReadAnimatorDescription(*machine, "/machine", sink);
    if (!description) return std::nullopt;

    FlowGraph graph;
    graph.controller_ = engine::AnimatorController::Compile(*description, file, nullptr);
    // The states set triggers by these ids, so each must be a parameter of the compiled machine,
    // even one that this graph's states would not use.
    for (const std::string_view trigger : FSM_Trigger::kNames) {
        if (graph.controller_->FindParameter(FSM_Trigger::IdOf(trigger)) < 0) {
            sink.Add("/machine/parameters",
                     "the machine has no trigger \"" + std::string(trigger) + "\"");
        }
    }
    const auto states = root.find("states");
    if (states == root.end() || !states->is_object()) {
        sink.Add(states == root.end() ? "" : "/states",
                 states == root.end()
                     ? "missing \"states\""
                     : "\"states\" must be an object, not " + JsonKindName(*states));
        return std::nullopt;
    }
    for (const auto& [name, entry] : states->items()) {
        const std::string at = JsonLocator::Child("/states", name);
        // Only layer 0 carries flow states. A bad entry is skipped with `continue`, so the ones
        // after it are still checked.
        if (graph.controller_->FindState(0, name) < 0) {
            sink.Add(at, "state \"" + name + "\" is not in the machine");
            continue;
        }
        if (!entry.is_object()) {
            sink.Add(at, "state \"" + name + "\" must be an object, not " + JsonKindName(entry));
            continue;
        }
        if (std::optional<FlowStateSpec> spec = ReadState(entry, at, name, sink)) {
            graph.states_[name] = std::move(*spec);
        }
    }
    // The reverse check: with A and B in the machine and entries for B and C, C was refused above
    // and A is reported here. It looks at the JSON rather than states_, so an entry that ReadState
    // refused is not reported twice.
    for (const auto& state : graph.controller_->Layers().empty()
                                 ? std::vector<engine::AnimatorController::State>{}
                                 : graph.controller_->Layers()[0].states) {
        if (!states->contains(state.name)) {
            sink.Add("/states", "state \"" + state.name + "\" has no behaviour");
        }
    }
    if (sink.Count() > 0) return std::nullopt;
    return graph;
}

// The path also serves as the file name in Parse's error messages.
std::optional<FlowGraph> FlowGraph::LoadFile(const std::string& path, ContentErrors& errors) {
    std::string text;
    if (!ReadTextFile(path, text, errors)) return std::nullopt;
    return Parse(text, path, errors);
}

// The machine needs the states this graph names. Each behaviour gets its name and controller here,
// before it is entered, because entry logs the name and exit passes it to the controller. Only the
// controller's address is kept, so it must outlive the behaviours' use of it.
void FlowGraph::Install(engine::Animator& machine, ApplicationController& controller) const {
    for (const auto& [name, spec] : states_) {
        const Behaviour* behaviour = FindBehaviour(spec.behaviour);
        if (behaviour == nullptr) continue;  // refused by Parse
        FSM_Base& state = behaviour->add(machine, name, spec);
        state.SetStateName(name);
        state.SetController(&controller);
    }
}

}  // namespace zt::game
