#pragma once
// The picture shown where a card is missing ("pill:notfound"): a blank card
// standing on a pale ground, with a question mark on it, in muted greys, so an
// empty slot reads as "no card here" and never as a broken picture.

#include <string_view>

#include "engine/ui/Graphic.hpp"

namespace zt::game {

class NoCardPicture final : public engine::ui::Graphic {
public:
    static constexpr std::string_view kReference = "pill:notfound";

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;
};

}  // namespace zt::game
