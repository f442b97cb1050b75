/*
 * Ties hierarchy, activity and components together in one tree node. World transforms are computed
 * on demand along the parent chain, whereas hierarchy activity is cached and must be refreshed
 * after each change that affects it. Links down the tree own their targets; links to the parent,
 * scene and engine are plain pointers. The private steps for activation, reparenting and
 * destruction depend on their order, so only the node and its friends can call them.
 */
#pragma once
// An object in a scene: a name, an active flag, a layer name, a Transform, its
// children and its components, all owned by it. Object templates are builder
// functions; Instantiate creates a node, runs the builder on it and only then
// wakes it, so a builder sets fields before Awake sees them.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace zt::engine {

class EngineLoop;
class Node;
class Scene;

using NodeBuilder = std::function<void(Node&)>;

// The constructor is private: nodes come from a parent or from a friend class. Code that keeps a
// node beyond the current call should hold a Handle, which reads as null once the node is gone.
class Node : public Object {
public:
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Layer() const { return layer_; }
    void SetLayer(std::string layer) { layer_ = std::move(layer); }

    // The node's own flag only; it can be true while an inactive ancestor keeps ActiveInHierarchy
    // false.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Enable and disable callbacks run inside this call, before it returns.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Mat4 LocalToWorld() const;
    // Inverts the full matrix on each call; to convert many points, fetch it once.
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 WorldPosition() const { return LocalToWorld().Translation(); }
    void SetWorldPosition(Vec3 world);
    Quat WorldRotation() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().TransformPoint(world); }

    // Hierarchy.
    Node* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    // The index is not checked and must be below ChildCount().
    Node& Child(std::size_t index) const { return *children_[index]; }
    // Direct children only; the first match in sibling order, or null.
    Node* FindChild(std::string_view name) const;
    // "a/b/c" below this node.
    Node* Find(std::string_view path) const;
    bool IsDescendantOf(const Node& ancestor) const;
    Node& AddChild(std::string name);
    Node& Instantiate(const NodeBuilder& builder, std::string name = "");
    // Moves the node under `parent` (null: a root of its current scene), keeping
    // its local transform. Refused when it would create a cycle.
    bool SetParent(Node* parent);
    std::size_t SiblingIndex() const;

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        // On an active node Awake runs in here, so fields set through the returned reference come
        // too late for it. Pass such values to the constructor, or add the component in an
        // Instantiate builder.
        AttachComponent(std::move(owned));
        return ref;
    }
    // Matches by dynamic_cast, so T may be a base class; the component added first wins.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // Searches this node, then its children depth first. Without includeInactive an inactive node
    // hides its whole subtree, but a disabled component on an active node is still found.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Appends to out without clearing it, in the same depth-first order.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Starts at this node itself and ignores activity.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n != nullptr; n = n->parent_) {
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_[index]; }

    Scene& GetScene() const { return *scene_; }
    EngineLoop& Engine() const { return *engine_; }
    Handle<Node> GetHandle() const { return Handle<Node>(this); }

    // Destroys the node and everything below it at the end of the frame.
    void Destroy();
    // Destroy sets this on the node it was called on, not on the nodes below.
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Component;
    friend class EngineLoop;
    friend class Scene;
    friend class SceneManager;

    Node(Scene& scene, std::string name);

    Node& CreateChild(std::string name, bool constructing);
    void AttachComponent(std::unique_ptr<Component> component);
    bool ComputeActive() const;
    void RefreshActive();
    void MarkDestroying();
    void RunDestroyCallbacks();
    std::unique_ptr<Node> TakeChild(Node& child);
    void DestroyComponentNow(Component& component);
    void SetSceneRecursive(Scene& scene);

    std::string name_;
    std::string layer_ = "Default";
    Transform transform_;
    // Null for a root, and briefly while SetParent moves the node.
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    EngineLoop* engine_ = nullptr;
    // The vector order is the sibling order.
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Cached result of ComputeActive. It starts false, so the first refresh of an active node
    // counts as a change and wakes its components.
    bool activeInHierarchy_ = false;
    // While set, the node counts as inactive whatever its parent says.
    bool constructing_ = false;
    // Keeps a later refresh from waking a node that is being torn down.
    bool destroying_ = false;
    // Stops a second Destroy from queueing the node twice.
    bool destroyPending_ = false;
};

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <typename T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace zt::engine
