#pragma once
// Layer names of the engine's nodes; the board casts against Tile, the maps
// against MapElement.

namespace zt::game::Layer {

inline constexpr const char* Default = "Default";
inline constexpr const char* UI = "UI";
inline constexpr const char* IgnoreRaycast = "Ignore Raycast";
inline constexpr const char* MapElement = "MapElement";
inline constexpr const char* Tile = "Tile";

}  // namespace zt::game::Layer
