#pragma once
// Base of the toolkit's components. On Awake it makes sure its node has a
// RectTransform and registers with it, so the canvas finds graphics, groups,
// masks and layout groups without searching components every frame.
// Subclasses put their wake-up code in UiAwake().

#include "engine/Component.hpp"
#include "engine/Handle.hpp"

namespace zt::engine::ui {

class RectTransform;
class UiCanvas;

class UiBehaviour : public Component {
public:
    ~UiBehaviour() override;

    // The node's RectTransform (added if the node has none yet).
    RectTransform& GetRectTransform();
    // The canvas above (or on) this element, cached once found.
    UiCanvas* OwnerCanvas();

protected:
    void Awake() final;
    virtual void UiAwake() {}

private:
    Handle<RectTransform> rect_;
    Handle<UiCanvas> canvas_;
};

}  // namespace zt::engine::ui
