#pragma once
// The voices that play notes: each adds one note into a buffer at the note's
// start, growing the buffer for the note's tail.

#include <cstdint>
#include <vector>

#include "game/audio/synth/SignalOps.hpp"

namespace zt::game::synth {

enum class Voice {
    Harp,      // plucked string, long ring (Karplus-Strong)
    Mandolin,  // plucked string, bright and short
    Marimba,   // struck bar: sine with fast-decaying upper partials
    EPiano,    // clean electric piano (FM, ratio 1)
    Pad,       // soft detuned saw chorus, slow attack
    Strings,   // bowed strings: brighter pad with delayed vibrato
    Flute,     // breathy sine with vibrato
    Bell,      // inharmonic partials, long decay
    Glass,     // high, glassy bell (crystal)
    Bass,      // round low tone
    Brass,     // bright swell with a small upward scoop
};

struct Note {
    double start = 0.0;   // seconds
    double length = 0.5;  // seconds until release
    float midi = 60.0f;
    float velocity = 0.8f;  // 0..1
    float tone = 0.5f;      // 0 dark .. 1 bright
};

void RenderNote(Samples& out, float sampleRate, const Note& note, Voice voice, float gain = 1.0f);
void RenderNotes(Samples& out, float sampleRate, const std::vector<Note>& notes, Voice voice,
                 float gain = 1.0f);

}  // namespace zt::game::synth
