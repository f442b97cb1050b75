#pragma once
// Moves a UI element's corners to targetOffsetMin / targetOffsetMax and its
// size to targetSize (or to its size at creation plus targetSize, with
// addToOriginal), as one group; the size part repeats `loops` times.

#include "engine/Handle.hpp"
#include "engine/math/Vec2.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::engine::ui {
class RectTransform;
}

namespace zt::game {

class RectTransformTweener : public BaseTweener {
public:
    engine::Handle<engine::ui::RectTransform> target;
    engine::Vec2 targetSize;
    engine::Vec2 targetOffsetMin;
    engine::Vec2 targetOffsetMax;
    bool addToOriginal = false;
    // Kept for authored data; nothing reads it.
    bool resetOnPlay = true;

    engine::Vec2 StartSize() const { return startSize_; }
    engine::Vec2 StartOffsetMin() const { return startOffsetMin_; }
    engine::Vec2 StartOffsetMax() const { return startOffsetMax_; }

protected:
    void Awake() override;
    engine::Tween* AssignTween() override;
    bool SettingsOnParts() const override { return true; }

private:
    engine::Vec2 startSize_, startOffsetMin_, startOffsetMax_;
};

}  // namespace zt::game
