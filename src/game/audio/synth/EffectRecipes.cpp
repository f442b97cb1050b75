// The sound effects: short (under a second and a half), soft-edged, each built
// from a few tones, noise sweeps and voiced notes.

#include <array>
#include <cmath>
#include <variant>

#include "game/audio/synth/Dsp.hpp"
#include "game/audio/synth/RecipeKit.hpp"
#include "game/audio/synth/Reverb.hpp"

namespace zt::game::synth {
namespace {

// Describes each sound effect as a constant row of up to three parts and renders a row into
// samples on request. RenderEffect walks the parts of a row, once per step, and hands each one to
// a Shot, which adds it into a single growing mono mix at its own start time. Finish then adds
// reverb, trims the tail, fades and levels the mix and gives it away, so it has to come last.
// Noise comes from fixed seeds, so a row renders the same way each time. EffectRecipes exposes the
// rows as recipes built at compile time.
constexpr float kRate = static_cast<float>(kEffectRate);
// Upper limit in seconds for a finished effect, reverb tail included; Finish cuts to it. Parts may
// be placed past it, but what lies beyond is lost.
constexpr double kMaxSeconds = 1.45;

// Sine and Triangle are computed straight from the phase; SoftSquare also runs through a low-pass,
// which takes the edge off its jumps.
enum class Wave { Sine, Triangle, SoftSquare };

// The mix of one effect while it is being built. Parts are summed, so they may overlap and be
// added in any order; starts are seconds from the beginning of the effect. Finish moves the
// samples out, so a Shot serves for one effect only.
class Shot {
public:
    Samples& Mix() { return mix_; }

    void Add(const std::vector<Note>& notes, Voice voice, float gain) {
        RenderNotes(mix_, kRate, notes, voice, gain);
    }

    // A tone gliding exponentially from f0 to f1, with a linear attack and release.
    void Tone(double start, double seconds, float f0, float f1, Wave wave, float attack,
              float release, float gain, float vibrato = 0.0f) {
        // Grow must come before the loop, which writes up to sample at + len - 1 without checking.
        // With a length of zero the loop does not run, so the division by len is never reached.
        const std::size_t at = SecondsToSamples(start, kRate);
        const std::size_t len = SecondsToSamples(seconds, kRate);
        Grow(at + len);
        // The glide multiplies by equal factors in equal times, so it sounds even in pitch: from
        // 300 to 1200 Hz the ratio is 4, and halfway the tone is at 300 * 4^0.5 = 600 Hz. Needs f0
        // above zero; equal ends give a ratio of 1 and a steady tone.
        const float ratio = f1 / f0;
        // At least one sample each, so that a ramp of zero seconds does not divide by zero below.
        const std::size_t attackLen = std::max<std::size_t>(1, SecondsToSamples(attack, kRate));
        const std::size_t releaseLen = std::max<std::size_t>(1, SecondsToSamples(release, kRate));
        Oscillator lfo;
        lfo.SetFrequency(6.0f, kRate);
        OnePole soften;
        // The cutoff is set once from the starting pitch and does not follow the glide: a soft
        // square from 300 to 1200 Hz is filtered at 900 Hz throughout, so it gets duller and
        // quieter as it rises.
        soften.SetCutoff(f0 * 3.0f, kRate);
        float phase = 0.0f;
        for (std::size_t i = 0; i < len; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(len);
            // `vibrato` is a fraction of the pitch, swung six times a second: 0.01 moves 300 Hz
            // between about 297 and 303 Hz.
            const float hz = f0 * std::pow(ratio, t) * (1.0f + vibrato * lfo.SineNext());
            // The phase is summed sample by sample rather than computed from time times frequency,
            // since the frequency changes all the while and the wave would otherwise bend wrongly
            // or jump. Wrapping keeps it in the [0, 1) range that Sine and the other shapes
            // expect.
            phase = Wrap(phase + hz / kRate);
            float s = 0.0f;
            switch (wave) {
                case Wave::Sine:
                    s = Sine(phase);
                    break;
                case Wave::Triangle:
                    s = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                    break;
                case Wave::SoftSquare:
                    s = soften.Low(phase < 0.5f ? 0.8f : -0.8f);
                    break;
            }
            float env =
                i < attackLen ? static_cast<float>(i) / static_cast<float>(attackLen) : 1.0f;
            // Counts back from the end, so the last sample still has a level of 1 / releaseLen.
            // The release multiplies the attack instead of replacing it, so a tone shorter than
            // both ramps together stays free of jumps but does not reach full level.
            if (len - i < releaseLen) {
                env *= static_cast<float>(len - i) / static_cast<float>(releaseLen);
            }
            mix_[at + i] += s * env * gain;
        }
    }

    // Noise through a band-pass (or low-pass) sweeping from c0 to c1; the level
    // rises to its peak at `peakAt` (0..1 of the length) and falls after it.
    void NoiseSweep(double start, double seconds, float c0, float c1, float q, float peakAt,
                    float gain, std::uint32_t seed, bool lowPass = false) {
        // As in Tone, the mix has to reach the end of the sweep before the loop writes into it.
        const std::size_t at = SecondsToSamples(start, kRate);
        const std::size_t len = SecondsToSamples(seconds, kRate);
        Grow(at + len);
        Noise noise(seed);
        Svf f;
        const float ratio = c1 / c0;
        for (std::size_t i = 0; i < len; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(len);
            // The cutoff is refreshed every 16 samples because it costs a power and new filter
            // coefficients, and the filter tolerates the small steps. Sample 0 must be among them:
            // a fresh Svf has zero coefficients and would give no band or low output.
            if (i % 16 == 0) f.SetCutoff(c0 * std::pow(ratio, t), q, kRate);
            const float x = noise.Next();
            const float y = lowPass ? f.Low(x) : f.Band(x);
            // A triangle from 0 up to 1 at `peakAt` and back down. With peakAt 0.4, t = 0.2 gives
            // 0.5 on the way up and t = 0.7 gives 0.3 / 0.6 = 0.5 on the way down. A peakAt of 0
            // or 1 is fine too: t stays below 1, so the branch that would divide by zero is not
            // taken.
            float env = t < peakAt ? t / peakAt : (1.0f - t) / (1.0f - peakAt);
            // Smoothstep rounds the triangle's corners: 0.5 stays 0.5, 0.25 drops to about 0.16,
            // and the slope is flat at the start, the peak and the end.
            env = env * env * (3.0f - 2.0f * env);
            mix_[at + i] += y * env * gain;
        }
    }

    // Tiny sparks: short bright noise bursts, thinning out over time.
    void Crackle(double start, double seconds, float perSecond, float gain, std::uint32_t seed) {
        // One noise stream decides when a spark fires, its level, its cutoff and its samples.
        // Adding, removing or reordering a draw therefore changes the sparks that follow it.
        Noise noise(seed);
        const std::size_t at = SecondsToSamples(start, kRate);
        const std::size_t len = SecondsToSamples(seconds, kRate);
        const std::size_t burst = SecondsToSamples(0.012, kRate);
        // A spark can fire on the last sample of the span and still writes a whole burst, hence
        // the extra room.
        Grow(at + len + burst);
        // Chance of a spark per sample, falling in a straight line to zero over the span. So about
        // half of perSecond * seconds sparks sound in total: 90 per second over 1.1 seconds makes
        // roughly 50.
        const float chance = perSecond / kRate;
        for (std::size_t i = 0; i < len; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(len);
            if (noise.Unit() >= chance * (1.0f - t)) continue;
            // Besides the random level, later sparks get weaker, down to about 0.4 of the first
            // ones at the end of the span.
            const float level = gain * noise.Range(0.3f, 1.0f) * (1.0f - 0.6f * t);
            OnePole hp;
            hp.SetCutoff(noise.Range(1500.0f, 5000.0f), kRate);
            float env = 1.0f;
            for (std::size_t k = 0; k < burst; ++k) {
                mix_[at + i + k] += hp.High(noise.Next()) * env * level;
                // Falls far faster than the burst lasts: after 21 samples the level is under a
                // hundredth, so a spark is heard as a tick.
                env *= 0.8f;
            }
        }
    }

    // Turns the summed parts into the finished clip. The order matters: reverb first so that its
    // tail is trimmed too, the trim measured against the mix's own peak, and levelling after the
    // fade so that `peak` refers to what is left.
    Rendered Finish(float reverbWet, float room, float peak) {
        const std::size_t maxLen = SecondsToSamples(kMaxSeconds, kRate);
        if (reverbWet > 0.0f) {
            Reverb reverb(kRate, room, 0.5f);
            // The mix is lengthened with silence before processing, so the reverb has samples in
            // which to ring out after the last part ends, as far as the length limit allows.
            mix_.resize(std::min(maxLen, mix_.size() + reverb.TailSamples()), 0.0f);
            // The reverb is added on top of the full dry signal, not blended against it; the rise
            // in level is evened out by Normalize.
            Process(mix_, [&](float x) { return x + reverbWet * reverb.Process(x); });
        }
        // Drop the end of the tail that nobody hears (below -46 dB of the peak).
        const float floor = Peak(mix_) * 0.005f;
        // In a silent mix the floor is zero and no sample lies below it, so nothing is trimmed; an
        // empty mix stops at once.
        std::size_t end = mix_.size();
        while (end > 0 && std::fabs(mix_[end - 1]) < floor) --end;
        // Keeps 10 ms past the last audible sample, the length of the usual fade, so that the fade
        // falls on the quiet end and not on the sound itself.
        mix_.resize(std::min(mix_.size(), end + SecondsToSamples(0.01, kRate)));
        // A mix that is still too long stops in the middle of its sound, so it gets a
        // quarter-second fade in place of the 10 ms one.
        const bool cut = mix_.size() > maxLen;
        if (cut) mix_.resize(maxLen);
        FadeOut(mix_, SecondsToSamples(cut ? 0.25 : 0.01, kRate));
        Normalize(mix_, peak);
        SoftClip(mix_);
        return {kEffectRate, std::move(mix_)};
    }

private:
    // Only ever lengthens, with silence, so a short part added after a long one leaves the long
    // one whole.
    void Grow(std::size_t size) {
        if (mix_.size() < size) mix_.resize(size, 0.0f);
    }
    Samples mix_;
};

// The parts an effect is made of.

// A tone gliding exponentially from f0 to f1 Hz.
struct Tone {
    double start, seconds;
    float f0, f1;
    Wave wave;
    // Attack and release are seconds inside the tone's length, not added to it. Vibrato is a
    // fraction of the pitch.
    float attack, release, gain, vibrato = 0.0f;
};

// A steady sine at a note.
struct Hum {
    double start, seconds;
    float midi, attack, release, gain;
};

// Filtered noise sweeping from c0 to c1 Hz, loudest at `peakAt` of its length.
struct Sweep {
    double start, seconds;
    // For a sweep c0 and c1 must be above zero, since the cutoff moves by their ratio.
    float c0, c1, q, peakAt, gain;
    // RenderEffect adds the number of the step to it, so a row with four steps uses four seeds in
    // a row, as 2170 to 2173.
    std::uint32_t seed;
    // False keeps a band around the cutoff, for whooshes; true keeps everything below it, for
    // rumbles and thuds.
    bool lowPass = false;
};

// Short bright crackles, about `perSecond` of them at first.
struct Sparks {
    double start, seconds;
    float perSecond, gain;
    std::uint32_t seed;
};

// Notes `gap` seconds apart (a chord when the gap is zero), each ringing `ring` seconds.
struct Notes {
    // Played in the order written, so with a gap a falling line is written high to low.
    SmallList<float, 5> midis;
    double start, gap, ring;
    float tone;
    Voice voice;
    float gain, velocity = 0.8f;
};

// Notes written out one by one.
struct Score {
    // Entries follow the field order of Note: start, length, midi, velocity, tone. That differs
    // from the order in Notes, where tone comes before the voice and velocity is last.
    SmallList<Note, 4> notes;
    Voice voice;
    float gain;
};

using Part = std::variant<std::monostate, Tone, Hum, Sweep, Sparks, Notes, Score>;

struct Mixdown {
    // With reverbWet at zero the reverb is skipped and `room` has no effect.
    float reverbWet, room, peak;
};

// The parts played `count` times, `every` seconds apart, each time `fade` of the
// first level quieter, on fresh noise.
struct Steps {
    // The defaults play the parts once, unshifted and at full level. Keep fade * (count - 1) below
    // 1, or the last steps fall to zero and then turn negative.
    int count = 1;
    double every = 0.0;
    float fade = 0.0f;
};

struct Effect {
    std::string_view name;
    Mixdown mixdown;
    // Places left out of a row become std::monostate, which is the variant's first type for that
    // reason and renders as nothing. A row needing more than three parts needs a larger array.
    std::array<Part, 3> parts;
    Steps steps = {};
};

// The path's tiles rise in pitch: one marimba note with a sine under it.
constexpr Effect TileSelected(std::string_view name, float midi) {
    // The note is a chord of one, so its gap is unused. The sine is at the same pitch and starts
    // with it, giving the short marimba note more body.
    return {name,
            {0.12f, 0.3f, kEffectPeak},
            {Notes{{midi}, 0.0, 0.0, 0.5, 0.6f, Voice::Marimba, 0.8f},
             Hum{0.0, 0.25, midi, 0.002f, 0.2f, 0.25f}}};
}

// A glassy arpeggio up from `midi` with a shimmer; each star a step higher.
constexpr Effect Star(std::string_view name, float midi) {
    // Root, third and fifth of a major chord come 0.05 s apart and the octave follows at 0.15 s,
    // right on the next beat. The noise seed is derived from the pitch, 79 giving 790, so the
    // stars do not share one shimmer.
    return {name,
            {0.25f, 0.5f, kEffectPeak},
            {Notes{{midi, midi + 4.0f, midi + 7.0f}, 0.0, 0.05, 0.4, 0.5f, Voice::Glass, 0.3f},
             Notes{{midi + 12.0f}, 0.15, 0.0, 0.9, 0.5f, Voice::Glass, 0.35f},
             Sweep{0.05, 0.5, 4000.0f, 8000.0f, 3.0f, 0.2f, 0.2f,
                   static_cast<std::uint32_t>(midi * 10.0f)}}};
}

// Each row reads name, {reverb, room, peak}, parts, and steps if it repeats. Check start plus
// length against kMaxSeconds when changing a row: in intro_guardians_floating the last glass note
// starts at 0.2 + 4 * 0.16 = 0.84 s and rings 0.6 s, ending at 1.44 s, just inside.
constexpr std::array kEffects{
    Effect{"tap_generic",
           {0.0f, 0.0f, 0.45f},
           {Tone{0.0, 0.045, 1500.0f, 950.0f, Wave::Sine, 0.001f, 0.04f, 0.8f},
            Sweep{0.0, 0.012, 2500.0f, 2000.0f, 1.0f, 0.1f, 0.4f, 200}}},
    Effect{"region_unlocked",
           {0.3f, 0.5f, kEffectPeak},
           {Notes{{72.0f, 76.0f, 79.0f, 84.0f}, 0.0, 0.09, 1.0, 0.6f, Voice::Bell, 0.5f},
            Notes{{96.0f}, 0.36, 0.0, 0.9, 0.5f, Voice::Glass, 0.25f}}},
    Effect{"album_category_change",
           {0.1f, 0.3f, 0.6f},
           {Sweep{0.0, 0.2, 900.0f, 3500.0f, 1.2f, 0.4f, 0.7f, 202},
            Notes{{79.0f}, 0.1, 0.0, 0.3, 0.4f, Voice::Marimba, 0.4f}}},
    Effect{"game_camera_zoom_in",
           {0.0f, 0.0f, 0.6f},
           {Sweep{0.0, 0.7, 300.0f, 3500.0f, 1.6f, 0.7f, 1.0f, 203}}},
    Effect{"game_camera_zoom_out",
           {0.0f, 0.0f, 0.6f},
           {Sweep{0.0, 0.7, 3500.0f, 300.0f, 1.6f, 0.3f, 1.0f, 204}}},
    Effect{"dialogue_show",
           {0.08f, 0.3f, 0.55f},
           {Tone{0.0, 0.09, 480.0f, 950.0f, Wave::Sine, 0.005f, 0.06f, 0.7f},
            Notes{{81.0f}, 0.04, 0.0, 0.3, 0.3f, Voice::Marimba, 0.35f}}},
    TileSelected("tile_selected_01", 72.0f),
    TileSelected("tile_selected_02", 74.0f),
    TileSelected("tile_selected_03", 76.0f),
    TileSelected("tile_selected_04", 79.0f),
    TileSelected("tile_selected_05", 81.0f),
    Effect{"fireworks",
           {0.25f, 0.7f, kEffectPeak},
           {Sweep{0.0, 0.45, 260.0f, 90.0f, 0.7f, 0.05f, 1.4f, 211, true},
            Tone{0.0, 0.35, 90.0f, 45.0f, Wave::Sine, 0.003f, 0.3f, 0.6f},
            Sparks{0.12, 1.1, 90.0f, 0.5f, 2110}}},
    Effect{"path_move",
           {0.0f, 0.0f, 0.45f},
           {Tone{0.0, 0.12, 620.0f, 780.0f, Wave::Triangle, 0.005f, 0.09f, 0.5f},
            Sweep{0.0, 0.1, 1800.0f, 3500.0f, 1.0f, 0.3f, 0.25f, 212, true}}},
    Effect{"path_completed",
           {0.28f, 0.5f, kEffectPeak},
           {Notes{{79.0f, 83.0f, 86.0f, 91.0f}, 0.0, 0.08, 0.9, 0.6f, Voice::Bell, 0.5f},
            Notes{{98.0f}, 0.32, 0.0, 0.8, 0.5f, Voice::Glass, 0.2f}}},
    Effect{"boost_activated",
           {0.2f, 0.4f, kEffectPeak},
           {Tone{0.0, 0.45, 300.0f, 1200.0f, Wave::SoftSquare, 0.02f, 0.15f, 0.45f, 0.01f},
            Tone{0.0, 0.45, 450.0f, 1800.0f, Wave::Sine, 0.02f, 0.15f, 0.25f},
            Notes{{96.0f, 100.0f}, 0.3, 0.1, 0.6, 0.5f, Voice::Glass, 0.25f}}},
    Effect{"pill_appear",
           {0.15f, 0.3f, 0.6f},
           {Tone{0.0, 0.08, 400.0f, 1000.0f, Wave::Sine, 0.003f, 0.05f, 0.5f},
            Notes{{88.0f, 93.0f}, 0.0, 0.07, 0.35, 0.5f, Voice::Marimba, 0.6f}}},
    Effect{"pill_popup",
           {0.1f, 0.3f, 0.6f},
           {Sweep{0.0, 0.25, 400.0f, 2500.0f, 1.0f, 0.6f, 0.6f, 216},
            Tone{0.12, 0.14, 300.0f, 620.0f, Wave::Sine, 0.004f, 0.1f, 0.6f}}},
    // Four footsteps down, each softer.
    Effect{"intro_stairs",
           {0.35f, 0.75f, 0.6f},
           {Sweep{0.0, 0.09, 600.0f, 180.0f, 0.8f, 0.08f, 0.9f, 2170, true},
            Tone{0.0, 0.08, 120.0f, 70.0f, Wave::Sine, 0.002f, 0.06f, 0.5f}},
           {4, 0.3, 0.15f}},
    Effect{"time_bar_start",
           {0.1f, 0.3f, 0.6f},
           {Tone{0.0, 0.32, 440.0f, 880.0f, Wave::Triangle, 0.03f, 0.12f, 0.5f},
            Tone{0.0, 0.32, 880.0f, 1760.0f, Wave::Sine, 0.03f, 0.12f, 0.15f}}},
    Effect{"time_countdown",
           {0.0f, 0.0f, 0.5f},
           {Tone{0.0, 0.05, 1900.0f, 1750.0f, Wave::Sine, 0.001f, 0.045f, 0.8f},
            Tone{0.0, 0.02, 3800.0f, 3600.0f, Wave::Sine, 0.001f, 0.018f, 0.25f}}},
    Effect{"tap_replay",
           {0.08f, 0.3f, 0.5f},
           {Tone{0.0, 0.08, 800.0f, 500.0f, Wave::Sine, 0.002f, 0.05f, 0.6f},
            Tone{0.1, 0.13, 500.0f, 1000.0f, Wave::Sine, 0.004f, 0.08f, 0.6f}}},
    Effect{"game_over",
           {0.25f, 0.6f, 0.6f},
           {Score{{{0.0, 0.28, 76.0f, 0.7f, 0.35f},
                   {0.26, 0.28, 74.0f, 0.65f, 0.35f},
                   {0.52, 0.28, 72.0f, 0.6f, 0.35f},
                   {0.78, 0.6, 69.0f, 0.6f, 0.35f}},
                  Voice::EPiano,
                  0.55f},
            Notes{{57.0f, 60.0f, 64.0f}, 0.7, 0.0, 0.5, 0.2f, Voice::Pad, 0.3f, 0.4f}}},
    Effect{"quiz_open",
           {0.25f, 0.5f, 0.6f},
           {Sweep{0.0, 0.4, 1000.0f, 6000.0f, 2.0f, 0.7f, 0.25f, 222},
            Notes{{79.0f, 84.0f}, 0.1, 0.1, 0.7, 0.5f, Voice::Bell, 0.5f}}},
    // The first bell steps aside for the second, so the rise is what one hears.
    Effect{
        "quiz_answer_correct",
        {0.2f, 0.4f, kEffectPeak},
        {Score{
             {{0.0, 0.25, 76.0f, 0.8f, 0.8f}, {0.12, 0.8, 81.0f, 0.8f, 0.8f}}, Voice::Bell, 0.55f},
         Notes{{76.0f, 81.0f}, 0.0, 0.12, 0.3, 0.7f, Voice::Marimba, 0.35f}}},
    Effect{"quiz_answer_wrong",
           {0.05f, 0.3f, 0.55f},
           {Tone{0.0, 0.45, 180.0f, 110.0f, Wave::SoftSquare, 0.01f, 0.15f, 0.5f, 0.01f},
            Tone{0.0, 0.45, 184.0f, 112.0f, Wave::SoftSquare, 0.01f, 0.15f, 0.4f}}},
    Effect{"quiz_win",
           {0.3f, 0.5f, kEffectPeak},
           {Notes{{72.0f, 76.0f, 79.0f, 84.0f, 88.0f}, 0.0, 0.07, 0.5, 0.6f, Voice::EPiano, 0.35f},
            Notes{{72.0f, 76.0f, 79.0f, 84.0f}, 0.38, 0.0, 1.0, 0.6f, Voice::Bell, 0.3f, 0.6f},
            Notes{{100.0f}, 0.45, 0.0, 0.8, 0.5f, Voice::Glass, 0.15f}}},
    Star("completed_star_01", 79.0f),
    Star("completed_star_02", 83.0f),
    Star("completed_star_03", 86.0f),
    Effect{"level_unlocked",
           {0.25f, 0.5f, kEffectPeak},
           {Tone{0.0, 0.025, 1300.0f, 1100.0f, Wave::Sine, 0.001f, 0.02f, 0.5f},
            Notes{{79.0f, 86.0f}, 0.08, 0.1, 0.7, 0.5f, Voice::Bell, 0.5f}}},
    Effect{"intro_guardians_floating",
           {0.35f, 0.8f, 0.6f},
           {Notes{{62.0f, 65.0f, 69.0f, 76.0f}, 0.0, 0.0, 1.0, 0.3f, Voice::Pad, 0.35f, 0.5f},
            Notes{{86.0f, 89.0f, 93.0f, 89.0f, 86.0f}, 0.2, 0.16, 0.6, 0.4f, Voice::Glass, 0.18f},
            Sweep{0.0, 1.3, 1500.0f, 4000.0f, 1.0f, 0.5f, 0.1f, 230, true}}},
    Effect{
        "intro_ending_sequence",
        {0.35f, 0.8f, 0.65f},
        {Notes{
             {50.0f, 57.0f, 62.0f, 66.0f, 69.0f}, 0.0, 0.0, 1.0, 0.5f, Voice::Strings, 0.35f, 0.6f},
         Notes{{86.0f}, 0.5, 0.0, 0.9, 0.5f, Voice::Bell, 0.35f}}},
    Effect{"intro_door_opens",
           {0.35f, 0.85f, 0.6f},
           {Sweep{0.0, 1.3, 120.0f, 320.0f, 0.7f, 0.4f, 1.2f, 232, true},
            Tone{0.0, 1.2, 72.0f, 55.0f, Wave::Sine, 0.15f, 0.4f, 0.5f},
            Tone{0.1, 0.7, 300.0f, 240.0f, Wave::SoftSquare, 0.1f, 0.3f, 0.12f, 0.03f}}},
    Effect{"outro_torch_anim",
           {0.15f, 0.4f, 0.6f},
           {Sweep{0.0, 0.65, 400.0f, 1600.0f, 0.8f, 0.3f, 1.0f, 233, true},
            Sparks{0.1, 1.0, 40.0f, 0.35f, 2330}}},
    Effect{"outro_ending_sequence",
           {0.35f, 0.8f, 0.65f},
           {Notes{{53.0f, 60.0f, 65.0f, 69.0f}, 0.0, 0.0, 1.0, 0.5f, Voice::Strings, 0.35f, 0.6f},
            Notes{{77.0f, 81.0f, 84.0f}, 0.2, 0.15, 0.9, 0.5f, Voice::Bell, 0.3f}}},
    Effect{"intro_outro_camera_movement",
           {0.1f, 0.6f, 0.5f},
           {Sweep{0.0, 1.3, 250.0f, 1300.0f, 1.0f, 0.5f, 1.0f, 235}}},
    Effect{"intro_outro_scene_transition",
           {0.25f, 0.6f, 0.6f},
           {Sweep{0.0, 0.9, 1500.0f, 6000.0f, 1.5f, 0.85f, 0.6f, 236},
            Notes{{93.0f}, 0.8, 0.0, 0.6, 0.5f, Voice::Glass, 0.3f}}},
    Effect{"crystal_panel_opens",
           {0.3f, 0.5f, kEffectPeak},
           {Notes{{88.0f, 92.0f, 95.0f, 100.0f}, 0.0, 0.07, 0.7, 0.6f, Voice::Glass, 0.35f},
            Sweep{0.0, 0.5, 2000.0f, 7000.0f, 2.0f, 0.6f, 0.15f, 237}}},
    // Two glass notes a hair apart beat against each other while the panel turns.
    Effect{"crystal_panel_rotation",
           {0.2f, 0.5f, 0.6f},
           {Sweep{0.0, 0.75, 600.0f, 2400.0f, 6.0f, 0.5f, 0.6f, 238},
            Notes{{88.0f, 88.15f}, 0.05, 0.0, 0.7, 0.4f, Voice::Glass, 0.15f, 0.5f}}},
    Effect{"crystal_catch",
           {0.3f, 0.6f, kEffectPeak},
           {Notes{{88.0f}, 0.0, 0.0, 1.2, 0.6f, Voice::Glass, 0.45f},
            Notes{{76.0f}, 0.0, 0.0, 1.0, 0.4f, Voice::Bell, 0.3f},
            Notes{{98.0f, 101.0f, 105.0f}, 0.05, 0.05, 0.3, 0.5f, Voice::Glass, 0.12f}}},
    Effect{"pill_to_album",
           {0.15f, 0.4f, 0.6f},
           {Sweep{0.0, 0.35, 800.0f, 3000.0f, 1.2f, 0.5f, 0.5f, 240},
            Notes{{84.0f}, 0.36, 0.0, 0.35, 0.5f, Voice::Marimba, 0.6f},
            Notes{{91.0f}, 0.36, 0.0, 0.5, 0.5f, Voice::Bell, 0.2f}}},
    TileSelected("tile_selected_06", 84.0f),
    // A soft key click under the words being written out; short enough to
    // play a dozen times a second without smearing.
    Effect{"dialogue_type",
           {0.0f, 0.0f, 0.45f},
           {Tone{0.0, 0.028, 1900.0f, 1500.0f, Wave::Triangle, 0.001f, 0.022f, 0.6f},
            Sweep{0.0, 0.01, 3200.0f, 2600.0f, 1.4f, 0.1f, 0.25f, 242}}},
};

// Plays the row's parts once per step into a fresh Shot, then finishes the mix. The visit has to
// handle each type in Part, so a new kind of part does not compile until it gets a case here.
Rendered RenderEffect(const Effect& effect) {
    Shot s;
    const Steps& steps = effect.steps;
    for (int k = 0; k < steps.count; ++k) {
        const double at = steps.every * static_cast<double>(k);
        // Falls by a fixed amount, not a factor: a fade of 0.15 over four steps gives 1, 0.85, 0.7
        // and 0.55.
        const float level = 1.0f - steps.fade * static_cast<float>(k);
        // A different seed for each step keeps repeated noise from sounding like the same sample
        // played again; step 0 uses the seed as written.
        const auto reseed = static_cast<std::uint32_t>(k);
        for (const Part& part : effect.parts) {
            std::visit(Overloaded{
                           [](std::monostate) {},
                           [&](const Tone& p) {
                               s.Tone(p.start + at, p.seconds, p.f0, p.f1, p.wave, p.attack,
                                      p.release, p.gain * level, p.vibrato);
                           },
                           [&](const Hum& p) {
                               // A hum is a tone whose two ends are the same pitch, with the
                               // default vibrato of none.
                               const float hz = MidiToHz(p.midi);
                               s.Tone(p.start + at, p.seconds, hz, hz, Wave::Sine, p.attack,
                                      p.release, p.gain * level);
                           },
                           [&](const Sweep& p) {
                               s.NoiseSweep(p.start + at, p.seconds, p.c0, p.c1, p.q, p.peakAt,
                                            p.gain * level, p.seed + reseed, p.lowPass);
                           },
                           [&](const Sparks& p) {
                               s.Crackle(p.start + at, p.seconds, p.perSecond, p.gain * level,
                                         p.seed + reseed);
                           },
                           [&](const Notes& p) {
                               std::vector<Note> notes;
                               // Each note starts `gap` after the one before, so three notes from
                               // 0.2 with a gap of 0.15 start at 0.2, 0.35 and 0.5. A zero gap
                               // leaves them all at one time.
                               double t = p.start + at;
                               for (const float m : p.midis) {
                                   notes.push_back({t, p.ring, m, p.velocity, p.tone});
                                   t += p.gap;
                               }
                               s.Add(notes, p.voice, p.gain * level);
                           },
                           [&](const Score& p) {
                               // The table is constant, so the notes are copied before their
                               // starts are moved to the current step.
                               std::vector<Note> notes(p.notes.begin(), p.notes.end());
                               for (Note& n : notes) n.start += at;
                               s.Add(notes, p.voice, p.gain * level);
                           },
                       },
                       part);
        }
    }
    return s.Finish(effect.mixdown.reverbWet, effect.mixdown.room, effect.mixdown.peak);
}

// Made from the table itself, so a new row in kEffects becomes a recipe with no second list to
// keep in step.
constexpr auto kRecipes = RecipesOf<kEffects, RenderEffect>();

}  // namespace

// A view of static data: it stays valid for the whole run and the caller owns nothing.
std::span<const Recipe> EffectRecipes() {
    return kRecipes;
}

}  // namespace zt::game::synth
