/*
 * Plays dialogue trees as a stack of runs driven by one loop. Start pushes a run, and Drive steps
 * the top run until it pauses, waits on a line or an action, or the stack is empty. Presenters and
 * actions answer through handles that hold a token and a weak pointer to the shared state; an
 * answer updates the run it matches and calls Drive again. When that happens inside a callback,
 * the nested Drive returns at once and the outer loop goes on with the new state. The blackboard
 * of variables is shared by the runs and outlasts them.
 */
#include "engine/DialogueRunner.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.hpp"
#include "engine/Localization.hpp"

namespace zt::engine {
namespace {

using nlohmann::json;

// Steps taken without waiting for anyone; beyond this a tree is taken to loop forever.
constexpr int kMaxStepsWithoutWait = 10000;

// Strings go in bare, because dump would wrap them in quotes. Other values use their JSON form: 5
// gives 5, 5.0 gives 5.0.
std::string VariableText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// Decides a Branch. Numbers and strings are reduced to an order of -1, 0 or 1 that the switch
// tests; the other cases return early. A variable that is not set counts as null, so it equals a
// null value, differs from 0 or "", and is neither less nor greater than anything.
bool Holds(const json* variable, DialogueCompare compare, const json& value) {
    static const json kUnset = nullptr;
    const json& lhs = variable != nullptr ? *variable : kUnset;
    int order = 0;  // <0, 0, >0
    if (lhs.is_number() && value.is_number()) {
        const double a = lhs.get<double>();
        const double b = value.get<double>();
        order = a < b ? -1 : (a > b ? 1 : 0);
    } else if (lhs.is_string() && value.is_string()) {
        // Strings compare character by character, not by number: "10" is less than "9".
        const int c =
            lhs.get_ref<const std::string&>().compare(value.get_ref<const std::string&>());
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else if (lhs.type() == value.type()) {
        // Booleans and nulls: equality only.
        const bool equal = lhs == value;
        if (compare == DialogueCompare::Equal) return equal;
        if (compare == DialogueCompare::NotEqual) return !equal;
        return false;
    } else {
        // Values of different types differ and have no order: "5" against 5 passes != and fails
        // the other five.
        return compare == DialogueCompare::NotEqual;
    }
    switch (compare) {
        case DialogueCompare::Equal:
            return order == 0;
        case DialogueCompare::NotEqual:
            return order != 0;
        case DialogueCompare::Less:
            return order < 0;
        case DialogueCompare::LessOrEqual:
            return order <= 0;
        case DialogueCompare::Greater:
            return order > 0;
        case DialogueCompare::GreaterOrEqual:
            return order >= 0;
    }
    return false;
}

}  // namespace

// Held by shared_ptr so that handles can refer to it weakly: one kept after the runner is gone
// finds nothing to lock. The owner and localization pointers are borrowed.
struct DialogueRunnerState : std::enable_shared_from_this<DialogueRunnerState> {
    // A line on screen (or waiting to be put there): from a statement node, or from an
    // action's Say, in which case continuing ends the action.
    struct Line {
        std::string textKey;
        std::string actor;
        std::string voice;
        std::vector<std::string> optionKeys;
        std::string nodeId;
        bool forAction = false;
        bool raised = false;
        std::uint64_t token = 0;
    };

    // One playing tree. A tree started while another waits on an action runs on top
    // of it; only the top run advances.
    struct Run {
        std::shared_ptr<const DialogueTree> tree;
        std::string treeId;
        DialogueRunner::CompletionFn onComplete;
        // Stays on an action node until the action ends, since ApplyActionResult reads the
        // follow-up jumps from there. A value equal to the node count means the tree ran off its
        // end.
        int pc = 0;
        std::optional<bool> finishWith;
        bool paused = false;
        bool waitingAction = false;
        std::uint64_t actionToken = 0;
        std::optional<Line> line;
        int stepsWithoutWait = 0;

        const DialogueNode& Node() const { return tree->nodes[static_cast<std::size_t>(pc)]; }
    };

    DialogueRunner* owner = nullptr;
    const Localization* localization = nullptr;
    std::map<std::string, DialogueRunner::ActionFn, std::less<>> actions;
    std::map<std::string, json, std::less<>> blackboard;
    // unique_ptr so a Run stays put while the stack grows under a callback.
    std::vector<std::unique_ptr<Run>> runs;
    bool driving = false;
    // Lines and actions draw from one counter, so a token names one raised line or one action
    // call. It starts at 1; 0 is what a default DialogueContinue carries.
    std::uint64_t nextToken = 1;

    Run* Top() const { return runs.empty() ? nullptr : runs.back().get(); }

    std::string Text(const std::string& key) const {
        return localization != nullptr ? localization->Translate(key) : key;
    }

    // Swaps [name] for the variable's value in a single pass. Inserted values are not scanned
    // again, so a value that itself contains [x] shows up as written.
    std::string Substitute(std::string_view text) const {
        std::string out;
        out.reserve(text.size());
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '[') {
                const std::size_t close = text.find(']', i + 1);
                if (close != std::string_view::npos) {
                    const std::string_view name = text.substr(i + 1, close - i - 1);
                    if (DialogueTree::IsVariableName(name)) {
                        if (const auto it = blackboard.find(name); it != blackboard.end()) {
                            out += VariableText(it->second);
                            i = close + 1;
                            continue;
                        }
                    }
                }
            }
            // A bracket that names no set variable is copied as one character and the scan goes on
            // behind it. With name set to Ann, "[[name]" first tries "[name", which is no variable
            // name, copies that bracket, then matches "[name]" and gives "[Ann".
            out.push_back(text[i++]);
        }
        return out;
    }

    void SetVariable(const std::string& name, json value) {
        if (value.is_null()) {
            blackboard.erase(name);
        } else {
            blackboard.insert_or_assign(name, std::move(value));
        }
    }

    const json* Variable(std::string_view name) const {
        const auto it = blackboard.find(name);
        return it == blackboard.end() ? nullptr : &it->second;
    }

    // Runs the top tree as far as it can go. The top is fetched anew on each turn, because a
    // callback may push or stop runs. The tests stand in order of precedence: a pause holds back
    // everything else, an outcome beats a line, and a line goes before the pending action, since
    // an action's Say leaves both set.
    void Drive() {
        if (driving) return;  // the loop further up the stack picks the change up
        // A callback may destroy the runner; this keeps the state alive until the loop has ended.
        const auto keepAlive = shared_from_this();
        driving = true;
        while (Run* run = Top()) {
            if (run->paused) break;
            if (run->finishWith) {
                Finish(*run->finishWith);
                continue;
            }
            if (run->line) {
                if (run->line->raised) {
                    // A real wait starts the count over. A presenter that continues at once clears
                    // the line before the loop gets back here, so its steps keep counting towards
                    // the limit.
                    run->stepsWithoutWait = 0;
                    break;
                }
                RaiseLine(*run);
                continue;
            }
            if (run->waitingAction) {
                run->stepsWithoutWait = 0;
                break;
            }
            // The count goes up before the test, so 10000 nodes run in a row and the next one ends
            // the tree with failure.
            if (++run->stepsWithoutWait > kMaxStepsWithoutWait) {
                zt::Log::Error("Dialogue " + run->treeId + ": " +
                               std::to_string(kMaxStepsWithoutWait) +
                               " steps without waiting; stopped as a loop");
                run->finishWith = false;
                continue;
            }
            Execute(*run);
        }
        driving = false;
    }

    void Execute(Run& run) {
        const int size = static_cast<int>(run.tree->nodes.size());
        // The last node's default next index equals the node count, so running off the end is a
        // success: in a tree of 3 nodes that is pc 3. An empty tree succeeds at once.
        if (run.pc == size) {
            run.finishWith = true;
            return;
        }
        if (run.pc < 0 || run.pc > size) {
            zt::Log::Error("Dialogue " + run.treeId + ": jump to node " + std::to_string(run.pc) +
                           " outside the tree");
            run.finishWith = false;
            return;
        }
        // Held so an action that stops this run cannot pull the node out from under
        // its own arguments.
        const std::shared_ptr<const DialogueTree> tree = run.tree;
        const DialogueNode& node = run.Node();
        switch (node.kind) {
            case DialogueNodeKind::Statement: {
                Line next;
                next.textKey = node.textKey;
                next.actor = node.actor;
                next.voice = node.voice;
                next.nodeId = node.id;
                for (const auto& option : node.options) next.optionKeys.push_back(option.textKey);
                run.line = std::move(next);
                break;
            }
            case DialogueNodeKind::Action: {
                const auto it = actions.find(node.action);
                if (it == actions.end() || !it->second) {
                    zt::Log::Warning("Dialogue " + run.treeId + ": unknown action \"" +
                                     node.action + "\"");
                    ApplyActionResult(run, false);
                    break;
                }
                // Pending state and token are set before the call, because the action may end or
                // call Say before it returns. Its nested Drive does nothing then, and the outer
                // loop sees the result on its next turn.
                run.waitingAction = true;
                run.actionToken = nextToken++;
                ActionContext context(weak_from_this(), run.actionToken, node.action, run.treeId,
                                      node.id);
                // A copy: the action may register a new one under its own name.
                const DialogueRunner::ActionFn action = it->second;
                // `run` may be gone once the action returns (it can stop the tree).
                action(node.args, context);
                break;
            }
            case DialogueNodeKind::Set: {
                if (node.add) {
                    const json* old = Variable(node.variable);
                    json sum;
                    if (old != nullptr && !old->is_number()) {
                        zt::Log::Warning("Dialogue " + run.treeId + ": \"" + node.variable +
                                         "\" is not a number; adding to 0");
                        old = nullptr;
                    }
                    std::int64_t whole = 0;
                    // Whole numbers stay whole unless the sum would overflow.
                    if ((old == nullptr || old->is_number_integer()) &&
                        node.value.is_number_integer() &&
                        !__builtin_add_overflow(old != nullptr ? old->get<std::int64_t>() : 0,
                                                node.value.get<std::int64_t>(), &whole)) {
                        // 2 plus 3 is stored as the integer 5 and shows as 5 in a line, where a
                        // double would show as 5.0. 2 plus 0.5 takes the other path and gives 2.5.
                        sum = whole;
                    } else {
                        sum =
                            (old != nullptr ? old->get<double>() : 0.0) + node.value.get<double>();
                    }
                    SetVariable(node.variable, std::move(sum));
                } else {
                    SetVariable(node.variable, node.value);
                }
                run.pc = node.nextIndex;
                break;
            }
            case DialogueNodeKind::Branch:
                run.pc = Holds(Variable(node.variable), node.compare, node.value) ? node.targetIndex
                                                                                  : node.elseIndex;
                break;
            case DialogueNodeKind::End:
                run.finishWith = node.success;
                break;
        }
    }

    // Needs pc still on the action's node. A failure without an onFailure jump (index -1) fails
    // the whole tree.
    static void ApplyActionResult(Run& run, bool success) {
        const DialogueNode& node = run.Node();
        if (success) {
            run.pc = node.nextIndex;
        } else if (node.onFailureIndex >= 0) {
            run.pc = node.onFailureIndex;
        } else {
            run.finishWith = false;
        }
    }

    // Text is translated and filled in at this moment, so a line raised again after a pause uses
    // the language and variables of that time.
    void RaiseLine(Run& run) {
        Line& line = *run.line;
        // Mark and token come before the event: a presenter that continues inside it must already
        // be matched by RunWithLine.
        line.raised = true;
        line.token = nextToken++;
        SubtitleInfo info;
        info.textKey = line.textKey;
        info.text = Substitute(Text(line.textKey));
        info.actor = line.actor;
        info.voice = line.voice;
        for (const auto& key : line.optionKeys) {
            info.options.push_back({key, Substitute(Text(key))});
        }
        info.treeId = run.treeId;
        info.nodeId = line.nodeId;
        const DialogueContinue handle(weak_from_this(), line.token);
        if (owner == nullptr) return;
        const bool rightToLeft = localization != nullptr && localization->IsRightToLeft();
        auto& channel =
            rightToLeft ? owner->OnRightToLeftSubtitleRequest : owner->OnSubtitleRequest;
        // The presenter may continue or stop the tree in here, which destroys the line and perhaps
        // the run, so neither is touched afterwards.
        channel.Invoke(info, handle);
    }

    // Searches the whole stack, since a lower run may still have its action's line on screen. A
    // line that is not raised does not match, which is what makes handles from before a pause
    // stale.
    Run* RunWithLine(std::uint64_t token) const {
        for (const auto& run : runs) {
            if (run->line && run->line->raised && run->line->token == token) return run.get();
        }
        return nullptr;
    }

    Run* RunWithAction(std::uint64_t token) const {
        for (const auto& run : runs) {
            if (run->waitingAction && run->actionToken == token) return run.get();
        }
        return nullptr;
    }

    // A plain continue comes without a choice and takes option 0. With 2 options, Choose accepts 0
    // and 1 and refuses 2, leaving the line pending. A line without options, or one from Say,
    // accepts only the plain continue.
    bool CompleteLine(std::uint64_t token, std::optional<std::size_t> choice) {
        Run* run = RunWithLine(token);
        if (run == nullptr) return false;
        const DialogueNode& node = run->Node();
        const std::size_t optionCount = run->line->forAction ? 0 : node.options.size();
        if (choice && *choice >= optionCount) {
            zt::Log::Warning("Dialogue " + run->treeId + ": the line has no option " +
                             std::to_string(*choice));
            return false;
        }
        if (run->line->forAction) {
            run->line.reset();
            return CompleteAction(run->actionToken, true);
        }
        run->pc = optionCount == 0 ? node.nextIndex : node.options[choice.value_or(0)].targetIndex;
        run->line.reset();
        // Comes last, because the loop may finish and destroy the run.
        Drive();
        return true;
    }

    // Clearing waitingAction makes the token stale, so a second call returns false. The result is
    // applied even to a paused or lower run, but that run moves on only once it is on top and not
    // paused.
    bool CompleteAction(std::uint64_t token, bool success) {
        Run* run = RunWithAction(token);
        if (run == nullptr) return false;
        run->waitingAction = false;
        // An action may end while its own Say line is up; dropping the line makes its Continue
        // handle stale as well.
        if (run->line && run->line->forAction) run->line.reset();
        if (!success) {
            zt::Log::Debug("Dialogue " + run->treeId + ": action \"" + run->Node().action +
                           "\" failed");
        }
        ApplyActionResult(*run, success);
        Drive();
        return true;
    }

    // Only stores the line; Drive raises it. While the run is paused, or another tree plays on
    // top, the line waits here.
    void Say(std::uint64_t token, std::string textKey, std::string actor, std::string voice) {
        Run* run = RunWithAction(token);
        if (run == nullptr) return;
        if (run->line) {
            zt::Log::Warning("Dialogue " + run->treeId + ": an action said a second line at once");
            return;
        }
        Line next;
        next.textKey = std::move(textKey);
        next.actor = std::move(actor);
        next.voice = std::move(voice);
        next.nodeId = run->Node().id;
        next.forAction = true;
        run->line = std::move(next);
        Drive();
    }

    // Ends the top run: it leaves the stack before anyone hears of it, so the callbacks
    // may start the next tree.
    void Finish(bool success) {
        // The stack must not be empty. The local pointer owns the run through both callbacks, so
        // its completion function stays valid after it has left the stack.
        std::unique_ptr<Run> run = std::move(runs.back());
        runs.pop_back();
        zt::Log::Debug("Dialogue " + run->treeId + (success ? " finished" : " failed"));
        if (owner != nullptr) owner->OnFinished.Invoke(success);
        if (run->onComplete) run->onComplete(success);
    }
};

// --- handles -------------------------------------------------------------------------

void DialogueContinue::operator()() const {
    if (const auto state = state_.lock()) state->CompleteLine(token_, std::nullopt);
}

bool DialogueContinue::Choose(std::size_t index) const {
    const auto state = state_.lock();
    return state && state->CompleteLine(token_, index);
}

bool DialogueContinue::IsPending() const {
    const auto state = state_.lock();
    return state && state->RunWithLine(token_) != nullptr;
}

void ActionContext::End(bool success) const {
    if (const auto state = state_.lock()) state->CompleteAction(token_, success);
}

bool ActionContext::IsPending() const {
    const auto state = state_.lock();
    return state && state->RunWithAction(token_) != nullptr;
}

void ActionContext::Say(std::string textKey, std::string actor, std::string voice) const {
    if (const auto state = state_.lock()) {
        state->Say(token_, std::move(textKey), std::move(actor), std::move(voice));
    }
}

std::optional<nlohmann::json> ActionContext::GetVariable(std::string_view name) const {
    const auto state = state_.lock();
    if (!state) return std::nullopt;
    const json* value = state->Variable(name);
    return value != nullptr ? std::optional<json>(*value) : std::nullopt;
}

void ActionContext::SetVariable(const std::string& name, nlohmann::json value) const {
    if (const auto state = state_.lock()) state->SetVariable(name, std::move(value));
}

// --- runner --------------------------------------------------------------------------

DialogueRunner::DialogueRunner(const Localization* localization)
    : state_(std::make_shared<DialogueRunnerState>()) {
    state_->owner = this;
    state_->localization = localization;
}

DialogueRunner::~DialogueRunner() {
    // No callbacks from a destructor: the runs just end, and every handle goes stale.
    state_->runs.clear();
    // The state can outlive this object while a Drive up the stack holds it, so the pointer back
    // must not dangle.
    state_->owner = nullptr;
}

void DialogueRunner::SetLocalization(const Localization* localization) {
    state_->localization = localization;
}

void DialogueRunner::RegisterAction(std::string name, ActionFn action) {
    state_->actions.insert_or_assign(std::move(name), std::move(action));
}

// An empty function counts as missing, which matches the test Execute makes before a call.
bool DialogueRunner::HasAction(std::string_view name) const {
    const auto it = state_->actions.find(name);
    return it != state_->actions.end() && it->second;
}

// Start does not call this; an unknown action then fails when its node is reached. Only errors
// added here count for the result, so the list may already hold some. Jumps are not looked at.
bool DialogueRunner::Validate(const DialogueTree& tree, zt::ContentErrors& errors) const {
    const std::size_t before = errors.size();
    const Localization* localization = state_->localization;
    auto checkKey = [&](const std::string& key, int line) {
        if (localization != nullptr && !localization->HasKey(key)) {
            errors.push_back(
                {tree.file, line, "text key \"" + key + "\" is not in the translations"});
        }
    };
    for (const auto& node : tree.nodes) {
        if (node.kind == DialogueNodeKind::Action && !HasAction(node.action)) {
            errors.push_back({tree.file, node.line, "unknown action \"" + node.action + "\""});
        }
        if (node.kind == DialogueNodeKind::Statement) {
            checkKey(node.textKey, node.line);
            for (const auto& option : node.options)
                checkKey(option.textKey, option.line > 0 ? option.line : node.line);
        }
    }
    return errors.size() == before;
}

// Refusals come before the variables are written, so a failed Start leaves the blackboard alone.
// Called from an action or from a completion callback inside Drive, it returns true with the tree
// only placed on top; the outer loop plays it after the callback returns.
bool DialogueRunner::Start(const DialogueTree& tree, CompletionFn onComplete) {
    DialogueRunnerState& s = *state_;
    if (const auto* top = s.Top(); top != nullptr && !top->waitingAction) {
        zt::Log::Warning("Dialogue " + tree.id + " not started: " + top->treeId + " is running");
        return false;
    }
    auto copy = std::make_shared<DialogueTree>(tree);
    zt::ContentErrors errors;
    if (!copy->Resolve(errors)) {
        for (const auto& error : errors) {
            zt::Log::Error("Dialogue " + tree.id + ": " + error.ToString());
        }
        return false;
    }
    for (const auto& [name, value] : copy->variables.items()) s.SetVariable(name, value);
    auto run = std::make_unique<DialogueRunnerState::Run>();
    run->treeId = copy->id;
    run->tree = std::move(copy);
    run->onComplete = std::move(onComplete);
    // Kept apart from the run, because an OnStarted listener may stop the tree and destroy the
    // run.
    const std::string id = run->treeId;
    s.runs.push_back(std::move(run));
    zt::Log::Debug("Dialogue " + id + " started");
    OnStarted.Invoke(id);
    s.Drive();
    return true;
}

void DialogueRunner::Pause() {
    DialogueRunnerState::Run* run = state_->Top();
    if (run == nullptr || run->paused) return;
    run->paused = true;
    if (run->line) run->line->raised = false;  // its Continue goes stale; Resume asks again
    OnPaused.Invoke();
}

void DialogueRunner::Resume() {
    DialogueRunnerState::Run* run = state_->Top();
    if (run == nullptr || !run->paused) return;
    run->paused = false;
    OnResumed.Invoke();
    state_->Drive();
}

// Works at once, even inside a callback: Finish pops the run and the loop up the stack goes on
// with what is left.
void DialogueRunner::Stop() {
    if (!state_->runs.empty()) state_->Finish(false);
    // A tree below may go on now that its action has heard the outcome.
    state_->Drive();
}

bool DialogueRunner::IsRunning() const {
    return !state_->runs.empty();
}
bool DialogueRunner::IsPaused() const {
    const auto* run = state_->Top();
    return run != nullptr && run->paused;
}
// The reference points into the top run, so copy the id if it must last beyond that run.
const std::string& DialogueRunner::CurrentTreeId() const {
    static const std::string kNone;
    const auto* run = state_->Top();
    return run != nullptr ? run->treeId : kNone;
}
std::size_t DialogueRunner::Depth() const {
    return state_->runs.size();
}

void DialogueRunner::SetVariable(const std::string& name, nlohmann::json value) {
    state_->SetVariable(name, std::move(value));
}

std::optional<nlohmann::json> DialogueRunner::GetVariable(std::string_view name) const {
    const json* value = state_->Variable(name);
    return value != nullptr ? std::optional<json>(*value) : std::nullopt;
}

void DialogueRunner::ClearVariables() {
    state_->blackboard.clear();
}

std::string DialogueRunner::SubstituteVariables(std::string_view text) const {
    return state_->Substitute(text);
}

}  // namespace zt::engine
