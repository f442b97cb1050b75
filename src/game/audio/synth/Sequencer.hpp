#pragma once
// A tiny step sequencer: notes on a scale, a tempo grid, patterns written as
// text ("0 2 4 - 7 ." = degrees, '-' holds the previous note a step longer,
// '.' rests), chords and arpeggios.

#include <string_view>
#include <vector>

#include "game/audio/synth/Instruments.hpp"

namespace zt::game::synth {

enum class ScaleKind { Major, Minor, HarmonicMinor, Dorian, MajorPentatonic, MinorPentatonic };

// MIDI note of a scale degree (0 = root; negative and past-the-octave degrees
// wrap into lower and higher octaves).
int ScaleMidi(ScaleKind scale, int rootMidi, int degree);

struct Grid {
    float bpm = 90.0f;
    int beatsPerBar = 4;
    int stepsPerBeat = 2;
    double BeatSeconds() const { return 60.0 / static_cast<double>(bpm); }
    double StepSeconds() const { return BeatSeconds() / stepsPerBeat; }
    double BarSeconds() const { return BeatSeconds() * beatsPerBar; }
};

struct PatternStyle {
    float velocity = 0.7f;
    float tone = 0.5f;
    float legato = 0.95f;  // fraction of the written length that sounds
    float accent = 0.0f;   // extra velocity on the first step of each beat
};

// Degrees of `scale` from `rootMidi`, starting at `start` seconds.
std::vector<Note> Melody(const Grid& grid, std::string_view steps, ScaleKind scale, int rootMidi,
                         double start, const PatternStyle& style = {});

// The chord built on a degree: `count` notes stacked in thirds of the scale.
std::vector<int> Chord(ScaleKind scale, int rootMidi, int degree, int count = 3);

// Steps index the chord's notes ("0 1 2 1"; 3 is the first note an octave up).
std::vector<Note> Arpeggio(const Grid& grid, std::string_view steps, const std::vector<int>& chord,
                           double start, const PatternStyle& style = {});

// Every chord note held for `seconds`.
std::vector<Note> Block(const std::vector<int>& chord, double start, double seconds,
                        const PatternStyle& style = {});

void Append(std::vector<Note>& to, const std::vector<Note>& notes);

}  // namespace zt::game::synth
