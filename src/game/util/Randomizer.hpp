#pragma once
// Raises an authored event with a random number: an integer from minInt to
// maxInt - 1 (the upper bound is excluded), or a float from minFloat to
// maxFloat (both included).

#include <cstdint>

#include "base/Random.hpp"
#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace zt::game {

class Randomizer : public engine::Component {
public:
    enum class DataType : std::int32_t { Float = 0, Int = 1 };

    DataType dataType = DataType::Float;
    float minFloat = 0.0f;
    float maxFloat = 1.0f;
    int minInt = 0;
    int maxInt = 1;
    engine::Event<float> OnRandomFloat;
    engine::Event<int> OnRandomInt;

    void Randomize();
    // Fixes the sequence; otherwise it is drawn from the engine's source on Awake.
    void Seed(std::uint64_t seed) {
        random_.Seed(seed);
        seeded_ = true;
    }

protected:
    void Awake() override;

private:
    Random random_;
    bool seeded_ = false;
};

}  // namespace zt::game
