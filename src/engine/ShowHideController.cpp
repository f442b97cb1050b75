/*
 * Builds the state graph of a show and hide animation as plain data and compiles it into a
 * controller. Triggers lead from any state into the two timed clips, and each clip leads by itself
 * to its resting state. The description can also be had on its own, before compiling.
 */
#include "engine/ShowHideController.hpp"

#include <string>

namespace zt::engine {

AnimatorDescription MakeShowHideDescription(float showSeconds, float hideSeconds,
                                            bool startVisible) {
    using namespace show_hide;
    AnimatorDescription d;
    d.name = "ShowHide";
    d.parameters = {
        {std::string(kTriggerShow), AnimatorParameterType::Trigger},
        {std::string(kTriggerHide), AnimatorParameterType::Trigger},
        {std::string(kIsVisible), AnimatorParameterType::Bool, 0, 0, startVisible},
    };
    AnimatorLayerDesc layer;
    // Must agree with the default of the bool parameter above, so both come from startVisible.
    layer.defaultState = std::string(startVisible ? kVisible : kHidden);
    // A negative or NaN clip length fails the `> 0` test and becomes 0.
    layer.states = {
        // The two resting states loop a nominal second: their normalized time runs
        // on smoothly (never parks at exactly 1.0 while a trigger is on its way).
        {std::string(kHidden), 1, true, 1, {}},
        {std::string(kShowing), showSeconds > 0 ? showSeconds : 0, false, 1, {}},
        {std::string(kVisible), 1, true, 1, {}},
        {std::string(kHiding), hideSeconds > 0 ? hideSeconds : 0, false, 1, {}},
    };
    // Leaves `from` unset, since these transitions go into the any-state list.
    auto onTrigger = [](std::string_view trigger, std::string_view to) {
        AnimatorTransitionDesc t;
        t.to = std::string(to);
        t.conditions = {{std::string(trigger), AnimatorConditionMode::If, 0}};
        return t;
    };
    // No condition is set: reaching exit time 1, one full play of the clip, is all it takes.
    auto atEnd = [](std::string_view from, std::string_view to) {
        AnimatorTransitionDesc t;
        t.from = std::string(from);
        t.to = std::string(to);
        t.hasExitTime = true;
        t.exitTime = 1;
        return t;
    };
    layer.anyStateTransitions = {onTrigger(kTriggerShow, kShowing),
                                 onTrigger(kTriggerHide, kHiding)};
    layer.transitions = {atEnd(kShowing, kVisible), atEnd(kHiding, kHidden)};
    d.layers.push_back(std::move(layer));
    return d;
}

std::shared_ptr<const AnimatorController> MakeShowHideController(float showSeconds,
                                                                 float hideSeconds,
                                                                 bool startVisible) {
    return AnimatorController::Compile(
        MakeShowHideDescription(showSeconds, hideSeconds, startVisible), "ShowHide");
}

}  // namespace zt::engine
