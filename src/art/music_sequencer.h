// music_sequencer.h - a tiny sequencer for the game's music.
//
// A Song is parts (one instrument each) of notes on a beat grid at one
// tempo. Rendering plays every note with its instrument, pans it, adds a
// hall, and masters the lot. A looping song wraps every ringing tail past
// its end back onto its start and runs its reverb round the loop, so it
// repeats without a seam. Notes are written as text so a track reads like
// a lead sheet:
//   melody  "e5:1 c#5:.5 e5 r:1 a5:2"   pitch and beats ("r" rests; a
//           missing length repeats the last one)
//   chords  "A:4 E/G#:4 F#m7:4 Dmaj7:4" root, quality, optional bass note
//   drums   "X...x...X.o.x..." one bar of sixteenths (X accent, x hit, o ghost)
//   bass    "x..x..5.8..x7..." sixteenths over the chords: x root, 3 5 7 chord
//           tones, 8 root an octave up, - holds, . rests
// A "|" between tokens is a bar line and means nothing.
#pragma once
#include <deque>
#include <string>
#include <vector>

namespace art::music {

enum class Inst {
    SawLead,
    SquareLead,
    Brass,
    Strings,
    Tremolo,
    Pad,
    Choir,
    Pluck,
    Bell,
    EPiano,
    SynthBass,
    SubBass,
    FingerBass,
    Timpani,
    Kick,
    Snare,
    Clap,
    HatClosed,
    HatOpen,
    Shaker,
    Crash,
    Tom,
    Taiko,
    Swell,
};

struct Note {
    float beat = 0, beats = 1;  // start and length on the grid
    float pitch = 60;           // MIDI note (drums: tuning of toms and taiko)
    float vel = 0.8f;           // 0..1
};

struct Part {
    Inst inst = Inst::SawLead;
    float gain = 1, pan = 0;
    std::vector<Note> notes;
};

struct Song {
    float bpm = 120;
    float beats = 16;  // length on the grid; a loop repeats exactly this
    bool loop = false;
    float tail = 2;  // seconds a one-shot rings on after its last beat
    float reverb = 0.2f, room = 0.82f;
    // Beats of the end heard before beat 0 on the first play; a loop starts
    // inside its last fill rather than on the downbeat, so its seam lies in
    // the middle of steady playing instead of on the loudest hit.
    float lead_in = 0;
    unsigned seed = 1;
    std::deque<Part> parts;  // a deque: add() hands out references that stay valid

    float seconds() const { return beats * 60.0f / bpm + (loop ? 0.0f : tail); }
    Part& add(Inst inst, float gain, float pan = 0);
};

// A chord from its symbol: MIDI notes of the chord in close position with
// the root in the given octave, and the bass note (slash or root) an octave
// below that. Unknown symbols give an empty chord.
struct Chord {
    std::vector<int> tones;  // ascending, root first
    int bass = 0;
    float beats = 4;
};
Chord parse_chord(const std::string& symbol, int octave);
std::vector<Chord> parse_progression(const std::string& text, int octave);
// MIDI number of a name like "c#5" or "bb3"; -1 if it is not one.
int parse_pitch(const std::string& name);

// Writers. `at` is a beat; each returns the beat where it ended.
float melody(Part& p, float at, const std::string& text, float vel = 0.8f, float legato = 0.95f);
float chords(Part& p, float at, const std::string& progression, int octave, float vel = 0.6f);
// Chords struck on a sixteenth rhythm ("x" strike, "-" hold, "." rest).
float stabs(Part& p, float at, const std::string& progression, int octave, const std::string& rhythm, float vel = 0.6f);
float bassline(Part& p, float at, const std::string& progression, int octave, const std::string& rhythm,
               float vel = 0.8f);
// Chord tones in a pattern of indices (0 root, 1 next tone, ...; octave up past the last), one per `step` beats.
float arpeggio(Part& p, float at, const std::string& progression, int octave, const std::string& order, float step,
               float vel = 0.6f);
float drums(Part& p, float at, int bars, const std::string& pattern, float pitch = 60, float vel = 0.9f);
// A run of equal hits (a roll) from `at` for `beats`, every `step` beats, velocity ramping v0 to v1.
float roll(Part& p, float at, float beats, float step, float pitch, float v0, float v1);
// Scales velocities of notes starting in [from, to) by a ramp from g0 to g1.
void ramp(Part& p, float from, float to, float g0, float g1);

// Renders interleaved stereo samples at `rate`, length seconds() exactly.
void render(const Song& song, int rate, std::vector<float>& out);

// One note of an instrument, mono, at its own start: held for `hold`
// seconds, then released; the returned buffer includes the release.
std::vector<float> play_note(Inst inst, float hz, float hold, float vel, int rate, unsigned seed);

}  // namespace art::music
