#pragma once
// Compares two authored integers and raises OnTrue or OnFalse.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace zt::game {

class ConditionCheck : public engine::Component {
public:
    enum class ConditionType : std::int32_t { Equals = 0 };

    ConditionType conditionType = ConditionType::Equals;
    int parameterA = 0;
    int parameterB = 0;
    engine::Event<> OnTrue;
    engine::Event<> OnFalse;

    void SetParameterA(int value) { parameterA = value; }
    void SetParameterB(int value) { parameterB = value; }
    void Check();
};

}  // namespace zt::game
