#include "game/util/Randomizer.hpp"

#include <random>

namespace zt::game {

std::uint64_t Randomizer::NextSeed() {
    // Each randomizer draws its own sequence; they must not all repeat the same one.
    static std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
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
