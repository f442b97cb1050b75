#pragma once
// The cinematics' timelines as animation state machines: each scene is a clip
// of real length, and the clips' events are what move the story on (the black
// and white steps), so no dialogue tree has to. "Proceed" moves the intro from
// one scene to the next; "CinematicEnd" lets it climb on once the black step is
// over; "Lantern" lights the outro's lantern.

#include <string_view>

#include "engine/AnimatorDescription.hpp"

namespace zt::game {

namespace CinematicEvents {
inline constexpr std::string_view FadeIn = "FadeIn";
inline constexpr std::string_view WhiteFadeIn = "WhiteFadeIn";
}  // namespace CinematicEvents

namespace CinematicParameters {
inline constexpr std::string_view Proceed = "Proceed";
inline constexpr std::string_view CinematicEnd = "CinematicEnd";
inline constexpr std::string_view Lantern = "Lantern";
}  // namespace CinematicParameters

// Intro: Dusk (the crystals go out; ends on the black step) → Stairs (holds
// until the black step is over) → Climb (ends on the white step) → Doorway,
// then one Proceed each into Guardians, Crystals, Route and Map.
engine::AnimatorDescription IntroCinematic();
// Outro: Lighting (the regions light up one by one; ends on the black step) → Lit.
engine::AnimatorDescription OutroCinematic();
// The lantern: Unlit → Lighting on "Lantern" → Lit.
engine::AnimatorDescription TorchAnimation();

}  // namespace zt::game
