#pragma once
// The gallery's palette and the few builders every section uses: a calm dark
// slate page, cards, and labels in one type scale.

#include <string>

#include "engine/Node.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zt::app::gallery {

namespace palette {
inline constexpr engine::Color kBars{17, 20, 27, 255};
inline constexpr engine::Color kPage{30, 35, 46, 255};
inline constexpr engine::Color kCard{40, 47, 62, 255};
inline constexpr engine::Color kCardEdge{56, 65, 84, 255};
inline constexpr engine::Color kInset{33, 39, 52, 255};
inline constexpr engine::Color kText{236, 239, 244, 255};
inline constexpr engine::Color kMuted{150, 160, 180, 255};
inline constexpr engine::Color kTeal{94, 196, 182, 255};
inline constexpr engine::Color kCoral{242, 140, 107, 255};
inline constexpr engine::Color kSand{242, 196, 109, 255};
inline constexpr engine::Color kLavender{156, 140, 242, 255};
inline constexpr engine::Color kSky{107, 168, 242, 255};
inline constexpr engine::Color kDisabled{88, 96, 112, 255};
}  // namespace palette

// An element pinned at the top-left of its parent, at `pos` with `size`.
engine::Node& Element(engine::Node& parent, const std::string& name, engine::Vec2 pos,
                      engine::Vec2 size);
engine::ui::Image& AddImage(engine::Node& node, engine::Color color, float radius = 0);
engine::ui::Label& AddLabel(engine::Node& node, const std::string& text, float size,
                            engine::Color color = palette::kText,
                            engine::FontStyle style = engine::FontStyle::Regular);
// A label element in one call.
engine::ui::Label& Text(engine::Node& parent, const std::string& name, engine::Vec2 pos,
                        engine::Vec2 size, const std::string& text, float fontSize,
                        engine::Color color = palette::kText,
                        engine::FontStyle style = engine::FontStyle::Regular);

}  // namespace zt::app::gallery
