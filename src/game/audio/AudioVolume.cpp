/*
 * Two stateless conversions that can be chained: a volume of 0.25 becomes -30 dB, then a gain of
 * about 0.032.
 */
#include "game/audio/AudioVolume.hpp"

#include <algorithm>
#include <cmath>

namespace zt::game {

float VolumeToDecibels(float volume) {
    if (!(volume > 0.0f)) return ZERO_VOLUME_DB;  // also NaN
    const float t = std::min(volume, 1.0f);
    return MIN_VOLUME_DB + (MAX_VOLUME_DB - MIN_VOLUME_DB) * t;
}

float DecibelsToGain(float decibels) {
    if (!(decibels > ZERO_VOLUME_DB)) return 0.0f;
    // Boost stops at 24 dB, a gain of about 15.8.
    return std::pow(10.0f, std::min(decibels, 24.0f) / 20.0f);
}

}  // namespace zt::game
