// The music sequencer: reading note text, placing notes, rendering a song.
#include <gtest/gtest.h>

#include "art/music_sequencer.h"
#include "art/sound_dsp.h"
#include "sound_analysis.h"

namespace {

using namespace art::music;

TEST(SequencerText, PitchNames) {
    const struct {
        const char* name;
        int midi;
    } table[] = {
        {"c4", 60}, {"a4", 69}, {"C#5", 73}, {"bb3", 58}, {"cb4", 59}, {"b#3", 60}, {"g-1", 7},
        {"e2", 40}, {"h4", -1}, {"c", -1},   {"c4x", -1}, {"", -1},    {"r", -1},   {"c10", -1},
    };
    for (const auto& t : table) EXPECT_EQ(parse_pitch(t.name), t.midi) << t.name;
}

TEST(SequencerText, ChordSymbols) {
    const struct {
        const char* symbol;
        int octave;
        std::vector<int> tones;
        int bass;
    } table[] = {
        {"A", 3, {57, 61, 64}, 45},
        {"F#m7", 3, {54, 57, 61, 64}, 42},
        {"Cmaj7", 4, {60, 64, 67, 71}, 48},
        {"Bbm", 3, {58, 61, 65}, 46},
        {"E5", 2, {40, 47}, 28},
        {"G/B", 4, {67, 71, 74}, 59},  // the slash note is the bass, near the root's octave below
        {"F/C", 4, {65, 69, 72}, 48},
        {"Dsus4", 4, {62, 67, 69}, 50},
        {"Xm", 4, {}, 0},
        {"Cwhat", 4, {}, 0},
    };
    for (const auto& t : table) {
        Chord c = parse_chord(t.symbol, t.octave);
        EXPECT_EQ(c.tones, t.tones) << t.symbol;
        if (!t.tones.empty()) {
            EXPECT_EQ(c.bass, t.bass) << t.symbol;
        }
    }
}

TEST(SequencerText, MelodyCarriesLengthsSkipsRestsAndBarLines) {
    Part p;
    float end = melody(p, 2, "e5:1 c#5:.5 e5 | r:1 a5:2! zz:1", 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(end, 2 + 1 + 0.5f + 0.5f + 1 + 2 + 1);  // the unknown note still takes its beat
    ASSERT_EQ(p.notes.size(), 4u);
    const float beats[] = {2, 3, 3.5f, 5}, lengths[] = {1, 0.5f, 0.5f, 2}, pitches[] = {76, 73, 76, 81};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(p.notes[i].beat, beats[i]);
        EXPECT_FLOAT_EQ(p.notes[i].beats, lengths[i]);
        EXPECT_FLOAT_EQ(p.notes[i].pitch, pitches[i]);
    }
    EXPECT_GT(p.notes[3].vel, p.notes[0].vel);  // "!" accents
}

TEST(SequencerText, BasslineFollowsTheChordsOnItsRhythm) {
    Part p;
    // x root, 5 fifth, 8 octave; '-' holds, '.' rests.
    float end = bassline(p, 0, "A:1 D:1", 2, "x-5.8.5.", 1.0f);
    EXPECT_FLOAT_EQ(end, 2);
    ASSERT_EQ(p.notes.size(), 4u);
    EXPECT_FLOAT_EQ(p.notes[0].pitch, 45);  // A2
    EXPECT_FLOAT_EQ(p.notes[0].beat, 0);
    EXPECT_NEAR(p.notes[0].beats, 0.5f, 0.05f);  // held over the '-'
    EXPECT_FLOAT_EQ(p.notes[1].pitch, 52);       // E3, the fifth
    EXPECT_FLOAT_EQ(p.notes[2].pitch, 50);       // D3: the rhythm runs on into the next chord
    EXPECT_FLOAT_EQ(p.notes[2].beat, 1.0f);
    EXPECT_FLOAT_EQ(p.notes[3].pitch, 45);  // D's fifth, A2, sits under its root
}

TEST(SequencerText, DrumPatternsAndRolls) {
    Part p;
    EXPECT_FLOAT_EQ(drums(p, 4, 2, "X...x...o.......", 60, 1.0f), 12);
    ASSERT_EQ(p.notes.size(), 6u);
    EXPECT_FLOAT_EQ(p.notes[1].beat, 5);
    EXPECT_FLOAT_EQ(p.notes[3].beat, 8);
    EXPECT_GT(p.notes[0].vel, p.notes[1].vel);
    EXPECT_GT(p.notes[1].vel, p.notes[2].vel);
    Part r;
    roll(r, 0, 1, 0.25f, 60, 0.2f, 0.8f);
    ASSERT_EQ(r.notes.size(), 4u);
    EXPECT_FLOAT_EQ(r.notes.front().vel, 0.2f);
    EXPECT_FLOAT_EQ(r.notes.back().vel, 0.8f);
}

// A loop of four beats with one long note on its last beat: the note's ring
// must come round onto the head instead of being cut at the end.
TEST(SequencerRender, LoopsWrapRingingNotesOntoTheirHead) {
    Song s;
    s.bpm = 120;
    s.beats = 4;
    s.loop = true;
    s.reverb = 0;
    s.add(Inst::Strings, 1.0f).notes.push_back({3, 1.5f, 60, 0.8f});
    std::vector<float> out;
    render(s, 8000, out);
    ASSERT_EQ(out.size(), size_t(art::dsp::frames_for(2.0f, 8000)) * 2);
    EXPECT_GT(sound_test::rms(out, 0, 1000), 0.05f);      // beat 0 hears the note's tail
    EXPECT_LT(sound_test::rms(out, 6400, 4000), 0.001f);  // beats 1.6-2.6 are silent
    EXPECT_GT(sound_test::rms(out, 12500, 1000), 0.05f);  // the note itself
}

TEST(SequencerRender, OneShotsRingOnAndEndOnSilence) {
    Song s;
    s.bpm = 60;
    s.beats = 1;
    s.tail = 1;
    s.add(Inst::Bell, 1.0f).notes.push_back({0, 1, 72, 0.8f});
    std::vector<float> out;
    render(s, 8000, out);
    ASSERT_EQ(out.size(), size_t(art::dsp::frames_for(2.0f, 8000)) * 2);
    EXPECT_GT(sound_test::rms(out, 8000, 2000), 0.01f);  // the bell rings past its beat
    EXPECT_LT(std::fabs(out[out.size() - 1]), 0.01f);
}

TEST(SequencerRender, EveryInstrumentMakesABoundedNoteAtAnyRate) {
    for (int i = 0; i <= int(Inst::Swell); ++i)
        for (int rate : {8000, 48000}) {
            SCOPED_TRACE(std::to_string(i) + " at " + std::to_string(rate));
            auto v = play_note(Inst(i), 440, 0.3f, 1.0f, rate, 7);
            ASSERT_FALSE(v.empty());
            float p = 0;
            for (float x : v) {
                ASSERT_TRUE(std::isfinite(x));
                p = std::max(p, std::fabs(x));
            }
            EXPECT_GT(p, 0.01f);
            EXPECT_LT(p, 4.0f);
        }
}

}  // namespace
