#include "game/util/Randomizer.hpp"

#include "engine/EngineLoop.hpp"

namespace zt::game {

void Randomizer::Awake() {
    // Each randomizer has its own sequence (they must not all repeat one), and
    // the run's seed decides them all.
    if (!seeded_) Seed(Engine().GetRandom().Bits());
}

void Randomizer::Randomize() {
    switch (dataType) {
        case DataType::Int:
            OnRandomInt.Invoke(random_.Range(minInt, maxInt));
            break;
        case DataType::Float:
            OnRandomFloat.Invoke(random_.Range(minFloat, maxFloat));
            break;
    }
}

}  // namespace zt::game
