/*
 * Shapes whole buffers of float samples in place and turns a finished one into a 16-bit mono clip.
 * FoldLoop and MixInto may change a buffer's length; levels, clipping and fades rewrite samples
 * where they stand. ToClip cuts off whatever lies beyond ±1, so level control has to come before
 * it.
 */
#include "game/audio/synth/SignalOps.hpp"

#include <algorithm>
#include <cmath>

namespace zt::game::synth {

// With a loop of 4, a 10-sample buffer adds samples 4 to 9 onto 0, 1, 2, 3, 0, 1. Writes land
// below loopLength, so the tail is read unaltered; a shorter buffer is padded with silence.
void FoldLoop(Samples& buffer, std::size_t loopLength) {
    if (loopLength == 0) {
        buffer.clear();
        return;
    }
    for (std::size_t i = loopLength; i < buffer.size(); ++i) buffer[i % loopLength] += buffer[i];
    buffer.resize(loopLength, 0.0f);
}

void MixInto(Samples& dst, const Samples& src, float gain, std::size_t offset) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

float Peak(const Samples& buffer) {
    float peak = 0.0f;
    for (const float x : buffer) peak = std::max(peak, std::fabs(x));
    return peak;
}

float Rms(const Samples& buffer) {
    if (buffer.empty()) return 0.0f;
    double sum = 0.0;
    for (const float x : buffer) sum += static_cast<double>(x) * static_cast<double>(x);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

void Scale(Samples& buffer, float gain) {
    for (float& x : buffer) x *= gain;
}

void Normalize(Samples& buffer, float peak) {
    const float current = Peak(buffer);
    // Near-silence is left alone, as dividing by it would give a huge or infinite gain.
    if (current > 1e-9f) Scale(buffer, peak / current);
}

void SoftClip(Samples& buffer, float knee) {
    const float room = 1.0f - knee;
    for (float& x : buffer) {
        const float a = std::fabs(x);
        if (a <= knee) continue;
        // With knee 0.7, an input of 1.0 becomes 0.7 + 0.3 * tanh(1), about 0.93.
        const float bent = knee + room * std::tanh((a - knee) / room);
        x = x < 0.0f ? -bent : bent;
    }
}

void FadeIn(Samples& buffer, std::size_t samples) {
    samples = std::min(samples, buffer.size());
    for (std::size_t i = 0; i < samples; ++i) {
        buffer[i] *= static_cast<float>(i) / static_cast<float>(samples);
    }
}

void FadeOut(Samples& buffer, std::size_t samples) {
    samples = std::min(samples, buffer.size());
    const std::size_t start = buffer.size() - samples;
    for (std::size_t i = 0; i < samples; ++i) {
        // Counting from i + 1 brings the last sample to exactly 0; four samples get gains 0.5625,
        // 0.25, 0.0625 and 0.
        const float t = 1.0f - static_cast<float>(i + 1) / static_cast<float>(samples);
        buffer[start + i] *= t * t;
    }
}

engine::AudioClip ToClip(std::string name, int sampleRate, const Samples& buffer) {
    engine::AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    clip.channels = 1;
    clip.samples.resize(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const float v = std::clamp(buffer[i], -1.0f, 1.0f) * 32767.0f;
        clip.samples[i] = static_cast<std::int16_t>(std::lrint(v));
    }
    return clip;
}

}  // namespace zt::game::synth
