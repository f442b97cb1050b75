#pragma once
// Images in a guardian's primary, secondary and glow colours (each optional);
// locked, primary and secondary take the locked-pin colours and the glow stays.

#include "engine/Handle.hpp"
#include "game/ui/ReskinnableElement.hpp"

namespace zt::engine::ui {
class Image;
}

namespace zt::game {

class ReskinnableColor final : public ReskinnableElement {
public:
    engine::Handle<engine::ui::Image> imageComponentPrimary;
    engine::Handle<engine::ui::Image> imageComponentSecondary;
    engine::Handle<engine::ui::Image> imageComponentGlow;

    void Reskin(EGuardian guardian) override;
    void ReskinLock() override;
};

}  // namespace zt::game
