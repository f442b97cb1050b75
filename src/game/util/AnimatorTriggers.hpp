/*
 * Parameter names that must match the animation controllers letter for letter. UIObject checks
 * that the "IsVisible" bool exists before setting it, but fires the show and hide triggers without
 * such a check.
 */
#pragma once
// Animation-controller parameter names the UI elements share.

namespace zt::game::AnimatorTriggers {

inline constexpr const char* TRIGGER_SHOW_NAME = "TriggerShow";
inline constexpr const char* TRIGGER_HIDE_NAME = "TriggerHide";
inline constexpr const char* BOOL_ISVISIBLE_NAME = "IsVisible";
inline constexpr const char* TRIGGER_ON = "Trigger_On";
inline constexpr const char* TRIGGER_OFF = "Trigger_Off";
inline constexpr const char* TRIGGER_ON_AUTO = "Trigger_On_Auto";
inline constexpr const char* TRIGGER_OFF_AUTO = "Trigger_Off_Auto";
inline constexpr const char* TRIGGER_SELECT = "TriggerSelect";

}  // namespace zt::game::AnimatorTriggers
