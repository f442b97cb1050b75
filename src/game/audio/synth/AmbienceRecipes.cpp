// The ambience loops: shaped noise with slow movement that repeats exactly with
// the loop (whole cycles per loop), and a few events (bells, birds, crickets)
// whose tails wrap over the loop point.

#include <array>
#include <cmath>

#include "game/audio/synth/Dsp.hpp"
#include "game/audio/synth/RecipeKit.hpp"

namespace zt::game::synth {
namespace {

// The helpers below work at this one rate, so they fit only loops built with kAmbienceRate.
constexpr float kRate = static_cast<float>(kAmbienceRate);

// A sine that makes `cycles` whole turns over a loop of n samples.
class LoopLfo {
public:
    // Phase is counted in turns, not radians. After n samples it has moved by exactly `cycles`, so
    // a whole number brings it back to its start; 1.5 would end half a turn off and break the
    // loop.
    LoopLfo(std::size_t n, float cycles, float phase = 0.0f)
        : step_(cycles / static_cast<float>(n)), phase_(phase) {}
    // Worked out from the index instead of a running sum, so it can be read in any order and
    // rounding errors do not pile up.
    float At(std::size_t i) const { return Sine(Wrap(phase_ + step_ * static_cast<float>(i))); }
    // 0..1 instead of -1..1.
    float Unit(std::size_t i) const { return 0.5f + 0.5f * At(i); }

private:
    float step_;
    float phase_;
};

// `base + depth * lfo` with the LFO running 0..1: a centre or a level that moves.
struct Follow {
    // Follow{350, 500, sweep} moves between 350 and 850.
    float base, depth;
    // Held by reference, so the LoopLfo has to outlive this object.
    const LoopLfo& lfo;
    float operator()(std::size_t i) const { return base + depth * lfo.Unit(i); }
};

// Smooth random movement at about `rate` Hz that closes on itself over the loop.
Samples RandomLoop(std::size_t n, float rate, std::uint32_t seed) {
    Noise noise(seed);
    // Random values sit at evenly spaced knots: 7 seconds at 5 Hz gives about 35. At least two are
    // kept, since none would make the modulo below divide by zero and one would give a flat line.
    const std::size_t knots =
        std::max<std::size_t>(2, static_cast<std::size_t>(static_cast<float>(n) * rate / kRate));
    std::vector<float> values(knots);
    for (float& v : values) v = noise.Unit();
    Samples out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float x = static_cast<float>(i) * static_cast<float>(knots) / static_cast<float>(n);
        const auto k = static_cast<std::size_t>(x);
        const float t = x - static_cast<float>(k);
        // Smoothstep: the slope is zero at each knot, so the curve has no corners where two
        // segments meet.
        const float s = t * t * (3.0f - 2.0f * t);
        // The modulo makes the last segment glide back to values[0], which closes the loop. It
        // also covers x rounding up to `knots`.
        out[i] = values[k % knots] + (values[(k + 1) % knots] - values[k % knots]) * s;
    }
    return out;
}

// Neighbouring samples of white noise are unrelated, so the step from the last sample to the first
// is like any other and needs no blending.
Samples WhiteLoop(std::size_t n, std::uint32_t seed) {
    Noise noise(seed);
    Samples out(n);
    for (float& x : out) x = noise.Next();
    return out;
}

// Noise through a band-pass whose centre follows `centre(i)`; retuned every 32 samples.
template <class CentreFn, class GainFn>
Samples SweptNoise(std::size_t n, std::uint32_t seed, float q, bool lowPass, CentreFn&& centre,
                   GainFn&& gain) {
    Samples out = WhiteLoop(n, seed);
    Svf f;
    ProcessLoopIndexed(out, static_cast<std::size_t>(kRate), [&](float x, std::size_t i) {
        // The centre is held between retunes and should move slowly, while the gain is read for
        // each sample and may move fast. The gain comes after the filter, so it never enters the
        // filter's state.
        if (i % 32 == 0) f.SetCutoff(centre(i), q, kRate);
        return (lowPass ? f.Low(x) : f.Band(x)) * gain(i);
    });
    return out;
}

// A bird call: a few quick upward glides.
void Chirp(Samples& mix, double start, float baseHz, int calls, float gain, std::uint32_t seed) {
    Noise noise(seed);
    for (int c = 0; c < calls; ++c) {
        // Calls start 0.13 s apart and last 0.07 s, leaving 0.06 s of silence between them. Three
        // calls from 0.8 s end at 1.13 s.
        const std::size_t at = SecondsToSamples(start + 0.13 * c, kRate);
        const std::size_t len = SecondsToSamples(0.07, kRate);
        // A call near the end may run past the loop, so the mix grows to keep the writes below in
        // range.
        if (mix.size() < at + len) mix.resize(at + len, 0.0f);
        // Both ratios are drawn anew for each call, so the calls in one phrase differ slightly.
        // The end pitch is at least 1.3 times the start, which keeps the glide upward.
        const float f0 = baseHz * noise.Range(0.9f, 1.1f);
        const float f1 = f0 * noise.Range(1.3f, 1.6f);
        float phase = 0.0f;
        for (std::size_t i = 0; i < len; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(len);
            // The frequency changes with each sample, so the phase has to be summed up;
            // multiplying the current frequency by the time would bend the glide wrongly.
            phase = Wrap(phase + (f0 + (f1 - f0) * t) / kRate);
            // Half a sine arch, squared below: it starts and ends at zero with no slope, so a call
            // does not click.
            const float env = std::sin(kPi * t);
            mix[at + i] += Sine(phase) * env * env * gain;
        }
    }
}

Rendered City() {
    LoopBuilder b(kAmbienceRate, 7.0);
    const std::size_t n = b.Length();
    // Used through At, these swing both ways: the rumble's level runs 0.4 to 1.0 and the babble's
    // factor 0.2 to 1.0.
    const LoopLfo slow(n, 1.0f), slower(n, 2.0f, 0.3f);
    b.AddLayer(SweptNoise(
                   n, 11, 0.7f, true, [](std::size_t) { return 220.0f; },
                   [&](std::size_t i) { return 0.7f + 0.3f * slow.At(i); }),
               0.8f);
    // One curve drives both the centre and the level of the babble, so louder moments are also
    // higher.
    const Samples babble = RandomLoop(n, 5.0f, 12);
    b.AddLayer(SweptNoise(
                   n, 13, 1.6f, false, [&](std::size_t i) { return 500.0f + 250.0f * babble[i]; },
                   [&](std::size_t i) { return babble[i] * (0.6f + 0.4f * slower.At(i)); }),
               0.9f);
    // Far-off church bells.
    b.Add({{1.2, 3.5, 67.0f, 0.35f, 0.2f}, {4.6, 3.5, 64.0f, 0.3f, 0.2f}}, Voice::Bell, 0.12f);
    return b.Finish(0.2f, 0.7f, 0.7f, kAmbiencePeak);
}

Rendered Seashore() {
    LoopBuilder b(kAmbienceRate, 8.0);
    const std::size_t n = b.Length();
    // Two waves a loop: a swell that rises quickly and draws back slowly.
    auto wave = [n](std::size_t i) {
        // p runs 0 to 1 twice over the 8 second loop, so a wave takes 4 seconds and its rise 1.2.
        const float p = Wrap(2.0f * static_cast<float>(i) / static_cast<float>(n));
        // Both halves give 1 at p = 0.3. The fall ends near exp(-2.8) = 0.06, which the smoothstep
        // below brings to about 0.01, so the restart at 0 is barely a step.
        const float e = p < 0.3f ? p / 0.3f : std::exp(-(p - 0.3f) * 4.0f);
        return e * e * (3.0f - 2.0f * e);
    };
    b.AddLayer(SweptNoise(
                   n, 21, 0.6f, true, [&](std::size_t i) { return 300.0f + 1800.0f * wave(i); },
                   [&](std::size_t i) { return 0.25f + 0.75f * wave(i); }),
               1.0f);
    b.AddLayer(SweptNoise(
                   n, 22, 0.8f, false, [](std::size_t) { return 3500.0f; },
                   [&](std::size_t i) {
                       // Reading n / 20 ahead, 0.4 s, makes the hiss peak before the swell does.
                       // The index may pass n because wave() wraps. Squaring keeps the hiss close
                       // to the crest.
                       const float w = wave(i + n / 20);
                       return 0.15f * w * w;
                   }),
               1.0f);
    return b.Finish(0.0f, 0.0f, 0.0f, kAmbiencePeak);
}

Rendered Wind() {
    LoopBuilder b(kAmbienceRate, 8.0);
    const std::size_t n = b.Length();
    const LoopLfo sweep(n, 2.0f), gust(n, 3.0f, 0.2f), whistle(n, 1.0f, 0.6f);
    b.AddLayer(
        SweptNoise(n, 31, 2.5f, false, Follow{350.0f, 500.0f, sweep}, Follow{0.45f, 0.55f, gust}),
        1.0f);
    // The whistle LFO moves pitch and level together: loudest near 1400 Hz, silent at 900. The
    // gust factor ties it to the wind layer above.
    b.AddLayer(SweptNoise(n, 32, 9.0f, false, Follow{900.0f, 500.0f, whistle},
                          [&](std::size_t i) { return 0.25f * gust.Unit(i) * whistle.Unit(i); }),
               1.0f);
    return b.Finish(0.0f, 0.0f, 0.0f, kAmbiencePeak);
}

Rendered Trees() {
    LoopBuilder b(kAmbienceRate, 7.0);
    const std::size_t n = b.Length();
    const Samples gusts = RandomLoop(n, 1.5f, 41);
    // The slow gusts set the overall level and the faster flutter breaks it up, since the two are
    // multiplied below.
    const Samples flutter = RandomLoop(n, 12.0f, 42);
    b.AddLayer(SweptNoise(
                   n, 43, 0.7f, false, [](std::size_t) { return 3200.0f; },
                   [&](std::size_t i) { return (0.2f + 0.8f * gusts[i]) * (0.5f + flutter[i]); }),
               0.9f);
    Chirp(b.Mix(), 0.8, 3000.0f, 3, 0.12f, 44);
    Chirp(b.Mix(), 3.9, 3600.0f, 2, 0.09f, 45);
    Chirp(b.Mix(), 5.6, 2700.0f, 4, 0.1f, 46);
    return b.Finish(0.15f, 0.5f, 0.4f, kAmbiencePeak);
}

Rendered Night() {
    LoopBuilder b(kAmbienceRate, 6.0);
    const std::size_t n = b.Length();
    b.AddLayer(SweptNoise(
                   n, 51, 0.7f, true, [](std::size_t) { return 300.0f; },
                   [](std::size_t) { return 0.25f; }),
               1.0f);
    // Crickets: bursts of three pulses of a high tone; two of them, out of step.
    struct Cricket {
        float hz;
        double every;
        double offset;
        float gain;
    };
    for (const Cricket c : {Cricket{4400.0f, 0.5, 0.0, 0.2f}, Cricket{4850.0f, 0.8, 0.23, 0.12f}}) {
        Oscillator tone;
        tone.SetFrequency(LoopTuned(c.hz, b.Seconds()), kRate);
        // Rounded so that a whole number of bursts fills the loop: 6 / 0.8 = 7.5 becomes 8 bursts,
        // 0.75 s apart.
        const auto chirps = static_cast<std::size_t>(std::round(b.Seconds() / c.every));
        // Whole-number division may leave a few samples over at the end; the loop below stops at
        // period * chirps and adds nothing there.
        const std::size_t period = n / chirps;
        const std::size_t offset = SecondsToSamples(c.offset, kRate);
        const std::size_t spacing = SecondsToSamples(0.04, kRate);
        const std::size_t pulse = SecondsToSamples(0.018, kRate);
        // Three slots of 40 ms, each an 18 ms pulse and then a gap, so a burst spans 120 ms of its
        // period.
        const std::size_t burst = 3 * spacing;
        Samples& mix = b.Mix();
        for (std::size_t i = 0; i < period * chirps; ++i) {
            // Adding the offset moves the pattern earlier: with 0.23 s and a 0.75 s period the
            // first full burst starts at 0.52 s.
            const std::size_t t = (i + offset) % period;
            const std::size_t inPulse = t % spacing;
            // Advanced during the silences too, so the tone's phase runs on unbroken from pulse to
            // pulse.
            const float s = tone.SineNext();
            if (t < burst && inPulse < pulse) {
                const float env =
                    std::sin(kPi * static_cast<float>(inPulse) / static_cast<float>(pulse));
                mix[i] += s * env * c.gain;
            }
        }
    }
    return b.Finish(0.12f, 0.6f, 0.5f, kAmbiencePeak);
}

Rendered IntroAmbience() {
    LoopBuilder b(kAmbienceRate, 8.0);
    const std::size_t n = b.Length();
    b.Drone({33.0f, 40.0f}, 0.5f, 1, 0.6f);
    const LoopLfo sweep(n, 1.0f, 0.1f);
    // One LFO drives both: the band swells from 0.5 to 1.0 as its centre rises from 180 to 400 Hz.
    b.AddLayer(
        SweptNoise(n, 61, 3.0f, false, Follow{180.0f, 220.0f, sweep}, Follow{0.5f, 0.5f, sweep}),
        0.9f);
    b.Add({{2.5, 3.0, 86.0f, 0.3f, 0.3f}, {6.1, 3.0, 81.0f, 0.25f, 0.3f}}, Voice::Glass, 0.08f);
    return b.Finish(0.45f, 0.9f, 0.6f, kAmbiencePeak);
}

Rendered OutroAmbience() {
    LoopBuilder b(kAmbienceRate, 8.0);
    const std::size_t n = b.Length();
    const LoopLfo breeze(n, 2.0f, 0.4f);
    b.AddLayer(
        SweptNoise(n, 71, 0.7f, true, Follow{500.0f, 300.0f, breeze}, Follow{0.5f, 0.3f, breeze}),
        0.8f);
    b.Drone({41.0f, 48.0f}, 0.25f, 2, 0.3f);
    Chirp(b.Mix(), 1.5, 2900.0f, 2, 0.07f, 72);
    Chirp(b.Mix(), 5.3, 3300.0f, 3, 0.06f, 73);
    return b.Finish(0.25f, 0.6f, 0.5f, kAmbiencePeak);
}

// The array takes its size from this list, so a new recipe needs only a row.
constexpr std::array kAmbience{
    Recipe{"ambient_city", City},           Recipe{"ambient_seashore", Seashore},
    Recipe{"ambient_wind", Wind},           Recipe{"ambient_trees", Trees},
    Recipe{"ambient_night", Night},         Recipe{"ambient_intro", IntroAmbience},
    Recipe{"ambient_outro", OutroAmbience},
};

}  // namespace

std::span<const Recipe> AmbienceRecipes() {
    // The table has static storage, so the span stays valid for the whole run.
    return kAmbience;
}

}  // namespace zt::game::synth
