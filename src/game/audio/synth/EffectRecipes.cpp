// The sound effects: short (under a second and a half), soft-edged, each built
// from a few tones, noise sweeps and voiced notes.

#include <array>
#include <cmath>

#include "game/audio/synth/Dsp.hpp"
#include "game/audio/synth/RecipeKit.hpp"
#include "game/audio/synth/Reverb.hpp"

namespace zt::game::synth {
namespace {

constexpr float kRate = static_cast<float>(kEffectRate);
constexpr double kMaxSeconds = 1.45;

enum class Wave { Sine, Triangle, SoftSquare };

class Shot {
public:
    Samples& Mix() { return mix_; }

    void Add(const std::vector<Note>& notes, Voice voice, float gain) {
        RenderNotes(mix_, kRate, notes, voice, gain);
    }
    void Note1(double start, double length, float midi, Voice voice, float gain,
               float tone = 0.5f) {
        Add({{start, length, midi, 0.8f, tone}}, voice, gain);
    }

    // A tone gliding exponentially from f0 to f1, with a linear attack and release.
    void Tone(double start, double seconds, float f0, float f1, Wave wave, float attack,
              float release, float gain, float vibrato = 0.0f) {
        const std::size_t at = SecondsToSamples(start, kRate);
        const std::size_t len = SecondsToSamples(seconds, kRate);
        Grow(at + len);
        const float ratio = f1 / f0;
        const std::size_t attackLen = std::max<std::size_t>(1, SecondsToSamples(attack, kRate));
        const std::size_t releaseLen = std::max<std::size_t>(1, SecondsToSamples(release, kRate));
        Oscillator lfo;
        lfo.SetFrequency(6.0f, kRate);
        OnePole soften;
        soften.SetCutoff(f0 * 3.0f, kRate);
        float phase = 0.0f;
        for (std::size_t i = 0; i < len; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(len);
            const float hz = f0 * std::pow(ratio, t) * (1.0f + vibrato * lfo.SineNext());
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
        const std::size_t at = SecondsToSamples(start, kRate);
        const std::size_t len = SecondsToSamples(seconds, kRate);
        Grow(at + len);
        Noise noise(seed);
        Svf f;
        const float ratio = c1 / c0;
        for (std::size_t i = 0; i < len; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(len);
            if (i % 16 == 0) f.SetCutoff(c0 * std::pow(ratio, t), q, kRate);
            const float x = noise.Next();
            const float y = lowPass ? f.Low(x) : f.Band(x);
            float env = t < peakAt ? t / peakAt : (1.0f - t) / (1.0f - peakAt);
            env = env * env * (3.0f - 2.0f * env);
            mix_[at + i] += y * env * gain;
        }
    }

    // Tiny sparks: short bright noise bursts, thinning out over time.
    void Crackle(double start, double seconds, float perSecond, float gain, std::uint32_t seed) {
        Noise noise(seed);
        const std::size_t at = SecondsToSamples(start, kRate);
        const std::size_t len = SecondsToSamples(seconds, kRate);
        const std::size_t burst = SecondsToSamples(0.012, kRate);
        Grow(at + len + burst);
        const float chance = perSecond / kRate;
        for (std::size_t i = 0; i < len; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(len);
            if (noise.Unit() >= chance * (1.0f - t)) continue;
            const float level = gain * noise.Range(0.3f, 1.0f) * (1.0f - 0.6f * t);
            OnePole hp;
            hp.SetCutoff(noise.Range(1500.0f, 5000.0f), kRate);
            float env = 1.0f;
            for (std::size_t k = 0; k < burst; ++k) {
                mix_[at + i + k] += hp.High(noise.Next()) * env * level;
                env *= 0.8f;
            }
        }
    }

    Rendered Finish(float reverbWet, float room, float peak) {
        const std::size_t maxLen = SecondsToSamples(kMaxSeconds, kRate);
        if (reverbWet > 0.0f) {
            Reverb reverb(kRate, room, 0.5f);
            mix_.resize(std::min(maxLen, mix_.size() + reverb.TailSamples()), 0.0f);
            Process(mix_, [&](float x) { return x + reverbWet * reverb.Process(x); });
        }
        // Drop the end of the tail that nobody hears (below -46 dB of the peak).
        const float floor = Peak(mix_) * 0.005f;
        std::size_t end = mix_.size();
        while (end > 0 && std::fabs(mix_[end - 1]) < floor) --end;
        mix_.resize(std::min(mix_.size(), end + SecondsToSamples(0.01, kRate)));
        const bool cut = mix_.size() > maxLen;
        if (cut) mix_.resize(maxLen);
        FadeOut(mix_, SecondsToSamples(cut ? 0.25 : 0.01, kRate));
        Normalize(mix_, peak);
        SoftClip(mix_);
        return {kEffectRate, std::move(mix_)};
    }

private:
    void Grow(std::size_t size) {
        if (mix_.size() < size) mix_.resize(size, 0.0f);
    }
    Samples mix_;
};

// Ascending notes, `gap` seconds apart.
std::vector<Note> Run(std::initializer_list<float> midis, double gap, double ring, float tone,
                      double start = 0.0) {
    std::vector<Note> notes;
    double t = start;
    for (const float m : midis) {
        notes.push_back({t, ring, m, 0.8f, tone});
        t += gap;
    }
    return notes;
}

Rendered TapGeneric() {
    Shot s;
    s.Tone(0.0, 0.045, 1500.0f, 950.0f, Wave::Sine, 0.001f, 0.04f, 0.8f);
    s.NoiseSweep(0.0, 0.012, 2500.0f, 2000.0f, 1.0f, 0.1f, 0.4f, 200);
    return s.Finish(0.0f, 0.0f, 0.45f);
}

Rendered TileSelected(float midi) {
    Shot s;
    s.Note1(0.0, 0.5, midi, Voice::Marimba, 0.8f, 0.6f);
    s.Tone(0.0, 0.25, MidiToHz(midi), MidiToHz(midi), Wave::Sine, 0.002f, 0.2f, 0.25f);
    return s.Finish(0.12f, 0.3f, kEffectPeak);
}
Rendered Tile01() {
    return TileSelected(72.0f);
}
Rendered Tile02() {
    return TileSelected(74.0f);
}
Rendered Tile03() {
    return TileSelected(76.0f);
}
Rendered Tile04() {
    return TileSelected(79.0f);
}
Rendered Tile05() {
    return TileSelected(81.0f);
}
Rendered Tile06() {
    return TileSelected(84.0f);
}

Rendered RegionUnlocked() {
    Shot s;
    s.Add(Run({72.0f, 76.0f, 79.0f, 84.0f}, 0.09, 1.0, 0.6f), Voice::Bell, 0.5f);
    s.Note1(0.36, 0.9, 96.0f, Voice::Glass, 0.25f);
    return s.Finish(0.3f, 0.5f, kEffectPeak);
}

Rendered AlbumCategoryChange() {
    Shot s;
    s.NoiseSweep(0.0, 0.2, 900.0f, 3500.0f, 1.2f, 0.4f, 0.7f, 202);
    s.Note1(0.1, 0.3, 79.0f, Voice::Marimba, 0.4f, 0.4f);
    return s.Finish(0.1f, 0.3f, 0.6f);
}

Rendered ZoomIn() {
    Shot s;
    s.NoiseSweep(0.0, 0.7, 300.0f, 3500.0f, 1.6f, 0.7f, 1.0f, 203);
    return s.Finish(0.0f, 0.0f, 0.6f);
}

Rendered ZoomOut() {
    Shot s;
    s.NoiseSweep(0.0, 0.7, 3500.0f, 300.0f, 1.6f, 0.3f, 1.0f, 204);
    return s.Finish(0.0f, 0.0f, 0.6f);
}

Rendered DialogueShow() {
    Shot s;
    s.Tone(0.0, 0.09, 480.0f, 950.0f, Wave::Sine, 0.005f, 0.06f, 0.7f);
    s.Note1(0.04, 0.3, 81.0f, Voice::Marimba, 0.35f, 0.3f);
    return s.Finish(0.08f, 0.3f, 0.55f);
}

Rendered Fireworks() {
    Shot s;
    s.NoiseSweep(0.0, 0.45, 260.0f, 90.0f, 0.7f, 0.05f, 1.4f, 211, true);
    s.Tone(0.0, 0.35, 90.0f, 45.0f, Wave::Sine, 0.003f, 0.3f, 0.6f);
    s.Crackle(0.12, 1.1, 90.0f, 0.5f, 2110);
    return s.Finish(0.25f, 0.7f, kEffectPeak);
}

Rendered PathMove() {
    Shot s;
    s.Tone(0.0, 0.12, 620.0f, 780.0f, Wave::Triangle, 0.005f, 0.09f, 0.5f);
    s.NoiseSweep(0.0, 0.1, 1800.0f, 3500.0f, 1.0f, 0.3f, 0.25f, 212, true);
    return s.Finish(0.0f, 0.0f, 0.45f);
}

Rendered PathCompleted() {
    Shot s;
    s.Add(Run({79.0f, 83.0f, 86.0f, 91.0f}, 0.08, 0.9, 0.6f), Voice::Bell, 0.5f);
    s.Note1(0.32, 0.8, 98.0f, Voice::Glass, 0.2f);
    return s.Finish(0.28f, 0.5f, kEffectPeak);
}

Rendered BoostActivated() {
    Shot s;
    s.Tone(0.0, 0.45, 300.0f, 1200.0f, Wave::SoftSquare, 0.02f, 0.15f, 0.45f, 0.01f);
    s.Tone(0.0, 0.45, 450.0f, 1800.0f, Wave::Sine, 0.02f, 0.15f, 0.25f);
    s.Add(Run({96.0f, 100.0f}, 0.1, 0.6, 0.5f, 0.3), Voice::Glass, 0.25f);
    return s.Finish(0.2f, 0.4f, kEffectPeak);
}

Rendered PillAppear() {
    Shot s;
    s.Tone(0.0, 0.08, 400.0f, 1000.0f, Wave::Sine, 0.003f, 0.05f, 0.5f);
    s.Add(Run({88.0f, 93.0f}, 0.07, 0.35, 0.5f), Voice::Marimba, 0.6f);
    return s.Finish(0.15f, 0.3f, 0.6f);
}

Rendered PillPopup() {
    Shot s;
    s.NoiseSweep(0.0, 0.25, 400.0f, 2500.0f, 1.0f, 0.6f, 0.6f, 216);
    s.Tone(0.12, 0.14, 300.0f, 620.0f, Wave::Sine, 0.004f, 0.1f, 0.6f);
    return s.Finish(0.1f, 0.3f, 0.6f);
}

Rendered IntroStairs() {
    Shot s;
    for (int k = 0; k < 4; ++k) {
        const double t = 0.3 * k;
        const float g = 1.0f - 0.15f * static_cast<float>(k);
        s.NoiseSweep(t, 0.09, 600.0f, 180.0f, 0.8f, 0.08f, 0.9f * g,
                     static_cast<std::uint32_t>(2170 + k), true);
        s.Tone(t, 0.08, 120.0f, 70.0f, Wave::Sine, 0.002f, 0.06f, 0.5f * g);
    }
    return s.Finish(0.35f, 0.75f, 0.6f);
}

Rendered TimeBarStart() {
    Shot s;
    s.Tone(0.0, 0.32, 440.0f, 880.0f, Wave::Triangle, 0.03f, 0.12f, 0.5f);
    s.Tone(0.0, 0.32, 880.0f, 1760.0f, Wave::Sine, 0.03f, 0.12f, 0.15f);
    return s.Finish(0.1f, 0.3f, 0.6f);
}

Rendered TimeCountdown() {
    Shot s;
    s.Tone(0.0, 0.05, 1900.0f, 1750.0f, Wave::Sine, 0.001f, 0.045f, 0.8f);
    s.Tone(0.0, 0.02, 3800.0f, 3600.0f, Wave::Sine, 0.001f, 0.018f, 0.25f);
    return s.Finish(0.0f, 0.0f, 0.5f);
}

Rendered TapReplay() {
    Shot s;
    s.Tone(0.0, 0.08, 800.0f, 500.0f, Wave::Sine, 0.002f, 0.05f, 0.6f);
    s.Tone(0.1, 0.13, 500.0f, 1000.0f, Wave::Sine, 0.004f, 0.08f, 0.6f);
    return s.Finish(0.08f, 0.3f, 0.5f);
}

Rendered GameOver() {
    Shot s;
    s.Add({{0.0, 0.28, 76.0f, 0.7f, 0.35f},
           {0.26, 0.28, 74.0f, 0.65f, 0.35f},
           {0.52, 0.28, 72.0f, 0.6f, 0.35f},
           {0.78, 0.6, 69.0f, 0.6f, 0.35f}},
          Voice::EPiano, 0.55f);
    s.Add(Block({57, 60, 64}, 0.7, 0.5, {0.4f, 0.2f}), Voice::Pad, 0.3f);
    return s.Finish(0.25f, 0.6f, 0.6f);
}

Rendered QuizOpen() {
    Shot s;
    s.NoiseSweep(0.0, 0.4, 1000.0f, 6000.0f, 2.0f, 0.7f, 0.25f, 222);
    s.Add(Run({79.0f, 84.0f}, 0.1, 0.7, 0.5f, 0.1), Voice::Bell, 0.5f);
    return s.Finish(0.25f, 0.5f, 0.6f);
}

Rendered QuizCorrect() {
    Shot s;
    // The first note steps aside for the second, so the rise is what one hears.
    s.Add({{0.0, 0.25, 76.0f, 0.8f, 0.8f}, {0.12, 0.8, 81.0f, 0.8f, 0.8f}}, Voice::Bell, 0.55f);
    s.Add(Run({76.0f, 81.0f}, 0.12, 0.3, 0.7f), Voice::Marimba, 0.35f);
    return s.Finish(0.2f, 0.4f, kEffectPeak);
}

Rendered QuizWrong() {
    Shot s;
    s.Tone(0.0, 0.45, 180.0f, 110.0f, Wave::SoftSquare, 0.01f, 0.15f, 0.5f, 0.01f);
    s.Tone(0.0, 0.45, 184.0f, 112.0f, Wave::SoftSquare, 0.01f, 0.15f, 0.4f);
    return s.Finish(0.05f, 0.3f, 0.55f);
}

Rendered QuizWin() {
    Shot s;
    s.Add(Run({72.0f, 76.0f, 79.0f, 84.0f, 88.0f}, 0.07, 0.5, 0.6f), Voice::EPiano, 0.35f);
    s.Add(Block({72, 76, 79, 84}, 0.38, 1.0, {0.6f, 0.6f}), Voice::Bell, 0.3f);
    s.Note1(0.45, 0.8, 100.0f, Voice::Glass, 0.15f);
    return s.Finish(0.3f, 0.5f, kEffectPeak);
}

Rendered Star(float midi) {
    Shot s;
    s.Add(Run({midi, midi + 4.0f, midi + 7.0f}, 0.05, 0.4, 0.5f), Voice::Glass, 0.3f);
    s.Note1(0.15, 0.9, midi + 12.0f, Voice::Glass, 0.35f);
    s.NoiseSweep(0.05, 0.5, 4000.0f, 8000.0f, 3.0f, 0.2f, 0.2f,
                 static_cast<std::uint32_t>(midi * 10.0f));
    return s.Finish(0.25f, 0.5f, kEffectPeak);
}
Rendered Star01() {
    return Star(79.0f);
}
Rendered Star02() {
    return Star(83.0f);
}
Rendered Star03() {
    return Star(86.0f);
}

Rendered LevelUnlocked() {
    Shot s;
    s.Tone(0.0, 0.025, 1300.0f, 1100.0f, Wave::Sine, 0.001f, 0.02f, 0.5f);
    s.Add(Run({79.0f, 86.0f}, 0.1, 0.7, 0.5f, 0.08), Voice::Bell, 0.5f);
    return s.Finish(0.25f, 0.5f, kEffectPeak);
}

Rendered GuardiansFloating() {
    Shot s;
    s.Add(Block({62, 65, 69, 76}, 0.0, 1.0, {0.5f, 0.3f}), Voice::Pad, 0.35f);
    s.Add(Run({86.0f, 89.0f, 93.0f, 89.0f, 86.0f}, 0.16, 0.6, 0.4f, 0.2), Voice::Glass, 0.18f);
    s.NoiseSweep(0.0, 1.3, 1500.0f, 4000.0f, 1.0f, 0.5f, 0.1f, 230, true);
    return s.Finish(0.35f, 0.8f, 0.6f);
}

Rendered IntroEnding() {
    Shot s;
    s.Add(Block({50, 57, 62, 66, 69}, 0.0, 1.0, {0.6f, 0.5f}), Voice::Strings, 0.35f);
    s.Note1(0.5, 0.9, 86.0f, Voice::Bell, 0.35f);
    return s.Finish(0.35f, 0.8f, 0.65f);
}

Rendered DoorOpens() {
    Shot s;
    s.NoiseSweep(0.0, 1.3, 120.0f, 320.0f, 0.7f, 0.4f, 1.2f, 232, true);
    s.Tone(0.0, 1.2, 72.0f, 55.0f, Wave::Sine, 0.15f, 0.4f, 0.5f);
    s.Tone(0.1, 0.7, 300.0f, 240.0f, Wave::SoftSquare, 0.1f, 0.3f, 0.12f, 0.03f);
    return s.Finish(0.35f, 0.85f, 0.6f);
}

Rendered TorchAnim() {
    Shot s;
    s.NoiseSweep(0.0, 0.65, 400.0f, 1600.0f, 0.8f, 0.3f, 1.0f, 233, true);
    s.Crackle(0.1, 1.0, 40.0f, 0.35f, 2330);
    return s.Finish(0.15f, 0.4f, 0.6f);
}

Rendered OutroEnding() {
    Shot s;
    s.Add(Block({53, 60, 65, 69}, 0.0, 1.0, {0.6f, 0.5f}), Voice::Strings, 0.35f);
    s.Add(Run({77.0f, 81.0f, 84.0f}, 0.15, 0.9, 0.5f, 0.2), Voice::Bell, 0.3f);
    return s.Finish(0.35f, 0.8f, 0.65f);
}

Rendered CameraMovement() {
    Shot s;
    s.NoiseSweep(0.0, 1.3, 250.0f, 1300.0f, 1.0f, 0.5f, 1.0f, 235);
    return s.Finish(0.1f, 0.6f, 0.5f);
}

Rendered SceneTransition() {
    Shot s;
    s.NoiseSweep(0.0, 0.9, 1500.0f, 6000.0f, 1.5f, 0.85f, 0.6f, 236);
    s.Note1(0.8, 0.6, 93.0f, Voice::Glass, 0.3f);
    return s.Finish(0.25f, 0.6f, 0.6f);
}

Rendered CrystalPanelOpens() {
    Shot s;
    s.Add(Run({88.0f, 92.0f, 95.0f, 100.0f}, 0.07, 0.7, 0.6f), Voice::Glass, 0.35f);
    s.NoiseSweep(0.0, 0.5, 2000.0f, 7000.0f, 2.0f, 0.6f, 0.15f, 237);
    return s.Finish(0.3f, 0.5f, kEffectPeak);
}

Rendered CrystalPanelRotation() {
    Shot s;
    s.NoiseSweep(0.0, 0.75, 600.0f, 2400.0f, 6.0f, 0.5f, 0.6f, 238);
    s.Add({{0.05, 0.7, 88.0f, 0.5f, 0.4f}, {0.05, 0.7, 88.15f, 0.5f, 0.4f}}, Voice::Glass, 0.15f);
    return s.Finish(0.2f, 0.5f, 0.6f);
}

Rendered CrystalCatch() {
    Shot s;
    s.Note1(0.0, 1.2, 88.0f, Voice::Glass, 0.45f, 0.6f);
    s.Note1(0.0, 1.0, 76.0f, Voice::Bell, 0.3f, 0.4f);
    s.Add(Run({98.0f, 101.0f, 105.0f}, 0.05, 0.3, 0.5f, 0.05), Voice::Glass, 0.12f);
    return s.Finish(0.3f, 0.6f, kEffectPeak);
}

Rendered PillToAlbum() {
    Shot s;
    s.NoiseSweep(0.0, 0.35, 800.0f, 3000.0f, 1.2f, 0.5f, 0.5f, 240);
    s.Note1(0.36, 0.35, 84.0f, Voice::Marimba, 0.6f);
    s.Note1(0.36, 0.5, 91.0f, Voice::Bell, 0.2f);
    return s.Finish(0.15f, 0.4f, 0.6f);
}

constexpr std::array kEffects{
    Recipe{"tap_generic", TapGeneric},
    Recipe{"region_unlocked", RegionUnlocked},
    Recipe{"album_category_change", AlbumCategoryChange},
    Recipe{"game_camera_zoom_in", ZoomIn},
    Recipe{"game_camera_zoom_out", ZoomOut},
    Recipe{"dialogue_show", DialogueShow},
    Recipe{"tile_selected_01", Tile01},
    Recipe{"tile_selected_02", Tile02},
    Recipe{"tile_selected_03", Tile03},
    Recipe{"tile_selected_04", Tile04},
    Recipe{"tile_selected_05", Tile05},
    Recipe{"fireworks", Fireworks},
    Recipe{"path_move", PathMove},
    Recipe{"path_completed", PathCompleted},
    Recipe{"boost_activated", BoostActivated},
    Recipe{"pill_appear", PillAppear},
    Recipe{"pill_popup", PillPopup},
    Recipe{"intro_stairs", IntroStairs},
    Recipe{"time_bar_start", TimeBarStart},
    Recipe{"time_countdown", TimeCountdown},
    Recipe{"tap_replay", TapReplay},
    Recipe{"game_over", GameOver},
    Recipe{"quiz_open", QuizOpen},
    Recipe{"quiz_answer_correct", QuizCorrect},
    Recipe{"quiz_answer_wrong", QuizWrong},
    Recipe{"quiz_win", QuizWin},
    Recipe{"completed_star_01", Star01},
    Recipe{"completed_star_02", Star02},
    Recipe{"completed_star_03", Star03},
    Recipe{"level_unlocked", LevelUnlocked},
    Recipe{"intro_guardians_floating", GuardiansFloating},
    Recipe{"intro_ending_sequence", IntroEnding},
    Recipe{"intro_door_opens", DoorOpens},
    Recipe{"outro_torch_anim", TorchAnim},
    Recipe{"outro_ending_sequence", OutroEnding},
    Recipe{"intro_outro_camera_movement", CameraMovement},
    Recipe{"intro_outro_scene_transition", SceneTransition},
    Recipe{"crystal_panel_opens", CrystalPanelOpens},
    Recipe{"crystal_panel_rotation", CrystalPanelRotation},
    Recipe{"crystal_catch", CrystalCatch},
    Recipe{"pill_to_album", PillToAlbum},
    Recipe{"tile_selected_06", Tile06},
};

}  // namespace

std::span<const Recipe> EffectRecipes() {
    return kEffects;
}

}  // namespace zt::game::synth
