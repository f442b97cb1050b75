#include "game/flow/FlowGraph.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Animator.hpp"
#include "engine/AnimatorController.hpp"
#include "engine/AnimatorJson.hpp"
#include "game/flow/FSM_Trigger.hpp"
#include "game/flow/ScreenStates.hpp"
#include "game/flow/UtilityStates.hpp"

namespace zt::game {
namespace {

template <typename T>
FSM_Base& Add(engine::Animator& machine, const std::string& state, const FlowStateSpec&) {
    return machine.AddBehaviour<T>(state);
}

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
constexpr Behaviour kBehaviours[] = {
    {"State_Splash", &Add<State_Splash>},       {"State_Loader", &AddLoader},
    {"State_Intro", &Add<State_Intro>},         {"State_Outro", &Add<State_Outro>},
    {"State_Credits", &Add<State_Credits>},     {"State_WorldMap", &Add<State_WorldMap>},
    {"State_RegionMap", &Add<State_RegionMap>}, {"State_Game", &Add<State_Game>},
    {"State_Reset", &Add<State_Reset>},         {"State_Unlock", &Add<State_Unlock>}};

const Behaviour* FindBehaviour(std::string_view name) {
    for (const Behaviour& b : kBehaviours) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

}  // namespace

std::optional<FlowGraph> FlowGraph::Parse(std::string_view text, const std::string& file,
                                          ContentErrors& errors) {
    const std::size_t before = errors.size();
    auto fail = [&](const std::string& message) { errors.push_back({file, 0, message}); };
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        fail("not a JSON object");
        return std::nullopt;
    }
    if (!root.contains("machine") || !root["machine"].is_object()) {
        fail("missing object \"machine\"");
        return std::nullopt;
    }
    auto description = engine::ParseAnimatorDescription(root["machine"].dump(), file, errors);
    if (!description) return std::nullopt;
    ContentErrors problems = engine::ValidateAnimator(*description, file);
    errors.insert(errors.end(), problems.begin(), problems.end());

    FlowGraph graph;
    graph.controller_ = engine::AnimatorController::Compile(*description, file, nullptr);
    for (const std::string_view trigger : FSM_Trigger::kNames) {
        if (graph.controller_->FindParameter(FSM_Trigger::IdOf(trigger)) < 0) {
            fail("the machine has no trigger \"" + std::string(trigger) + "\"");
        }
    }
    const nlohmann::json states = root.value("states", nlohmann::json::object());
    if (!states.is_object()) fail("\"states\" is not an object");
    const nlohmann::json empty = nlohmann::json::object();
    for (const auto& [name, entry] : (states.is_object() ? states : empty).items()) {
        if (graph.controller_->FindState(0, name) < 0) {
            fail("state \"" + name + "\" is not in the machine");
            continue;
        }
        if (!entry.is_object()) {
            fail("state \"" + name + "\": not an object");
            continue;
        }
        FlowStateSpec spec;
        spec.behaviour = entry.value("behaviour", "");
        if (FindBehaviour(spec.behaviour) == nullptr) {
            fail("state \"" + name + "\": unknown behaviour \"" + spec.behaviour + "\"");
            continue;
        }
        if (spec.behaviour == "State_Loader") {
            spec.scene = entry.value("scene", "");
            if (spec.scene.empty()) fail("loader \"" + name + "\" names no scene");
            const std::string sceneType = entry.value("sceneType", "Other");
            if (sceneType == "Region") {
                spec.sceneType = LoadingSceneType::Region;
            } else if (sceneType == "Game") {
                spec.sceneType = LoadingSceneType::Game;
            } else if (sceneType != "Other") {
                fail("loader \"" + name + "\": unknown sceneType \"" + sceneType + "\"");
            }
            const std::string loading = entry.value("loadingType", "BlackOverlay");
            if (loading == "Spinner") {
                spec.loadingType = LoadingScreenType::Spinner;
            } else if (loading == "ProgressBar") {
                spec.loadingType = LoadingScreenType::ProgressBar;
            } else if (loading != "BlackOverlay") {
                fail("loader \"" + name + "\": unknown loadingType \"" + loading + "\"");
            }
            const nlohmann::json& hold = entry.value("minShowTime", nlohmann::json(2.0));
            if (!hold.is_number() || hold.get<double>() < 0) {
                fail("loader \"" + name + "\": minShowTime must be a number >= 0");
            } else {
                spec.minShowTime = hold.get<float>();
            }
        }
        graph.states_[name] = spec;
    }
    for (const auto& state : graph.controller_->Layers().empty()
                                 ? std::vector<engine::AnimatorController::State>{}
                                 : graph.controller_->Layers()[0].states) {
        if (!graph.states_.contains(state.name)) {
            fail("state \"" + state.name + "\" has no behaviour");
        }
    }
    if (errors.size() != before) return std::nullopt;
    return graph;
}

std::optional<FlowGraph> FlowGraph::LoadFile(const std::string& path, ContentErrors& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({path, 0, "cannot be read"});
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, errors);
}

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
