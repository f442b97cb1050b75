#pragma once
// The flow graph as authored in data/flow.json: the state machine (states,
// trigger parameters, transitions) in the animator's JSON form, plus which
// behaviour class serves each state and, for loaders, what they load.
//
// {
//   "machine": { ...animator description... },
//   "states": {
//     "Splash": {"behaviour": "State_Splash"},
//     "Loader_WorldMap": {"behaviour": "State_Loader", "scene": "02_WorldMap",
//                         "sceneType": "Other", "loadingType": "ProgressBar",
//                         "minShowTime": 1.0}
//   }
// }

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/ContentError.hpp"
#include "game/flow/FSM_SceneLoader.hpp"

namespace zt::engine {
class Animator;
class AnimatorController;
}  // namespace zt::engine

namespace zt::game {

class ApplicationController;

struct FlowStateSpec {
    std::string behaviour;
    std::string scene;
    LoadingSceneType sceneType = LoadingSceneType::Other;
    LoadingScreenType loadingType = LoadingScreenType::BlackOverlay;
    float minShowTime = 2.0f;
};

class FlowGraph {
public:
    static constexpr const char* kFileName = "flow.json";

    static std::optional<FlowGraph> Parse(std::string_view text, const std::string& file,
                                          ContentErrors& errors);
    static std::optional<FlowGraph> LoadFile(const std::string& path, ContentErrors& errors);

    const std::shared_ptr<const engine::AnimatorController>& Controller() const {
        return controller_;
    }
    const std::map<std::string, FlowStateSpec>& States() const { return states_; }
    // Adds one behaviour object per state to the machine, serving `controller`.
    void Install(engine::Animator& machine, ApplicationController& controller) const;

private:
    std::shared_ptr<const engine::AnimatorController> controller_;
    std::map<std::string, FlowStateSpec> states_;
};

}  // namespace zt::game
