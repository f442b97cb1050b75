#pragma once
// A label whose text takes the guardian's secondary colour.

#include "engine/Handle.hpp"
#include "game/ui/ReskinnableElement.hpp"

namespace zt::engine::ui {
class Label;
}

namespace zt::game {

class ReskinnableTextPro final : public ReskinnableElement {
public:
    engine::Handle<engine::ui::Label> tmpTextComponent;

    void Reskin(EGuardian guardian) override;
};

}  // namespace zt::game
