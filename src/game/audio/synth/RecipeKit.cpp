#include "game/audio/synth/RecipeKit.hpp"

#include <cmath>

#include "game/audio/synth/Dsp.hpp"
#include "game/audio/synth/Reverb.hpp"

namespace zt::game::synth {

float LoopTuned(float hz, double seconds) {
    if (seconds <= 0.0) return hz;
    const double cycles = std::max(1.0, std::round(static_cast<double>(hz) * seconds));
    return static_cast<float>(cycles / seconds);
}

LoopBuilder::LoopBuilder(int sampleRate, double seconds)
    : rate_(static_cast<float>(sampleRate)),
      seconds_(seconds),
      length_(SecondsToSamples(seconds, static_cast<float>(sampleRate))),
      mix_(length_, 0.0f) {
    // The drone and the swells repeat exactly only if the loop holds the
    // seconds it claims; round the length and keep the time that matches it.
    seconds_ = static_cast<double>(length_) / static_cast<double>(rate_);
}

void LoopBuilder::Add(const std::vector<Note>& notes, Voice voice, float gain) {
    RenderNotes(mix_, rate_, notes, voice, gain);
}

void LoopBuilder::Drone(const std::vector<float>& midis, float gain, int swells, float depth) {
    Oscillator swell;
    swell.SetFrequency(static_cast<float>(swells) / static_cast<float>(seconds_), rate_);
    std::vector<Oscillator> oscs(midis.size() * 2);
    for (std::size_t k = 0; k < midis.size(); ++k) {
        const float hz = MidiToHz(midis[k]);
        oscs[2 * k].SetFrequency(LoopTuned(hz, seconds_), rate_);
        // A second partial a little sharp beats slowly against the first.
        oscs[2 * k + 1].SetFrequency(LoopTuned(hz * 2.0f + 0.5f, seconds_), rate_);
        oscs[2 * k + 1].SetPhase(0.25f * static_cast<float>(k));
    }
    const float each = gain / static_cast<float>(midis.size());
    for (std::size_t i = 0; i < length_; ++i) {
        const float level = 1.0f - depth * 0.5f * (1.0f + swell.SineNext());
        float s = 0.0f;
        for (std::size_t k = 0; k < oscs.size(); k += 2) {
            s += oscs[k].SineNext() + 0.3f * oscs[k + 1].SineNext();
        }
        mix_[i] += s * each * level;
    }
}

void LoopBuilder::AddLayer(const Samples& layer, float gain, std::size_t offset) {
    MixInto(mix_, layer, gain, offset);
}

Rendered LoopBuilder::Finish(float reverbWet, float room, float damping, float peak) {
    FoldLoop(mix_, length_);
    if (reverbWet > 0.0f) {
        Reverb reverb(rate_, room, damping);
        ProcessLoop(mix_, reverb.TailSamples(),
                    [&](float x) { return x + reverbWet * reverb.Process(x); });
    }
    // Remove any DC so the loop does not thump when it starts or stops.
    OnePole dc;
    dc.SetCutoff(12.0f, rate_);
    ProcessLoop(mix_, length_, [&](float x) { return dc.High(x); });
    Normalize(mix_, peak);
    SoftClip(mix_);
    return {static_cast<int>(rate_), std::move(mix_)};
}

}  // namespace zt::game::synth
