#pragma once
// A scene owns its root nodes. Scenes come from registered builders through the
// SceneManager (or CreateScene for an empty one). Nodes of a scene that is still
// being built stay asleep; the whole scene wakes (Awake, OnEnable) when its
// build has finished.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.hpp"
#include "engine/Object.hpp"

namespace zt::engine {

class EngineLoop;

class Scene : public Object {
public:
    ~Scene() override;

    const std::string& Name() const { return name_; }
    // Built and awake (the persistent scene always is).
    bool IsLoaded() const { return loaded_; }
    bool IsPersistent() const { return persistent_; }
    EngineLoop& Engine() const { return *engine_; }
    Handle<Scene> GetHandle() const { return Handle<Scene>(this); }

    Node& CreateNode(std::string name);
    Node& Instantiate(const NodeBuilder& builder, std::string name = "");

    std::size_t RootCount() const { return roots_.size(); }
    Node& Root(std::size_t index) const { return *roots_[index]; }
    // "root/child/..." from the roots of this scene.
    Node* Find(std::string_view path) const;

    // First match in hierarchy order (depth first), or null.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : roots_) root->GetComponentsInChildren<T>(out, includeInactive);
    }

private:
    friend class Node;
    friend class SceneManager;
    friend class EngineLoop;

    Scene(EngineLoop& engine, std::string name, bool persistent);

    Node& CreateRoot(std::string name, bool constructing);
    void Activate();
    // Immediate teardown with OnDisable / OnDestroy, newest root first.
    void DestroyAllNodes();
    std::unique_ptr<Node> TakeRoot(Node& node);
    void AddRoot(std::unique_ptr<Node> node);

    EngineLoop* engine_;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
    bool loaded_ = false;
    bool persistent_ = false;
};

}  // namespace zt::engine
