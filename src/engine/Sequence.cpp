/*
 * Lays child tweens and callbacks on one timeline and plays them as a single tween. The builder
 * calls place items by duration_, the end so far, and lastStart_, where Join begins; they are
 * refused once the sequence has started or is itself nested. After that the base class calls
 * Render with a span of time, and Render moves the children that span touches and runs the
 * callbacks it crosses.
 */
#include "engine/Sequence.hpp"

#include <algorithm>
#include <cmath>

#include "base/Log.hpp"
#include "engine/TweenManager.hpp"

namespace zt::engine {

using zt::Log;

namespace {
// Summed frame steps land a hair off the authored times; compare with slack.
constexpr double kSlack = 1e-6;
}  // namespace

Sequence::~Sequence() = default;

// Moves ownership from the tween's manager into items_; a refused tween leaves the timeline
// unchanged. The length is read into duration_ once, so delay and loops must be set before the
// tween is added.
bool Sequence::Adopt(Tween& tween, double at) {
    if (&tween == this || tween.nested_ || tween.rendered_ || tween.killed_ || started_ ||
        nested_) {
        Log::Warning(
            "Sequence: a tween that has started, is nested or is this sequence cannot be added");
        return false;
    }
    if (tween.manager_ == nullptr) return false;
    std::unique_ptr<Tween> owned = tween.manager_->Detach(tween);
    if (!owned) return false;
    owned->nested_ = true;
    // An endless child has an infinite FullDuration, which would make duration_ infinite too.
    if (owned->loops_ < 0) {
        Log::Warning("Endless loops are not allowed inside a sequence; playing once");
        owned->loops_ = 1;
    }
    at = std::max(0.0, at);
    for (const Handle<Node>& link : owned->links_) links_.push_back(link);
    duration_ = std::max(duration_, at + owned->FullDuration());
    lastStart_ = at;
    items_.push_back({at, std::move(owned), {}});
    return true;
}

Sequence& Sequence::Append(Tween& tween) {
    Adopt(tween, duration_);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Adopt(tween, lastStart_);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween& tween) {
    Adopt(tween, std::isfinite(at) ? static_cast<double>(at) : 0.0);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (started_ || nested_) return *this;
    // A Join after an interval starts with the gap, not after it: with 1 s of items and a 0.5 s
    // interval, lastStart_ is 1 and duration_ 1.5.
    lastStart_ = duration_;
    if (std::isfinite(seconds) && seconds > 0) duration_ += static_cast<double>(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    if (started_ || nested_) return *this;
    lastStart_ = duration_;
    items_.push_back({duration_, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback callback) {
    if (started_ || nested_) return *this;
    const double when = std::isfinite(at) && at > 0 ? static_cast<double>(at) : 0.0;
    duration_ = std::max(duration_, when);
    items_.push_back({when, nullptr, std::move(callback)});
    return *this;
}

void Sequence::Render(double previous, double time, bool jump, std::int64_t) {
    // Callbacks may kill this sequence; stop walking the timeline if they do.
    const std::uint32_t stamp = controlStamp_;
    // The playhead may stop a hair short of a point in the direction it moves.
    const bool forward = time >= previous;
    const double shift = forward ? kSlack : -kSlack;
    const double before = previous + shift;
    const double now = time + shift;
    if (forward) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (!item.tween) {
                // The half-open test fires a callback once per pass. One at 0.5 fires on a step
                // from 0.4 to 0.4999995, as now is 0.5000005; the next step has that value as
                // before and skips it.
                if (!jump && before < item.start && item.start <= now) {
                    Callback copy = item.callback;
                    if (copy) copy();
                    if (stamp != controlStamp_ || killed_) return;
                }
                continue;
            }
            const double length = item.tween->FullDuration();
            // Children that ended before this span are skipped; one the span runs past is clamped
            // to its length, so it still reaches its end.
            if (item.start <= now && item.start + length > before) {
                item.tween->GotoPosition(std::clamp(time - item.start, 0.0, length), jump);
                if (stamp != controlStamp_ || killed_) return;
            }
        }
        return;
    }
    // Going backwards, later items are undone first, and a child that was never rendered has
    // nothing to undo.
    for (std::size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (!item.tween) {
            if (!jump && now <= item.start && item.start < before) {
                Callback copy = item.callback;
                if (copy) copy();
                if (stamp != controlStamp_ || killed_) return;
            }
            continue;
        }
        const double length = item.tween->FullDuration();
        if (item.tween->rendered_ && item.start + length >= now && item.start < before) {
            item.tween->GotoPosition(std::clamp(time - item.start, 0.0, length), jump);
            if (stamp != controlStamp_ || killed_) return;
        }
    }
}

}  // namespace zt::engine
