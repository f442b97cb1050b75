#pragma once
// Property animation over time. A tween has a body of `Duration()` seconds,
// an optional delay before it, and loops (a count, or -1 for ever) that restart,
// play back and forth (Yoyo) or add up (Incremental). Built through the
// TweenManager, configured by chaining, and driven once per frame:
//   tweens.Move(node, {0, 1, 0}, 0.4f).SetEase(Ease::OutBack).OnComplete(...);
// A tween linked to nodes dies (without completing) as soon as one of them is
// destroyed. The first frame a tween sees is its start (no time passes), so a
// 1 s tween created in frame N is finished in the frame whose clock is 1 s later.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Easing.hpp"
#include "engine/Handle.hpp"
#include "engine/Object.hpp"

namespace zt::engine {

class Node;
class Sequence;
class TweenManager;

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

class Tween : public Object {
public:
    using Callback = std::function<void()>;
    using Curve = std::function<float(float)>;

    ~Tween() override;

    // --- settings (chainable) ------------------------------------------------
    Tween& SetEase(Ease ease);
    // An authored curve instead of a named ease; should map 0 to 0 and 1 to 1.
    Tween& SetEase(Curve curve);
    Tween& SetDelay(float seconds);
    // loops: 1 plays once, -1 repeats for ever (not inside a sequence).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time: keeps running while the game's time scale is 0.
    Tween& SetUnscaledTime(bool unscaled = true);
    bool IsUnscaled() const { return unscaled_; }
    // Linking to an interface node (one with a RectTransform) also puts the
    // tween on real time.
    Tween& SetLink(const Node& node);
    // false: stays alive (paused) when complete, so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);
    Tween& OnRewind(Callback callback);
    Tween& OnUpdate(Callback callback);

    // --- control ---------------------------------------------------------------
    // Stops the tween; with `complete` it first jumps to its end (OnComplete runs).
    void Kill(bool complete = false);
    void Pause();
    void Play();
    void PlayForward();
    void PlayBackwards();
    // Back to the start (delay included) and playing again. Start values are kept.
    void Restart();
    // Back to the start without callbacks, paused.
    void Rewind();
    // Jumps to the end (OnComplete runs); for endless loops, the end of this loop.
    void Complete();
    // Jumps to `position` seconds (delay included) without callbacks.
    void Goto(float position, bool andPlay = false);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return playing_ && !killed_; }
    bool IsComplete() const { return complete_; }
    bool IsBackwards() const { return backwards_; }
    bool IsNested() const { return nested_; }
    // Seconds into the tween, delay included.
    float Elapsed() const { return static_cast<float>(position_); }
    // One loop of the body.
    float Duration() const { return static_cast<float>(duration_); }
    float Delay() const { return static_cast<float>(delay_); }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    // Delay plus all loops; infinity for endless loops.
    double FullDuration() const;
    Handle<Tween> GetHandle() const { return Handle<Tween>(this); }
    bool LinksAlive() const;
    bool IsLinkedTo(const Node& node) const;

protected:
    explicit Tween(double duration) : duration_(duration > 0 ? duration : 0) {}

    // Called once, when the body is first reached (after the delay): read start values.
    virtual void Startup() {}
    // Shows body time `time` (0..Duration, eased) of loop `loop`; `previous` is the
    // time shown before (negative the first time). `jump` means no callbacks.
    virtual void Render(double previous, double time, bool jump, std::int64_t loop) = 0;

    double duration_;

private:
    friend class Sequence;
    friend class TweenManager;

    void GotoPosition(double position, bool jump);
    void Advance(float dt);
    void SplitBody(double body, std::int64_t& loop, double& time) const;
    double Shown(std::int64_t loop, double time) const;
    double Eased(double shown) const;
    void RenderSpan(std::int64_t loop, double from, double to, bool jump);
    void RunCallback(const Callback& callback);
    void MarkKilled();

    TweenManager* manager_ = nullptr;
    Curve curve_;
    Callback onComplete_, onKill_, onRewind_, onUpdate_;
    std::vector<Handle<Node>> links_;
    double position_ = 0;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Linear;
    std::uint32_t controlStamp_ = 0;
    bool started_ = false;
    bool rendered_ = false;
    bool playing_ = true;
    bool backwards_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool autoKill_ = true;
    bool unscaled_ = false;
    bool nested_ = false;
    bool fresh_ = true;
};

}  // namespace zt::engine
