// music_tracks.cpp - the game's music, written for the little sequencer.
//
// Menus: two loops of sixteen bars, one bright (A major, a sporty pop-rock
// drive) and one relaxed (E dorian, a soft funk groove). Match intros: the
// intro screen lasts six seconds, so each track builds for a little over
// five, lands a big hit just before the match starts and rings on in case
// the match is slow to begin; every round has its own key and tempo, the
// build grows rounder by round, the special teams get dark war drums and
// the all-stars a brass fanfare. Credits: thirty seconds of warm C major
// that close on the tonic as the last card fades.
#include <algorithm>
#include <cmath>
#include <memory>

#include "art/music_sequencer.h"
#include "art/sound_library.h"
#include "art/sound_names.h"

namespace art {

namespace {

using namespace music;

// Shifts only the notes the part holds at the time of the call, so it has to come after the
// melody() that writes them; notes added later keep their own pitch. Twelve semitones make an
// octave, so -12 takes a note at 76 down to 64.
void transpose(Part& p, int semitones) {
    for (Note& n : p.notes) n.pitch += float(semitones);
}

// The big chord every intro lands on, across the whole band.
void hit(Song& s, float beat, const std::string& chord, float beats, int timpani_pitch, float taiko_pitch) {
    // chords() reads a symbol and its length from text, so callers pass the bare symbol and the
    // length is appended here: "Dm" with 3 beats becomes "Dm:3.000000".
    std::string c = chord + ":" + std::to_string(beats);
    // The intros pass their own s.beats as the beat, so this chord starts where the grid ends and
    // sounds in the tail. The tail has to outlast it: three beats at 132 bpm take 1.36 seconds,
    // well inside the 2.6 that intro_opening allows.
    chords(s.add(Inst::Brass, 0.5f, -0.15f), beat, c, 4, 1.0f);
    chords(s.add(Inst::Brass, 0.4f, 0.15f), beat, c, 3, 1.0f);
    chords(s.add(Inst::Strings, 0.35f), beat, c, 4, 0.9f);
    // Callers give the timpani the root of the chord, such as 38 for Dm or 43 for Gm, so a new
    // chord needs a new pitch here too. Crash and kick keep 60, the default pitch of a note.
    s.add(Inst::Timpani, 0.7f).notes.push_back({beat, 1, float(timpani_pitch), 1.0f});
    s.add(Inst::Taiko, 0.7f).notes.push_back({beat, 1, taiko_pitch, 1.0f});
    s.add(Inst::Crash, 0.5f, 0.2f).notes.push_back({beat, 1, 60, 1.0f});
    s.add(Inst::Kick, 0.6f).notes.push_back({beat, 1, 60, 1.0f});
}

// --- menus ------------------------------------------------------------------

Song menu_bright() {
    Song s;
    s.bpm = 124;
    // The loop repeats at exactly this beat, so the parts have to fill it: verse and chorus are
    // eight chords of four beats each, 32 + 32 = 64. At 124 bpm that is about 31 seconds, with no
    // tail added because the song loops.
    s.beats = 64;
    s.loop = true;
    s.reverb = 0.18f;
    s.seed = 11;
    // Half a beat at this tempo is about 0.24 seconds, so the first play enters at beat 63.5, just
    // ahead of the downbeat crash.
    s.lead_in = 0.5f;
    const std::string verse = "A:4 E:4 F#m:4 D:4 A:4 E:4 F#m:4 E:4";
    const std::string chorus = "D:4 A:4 E:4 F#m:4 D:4 A:4 E:4 E:4";
    const std::string tune =
        "e5:1 c#5:.5 e5:.5 a5:1 e5:1 | g#5:.5 f#5:.5 e5:1 b4:1 e5:1 | f#5:1.5 e5:.5 c#5:1 a4:1 | d5:.5 e5:.5 f#5:1 "
        "e5:2 |"
        "e5:1 c#5:.5 e5:.5 a5:1 b5:1 | c#6:.5 b5:.5 g#5:1 e5:1 b4:1 | c#5:1 e5:1 f#5:1 a5:1 | g#5:1.5 f#5:.5 e5:2 |"
        "a5:1 f#5:1 a5:1 b5:1 | c#6:1.5 b5:.5 a5:1 e5:1 | b5:1 g#5:.5 b5:.5 e6:1 b5:1 | c#6:1 a5:1 f#5:2 |"
        "f#5:1 a5:1 d6:1 c#6:1 | c#6:1 b5:.5 a5:.5 e5:2 | g#5:1 a5:1 b5:1 e6:1 | d6:.5 c#6:.5 b5:1 g#5:1 e5:1";
    Part& lead = s.add(Inst::SquareLead, 0.55f, 0.1f);
    melody(lead, 0, tune, 0.8f, 0.9f);
    transpose(lead, -12);
    Part& sparkle = s.add(Inst::Bell, 0.18f, -0.25f);
    // The bell joins for the chorus only. The search finds the first bar of the tune's second
    // half, which is the first place these two notes stand together; the text before it fills
    // eight bars, so what is left starts at beat 32. Changing the opening notes of that half means
    // changing the search text too, or find() fails and substr() throws.
    melody(sparkle, 32, tune.substr(tune.find("a5:1 f#5:1")), 0.7f);
    chords(s.add(Inst::Pad, 0.3f), 0, verse + " " + chorus, 4, 0.6f);
    Part& arp = s.add(Inst::Pluck, 0.3f, -0.35f);
    arpeggio(arp, 0, verse, 4, "0121", 0.5f, 0.6f);
    // Eight quarter-beat steps last two beats, so the pattern fits each four-beat chord twice.
    // These chords are triads with indices 0 to 2, so index 3 is the root an octave up.
    arpeggio(arp, 32, chorus, 4, "01213121", 0.25f, 0.5f);
    Part& bass = s.add(Inst::SynthBass, 0.5f);
    bassline(bass, 0, verse, 2, "x-x-x-x-x-x-5-x-", 0.75f);
    bassline(bass, 32, chorus, 2, "X-xxx-x-x-xx8-5-", 0.8f);
    drums(s.add(Inst::Kick, 0.5f), 0, 8, "X.......X.x.....");
    drums(s.add(Inst::Kick, 0.5f), 32, 8, "X...X...X...X...");
    Part& snare = s.add(Inst::Snare, 0.45f, 0.05f);
    // Seven bars run from beat 0 to 28, which leaves the eighth bar free for the fill. The chorus
    // does the same from 32 to 60 and ends in the roll.
    drums(snare, 0, 7, "....X.......X...");
    drums(snare, 28, 1, "....X.......XxXx");  // into the chorus
    drums(snare, 32, 7, "....X.......X...");
    // Two beats in quarter-beat steps give eight hits, from beat 60 up to 62.
    roll(snare, 60, 2, 0.25f, 60, 0.4f, 0.9f);  // back to the top
    drums(s.add(Inst::Clap, 0.3f, -0.1f), 32, 8, "....X.......X...");
    drums(s.add(Inst::HatClosed, 0.3f, 0.3f), 0, 8, "x.x.x.x.x.x.x.x.");
    drums(s.add(Inst::HatClosed, 0.3f, 0.3f), 32, 8, "x.X.x.X.x.X.x.X.");
    drums(s.add(Inst::HatOpen, 0.2f, -0.3f), 32, 8, "..x...x...x...x.");
    Part& crash = s.add(Inst::Crash, 0.35f, 0.25f);
    crash.notes.push_back({0, 1, 60, 0.8f});
    crash.notes.push_back({32, 1, 60, 0.9f});
    Part& toms = s.add(Inst::Tom, 0.4f, -0.2f);
    // Four toms half a beat apart, at 30, 30.5, 31 and 31.5, step down from 52 to 43 and hand over
    // to the chorus crash at beat 32.
    for (int i = 0; i < 4; ++i) toms.notes.push_back({30.0f + i * 0.5f, 0.5f, 52.0f - i * 3, 0.8f});
    return s;
}

// Two sections of eight four-beat chords fill the 64 beats, 38.4 seconds at 100 bpm. Most parts
// play throughout; the shaker alone marks the second half. The last chord, B7, is the dominant of
// E minor and so leads back to the Em7 at the start.
Song menu_groove() {
    Song s;
    s.bpm = 100;
    s.beats = 64;
    s.loop = true;
    s.reverb = 0.26f;
    s.room = 0.84f;
    s.seed = 12;
    s.lead_in = 0.5f;
    const std::string a = "Em7:4 A7:4 Em7:4 A7:4 Cmaj7:4 Bm7:4 Am7:4 B7:4";
    const std::string b = "Cmaj7:4 D:4 Bm7:4 Em7:4 Am7:4 D:4 Cmaj7:4 B7:4";
    const std::string tune =
        "r:1 b4:.5 d5:.5 e5:1 g5:1 | f#5:1.5 e5:.5 c#5:1 r:1 | r:.5 e5:.5 g5:.5 a5:.5 b5:1 a5:1 | g5:.5 f#5:.5 e5:1 "
        "r:2 |"
        "r:1 e5:.5 g5:.5 b5:1.5 a5:.5 | f#5:2 d5:1 r:1 | e5:.5 g5:.5 a5:1 c6:1 b5:1 | a5:1 f#5:1 d#5:2 |"
        "g5:1.5 e5:.5 b4:1 e5:1 | f#5:1 a5:1 d5:2 | d5:.5 f#5:.5 b5:1 a5:1 f#5:1 | g5:2 e5:1 r:1 |"
        "c5:1 e5:1 a5:1 g5:1 | f#5:1.5 e5:.5 d5:1 a4:1 | b4:1 c5:1 e5:1 g5:1 | f#5:2 d#5:1 b4:1";
    melody(s.add(Inst::Bell, 0.4f, 0.15f), 0, tune, 0.7f);
    Part& low = s.add(Inst::Pluck, 0.3f, -0.2f);
    melody(low, 0, tune, 0.6f);
    // Doubles the bell's tune an octave below; only this part moves, since each part holds its own
    // notes.
    transpose(low, -12);
    // The space between the two sections keeps the last chord of one and the first of the other
    // apart as separate tokens.
    stabs(s.add(Inst::EPiano, 0.4f, -0.1f), 0, a + " " + b, 4, ".x..x-..x...x.x.", 0.5f);
    chords(s.add(Inst::Pad, 0.18f), 0, a + " " + b, 3, 0.5f);
    bassline(s.add(Inst::FingerBass, 0.6f), 0, a + " " + b, 2, "X..x..5.x..8.7..", 0.8f);
    drums(s.add(Inst::Kick, 0.45f), 0, 16, "X..x..X...x.....");
    drums(s.add(Inst::Snare, 0.4f), 0, 16, "....X..o....X..o");
    drums(s.add(Inst::HatClosed, 0.25f, 0.3f), 0, 16, "xoxxxoxxxoxxxoxo");
    drums(s.add(Inst::Shaker, 0.2f, -0.35f), 32, 8, "..x...x...x...x.");
    return s;
}

// --- match intros -------------------------------------------------------------

Song intro_opening() {
    Song s;
    s.bpm = 132;
    // Twelve beats at 132 bpm put the hit at 5.45 seconds, and the tail brings the whole to about
    // 8.05. Tempo and beats together decide when the hit falls, so changing either one moves it
    // against the match start.
    s.beats = 12;
    s.tail = 2.6f;
    s.reverb = 0.25f;
    s.seed = 21;
    const std::string prog = "Dm:4 Bb:4 C:2 A:2";
    arpeggio(s.add(Inst::Strings, 0.45f, -0.2f), 0, prog, 3, "00102010", 0.5f, 0.6f);
    Part& horns = s.add(Inst::Brass, 0.4f, 0.2f);
    chords(horns, 0, prog, 3, 0.5f);
    // ramp() scales velocities already written, so it follows chords(). The first chord goes from
    // 0.5 to 0.3, and the later ones grow louder towards the hit.
    ramp(horns, 0, 12, 0.6f, 1.2f);
    melody(s.add(Inst::Brass, 0.45f), 0, "a3:1.5 d4:.5 f4:1 e4:1 | d4:1.5 f4:.5 bb4:2 | c5:2 c#5:2", 0.8f);
    Part& timp = s.add(Inst::Timpani, 0.6f);
    timp.notes.push_back({0, 1, 38, 0.8f});
    timp.notes.push_back({4, 1, 34, 0.8f});
    // The roll holds 33, an A and the dominant of D minor, for four beats up to the hit. Steps of
    // an eighth of a beat make 32 strokes; the snare joins for the last two beats, and the swell
    // also ends on beat 12.
    roll(timp, 8, 4, 0.125f, 33, 0.2f, 0.9f);
    roll(s.add(Inst::Snare, 0.35f), 10, 2, 0.125f, 60, 0.2f, 0.8f);
    s.add(Inst::Swell, 0.4f).notes.push_back({8, 4, 60, 0.7f});
    hit(s, 12, "Dm", 3, 38, 33);
    return s;
}

Song intro_level1() {
    Song s;
    s.bpm = 128;
    s.beats = 12;
    s.tail = 2.2f;
    s.reverb = 0.2f;
    s.seed = 22;
    const std::string prog = "Em:4 C:4 D:2 B:2";
    bassline(s.add(Inst::SynthBass, 0.6f), 0, prog, 2, "x-x-x-x-x-x-x-x-", 0.8f);
    Part& arp = s.add(Inst::Pluck, 0.35f, -0.3f);
    arpeggio(arp, 0, prog, 4, "0121", 0.25f, 0.6f);
    ramp(arp, 0, 12, 0.6f, 1.2f);
    melody(s.add(Inst::SawLead, 0.4f, 0.15f), 0,
           "e4:.5 g4:.5 b4:.5 e5:1.5 d5:.5 b4:.5 | c5:1 e5:1 g5:2 | f#5:1 a5:1 d#5:2", 0.75f);
    Part& kick = s.add(Inst::Kick, 0.7f);
    kick.notes.push_back({0, 1, 60, 0.9f});
    drums(kick, 4, 2, "X...X...X...X...");
    drums(s.add(Inst::HatClosed, 0.3f, 0.3f), 4, 2, "x.x.x.x.x.x.x.x.");
    Part& snare = s.add(Inst::Snare, 0.45f);
    drums(snare, 4, 1, "....X.......X...");
    // The strokes double in density halfway: eight over beats 8 to 10, then sixteen over beats 10
    // to 12.
    roll(snare, 8, 2, 0.25f, 60, 0.4f, 0.7f);
    roll(snare, 10, 2, 0.125f, 60, 0.6f, 1.0f);
    s.add(Inst::Swell, 0.45f).notes.push_back({8, 4, 60, 0.7f});
    hit(s, 12, "E5", 2, 40, 28);
    // The symbol E5 in the hit names a root and fifth with no third, so this pad on the same beat
    // supplies the G that makes the chord minor.
    chords(s.add(Inst::Pad, 0.35f), 12, "Em:3", 4, 0.8f);
    return s;
}

Song intro_level2() {
    Song s;
    s.bpm = 136;
    s.beats = 12;
    s.tail = 2.4f;
    s.reverb = 0.22f;
    s.seed = 23;
    const std::string prog = "F#m:4 D:4 E:4";
    Part& strings = s.add(Inst::Tremolo, 0.4f);
    chords(strings, 0, prog, 4, 0.5f);
    ramp(strings, 0, 12, 0.6f, 1.3f);
    stabs(s.add(Inst::Brass, 0.45f, 0.2f), 0, prog, 3, "..x...x...x...x.", 0.7f);
    bassline(s.add(Inst::SubBass, 0.6f), 0, prog, 2, "x-x-x-x-x-x-x-x-", 0.8f);
    Part& taiko = s.add(Inst::Taiko, 0.6f, -0.2f);
    // The gaps between strokes shrink from two beats to one, a half and a quarter. Velocity rises
    // with the beat, from 0.5 at the start to 0.5 + 11.75 / 24, about 0.99, on the last stroke, so
    // it stays within 0..1.
    for (float b : {0.0f, 2.0f, 4.0f, 6.0f, 8.0f, 9.0f, 10.0f, 10.5f, 11.0f, 11.25f, 11.5f, 11.75f})
        taiko.notes.push_back({b, 0.25f, 36, 0.5f + b / 24});
    drums(s.add(Inst::HatClosed, 0.25f, 0.3f), 4, 2, "xxXxxxXxxxXxxxXx");
    drums(s.add(Inst::Snare, 0.4f), 4, 1, "....X.......X...");
    Part& toms = s.add(Inst::Tom, 0.45f, 0.2f);
    // Eight toms a quarter beat apart fall from 57 to 43 and fill the last two beats before the
    // hit.
    for (int i = 0; i < 8; ++i) toms.notes.push_back({10.0f + i * 0.25f, 0.25f, 57.0f - i * 2, 0.6f + i * 0.05f});
    s.add(Inst::Swell, 0.45f).notes.push_back({8, 4, 60, 0.7f});
    // Lands on the dominant: the question the match will answer.
    hit(s, 12, "C#", 2.5f, 37, 37);
    return s;
}

Song intro_middle() {
    Song s;
    s.bpm = 140;
    s.beats = 12;
    s.tail = 2.6f;
    s.reverb = 0.24f;
    s.seed = 24;
    const std::string prog = "Gm:4 Eb:4 F:2 D:2";
    drums(s.add(Inst::Taiko, 0.6f, -0.1f), 0, 3, "X..xX...X.x.X...", 36, 0.8f);
    Part& trem = s.add(Inst::Tremolo, 0.4f, 0.15f);
    chords(trem, 0, prog, 4, 0.5f);
    ramp(trem, 0, 12, 0.6f, 1.3f);
    Part& choir = s.add(Inst::Choir, 0.45f, -0.15f);
    chords(choir, 0, prog, 4, 0.45f);
    ramp(choir, 0, 12, 0.6f, 1.4f);
    // A chromatic climb in the horns: every step raises the stakes.
    melody(s.add(Inst::Brass, 0.5f), 0, "g3:2 a3:2 | bb3:2 c4:2 | d4:1 eb4:1 e4:1 f#4:1", 0.8f);
    bassline(s.add(Inst::SubBass, 0.55f), 0, prog, 2, "x-------x-------", 0.8f);
    roll(s.add(Inst::Snare, 0.35f), 8, 4, 0.125f, 60, 0.15f, 0.9f);
    // Rolls on 38, a D and the dominant, so the hit's timpani on 43 resolves it to G.
    roll(s.add(Inst::Timpani, 0.5f), 10, 2, 0.125f, 38, 0.3f, 0.9f);
    s.add(Inst::Swell, 0.45f).notes.push_back({8, 4, 60, 0.8f});
    hit(s, 12, "Gm", 3, 43, 31);
    // Starts as the hit's one-beat timpani note ends and fades from 0.6 to 0.1. It stops at beat
    // 17, 2.14 seconds after the hit, inside the 2.6 second tail.
    roll(s.add(Inst::Timpani, 0.4f), 13, 4, 0.125f, 38, 0.6f, 0.1f);
    return s;
}

Song intro_level7() {
    Song s;
    s.bpm = 144;
    s.beats = 12;
    s.tail = 3.0f;
    s.reverb = 0.28f;
    s.room = 0.86f;
    s.seed = 27;
    const std::string prog = "Cm:4 Ab:4 Bb:2 G:2";
    Part& choir = s.add(Inst::Choir, 0.5f);
    chords(choir, 0, prog, 4, 0.5f);
    ramp(choir, 0, 12, 0.7f, 1.4f);
    Part& trem = s.add(Inst::Tremolo, 0.4f, -0.2f);
    chords(trem, 0, prog, 3, 0.5f);
    ramp(trem, 0, 12, 0.7f, 1.3f);
    melody(s.add(Inst::Brass, 0.55f, 0.15f), 0, "c4:1 eb4:1 g4:2 | ab4:1 g4:1 f4:1 eb4:1 | f4:1 g4:1 b4:2", 0.85f);
    bassline(s.add(Inst::SynthBass, 0.5f), 0, prog, 2, "x-x-x-x-x-x-x-x-", 0.8f);
    drums(s.add(Inst::Kick, 0.65f), 0, 3, "X...X...X...X...");
    Part& taiko = s.add(Inst::Taiko, 0.55f, 0.2f);
    drums(taiko, 0, 2, "X.x.X.x.X.x.X.x.", 36, 0.7f);
    drums(taiko, 8, 1, "X.xxX.xxXxxxXxxx", 36, 0.9f);
    Part& snare = s.add(Inst::Snare, 0.4f);
    roll(snare, 8, 2, 0.25f, 60, 0.3f, 0.6f);
    roll(snare, 10, 2, 0.125f, 60, 0.6f, 1.0f);
    Part& timp = s.add(Inst::Timpani, 0.55f);
    // Single strokes on the root mark the bars; the roll then moves to 43, the dominant G, and the
    // hit returns to 36.
    for (float b : {0.0f, 4.0f, 8.0f}) timp.notes.push_back({b, 1, 36, 0.8f});
    roll(timp, 10, 2, 0.125f, 43, 0.4f, 1.0f);
    s.add(Inst::Swell, 0.5f).notes.push_back({8, 4, 60, 0.9f});
    s.add(Inst::Crash, 0.3f, -0.3f).notes.push_back({0, 1, 60, 0.6f});
    hit(s, 12, "Cm", 4, 36, 28);
    chords(s.add(Inst::Choir, 0.5f), 12, "Cm:5", 4, 1.0f);
    roll(s.add(Inst::Timpani, 0.45f), 12.5f, 3, 0.125f, 36, 0.7f, 0.15f);
    return s;
}

Song intro_special() {
    Song s;
    s.bpm = 90;
    s.beats = 8;
    s.tail = 2.5f;
    s.reverb = 0.3f;
    s.room = 0.87f;
    s.seed = 28;
    Part& war = s.add(Inst::Taiko, 0.7f);
    drums(war, 0, 1, "X.....x.X...x.x.", 31, 0.8f);
    drums(war, 4, 1, "X.....x.X.x.xxxx", 31, 0.9f);
    // One Bb held for all eight beats, a drone under the whole build.
    s.add(Inst::SubBass, 0.5f).notes.push_back({0, 8, 34, 0.8f});
    Part& low = s.add(Inst::Strings, 0.4f, -0.2f);
    chords(low, 0, "Bbm:4 Gb:2 F:2", 3, 0.5f);
    ramp(low, 0, 8, 0.7f, 1.3f);
    Part& choir = s.add(Inst::Choir, 0.4f, 0.2f);
    chords(choir, 0, "Bbm:8", 3, 0.4f);
    // Tritones: the menace of a side nobody has beaten.
    melody(s.add(Inst::Brass, 0.5f), 0, "bb2:2 f3:1 e3:1 | bb2:1.5 db3:.5 c3:2", 0.85f);
    melody(s.add(Inst::Bell, 0.15f, 0.35f), 0, "bb5:2 e6:2 bb5:2 f6:2", 0.5f);
    s.add(Inst::Swell, 0.4f).notes.push_back({4, 4, 60, 0.7f});
    hit(s, 8, "Bbm", 3, 34, 29);
    return s;
}

Song intro_allstars() {
    Song s;
    s.bpm = 92;
    s.beats = 8;
    s.tail = 3.0f;
    s.reverb = 0.3f;
    s.room = 0.86f;
    s.seed = 29;
    const std::string prog = "D:4 G:2 A:2";
    // A fanfare that starts proud and swells, every section growing into the hit.
    Part& fanfare = s.add(Inst::Brass, 0.6f, 0.1f);
    // The first two bars fill the eight-beat build, so the closing d5 starts on beat 8 together
    // with the hit.
    melody(fanfare, 0, "d4:.5 a4:.25 a4:.25 d5:1 f#5:1 a5:1! | g5:1 f#5:.5 e5:.5 e5:1 c#5:1 | d5:4!", 0.85f, 0.9f);
    Part& second = s.add(Inst::Brass, 0.4f, -0.2f);
    melody(second, 0, "d4:.5 f#4:.25 f#4:.25 a4:1 d5:1 f#5:1 | d5:1 d5:.5 c#5:.5 c#5:1 a4:1 | f#4:4", 0.75f, 0.9f);
    Part& low = s.add(Inst::Brass, 0.35f);
    chords(low, 0, prog, 3, 0.6f);
    Part& strings = s.add(Inst::Strings, 0.4f, -0.1f);
    chords(strings, 0, prog, 4, 0.5f);
    Part& bells = s.add(Inst::Bell, 0.2f, 0.35f);
    arpeggio(bells, 0, prog, 5, "0123", 0.25f, 0.5f);
    Part& timp = s.add(Inst::Timpani, 0.6f);
    for (int i = 0; i < 4; ++i) timp.notes.push_back({float(i), 1, i % 2 ? 33.0f : 38.0f, 0.8f});
    // Timpani strokes alternate between D and A, one a beat for four beats, then two a beat until
    // the roll takes over at beat 6.
    for (int i = 0; i < 4; ++i) timp.notes.push_back({4.0f + i * 0.5f, 0.5f, i % 2 ? 33.0f : 38.0f, 0.85f});
    roll(timp, 6, 2, 0.125f, 33, 0.4f, 1.0f);
    Part& snare = s.add(Inst::Snare, 0.35f, 0.1f);
    drums(snare, 0, 2, "X..xX.x.X..xX.xx", 60, 0.6f);
    // Runs once every build part is written. The range leaves out beat 8 itself, so the last long
    // notes of the two fanfare voices keep their full velocity for the hit.
    for (Part* p : {&fanfare, &second, &low, &strings, &bells, &timp, &snare}) ramp(*p, 0, 8, 0.45f, 1.15f);
    s.add(Inst::Swell, 0.35f).notes.push_back({5, 3, 60, 0.7f});
    hit(s, 8, "D", 4, 38, 33);
    chords(s.add(Inst::Choir, 0.5f), 8, "D:5", 4, 1.0f);
    // Fades from 0.7 to 0.2 and ends at beat 12, together with the hit's four-beat chord.
    roll(s.add(Inst::Timpani, 0.45f), 8.5f, 3.5f, 0.125f, 38, 0.7f, 0.2f);
    return s;
}

// --- credits --------------------------------------------------------------

Song credits() {
    Song s;
    s.bpm = 96;
    // Forty-eight beats at 96 bpm are exactly 30 seconds, to which the tail adds 1.5. The twelve
    // four-beat chords fill them: four bars of introduction, then eight with the tune.
    s.beats = 48;
    s.tail = 1.5f;
    s.reverb = 0.28f;
    s.room = 0.85f;
    s.seed = 31;
    const std::string prog = "C:4 G/B:4 Am:4 F:4 | C:4 G:4 F:4 G:4 | Am:4 F:4 G:4 C:4";
    melody(s.add(Inst::Bell, 0.35f, 0.2f), 0, "g4:1 c5:1 e5:2 | d5:1 b4:1 g4:2 | a4:1 c5:1 e5:2 | f5:1 e5:1 c5:2",
           0.6f);
    const std::string tune =
        "e5:1 g5:1 c6:1.5 b5:.5 | a5:1 g5:1 d5:2 | f5:1 a5:1 c6:1 a5:1 | g5:2 d5:1 b4:1 |"
        "c5:1 e5:1 a5:1.5 g5:.5 | f5:1 e5:1 c5:2 | d5:1 g5:1 b5:1 d6:1 | c6:4";
    Part& lead = s.add(Inst::SquareLead, 0.4f, -0.1f);
    melody(lead, 16, tune, 0.7f);
    transpose(lead, -12);
    melody(s.add(Inst::Bell, 0.2f, 0.25f), 16, tune, 0.5f);
    stabs(s.add(Inst::EPiano, 0.45f), 0, prog, 4, "x-----x-x-----x-", 0.45f);
    chords(s.add(Inst::Strings, 0.25f, -0.1f), 0, prog, 3, 0.5f);
    // The bass enters at beat 16, so it gets the last eight chords of prog written out again; a
    // change to those chords has to be made in both places.
    bassline(s.add(Inst::FingerBass, 0.7f), 16, "C:4 G:4 F:4 G:4 Am:4 F:4 G:4 C:4", 2, "x.....x.x.....5.", 0.75f);
    // Seven bars from beat 16 end at 44, which leaves the last bar to the closing C chord, one
    // kick and a crash.
    drums(s.add(Inst::Kick, 0.55f), 16, 7, "X.......x.X.....");
    drums(s.add(Inst::Snare, 0.3f), 16, 7, "....x.......x...", 60, 0.8f);
    drums(s.add(Inst::HatClosed, 0.2f, 0.3f), 16, 7, "x.x.x.x.x.x.x.x.", 60, 0.7f);
    drums(s.add(Inst::Shaker, 0.18f, -0.3f), 32, 3, "..x...x...x...x.");
    Part& crash = s.add(Inst::Crash, 0.25f);
    crash.notes.push_back({16, 1, 60, 0.6f});
    crash.notes.push_back({44, 1, 60, 0.7f});
    s.add(Inst::Kick, 0.55f).notes.push_back({44, 1, 60, 0.8f});
    // Climbs a C triad past its three tones: indices 3 and 4 are the C and E of the next octave.
    arpeggio(s.add(Inst::Bell, 0.25f, 0.3f), 44, "C:4", 5, "01234", 0.5f, 0.5f);
    return s;
}

rt::SoundDef song_def(const char* name, float volume, Song song) {
    // The song moves into shared, read-only storage, so copies of the synth function use one Song
    // rather than copying its notes. The parameter is empty after the move, which is why length
    // and loop flag are read from shared.
    auto shared = std::make_shared<const Song>(std::move(song));
    rt::SoundDef def;
    def.name = name;
    def.seconds = shared->seconds();
    def.loop = shared->loop;
    def.volume = volume;
    def.music = true;
    // The audio is rendered when this function is called, not when the definition is built. It
    // then scales the samples so the loudest reaches kSoundPeak: a peak of 0.5 doubles the scale,
    // and one of 2 halves it. Part gains thus set only the balance within a song, while volume
    // sets its level against the others.
    def.synth = [shared](int rate, std::vector<float>& out) {
        render(*shared, rate, out);
        float peak = 0;
        for (float x : out) peak = std::max(peak, std::fabs(x));
        // A silent render has a peak of zero and is left as it is, which avoids dividing by zero.
        if (peak > 0)
            for (float& x : out) x *= kSoundPeak / peak;
    };
    return def;
}

}  // namespace

// Building the list writes out the notes of all ten songs but renders none of them. Each name is
// paired with its song by hand, so a new track needs both its function and an entry here.
std::vector<rt::SoundDef> music_sounds() {
    std::vector<rt::SoundDef> v;
    v.push_back(song_def(bgm_menu_0, 0.55f, menu_bright()));
    v.push_back(song_def(bgm_menu_1, 0.55f, menu_groove()));
    v.push_back(song_def(bgm_intro_opening, 0.6f, intro_opening()));
    v.push_back(song_def(bgm_intro_level1, 0.6f, intro_level1()));
    v.push_back(song_def(bgm_intro_level2, 0.6f, intro_level2()));
    v.push_back(song_def(bgm_intro_middle, 0.6f, intro_middle()));
    v.push_back(song_def(bgm_intro_level7, 0.6f, intro_level7()));
    v.push_back(song_def(bgm_intro_special, 0.6f, intro_special()));
    v.push_back(song_def(bgm_intro_allstars, 0.6f, intro_allstars()));
    v.push_back(song_def(snd_Credits, 0.55f, credits()));
    return v;
}

}  // namespace art
