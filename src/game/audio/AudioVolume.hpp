#pragma once
// Settings volumes (0..1) to mixer decibels, and decibels to the linear gain the
// audio device takes.

namespace zt::game {

constexpr float ZERO_VOLUME_DB = -80.0f;  // the mixer's floor: silence
constexpr float MIN_VOLUME_DB = -40.0f;   // quietest audible setting
constexpr float MAX_VOLUME_DB = 0.0f;

// dB = -80 for volume <= 0 (and for NaN), else lerp(-40, 0, clamp01(volume)).
// A linear slider over the top 40 dB sounds even to the ear; below that the
// steps are inaudible, so 0 jumps straight to silence. 0.5 gives -20 dB.
float VolumeToDecibels(float volume);

// gain = 10^(dB / 20), and exactly 0 at or below the -80 dB floor so "off" is off.
float DecibelsToGain(float decibels);

}  // namespace zt::game
