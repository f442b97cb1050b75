#pragma once
// Small per-sample building blocks of the synthesizer. Everything is float,
// deterministic (seeded noise, no clock) and cheap: the whole sound set is
// rendered at start-up, so a sine is a table read, not a libm call.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zt::game::synth {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

// Phase in cycles [0, 1) to sine, by a 2048-point table with linear interpolation
// (error below 1e-6, far under 16-bit resolution).
extern const std::array<float, 2049> kSineTable;  // last entry repeats the first
inline float Sine(float phase) {
    constexpr float kSize = 2048.0f;
    const float x = phase * kSize;
    const auto i = static_cast<std::size_t>(x);
    const float frac = x - static_cast<float>(i);
    const float a = kSineTable[i & 2047u];
    const float b = kSineTable[(i & 2047u) + 1u];
    return a + (b - a) * frac;
}

// Wraps any phase (also negative) into [0, 1).
inline float Wrap(float phase) {
    return phase - std::floor(phase);
}

inline float MidiToHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

// xorshift32: the same stream for the same seed on every platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9e3779b9u) : state_(seed != 0 ? seed : 1u) {}
    std::uint32_t NextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    float Next() {
        return static_cast<float>(static_cast<std::int32_t>(NextBits())) * (1.0f / 2147483648.0f);
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint32_t state_;
};

// Correction that removes the step of a naive saw or square at a phase wrap.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// A phase accumulator with the classic shapes; band-limited saw and square.
class Oscillator {
public:
    void SetFrequency(float hz, float sampleRate) { step_ = hz / sampleRate; }
    void SetPhase(float phase) { phase_ = Wrap(phase); }
    float Phase() const { return phase_; }
    float Step() const { return step_; }
    void Advance() {
        phase_ += step_;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
    }
    float SineNext() {
        const float v = Sine(phase_);
        Advance();
        return v;
    }
    float TriangleNext() {
        const float v = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
        Advance();
        return v;
    }
    float SawNext() {
        const float v = 2.0f * phase_ - 1.0f - PolyBlep(phase_, step_);
        Advance();
        return v;
    }
    float SquareNext() {
        float half = phase_ + 0.5f;
        if (half >= 1.0f) half -= 1.0f;
        const float v =
            (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, step_) - PolyBlep(half, step_);
        Advance();
        return v;
    }

private:
    float phase_ = 0.0f;
    float step_ = 0.0f;
};

// Attack (linear), decay and release (exponential). Times in seconds; decay and
// release reach about -40 dB in the given time.
class Adsr {
public:
    Adsr(float sampleRate, float attack, float decay, float sustain, float release);
    void NoteOff() { stage_ = stage_ == Stage::Off ? Stage::Off : Stage::Release; }
    float Next() {
        switch (stage_) {
            case Stage::Attack:
                level_ += attackStep_;
                if (level_ >= 1.0f) {
                    level_ = 1.0f;
                    stage_ = Stage::Decay;
                }
                break;
            case Stage::Decay:
                level_ = sustain_ + (level_ - sustain_) * decayCoef_;
                break;
            case Stage::Release:
                level_ *= releaseCoef_;
                if (level_ < 1e-4f) {
                    level_ = 0.0f;
                    stage_ = Stage::Off;
                }
                break;
            case Stage::Off:
                break;
        }
        return level_;
    }
    bool Done() const { return stage_ == Stage::Off; }

private:
    enum class Stage { Attack, Decay, Release, Off };
    Stage stage_ = Stage::Attack;
    float level_ = 0.0f;
    float attackStep_;
    float decayCoef_;
    float releaseCoef_;
    float sustain_;
};

// Multiplier per sample for an exponential fall to -40 dB in `seconds`.
float DecayCoefficient(float seconds, float sampleRate);

// One-pole low-pass; High() gives the complementary high-pass of the same input.
class OnePole {
public:
    void SetCutoff(float hz, float sampleRate) { a_ = 1.0f - std::exp(-kTwoPi * hz / sampleRate); }
    float Low(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    float High(float x) { return x - Low(x); }

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

// State-variable filter (trapezoidal): stable under fast cutoff sweeps.
class Svf {
public:
    void SetCutoff(float hz, float q, float sampleRate);
    void Process(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        low_ = v2;
        band_ = v1;
        high_ = x - k_ * v1 - v2;
    }
    float Low(float x) {
        Process(x);
        return low_;
    }
    float Band(float x) {
        Process(x);
        return band_;
    }
    float High(float x) {
        Process(x);
        return high_;
    }

private:
    float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    float ic1_ = 0, ic2_ = 0;
    float low_ = 0, band_ = 0, high_ = 0;
};

}  // namespace zt::game::synth
