/*
 * Sizes the reverb's and echo's delay lines for the sample rate and works out how long the reverb
 * rings, so a caller can run that many extra samples.
 */
#include "game/audio/synth/Reverb.hpp"

#include <cmath>

namespace zt::game::synth {
namespace {

std::size_t Scaled(int samplesAt44k, float sampleRate) {
    return static_cast<std::size_t>(static_cast<float>(samplesAt44k) * sampleRate / 44100.0f);
}

}  // namespace

Reverb::Reverb(float sampleRate, float roomSize, float damping)
    : feedback_(0.7f + 0.28f * (roomSize < 0 ? 0 : (roomSize > 1 ? 1 : roomSize))),
      damping_(0.05f + 0.6f * (damping < 0 ? 0 : (damping > 1 ? 1 : damping))) {
    // Mutually prime lengths so the echoes do not line up into a buzz.
    for (const int len : {1116, 1277, 1422, 1557}) {
        combs_.push_back({DelayLine(Scaled(len, sampleRate)), 0.0f});
    }
    for (const int len : {556, 341}) allpasses_.emplace_back(Scaled(len, sampleRate));
    const float longest = static_cast<float>(Scaled(1557, sampleRate));
    // Solves feedback^n = 0.001. Feedback stays within 0.7..0.98, so the logarithm is never zero;
    // a room of 0.6 gives 0.868, or about 49 trips round the longest comb.
    const float repeats = std::log(0.001f) / std::log(feedback_);
    tail_ = static_cast<std::size_t>(longest * repeats) + Scaled(900, sampleRate);
}

FeedbackDelay::FeedbackDelay(float sampleRate, float seconds, float feedback)
    : line_(static_cast<std::size_t>(seconds * sampleRate)), feedback_(feedback) {}

}  // namespace zt::game::synth
