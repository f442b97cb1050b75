// The music loops: four bars (eight for the waltz) that repeat without a seam.
// Calm by design: soft attacks, no drums, the melody sparse over the harmony.

#include <array>
#include <string>

#include "game/audio/synth/RecipeKit.hpp"

namespace zt::game::synth {
namespace {

using S = ScaleKind;

struct Harmony {
    S scale;
    int root;                  // MIDI of the key's tonic in the middle register
    std::vector<int> degrees;  // one chord per bar (or per `barsPerChord` bars)
    int chordNotes = 3;
};

// Pad chords across every bar, overlapping into the next so they never gap.
void AddPad(LoopBuilder& b, const Grid& g, const Harmony& h, Voice voice, float gain, float tone,
            int octave = -12) {
    for (std::size_t bar = 0; bar < h.degrees.size(); ++bar) {
        const auto chord = Chord(h.scale, h.root + octave, h.degrees[bar], h.chordNotes);
        b.Add(Block(chord, g.BarSeconds() * static_cast<double>(bar), g.BarSeconds() * 1.02,
                    {0.55f, tone}),
              voice, gain);
    }
}

// One pattern of chord indices per bar, over the bar's chord.
void AddArp(LoopBuilder& b, const Grid& g, const Harmony& h, std::string_view steps, Voice voice,
            float gain, const PatternStyle& style, int octave = 0) {
    for (std::size_t bar = 0; bar < h.degrees.size(); ++bar) {
        const auto chord = Chord(h.scale, h.root + octave, h.degrees[bar], h.chordNotes);
        b.Add(Arpeggio(g, steps, chord, g.BarSeconds() * static_cast<double>(bar), style), voice,
              gain);
    }
}

void AddBass(LoopBuilder& b, const Grid& g, const Harmony& h, std::string_view steps, float gain,
             Voice voice = Voice::Bass) {
    AddArp(b, g, h, steps, voice, gain, {0.7f, 0.4f, 0.9f}, -24);
}

// One melody line across all bars ("|" is only for reading).
void AddMelody(LoopBuilder& b, const Grid& g, const Harmony& h, std::string steps, Voice voice,
               float gain, const PatternStyle& style, int octave = 0) {
    for (char& c : steps) {
        if (c == '|') c = ' ';
    }
    b.Add(Melody(g, steps, h.scale, h.root + octave, 0.0, style), voice, gain);
}

// A plucked melody played as tremolo: every note repeated `perBeat` times a beat.
void AddTremolo(LoopBuilder& b, const Grid& g, const std::vector<Note>& melody, int perBeat,
                float gain) {
    std::vector<Note> plucks;
    const double step = g.BeatSeconds() / perBeat;
    for (const Note& n : melody) {
        int k = 0;
        for (double t = n.start; t < n.start + n.length - 0.5 * step; t += step, ++k) {
            const float lift = (k % 2 == 0) ? 0.0f : -0.15f;  // down- and up-strokes
            plucks.push_back({t, step * 0.9, n.midi, n.velocity + lift, n.tone});
        }
    }
    b.Add(plucks, Voice::Mandolin, gain);
}

Rendered MainFirst() {
    const Grid g{96.0f, 4, 2};
    const Harmony h{S::Major, 60, {0, 5, 3, 4}};
    LoopBuilder b(kMusicRate, g.BarSeconds() * 4);
    AddPad(b, g, h, Voice::Pad, 0.35f, 0.3f);
    AddBass(b, g, h, "0 - - - 2 - - -", 0.5f);
    AddArp(b, g, h, "0 1 2 3 2 1 2 1", Voice::EPiano, 0.3f, {0.5f, 0.3f, 1.8f});
    AddMelody(b, g, h, "4 - - - 2 - - - | 2 - - - 0 - 2 - | 3 - - - 5 - 4 - | 1 - - - - - . .",
              Voice::Bell, 0.22f, {0.6f, 0.3f, 1.0f}, 12);
    return b.Finish(0.3f, 0.6f, 0.5f, kMusicPeak);
}

Rendered MainSecond() {
    const Grid g{100.0f, 4, 2};
    const Harmony h{S::Major, 62, {0, 4, 5, 3}};
    LoopBuilder b(kMusicRate, g.BarSeconds() * 4);
    AddPad(b, g, h, Voice::Pad, 0.3f, 0.5f);
    AddBass(b, g, h, "0 - . 0 2 - . 2", 0.45f);
    AddArp(b, g, h, "0 1 2 3 4 3 2 1", Voice::EPiano, 0.28f, {0.5f, 0.5f, 1.6f});
    AddMelody(b, g, h, "4 - 5 - 7 - - - | 8 - 7 - 6 - 4 - | 5 - 7 - 9 - 7 - | 5 - 4 - 3 - . .",
              Voice::Bell, 0.2f, {0.6f, 0.5f, 1.2f}, 12);
    return b.Finish(0.28f, 0.55f, 0.4f, kMusicPeak);
}

Rendered MainLast() {
    const Grid g{96.0f, 4, 2};
    const Harmony h{S::Major, 60, {0, 3, 4, 0}};
    LoopBuilder b(kMusicRate, g.BarSeconds() * 4);
    AddPad(b, g, h, Voice::Strings, 0.3f, 0.5f);
    for (std::size_t bar = 0; bar < h.degrees.size(); ++bar) {
        // Brass chords on beats one and three: the fanfare's floor.
        const auto chord = Chord(h.scale, h.root - 12, h.degrees[bar], 3);
        for (int half = 0; half < 2; ++half) {
            const double t = g.BarSeconds() * static_cast<double>(bar) + half * g.BarSeconds() / 2;
            b.Add(Block(chord, t, g.BeatSeconds() * 1.5, {0.5f, 0.5f}), Voice::Brass, 0.18f);
        }
    }
    AddBass(b, g, h, "0 - 0 . 0 - 2 .", 0.5f);
    AddArp(b, g, h, "0 1 2 3 4 3 2 1", Voice::Harp, 0.3f, {0.5f, 0.6f, 0.9f}, 12);
    AddMelody(b, g, h, "4 - 4 5 7 - - - | 8 - 7 5 5 - - - | 6 - 5 4 4 - 2 - | 7 - - - - - . .",
              Voice::Brass, 0.22f, {0.6f, 0.6f, 0.95f});
    return b.Finish(0.3f, 0.6f, 0.4f, kMusicPeak);
}

Rendered GameArt() {
    const Grid g{90.0f, 4, 4};
    const Harmony h{S::Major, 53, {0, 2, 3, 4}, 4};
    LoopBuilder b(kMusicRate, g.BarSeconds() * 4);
    AddPad(b, g, h, Voice::Pad, 0.22f, 0.2f, 0);
    AddArp(b, g, h, "0 1 2 3 4 5 6 5 4 3 2 1 2 3 4 3", Voice::Harp, 0.35f, {0.55f, 0.45f, 1.0f},
           12);
    AddBass(b, g, h, "0 - - - - - - - 2 - - - - - - -", 0.45f, Voice::Harp);
    return b.Finish(0.35f, 0.7f, 0.5f, kMusicPeak);
}

Rendered GameDesign() {
    const Grid g{104.0f, 4, 2};
    const Harmony h{S::Major, 60, {3, 2, 1, 0}, 4};
    LoopBuilder b(kMusicRate, g.BarSeconds() * 4);
    // Electric piano pulse: the chord on every eighth, the first of each beat leaning in.
    AddArp(b, g, h, "0 . 0 . 0 . 0 .", Voice::EPiano, 0.14f, {0.45f, 0.35f, 0.7f, 0.1f});
    AddArp(b, g, h, "1 . 1 . 1 . 1 .", Voice::EPiano, 0.12f, {0.45f, 0.35f, 0.7f});
    AddArp(b, g, h, "2 2 2 2 2 2 2 2", Voice::EPiano, 0.12f, {0.35f, 0.3f, 0.6f, 0.15f});
    AddArp(b, g, h, "3 . 3 . 3 . 3 .", Voice::EPiano, 0.1f, {0.45f, 0.35f, 0.7f});
    AddBass(b, g, h, "0 - 0 - 2 - 0 -", 0.45f);
    AddMelody(b, g, h, "7 . 6 7 8 . 7 6 | 6 - 4 - 5 . 4 2 | 4 . 3 4 5 . 4 3 | 4 - - - . . . .",
              Voice::Marimba, 0.4f, {0.7f, 0.5f, 1.0f});
    return b.Finish(0.2f, 0.45f, 0.5f, kMusicPeak);
}

Rendered GameDrama() {
    const Grid g{76.0f, 4, 2};
    const Harmony h{S::HarmonicMinor, 57, {0, 5, 3, 4}};
    LoopBuilder b(kMusicRate, g.BarSeconds() * 4);
    AddPad(b, g, h, Voice::Strings, 0.35f, 0.25f);
    AddBass(b, g, h, "0 - - - - - - -", 0.35f, Voice::Strings);
    AddMelody(b, g, h, "4 - - - - - 3 - | 2 - - - 0 - - - | 1 - - - 2 - 3 - | 4 - - - - - - -",
              Voice::Strings, 0.3f, {0.5f, 0.45f, 1.0f});
    return b.Finish(0.4f, 0.75f, 0.55f, kMusicPeak);
}

Rendered GameFood() {
    const Grid g{150.0f, 3, 1};
    const Harmony h{S::Major, 55, {0, 0, 3, 0, 4, 4, 0, 4}};
    LoopBuilder b(kMusicRate, g.BarSeconds() * 8);
    // Oom-pah-pah: the root on one, the chord plucked on two and three.
    AddBass(b, g, h, "0 . .", 0.5f);
    AddArp(b, g, h, ". 0 0", Voice::Mandolin, 0.16f, {0.5f, 0.4f, 0.8f});
    AddArp(b, g, h, ". 1 1", Voice::Mandolin, 0.16f, {0.5f, 0.4f, 0.8f});
    AddArp(b, g, h, ". 2 2", Voice::Mandolin, 0.16f, {0.5f, 0.4f, 0.8f});
    const auto melody = Melody(g, "4 - 2  0 - 2  3 - 5  4 - -  8 - 6  4 - 5  2 - 3  1 - -",
                               S::Major, 67, 0.0, {0.6f, 0.6f, 1.0f});
    AddTremolo(b, g, melody, 4, 0.32f);
    return b.Finish(0.22f, 0.5f, 0.5f, kMusicPeak);
}

Rendered GameNature() {
    const Grid g{80.0f, 4, 2};
    const Harmony h{S::MajorPentatonic, 62, {0, 0, 0, 0}};
    LoopBuilder b(kMusicRate, g.BarSeconds() * 4);
    b.Drone({38.0f, 45.0f, 50.0f}, 0.3f, 2, 0.4f);
    AddMelody(b, g, h, "2 - - 4 3 - 2 - | 1 - - - - - . . | 2 - 3 - 4 - 3 2 | 1 - 0 - - - . .",
              Voice::Flute, 0.4f, {0.65f, 0.4f, 0.98f}, 12);
    AddMelody(b, g, h, ". . . . . . . . | . . . . 4 . 5 . | . . . . . . . . | . . . . 2 . 4 .",
              Voice::Harp, 0.2f, {0.45f, 0.4f, 1.0f});
    return b.Finish(0.4f, 0.75f, 0.5f, kMusicPeak);
}

Rendered Intro() {
    const Grid g{72.0f, 4, 2};
    const Harmony h{S::Minor, 50, {0, 5, 0, 6}};
    LoopBuilder b(kMusicRate, g.BarSeconds() * 4);
    b.Drone({38.0f, 45.0f}, 0.35f, 1, 0.5f);
    AddPad(b, g, h, Voice::Pad, 0.3f, 0.15f, 0);
    AddMelody(b, g, h, ". . 7 - - - - - | . . . . 9 - - - | . . 8 - - - - - | . . . . 6 - 4 -",
              Voice::Glass, 0.15f, {0.5f, 0.3f, 2.5f}, 12);
    return b.Finish(0.5f, 0.85f, 0.6f, kMusicPeak);
}

Rendered Outro() {
    const Grid g{84.0f, 4, 2};
    const Harmony h{S::Major, 53, {3, 4, 0, 0}};
    LoopBuilder b(kMusicRate, g.BarSeconds() * 4);
    AddPad(b, g, h, Voice::Pad, 0.3f, 0.35f, 0);
    AddBass(b, g, h, "0 - - - 2 - - -", 0.45f);
    AddArp(b, g, h, "0 1 2 3 4 3 2 1", Voice::Harp, 0.3f, {0.5f, 0.4f, 1.0f}, 12);
    AddMelody(b, g, h, "5 - - - 4 - 3 - | 4 - - - 6 - - - | 7 - - - - - 4 - | 2 - - - - - . .",
              Voice::Strings, 0.26f, {0.5f, 0.5f, 1.0f}, 12);
    return b.Finish(0.35f, 0.7f, 0.5f, kMusicPeak);
}

constexpr std::array kMusic{
    Recipe{"music_main_first", MainFirst},
    Recipe{"music_main_second", MainSecond},
    Recipe{"music_main_last", MainLast},
    Recipe{"music_game_art", GameArt},
    Recipe{"music_game_design", GameDesign},
    Recipe{"music_game_drama", GameDrama},
    Recipe{"music_game_food", GameFood},
    Recipe{"music_game_nature", GameNature},
    Recipe{"music_intro", Intro},
    Recipe{"music_outro", Outro},
};

}  // namespace

std::span<const Recipe> MusicRecipes() {
    return kMusic;
}

}  // namespace zt::game::synth
