/*
 * Raises exactly one event per Check call; changing a parameter does not trigger a comparison.
 */
#include "game/util/ConditionCheck.hpp"

namespace zt::game {

void ConditionCheck::Check() {
    bool holds = false;
    switch (conditionType) {
        case ConditionType::Equals:
            holds = parameterA == parameterB;
            break;
    }
    if (holds)
        OnTrue.Invoke();
    else
        OnFalse.Invoke();
}

}  // namespace zt::game
