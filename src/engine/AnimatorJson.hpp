#pragma once
// The JSON form of an AnimatorDescription, for authored state machines:
// {
//   "name": "Flow",
//   "parameters": [{"name": "Proceed", "type": "Trigger"},
//                  {"name": "IsVisible", "type": "Bool", "default": false}],   // Float, Int too
//   "layers": [{
//     "name": "Base Layer", "defaultState": "Splash",
//     "states": [{"name": "Splash", "length": 0.5, "loop": false, "speed": 1,
//                 "events": [{"time": 1.0, "name": "Done"}]}],
//     "transitions": [{"from": "Splash", "to": "Intro", "exitTime": 1.0,
//                      "conditions": [{"parameter": "Intro", "mode": "If", "threshold": 0}]}],
//     "anyStateTransitions": [{"to": "Reset", "canTransitionToSelf": false,
//                              "conditions": [{"parameter": "Reset", "mode": "If"}]}]
//   }]
// }
// "exitTime" present means the transition waits for it. Condition modes: If,
// IfNot, Greater, Less, Equals, NotEqual. Unknown keys are errors (typos would
// otherwise pass silently). Every problem is "FILE:LINE: message".

#include <optional>
#include <string>
#include <string_view>

#include "base/ContentError.hpp"
#include "base/JsonText.hpp"
#include "engine/AnimatorDescription.hpp"

namespace zt::engine {

std::optional<AnimatorDescription> ParseAnimatorDescription(std::string_view text,
                                                            const std::string& file,
                                                            zt::ContentErrors& errors);
// A description inside a larger document: `at` is the pointer to it, so messages
// carry the document's own lines.
std::optional<AnimatorDescription> ReadAnimatorDescription(const nlohmann::json& value,
                                                           const std::string& at,
                                                           zt::JsonErrorSink& sink);
// The same form back, two-space indented; parsing it gives the description again.
std::string AnimatorDescriptionToJson(const AnimatorDescription& description);

}  // namespace zt::engine
