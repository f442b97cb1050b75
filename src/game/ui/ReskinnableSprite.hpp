#pragma once
// A drawn picture that becomes the guardian's icon (Portrait) or silhouette.

#include <cstdint>

#include "engine/Handle.hpp"
#include "game/ui/ReskinnableElement.hpp"

namespace zt::game {

class DrawingImage;

enum class ReskinnableSpriteType : std::int32_t { Portrait = 0, Silhouette = 1 };

class ReskinnableSprite final : public ReskinnableElement {
public:
    ReskinnableSpriteType type = ReskinnableSpriteType::Portrait;
    engine::Handle<DrawingImage> imageComponent;

    void Reskin(EGuardian guardian) override;
};

}  // namespace zt::game
