#pragma once
// The standard controller of a UI element that shows and hides with an
// animation: states Hidden, Showing, Visible, Hiding; triggers "TriggerShow"
// and "TriggerHide" (taken from any state, so a trigger never lingers and a
// repeated Show replays the show clip); bool "IsVisible" for the element to
// mirror its visibility. Showing and Hiding are clips of the given lengths that
// lead on to Visible and Hidden when they end.

#include <memory>
#include <string_view>

#include "engine/AnimatorController.hpp"
#include "engine/AnimatorDescription.hpp"

namespace zt::engine {

namespace show_hide {
inline constexpr std::string_view kTriggerShow = "TriggerShow";
inline constexpr std::string_view kTriggerHide = "TriggerHide";
inline constexpr std::string_view kIsVisible = "IsVisible";
inline constexpr std::string_view kHidden = "Hidden";
inline constexpr std::string_view kShowing = "Showing";
inline constexpr std::string_view kVisible = "Visible";
inline constexpr std::string_view kHiding = "Hiding";
}  // namespace show_hide

AnimatorDescription MakeShowHideDescription(float showSeconds, float hideSeconds,
                                            bool startVisible = false);
std::shared_ptr<const AnimatorController> MakeShowHideController(float showSeconds,
                                                                 float hideSeconds,
                                                                 bool startVisible = false);

}  // namespace zt::engine
