/*
 * Turns 16-bit clips into numbers that tests can hold against limits. The functions only read the
 * clip and keep no state, so they can be called in any order. RmsOf serves both the seam and the
 * centroid measurement, and the track from CentroidTrack is the kind of input that Slope and the
 * two thirds helpers take. Input too short to measure mostly yields a neutral result, such as a
 * level change of 1, a pitch of 0 or an empty track, instead of an error.
 */
#pragma once
// Measurements of rendered clips: level, loop seam, pitch and brightness.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "engine/platform/AudioDevice.hpp"

namespace zt::game::test {

struct ClipStats {
    double peakDb = -120.0;
    double rmsDb = -120.0;
    double clippedFraction = 0.0;  // samples at or within 1% of full scale
};

// Full scale, 1.0, gives 0 dB and 0.5 gives about -6 dB. Zero has no logarithm, so silence gets
// the same -120 that an empty clip keeps.
inline double ToDb(double linear) {
    return linear > 0.0 ? 20.0 * std::log10(linear) : -120.0;
}

inline ClipStats Measure(const engine::AudioClip& clip) {
    ClipStats s;
    if (clip.samples.empty()) return s;
    double peak = 0.0, sum = 0.0;
    std::size_t clipped = 0;
    for (const std::int16_t v : clip.samples) {
        // Widening to double before abs lets -32768 become exactly 1.0, although +32768 does not
        // fit in 16 bits.
        const double x = std::abs(static_cast<double>(v)) / 32768.0;
        peak = std::max(peak, x);
        sum += x * x;
        if (x >= 0.99) ++clipped;
    }
    const auto n = static_cast<double>(clip.samples.size());
    s.peakDb = ToDb(peak);
    s.rmsDb = ToDb(std::sqrt(sum / n));
    s.clippedFraction = static_cast<double>(clipped) / n;
    return s;
}

struct Seam {
    double jump = 0.0;         // |first - last| in sample units
    double typicalStep = 0.0;  // RMS of the steps between neighbours
    // Level ratio (>= 1) of the 50 ms after the join to the 50 ms before it, and
    // the largest such ratio between neighbouring 50 ms windows inside the clip.
    double levelChange = 1.0;
    double largestInnerChange = 1.0;
};

// Ratio of the louder to the quieter level, the same whichever comes first. Both are raised to at
// least one sample unit, so silence never divides by zero: 0 against 0 gives 1, and 0 against 50
// gives 50.
inline double Change(double a, double b) {
    const double lo = std::max(std::min(a, b), 1.0), hi = std::max(std::max(a, b), 1.0);
    return hi / lo;
}

// The range is half open, and an empty one gives 0. The caller must keep to within the vector, as
// nothing is checked here.
inline double RmsOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

inline Seam MeasureSeam(const engine::AudioClip& clip) {
    Seam seam;
    const auto& s = clip.samples;
    if (s.size() < 2) return seam;
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double d = static_cast<double>(s[i]) - s[i - 1];
        sum += d * d;
    }
    seam.typicalStep = std::sqrt(sum / static_cast<double>(s.size() - 1));
    seam.jump = std::abs(static_cast<double>(s.front()) - s.back());
    // A twentieth of the sample rate is 50 ms, 1102 samples at 22050 Hz. A clip shorter than two
    // windows uses half its length, so the two ends never overlap.
    const auto window = std::min(s.size() / 2, static_cast<std::size_t>(clip.sampleRate / 20));
    seam.levelChange = Change(RmsOf(s, 0, window), RmsOf(s, s.size() - window, s.size()));
    // Every 10 ms, so joins that fall on a beat inside the loop are seen too.
    for (std::size_t at = window; at + window <= s.size(); at += window / 5) {
        seam.largestInnerChange = std::max(
            seam.largestInnerChange, Change(RmsOf(s, at - window, at), RmsOf(s, at, at + window)));
    }
    return seam;
}

// Fundamental by normalized autocorrelation over [t0, t1) seconds; the shortest
// lag that nearly matches the best one wins, so octave errors go the safe way.
inline double EstimatePitch(const engine::AudioClip& clip, double t0, double t1, double minHz,
                            double maxHz) {
    const double sr = clip.sampleRate;
    const auto from = static_cast<std::size_t>(t0 * sr);
    const auto to = std::min(clip.samples.size(), static_cast<std::size_t>(t1 * sr));
    const auto minLag = static_cast<std::size_t>(sr / maxHz);
    const auto maxLag = static_cast<std::size_t>(sr / minHz);
    // Each sample is paired with one up to maxLag later, so a range no longer than that gives 0,
    // meaning no pitch. At 22050 Hz, a band of 200 to 2000 Hz means lags 110 down to 11.
    if (to <= from + maxLag) return 0.0;
    std::vector<double> r(maxLag + 2, 0.0);
    // The same number of pairs is used for every lag, which keeps the scores comparable. The
    // farthest sample read, at lag maxLag + 1, is the one at to - 1.
    const std::size_t n = to - from - maxLag - 1;
    for (std::size_t lag = minLag; lag <= maxLag + 1; ++lag) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = clip.samples[from + i];
            const double y = clip.samples[from + i + lag];
            xy += x * y;
            xx += x * x;
            yy += y * y;
        }
        r[lag] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
    }
    double best = 0.0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r[lag]);
    // The loop begins one past minLag because a peak is judged against both neighbours. A 500 Hz
    // tone at 22050 Hz repeats after 44.1 samples and matches again near 88; taking the first
    // strong peak avoids reporting 250 Hz.
    for (std::size_t lag = minLag + 1; lag <= maxLag; ++lag) {
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            // A parabola through the three points places the peak between whole lags. At lag 42
            // with 0.95, 0.99 and 0.97 the shift is 0.167, so the result is 522.9 Hz at 22050,
            // where the bare lag would give 525.
            const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            const double denom = a - 2 * b + c;
            const double shift = denom != 0.0 ? 0.5 * (a - c) / denom : 0.0;
            return sr / (static_cast<double>(lag) + shift);
        }
    }
    return 0.0;
}

// Spectral centroid (Hz) of every 512-sample frame that carries sound.
inline std::vector<double> CentroidTrack(const engine::AudioClip& clip) {
    constexpr std::size_t kFrame = 512, kHop = 256;
    const auto& s = clip.samples;
    std::vector<double> rms, centroid;
    for (std::size_t at = 0; at + kFrame <= s.size(); at += kHop) {
        rms.push_back(RmsOf(s, at, at + kFrame));
        double weighted = 0.0, total = 0.0;
        // Bin 0 is skipped, since a constant offset says nothing about brightness. Bin k lies at k
        // * sampleRate / 512, about 43 Hz apart at 22050.
        for (std::size_t k = 1; k < kFrame / 2; ++k) {
            double re = 0.0, im = 0.0;
            for (std::size_t i = 0; i < kFrame; ++i) {
                // The Hann window fades each frame to zero at its edges, so that cutting the frame
                // out of the clip smears less energy into other bins.
                const double w =
                    0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kFrame);
                const double angle = 2 * std::numbers::pi * static_cast<double>(k * i) / kFrame;
                re += w * s[at + i] * std::cos(angle);
                im -= w * s[at + i] * std::sin(angle);
            }
            const double mag = std::sqrt(re * re + im * im);
            weighted += mag * static_cast<double>(k) * clip.sampleRate / kFrame;
            total += mag;
        }
        centroid.push_back(total > 0 ? weighted / total : 0.0);
    }
    const double loudest = rms.empty() ? 0.0 : *std::max_element(rms.begin(), rms.end());
    std::vector<double> track;
    for (std::size_t i = 0; i < rms.size(); ++i) {
        // Frames at or below a tenth of the loudest RMS, 20 dB down, are dropped, because the
        // centroid of a faint tail would distort the trend.
        if (rms[i] > 0.1 * loudest) track.push_back(centroid[i]);
    }
    return track;
}

// Least-squares slope of values over their index.
inline double Slope(const std::vector<double>& v) {
    const double n = static_cast<double>(v.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double x = static_cast<double>(i);
        sx += x;
        sy += v[i];
        sxx += x * x;
        sxy += x * v[i];
    }
    // This is zero for fewer than two values, where no slope exists. For 1, 3, 5 it is 3 * 5 - 3 *
    // 3 = 6, and the slope is (3 * 13 - 3 * 9) / 6 = 2.
    const double d = n * sxx - sx * sx;
    return d != 0 ? (n * sxy - sx * sy) / d : 0.0;
}

inline double MeanOf(const std::vector<double>& v, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += v[i];
    return to > from ? sum / static_cast<double>(to - from) : 0.0;
}
// The third is rounded down here and in MeanOfLastThird: of 8 values each takes 2 and the middle 4
// go unused. Fewer than 3 values give 0.
inline double MeanOfFirstThird(const std::vector<double>& v) {
    return MeanOf(v, 0, v.size() / 3);
}
inline double MeanOfLastThird(const std::vector<double>& v) {
    return MeanOf(v, v.size() - v.size() / 3, v.size());
}

}  // namespace zt::game::test
