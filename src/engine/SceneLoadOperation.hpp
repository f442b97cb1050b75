#pragma once
#include <string>

#include "engine/Handle.hpp"
#include "engine/Scene.hpp"

namespace zt::engine {

// The caller's view of one asynchronous load or unload. Progress runs 0..1 and
// reaches 1 exactly when IsDone() becomes true. A request for an unknown scene
// is done at once and Failed().
class SceneLoadOperation {
public:
    const std::string& SceneName() const { return sceneName_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    bool IsUnload() const { return unload_; }
    // The scene loaded (null before it exists and after it is unloaded).
    Scene* GetScene() const { return scene_.Get(); }

private:
    friend class SceneManager;

    std::string sceneName_;
    Handle<Scene> scene_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool unload_ = false;
};

}  // namespace zt::engine
