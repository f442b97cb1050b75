/*
 * Reads a dialogue tree from JSON and readies it for playing. Parse reads actors, variables and
 * nodes through one TreeReader, with a function per node kind, and goes on past most errors to
 * gather more of them. Only when there are none does ResolveTree turn node ids into indices, the
 * form in which jumps are followed. The caller's output is written at the very end, so a failed
 * Parse or LoadFile leaves it as it was. Resolve does the same index step for a tree built in
 * code.
 */
#include "engine/DialogueTree.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <utility>

#include "base/JsonLocator.hpp"
#include "base/JsonText.hpp"
#include "base/TextFile.hpp"

namespace zt::engine {
namespace {

using nlohmann::json;

// Pairs each error with its place: callers pass a JSON pointer such as /nodes/2/goto and the
// locator gives the line. It keeps references to the file name and the error list, so both must
// outlive it.
class TreeReader {
public:
    TreeReader(std::string_view text, const std::string& fileName, zt::ContentErrors& errors)
        : locator_(text), file_(fileName), errors_(errors) {}

    void Error(const std::string& pointer, std::string message) {
        errors_.push_back({file_, locator_.Line(pointer), std::move(message)});
    }
    int LineOf(const std::string& pointer) const { return locator_.Line(pointer); }

    // Reports every field of `object` that is not in `allowed` (or "comment").
    void CheckFields(const json& object, const std::string& pointer, std::string_view what,
                     std::initializer_list<std::string_view> allowed) {
        for (const auto& [name, value] : object.items()) {
            if (name == "comment") continue;
            if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
                Error(zt::JsonLocator::Child(pointer, name),
                      "unknown field \"" + name + "\" in " + std::string(what));
            }
        }
    }

    // A string field: absent gives "", wrong type or (if required) missing is an error.
    bool String(const json& object, const std::string& pointer, const char* field, std::string& out,
                bool required, std::string_view what) {
        // An absent optional field returns true and leaves `out` untouched, so callers can preset
        // a default, as ReadBranch does with ==. A true result therefore does not mean that a
        // value was read.
        const auto it = object.find(field);
        if (it == object.end()) {
            if (required) Error(pointer, std::string(what) + " has no \"" + field + "\"");
            return !required;
        }
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            Error(pointer + "/" + field,
                  std::string("\"") + field + "\" must be a non-empty string");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

private:
    zt::JsonLocator locator_;
    const std::string& file_;
    zt::ContentErrors& errors_;
};

bool IsScalar(const json& value) {
    return value.is_string() || value.is_number() || value.is_boolean() || value.is_null();
}

std::optional<DialogueNodeKind> KindFromName(std::string_view name) {
    if (name == "statement") return DialogueNodeKind::Statement;
    if (name == "action") return DialogueNodeKind::Action;
    if (name == "set") return DialogueNodeKind::Set;
    if (name == "branch") return DialogueNodeKind::Branch;
    if (name == "end") return DialogueNodeKind::End;
    return std::nullopt;
}

std::optional<DialogueCompare> CompareFromName(std::string_view name) {
    if (name == "==") return DialogueCompare::Equal;
    if (name == "!=") return DialogueCompare::NotEqual;
    if (name == "<") return DialogueCompare::Less;
    if (name == "<=") return DialogueCompare::LessOrEqual;
    if (name == ">") return DialogueCompare::Greater;
    if (name == ">=") return DialogueCompare::GreaterOrEqual;
    return std::nullopt;
}

// The actors must have been read already, since a named speaker is checked against them. In a tree
// without "actors" no statement may name one.
void ReadStatement(TreeReader& reader, const json& object, const std::string& pointer,
                   const std::vector<std::string>& actors, DialogueNode& node) {
    reader.CheckFields(object, pointer, "a statement node",
                       {"id", "kind", "next", "actor", "text", "voice", "options"});
    reader.String(object, pointer, "text", node.textKey, true, "statement");
    reader.String(object, pointer, "voice", node.voice, false, "statement");
    if (reader.String(object, pointer, "actor", node.actor, false, "statement") &&
        !node.actor.empty() &&
        std::find(actors.begin(), actors.end(), node.actor) == actors.end()) {
        reader.Error(pointer + "/actor", "actor \"" + node.actor + "\" is not in \"actors\"");
    }
    const auto options = object.find("options");
    if (options == object.end()) return;
    if (!options->is_array()) {
        reader.Error(pointer + "/options", "\"options\" must be an array");
        return;
    }
    // With options the way on comes from the chosen goto, so a next would not be followed.
    if (object.contains("next")) {
        reader.Error(pointer + "/next", "a statement with options has no \"next\"");
    }
    for (std::size_t i = 0; i < options->size(); ++i) {
        const std::string at = pointer + "/options/" + std::to_string(i);
        const json& entry = (*options)[i];
        if (!entry.is_object()) {
            reader.Error(at, "an option must be an object");
            continue;
        }
        reader.CheckFields(entry, at, "an option", {"text", "goto"});
        DialogueOption option;
        option.line = reader.LineOf(at);
        reader.String(entry, at, "text", option.textKey, true, "option");
        reader.String(entry, at, "goto", option.target, true, "option");
        // An option with a faulty field is still stored: its error already makes Parse fail, and
        // going on lets the other options be checked.
        node.options.push_back(std::move(option));
    }
}

void ReadAction(TreeReader& reader, const json& object, const std::string& pointer,
                DialogueNode& node) {
    reader.CheckFields(object, pointer, "an action node",
                       {"id", "kind", "next", "action", "args", "onFailure"});
    reader.String(object, pointer, "action", node.action, true, "action node");
    reader.String(object, pointer, "onFailure", node.onFailure, false, "action node");
    if (const auto args = object.find("args"); args != object.end()) {
        if (args->is_object()) {
            // Goes to the action as it stands; nothing inside is checked here.
            node.args = *args;
        } else {
            reader.Error(pointer + "/args", "\"args\" must be an object");
        }
    }
}

void ReadVariable(TreeReader& reader, const json& object, const std::string& pointer,
                  DialogueNode& node, std::string_view what) {
    if (reader.String(object, pointer, "variable", node.variable, true, what) &&
        !DialogueTree::IsVariableName(node.variable)) {
        reader.Error(pointer + "/variable", "\"" + node.variable + "\" is not a variable name");
    }
}

void ReadSet(TreeReader& reader, const json& object, const std::string& pointer,
             DialogueNode& node) {
    reader.CheckFields(object, pointer, "a set node",
                       {"id", "kind", "next", "variable", "value", "add"});
    ReadVariable(reader, object, pointer, node, "set node");
    const auto value = object.find("value");
    const auto add = object.find("add");
    // The two tests agree when both fields are there or both are missing. Either way the node
    // could not tell whether to store or to add.
    if ((value == object.end()) == (add == object.end())) {
        reader.Error(pointer, "a set node has either \"value\" or \"add\"");
    } else if (add != object.end()) {
        if (!add->is_number()) {
            reader.Error(pointer + "/add", "\"add\" must be a number");
        }
        // Filled in even when "add" is no number, because the error just noted keeps Parse from
        // handing out the tree.
        node.add = true;
        node.value = *add;
    } else if (!IsScalar(*value)) {
        reader.Error(pointer + "/value", "\"value\" must be a string, number, bool or null");
    } else {
        // Null is allowed: at run time it removes the variable.
        node.value = *value;
    }
}

void ReadBranch(TreeReader& reader, const json& object, const std::string& pointer,
                DialogueNode& node) {
    reader.CheckFields(object, pointer, "a branch node",
                       {"id", "kind", "variable", "op", "value", "goto", "else"});
    ReadVariable(reader, object, pointer, node, "branch node");
    // The default stands when "op" is absent or of the wrong type, so a bad type gives one error
    // and not a second about the comparison.
    std::string op = "==";
    reader.String(object, pointer, "op", op, false, "branch node");
    if (const auto compare = CompareFromName(op)) {
        node.compare = *compare;
    } else {
        reader.Error(pointer + "/op", "unknown comparison \"" + op + "\"");
    }
    const auto value = object.find("value");
    if (value == object.end()) {
        reader.Error(pointer, "branch node has no \"value\"");
    } else if (!IsScalar(*value)) {
        reader.Error(pointer + "/value", "\"value\" must be a string, number, bool or null");
    } else {
        node.value = *value;
    }
    // A true comparison follows goto, which must be given. Without else, a false one goes on to
    // the following node.
    reader.String(object, pointer, "goto", node.target, true, "branch node");
    reader.String(object, pointer, "else", node.elseTarget, false, "branch node");
}

void ReadEnd(TreeReader& reader, const json& object, const std::string& pointer,
             DialogueNode& node) {
    reader.CheckFields(object, pointer, "an end node", {"id", "kind", "success"});
    if (const auto success = object.find("success"); success != object.end()) {
        if (success->is_boolean()) {
            node.success = success->get<bool>();
        } else {
            reader.Error(pointer + "/success", "\"success\" must be true or false");
        }
    }
}

// Returns the index of a node that a loop of Set and Branch nodes leads back to, or -1. Needs
// resolved indices. Conditions are not evaluated, so a counting loop that would end is found as
// well. Statements and actions break a loop here; an action that ends at once is left to the
// runner's step limit.
int NodeOnLoopWithoutWait(const DialogueTree& tree) {
    const std::size_t count = tree.nodes.size();
    auto runsOn = [&](std::size_t i) {
        const DialogueNodeKind kind = tree.nodes[i].kind;
        return kind == DialogueNodeKind::Set || kind == DialogueNodeKind::Branch;
    };
    auto successors = [&](std::size_t i) {
        const DialogueNode& node = tree.nodes[i];
        return node.kind == DialogueNodeKind::Branch
                   ? std::array<int, 2>{node.targetIndex, node.elseIndex}
                   : std::array<int, 2>{node.nextIndex, -1};
    };
    // Depth-first over the run-on nodes; a jump back to a node still on the path
    // closes a loop.
    enum class Mark : unsigned char { New, OnPath, Done };
    // New has not been reached, OnPath is on the chain now being followed, and Done led to no
    // loop. Done nodes are not followed again, so each node is entered at most once even where
    // branches meet.
    std::vector<Mark> mark(count, Mark::New);
    std::vector<std::pair<std::size_t, std::size_t>> path;  // node, next successor to try
    for (std::size_t root = 0; root < count; ++root) {
        if (!runsOn(root) || mark[root] != Mark::New) continue;
        mark[root] = Mark::OnPath;
        // Example: node 0 is a Set and node 1 a Branch with goto 0 and else 2. The path grows to
        // 0, 1; the first successor of 1 is 0, still OnPath, so 0 is returned.
        path.push_back({root, 0});
        while (!path.empty()) {
            // Both names refer into `path`, so they must not be used after a push_back, which may
            // move the storage. The step to the next successor is saved in `edge` before that.
            auto& [node, edge] = path.back();
            const auto next = successors(node);
            if (edge == next.size()) {
                mark[node] = Mark::Done;
                path.pop_back();
                continue;
            }
            const int target = next[edge++];
            // A negative index is no successor, and one at or past the count is the end of the
            // tree.
            if (target < 0 || static_cast<std::size_t>(target) >= count) continue;
            const auto t = static_cast<std::size_t>(target);
            if (!runsOn(t) || mark[t] == Mark::Done) continue;
            if (mark[t] == Mark::OnPath) return target;
            mark[t] = Mark::OnPath;
            path.push_back({t, 0});
        }
    }
    return -1;
}

// Turns jumps into node indices. `lineOf` places a message on the field itself when
// the tree came from text; without it messages go to the node's line.
using LineOfField = std::function<int(std::size_t node, const std::string& field)>;

// The result depends only on errors added here. Indices are written even on failure, so a tree
// that did not resolve must not be played; Start works on a copy for that reason too, leaving the
// caller's tree unchanged.
bool ResolveTree(DialogueTree& tree, zt::ContentErrors& errors, const LineOfField& lineOf) {
    const std::size_t before = errors.size();
    auto lineAt = [&](std::size_t i, const std::string& field) {
        return lineOf ? lineOf(i, field) : tree.nodes[i].line;
    };
    // The keys are views of the ids inside tree.nodes, so nodes must not be moved or renamed while
    // the map is in use.
    std::unordered_map<std::string_view, int> index;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const auto& node = tree.nodes[i];
        if (node.id.empty()) continue;
        // The first of two equal ids keeps its place in the map and the second is reported.
        if (!index.emplace(node.id, static_cast<int>(i)).second) {
            errors.push_back({tree.file, lineAt(i, "id"), "duplicate node id \"" + node.id + "\""});
        }
    }
    auto find = [&](const std::string& target, std::size_t i, const std::string& field) {
        if (const auto it = index.find(target); it != index.end()) return it->second;
        // Cuts the field path to its last part for the message: "options/1/goto" gives "goto".
        // Without a slash rfind returns npos, and npos + 1 is 0, so "next" stays whole.
        const std::string name = field.substr(field.rfind('/') + 1);
        errors.push_back({tree.file, lineAt(i, field),
                          "\"" + name + "\" names missing node \"" + target + "\""});
        return -1;
    };
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        auto& node = tree.nodes[i];
        const int following = static_cast<int>(i) + 1;
        // A node without next goes on to the one behind it. In a tree of 3 nodes the last one gets
        // 3, which the runner takes as a successful end.
        node.nextIndex = node.next.empty() ? following : find(node.next, i, "next");
        // Here -1 means no jump, and a failing action then fails the tree.
        node.onFailureIndex = node.onFailure.empty() ? -1 : find(node.onFailure, i, "onFailure");
        node.targetIndex = node.target.empty() ? -1 : find(node.target, i, "goto");
        node.elseIndex = node.elseTarget.empty() ? following : find(node.elseTarget, i, "else");
        for (std::size_t k = 0; k < node.options.size(); ++k) {
            auto& option = node.options[k];
            // An option has no default target. Empty ids are not in the map, so an empty target is
            // reported as a missing node.
            option.targetIndex = find(option.target, i, "options/" + std::to_string(k) + "/goto");
        }
        // Matters for trees built in code. Parse reports a branch without goto itself and does not
        // get this far.
        if (node.kind == DialogueNodeKind::Branch && node.target.empty()) {
            errors.push_back({tree.file, node.line, "branch node has no \"goto\""});
        }
    }
    return errors.size() == before;
}

}  // namespace

int DialogueTree::IndexOf(std::string_view nodeId) const {
    // Nodes without an id store an empty one, so an empty search would otherwise match the first
    // of them.
    if (nodeId.empty()) return -1;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].id == nodeId) return static_cast<int>(i);
    }
    return -1;
}

// Parse and Resolve accept such loops, so a caller that minds them has to ask here, once the
// indices are resolved.
int DialogueTree::FindLoopWithoutWait() const {
    return NodeOnLoopWithoutWait(*this);
}

bool DialogueTree::Resolve(zt::ContentErrors& errors) {
    return ResolveTree(*this, errors, {});
}

// Takes ASCII letters, digits and underscores, with no digit in front: "gold_2" passes, "2nd" and
// "my gold" do not. Substitute relies on the same rule to tell variables from other bracketed
// text.
bool DialogueTree::IsVariableName(std::string_view name) {
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// Actors are read before nodes because ReadStatement checks speakers against them. Errors already
// in the list do not count, since only growth beyond `before` makes this fail.
bool DialogueTree::Parse(std::string_view text, const std::string& fileName, DialogueTree& out,
                         zt::ContentErrors& errors) {
    const std::size_t before = errors.size();
    json root;
    if (!zt::ParseJsonText(text, fileName, root, errors)) return false;
    TreeReader reader(text, fileName, errors);
    if (!root.is_object()) {
        reader.Error("", "a dialogue tree must be a JSON object");
        return false;
    }
    DialogueTree tree;
    tree.file = fileName;
    reader.CheckFields(root, "", "a dialogue tree", {"id", "actors", "variables", "nodes"});
    reader.String(root, "", "id", tree.id, true, "dialogue tree");

    if (const auto actors = root.find("actors"); actors != root.end()) {
        if (!actors->is_array()) {
            reader.Error("/actors", "\"actors\" must be an array of names");
        } else {
            for (std::size_t i = 0; i < actors->size(); ++i) {
                const json& actor = (*actors)[i];
                const std::string at = "/actors/" + std::to_string(i);
                if (!actor.is_string() || actor.get_ref<const std::string&>().empty()) {
                    reader.Error(at, "an actor must be a non-empty string");
                } else if (std::find(tree.actors.begin(), tree.actors.end(),
                                     actor.get<std::string>()) != tree.actors.end()) {
                    reader.Error(at, "actor \"" + actor.get<std::string>() + "\" is listed twice");
                } else {
                    tree.actors.push_back(actor.get<std::string>());
                }
            }
        }
    }

    if (const auto variables = root.find("variables"); variables != root.end()) {
        if (!variables->is_object()) {
            reader.Error("/variables", "\"variables\" must be an object");
        } else {
            for (const auto& [name, value] : variables->items()) {
                const std::string at = zt::JsonLocator::Child("/variables", name);
                if (!IsVariableName(name)) {
                    reader.Error(at, "\"" + name + "\" is not a variable name");
                } else if (!IsScalar(value)) {
                    reader.Error(
                        at, "variable \"" + name + "\" must be a string, number, bool or null");
                } else {
                    // A null is kept here; when the tree starts, it removes the variable from the
                    // blackboard.
                    tree.variables[name] = value;
                }
            }
        }
    }

    const auto nodes = root.find("nodes");
    if (nodes == root.end() || !nodes->is_array() || nodes->empty()) {
        reader.Error(nodes == root.end() ? "" : "/nodes",
                     "a dialogue tree needs a non-empty \"nodes\" array");
    } else {
        for (std::size_t i = 0; i < nodes->size(); ++i) {
            const std::string at = "/nodes/" + std::to_string(i);
            const json& object = (*nodes)[i];
            DialogueNode node;
            node.line = reader.LineOf(at);
            if (!object.is_object()) {
                reader.Error(at, "a node must be an object");
                // Skipping a node shifts the later indices, but its error keeps ResolveTree from
                // running. So wherever jumps are resolved, a node's index and its position in the
                // JSON array agree.
                continue;
            }
            std::string kindName;
            // Without a valid kind the allowed fields are unknown, so the rest of the node goes
            // unchecked.
            if (!reader.String(object, at, "kind", kindName, true, "node")) continue;
            const auto kind = KindFromName(kindName);
            if (!kind) {
                reader.Error(at + "/kind", "unknown node kind \"" + kindName + "\"");
                continue;
            }
            node.kind = *kind;
            reader.String(object, at, "id", node.id, false, "node");
            // Branch and end nodes have no next; if one is written, CheckFields reports it as an
            // unknown field.
            if (node.kind != DialogueNodeKind::End && node.kind != DialogueNodeKind::Branch) {
                reader.String(object, at, "next", node.next, false, "node");
            }
            switch (node.kind) {
                case DialogueNodeKind::Statement:
                    ReadStatement(reader, object, at, tree.actors, node);
                    break;
                case DialogueNodeKind::Action:
                    ReadAction(reader, object, at, node);
                    break;
                case DialogueNodeKind::Set:
                    ReadSet(reader, object, at, node);
                    break;
                case DialogueNodeKind::Branch:
                    ReadBranch(reader, object, at, node);
                    break;
                case DialogueNodeKind::End:
                    ReadEnd(reader, object, at, node);
                    break;
            }
            tree.nodes.push_back(std::move(node));
        }
    }
    // Jumps are only checked on an otherwise sound tree, so one typo gives one message.
    const LineOfField lineOf = [&reader](std::size_t node, const std::string& field) {
        return reader.LineOf("/nodes/" + std::to_string(node) + "/" + field);
    };
    if (errors.size() != before || !ResolveTree(tree, errors, lineOf)) return false;
    out = std::move(tree);
    return true;
}

bool DialogueTree::LoadFile(const std::string& path, DialogueTree& out, zt::ContentErrors& errors) {
    std::string text;
    if (!zt::ReadTextFile(path, text, errors)) return false;
    DialogueTree tree;
    if (!Parse(text, path, tree, errors)) return false;
    // The game finds a tree by its id, as dialogues/<id>.json.
    const std::string stem = std::filesystem::path(path).stem().string();
    // For dialogues/intro.json the id must be "intro". Only the last extension is cut, so
    // intro.v2.json would need "intro.v2".
    if (tree.id != stem) {
        errors.push_back(
            {path, zt::JsonLocator(text).Line("/id"),
             "the tree's id \"" + tree.id + "\" differs from its file name \"" + stem + "\""});
        return false;
    }
    out = std::move(tree);
    return true;
}

}  // namespace zt::engine
