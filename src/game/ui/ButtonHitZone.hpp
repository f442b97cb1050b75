#pragma once
// An invisible touch area around a small button: a child "Button Hit Zone" of
// the given size, centred on the button, that catches presses, releases and
// clicks and hands them on to the button as if it had been touched itself.

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Node.hpp"

namespace zt::game {

class ButtonHitZone : public engine::Component {
public:
    static constexpr const char* kZoneName = "Button Hit Zone";

    // In the button's local units; never smaller than the button (Validate).
    float width = 0;
    float height = 0;

    // Grows the zone to at least the button's own size.
    void Validate();
    engine::Node* Zone() const { return zone_.Get(); }

protected:
    void Awake() override;

private:
    engine::Handle<engine::Node> zone_;
    engine::Connection down_, up_, click_;
};

}  // namespace zt::game
