#pragma once
// How much drawing the player asked for (the saved quality switch). Low keeps
// the same pictures with less work: hard edges instead of feathered ones, fewer
// particles, coarser noise in the material effects.

namespace zt::engine {

enum class Quality { Low = 0, High = 1 };

struct QualityProfile {
    float edgeFeather;    // device pixels of soft edge on every filled shape and line
    float particleShare;  // of the authored particle counts and rates
    int noiseStep;        // noise cells merged along each side
};

constexpr QualityProfile ProfileOf(Quality quality) {
    return quality == Quality::Low ? QualityProfile{0.0f, 0.35f, 2} : QualityProfile{1.0f, 1.0f, 1};
}

}  // namespace zt::engine
