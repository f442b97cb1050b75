/*
 * Fills the sine table once at start-up and turns times and frequencies into the per-sample
 * coefficients that the inline code of Adsr and Svf applies.
 */
#include "game/audio/synth/Dsp.hpp"

#include <array>
#include <numbers>

namespace zt::game::synth {
namespace {

std::array<float, 2049> MakeSineTable() {
    std::array<float, 2049> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] =
            static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / 2048.0));
    }
    return table;
}

}  // namespace

const std::array<float, 2049> kSineTable = MakeSineTable();

float DecayCoefficient(float seconds, float sampleRate) {
    // A zero time gives 0, so a decay lands on its target in one sample.
    if (seconds <= 0.0f || sampleRate <= 0.0f) return 0.0f;
    // ln(0.01) = -4.605: -40 dB after `seconds`.
    return std::exp(-4.60517f / (seconds * sampleRate));
}

Adsr::Adsr(float sampleRate, float attack, float decay, float sustain, float release)
    : attackStep_(attack > 0.0f ? 1.0f / (attack * sampleRate) : 1.0f),
      decayCoef_(DecayCoefficient(decay, sampleRate)),
      releaseCoef_(DecayCoefficient(release, sampleRate)),
      sustain_(sustain) {}

void Svf::SetCutoff(float hz, float q, float sampleRate) {
    const float nyquistSafe = 0.49f * sampleRate;
    // tan() runs off to infinity at half the sample rate, so the cutoff stops at 0.49 of it, 23520
    // Hz at 48000.
    const float f = hz < 10.0f ? 10.0f : (hz > nyquistSafe ? nyquistSafe : hz);
    const float g = std::tan(kPi * f / sampleRate);
    k_ = 1.0f / (q > 0.05f ? q : 0.05f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

}  // namespace zt::game::synth
