#pragma once
// Raises OnStart once, when the object starts (just before its first update).

#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace zt::game {

class StartCall : public engine::Component {
public:
    engine::Event<> OnStart;

protected:
    void Start() override;
};

}  // namespace zt::game
