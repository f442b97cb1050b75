/*
 * Drives a position along a delay followed by one or more loops and turns each move into Render
 * calls. Advance, Complete, Goto and Rewind go through GotoPosition, which splits the position
 * into loop and time, mirrors it for Yoyo, eases it and hands the span to the derived class.
 * position_ counts seconds from the start of the delay. Control calls change controlStamp_, so
 * code that has just run a callback can tell that the callback took over.
 */
#include "engine/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.hpp"
#include "engine/Node.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zt::engine {

namespace {
// Float frame steps summed in double fall a hair short of float durations;
// within this much, a tween counts as having reached a point.
constexpr double kSlack = 1e-6;
}  // namespace

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Eased prefers curve_ over ease_, so an old curve has to go before the new ease applies.
    curve_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(Curve curve) {
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::isfinite(seconds) && seconds > 0 ? static_cast<double>(seconds) : 0.0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops == 0) loops = 1;
    if (loops < 0) loops = -1;
    if (loops < 0 && nested_) {
        zt::Log::Warning("Endless loops are not allowed inside a sequence; playing once");
        loops = 1;
    }
    loops_ = loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetLink(const Node& node) {
    links_.push_back(node.GetHandle());
    // The interface moves on real time: a stopped game clock never freezes it.
    if (node.GetComponent<ui::RectTransform>() != nullptr) unscaled_ = true;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Callback callback) {
    onKill_ = std::move(callback);
    return *this;
}
Tween& Tween::OnRewind(Callback callback) {
    onRewind_ = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

// A zero-length body ignores loops and leaves just the delay. Otherwise a delay of 0.5 and three
// loops of 2 give 6.5.
double Tween::FullDuration() const {
    if (duration_ <= 0) return delay_;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + duration_ * loops_;
}

bool Tween::LinksAlive() const {
    return std::all_of(links_.begin(), links_.end(),
                       [](const Handle<Node>& h) { return h.Get() != nullptr; });
}

bool Tween::IsLinkedTo(const Node& node) const {
    const Handle<Node> target = node.GetHandle();
    return std::find(links_.begin(), links_.end(), target) != links_.end();
}

void Tween::RunCallback(const Callback& callback) {
    if (!callback) return;
    // A copy: the callback may replace itself or kill this tween.
    Callback copy = callback;
    copy();
}

// Finds the loop, and the time within it, for a position past the delay. With a duration of 2 and
// three loops, body 4 gives loop 1 at time 2, not loop 2 at 0, and body 7 is held at loop 2, time
// 2.
void Tween::SplitBody(double body, std::int64_t& loop, double& time) const {
    if (duration_ <= 0) {
        loop = 0;
        time = 0;
        return;
    }
    const double q = std::floor(body / duration_);
    loop = static_cast<std::int64_t>(q);
    time = body - q * duration_;
    // A loop boundary belongs to the loop that ends there.
    if (loop > 0 && time <= 0) {
        --loop;
        time = duration_;
    }
    if (loops_ > 0 && loop >= loops_) {
        loop = loops_ - 1;
        time = duration_;
    }
    time = std::clamp(time, 0.0, duration_);
}

double Tween::Shown(std::int64_t loop, double time) const {
    return loopType_ == LoopType::Yoyo && (loop % 2) == 1 ? duration_ - time : time;
}

double Tween::Eased(double shown) const {
    // The value -1 stands for nothing rendered yet and must reach Render uneased.
    if (shown < 0 || duration_ <= 0) return shown;
    const float r = static_cast<float>(shown / duration_);
    const float e = curve_ ? curve_(r) : Evaluate(ease_, r);
    return static_cast<double>(e) * duration_;
}

void Tween::RenderSpan(std::int64_t loop, double from, double to, bool jump) {
    Render(Eased(from), Eased(to), jump, loop);
}

void Tween::GotoPosition(double position, bool jump) {
    const bool wasRendered = rendered_;
    // Written as a negation so that NaN becomes 0 too.
    if (!(position > 0)) position = 0;
    // Startup waits until the delay is over. A tween already rendered skips this exit, so moving
    // back into the delay still renders its start.
    if (!wasRendered && position < delay_ - kSlack) {
        position_ = position;
        return;
    }
    // Rewind leaves started_ set, so Startup runs once in the tween's life.
    if (!started_) {
        started_ = true;
        Startup();
    }
    const double full = FullDuration();
    // Snapping to the exact end lets the later >= tests detect completion.
    if (position > full - kSlack) position = full;
    const double previous = position_;
    position_ = position;
    rendered_ = true;

    std::int64_t loopNow = 0;
    double timeNow = 0;
    SplitBody(std::max(0.0, position - delay_), loopNow, timeNow);
    std::int64_t loopPrev = 0;
    double timePrev = -1;
    if (wasRendered) SplitBody(std::max(0.0, previous - delay_), loopPrev, timePrev);
    const double shownPrev = timePrev < 0 ? -1.0 : Shown(loopPrev, timePrev);
    const double d = duration_;

    // Callbacks inside a span may kill this tween: stop as soon as one does.
    if (loopNow == loopPrev) {
        RenderSpan(loopNow, shownPrev, Shown(loopNow, timeNow), jump);
    } else if (loopNow > loopPrev) {
        // Crossing a boundary takes two steps: the old loop is brought to its end, then the new
        // one is entered. With a duration of 1 and no delay, going from 0.9 to 1.2 renders 0.9 to
        // 1, then loop 1 up to 0.2.
        RenderSpan(loopPrev, shownPrev, Shown(loopPrev, d), jump);
        if (killed_) return;
        if (loopType_ == LoopType::Yoyo) {
            RenderSpan(loopNow, Shown(loopNow, 0), Shown(loopNow, timeNow), jump);
        } else {
            // The silent jump back resets a Sequence's children without firing its callbacks.
            RenderSpan(loopNow, d, 0, true);
            // A fresh loop: what sits at its very start happens again.
            RenderSpan(loopNow, -1, timeNow, jump);
        }
    } else {
        RenderSpan(loopPrev, shownPrev, Shown(loopPrev, 0), jump);
        if (killed_) return;
        if (loopType_ == LoopType::Yoyo) {
            RenderSpan(loopNow, Shown(loopNow, d), Shown(loopNow, timeNow), jump);
        } else {
            RenderSpan(loopNow, 0, d, true);
            RenderSpan(loopNow, d, timeNow, jump);
        }
    }
    if (killed_) return;
    if (jump) return;
    if (onUpdate_) onUpdate_();
    // Fires on arrival, not while resting at the end. The first-render case covers a tween of zero
    // length, whose previous position can already equal full.
    if (position >= full && (previous < full || !wasRendered)) RunCallback(onComplete_);
    if (position <= 0 && previous > 0 && wasRendered) RunCallback(onRewind_);
}

void Tween::Advance(float dt) {
    if (killed_ || !playing_) return;
    const std::uint32_t stamp = controlStamp_;
    if (backwards_) {
        GotoPosition(position_ - static_cast<double>(dt), false);
        // A callback may have paused, restarted or killed the tween; its choice must not be
        // overwritten below.
        if (stamp != controlStamp_ || killed_) return;
        if (position_ <= 0) playing_ = false;
        return;
    }
    GotoPosition(position_ + static_cast<double>(dt), false);
    if (stamp != controlStamp_ || killed_) return;
    if (position_ >= FullDuration()) {
        complete_ = true;
        playing_ = false;
        if (autoKill_ && !nested_) MarkKilled();
    }
}

// The flags are set before onKill_ runs, so a Kill from inside the callback returns at once.
void Tween::MarkKilled() {
    killed_ = true;
    playing_ = false;
    ++controlStamp_;
    RunCallback(onKill_);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (nested_) {
        zt::Log::Warning("A tween inside a sequence dies with its sequence; Kill ignored");
        return;
    }
    if (complete && !complete_) Complete();
    // Complete may already have killed the tween through autoKill_ or a callback; this test keeps
    // onKill_ from running twice.
    if (!killed_) MarkKilled();
}

void Tween::Pause() {
    playing_ = false;
    ++controlStamp_;
}

void Tween::Play() {
    if (killed_ || nested_) return;
    if (!backwards_ && complete_) return;
    if (backwards_ && rendered_ && position_ <= 0) return;
    playing_ = true;
    ++controlStamp_;
}

void Tween::PlayForward() {
    if (killed_ || nested_) return;
    backwards_ = false;
    ++controlStamp_;
    if (position_ < FullDuration()) {
        complete_ = false;
        playing_ = true;
    }
}

void Tween::PlayBackwards() {
    if (killed_ || nested_) return;
    backwards_ = true;
    complete_ = false;
    ++controlStamp_;
    if (position_ > 0) playing_ = true;
}

void Tween::Restart() {
    if (killed_ || nested_) return;
    Rewind();
    playing_ = true;
}

void Tween::Rewind() {
    if (killed_ || nested_) return;
    ++controlStamp_;
    // Must come before rendered_ is cleared, or a delayed tween would return early and stay where
    // it was. As a jump it does not run onRewind_.
    if (rendered_) GotoPosition(0, true);
    // With this cleared, the delay runs again and the next render starts from -1.
    rendered_ = false;
    position_ = 0;
    complete_ = false;
    backwards_ = false;
    playing_ = false;
}

void Tween::Complete() {
    if (killed_ || nested_) return;
    ++controlStamp_;
    const double full = FullDuration();
    if (std::isinf(full)) {
        // An endless tween finishes its current loop: with no delay, duration 2 and position 4.5,
        // loop is 2 and the target is 6. GotoPosition cannot reach an infinite end, so onComplete_
        // is run here.
        std::int64_t loop = 0;
        double time = 0;
        SplitBody(std::max(0.0, position_ - delay_), loop, time);
        GotoPosition(static_cast<double>(delay_) + duration_ * static_cast<double>(loop + 1),
                     false);
        RunCallback(onComplete_);
    } else {
        GotoPosition(full, false);
    }
    if (killed_) return;
    complete_ = true;
    playing_ = false;
    backwards_ = false;
    if (autoKill_) MarkKilled();
}

// Moves as a jump, so onUpdate_, onComplete_ and onRewind_ stay silent, and landing on the end
// stops the tween without killing it.
void Tween::Goto(float position, bool andPlay) {
    if (killed_ || nested_) return;
    ++controlStamp_;
    GotoPosition(static_cast<double>(position), true);
    complete_ = position_ >= FullDuration();
    playing_ = andPlay && !complete_;
}

}  // namespace zt::engine
