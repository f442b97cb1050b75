/*
 * Creates tweens, owns them and steps them once per Update call. The factory methods hand each new
 * tween to Adopt, which registers it and appends it to the list; the node ones also link it to its
 * node. Killing only marks a tween, and RemoveDead later takes it off the list and destroys it.
 * The updating_ flag ties these together: while a pass runs, kills and detaches leave their slots
 * in place, so indices stay valid, and the sweep waits until the pass ends.
 */
#include "engine/TweenManager.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Time.hpp"

namespace zt::engine {

namespace {

// Offset of a punch at progress r: swings that fade to nothing at the end.
class PunchTween final : public Tween {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;
    // At least one swing is forced: with vibrato 0 the sine would stay 0 and nothing would move.
    PunchTween(Getter getter, Setter setter, Vec3 punch, float duration, int vibrato,
               float elasticity)
        : Tween(static_cast<double>(duration)),
          get_(std::move(getter)),
          set_(std::move(setter)),
          punch_(punch),
          vibrato_(std::max(1, vibrato)),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

protected:
    void Startup() override { start_ = get_(); }
    void Render(double, double time, bool, std::int64_t) override {
        // Clamped so that an ease that overshoots cannot make 1 - r negative. A zero duration
        // counts as finished and shows the start value.
        const float r =
            duration_ > 0 ? std::clamp(static_cast<float>(time / duration_), 0.0f, 1.0f) : 1.0f;
        // One swing is half a sine wave, so odd swings go towards the punch and even ones past the
        // start. With vibrato 10, r = 0.05 gives sin(pi/2) = 1 and an offset of 0.95 punch; r =
        // 0.15 gives -1, and with elasticity 0.5 an offset of -0.425 punch.
        float swing = std::sin(r * std::numbers::pi_v<float> * static_cast<float>(vibrato_));
        if (swing < 0) swing *= elasticity_;
        // The factor 1 - r is exactly 0 at the end, so the value lands back on start_ whatever
        // rounding the sine left.
        set_(start_ + punch_ * (swing * (1 - r)));
    }

private:
    Getter get_;
    Setter set_;
    Vec3 punch_;
    Vec3 start_;
    int vibrato_;
    float elasticity_;
};

}  // namespace

TweenManager::TweenManager(const Time& time, ObjectTable& objects)
    : time_(time), objects_(objects) {
    tweens_.reserve(128);
    graveyard_.reserve(32);
}

TweenManager::~TweenManager() {
    // Cleared here while all members still exist; left to member destruction, graveyard_ would go
    // before tweens_.
    tweens_.clear();
}

// The returned reference stays good when tweens_ reallocates, because the vector moves only the
// owning pointers.
Tween& TweenManager::Adopt(std::unique_ptr<Tween> tween) {
    Tween& ref = *tween;
    objects_.Add(ref);
    ref.manager_ = this;
    tweens_.push_back(std::move(tween));
    return ref;
}

// Hands ownership to the caller and leaves an empty slot behind, which is why loops over tweens_
// test for null. Returns null when the tween is not in the list, for instance when it was detached
// before.
std::unique_ptr<Tween> TweenManager::Detach(Tween& tween) {
    for (auto& slot : tweens_) {
        if (slot.get() != &tween) continue;
        std::unique_ptr<Tween> owned = std::move(slot);
        if (!updating_) RemoveDead();
        return owned;
    }
    return nullptr;
}

Sequence& TweenManager::CreateSequence() {
    auto owned = std::make_unique<Sequence>();
    Sequence& ref = *owned;
    Adopt(std::move(owned));
    return ref;
}

// The closures hold a handle, not a pointer, and look the node up on each call: once it is gone
// the getter yields a default and the setter does nothing. The other node tweens below work the
// same way.
ValueTween<Vec3>& TweenManager::Move(Node& node, Vec3 to, float duration) {
    const Handle<Node> h = node.GetHandle();
    auto& t = To<Vec3>([h] { return h ? h->GetTransform().position : Vec3{}; },
                       [h](const Vec3& v) {
                           if (Node* n = h.Get()) n->GetTransform().position = v;
                       },
                       to, duration);
    t.SetLink(node);
    return t;
}

// Start and end are both kept as world points, so the path does not shift when a parent moves
// meanwhile.
ValueTween<Vec3>& TweenManager::MoveWorld(Node& node, Vec3 to, float duration) {
    const Handle<Node> h = node.GetHandle();
    auto& t = To<Vec3>([h] { return h ? h->WorldPosition() : Vec3{}; },
                       [h](const Vec3& v) {
                           if (Node* n = h.Get()) n->SetWorldPosition(v);
                       },
                       to, duration);
    t.SetLink(node);
    return t;
}

// Blends the angles as plain numbers and does not look for the shorter way: from 350 to 10 it
// passes 180 halfway.
ValueTween<Vec3>& TweenManager::Rotate(Node& node, Vec3 eulerDegrees, float duration) {
    const Handle<Node> h = node.GetHandle();
    auto& t = To<Vec3>([h] { return h ? h->GetTransform().eulerAngles : Vec3{}; },
                       [h](const Vec3& v) {
                           if (Node* n = h.Get()) n->GetTransform().eulerAngles = v;
                       },
                       eulerDegrees, duration);
    t.SetLink(node);
    return t;
}

ValueTween<Vec3>& TweenManager::Scale(Node& node, Vec3 to, float duration) {
    const Handle<Node> h = node.GetHandle();
    auto& t = To<Vec3>([h] { return h ? h->GetTransform().scale : Vec3::One(); },
                       [h](const Vec3& v) {
                           if (Node* n = h.Get()) n->GetTransform().scale = v;
                       },
                       to, duration);
    t.SetLink(node);
    return t;
}

// The punch is added to the current scale, not multiplied: scale 1 with punch 0.2 and the default
// vibrato peaks at 1.19 after 5% of a linear run.
Tween& TweenManager::PunchScale(Node& node, Vec3 punch, float duration, int vibrato,
                                float elasticity) {
    const Handle<Node> h = node.GetHandle();
    Tween& t = Adopt(
        std::make_unique<PunchTween>([h] { return h ? h->GetTransform().scale : Vec3::One(); },
                                     [h](const Vec3& v) {
                                         if (Node* n = h.Get()) n->GetTransform().scale = v;
                                     },
                                     punch, duration, vibrato, elasticity));
    t.SetLink(node);
    return t;
}

Tween& TweenManager::PunchRotation(Node& node, Vec3 punch, float duration, int vibrato,
                                   float elasticity) {
    const Handle<Node> h = node.GetHandle();
    Tween& t = Adopt(
        std::make_unique<PunchTween>([h] { return h ? h->GetTransform().eulerAngles : Vec3{}; },
                                     [h](const Vec3& v) {
                                         if (Node* n = h.Get()) n->GetTransform().eulerAngles = v;
                                     },
                                     punch, duration, vibrato, elasticity));
    t.SetLink(node);
    return t;
}

void TweenManager::Update() {
    // A callback that calls Update from inside the pass must not advance the tweens a second time.
    if (updating_) return;
    updating_ = true;
    const std::size_t count = tweens_.size();  // tweens made during the pass start next frame
    for (std::size_t i = 0; i < count; ++i) {
        // The raw pointer survives callbacks that add tweens, and nothing is swept out of the list
        // while updating_ is set.
        Tween* t = tweens_[i].get();
        if (t == nullptr || t->killed_) continue;
        // Tested before playing_, so a paused tween whose node is gone is removed as well.
        if (!t->LinksAlive()) {
            t->MarkKilled();
            continue;
        }
        if (!t->playing_) continue;
        if (time_.ReduceMotion()) {
            // Straight to the end: whoever waits on the tween still hears it finish.
            t->Complete();
            continue;
        }
        float dt = t->unscaled_ ? time_.UnscaledDeltaTime() : time_.DeltaTime();
        // Cleared only on a frame in which the tween plays, so one that is created paused still
        // gets its zero-length first step when it resumes.
        if (t->fresh_) {
            t->fresh_ = false;
            dt = 0;
        }
        t->Advance(dt);
    }
    // Reset before the sweep, so that a kill made from a dying tween's destructor is swept at once
    // and not left for the next Update.
    updating_ = false;
    RemoveDead();
}

void TweenManager::RemoveDead() {
    // Move the dead out first and only then let them go: a dying tween's captured
    // state may reach back into the manager from its destructor.
    std::size_t out = 0;
    // Packs the live tweens to the front in their old order: [A, dead, empty, B] becomes [A, B]
    // with out = 2.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::unique_ptr<Tween>& t = tweens_[i];
        if (t && !t->killed_) {
            if (out != i) tweens_[out] = std::move(t);
            ++out;
        } else if (t) {
            graveyard_.push_back(std::move(t));
        }
    }
    // Each slot past `out` is empty by now, so the resize destroys no tween.
    tweens_.resize(out);
    while (!graveyard_.empty()) {
        // Taken off the graveyard before it is destroyed, so a nested RemoveDead finds the list in
        // a consistent state.
        std::unique_ptr<Tween> dead = std::move(graveyard_.back());
        graveyard_.pop_back();
        dead.reset();
    }
}

std::size_t TweenManager::KillTweensOf(const Node& node, bool complete) {
    std::size_t killed = 0;
    // The size is read again on each turn: a tween that an OnComplete callback links to the same
    // node is killed in this call too.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (t == nullptr || t->killed_ || !t->IsLinkedTo(node)) continue;
        t->Kill(complete);
        ++killed;
    }
    // Within a pass the sweep is left to Update, which may still be working on one of these
    // tweens.
    if (!updating_) RemoveDead();
    return killed;
}

// Paused tweens count too; killed ones that still wait for the sweep do not.
bool TweenManager::IsTweening(const Node& node) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<Tween>& t) {
        return t && !t->killed_ && t->IsLinkedTo(node);
    });
}

void TweenManager::KillAll(bool complete) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (Tween* t = tweens_[i].get(); t != nullptr && !t->killed_) t->Kill(complete);
    }
    if (!updating_) RemoveDead();
}

std::size_t TweenManager::ActiveCount() const {
    // Tweens moved out through Detach are no longer in the list, so those inside a sequence are
    // not counted.
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                  [](const auto& t) { return t && !t->killed_; }));
}

bool TweenManager::AnyMoving() const {
    // A held clock or a time scale of 0 stops scaled tweens only; a playing unscaled tween counts
    // as moving regardless.
    const bool scaledRuns = !time_.Held() && time_.TimeScale() > 0;
    return std::any_of(tweens_.begin(), tweens_.end(), [scaledRuns](const auto& t) {
        return t && !t->killed_ && t->playing_ && (t->unscaled_ || scaledRuns);
    });
}

}  // namespace zt::engine
