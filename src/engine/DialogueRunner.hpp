#pragma once
// Plays dialogue trees (see DialogueTree.hpp). There is no clock: a line waits until
// the presenter calls the Continue handle it was given, an action until it reports
// through its context. Everything that can happen synchronously does, so a presenter
// that continues at once plays a whole tree inside Start.
//
// Handles (DialogueContinue, ActionContext) are tokens: one that is stale (already
// used, from a stopped or paused run, or from a destroyed runner) does nothing.
// A tree ends with OnFinished(success) followed by its completion callback; it has left
// the runner by then, so either may start the next tree.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/ContentError.hpp"
#include "base/Event.hpp"
#include "engine/DialogueTree.hpp"

namespace zt::engine {

class Localization;
struct DialogueRunnerState;

struct SubtitleOption {
    std::string textKey;
    std::string text;  // translated, variables substituted
};

struct SubtitleInfo {
    std::string textKey;
    std::string text;   // translated, variables substituted
    std::string actor;  // empty when the line names no speaker
    std::string voice;  // clip id; empty for a text-only line
    std::vector<SubtitleOption> options;
    std::string treeId;
    std::string nodeId;
};

// Given with each subtitle request; the presenter calls it once the line is done.
class DialogueContinue {
public:
    DialogueContinue() = default;
    // Goes on; on a line with options this takes the first one.
    void operator()() const;
    // Takes option `index`; false (and nothing happens) if the handle is stale or the
    // line has no such option.
    bool Choose(std::size_t index) const;
    bool IsPending() const;

private:
    friend struct DialogueRunnerState;
    DialogueContinue(std::weak_ptr<DialogueRunnerState> state, std::uint64_t token)
        : state_(std::move(state)), token_(token) {}
    std::weak_ptr<DialogueRunnerState> state_;
    std::uint64_t token_ = 0;
};

// What an action gets besides its arguments. It may be copied and kept; the action
// ends by calling Succeed or Fail, now or later. Only the first call counts.
class ActionContext {
public:
    void Succeed() const { End(true); }
    void Fail() const { End(false); }
    void End(bool success) const;
    // True until the action has ended or its run has stopped.
    bool IsPending() const;

    // Shows a line as a statement would and ends the action with success when the
    // presenter continues (the say action).
    void Say(std::string textKey, std::string actor = {}, std::string voice = {}) const;

    std::optional<nlohmann::json> GetVariable(std::string_view name) const;
    void SetVariable(const std::string& name, nlohmann::json value) const;

    const std::string& ActionName() const { return actionName_; }
    const std::string& TreeId() const { return treeId_; }
    const std::string& NodeId() const { return nodeId_; }

private:
    friend struct DialogueRunnerState;
    ActionContext(std::weak_ptr<DialogueRunnerState> state, std::uint64_t token,
                  std::string actionName, std::string treeId, std::string nodeId)
        : state_(std::move(state)),
          token_(token),
          actionName_(std::move(actionName)),
          treeId_(std::move(treeId)),
          nodeId_(std::move(nodeId)) {}
    std::weak_ptr<DialogueRunnerState> state_;
    std::uint64_t token_ = 0;
    std::string actionName_;
    std::string treeId_;
    std::string nodeId_;
};

class DialogueRunner {
public:
    using ActionFn = std::function<void(const nlohmann::json& args, ActionContext& context)>;
    using CompletionFn = std::function<void(bool success)>;

    // Without a localization service lines show their keys and are never right to left.
    explicit DialogueRunner(const Localization* localization = nullptr);
    ~DialogueRunner();
    DialogueRunner(const DialogueRunner&) = delete;
    DialogueRunner& operator=(const DialogueRunner&) = delete;

    void SetLocalization(const Localization* localization);

    // Registering a name again replaces the action.
    void RegisterAction(std::string name, ActionFn action);
    bool HasAction(std::string_view name) const;

    // Reports, at the node's line, every action name that is not registered and (when
    // there is a localization service) every text key the translations lack.
    bool Validate(const DialogueTree& tree, zt::ContentErrors& errors) const;

    // Plays a copy of `tree`; its "variables" are written to the blackboard first.
    // While a tree runs, another may start only from one of its actions (a cinematic
    // action that plays the next dialogue and ends when it does): the new tree plays on
    // top and the one below waits for its action as before. Otherwise Start is refused
    // (false, logged), as it is for a tree whose jumps do not resolve.
    bool Start(const DialogueTree& tree, CompletionFn onComplete = {});
    // Pause, Resume and Stop act on the top tree. A paused tree shows nothing; a line
    // that was up is requested again on Resume, and an action that ends meanwhile takes
    // effect on Resume.
    void Pause();
    void Resume();
    // Ends the top tree with failure.
    void Stop();

    bool IsRunning() const;
    bool IsPaused() const;
    // The top tree's id; empty when idle.
    const std::string& CurrentTreeId() const;
    // Trees playing, counting those waiting under the top one.
    std::size_t Depth() const;

    // The blackboard outlives single runs. A null value removes the variable.
    void SetVariable(const std::string& name, nlohmann::json value);
    std::optional<nlohmann::json> GetVariable(std::string_view name) const;
    void ClearVariables();
    // Replaces every [name] of a set variable; other brackets stay as written.
    std::string SubstituteVariables(std::string_view text) const;

    zt::Event<const std::string&> OnStarted;  // tree id
    zt::Event<> OnPaused;
    zt::Event<> OnResumed;
    zt::Event<bool> OnFinished;
    zt::Event<const SubtitleInfo&, const DialogueContinue&> OnSubtitleRequest;
    // Used instead of OnSubtitleRequest while the current language is right to left.
    zt::Event<const SubtitleInfo&, const DialogueContinue&> OnRightToLeftSubtitleRequest;

private:
    std::shared_ptr<DialogueRunnerState> state_;
};

}  // namespace zt::engine
