/*
 * Turns step strings and scale degrees into timed notes. A string is split into tokens, each token
 * advances one grid step, and a pitch function supplied by the caller maps its number to a MIDI
 * note: through the scale for a melody, through a chord's notes for an arpeggio. Chords are
 * themselves stacked from scale degrees, and can also be laid down as held blocks without a step
 * string.
 */
#include "game/audio/synth/Sequencer.hpp"

#include <array>
#include <charconv>

namespace zt::game::synth {
namespace {

struct ScaleSteps {
    // Only the first `size` entries count; the zeros that pad the five-note scales are never
    // reached.
    std::array<int, 7> semis;
    int size;
};

ScaleSteps StepsOf(ScaleKind scale) {
    switch (scale) {
        case ScaleKind::Major:
            return {{0, 2, 4, 5, 7, 9, 11}, 7};
        case ScaleKind::Minor:
            return {{0, 2, 3, 5, 7, 8, 10}, 7};
        case ScaleKind::HarmonicMinor:
            return {{0, 2, 3, 5, 7, 8, 11}, 7};
        case ScaleKind::Dorian:
            return {{0, 2, 3, 5, 7, 9, 10}, 7};
        case ScaleKind::MajorPentatonic:
            return {{0, 2, 4, 7, 9, 0, 0}, 5};
        case ScaleKind::MinorPentatonic:
            return {{0, 3, 5, 7, 10, 0, 0}, 5};
    }
    return {{0, 2, 4, 5, 7, 9, 11}, 7};
}

// Walks "tok tok tok": calls fn(index, value, isNote) for every step; '-' extends.
template <class Fn>
void ForEachStep(std::string_view steps, Fn&& fn) {
    // The third argument to fn is a kind: 0 starts a note, 1 extends, 2 rests. All three advance
    // the index, so rests and holds keep later notes in time.
    int index = 0;
    std::size_t i = 0;
    while (i < steps.size()) {
        while (i < steps.size() && steps[i] == ' ') ++i;
        if (i >= steps.size()) break;
        std::size_t j = i;
        while (j < steps.size() && steps[j] != ' ') ++j;
        const std::string_view tok = steps.substr(i, j - i);
        if (tok == "-") {
            fn(index, 0, 1);
        } else if (tok == ".") {
            fn(index, 0, 2);
        } else {
            // Text that is not a number leaves this at 0 and still plays. "-1" is a negative
            // number, since only a lone '-' extends.
            int value = 0;
            std::from_chars(tok.data(), tok.data() + tok.size(), value);
            fn(index, value, 0);
        }
        ++index;
        i = j;
    }
}

template <class PitchOf>
std::vector<Note> Sequence(const Grid& grid, std::string_view steps, double start,
                           const PatternStyle& style, PitchOf&& pitchOf) {
    std::vector<Note> notes;
    const double step = grid.StepSeconds();
    bool open = false;
    ForEachStep(steps, [&](int index, int value, int kind) {
        if (kind == 1) {
            // Each hold adds a step scaled by legato: "4 - - -" at 0.9 lasts 3.6 steps. With no
            // open note, at the start or after a rest, it is silent.
            if (open) notes.back().length += step * static_cast<double>(style.legato);
            return;
        }
        if (kind == 2) {
            open = false;
            return;
        }
        Note n;
        n.start = start + step * index;
        n.length = step * static_cast<double>(style.legato);
        n.midi = static_cast<float>(pitchOf(value));
        n.velocity = style.velocity + (index % grid.stepsPerBeat == 0 ? style.accent : 0.0f);
        n.tone = style.tone;
        notes.push_back(n);
        open = true;
    });
    return notes;
}

}  // namespace

int ScaleMidi(ScaleKind scale, int rootMidi, int degree) {
    const ScaleSteps s = StepsOf(scale);
    // Rounds down rather than toward zero, so `within` stays a valid index. Degree -1 in a major
    // scale gives octave -1 and step 6, one semitone below the root.
    int octave = degree >= 0 ? degree / s.size : -((-degree + s.size - 1) / s.size);
    const int within = degree - octave * s.size;
    return rootMidi + 12 * octave + s.semis[static_cast<std::size_t>(within)];
}

std::vector<Note> Melody(const Grid& grid, std::string_view steps, ScaleKind scale, int rootMidi,
                         double start, const PatternStyle& style) {
    return Sequence(grid, steps, start, style,
                    [&](int degree) { return ScaleMidi(scale, rootMidi, degree); });
}

std::vector<int> Chord(ScaleKind scale, int rootMidi, int degree, int count) {
    std::vector<int> notes;
    for (int k = 0; k < count; ++k) notes.push_back(ScaleMidi(scale, rootMidi, degree + 2 * k));
    return notes;
}

std::vector<Note> Arpeggio(const Grid& grid, std::string_view steps, const std::vector<int>& chord,
                           double start, const PatternStyle& style) {
    // An empty chord would make the octave arithmetic divide by zero.
    if (chord.empty()) return {};
    const int size = static_cast<int>(chord.size());
    return Sequence(grid, steps, start, style, [&](int index) {
        // Indices wrap by octave in both directions: on a triad, 4 is the middle note an octave up
        // and -1 the top note an octave down.
        const int octave = index >= 0 ? index / size : -((-index + size - 1) / size);
        return chord[static_cast<std::size_t>(index - octave * size)] + 12 * octave;
    });
}

// Takes its length in seconds, so the style's legato and accent have no effect here.
std::vector<Note> Block(const std::vector<int>& chord, double start, double seconds,
                        const PatternStyle& style) {
    std::vector<Note> notes;
    for (const int midi : chord) {
        notes.push_back({start, seconds, static_cast<float>(midi), style.velocity, style.tone});
    }
    return notes;
}

void Append(std::vector<Note>& to, const std::vector<Note>& notes) {
    to.insert(to.end(), notes.begin(), notes.end());
}

}  // namespace zt::game::synth
