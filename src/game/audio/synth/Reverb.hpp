#pragma once
// Room and echo: a small Schroeder reverb (parallel damped combs, then all-passes)
// and a feedback delay. Both are mono and allocate only when built.

#include <cstddef>
#include <vector>

namespace zt::game::synth {

class DelayLine {
public:
    explicit DelayLine(std::size_t length) : data_(length > 0 ? length : 1, 0.0f) {}
    float Read() const { return data_[pos_]; }
    void Write(float x) {
        data_[pos_] = x;
        if (++pos_ == data_.size()) pos_ = 0;
    }

private:
    std::vector<float> data_;
    std::size_t pos_ = 0;
};

class Reverb {
public:
    // roomSize 0..1 (tail length), damping 0..1 (darker tail).
    Reverb(float sampleRate, float roomSize, float damping);
    // The wet signal only; the caller mixes it with the dry one.
    float Process(float x) {
        float sum = 0.0f;
        for (std::size_t i = 0; i < kCombs; ++i) {
            Comb& c = combs_[i];
            const float y = c.line.Read();
            c.store = y * (1.0f - damping_) + c.store * damping_;
            c.line.Write(x + c.store * feedback_);
            sum += y;
        }
        float y = sum * 0.25f;
        for (DelayLine& a : allpasses_) {
            const float b = a.Read();
            a.Write(y + b * 0.5f);
            y = b - y * 0.5f;
        }
        return y;
    }
    // Samples after which the tail has fallen below about -60 dB.
    std::size_t TailSamples() const { return tail_; }

private:
    static constexpr std::size_t kCombs = 4;
    struct Comb {
        DelayLine line;
        float store = 0.0f;
    };
    std::vector<Comb> combs_;
    std::vector<DelayLine> allpasses_;
    float feedback_;
    float damping_;
    std::size_t tail_;
};

class FeedbackDelay {
public:
    // Echo after `seconds`, each repeat `feedback` as loud and a little darker.
    FeedbackDelay(float sampleRate, float seconds, float feedback);
    float Process(float x) {
        const float y = line_.Read();
        tone_ += 0.5f * (y - tone_);
        line_.Write(x + tone_ * feedback_);
        return y;
    }

private:
    DelayLine line_;
    float feedback_;
    float tone_ = 0.0f;
};

}  // namespace zt::game::synth
