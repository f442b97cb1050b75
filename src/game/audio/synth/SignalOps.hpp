#pragma once
// Whole-buffer operations: loops, mixing, levels, fades, and the final 16-bit clip.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/AudioDevice.hpp"

namespace zt::game::synth {

using Samples = std::vector<float>;

inline std::size_t SecondsToSamples(double seconds, float sampleRate) {
    return seconds <= 0.0
               ? 0
               : static_cast<std::size_t>(seconds * static_cast<double>(sampleRate) + 0.5);
}
inline std::size_t SecondsToSamples(float seconds, float sampleRate) {
    return SecondsToSamples(static_cast<double>(seconds), sampleRate);
}

// Makes a loop of `loopLength` samples: whatever rings past the end is added to
// the start, as it would be heard when the loop repeats.
void FoldLoop(Samples& buffer, std::size_t loopLength);

// Runs a stateful per-sample processor over a loop as if the loop had already
// played: it is first warmed on the last `warmup` samples, so its state at the
// start matches its state at the end and the loop point stays seamless.
template <class Fn>
void ProcessLoop(Samples& buffer, std::size_t warmup, Fn&& process) {
    const std::size_t n = buffer.size();
    if (n == 0) return;
    if (warmup > n) warmup = n;
    for (std::size_t i = n - warmup; i < n; ++i) static_cast<void>(process(buffer[i]));
    for (float& x : buffer) x = process(x);
}

// ProcessLoop for processors that also need the sample index (modulation that
// repeats with the loop): process(x, i).
template <class Fn>
void ProcessLoopIndexed(Samples& buffer, std::size_t warmup, Fn&& process) {
    const std::size_t n = buffer.size();
    if (n == 0) return;
    if (warmup > n) warmup = n;
    for (std::size_t i = n - warmup; i < n; ++i) static_cast<void>(process(buffer[i], i));
    for (std::size_t i = 0; i < n; ++i) buffer[i] = process(buffer[i], i);
}

// Same as ProcessLoop for a one-shot sound: no warm-up.
template <class Fn>
void Process(Samples& buffer, Fn&& process) {
    for (float& x : buffer) x = process(x);
}

// dst[offset + i] += src[i] * gain, growing dst when needed.
void MixInto(Samples& dst, const Samples& src, float gain, std::size_t offset = 0);

float Peak(const Samples& buffer);
float Rms(const Samples& buffer);
void Scale(Samples& buffer, float gain);
// Scales to the given peak (nothing for silence).
void Normalize(Samples& buffer, float peak);
// Linear below `knee`, then bends smoothly toward ±1 and never exceeds it.
void SoftClip(Samples& buffer, float knee = 0.7f);
void FadeIn(Samples& buffer, std::size_t samples);
void FadeOut(Samples& buffer, std::size_t samples);

// Mono float to 16-bit PCM (rounded, clamped).
engine::AudioClip ToClip(std::string name, int sampleRate, const Samples& buffer);

}  // namespace zt::game::synth
