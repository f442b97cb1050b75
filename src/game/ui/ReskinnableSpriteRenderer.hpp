#pragma once
// A drawn shape tinted in the guardian's secondary colour. The game has no
// world-space sprite component: any graphic takes the colour (the maps draw their
// markers as graphics seen through the map camera).

#include "engine/Handle.hpp"
#include "game/ui/ReskinnableElement.hpp"

namespace zt::engine::ui {
class Graphic;
}

namespace zt::game {

class ReskinnableSpriteRenderer final : public ReskinnableElement {
public:
    engine::Handle<engine::ui::Graphic> spriteRenderer;

    void Reskin(EGuardian guardian) override;
};

}  // namespace zt::game
