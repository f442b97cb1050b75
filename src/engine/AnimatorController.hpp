#pragma once
// The compiled, read-only form of an AnimatorDescription: names resolved to
// indices once, shared by every Animator that plays it (a hundred UI elements
// can share one show/hide controller).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "engine/AnimatorDescription.hpp"

namespace zt::engine {

// FNV-1a of the name: the id by which parameters and states can be named.
constexpr std::int32_t AnimatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

class AnimatorController {
public:
    struct Parameter {
        std::string name;
        std::int32_t hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        float defaultFloat = 0;
        std::int32_t defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        std::size_t parameter = 0;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        std::size_t to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        bool canTransitionToSelf = true;
    };
    struct State {
        std::string name;
        std::int32_t hash = 0;
        float length = 0;
        bool loop = false;
        float speed = 1;
        std::vector<AnimatorClipEventDesc> events;
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        std::size_t defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyState;
    };

    // Invalid parts are reported (to `errors`, or to the log when null) and left
    // out, so a damaged description still yields a usable machine.
    static std::shared_ptr<const AnimatorController> Compile(const AnimatorDescription& description,
                                                             const std::string& file = "animator",
                                                             zt::ContentErrors* errors = nullptr);

    const std::string& Name() const { return name_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<Layer>& Layers() const { return layers_; }
    // Index of a parameter or a state in a layer, or -1.
    std::int64_t FindParameter(std::int32_t hash) const;
    std::int64_t FindState(std::size_t layer, std::string_view name) const;

private:
    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace zt::engine
