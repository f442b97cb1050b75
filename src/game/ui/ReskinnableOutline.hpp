#pragma once
// The outline of an image in the guardian's primary colour (its width stays).

#include "engine/Handle.hpp"
#include "game/ui/ReskinnableElement.hpp"

namespace zt::engine::ui {
class Image;
}

namespace zt::game {

class ReskinnableOutline final : public ReskinnableElement {
public:
    engine::Handle<engine::ui::Image> outlineComponent;

    void Reskin(EGuardian guardian) override;
};

}  // namespace zt::game
