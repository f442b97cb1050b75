#pragma once
// The one view of a screen's scene. It registers itself with the controller as
// the current view (waiting a frame at a time until the controller exists), and
// the screen's flow state finds its scene through it. Destroyed while current,
// it is unregistered first, so nobody keeps talking to a dead screen.

#include "engine/Component.hpp"
#include "engine/Routine.hpp"

namespace zt::game {

class UIView : public engine::Component {
public:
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
    engine::Routine RegisterToApplicationController();
    bool registered_ = false;
};

// The screens' views; each adds the events its state listens to.
class View_Reset : public UIView {};

}  // namespace zt::game
