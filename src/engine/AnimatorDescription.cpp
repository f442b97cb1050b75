/*
 * Checks an animator description and returns every problem found as a list, without changing the
 * description or stopping at the first error. Parameters are checked first, then each layer: its
 * states, its default state and its two transition lists. The state names gathered at the start of
 * a layer serve the later checks, so a transition may name a state declared anywhere in the same
 * layer, but not one from another layer.
 */
#include "engine/AnimatorDescription.hpp"

#include <cmath>
#include <set>

namespace zt::engine {

namespace {

// Returns the first parameter of that name, or null. The pointer refers into the description and
// lasts only as long as its parameter list is left alone.
const AnimatorParameterDesc* FindParameter(const AnimatorDescription& d, const std::string& name) {
    for (const auto& p : d.parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Tells whether a condition mode makes sense for a parameter type: triggers can only be tested as
// set, bools as set or not set, floats only as greater or less, and ints with any mode except the
// two bool ones.
bool ConditionFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return mode == AnimatorConditionMode::If;
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Int:
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    }
    return false;
}

}  // namespace

zt::ContentErrors ValidateAnimator(const AnimatorDescription& d, const std::string& file,
                                   const AnimatorLineOf& lineOf) {
    zt::ContentErrors errors;
    // The path locates the faulty element, as in /layers/0/states/1 for the second state of the
    // first layer. It serves only to look up a line; without a lookup function the line is 0.
    auto add = [&](const std::string& pointer, std::string message) {
        errors.push_back({file, lineOf ? lineOf(pointer) : 0, std::move(message)});
    };

    std::set<std::string> params;
    for (std::size_t i = 0; i < d.parameters.size(); ++i) {
        const auto& p = d.parameters[i];
        const std::string at = "/parameters/" + std::to_string(i);
        if (p.name.empty())
            add(at, "a parameter has no name");
        else if (!params.insert(p.name).second)
            add(at, "parameter '" + p.name + "' is declared twice");
    }
    if (d.layers.empty()) add("", "the animator has no layer");

    for (std::size_t li = 0; li < d.layers.size(); ++li) {
        const auto& layer = d.layers[li];
        const std::string layerAt = "/layers/" + std::to_string(li);
        const std::string where = "layer '" + layer.name + "': ";
        std::set<std::string> states;
        for (std::size_t si = 0; si < layer.states.size(); ++si) {
            const auto& s = layer.states[si];
            const std::string at = layerAt + "/states/" + std::to_string(si);
            if (s.name.empty())
                add(at, where + "a state has no name");
            else if (!states.insert(s.name).second)
                add(at, where + "state '" + s.name + "' is declared twice");
            // The finite test is needed besides the sign test, because NaN < 0 is false and would
            // pass.
            if (!std::isfinite(s.length) || s.length < 0)
                add(at, where + "state '" + s.name + "' has a bad length");
            if (!std::isfinite(s.speed) || s.speed < 0)
                add(at, where + "state '" + s.name + "' has a bad speed");
            for (const auto& e : s.events) {
                // Times above 1 are accepted. A bad event is reported at its state's path, so two
                // bad events in one state give two errors at the same place.
                if (e.name.empty() || !std::isfinite(e.normalizedTime) || e.normalizedTime < 0) {
                    add(at, where + "state '" + s.name + "' has a bad clip event");
                }
            }
        }
        if (layer.states.empty()) add(layerAt, where + "no states");
        // An empty default is valid: compiling then takes the first state.
        if (!layer.defaultState.empty() && states.count(layer.defaultState) == 0) {
            add(layerAt + "/defaultState",
                where + "default state '" + layer.defaultState + "' does not exist");
        }
        // Shared by both transition lists. With the any flag set the source is neither checked nor
        // quoted in the message. The checks are independent, so one transition can yield several
        // errors.
        auto checkTransition = [&](const AnimatorTransitionDesc& t, bool any,
                                   const std::string& at) {
            const std::string label = where + "transition " +
                                      (any ? std::string("from any state") : "'" + t.from + "'") +
                                      " -> '" + t.to + "': ";
            if (!any && states.count(t.from) == 0) add(at, label + "unknown source state");
            if (states.count(t.to) == 0) add(at, label + "unknown target state");
            if (!t.hasExitTime && t.conditions.empty())
                add(at, label + "needs a condition or an exit time");
            // The exit time matters only when the transition uses one; otherwise its value is
            // ignored here.
            if (t.hasExitTime && (!std::isfinite(t.exitTime) || t.exitTime < 0))
                add(at, label + "bad exit time");
            for (std::size_t ci = 0; ci < t.conditions.size(); ++ci) {
                const auto& c = t.conditions[ci];
                const std::string condAt = at + "/conditions/" + std::to_string(ci);
                const AnimatorParameterDesc* p = FindParameter(d, c.parameter);
                // The mode can be judged only once the parameter, and with it the type, is known,
                // so a condition yields at most one error.
                if (p == nullptr) {
                    add(condAt, label + "unknown parameter '" + c.parameter + "'");
                } else if (!ConditionFits(p->type, c.mode)) {
                    add(condAt, label + "condition does not fit parameter '" + c.parameter + "'");
                }
            }
        };
        for (std::size_t ti = 0; ti < layer.transitions.size(); ++ti) {
            checkTransition(layer.transitions[ti], false,
                            layerAt + "/transitions/" + std::to_string(ti));
        }
        for (std::size_t ti = 0; ti < layer.anyStateTransitions.size(); ++ti) {
            checkTransition(layer.anyStateTransitions[ti], true,
                            layerAt + "/anyStateTransitions/" + std::to_string(ti));
        }
    }
    return errors;
}

}  // namespace zt::engine
