// music_sequencer.cpp - reading the note text and playing a song.
#include "art/music_sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>

#include "art/sound_dsp.h"

namespace art::music {

namespace {

// Splits on white space. Only a bar line standing alone is dropped; "|c4" stays one token.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string t; in >> t;)
        if (t != "|") out.push_back(t);  // bar lines are for the reader
    return out;
}

// Splits "name:beats"; beats stays as given when there is no colon.
void split_length(const std::string& tok, std::string& name, float& beats) {
    auto colon = tok.find(':');
    name = tok.substr(0, colon);
    if (colon != std::string::npos) {
        // strtof gives 0 for text that is not a number, so "c4:" or "c4:x" leaves beats alone.
        // Callers pass the same variable for each token, so a length carries on: "c4:2 d4 e4:1"
        // gives 2, 2, 1.
        float b = std::strtof(tok.c_str() + colon + 1, nullptr);
        if (b > 0) beats = b;
    }
}

// Pitch class of a note letter with an optional accidental; consumes them.
int pitch_class(const std::string& s, size_t& i) {
    static constexpr int kLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (i >= s.size()) return -1;
    // The cast matters: tolower is undefined for negative char values.
    char c = char(std::tolower(static_cast<unsigned char>(s[i])));
    if (c < 'a' || c > 'g') return -1;
    int pc = kLetter[c - 'a'];
    ++i;
    if (i < s.size() && s[i] == '#') {
        ++pc;
        ++i;
    } else if (i < s.size() && s[i] == 'b') {
        --pc;
        ++i;
    }
    // Wraps accidentals round the octave: cb gives -1 and becomes 11, b# gives 12 and becomes 0.
    return (pc + 12) % 12;
}

// Steps are semitones above the root; 14 is the ninth, a whole tone above the octave.
struct Quality {
    const char* name;
    std::vector<int> steps;
};

const std::vector<Quality>& qualities() {
    // Longest names first, so "maj7" is not read as "m" + garbage.
    static const std::vector<Quality> q = {
        {"7sus4", {0, 5, 7, 10}},  {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},
        {"add9", {0, 4, 7, 14}},   {"aug", {0, 4, 8}},      {"dim", {0, 3, 6}},       {"m7", {0, 3, 7, 10}},
        {"m9", {0, 3, 7, 10, 14}}, {"m6", {0, 3, 7, 9}},    {"9", {0, 4, 7, 10, 14}}, {"7", {0, 4, 7, 10}},
        {"6", {0, 4, 7, 9}},       {"5", {0, 7}},           {"m", {0, 3, 7}},         {"", {0, 4, 7}},
    };
    return q;
}

// For vel 0.8, X gives 0.8, x 0.6 and o 0.32. Any other character gives 0, which drums() takes as
// a rest.
float vel_of(char c, float vel) {
    switch (c) {
        case 'X': return vel;
        case 'x': return vel * 0.75f;
        case 'o': return vel * 0.4f;
        default: return 0;
    }
}

}  // namespace

// Returns the stored part itself, still without notes, so the caller can pass it on to melody(),
// chords() and the rest.
Part& Song::add(Inst inst, float gain, float pan) {
    parts.push_back(Part{inst, gain, pan, {}});
    return parts.back();
}

// Returns a MIDI number, or -1 if the whole string is not letter, optional accidental and octave.
// "a4" is 12 * 5 + 9 = 69.
int parse_pitch(const std::string& name) {
    static constexpr int kLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.size() < 2) return -1;
    char c = char(std::tolower(static_cast<unsigned char>(name[0])));
    if (c < 'a' || c > 'g') return -1;
    size_t i = 1;
    int shift = 0;
    if (name[i] == '#') shift = 1, ++i;
    else if (name[i] == 'b' && i + 1 < name.size()) shift = -1, ++i;
    char* end = nullptr;
    long octave = std::strtol(name.c_str() + i, &end, 10);
    // Rejects a missing number, trailing text and far-off octaves; the range test comes before the
    // octave is narrowed to int.
    if (end == name.c_str() + i || *end != '\0' || octave < -1 || octave > 9) return -1;
    // Counted from the natural note, so an accidental may cross the octave (cb4 is b3).
    int midi = int(12 * (octave + 1)) + kLetter[c - 'a'] + shift;
    // The octave test alone is not enough: "g#9" comes to 128 and "cb-1" to -1.
    return midi < 0 || midi > 127 ? -1 : midi;
}

// "am7" at octave 3 gives tones 57, 60, 64, 67 and bass 45. A symbol that cannot be read gives a
// chord with no tones, which the players pass over in silence.
Chord parse_chord(const std::string& symbol, int octave) {
    Chord c;
    size_t i = 0;
    int root = pitch_class(symbol, i);
    if (root < 0) return c;
    std::string rest = symbol.substr(i), bass_name;
    auto slash = rest.find('/');
    if (slash != std::string::npos) {
        bass_name = rest.substr(slash + 1);
        rest = rest.substr(0, slash);
    }
    const Quality* q = nullptr;
    // Compares the whole remainder, so an unlisted quality gives no chord instead of a near match.
    for (const Quality& cand : qualities())
        if (rest == cand.name) {
            q = &cand;
            break;
        }
    if (!q) return c;
    int base = 12 * (octave + 1) + root;
    for (int s : q->steps) c.tones.push_back(base + s);
    c.bass = base - 12;
    if (!bass_name.empty()) {
        size_t j = 0;
        int pc = pitch_class(bass_name, j);
        if (pc >= 0) {
            c.bass = 12 * octave + pc;
            // A bass up to six semitones above the low root stays; a higher one drops an octave.
            // At octave 3, "c/e" keeps 40, while "c/g" goes from 43 to 31.
            if (c.bass > base - 12 + 6) c.bass -= 12;  // keep the bass under the chord's root
        }
    }
    return c;
}

std::vector<Chord> parse_progression(const std::string& text, int octave) {
    std::vector<Chord> out;
    float beats = 4;
    for (const std::string& tok : tokens(text)) {
        std::string name;
        split_length(tok, name, beats);
        Chord c = parse_chord(name, octave);
        // Set even for an unreadable chord, which is still added so that what follows stays in
        // time.
        c.beats = beats;
        out.push_back(c);
    }
    return out;
}

// Returns the beat after the last token, so calls can be chained. legato changes how long notes
// sound, not when the next one starts.
float melody(Part& p, float at, const std::string& text, float vel, float legato) {
    float beats = 1;
    for (std::string tok : tokens(text)) {
        // "!" accents the note, wherever it is written ("a5!:2" or "a5:2!").
        float v = vel;
        if (auto bang = tok.find('!'); bang != std::string::npos) {
            v = std::min(1.0f, vel * 1.25f);
            // The mark must go before split_length() and parse_pitch(), which would not accept it
            // as part of a name.
            tok.erase(bang, 1);
        }
        std::string name;
        split_length(tok, name, beats);
        if (name != "r") {
            int pitch = parse_pitch(name);
            // A name that cannot be read acts as a rest: no note, but time still moves on.
            if (pitch >= 0) p.notes.push_back({at, beats * legato, float(pitch), v});
        }
        at += beats;
    }
    return at;
}

float chords(Part& p, float at, const std::string& progression, int octave, float vel) {
    for (const Chord& c : parse_progression(progression, octave)) {
        for (int t : c.tones) p.notes.push_back({at, c.beats * 0.98f, float(t), vel});
        at += c.beats;
    }
    return at;
}

namespace {

// Walks a sixteenth rhythm across a progression; `hit` gets the chord, the
// character, the start beat and the length up to the next onset or rest.
template <class Hit>
float walk(float at, const std::vector<Chord>& prog, const std::string& rhythm, Hit hit) {
    // An empty rhythm would mean a remainder by zero below.
    if (rhythm.empty()) return at;
    // Not reset for each chord, so a rhythm longer or shorter than a chord runs on across the
    // change.
    int step = 0;
    for (const Chord& c : prog) {
        int steps = int(std::lround(c.beats * 4));
        for (int s = 0; s < steps; ++s, ++step) {
            char ch = rhythm[size_t(step) % rhythm.size()];
            // Dashes after an onset are already counted in its length; others are silent.
            if (ch == '.' || ch == '-') continue;
            // "x--." gives a length of 3 steps, or 0.75 beats. The count stops at the chord's end,
            // so no note is held into the next harmony.
            int len = 1;
            while (s + len < steps && rhythm[size_t(step + len) % rhythm.size()] == '-') ++len;
            hit(c, ch, at + s * 0.25f, len * 0.25f);
        }
        at += c.beats;
    }
    return at;
}

}  // namespace

float stabs(Part& p, float at, const std::string& progression, int octave, const std::string& rhythm, float vel) {
    return walk(at, parse_progression(progression, octave), rhythm, [&](const Chord& c, char ch, float b, float len) {
        float v = ch == 'X' ? std::min(1.0f, vel * 1.25f) : vel;
        for (int t : c.tones) p.notes.push_back({b, len * 0.9f, float(t), v});
    });
}

float bassline(Part& p, float at, const std::string& progression, int octave, const std::string& rhythm, float vel) {
    // Parsed an octave up because c.bass lies an octave below the root: "a" at octave 2 is read at
    // 3 and its bass is 45, which is a2.
    return walk(at, parse_progression(progression, octave + 1), rhythm,
                [&](const Chord& c, char ch, float b, float len) {
                    if (c.tones.empty()) return;
                    // Digits count from the chord's root even in a slash chord; other characters
                    // play c.bass.
                    int root = c.tones[0] - 12;
                    int pitch = c.bass;
                    switch (ch) {
                        case '3': pitch = c.tones.size() > 1 ? c.tones[1] - 12 : root; break;
                        case '5': pitch = c.tones.size() > 2 ? c.tones[2] - 12 : root + 7; break;
                        // Tones are taken by position in the chord. If there is no fourth one, as
                        // in a triad, a minor seventh above the root is used.
                        case '7': pitch = c.tones.size() > 3 ? c.tones[3] - 12 : root + 10; break;
                        case '8': pitch = root + 12; break;
                        default: break;
                    }
                    p.notes.push_back({b, len * 0.92f, float(pitch), ch == 'X' ? std::min(1.0f, vel * 1.2f) : vel});
                });
}

float arpeggio(Part& p, float at, const std::string& progression, int octave, const std::string& order, float step,
               float vel) {
    // A step of zero or less would never reach the end of the chord.
    if (order.empty() || step <= 0) return at;
    int k = 0;
    for (const Chord& c : parse_progression(progression, octave)) {
        int n = int(c.tones.size());
        // The small margin stops rounding in b from adding a note right at the chord's end. k runs
        // on through chord changes.
        for (float b = 0; b < c.beats - 1e-4f; b += step, ++k) {
            char ch = order[size_t(k) % order.size()];
            if (n == 0 || ch < '0' || ch > '9') continue;
            int i = ch - '0';
            // Digits past the last tone climb by octaves: in a triad, 4 is the second tone 12
            // semitones up.
            p.notes.push_back({at + b, step, float(c.tones[size_t(i % n)] + 12 * (i / n)), vel});
        }
        at += c.beats;
    }
    return at;
}

float drums(Part& p, float at, int bars, const std::string& pattern, float pitch, float vel) {
    if (pattern.empty()) return at;
    // The pattern always fills one bar of four beats, however long it is: 16 characters make
    // sixteenths, 12 make triplets.
    const float step = 4.0f / float(pattern.size());
    for (int b = 0; b < bars; ++b)
        for (size_t i = 0; i < pattern.size(); ++i) {
            float v = vel_of(pattern[i], vel);
            if (v > 0) p.notes.push_back({at + b * 4.0f + float(i) * step, step, pitch, v});
        }
    return at + bars * 4.0f;
}

float roll(Part& p, float at, float beats, float step, float pitch, float v0, float v1) {
    if (step <= 0) return at;
    int n = int(std::lround(beats / step));
    // Velocity reaches both ends: four hits from 0.2 to 0.8 get 0.2, 0.4, 0.6, 0.8. A single hit
    // gets v1.
    for (int i = 0; i < n; ++i)
        p.notes.push_back({at + i * step, step, pitch, dsp::lerp(v0, v1, n > 1 ? float(i) / float(n - 1) : 1.0f)});
    return at + beats;
}

// Scales notes already in the part, so call it after adding them; repeated calls multiply. The end
// beat is excluded, so ramps that meet do not both scale the same note.
void ramp(Part& p, float from, float to, float g0, float g1) {
    for (Note& n : p.notes)
        if (n.beat >= from && n.beat < to) n.vel *= dsp::lerp(g0, g1, (n.beat - from) / std::max(to - from, 1e-3f));
}

void render(const Song& song, int rate, std::vector<float>& out) {
    const int frames = dsp::frames_for(song.seconds(), rate);
    dsp::Stereo s(rate, frames);
    const float spb = 60.0f / song.bpm;
    // Music repeats itself: a note played again the same way is the same
    // sound, as from a sampler, and is rendered once.
    std::map<std::tuple<int, float, float, float>, std::vector<float>> played;
    unsigned index = 0;
    for (const Part& part : song.parts)
        for (const Note& n : part.notes) {
            // Counts repeats too, so a sound's seed depends on where it first occurs; a note
            // inserted earlier changes the noise in those after it.
            ++index;
            // Gain and pan are left out because they are applied while mixing, so parts with the
            // same instrument can share a sound.
            auto key = std::make_tuple(int(part.inst), n.pitch, n.beats, n.vel);
            auto it = played.find(key);
            if (it == played.end())
                it = played
                         .emplace(key, play_note(part.inst, dsp::midi_hz(n.pitch), n.beats * spb, n.vel, rate,
                                                 song.seed * 7919u + index))
                         .first;
            double at = (double(n.beat) + (song.loop ? song.lead_in : 0.0)) * spb * rate;
            dsp::add_mono(s, it->second, int(std::lround(at)), part.gain, part.pan, song.loop);
        }
    dsp::reverb(s, song.reverb, song.room, 0.45f, song.loop);
    // Master: tame the drum peaks so the body of the music can come up.
    dsp::normalize(s, 1.0f);
    // Must follow normalize(): the clip level is fixed, so how hard it bites depends on the peak
    // set just before.
    dsp::soft_clip(s, 0.7f);
    // A loop gets no fades, since they would leave a dip at the seam.
    if (!song.loop) dsp::fade_edges(s, 0.001f, 0.08f);
    dsp::interleave(s, out);
}

}  // namespace art::music
