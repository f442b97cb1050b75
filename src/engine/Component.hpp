#pragma once
// Behaviour attached to a node. Lifecycle, as the engine calls it:
//   Awake      once, when the node is first active in the hierarchy (after an
//              Instantiate builder or scene build has finished)
//   OnEnable   each time the component becomes enabled on an active node
//   Start      once, just before its first Update
//   Update / LateUpdate   every frame while enabled and active
//   OnDisable  when it stops being enabled-and-active (also before destruction)
//   OnDestroy  once, when it (or its node) is destroyed, if it was ever awake
// A component is a RoutineHost: its routines stop when it is destroyed.

#include <cstdint>

#include "engine/Handle.hpp"
#include "engine/Object.hpp"
#include "engine/RoutineHost.hpp"

namespace zt::engine {

class EngineLoop;
class Node;
struct Transform;

class Component : public Object, public RoutineHost {
public:
    Component() = default;
    ~Component() override;

    Node& GetNode() const { return *node_; }
    Transform& GetTransform() const;
    EngineLoop& Engine() const;
    // Null until the component is attached to a node.
    EngineLoop* AttachedEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return awoken_; }

    // Removes the component at the end of the frame.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class ComponentRunner;

    void Attach(Node& node);
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();

    Node* node_ = nullptr;
    std::int64_t runnerSlot_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroyCalled_ = false;
    bool destroyPending_ = false;
};

}  // namespace zt::engine
