/*
 * Turns an animator description into the index-based machine that animators run, and answers
 * lookups on it by hash or name. Compiling first collects and reports the validation errors, then
 * builds regardless, skipping or replacing parts it cannot use. Parameters are built before layers
 * because conditions are stored as indices into the parameter list. The result is handed out as a
 * pointer to const, so sharers cannot alter it through that pointer.
 */
#include "engine/AnimatorController.hpp"

#include "base/Log.hpp"

namespace zt::engine {

namespace {

// Returns the first match, so of two states with one name the later is never reached by name.
std::int64_t IndexOfState(const AnimatorLayerDesc& layer, const std::string& name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) return static_cast<std::int64_t>(i);
    }
    return -1;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Compile(const AnimatorDescription& d,
                                                                      const std::string& file,
                                                                      zt::ContentErrors* errors) {
    zt::ContentErrors found = ValidateAnimator(d, file);
    for (const auto& e : found) {
        if (errors != nullptr)
            errors->push_back(e);
        else
            zt::Log::Error(e.ToString());
    }

    auto c = std::make_shared<AnimatorController>();
    c->name_ = d.name;
    for (const auto& p : d.parameters) {
        // The first declaration of a name wins; a repeat is dropped.
        if (p.name.empty() || c->FindParameter(AnimatorHash(p.name)) >= 0) continue;
        c->parameters_.push_back(
            {p.name, AnimatorHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }

    auto compileTransition = [&](const AnimatorLayerDesc& layer, const AnimatorTransitionDesc& t,
                                 Transition& out) {
        const std::int64_t to = IndexOfState(layer, t.to);
        // With neither an exit time nor a condition, nothing would hold the transition back, so it
        // is refused.
        if (to < 0 || (!t.hasExitTime && t.conditions.empty())) return false;
        out.to = static_cast<std::size_t>(to);
        out.hasExitTime = t.hasExitTime;
        out.exitTime = t.exitTime;
        out.canTransitionToSelf = t.canTransitionToSelf;
        for (const auto& cond : t.conditions) {
            const std::int64_t p = c->FindParameter(AnimatorHash(cond.parameter));
            // One unknown parameter drops the whole transition, since leaving out just that
            // condition would let it fire too easily. The caller then discards the half-filled
            // result.
            if (p < 0) return false;
            out.conditions.push_back({static_cast<std::size_t>(p), cond.mode, cond.threshold});
        }
        return true;
    };

    for (const auto& layer : d.layers) {
        Layer L;
        L.name = layer.name;
        for (const auto& s : layer.states) {
            // Every state is kept, even a nameless or repeated one, so indices found in the
            // description also fit this list. A negative or NaN length becomes 0; a speed of 0
            // stays, while -2 becomes 1.
            L.states.push_back({s.name,
                                AnimatorHash(s.name),
                                s.length > 0 ? s.length : 0.0f,
                                s.loop,
                                s.speed >= 0 ? s.speed : 1.0f,
                                s.events,
                                {}});
        }
        // Guarantees that each compiled layer has a state for its default index to point at. Later
        // layers move down one index.
        if (L.states.empty()) continue;
        const std::int64_t def =
            layer.defaultState.empty() ? 0 : IndexOfState(layer, layer.defaultState);
        L.defaultState = def >= 0 ? static_cast<std::size_t>(def) : 0;
        for (const auto& t : layer.transitions) {
            const std::int64_t from = IndexOfState(layer, t.from);
            Transition out;
            if (from >= 0 && compileTransition(layer, t, out)) {
                // Appending keeps the description's order within each source state, which is the
                // order of checking.
                L.states[static_cast<std::size_t>(from)].transitions.push_back(std::move(out));
            }
        }
        for (const auto& t : layer.anyStateTransitions) {
            Transition out;
            if (compileTransition(layer, t, out)) L.anyState.push_back(std::move(out));
        }
        c->layers_.push_back(std::move(L));
    }
    return c;
}

std::int64_t AnimatorController::FindParameter(std::int32_t hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash) return static_cast<std::int64_t>(i);
    }
    return -1;
}

std::int64_t AnimatorController::FindState(std::size_t layer, std::string_view name) const {
    if (layer >= layers_.size()) return -1;
    const auto& states = layers_[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<std::int64_t>(i);
    }
    return -1;
}

}  // namespace zt::engine
