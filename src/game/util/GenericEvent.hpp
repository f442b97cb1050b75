#pragma once
// An authored event anything can raise through Invoke (animation events,
// buttons wired in a layout).

#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace zt::game {

class GenericEvent : public engine::Component {
public:
    engine::Event<> OnInvoke;

    void Invoke();
};

}  // namespace zt::game
