/*
 * Runs each frame as a fixed chain of phases and puts off destruction until the last one. Destroy
 * requests wait as handles in two queues, which Cleanup drains both before and after pending scene
 * operations. Between frames, the same queues and services tell how long the loop may sleep.
 */
#include "engine/EngineLoop.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/Log.hpp"
#include "engine/Node.hpp"

namespace zt::engine {

EngineLoop::EngineLoop() {
    destroyNodes_.reserve(64);
    destroyNodesWork_.reserve(64);
    destroyComponents_.reserve(16);
    destroyComponentsWork_.reserve(16);
}

EngineLoop::~EngineLoop() = default;

void EngineLoop::Frame(float rawDeltaTime) {
    // The phase doubles as a re-entry guard: a hook or callback that calls Frame gets an error and
    // the running frame carries on.
    if (phase_ != FramePhase::Idle) {
        zt::Log::Error("EngineLoop::Frame called from inside a frame");
        return;
    }
    phase_ = FramePhase::Input;
    // Wake requests last one frame. Clearing them before the input hook lets that hook and every
    // later phase ask again.
    wakeWithin_ = std::numeric_limits<double>::infinity();
    if (input_) input_();
    time_.Advance(rawDeltaTime);

    phase_ = FramePhase::Flow;
    animators_.Update(AnimatorPhase::Flow, time_);

    phase_ = FramePhase::Update;
    runner_.RunUpdate();

    phase_ = FramePhase::Routines;
    scheduler_.ResumeFrameWaits();

    phase_ = FramePhase::Animation;
    tweens_.Update();
    animators_.Update(AnimatorPhase::Normal, time_);

    phase_ = FramePhase::LateUpdate;
    runner_.RunLateUpdate();

    phase_ = FramePhase::Render;
    if (render_) render_();

    phase_ = FramePhase::EndOfFrame;
    scheduler_.ResumeEndOfFrame();

    phase_ = FramePhase::Cleanup;
    ProcessDestroys();
    scenes_.ProcessPending();
    // Scene operations can queue destroys of their own; this second pass keeps them from waiting a
    // frame.
    ProcessDestroys();
    phase_ = FramePhase::Idle;
}

void EngineLoop::WakeWithin(double seconds) {
    if (!(seconds >= 0)) seconds = 0;  // NaN too: better a frame early than never
    wakeWithin_ = std::min(wakeWithin_, seconds);
}

bool EngineLoop::MovesNextFrame() const {
    return scenes_.HasPendingOperations() || runner_.HasPendingStarts() || tweens_.AnyMoving() ||
           !destroyNodes_.empty() || !destroyComponents_.empty() ||
           scheduler_.SecondsUntilDue() <= 0 || animators_.SecondsUntilDue(time_) <= 0;
}

double EngineLoop::SecondsUntilDue() const {
    if (MovesNextFrame()) return 0;
    // The nearest deadline wins: a wake request of 0.5, a routine due in 2 and animators at
    // infinity give 0.5.
    return std::min({wakeWithin_, scheduler_.SecondsUntilDue(), animators_.SecondsUntilDue(time_)});
}

void EngineLoop::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    FocusChanged.Invoke(focused);
}

void EngineLoop::SetQuality(Quality quality) {
    if (quality == quality_) return;
    quality_ = quality;
    ++ui_.changeStamp;  // every canvas looks different now
}

void EngineLoop::QueueDestroy(Node& node) {
    destroyNodes_.push_back(node.GetHandle());
}

void EngineLoop::QueueDestroy(Component& component) {
    destroyComponents_.push_back(Handle<Component>(&component));
}

void EngineLoop::ProcessDestroys() {
    // OnDestroy may queue more; keep going until the queues are empty.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // Swapping first means callbacks push onto the live queue, not the list being walked; the
        // outer loop then picks up the additions.
        std::swap(destroyComponents_, destroyComponentsWork_);
        for (const Handle<Component>& h : destroyComponentsWork_) {
            if (Component* c = h.Get()) c->GetNode().DestroyComponentNow(*c);
        }
        destroyComponentsWork_.clear();
        std::swap(destroyNodes_, destroyNodesWork_);
        for (const Handle<Node>& h : destroyNodesWork_) {
            // Handles that no longer resolve are skipped, so a node queued twice is torn down
            // once.
            if (Node* n = h.Get()) DestroyNow(*n);
        }
        destroyNodesWork_.clear();
    }
}

// Callbacks run while the node is still attached, so they can reach its parent and scene. Only
// then is ownership taken from whichever holds it, and the node freed.
void EngineLoop::DestroyNow(Node& node) {
    node.MarkDestroying();
    node.RefreshActive();
    node.RunDestroyCallbacks();
    std::unique_ptr<Node> owned =
        node.Parent() != nullptr ? node.Parent()->TakeChild(node) : node.GetScene().TakeRoot(node);
    owned.reset();
}

}  // namespace zt::engine
