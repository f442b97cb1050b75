#pragma once
// One running state machine over a shared AnimatorController. Per Update(dt),
// for every layer: the transitions are checked (any-state ones first, then the
// current state's, in order; at most one is taken), then the current clip
// advances by dt and its events fire, then the state's behaviours get
// OnStateUpdate. Checking before advancing means a clip shows normalized time
// exactly 1.0 for one whole frame before an exit-time transition leaves it, so
// code waiting for "the end of the animation" sees it. The default states are
// entered (OnStateEnter) at the start of the first Update, whose transition
// check follows, so triggers set before (or in those enter hooks) count at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AnimatorController.hpp"
#include "engine/Event.hpp"
#include "engine/StateBehaviour.hpp"

namespace zt::engine {

class AnimatorSystem;

enum class AnimatorPhase { Normal = 0, Flow = 1 };
enum class AnimatorUpdateMode { Scaled = 0, Unscaled = 1 };

class Animator {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    explicit Animator(const AnimatorDescription& description);
    ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    static constexpr std::int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Parameters. An unknown name or id is logged and ignored.
    bool HasParameter(std::string_view name) const;
    bool HasParameter(std::string_view name, AnimatorParameterType type) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(std::int32_t id);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, std::int32_t value);
    std::int32_t GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Behaviours, owned by the animator; added to a named state of a layer.
    template <typename T, typename... Args>
    T& AddBehaviour(std::string_view stateName, Args&&... args) {
        return AddBehaviourTo<T>(0, stateName, std::forward<Args>(args)...);
    }
    template <typename T, typename... Args>
    T& AddBehaviourTo(std::size_t layer, std::string_view stateName, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AttachBehaviour(layer, stateName, std::move(owned));
        return ref;
    }
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.behaviour.get())) return t;
        }
        return nullptr;
    }

    std::size_t LayerCount() const { return layers_.size(); }
    AnimatorStateInfo GetCurrentStateInfo(std::size_t layer = 0) const;
    bool IsInState(std::string_view stateName, std::size_t layer = 0) const;
    // Jumps to a state at once (exit and enter callbacks run if started).
    bool Play(std::string_view stateName, std::size_t layer = 0, float normalizedTime = 0);
    // Default states and parameter values again; the default states are entered
    // again on the next Update.
    void Rebind();
    // `jumpToEnd` (reduce motion): a clip that does not loop shows its end at
    // once, so its exit transition and its events come as if it had played.
    void Update(float dt, bool jumpToEnd = false);
    // Seconds of real time until an update would change anything (0: the next
    // one will), `rate` being its time step per real second.
    double SecondsUntilDue(double rate) const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    const AnimatorController& Controller() const { return *controller_; }

    // Raised with the event's name when a clip passes one of its events.
    Event<const std::string&> clipEvent;

private:
    friend class AnimatorSystem;

    struct LayerState {
        std::size_t state = 0;
        double time = 0;  // seconds into the state
        double normalized = 0;
        double previousNormalized = -1;  // before the last advance; -1 on entry
        bool advanced = false;
    };
    struct ParameterValue {
        float f = 0;
        std::int32_t i = 0;
        bool b = false;  // bools and pending triggers
    };
    struct BehaviourSlot {
        std::size_t layer;
        std::size_t state;
        std::unique_ptr<StateBehaviour> behaviour;
    };

    void AttachBehaviour(std::size_t layer, std::string_view stateName,
                         std::unique_ptr<StateBehaviour> b);
    std::int64_t ParameterIndex(std::string_view name, const char* action) const;
    std::int64_t ParameterIndex(std::int32_t id, const char* action) const;
    AnimatorStateInfo InfoOf(std::size_t layer) const;
    bool ConditionsHold(const AnimatorController::Transition& t, std::size_t layer) const;
    bool TryTransitions(std::size_t layer);
    void Enter(std::size_t layer, std::size_t state, double normalized);
    void Advance(std::size_t layer, double dt, bool jumpToEnd);
    enum class Callback { Enter, Update, Exit };
    void NotifyBehaviours(std::size_t layer, Callback which);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> values_;
    std::vector<LayerState> layers_;
    std::vector<BehaviourSlot> behaviours_;
    AnimatorSystem* system_ = nullptr;
    std::size_t systemSlot_ = 0;
    AnimatorPhase phase_ = AnimatorPhase::Normal;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Scaled;
    std::uint32_t changeStamp_ = 0;
    bool started_ = false;
    bool poked_ = false;  // a parameter changed since the last update
    bool enabled_ = true;
    bool updating_ = false;
};

}  // namespace zt::engine
