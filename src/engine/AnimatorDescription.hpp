#pragma once
// The data of an animation state machine, as authored (a struct that JSON or
// code fills): named parameters, layers of states with clips of real length,
// transitions on conditions and/or the clip's exit time, and transitions from
// any state. An Animator runs it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"

namespace zt::engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
enum class AnimatorConditionMode {
    If = 0,
    IfNot = 1,
    Greater = 2,
    Less = 3,
    Equals = 4,
    NotEqual = 5
};

struct AnimatorParameterDesc {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    std::int32_t defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool (If also a pending trigger); Greater, Less, Equals and
// NotEqual compare an int or (Greater, Less) a float with the threshold.
struct AnimatorConditionDesc {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// Taken when every condition holds and, with an exit time, once the state's
// normalized time has reached it (1.0 = the end of the clip). A transition needs
// at least one of the two. Triggers in its conditions are consumed when taken.
struct AnimatorTransitionDesc {
    std::string from;  // ignored for any-state transitions
    std::string to;
    std::vector<AnimatorConditionDesc> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorClipEventDesc {
    float normalizedTime = 1;
    std::string name;
};

struct AnimatorStateDesc {
    std::string name;
    float length = 0;  // seconds; 0 ends on the first frame
    bool loop = false;
    float speed = 1;
    std::vector<AnimatorClipEventDesc> events;
};

struct AnimatorLayerDesc {
    std::string name = "Base Layer";
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorStateDesc> states;
    std::vector<AnimatorTransitionDesc> transitions;
    // Checked before the current state's own transitions, in order.
    std::vector<AnimatorTransitionDesc> anyStateTransitions;
};

struct AnimatorDescription {
    std::string name;
    std::vector<AnimatorParameterDesc> parameters;
    std::vector<AnimatorLayerDesc> layers;
};

// Every problem: duplicate or empty names, unknown states or parameters, a
// condition that does not fit its parameter's type, a transition with neither
// conditions nor exit time, bad lengths. `lineOf` turns the JSON pointer of the
// offending part (as the JSON form lays it out, "/layers/0/states/2") into a
// line; without it lines are 0.
using AnimatorLineOf = std::function<int(std::string_view pointer)>;
zt::ContentErrors ValidateAnimator(const AnimatorDescription& description, const std::string& file,
                                   const AnimatorLineOf& lineOf = {});

}  // namespace zt::engine
