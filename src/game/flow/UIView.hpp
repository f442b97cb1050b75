#pragma once
// The one view of a screen's scene. When it wakes it registers with the host
// it was built with (the controller) as the current view, and the screen's flow
// state finds its scene through it. Destroyed while current, it is unregistered
// first, so nobody keeps talking to a dead screen. The host outlives every view
// built with it (the controller lives in the scene destroyed last).

#include "engine/Component.hpp"

namespace zt::game {

class ScreenHost;

class UIView : public engine::Component {
public:
    // Set by the screen's builder before the view wakes; null: never registered.
    ScreenHost* host = nullptr;

    // The screen's answer to the device's back key; false lets the state decide.
    virtual bool SelectBackOnDevice() { return false; }
    bool IsRegistered() const { return registered_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Hooks for subclasses, in the order the view lives them.
    virtual void OnCreated() {}
    virtual void InitAfterRegistration() {}
    virtual void OnDestroyed() {}

private:
    bool registered_ = false;
};

// The screens' views; each adds the events its state listens to.
class View_Reset : public UIView {};

}  // namespace zt::game
