/*
 * Renders notes into a float buffer, adding to what is there so that notes and voices overlap
 * freely. RenderNote picks a method by voice: a fed-back delay line for plucked strings, decaying
 * sine partials for marimba and bells, one oscillator bending the phase of another for EPiano, and
 * a wavetable loop for the rest. Each method turns the start into a sample position, lets Reserve
 * grow the buffer, then writes through the returned pointer. Nothing is kept between notes, and
 * noise is seeded from the note, so the same input gives the same samples.
 */
#include "game/audio/synth/Instruments.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/audio/synth/Dsp.hpp"

namespace zt::game::synth {
namespace {

// A note's own noise: the same note always sounds the same, neighbours differ.
std::uint32_t NoteSeed(const Note& n) {
    // Start in milliseconds and pitch in sixteenths of a semitone, both rounded: 0.5 s and note 60
    // give 500 and 960. Notes that differ in tone or velocity alone share their noise.
    const auto a = static_cast<std::uint32_t>(n.start * 1000.0 + 0.5);
    const auto b = static_cast<std::uint32_t>(n.midi * 16.0f + 0.5f);
    return (a * 2654435761u) ^ (b * 40503u) ^ 0x1234567u;
}

// Adds silence up to the end of the note and returns its first sample. A later resize can move the
// buffer, so the pointer is good for one note.
float* Reserve(Samples& out, std::size_t start, std::size_t length) {
    if (out.size() < start + length) out.resize(start + length, 0.0f);
    return out.data() + start;
}

// One period of a harmonic spectrum, band-limited for the note it plays, read
// with a 32-bit fixed-point phase (the top 10 bits index, the rest interpolate).
class Wavetable {
public:
    static constexpr std::size_t kSize = 1024;
    Wavetable(const float* amps, std::size_t count, float hz, float sampleRate) {
        // Highest harmonic below 0.45 of the sample rate: at 48000 Hz a 2000 Hz note keeps 10.
        // Higher ones would fold back as false tones. The fundamental stays in any case.
        const auto limit = static_cast<std::size_t>(0.45f * sampleRate / std::max(hz, 1.0f));
        count = std::min(count, std::max<std::size_t>(limit, 1));
        for (std::size_t i = 0; i < kSize; ++i) {
            float v = 0.0f;
            for (std::size_t h = 0; h < count; ++h) {
                // (i * (h + 1)) mod kSize keeps the sine table's index exact.
                v += amps[h] * kSineTable[((i * (h + 1)) % kSize) * (2048 / kSize)];
            }
            table_[i] = v;
        }
        // Lets At read entry i + 1 at the last index without a wrap.
        table_[kSize] = table_[0];
    }
    float At(std::uint32_t phase) const {
        const std::uint32_t i = phase >> 22;
        const float frac = static_cast<float>(phase & 0x3fffffu) * (1.0f / 4194304.0f);
        return table_[i] + (table_[i + 1] - table_[i]) * frac;
    }
    // Phase increment per sample for a frequency.
    static std::uint32_t Increment(float hz, float sampleRate) {
        // A full cycle is 2^32, so unsigned overflow wraps the phase by itself. A quarter of the
        // sample rate gives 1073741824, four samples a cycle.
        return static_cast<std::uint32_t>(static_cast<double>(hz / sampleRate) * 4294967296.0);
    }

private:
    std::array<float, kSize + 1> table_{};
};

// Saw-like spectrum with a gentle roll-off; `brightness` moves the corner.
std::array<float, 24> SoftSawSpectrum(float brightness) {
    std::array<float, 24> amps{};
    // At harmonic n = corner the 1/n level is halved: brightness 0.3 puts the corner at 5, so the
    // fifth harmonic gets 0.2 / 2 = 0.1.
    const float corner = 2.0f + 10.0f * brightness;
    for (std::size_t h = 0; h < amps.size(); ++h) {
        const float n = static_cast<float>(h + 1);
        amps[h] = (1.0f / n) / (1.0f + (n / corner) * (n / corner));
    }
    return amps;
}

// Plucked string: a delay line about one period long is filled with noise and fed back through a
// two-sample average, so it repeats at the pitch while the high harmonics fade first. ring and
// damp are the times to fall by 60 dB while held and after.
void Pluck(Samples& out, float sr, const Note& n, float gain, float ring, float damp) {
    const float hz = MidiToHz(n.midi);
    const float period = sr / hz;
    const float delay = period - 0.5f;  // the averaging filter adds half a sample
    // Longer than the delay by more than two slots, so one added turn brings a negative read
    // position back into the line.
    const std::size_t size = static_cast<std::size_t>(period) + 3;
    std::vector<float> line(size, 0.0f);
    Noise noise(NoteSeed(n));
    OnePole shape;
    shape.SetCutoff(600.0f + 5000.0f * n.tone, sr);
    float mean = 0.0f;
    for (float& x : line) {
        x = shape.Low(noise.Next());
        mean += x;
    }
    // The average passes a constant offset unchanged, so it would hang on longest in the loop; it
    // is taken out before the start.
    mean /= static_cast<float>(size);
    for (float& x : line) x -= mean;

    // The loop turns hz times a second, so this is the loss per turn: 440 Hz with a ring of 2.4 s
    // gives 1056 turns and a factor of about 0.9935.
    const float sustainLoss = std::pow(0.001f, 1.0f / (hz * ring));
    const float releaseLoss = std::pow(0.001f, 1.0f / (hz * damp));
    const std::size_t held = SecondsToSamples(n.length, sr);
    const std::size_t total = held + SecondsToSamples(damp, sr);
    const std::size_t start = SecondsToSamples(n.start, sr);
    float* dst = Reserve(out, start, total);
    const float amp = gain * n.velocity;
    std::size_t write = size - 1;
    float previous = 0.0f;
    for (std::size_t i = 0; i < total; ++i) {
        float readPos = static_cast<float>(write) - delay;
        if (readPos < 0.0f) readPos += static_cast<float>(size);
        const auto r0 = static_cast<std::size_t>(readPos);
        const float frac = readPos - static_cast<float>(r0);
        const std::size_t r1 = r0 + 1 == size ? 0 : r0 + 1;
        const float y = line[r0] + (line[r1] - line[r0]) * frac;
        // The release changes the feedback alone, not the output level, so the string dies away
        // without a click.
        const float loss = i < held ? sustainLoss : releaseLoss;
        const float fed = 0.5f * (y + previous) * loss;
        previous = y;
        if (++write == size) write = 0;
        line[write] = fed;
        const float attack = i < 24 ? static_cast<float>(i) / 24.0f : 1.0f;
        dst[i] += y * amp * attack;
    }
}

void Marimba(Samples& out, float sr, const Note& n, float gain) {
    const float hz = MidiToHz(n.midi);
    const std::size_t start = SecondsToSamples(n.start, sr);
    // A brighter tone rings shorter, 0.85 s at tone 0 and 0.35 s at tone 1. The note's length is
    // not used.
    const float ring = 0.35f + 0.5f * (1.0f - n.tone);
    const std::size_t total = SecondsToSamples(static_cast<double>(ring) + 0.05, sr);
    float* dst = Reserve(out, start, total);
    const std::array<float, 3> ratios{1.0f, 3.93f, 9.9f};
    const std::array<float, 3> amps{1.0f, 0.25f + 0.25f * n.tone, 0.06f * n.tone};
    const std::array<float, 3> decays{ring, 0.12f, 0.04f};
    for (std::size_t p = 0; p < ratios.size(); ++p) {
        if (hz * ratios[p] > 0.45f * sr) break;
        Oscillator osc;
        osc.SetFrequency(hz * ratios[p], sr);
        const float coef = DecayCoefficient(decays[p], sr);
        float env = amps[p] * gain * n.velocity;
        const std::size_t len = std::min(total, SecondsToSamples(decays[p], sr));
        for (std::size_t i = 0; i < len; ++i) {
            const float attack = i < 16 ? static_cast<float>(i) / 16.0f : 1.0f;
            dst[i] += osc.SineNext() * env * attack;
            env *= coef;
        }
    }
}

void EPiano(Samples& out, float sr, const Note& n, float gain) {
    const float hz = MidiToHz(n.midi);
    const std::size_t start = SecondsToSamples(n.start, sr);
    const std::size_t held = SecondsToSamples(n.length, sr);
    const std::size_t total = held + SecondsToSamples(0.35, sr);
    float* dst = Reserve(out, start, total);
    // With both at the same pitch the modulator adds harmonics of the note and no foreign tones.
    Oscillator carrier, modulator;
    carrier.SetFrequency(hz, sr);
    modulator.SetFrequency(hz, sr);
    Adsr env(sr, 0.004f, 2.2f, 0.0f, 0.3f);
    const float indexCoef = DecayCoefficient(0.9f, sr);
    // Velocity counts twice, here as brightness and below as level. This part falls to 1 percent
    // in 0.9 s, so a note starts bright and turns mellow.
    float index = (0.25f + 0.35f * n.tone) * n.velocity;
    const float amp = gain * n.velocity;
    for (std::size_t i = 0; i < total; ++i) {
        if (i == held) env.NoteOff();
        const float m = modulator.SineNext() * (index + 0.04f);
        index *= indexCoef;
        // m swings below zero too, and Sine needs a phase from 0 up, so the sum is wrapped.
        const float c = Sine(Wrap(carrier.Phase() + m));
        carrier.Advance();
        dst[i] += c * env.Next() * amp;
    }
}

// Table voices: pad, strings, bass, brass and flute share one loop.
struct TableVoice {
    // release also sets how long PlayTable renders past the end of the note.
    float attack, decay, sustain, release;
    float detuneCents;   // spread of the chorus; 0 = one oscillator
    float vibratoDepth;  // semitones
    float scoop;         // semitones below, gliding up in the attack
    float breath;        // band-passed noise around the pitch
};

void PlayTable(Samples& out, float sr, const Note& n, float gain, const float* amps,
               std::size_t count, const TableVoice& v) {
    const float hz = MidiToHz(n.midi);
    const Wavetable table(amps, count, hz * std::exp2(v.detuneCents / 1200.0f), sr);
    const std::size_t start = SecondsToSamples(n.start, sr);
    const std::size_t held = SecondsToSamples(n.length, sr);
    const std::size_t total = held + SecondsToSamples(v.release, sr);
    float* dst = Reserve(out, start, total);
    Adsr env(sr, v.attack, v.decay, v.sustain, v.release);
    Noise noise(NoteSeed(n));
    // Two oscillators a few cents apart make the chorus of a pad or a section.
    const bool chorus = v.detuneCents > 0.0f;
    std::array<std::uint32_t, 2> phase{noise.NextBits(), noise.NextBits()};
    std::array<float, 2> hzOf{hz * std::exp2(-0.5f * v.detuneCents / 1200.0f),
                              hz * std::exp2(0.5f * v.detuneCents / 1200.0f)};
    Svf breathFilter;
    breathFilter.SetCutoff(hz * 2.0f, 3.0f, sr);
    // Pitch movement changes slowly: worked out once per block of samples.
    constexpr std::size_t kBlock = 16;
    const float blockRate = sr / static_cast<float>(kBlock);
    Oscillator vibrato;
    vibrato.SetFrequency(5.0f, blockRate);
    // The vibrato swells in over half a second, so a note starts steady.
    const float vibratoOnset = 1.0f / (0.5f * blockRate);
    const float scoopCoef = DecayCoefficient(0.12f, blockRate);
    const bool bends = v.vibratoDepth > 0.0f || v.scoop > 0.0f;
    float scoop = v.scoop;
    float vibratoAmount = 0.0f;
    const float amp = gain * n.velocity * (chorus ? 0.5f : 1.0f);
    std::array<std::uint32_t, 2> inc{Wavetable::Increment(hzOf[0], sr),
                                     Wavetable::Increment(hzOf[1], sr)};
    for (std::size_t b = 0; b < total; b += kBlock) {
        if (bends) {
            vibratoAmount = std::min(1.0f, vibratoAmount + vibratoOnset);
            // The scoop pulls the pitch down and fades to 1 percent in 0.12 s. At 0.6 the first
            // block has semis = -0.6 and a bend of 0.9653, against 0.9659 exactly.
            const float semis = v.vibratoDepth * vibratoAmount * vibrato.SineNext() - scoop;
            const float bend = 1.0f + 0.05776f * semis;  // 2^(s/12) near s = 0
            scoop *= scoopCoef;
            inc = {Wavetable::Increment(hzOf[0] * bend, sr),
                   Wavetable::Increment(hzOf[1] * bend, sr)};
        }
        const std::size_t end = std::min(total, b + kBlock);
        for (std::size_t i = b; i < end; ++i) {
            // Reached once per note. With held at 0 the envelope is released before it has risen
            // and the note is silent.
            if (i == held) env.NoteOff();
            float s = table.At(phase[0]);
            phase[0] += inc[0];
            if (chorus) {
                s += table.At(phase[1]);
                phase[1] += inc[1];
            }
            if (v.breath > 0.0f) s += v.breath * breathFilter.Band(noise.Next());
            dst[i] += s * env.Next() * amp;
        }
    }
}

void Bell(Samples& out, float sr, const Note& n, float gain, bool glass) {
    const float hz = MidiToHz(n.midi);
    const std::size_t start = SecondsToSamples(n.start, sr);
    // There is no release: the length itself is the ring, at least 0.2 s.
    const float ring = static_cast<float>(std::max(0.2, n.length));
    const std::size_t total = SecondsToSamples(ring, sr);
    float* dst = Reserve(out, start, total);
    const std::array<float, 5> bell{1.0f, 2.0f, 2.76f, 5.4f, 8.93f};
    const std::array<float, 5> crystal{1.0f, 2.32f, 4.25f, 6.63f, 9.38f};
    const std::array<float, 5> amps{1.0f, 0.45f, 0.35f * (0.5f + n.tone), 0.2f * n.tone, 0.1f};
    const std::array<float, 5> decays{1.0f, 0.7f, 0.5f, 0.25f, 0.15f};
    for (std::size_t p = 0; p < bell.size(); ++p) {
        const float f = hz * (glass ? crystal[p] : bell[p]);
        if (f > 0.45f * sr) break;
        Oscillator osc, beat;
        osc.SetFrequency(f, sr);
        beat.SetFrequency(f * 1.003f + 0.7f, sr);  // slow beating: the shimmer
        const std::size_t len = std::min(total, SecondsToSamples(ring * decays[p], sr));
        const float coef = DecayCoefficient(ring * decays[p], sr);
        float env = amps[p] * gain * n.velocity * 0.5f;
        for (std::size_t i = 0; i < len; ++i) {
            const float attack = i < 20 ? static_cast<float>(i) / 20.0f : 1.0f;
            dst[i] += (osc.SineNext() + beat.SineNext()) * env * attack;
            env *= coef;
        }
    }
}

}  // namespace

void RenderNote(Samples& out, float sr, const Note& n, Voice voice, float gain) {
    switch (voice) {
        case Voice::Harp:
            Pluck(out, sr, n, gain, 2.4f, 1.2f);
            return;
        case Voice::Mandolin:
            Pluck(out, sr, n, gain, 0.8f, 0.08f);
            return;
        case Voice::Marimba:
            Marimba(out, sr, n, gain);
            return;
        case Voice::EPiano:
            EPiano(out, sr, n, gain);
            return;
        case Voice::Bell:
            Bell(out, sr, n, gain, false);
            return;
        case Voice::Glass:
            Bell(out, sr, n, gain, true);
            return;
        // The rest share PlayTable and are sorted out below; a voice matched nowhere ends up as
        // the flute.
        default:
            break;
    }
    if (voice == Voice::Pad || voice == Voice::Strings || voice == Voice::Brass) {
        const float bright = voice == Voice::Pad ? 0.25f * n.tone : 0.3f + 0.5f * n.tone;
        const auto amps = SoftSawSpectrum(bright);
        TableVoice v{};
        if (voice == Voice::Pad) v = {0.8f, 2.0f, 0.8f, 1.6f, 7.0f, 0.0f, 0.0f, 0.0f};
        if (voice == Voice::Strings) v = {0.45f, 1.5f, 0.85f, 0.9f, 5.0f, 0.12f, 0.0f, 0.0f};
        if (voice == Voice::Brass) v = {0.06f, 0.8f, 0.7f, 0.35f, 3.0f, 0.05f, 0.6f, 0.0f};
        PlayTable(out, sr, n, gain, amps.data(), amps.size(), v);
        return;
    }
    if (voice == Voice::Bass) {
        const std::array<float, 4> amps{1.0f, 0.25f * (0.5f + n.tone), 0.08f, 0.03f};
        PlayTable(out, sr, n, gain, amps.data(), amps.size(),
                  {0.01f, 1.2f, 0.55f, 0.18f, 0.0f, 0.0f, 0.0f, 0.0f});
        return;
    }
    // Flute.
    const std::array<float, 3> amps{1.0f, 0.12f + 0.15f * n.tone, 0.04f};
    PlayTable(out, sr, n, gain, amps.data(), amps.size(),
              {0.09f, 1.0f, 0.85f, 0.22f, 0.0f, 0.18f, 0.15f, 0.35f});
}

void RenderNotes(Samples& out, float sampleRate, const std::vector<Note>& notes, Voice voice,
                 float gain) {
    // Notes are added into the buffer, so they may overlap and need not be sorted by start.
    for (const Note& n : notes) RenderNote(out, sampleRate, n, voice, gain);
}

}  // namespace zt::game::synth
