// The music loops: four bars (eight for the waltz) that repeat without a seam.
// Calm by design: soft attacks, no drums, the melody sparse over the harmony.

#include <array>
#include <string>
#include <variant>

#include "game/audio/synth/RecipeKit.hpp"

namespace zt::game::synth {
namespace {

using S = ScaleKind;

// The key and chord sequence a song's parts share. Pads, arpeggios, basses and stabs build their
// notes from its chords, while tunes and tremolos take only its scale and root.
struct Harmony {
    S scale;
    int root;                   // MIDI of the key's tonic in the middle register
    // Degrees count from zero, so {0, 5, 3, 4} in C major gives C, A minor, F and G. The list also
    // sets the loop length, even when no part plays chords: four zeros still mean four bars.
    // SmallList silently drops a ninth entry, which would shorten the loop.
    SmallList<int, 8> degrees;  // one chord per bar; the loop is as many bars long
    // Chords stack every other scale degree, so in a seven-note scale 3 gives a triad and 4 adds
    // the seventh.
    int chordNotes = 3;
};

// The parts a song is made of, played in the order given.

// Chords held across every bar, overlapping into the next so they never gap.
struct Pad {
    Voice voice;
    float gain, tone;
    // Semitones added to the key's root before the chord is built; multiples of 12 keep the part
    // in key.
    int octave = -12;
};

// One pattern of chord indices per bar, over the bar's chord.
struct Arp {
    // Should fill exactly one bar, because the pattern restarts at every bar. Indices past the
    // chord climb by octaves: 3 on a triad is its lowest note an octave up. Bar lines are not
    // stripped here, so a "|" would sound as index 0.
    std::string_view steps;
    Voice voice;
    float gain;
    PatternStyle style;
    int octave = 0;
};

// An arpeggio two octaves down, round and steady.
struct Bass {
    std::string_view steps;
    float gain;
    Voice voice = Voice::Bass;
};

// One melody line across all bars ("|" is only for reading).
struct Tune {
    // Numbers are scale degrees from the root, not chord indices, so the line does not follow a
    // change of chords by itself. It should cover the whole loop, one bar's worth of steps per
    // chord.
    std::string_view steps;
    Voice voice;
    float gain;
    PatternStyle style;
    int octave = 0;
};

// Sustained tones under the whole loop. Their pitches are absolute MIDI notes, so a new root in
// Harmony does not move them.
struct Drone {
    // Must hold at least one note, since the gain is divided by the number of notes.
    SmallList<float, 3> midis;
    float gain;
    // Whole swells per loop, so the level at the end meets the level at the start.
    int swells;
    // The level moves between 1 and 1 - depth: a depth of 0.4 swings it from full down to 0.6.
    float depth;
};

// The bar's chord struck `perBar` times, each held `beats` beats.
struct Stabs {
    int perBar;
    // Independent of the spacing set by `perBar`, so strikes may leave gaps or overlap. Two per
    // four-beat bar at 1.5 beats leaves half a beat of gap after each.
    double beats;
    Voice voice;
    float gain;
    PatternStyle style;
    int octave = -12;
};

// A plucked melody played as tremolo: every note repeated `perBeat` times a beat.
struct Tremolo {
    std::string_view steps;
    int perBeat;
    float gain;
    PatternStyle style;
    int octave = 0;
};

using Part = std::variant<std::monostate, Pad, Arp, Bass, Tune, Drone, Stabs, Tremolo>;

// A reverbWet of 0 skips the reverb altogether; room and damping are clamped to 0..1 by Reverb.
struct Mixdown {
    float reverbWet, room, damping;
};

struct Song {
    std::string_view name;
    Grid grid;
    Harmony harmony;
    Mixdown mixdown;
    // Slots a row leaves out become std::monostate, the variant's first type, and play nothing. A
    // row with more than six parts needs a larger array here.
    std::array<Part, 6> parts;
};

// Adding a row is enough to add a recipe. The table is passed on as a template argument, so it
// must stay constexpr with static storage. At 96 beats a minute a beat is 0.625 s, so a four-beat
// bar is 2.5 s and four bars make a 10 s loop; with two steps a beat, each bar takes eight tokens.
constexpr std::array kSongs{
    Song{"music_main_first",
         {96.0f, 4, 2},
         {S::Major, 60, {0, 5, 3, 4}},
         {0.3f, 0.6f, 0.5f},
         {Pad{Voice::Pad, 0.35f, 0.3f}, Bass{"0 - - - 2 - - -", 0.5f},
          Arp{"0 1 2 3 2 1 2 1", Voice::EPiano, 0.3f, {0.5f, 0.3f, 1.8f}},
          Tune{"4 - - - 2 - - - | 2 - - - 0 - 2 - | 3 - - - 5 - 4 - | 1 - - - - - . .",
               Voice::Bell,
               0.22f,
               {0.6f, 0.3f, 1.0f},
               12}}},
    Song{"music_main_second",
         {100.0f, 4, 2},
         {S::Major, 62, {0, 4, 5, 3}},
         {0.28f, 0.55f, 0.4f},
         {Pad{Voice::Pad, 0.3f, 0.5f}, Bass{"0 - . 0 2 - . 2", 0.45f},
          Arp{"0 1 2 3 4 3 2 1", Voice::EPiano, 0.28f, {0.5f, 0.5f, 1.6f}},
          Tune{"4 - 5 - 7 - - - | 8 - 7 - 6 - 4 - | 5 - 7 - 9 - 7 - | 5 - 4 - 3 - . .",
               Voice::Bell,
               0.2f,
               {0.6f, 0.5f, 1.2f},
               12}}},
    // Brass chords on beats one and three: the fanfare's floor.
    Song{"music_main_last",
         {96.0f, 4, 2},
         {S::Major, 60, {0, 3, 4, 0}},
         {0.3f, 0.6f, 0.4f},
         {Pad{Voice::Strings, 0.3f, 0.5f}, Stabs{2, 1.5, Voice::Brass, 0.18f, {0.5f, 0.5f}},
          Bass{"0 - 0 . 0 - 2 .", 0.5f},
          Arp{"0 1 2 3 4 3 2 1", Voice::Harp, 0.3f, {0.5f, 0.6f, 0.9f}, 12},
          Tune{"4 - 4 5 7 - - - | 8 - 7 5 5 - - - | 6 - 5 4 4 - 2 - | 7 - - - - - . .",
               Voice::Brass,
               0.22f,
               {0.6f, 0.6f, 0.95f}}}},
    Song{"music_game_art",
         {90.0f, 4, 4},
         {S::Major, 53, {0, 2, 3, 4}, 4},
         {0.35f, 0.7f, 0.5f},
         {Pad{Voice::Pad, 0.22f, 0.2f, 0},
          Arp{"0 1 2 3 4 5 6 5 4 3 2 1 2 3 4 3", Voice::Harp, 0.35f, {0.55f, 0.45f, 1.0f}, 12},
          Bass{"0 - - - - - - - 2 - - - - - - -", 0.45f, Voice::Harp}}},
    // Electric piano pulse: the chord on every eighth, the first of each beat leaning in.
    Song{"music_game_design",
         {104.0f, 4, 2},
         {S::Major, 60, {3, 2, 1, 0}, 4},
         {0.2f, 0.45f, 0.5f},
         {Arp{"0 . 0 . 0 . 0 .", Voice::EPiano, 0.14f, {0.45f, 0.35f, 0.7f, 0.1f}},
          Arp{"1 . 1 . 1 . 1 .", Voice::EPiano, 0.12f, {0.45f, 0.35f, 0.7f}},
          Arp{"2 2 2 2 2 2 2 2", Voice::EPiano, 0.12f, {0.35f, 0.3f, 0.6f, 0.15f}},
          Arp{"3 . 3 . 3 . 3 .", Voice::EPiano, 0.1f, {0.45f, 0.35f, 0.7f}},
          Bass{"0 - 0 - 2 - 0 -", 0.45f},
          Tune{"7 . 6 7 8 . 7 6 | 6 - 4 - 5 . 4 2 | 4 . 3 4 5 . 4 3 | 4 - - - . . . .",
               Voice::Marimba,
               0.4f,
               {0.7f, 0.5f, 1.0f}}}},
    Song{"music_game_drama",
         {76.0f, 4, 2},
         {S::HarmonicMinor, 57, {0, 5, 3, 4}},
         {0.4f, 0.75f, 0.55f},
         {Pad{Voice::Strings, 0.35f, 0.25f}, Bass{"0 - - - - - - -", 0.35f, Voice::Strings},
          Tune{"4 - - - - - 3 - | 2 - - - 0 - - - | 1 - - - 2 - 3 - | 4 - - - - - - -",
               Voice::Strings,
               0.3f,
               {0.5f, 0.45f, 1.0f}}}},
    // Oom-pah-pah: the root on one, the chord plucked on two and three.
    Song{"music_game_food",
         {150.0f, 3, 1},
         {S::Major, 55, {0, 0, 3, 0, 4, 4, 0, 4}},
         {0.22f, 0.5f, 0.5f},
         {Bass{"0 . .", 0.5f}, Arp{". 0 0", Voice::Mandolin, 0.16f, {0.5f, 0.4f, 0.8f}},
          Arp{". 1 1", Voice::Mandolin, 0.16f, {0.5f, 0.4f, 0.8f}},
          Arp{". 2 2", Voice::Mandolin, 0.16f, {0.5f, 0.4f, 0.8f}},
          Tremolo{"4 - 2  0 - 2  3 - 5  4 - -  8 - 6  4 - 5  2 - 3  1 - -",
                  4,
                  0.32f,
                  {0.6f, 0.6f, 1.0f},
                  12}}},
    Song{"music_game_nature",
         {80.0f, 4, 2},
         {S::MajorPentatonic, 62, {0, 0, 0, 0}},
         {0.4f, 0.75f, 0.5f},
         {Drone{{38.0f, 45.0f, 50.0f}, 0.3f, 2, 0.4f},
          Tune{"2 - - 4 3 - 2 - | 1 - - - - - . . | 2 - 3 - 4 - 3 2 | 1 - 0 - - - . .",
               Voice::Flute,
               0.4f,
               {0.65f, 0.4f, 0.98f},
               12},
          Tune{". . . . . . . . | . . . . 4 . 5 . | . . . . . . . . | . . . . 2 . 4 .",
               Voice::Harp,
               0.2f,
               {0.45f, 0.4f, 1.0f}}}},
    Song{"music_intro",
         {72.0f, 4, 2},
         {S::Minor, 50, {0, 5, 0, 6}},
         {0.5f, 0.85f, 0.6f},
         {Drone{{38.0f, 45.0f}, 0.35f, 1, 0.5f}, Pad{Voice::Pad, 0.3f, 0.15f, 0},
          Tune{". . 7 - - - - - | . . . . 9 - - - | . . 8 - - - - - | . . . . 6 - 4 -",
               Voice::Glass,
               0.15f,
               {0.5f, 0.3f, 2.5f},
               12}}},
    Song{"music_outro",
         {84.0f, 4, 2},
         {S::Major, 53, {3, 4, 0, 0}},
         {0.35f, 0.7f, 0.5f},
         {Pad{Voice::Pad, 0.3f, 0.35f, 0}, Bass{"0 - - - 2 - - -", 0.45f},
          Arp{"0 1 2 3 4 3 2 1", Voice::Harp, 0.3f, {0.5f, 0.4f, 1.0f}, 12},
          Tune{"5 - - - 4 - 3 - | 4 - - - 6 - - - | 7 - - - - - 4 - | 2 - - - - - . .",
               Voice::Strings,
               0.26f,
               {0.5f, 0.5f, 1.0f},
               12}}},
};

// The bar lines of a written line are only for reading.
std::string Unbarred(std::string_view steps) {
    std::string out(steps);
    for (char& c : out) {
        // Left in, a "|" would be read as a token of its own: it would sound degree 0 and push
        // every later note one step late. As a space it vanishes, and a '-' can hold a note across
        // the bar line.
        if (c == '|') c = ' ';
    }
    return out;
}

// Every part adds into the same mix at times counted from the loop's start, so parts overlap
// freely and their order in the row does not shift them in time.
Rendered RenderSong(const Song& song) {
    const Grid& g = song.grid;
    const Harmony& h = song.harmony;
    const double bar = g.BarSeconds();
    LoopBuilder b(kMusicRate, bar * static_cast<double>(h.degrees.size()));
    // In C major, degree 5 gives 69, 72, 76; an octave of -12 lowers that to 57, 60, 64. Chords
    // are not inverted, so the whole chord moves with its degree.
    const auto chordOf = [&](std::size_t i, int octave) {
        return Chord(h.scale, h.root + octave, h.degrees[i], h.chordNotes);
    };
    const auto startOf = [&](std::size_t i) { return bar * static_cast<double>(i); };
    const auto arp = [&](std::string_view steps, Voice voice, float gain, const PatternStyle& style,
                         int octave) {
        for (std::size_t i = 0; i < h.degrees.size(); ++i) {
            b.Add(Arpeggio(g, steps, chordOf(i, octave), startOf(i), style), voice, gain);
        }
    };
    for (const Part& part : song.parts) {
        std::visit(
            Overloaded{
                [](std::monostate) {},
                [&](const Pad& p) {
                    for (std::size_t i = 0; i < h.degrees.size(); ++i) {
                        // The extra 2% carries a 2.5 s chord 0.05 s into the next bar. In the last
                        // bar it runs past the loop's end, and Finish folds it onto the start,
                        // which covers the seam.
                        b.Add(Block(chordOf(i, p.octave), startOf(i), bar * 1.02, {0.55f, p.tone}),
                              p.voice, p.gain);
                    }
                },
                [&](const Arp& p) { arp(p.steps, p.voice, p.gain, p.style, p.octave); },
                [&](const Bass& p) {
                    // All basses share this touch: velocity 0.7, tone 0.4, and notes held for 0.9
                    // of their steps so repeated ones stay separate.
                    arp(p.steps, p.voice, p.gain, {0.7f, 0.4f, 0.9f}, -24);
                },
                [&](const Tune& p) {
                    b.Add(Melody(g, Unbarred(p.steps), h.scale, h.root + p.octave, 0.0, p.style),
                          p.voice, p.gain);
                },
                [&](const Drone& p) {
                    b.Drone(std::vector<float>(p.midis.begin(), p.midis.end()), p.gain, p.swells,
                            p.depth);
                },
                [&](const Stabs& p) {
                    for (std::size_t i = 0; i < h.degrees.size(); ++i) {
                        for (int k = 0; k < p.perBar; ++k) {
                            // Strikes divide the bar evenly: two in a 2.5 s bar fall at 0 and 1.25
                            // s, which is beats one and three.
                            const double t = startOf(i) + k * bar / p.perBar;
                            b.Add(
                                Block(chordOf(i, p.octave), t, g.BeatSeconds() * p.beats, p.style),
                                p.voice, p.gain);
                        }
                    }
                },
                [&](const Tremolo& p) {
                    // The melody is only a plan here: its notes are never played themselves, but
                    // each one's start and length decide where plucks go. A legato below 1
                    // therefore drops plucks from the end of a note.
                    const auto melody =
                        Melody(g, Unbarred(p.steps), h.scale, h.root + p.octave, 0.0, p.style);
                    std::vector<Note> plucks;
                    const double step = g.BeatSeconds() / p.perBeat;
                    for (const Note& n : melody) {
                        int k = 0;
                        // Stopping half a step early keeps rounding from adding a pluck at the
                        // next note's start. At 150 beats a minute and four plucks a beat, a 0.4 s
                        // note is plucked at 0, 0.1, 0.2 and 0.3 s. The count restarts with each
                        // note, so each begins on a down-stroke.
                        for (double t = n.start; t < n.start + n.length - 0.5 * step;
                             t += step, ++k) {
                            const float lift =
                                (k % 2 == 0) ? 0.0f : -0.15f;  // down- and up-strokes
                            plucks.push_back({t, step * 0.9, n.midi, n.velocity + lift, n.tone});
                        }
                    }
                    b.Add(plucks, Voice::Mandolin, p.gain);
                },
            },
            part);
    }
    // Finish moves the mix out of the builder, so it has to be the last call. All songs share one
    // peak, so the gains in a row mainly balance its parts against each other.
    return b.Finish(song.mixdown.reverbWet, song.mixdown.room, song.mixdown.damping, kMusicPeak);
}

constexpr auto kMusic = RecipesOf<kSongs, RenderSong>();

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run.
std::span<const Recipe> MusicRecipes() {
    return kMusic;
}

}  // namespace zt::game::synth
