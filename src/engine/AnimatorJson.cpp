/*
 * Reads an animator description from JSON and writes one back. Reader walks the parsed tree,
 * handing each value's JSON pointer down as `at`, and puts every problem in a shared sink instead
 * of stopping at the first. If that walk added no error, ValidateAnimator checks the filled
 * structs, its pointers mapped to lines of the same document. A description is returned only when
 * both steps report nothing. The writer follows the key sets that Reader accepts, so a key added
 * on one side is needed on the other too.
 */
#include "engine/AnimatorJson.hpp"

#include <array>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "base/JsonText.hpp"

namespace zt::engine {

namespace {

using nlohmann::json;
using zt::JsonErrorSink;
using zt::JsonLocator;

// Order matters: a name's index is the enum's value, both when Enum casts the index and when the
// writer looks the name up. "Bool" at index 2 is AnimatorParameterType::Bool = 2.
constexpr std::array<std::string_view, 4> kTypeNames = {"Float", "Int", "Bool", "Trigger"};
// Indexed by AnimatorConditionMode in the same way; "Less" at index 3 is Less = 3. A new mode
// needs the same position here and in the enum.
constexpr std::array<std::string_view, 6> kModeNames = {"If",   "IfNot",  "Greater",
                                                        "Less", "Equals", "NotEqual"};

// Field readers leave `out` alone when the key is absent, so the defaults are those of the Desc
// structs. Most callers ignore the returned bool, because ReadAnimatorDescription judges success
// by the sink's error count.
class Reader {
public:
    explicit Reader(JsonErrorSink& sink) : sink_(sink) {}

    // False only when `v` is not an object. Unknown keys are reported but still give true, so the
    // caller reads on and the remaining problems show up in the same pass.
    bool Object(const json& v, const std::string& at,
                std::initializer_list<std::string_view> keys) {
        if (!v.is_object()) {
            sink_.Add(at, "expected an object, found " + zt::JsonKindName(v));
            return false;
        }
        for (const auto& item : v.items()) {
            bool known = false;
            for (std::string_view k : keys) known = known || item.key() == k;
            if (!known)
                sink_.Add(JsonLocator::Child(at, item.key()), "unknown key '" + item.key() + "'");
        }
        return true;
    }
    // An absent optional key counts as success and keeps `out`; a value of the wrong type is an
    // error even when the key is optional. An empty string passes here.
    bool String(const json& obj, const std::string& at, const char* key, std::string& out,
                bool required) {
        if (!obj.contains(key)) {
            // Reported at the enclosing object, since an absent key has no place of its own in the
            // document.
            if (required) sink_.Add(at, std::string("missing \"") + key + "\"");
            return !required;
        }
        const json& v = obj[key];
        if (!v.is_string()) {
            sink_.Add(JsonLocator::Child(at, key), std::string("\"") + key + "\" must be a string");
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
    // An absent key is fine here: a state without "speed" keeps 1.
    bool Float(const json& obj, const std::string& at, const char* key, float& out) {
        if (!obj.contains(key)) return true;
        if (!zt::JsonFloat(obj[key], out)) {
            sink_.Add(JsonLocator::Child(at, key), std::string("\"") + key + "\" must be a number");
            return false;
        }
        return true;
    }
    // Strict about the type: 0, 1 or "true" in quotes is an error, not converted.
    bool Bool(const json& obj, const std::string& at, const char* key, bool& out) {
        if (!obj.contains(key)) return true;
        if (!obj[key].is_boolean()) {
            sink_.Add(JsonLocator::Child(at, key),
                      std::string("\"") + key + "\" must be true or false");
            return false;
        }
        out = obj[key].get<bool>();
        return true;
    }
    // The result points into `obj`, so it lives only as long as the document. Null means absent or
    // of the wrong type; the latter is already reported, so callers can treat both as an empty
    // list.
    const json* Array(const json& obj, const std::string& at, const char* key) {
        if (!obj.contains(key)) return nullptr;
        if (!obj[key].is_array()) {
            sink_.Add(JsonLocator::Child(at, key), std::string("\"") + key + "\" must be an array");
            return nullptr;
        }
        return &obj[key];
    }
    // Matches the exact, case-sensitive name and casts its index: "Equals" is found at 4 and
    // becomes AnimatorConditionMode::Equals. An absent key keeps `out` and returns true, so a
    // caller that needs the key has to check for it.
    template <std::size_t N, typename E>
    bool Enum(const json& obj, const std::string& at, const char* key,
              const std::array<std::string_view, N>& names, E& out) {
        std::string text;
        if (!obj.contains(key)) return true;
        if (!String(obj, at, key, text, true)) return false;
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] == text) {
                out = static_cast<E>(i);
                return true;
            }
        }
        sink_.Add(JsonLocator::Child(at, key), std::string("unknown ") + key + " '" + text + "'");
        return false;
    }

    // "type" has to be read before "default", because the type decides which field the default
    // goes to and what JSON type it must have.
    void Parameter(const json& v, const std::string& at, AnimatorDescription& d) {
        if (!Object(v, at, {"name", "type", "default"})) return;
        AnimatorParameterDesc p;
        String(v, at, "name", p.name, true);
        // Enum accepts an absent key silently, so the required one is checked here.
        if (!v.contains("type")) sink_.Add(at, "missing \"type\"");
        Enum(v, at, "type", kTypeNames, p.type);
        if (v.contains("default")) {
            const json& def = v["default"];
            const std::string defAt = JsonLocator::Child(at, "default");
            switch (p.type) {
                case AnimatorParameterType::Bool:
                    Bool(v, at, "default", p.defaultBool);
                    break;
                case AnimatorParameterType::Int:
                    if (!zt::JsonInt32(def, p.defaultInt))
                        sink_.Add(defAt, "\"default\" must be an integer");
                    break;
                case AnimatorParameterType::Float:
                    Float(v, at, "default", p.defaultFloat);
                    break;
                case AnimatorParameterType::Trigger:
                    sink_.Add(defAt, "a trigger has no default");
                    break;
            }
        }
        // Added even when a field failed, so later parameters are still read; the error count
        // makes ReadAnimatorDescription drop the whole description.
        d.parameters.push_back(std::move(p));
    }

    // Only "name" is required. A state with nothing else has length 0, no loop, speed 1 and no
    // events.
    void State(const json& v, const std::string& at, AnimatorLayerDesc& layer) {
        if (!Object(v, at, {"name", "length", "loop", "speed", "events"})) return;
        AnimatorStateDesc s;
        String(v, at, "name", s.name, true);
        Float(v, at, "length", s.length);
        Bool(v, at, "loop", s.loop);
        Float(v, at, "speed", s.speed);
        if (const json* events = Array(v, at, "events")) {
            for (std::size_t i = 0; i < events->size(); ++i) {
                // Builds pointers such as "/layers/0/states/2/events/1", which lead to the line of
                // the bad event.
                const std::string eAt = JsonLocator::Child(JsonLocator::Child(at, "events"), i);
                const json& e = (*events)[i];
                // A malformed event is skipped, and the ones after it are still checked.
                if (!Object(e, eAt, {"time", "name"})) continue;
                AnimatorClipEventDesc ev;
                Float(e, eAt, "time", ev.normalizedTime);
                String(e, eAt, "name", ev.name, true);
                s.events.push_back(std::move(ev));
            }
        }
        layer.states.push_back(std::move(s));
    }

    // `any` picks the key set: "from" is an unknown key on an any-state transition, and
    // "canTransitionToSelf" is one on an ordinary transition.
    void Transition(const json& v, const std::string& at, bool any,
                    std::vector<AnimatorTransitionDesc>& out) {
        if (any) {
            if (!Object(v, at, {"to", "conditions", "exitTime", "canTransitionToSelf"})) return;
        } else if (!Object(v, at, {"from", "to", "conditions", "exitTime"})) {
            return;
        }
        AnimatorTransitionDesc t;
        if (!any) String(v, at, "from", t.from, true);
        String(v, at, "to", t.to, true);
        // The key's presence is what turns the exit time on: "exitTime": 0.75 gives hasExitTime
        // true and exitTime 0.75, while without the key hasExitTime stays false.
        if (v.contains("exitTime")) {
            t.hasExitTime = true;
            Float(v, at, "exitTime", t.exitTime);
        }
        if (any) Bool(v, at, "canTransitionToSelf", t.canTransitionToSelf);
        if (const json* conditions = Array(v, at, "conditions")) {
            for (std::size_t i = 0; i < conditions->size(); ++i) {
                const std::string cAt = JsonLocator::Child(JsonLocator::Child(at, "conditions"), i);
                const json& c = (*conditions)[i];
                // "mode" and "threshold" may be left out, which means If and 0; "parameter" may
                // not.
                if (!Object(c, cAt, {"parameter", "mode", "threshold"})) continue;
                AnimatorConditionDesc cond;
                String(c, cAt, "parameter", cond.parameter, true);
                Enum(c, cAt, "mode", kModeNames, cond.mode);
                Float(c, cAt, "threshold", cond.threshold);
                t.conditions.push_back(std::move(cond));
            }
        }
        out.push_back(std::move(t));
    }

    // An absent "name" keeps "Base Layer", and an absent "defaultState" stays empty, which stands
    // for the first state.
    void Layer(const json& v, const std::string& at, AnimatorDescription& d) {
        if (!Object(v, at,
                    {"name", "defaultState", "states", "transitions", "anyStateTransitions"}))
            return;
        AnimatorLayerDesc layer;
        String(v, at, "name", layer.name, false);
        String(v, at, "defaultState", layer.defaultState, false);
        if (const json* states = Array(v, at, "states")) {
            for (std::size_t i = 0; i < states->size(); ++i) {
                State((*states)[i], JsonLocator::Child(JsonLocator::Child(at, "states"), i), layer);
            }
        }
        // Both lists share one loop; `any` selects the key, the key set and the target vector
        // together, so these three have to agree.
        for (const bool any : {false, true}) {
            const char* key = any ? "anyStateTransitions" : "transitions";
            if (const json* list = Array(v, at, key)) {
                for (std::size_t i = 0; i < list->size(); ++i) {
                    Transition((*list)[i], JsonLocator::Child(JsonLocator::Child(at, key), i), any,
                               any ? layer.anyStateTransitions : layer.transitions);
                }
            }
        }
        d.layers.push_back(std::move(layer));
    }

private:
    // Not owned; the sink has to outlive the reader.
    JsonErrorSink& sink_;
};

}  // namespace

std::optional<AnimatorDescription> ReadAnimatorDescription(const nlohmann::json& value,
                                                           const std::string& at,
                                                           zt::JsonErrorSink& sink) {
    // The sink may already hold errors from the rest of a larger document, so only growth counts:
    // 3 before and 3 after is a success.
    const int before = sink.Count();
    Reader reader(sink);
    AnimatorDescription d;
    if (!reader.Object(value, at, {"name", "parameters", "layers"})) return std::nullopt;
    reader.String(value, at, "name", d.name, false);
    if (const json* params = reader.Array(value, at, "parameters")) {
        for (std::size_t i = 0; i < params->size(); ++i) {
            reader.Parameter((*params)[i],
                             JsonLocator::Child(JsonLocator::Child(at, "parameters"), i), d);
        }
    }
    if (const json* layers = reader.Array(value, at, "layers")) {
        for (std::size_t i = 0; i < layers->size(); ++i) {
            reader.Layer((*layers)[i], JsonLocator::Child(JsonLocator::Child(at, "layers"), i), d);
        }
    }
    // Stops before validation, since a half-filled description would produce follow-on errors,
    // such as an unknown state whose own entry failed to read.
    if (sink.Count() > before) return std::nullopt;
    // Validation pointers are relative to the description. With `at` "/flow", "/layers/0/states/2"
    // is looked up as "/flow/layers/0/states/2".
    zt::ContentErrors semantic = ValidateAnimator(d, sink.File(), [&](std::string_view pointer) {
        return sink.Line(at + std::string(pointer));
    });
    if (!semantic.empty()) {
        for (zt::ContentError& e : semantic) sink.Add(std::move(e));
        return std::nullopt;
    }
    return d;
}

// Text that does not parse ends here with its errors in `errors`. The sink gets the same text as
// the parser, so that pointers resolve to lines of that text.
std::optional<AnimatorDescription> ParseAnimatorDescription(std::string_view text,
                                                            const std::string& file,
                                                            zt::ContentErrors& errors) {
    json root;
    if (!zt::ParseJsonText(text, file, root, errors)) return std::nullopt;
    JsonErrorSink sink(text, file, errors);
    return ReadAnimatorDescription(root, "", sink);
}

// Enum values index the name tables, so they must be declared ones. Object keys come out in
// alphabetical order, not in the order set here, because nlohmann::json keeps its objects sorted.
std::string AnimatorDescriptionToJson(const AnimatorDescription& d) {
    json root = json::object();
    root["name"] = d.name;
    json params = json::array();
    for (const auto& p : d.parameters) {
        json jp = {{"name", p.name},
                   {"type", std::string(kTypeNames[static_cast<std::size_t>(p.type)])}};
        // A trigger gets no "default", because the reader rejects one.
        if (p.type == AnimatorParameterType::Bool) jp["default"] = p.defaultBool;
        if (p.type == AnimatorParameterType::Int) jp["default"] = p.defaultInt;
        if (p.type == AnimatorParameterType::Float) jp["default"] = p.defaultFloat;
        params.push_back(std::move(jp));
    }
    root["parameters"] = std::move(params);
    // Writes "from" or "canTransitionToSelf" depending on the list, to match the key set
    // Reader::Transition allows for it.
    auto transition = [](const AnimatorTransitionDesc& t, bool any) {
        json jt = json::object();
        if (!any) jt["from"] = t.from;
        jt["to"] = t.to;
        // Written only when in use, since the reader takes the key's mere presence as hasExitTime.
        if (t.hasExitTime) jt["exitTime"] = t.exitTime;
        if (any) jt["canTransitionToSelf"] = t.canTransitionToSelf;
        json conds = json::array();
        for (const auto& c : t.conditions) {
            conds.push_back({{"parameter", c.parameter},
                             {"mode", std::string(kModeNames[static_cast<std::size_t>(c.mode)])},
                             {"threshold", c.threshold}});
        }
        jt["conditions"] = std::move(conds);
        return jt;
    };
    json layers = json::array();
    for (const auto& layer : d.layers) {
        json jl = {{"name", layer.name}, {"defaultState", layer.defaultState}};
        json states = json::array();
        for (const auto& s : layer.states) {
            json events = json::array();
            // nlohmann::json turns a braced list of pairs that each start with a string into an
            // object, so each event becomes an object and not a nested array.
            for (const auto& e : s.events)
                events.push_back({{"time", e.normalizedTime}, {"name", e.name}});
            states.push_back({{"name", s.name},
                              {"length", s.length},
                              {"loop", s.loop},
                              {"speed", s.speed},
                              {"events", std::move(events)}});
        }
        jl["states"] = std::move(states);
        json ts = json::array();
        for (const auto& t : layer.transitions) ts.push_back(transition(t, false));
        jl["transitions"] = std::move(ts);
        json anys = json::array();
        for (const auto& t : layer.anyStateTransitions) anys.push_back(transition(t, true));
        jl["anyStateTransitions"] = std::move(anys);
        layers.push_back(std::move(jl));
    }
    root["layers"] = std::move(layers);
    // dump throws if a string is not valid UTF-8.
    return root.dump(2);
}

}  // namespace zt::engine
