#pragma once
#include <cstdint>
#include <random>

namespace zt {

// The game's random source. Range(a, b) is uniform over a .. b-1 (upper bound
// excluded; Range(a, a) gives a); Value() is uniform over [0, 1].
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed2026u) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<std::int32_t> d(minInclusive, maxExclusive - 1);
        return d(engine_);
    }
    float Range(float minInclusive, float maxInclusive) {
        return minInclusive + (maxInclusive - minInclusive) * Value();
    }
    // 64 raw bits: a seed for another source drawn from this one.
    std::uint64_t Bits() { return engine_(); }
    float Value() {
        // Closed interval: 24 random bits over 2^24 - 1.
        const auto bits = static_cast<std::uint32_t>(engine_() >> 40);
        return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace zt
