/*
 * Steps a controller's layers of states, with transitions gated by parameters and by the position
 * in the clip. Setters write to values_; Update then tries a transition, advances the clip and
 * calls the attached behaviours, one layer after another. Behaviours and clip events may call back
 * into the animator, so Enter and Rebind bump changeStamp_, and the loops that call them compare
 * it after each call and stop once it has moved. SecondsUntilDue reads the same layer state to
 * work out a wait before the next Update.
 */
#include "engine/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.hpp"
#include "engine/AnimatorSystem.hpp"

namespace zt::engine {

using zt::Log;

namespace {
// Float frame steps can fall a hair short of a clip's end; this close counts.
constexpr double kEndSlack = 1e-5;
// No real state has this index, so a behaviour stored with it is never called.
constexpr std::size_t kNoState = std::numeric_limits<std::size_t>::max();
}  // namespace

// A null controller is replaced by an empty one, so the other methods can use controller_ without
// a check. With no layers, Update then does nothing.
Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(controller ? std::move(controller)
                             : std::make_shared<const AnimatorController>()) {
    Rebind();
}

Animator::Animator(const AnimatorDescription& description)
    : Animator(AnimatorController::Compile(
          description, description.name.empty() ? "animator" : description.name)) {}

Animator::~Animator() {
    // system_ has to be null or point to a system that is still alive at this moment.
    if (system_ != nullptr) system_->Remove(*this);
}

// Puts parameters and layers back to the controller's defaults without calling any hook. Clearing
// started_ makes the next Update send the enter hooks again. Attached behaviours stay.
void Animator::Rebind() {
    const auto& params = controller_->Parameters();
    values_.assign(params.size(), {});
    for (std::size_t i = 0; i < params.size(); ++i) {
        values_[i].f = params[i].defaultFloat;
        values_[i].i = params[i].defaultInt;
        // Only a Bool takes its default from the controller; a trigger starts unset.
        values_[i].b = params[i].type == AnimatorParameterType::Bool && params[i].defaultBool;
    }
    const auto& layers = controller_->Layers();
    layers_.assign(layers.size(), {});
    for (std::size_t l = 0; l < layers.size(); ++l) layers_[l].state = layers[l].defaultState;
    started_ = false;
    // A hook or clip event can rebind in the middle of an update; the new stamp stops the loop
    // that called it.
    ++changeStamp_;
}

// Warns about an unknown name and returns a negative index, on which setters do nothing and
// getters give false or zero. `action` only names the caller in the warning. HasParameter and
// IsTriggerSet ask the controller directly, so they stay silent.
std::int64_t Animator::ParameterIndex(std::string_view name, const char* action) const {
    const std::int64_t i = controller_->FindParameter(StringToHash(name));
    if (i < 0)
        Log::Warning(std::string("Animator ") + action + ": parameter '" + std::string(name) +
                     "' does not exist");
    return i;
}

std::int64_t Animator::ParameterIndex(std::int32_t id, const char* action) const {
    const std::int64_t i = controller_->FindParameter(id);
    if (i < 0)
        Log::Warning(std::string("Animator ") + action + ": no parameter with id " +
                     std::to_string(id));
    return i;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_->FindParameter(StringToHash(name)) >= 0;
}

bool Animator::HasParameter(std::string_view name, AnimatorParameterType type) const {
    const std::int64_t i = controller_->FindParameter(StringToHash(name));
    return i >= 0 && controller_->Parameters()[static_cast<std::size_t>(i)].type == type;
}

void Animator::SetTrigger(std::int32_t id) {
    const std::int64_t i = ParameterIndex(id, "SetTrigger");
    if (i < 0) return;
    ParameterValue& v = values_[static_cast<std::size_t>(i)];
    // Only a real change marks the animator as poked, so setting the same value every frame does
    // not make SecondsUntilDue answer 0. The other setters do the same.
    poked_ = poked_ || !v.b;
    v.b = true;
}

void Animator::ResetTrigger(std::int32_t id) {
    const std::int64_t i = ParameterIndex(id, "ResetTrigger");
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const std::int64_t i = controller_->FindParameter(StringToHash(name));
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

void Animator::SetBool(std::string_view name, bool value) {
    const std::int64_t i = ParameterIndex(name, "SetBool");
    if (i < 0) return;
    ParameterValue& v = values_[static_cast<std::size_t>(i)];
    poked_ = poked_ || v.b != value;
    v.b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const std::int64_t i = ParameterIndex(name, "GetBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

void Animator::SetInteger(std::string_view name, std::int32_t value) {
    const std::int64_t i = ParameterIndex(name, "SetInteger");
    if (i < 0) return;
    ParameterValue& v = values_[static_cast<std::size_t>(i)];
    poked_ = poked_ || v.i != value;
    v.i = value;
}

std::int32_t Animator::GetInteger(std::string_view name) const {
    const std::int64_t i = ParameterIndex(name, "GetInteger");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    const std::int64_t i = ParameterIndex(name, "SetFloat");
    if (i < 0) return;
    ParameterValue& v = values_[static_cast<std::size_t>(i)];
    poked_ = poked_ || v.f != value;
    v.f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const std::int64_t i = ParameterIndex(name, "GetFloat");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::AttachBehaviour(std::size_t layer, std::string_view stateName,
                               std::unique_ptr<StateBehaviour> behaviour) {
    const std::int64_t state = controller_->FindState(layer, stateName);
    if (state < 0)
        Log::Warning("Animator: no state '" + std::string(stateName) + "' for a behaviour");
    // The behaviour is stored even when the state is unknown, so the animator owns it either way.
    behaviours_.push_back(
        {layer, state < 0 ? kNoState : static_cast<std::size_t>(state), std::move(behaviour)});
}

// `layer` must be in range; GetCurrentStateInfo checks it for callers from outside.
AnimatorStateInfo Animator::InfoOf(std::size_t layer) const {
    const LayerState& ls = layers_[layer];
    const auto& s = controller_->Layers()[layer].states[ls.state];
    return {s.name, s.hash, static_cast<float>(ls.normalized), s.length, s.speed, s.loop};
}

AnimatorStateInfo Animator::GetCurrentStateInfo(std::size_t layer) const {
    if (layer >= layers_.size()) return {};
    return InfoOf(layer);
}

bool Animator::IsInState(std::string_view stateName, std::size_t layer) const {
    return layer < layers_.size() && GetCurrentStateInfo(layer).name == stateName;
}

// True when the exit time, if there is one, is reached and every condition holds. A transition
// with neither holds on each update.
bool Animator::ConditionsHold(const AnimatorController::Transition& t, std::size_t layer) const {
    const LayerState& ls = layers_[layer];
    if (t.hasExitTime) {
        // A state just entered has no step behind it yet, so its exit time cannot count before the
        // first Advance.
        if (!ls.advanced) return false;
        const auto& s = controller_->Layers()[layer].states[ls.state];
        const double e = static_cast<double>(t.exitTime);
        bool reached;
        // The position keeps growing over the loops, so an exit time of 2.5 means two and a half
        // loops and stays reached from then on. Below 1 the step has to cross the point: with
        // 0.25, going from 0.9 to 1.3 raises the floor from 0 to 1, while going on to 1.6 leaves
        // it at 1.
        if (!s.loop || e >= 1) {
            reached = ls.normalized >= e;
        } else {
            // A looping clip offers its exit point once per loop.
            reached = std::floor(ls.normalized - e) > std::floor(ls.previousNormalized - e);
        }
        if (!reached) return false;
    }
    const auto& params = controller_->Parameters();
    for (const auto& c : t.conditions) {
        const ParameterValue& v = values_[c.parameter];
        // A mode that does not suit a number's type leaves this false, so the transition cannot
        // fire. For triggers and bools, every mode but IfNot asks for true.
        bool ok = false;
        switch (params[c.parameter].type) {
            case AnimatorParameterType::Trigger:
            case AnimatorParameterType::Bool:
                ok = c.mode == AnimatorConditionMode::IfNot ? !v.b : v.b;
                break;
            case AnimatorParameterType::Int: {
                const float x = static_cast<float>(v.i);
                ok = c.mode == AnimatorConditionMode::Greater    ? x > c.threshold
                     : c.mode == AnimatorConditionMode::Less     ? x < c.threshold
                     : c.mode == AnimatorConditionMode::Equals   ? x == c.threshold
                     : c.mode == AnimatorConditionMode::NotEqual ? x != c.threshold
                                                                 : false;
                break;
            }
            case AnimatorParameterType::Float:
                ok = c.mode == AnimatorConditionMode::Greater ? v.f > c.threshold
                     : c.mode == AnimatorConditionMode::Less  ? v.f < c.threshold
                                                              : false;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Moves the layer without calling hooks; callers send exit before it and enter after it. A start
// below 0 is taken as 0.
void Animator::Enter(std::size_t layer, std::size_t state, double normalized) {
    LayerState& ls = layers_[layer];
    const auto& s = controller_->Layers()[layer].states[state];
    ls.state = state;
    ls.normalized = normalized > 0 ? normalized : 0;
    ls.time = ls.normalized * static_cast<double>(s.length);
    // Starting from -1 lets an event at 0 in a clip that does not loop pass the `previous < at`
    // test. With a start of 0.5 such a clip skips its events up to and including 0.5.
    ls.previousNormalized = normalized > 0 ? normalized : -1;
    // Makes the next Advance take its previous position from the line above and has
    // SecondsUntilDue answer 0 until then.
    ls.advanced = false;
    ++changeStamp_;
}

// Takes at most one transition. Any-state transitions come before the state's own, and within a
// list the first that holds wins, so the order in the controller is the priority.
bool Animator::TryTransitions(std::size_t layer) {
    const auto& L = controller_->Layers()[layer];
    const AnimatorController::Transition* chosen = nullptr;
    for (const auto& t : L.anyState) {
        // Without this an any-state transition whose conditions stay true would restart its own
        // target on every update.
        if (!t.canTransitionToSelf && t.to == layers_[layer].state) continue;
        if (ConditionsHold(t, layer)) {
            chosen = &t;
            break;
        }
    }
    if (chosen == nullptr) {
        for (const auto& t : L.states[layers_[layer].state].transitions) {
            if (ConditionsHold(t, layer)) {
                chosen = &t;
                break;
            }
        }
    }
    if (chosen == nullptr) return false;
    const auto& params = controller_->Parameters();
    // Only the triggers named by the chosen transition are used up. Parameters are shared by the
    // layers, so a later layer no longer sees them in this update. Clearing them before the hooks
    // run lets a hook set one again for the next update.
    for (const auto& c : chosen->conditions) {
        if (params[c.parameter].type == AnimatorParameterType::Trigger)
            values_[c.parameter].b = false;
    }
    const std::size_t target = chosen->to;
    const std::uint32_t stamp = changeStamp_;
    NotifyBehaviours(layer, Callback::Exit);
    if (stamp != changeStamp_) return true;  // an exit hook jumped elsewhere
    Enter(layer, target, 0);
    NotifyBehaviours(layer, Callback::Enter);
    return true;
}

void Animator::Advance(std::size_t layer, double dt, bool jumpToEnd) {
    LayerState& ls = layers_[layer];
    const auto& s = controller_->Layers()[layer].states[ls.state];
    const double step = dt > 0 ? dt * static_cast<double>(s.speed) : 0.0;
    // On the first step after Enter the stored value is used, as `normalized` is already the
    // starting position.
    const double previous = ls.advanced ? ls.normalized : ls.previousNormalized;
    // Here `normalized` is 1 plus the seconds since the first frame, so an exit time of 1.5 is
    // reached half a second later. SecondsUntilDue relies on the same sum.
    if (s.length <= 0) {
        // An empty clip ends on its first frame.
        ls.time = ls.advanced ? ls.time + step : 0.0;
        ls.normalized = 1.0 + ls.time;
    } else {
        const double length = static_cast<double>(s.length);
        // A jump never moves a clip back if it is already past its end. For ordinary steps the
        // next check lands on the end first: with length 0.5, time 0.49 and step 0.02 the result
        // is 0.5, not 0.51, and later steps run on beyond it.
        double t = jumpToEnd && !s.loop ? std::max(ls.time, length) : ls.time + step;
        // The frame a clip ends on shows exactly its end, however the steps added up.
        if (!s.loop && ls.time < length && t >= length - kEndSlack) t = length;
        ls.time = t;
        ls.normalized = t / length;
    }
    // The layer is brought fully up to date before any event goes out, because a handler may read
    // the state or call Play.
    ls.previousNormalized = previous;
    ls.advanced = true;

    if (s.events.empty()) return;
    const std::uint32_t stamp = changeStamp_;
    for (const auto& e : s.events) {
        const double at = static_cast<double>(e.normalizedTime);
        // Without a loop the step covers the range after `previous` up to and including the new
        // position, so an event lying exactly on a step's end fires in that step and not again in
        // the next.
        const bool crossed = s.loop && s.length > 0
                                 ? std::floor(ls.normalized - at) > std::floor(previous - at)
                                 : previous < at && at <= ls.normalized;
        if (!crossed) continue;
        clipEvent.Invoke(e.name);
        // The handler may have entered another state, and the remaining events belong to the old
        // one.
        if (stamp != changeStamp_) return;
    }
}

void Animator::NotifyBehaviours(std::size_t layer, Callback which) {
    // State and info are taken once, so all behaviours called here are told about the same moment.
    const std::size_t state = layers_[layer].state;
    const std::uint32_t stamp = changeStamp_;
    const AnimatorStateInfo info = InfoOf(layer);
    const int layerIndex = static_cast<int>(layer);
    // Counting by index copes with a hook that attaches another behaviour and so makes the vector
    // grow. The behaviour itself is held by pointer and does not move.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (behaviours_[i].layer != layer || behaviours_[i].state != state) continue;
        StateBehaviour& b = *behaviours_[i].behaviour;
        switch (which) {
            case Callback::Enter:
                b.OnStateEnter(*this, info, layerIndex);
                break;
            case Callback::Update:
                b.OnStateUpdate(*this, info, layerIndex);
                break;
            case Callback::Exit:
                b.OnStateExit(*this, info, layerIndex);
                break;
        }
        if (stamp != changeStamp_) return;
    }
}

// Jumps at once, without looking at transitions or conditions; naming the current state restarts
// it. Before the first Update no hooks are called, as that update sends enter for whatever state
// the layer is in.
bool Animator::Play(std::string_view stateName, std::size_t layer, float normalizedTime) {
    const std::int64_t state = controller_->FindState(layer, stateName);
    if (state < 0) {
        Log::Warning("Animator Play: state '" + std::string(stateName) + "' does not exist");
        return false;
    }
    if (started_) {
        const std::uint32_t stamp = changeStamp_;
        NotifyBehaviours(layer, Callback::Exit);
        // An exit hook has already moved the animator, and its choice stands. The result is still
        // true, although the state asked for was not entered.
        if (stamp != changeStamp_) return true;
    }
    Enter(layer, static_cast<std::size_t>(state), static_cast<double>(normalizedTime));
    if (started_) NotifyBehaviours(layer, Callback::Enter);
    return true;
}

void Animator::Update(float dt, bool jumpToEnd) {
    // updating_ turns away an Update called from a hook or clip event, which would otherwise step
    // the layers inside their own step.
    if (!enabled_ || updating_ || layers_.empty()) return;
    updating_ = true;
    if (!started_) {
        // Set before the hooks, so that a Play from an enter hook sends its own exit and enter.
        started_ = true;
        for (std::size_t l = 0; l < layers_.size(); ++l) NotifyBehaviours(l, Callback::Enter);
    }
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        // Transitions are judged on the position the last update left. A state entered here is
        // advanced straight away, so it gets its first step in the same update.
        TryTransitions(l);
        Advance(l, static_cast<double>(dt), jumpToEnd);
        NotifyBehaviours(l, Callback::Update);
    }
    poked_ = false;
    updating_ = false;
}

// Finds the shortest wait among the layers' exit points that lie ahead, in the caller's seconds;
// `rate` is how fast animator time runs against those. Infinity means that nothing is scheduled.
double Animator::SecondsUntilDue(double rate) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (!enabled_ || layers_.empty()) return kNever;
    // A parameter set or a state entered is looked at in the next update.
    if (!started_ || poked_) return 0;
    double due = kNever;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const LayerState& ls = layers_[l];
        if (!ls.advanced) return 0;
        const auto& layer = controller_->Layers()[l];
        const auto& s = layer.states[ls.state];
        const double speed = rate * static_cast<double>(s.speed);
        // A layer that stands still reaches no exit point; written this way the test also catches
        // NaN.
        if (!(speed > 0)) continue;
        const double length = static_cast<double>(s.length);
        // A clip on its way to its end is watched by whoever reads its time; a
        // loop without events is a resting state and only its exit points count.
        if (length > 0 && !s.loop && ls.time < length) return 0;
        if (length > 0 && s.loop && !s.events.empty()) return 0;
        for (const auto* list : {&s.transitions, &layer.anyState}) {
            for (const auto& t : *list) {
                // The rest depend on parameters alone, and a changed parameter is covered by
                // poked_.
                if (!t.hasExitTime) continue;
                const double e = static_cast<double>(t.exitTime);
                // Counted in clip seconds, hence the division by speed below. For a loop of length
                // 2 with exit time 0.25 and time 3 the next pass is at (1 + 1 + 0.25) * 2 = 4.5,
                // which is 1.5 seconds away at speed 1 and 0.75 at speed 2.
                double at = length > 0 ? e * length : e - 1.0;  // seconds into the state
                if (length > 0 && s.loop && e < 1) {
                    // Offered once per loop: the next pass of the point.
                    at = (std::floor(ls.time / length - e) + 1.0 + e) * length;
                }
                if (at > ls.time) due = std::min(due, (at - ls.time) / speed);
            }
        }
    }
    return due;
}

}  // namespace zt::engine
