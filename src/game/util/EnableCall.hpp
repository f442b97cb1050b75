#pragma once
// Raises onEnabled every time the component becomes enabled.

#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace zt::game {

class EnableCall : public engine::Component {
public:
    engine::Event<> onEnabled;

protected:
    void OnEnable() override;
};

}  // namespace zt::game
