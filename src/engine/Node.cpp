/*
 * Implements a scene tree in which a node owns its components and children, and passes activation,
 * transforms and destruction down through them. Activity is cached per node and derived from the
 * parent's cached value, so a change is applied to the parent first and then pushed to the
 * children by RefreshActive. Creating, building and reparenting therefore link the node before
 * refreshing it. Destroy only queues the node with the engine; marking and callbacks are separate
 * steps.
 */
#include "engine/Node.hpp"

#include <algorithm>

#include "engine/EngineLoop.hpp"
#include "engine/Scene.hpp"

namespace zt::engine {

Node::Node(Scene& scene, std::string name)
    : name_(std::move(name)), scene_(&scene), engine_(&scene.Engine()) {
    // Gives the node its object id, without which handles to it would read null.
    engine_->Objects().Add(*this);
}

Node::~Node() {
    // Components first (newest first), so they may still look at their children.
    // Their routines stop before any member of the derived component goes away.
    while (!components_.empty()) {
        components_.back()->StopAllRoutines();
        components_.pop_back();
    }
    children_.clear();
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

// Relies on the parent's cached state being up to date. A root takes its state from whether the
// scene is loaded.
bool Node::ComputeActive() const {
    if (!activeSelf_ || constructing_ || destroying_) return false;
    return parent_ != nullptr ? parent_->activeInHierarchy_ : scene_->IsLoaded();
}

void Node::RefreshActive() {
    const bool now = ComputeActive();
    // Children depend on this cached value, so if it has not changed the subtree needs no visit.
    if (now == activeInHierarchy_) return;
    // Stored before any callback runs, so components and children already see the new state.
    activeInHierarchy_ = now;
    // Callbacks may add components or flip this node again; indices, not iterators,
    // and stop as soon as the node's state is no longer the one being applied.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) {
            if (!c.awoken_) c.RunAwake();
            if (activeInHierarchy_ != now) return;
            // An earlier callback may have enabled this component already, so enableCalled_
            // prevents a second call.
            if (c.enabled_ && !c.enableCalled_) c.RunEnable();
        } else if (c.enableCalled_) {
            c.RunDisable();
        }
        if (activeInHierarchy_ != now) return;
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RefreshActive();
        if (activeInHierarchy_ != now) return;
    }
}

Mat4 Node::LocalToWorld() const {
    const Mat4 local = transform_.LocalMatrix();
    // The local matrix applies first, then the parent's. Nothing is cached, so the cost grows with
    // the depth of the node.
    return parent_ != nullptr ? parent_->LocalToWorld() * local : local;
}

void Node::SetWorldPosition(Vec3 world) {
    transform_.position = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

Quat Node::WorldRotation() const {
    const Quat local = transform_.Rotation();
    return parent_ != nullptr ? parent_->WorldRotation() * local : local;
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

// Empty parts are skipped, so "/a//b/" finds the same node as "a/b". An empty path, or one of
// slashes only, returns null rather than this node.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) {
            current = current->FindChild(part);
            if (current == nullptr) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Node*>(current);
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* n = parent_; n != nullptr; n = n->parent_) {
        if (n == &ancestor) return true;
    }
    return false;
}

Node& Node::CreateChild(std::string name, bool constructing) {
    std::unique_ptr<Node> owned(new Node(*scene_, std::move(name)));
    Node& child = *owned;
    // Both fields must be set before RefreshActive, because ComputeActive reads them.
    child.parent_ = this;
    child.constructing_ = constructing;
    children_.push_back(std::move(owned));
    if (!constructing) child.RefreshActive();
    return child;
}

Node& Node::AddChild(std::string name) {
    return CreateChild(std::move(name), false);
}

// The node stays inactive while the builder runs, so components it adds are attached but not
// awoken. They wake together once the flag is cleared, when the whole subtree exists.
Node& Node::Instantiate(const NodeBuilder& builder, std::string name) {
    Node& node = CreateChild(std::move(name), true);
    if (builder) builder(node);
    node.constructing_ = false;
    node.RefreshActive();
    return node;
}

// Hands ownership to the caller and leaves the activity state alone; the caller must place the
// node and refresh it.
std::unique_ptr<Node> Node::TakeChild(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    child.parent_ = nullptr;
    return owned;
}

void Node::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

bool Node::SetParent(Node* parent) {
    if (parent == parent_) return true;
    // Moving a node below itself would make a cycle in which the subtree owns itself.
    if (parent != nullptr && (parent == this || parent->IsDescendantOf(*this))) return false;
    // Holds the node alive between leaving its old owner and joining the new one, where it goes to
    // the end of the sibling list when it gets a parent.
    std::unique_ptr<Node> self =
        parent_ != nullptr ? parent_->TakeChild(*this) : scene_->TakeRoot(*this);
    if (!self) return false;
    if (parent != nullptr) {
        parent_ = parent;
        if (parent->scene_ != scene_) SetSceneRecursive(*parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->AddRoot(std::move(self));
    }
    // Compares against the cached state, so a move between two active parents runs no enable or
    // disable callbacks.
    RefreshActive();
    return true;
}

std::size_t Node::SiblingIndex() const {
    if (parent_ != nullptr) {
        for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
            if (parent_->children_[i].get() == this) return i;
        }
        return 0;
    }
    for (std::size_t i = 0; i < scene_->RootCount(); ++i) {
        if (&scene_->Root(i) == this) return i;
    }
    return 0;
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    engine_->Objects().Add(c);
    components_.push_back(std::move(component));
    c.Attach(*this);
    // On an inactive node, Awake waits until RefreshActive finds the node active.
    if (!activeInHierarchy_) return;
    c.RunAwake();
    // Awake may have deactivated the node or enabled the component itself, so all conditions are
    // tested afterwards.
    if (activeInHierarchy_ && c.enabled_ && !c.enableCalled_) c.RunEnable();
}

void Node::Destroy() {
    // Repeated calls queue the node once.
    if (destroyPending_ || destroying_) return;
    destroyPending_ = true;
    engine_->QueueDestroy(*this);
}

void Node::MarkDestroying() {
    destroying_ = true;
}

// Runs a node's own components before its children and frees nothing. Sizes are read again on each
// pass, as a callback may add entries.
void Node::RunDestroyCallbacks() {
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RunDestroy();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyCallbacks();
}

void Node::DestroyComponentNow(Component& component) {
    if (component.enableCalled_) component.RunDisable();
    component.RunDestroy();
    // Searched after the callbacks, since they may change the list and invalidate an earlier
    // iterator.
    auto it =
        std::find_if(components_.begin(), components_.end(),
                     [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it == components_.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    // The component leaves the list before it is deleted, so its destructor no longer finds it on
    // the node.
    components_.erase(it);
    owned->StopAllRoutines();
    owned.reset();
}

}  // namespace zt::engine
