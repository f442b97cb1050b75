#pragma once
// Plays, rewinds, resets and stops the tweeners below it as one group, and
// reports when all of them have finished playing (or rewinding). The counts of
// finished tweeners are never reset, so each all-ended event is raised once in
// the container's life: when the count first reaches the number of tweeners.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::game {

class TweenersContainer : public engine::Component {
public:
    bool fetchOnAwake = true;
    bool resetTweenersOnPlay = false;
    std::vector<engine::Handle<BaseTweener>> tweeners;

    engine::Event<> OnPlay;
    engine::Event<> OnAllPlayEnd;
    engine::Event<> OnRewind;
    engine::Event<> OnAllRewindEnd;

    // Every active tweener on this node and below, in hierarchy order, that does
    // not ignore containers.
    void FetchTweeners();
    void Play();
    void Rewind();
    void ResetTweens();
    void Stop();

    int PlayEndCount() const { return playEndCount_; }
    int RewindEndCount() const { return rewindEndCount_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void PlayEndHandler();
    void RewindEndHandler();

    std::vector<engine::Connection> connections_;
    int playEndCount_ = 0;
    int rewindEndCount_ = 0;
};

}  // namespace zt::game
