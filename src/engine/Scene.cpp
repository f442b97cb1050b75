/*
 * Holds a scene's root nodes and wakes or tears them down as a group. Roots come from CreateRoot,
 * or move between scenes through TakeRoot followed by AddRoot. Activate marks the scene loaded and
 * then refreshes the roots; a root created later is refreshed on creation.
 */
#include "engine/Scene.hpp"

#include <algorithm>

#include "engine/EngineLoop.hpp"

namespace zt::engine {

Scene::Scene(EngineLoop& engine, std::string name, bool persistent)
    : engine_(&engine), name_(std::move(name)), loaded_(persistent), persistent_(persistent) {
    engine.Objects().Add(*this);
}

Scene::~Scene() {
    DestroyAllNodes();
}

Node& Scene::CreateRoot(std::string name, bool constructing) {
    std::unique_ptr<Node> owned(new Node(*this, std::move(name)));
    Node& node = *owned;
    node.constructing_ = constructing;
    roots_.push_back(std::move(owned));
    if (!constructing) node.RefreshActive();
    return node;
}

Node& Scene::CreateNode(std::string name) {
    return CreateRoot(std::move(name), false);
}

// The node stays marked as constructing while the builder runs, and its active state is refreshed
// only once it is complete.
Node& Scene::Instantiate(const NodeBuilder& builder, std::string name) {
    Node& node = CreateRoot(std::move(name), true);
    if (builder) builder(node);
    node.constructing_ = false;
    node.RefreshActive();
    return node;
}

// Roots may share a name, so a match without the rest of the path does not end the search. For
// "a/b/c", `first` is "a" and the root is asked for "b/c".
Node* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::Activate() {
    if (loaded_) return;
    loaded_ = true;
    // Indexed because waking a node may add roots, which would invalidate iterators.
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->RefreshActive();
}

void Scene::DestroyAllNodes() {
    while (!roots_.empty()) engine_->DestroyNow(*roots_.back());
}

std::unique_ptr<Node> Scene::TakeRoot(Node& node) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const std::unique_ptr<Node>& r) { return r.get() == &node; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

// Does not refresh the active state; the caller does that after the move.
void Scene::AddRoot(std::unique_ptr<Node> node) {
    node->parent_ = nullptr;
    if (node->scene_ != this) node->SetSceneRecursive(*this);
    roots_.push_back(std::move(node));
}

}  // namespace zt::engine
