#pragma once
// Scenes by name. Register a builder per scene name, or a pattern such as
// "04_Game_{0}" whose builder receives the part that stands for {0}. Loads run
// at the end of the frame, one build slice per frame: first the builder itself,
// then every step it added with AddStep, so a heavy scene can spread over frames
// and report progress. `Single` unloads every loaded scene (not the persistent
// one that DontDestroyOnLoad moves nodes into) before building; `Additive` adds.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneLoadOperation.hpp"

namespace zt::engine {

class EngineLoop;
class SceneBuildContext;

enum class LoadSceneMode { Single = 0, Additive = 1 };

using SceneBuilder = std::function<void(SceneBuildContext&)>;
using SceneStep = std::function<void(SceneBuildContext&)>;

class SceneBuildContext {
public:
    Scene& GetScene() const { return *scene_; }
    // For a pattern "04_Game_{0}" loaded as "04_Game_Veneto": "Veneto". Empty otherwise.
    const std::string& Argument() const { return argument_; }
    // Work for a later frame; steps run in the order added, one per frame.
    void AddStep(SceneStep step) { steps_.push_back(std::move(step)); }

private:
    friend class SceneManager;
    Scene* scene_ = nullptr;
    std::string argument_;
    std::deque<SceneStep> steps_;
    std::size_t slicesDone_ = 0;
};

class SceneManager {
public:
    explicit SceneManager(EngineLoop& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, SceneBuilder builder);
    // `pattern` holds "{0}" once; an exact registration wins over a pattern.
    bool RegisterPattern(std::string pattern, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the first loaded scene of that name.
    std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(Scene& scene);

    // An empty scene, loaded at once (tests, scenes made at run time).
    Scene& CreateScene(std::string name);

    std::vector<Scene*> GetLoadedScenes() const;
    std::size_t LoadedSceneCount() const;
    Scene* GetSceneByName(std::string_view name) const;
    // Where new root objects go when no scene is named: the last scene loaded
    // with `Single` (or the first loaded scene).
    Scene* ActiveScene() const;
    void SetActiveScene(Scene& scene) { active_ = scene.GetHandle(); }

    // Moves the node's root into the persistent scene, which no load unloads.
    void DontDestroyOnLoad(Node& node);
    Scene& PersistentScene();

    // First match over the loaded scenes in load order (the persistent scene
    // counts from when it was first used), hierarchy order inside each.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& scene : scenes_) {
            if (!scene->IsLoaded()) continue;
            if (T* t = scene->template FindObjectOfType<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& scene : scenes_) {
            if (scene->IsLoaded()) scene->template FindObjectsOfType<T>(out, includeInactive);
        }
        return out;
    }

    bool HasPendingOperations() const { return !queue_.empty(); }
    // End of frame: the frame driver calls this.
    void ProcessPending();

    Event<Scene&> sceneLoaded;
    Event<const std::string&> sceneUnloaded;

private:
    struct Pattern {
        std::string prefix, suffix;
        SceneBuilder builder;
    };
    struct Pending {
        std::shared_ptr<SceneLoadOperation> op;
        LoadSceneMode mode = LoadSceneMode::Single;
        SceneBuilder builder;
        SceneBuildContext context;
        Handle<Scene> target;  // the scene to unload
        bool begun = false;
    };

    static std::shared_ptr<SceneLoadOperation> MakeOperation(std::string name, bool unload);
    bool Resolve(std::string_view name, SceneBuilder& builder, std::string& argument) const;
    // One slice of the front load; true when the load has finished.
    bool Advance(Pending& pending);
    void UnloadNow(Scene& scene);
    void Finish(Pending& pending);

    EngineLoop& engine_;
    std::vector<std::pair<std::string, SceneBuilder>> exact_;
    std::vector<Pattern> patterns_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // load order
    std::deque<Pending> queue_;
    Handle<Scene> active_;
    Handle<Scene> persistent_;
};

}  // namespace zt::engine
