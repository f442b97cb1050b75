/*
 * Turns scene names into builders and runs loads and unloads from one first-in, first-out queue. A
 * request resolves its builder or target scene at once, queues the work and returns a shared
 * operation for the caller to watch. ProcessPending then works from the front: Advance builds a
 * load slice by slice, Finish wakes the scene and reports it, and UnloadNow destroys one. A load
 * stays at the front until it has finished, so requests behind it wait. Scenes are referred to by
 * handle across frames, because they may be gone when their turn comes.
 */
#include "engine/SceneManager.hpp"

#include <algorithm>

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"

namespace zt::engine {

using zt::Log;

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}  // namespace

std::shared_ptr<SceneLoadOperation> SceneManager::MakeOperation(std::string name, bool unload) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = std::move(name);
    op->unload_ = unload;
    return op;
}

SceneManager::SceneManager(EngineLoop& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
    queue_.clear();
    // Newest first; the persistent scene (the controller lives there) last.
    while (!scenes_.empty()) {
        // Searches from the back for a scene that is not persistent and turns the reverse iterator
        // into an index. With persistent, A, B in the list, B is found first: rend - it is 3, so
        // the index is 2. When only the persistent scene is left, the search fails and the last
        // index is taken.
        auto it = std::find_if(scenes_.rbegin(), scenes_.rend(),
                               [](const std::unique_ptr<Scene>& s) { return !s->IsPersistent(); });
        const std::size_t index = it != scenes_.rend()
                                      ? static_cast<std::size_t>(scenes_.rend() - it) - 1
                                      : scenes_.size() - 1;
        // The scene leaves the list before it is destroyed, so teardown callbacks that look
        // through scenes_ do not meet a half-destroyed scene.
        std::unique_ptr<Scene> scene = std::move(scenes_[index]);
        scenes_.erase(scenes_.begin() + static_cast<std::ptrdiff_t>(index));
        scene.reset();
    }
}

// Registering a name again replaces its builder. Loads already queued keep the copy they resolved
// earlier.
void SceneManager::Register(std::string name, SceneBuilder builder) {
    for (auto& [existing, b] : exact_) {
        if (existing == name) {
            b = std::move(builder);
            return;
        }
    }
    exact_.emplace_back(std::move(name), std::move(builder));
}

// Splits the pattern around {0}: "04_Game_{0}" has it at 8, giving the prefix "04_Game_" and an
// empty suffix. The second search starts after the three characters of the placeholder.
bool SceneManager::RegisterPattern(std::string pattern, SceneBuilder builder) {
    const std::size_t at = pattern.find("{0}");
    if (at == std::string::npos || pattern.find("{0}", at + 3) != std::string::npos) {
        Log::Error("Scene pattern '" + pattern + "' must hold {0} exactly once");
        return false;
    }
    patterns_.push_back({pattern.substr(0, at), pattern.substr(at + 3), std::move(builder)});
    return true;
}

// Exact names are tried first, then the matching pattern with the most fixed characters; on a tie
// the one registered earlier stays. The outputs are written only on success.
bool SceneManager::Resolve(std::string_view name, SceneBuilder& builder,
                           std::string& argument) const {
    for (const auto& [existing, b] : exact_) {
        if (existing == name) {
            builder = b;
            argument.clear();
            return true;
        }
    }
    const Pattern* best = nullptr;
    for (const Pattern& p : patterns_) {
        const std::size_t fixed = p.prefix.size() + p.suffix.size();
        // The name must be longer than prefix and suffix together, so the argument is never empty
        // and the two cannot overlap.
        if (name.size() <= fixed || !name.starts_with(p.prefix) || !name.ends_with(p.suffix))
            continue;
        if (best == nullptr || fixed > best->prefix.size() + best->suffix.size()) best = &p;
    }
    if (best == nullptr) return false;
    builder = best->builder;
    // For "04_Game_Veneto" and the prefix "04_Game_", this takes 14 - 8 - 0 = 6 characters from
    // position 8: "Veneto".
    argument = std::string(
        name.substr(best->prefix.size(), name.size() - best->prefix.size() - best->suffix.size()));
    return true;
}

bool SceneManager::IsRegistered(std::string_view name) const {
    SceneBuilder builder;
    std::string argument;
    return Resolve(name, builder, argument);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string name,
                                                                 LoadSceneMode mode) {
    auto op = MakeOperation(name, false);
    Pending pending;
    if (!Resolve(name, pending.builder, pending.context.argument_)) {
        Log::Error("Scene '" + name + "' is not registered");
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    pending.op = op;
    pending.mode = mode;
    queue_.push_back(std::move(pending));
    return op;
}

// The name is matched now, not when the queue runs. Two calls in a row can therefore pick the same
// scene, and the second then ends as failed.
std::shared_ptr<SceneLoadOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    for (const auto& scene : scenes_) {
        if (scene->IsLoaded() && !scene->IsPersistent() && scene->Name() == name) {
            return UnloadSceneAsync(*scene);
        }
    }
    Log::Warning("Cannot unload scene '" + std::string(name) + "': it is not loaded");
    auto op = MakeOperation(std::string(name), true);
    op->failed_ = true;
    op->done_ = true;
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto op = MakeOperation(scene.Name(), true);
    op->scene_ = scene.GetHandle();
    if (scene.IsPersistent()) {
        Log::Warning("The persistent scene is never unloaded");
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    Pending pending;
    pending.op = op;
    // A handle rather than a pointer, since an earlier request in the queue may destroy the scene
    // first.
    pending.target = scene.GetHandle();
    queue_.push_back(std::move(pending));
    return op;
}

Scene& SceneManager::CreateScene(std::string name) {
    std::unique_ptr<Scene> owned(new Scene(engine_, std::move(name), false));
    Scene& scene = *owned;
    scenes_.push_back(std::move(owned));
    scene.Activate();
    if (ActiveScene() == nullptr) active_ = scene.GetHandle();
    return scene;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : scenes_) {
        if (scene->IsLoaded() && !scene->IsPersistent()) out.push_back(scene.get());
    }
    return out;
}

std::size_t SceneManager::LoadedSceneCount() const {
    return static_cast<std::size_t>(
        std::count_if(scenes_.begin(), scenes_.end(),
                      [](const auto& s) { return s->IsLoaded() && !s->IsPersistent(); }));
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->IsLoaded() && !scene->IsPersistent() && scene->Name() == name)
            return scene.get();
    }
    return nullptr;
}

// A chosen scene counts only while it exists and is loaded; otherwise the first loaded,
// non-persistent scene in load order stands in.
Scene* SceneManager::ActiveScene() const {
    if (Scene* s = active_.Get(); s != nullptr && s->IsLoaded()) return s;
    for (const auto& scene : scenes_) {
        if (scene->IsLoaded() && !scene->IsPersistent()) return scene.get();
    }
    return nullptr;
}

// Created on first use and loaded from the start, so it needs no Activate.
Scene& SceneManager::PersistentScene() {
    if (Scene* s = persistent_.Get()) return *s;
    std::unique_ptr<Scene> owned(new Scene(engine_, kPersistentSceneName, true));
    Scene& scene = *owned;
    scenes_.push_back(std::move(owned));
    persistent_ = scene.GetHandle();
    return scene;
}

// Only whole trees move, so passing a child takes its root and all of that root's descendants
// along.
void SceneManager::DontDestroyOnLoad(Node& node) {
    Node* root = &node;
    while (root->Parent() != nullptr) root = root->Parent();
    if (root->GetScene().IsPersistent()) return;
    Scene& persistent = PersistentScene();
    std::unique_ptr<Node> owned = root->GetScene().TakeRoot(*root);
    if (!owned) return;
    persistent.AddRoot(std::move(owned));
    // The persistent scene is loaded even if the old one was still being built, so the active
    // state has to be worked out again.
    root->RefreshActive();
}

void SceneManager::UnloadNow(Scene& scene) {
    // Copied because the event is raised after the scene, and its name with it, has been
    // destroyed.
    const std::string name = scene.Name();
    const Scene* address = &scene;
    scene.DestroyAllNodes();
    // Looked up only after the nodes are gone, because their callbacks may have changed scenes_
    // and moved positions.
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const std::unique_ptr<Scene>& s) { return s.get() == address; });
    if (it != scenes_.end()) {
        std::unique_ptr<Scene> owned = std::move(*it);
        scenes_.erase(it);
        owned.reset();
    }
    sceneUnloaded.Invoke(name);
}

// The operation is marked done before sceneLoaded is raised, so listeners see a finished load and
// an awake scene.
void SceneManager::Finish(Pending& pending) {
    Scene* scene = pending.op->scene_.Get();
    scene->Activate();
    pending.op->progress_ = 1;
    pending.op->done_ = true;
    if (pending.mode == LoadSceneMode::Single || ActiveScene() == nullptr)
        active_ = scene->GetHandle();
    sceneLoaded.Invoke(*scene);
}

bool SceneManager::Advance(Pending& pending) {
    SceneBuildContext& ctx = pending.context;
    if (!pending.begun) {
        pending.begun = true;
        if (pending.mode == LoadSceneMode::Single) {
            // UnloadNow erases from scenes_ and runs callbacks, so the scenes are collected first;
            // a handle reads null if its scene has gone meanwhile.
            std::vector<Handle<Scene>> old;
            for (const auto& scene : scenes_) {
                if (!scene->IsPersistent()) old.push_back(scene->GetHandle());
            }
            for (const Handle<Scene>& h : old) {
                if (Scene* s = h.Get()) UnloadNow(*s);
            }
        }
        std::unique_ptr<Scene> owned(new Scene(engine_, pending.op->sceneName_, false));
        ctx.scene_ = owned.get();
        pending.op->scene_ = owned->GetHandle();
        scenes_.push_back(std::move(owned));
        if (pending.builder) pending.builder(ctx);
        ctx.slicesDone_ = 1;
    } else if (!ctx.steps_.empty()) {
        // Taken off the queue before it runs, so steps it adds join behind those already waiting.
        SceneStep step = std::move(ctx.steps_.front());
        ctx.steps_.pop_front();
        if (step && pending.op->scene_.Get() != nullptr) step(ctx);
        ++ctx.slicesDone_;
    }
    if (pending.op->scene_.Get() == nullptr) {
        pending.op->failed_ = true;
        pending.op->done_ = true;
        return true;
    }
    if (ctx.steps_.empty()) {
        Finish(pending);
        return true;
    }
    // A builder that adds three steps gives 1/4, then 2/4 and 3/4; the last step leads to Finish,
    // which sets 1. A step that adds more steps can make the value drop.
    pending.op->progress_ = static_cast<float>(ctx.slicesDone_) /
                            static_cast<float>(ctx.slicesDone_ + ctx.steps_.size());
    return false;
}

// Unloads at the front are all handled in one call, but only one load slice runs per call. After a
// load finishes, the unloads behind it still run, while a second load waits for the next call.
void SceneManager::ProcessPending() {
    bool sliceUsed = false;
    while (!queue_.empty()) {
        Pending& front = queue_.front();
        if (front.op->unload_) {
            // Copied out because pop_front destroys the entry that `front` refers to.
            std::shared_ptr<SceneLoadOperation> op = front.op;
            const Handle<Scene> target = front.target;
            queue_.pop_front();
            if (Scene* s = target.Get()) {
                UnloadNow(*s);
            } else {
                op->failed_ = true;
            }
            op->scene_.Reset();
            op->progress_ = 1;
            op->done_ = true;
            continue;
        }
        if (sliceUsed) break;
        sliceUsed = true;
        // `front` stays valid even if the builder or a step queues more requests: push_back on a
        // deque does not move existing elements.
        if (!Advance(front)) break;
        queue_.pop_front();
    }
}

}  // namespace zt::engine
