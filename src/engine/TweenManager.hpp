#pragma once
// Owns and drives every playing tween (once a frame, after the routines).
// Node tweens are linked to their node: they die with it. With the clock's
// reduce motion on, a playing tween completes on the first frame it sees.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "engine/Sequence.hpp"
#include "engine/Tween.hpp"
#include "engine/ValueTween.hpp"
#include "engine/effects/Material.hpp"
#include "engine/math/Vec3.hpp"

namespace zt::engine {

class ObjectTable;
class Time;

class TweenManager {
public:
    TweenManager(const Time& time, ObjectTable& objects);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Any value through a getter and a setter (fades, fill amounts, anchors,
    // material values: whatever the owner can read and write).
    template <typename T>
    ValueTween<T>& To(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter,
                      T end, float duration) {
        auto owned =
            std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
        ValueTween<T>& ref = *owned;
        Adopt(std::move(owned));
        return ref;
    }
    ValueTween<float>& Float(std::function<float()> getter,
                             std::function<void(const float&)> setter, float end, float duration) {
        return To<float>(std::move(getter), std::move(setter), end, duration);
    }

    // A material property; link the tween to the node that owns the material.
    ValueTween<float>& MaterialFloat(Material& material, std::string name, float end,
                                     float duration) {
        return Float([&material, name] { return material.GetFloat(name); },
                     [&material, name](const float& v) { material.SetFloat(name, v); }, end,
                     duration);
    }

    // Node transforms (local space unless named World); each is linked to the node.
    ValueTween<Vec3>& Move(Node& node, Vec3 to, float duration);
    ValueTween<Vec3>& MoveWorld(Node& node, Vec3 to, float duration);
    // Local Euler angles in degrees; 0 -> 360 is a full turn.
    ValueTween<Vec3>& Rotate(Node& node, Vec3 eulerDegrees, float duration);
    ValueTween<Vec3>& Scale(Node& node, Vec3 to, float duration);
    ValueTween<Vec3>& Scale(Node& node, float uniform, float duration) {
        return Scale(node, Vec3{uniform, uniform, uniform}, duration);
    }
    // A shake of the local scale or rotation towards `punch` and back, `vibrato`
    // swings over the duration; `elasticity` 0..1 scales the swings past the start.
    Tween& PunchScale(Node& node, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
    Tween& PunchRotation(Node& node, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);

    Sequence& CreateSequence();

    void Update();

    // Kills every tween linked to the node (sequences included).
    std::size_t KillTweensOf(const Node& node, bool complete = false);
    bool IsTweening(const Node& node) const;
    void KillAll(bool complete = false);
    // Tweens that are alive and not nested (playing or paused).
    std::size_t ActiveCount() const;
    // Whether a tween advances in the next update (a paused one, or one on a
    // stopped clock, does not).
    bool AnyMoving() const;

    // A fresh tween moves into a sequence.
    std::unique_ptr<Tween> Detach(Tween& tween);

private:
    Tween& Adopt(std::unique_ptr<Tween> tween);
    void RemoveDead();

    const Time& time_;
    ObjectTable& objects_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> graveyard_;
    bool updating_ = false;
};

}  // namespace zt::engine
