// sound_library.cpp - the one-shot and loop builders.
#include "art/sound_library.h"

#include <string>
#include <utility>

namespace art {

// Both builders only fill in a definition: no audio is rendered until its synth is called with a
// rate, which sizes a fresh buffer, runs the captured bodies, finishes the result and interleaves
// it into `out`. One-shots are faded at their ends, while loops are crossfaded, reverberated with
// wrap and rotated instead.
rt::SoundDef one_shot(const char* name, float seconds, float volume, SoundBody body) {
    rt::SoundDef def;
    def.name = name;
    def.seconds = seconds;
    def.loop = false;
    def.volume = volume;
    def.synth = [seconds, body = std::move(body)](int rate, std::vector<float>& out) {
        dsp::Stereo s(rate, dsp::frames_for(seconds, rate));
        if (body) body(s);
        // Must precede the fades: subtracting an offset afterwards would lift the faded ends off
        // silence.
        dsp::remove_dc(s);
        // A millisecond in keeps transients; the fade out hides any cut tail.
        dsp::fade_edges(s, 0.001f, 0.012f);
        dsp::normalize(s, kSoundPeak);
        dsp::interleave(s, out);
    };
    return def;
}

rt::SoundDef looped(const char* name, float seconds, float volume, float overlap, SoundBody flowing, SoundBody periodic,
                    float reverb_wet, float reverb_room) {
    rt::SoundDef def;
    def.name = name;
    def.seconds = seconds;
    def.loop = true;
    def.volume = volume;
    def.synth = [=](int rate, std::vector<float>& out) {
        const int frames = dsp::frames_for(seconds, rate);
        // With `flowing` set, even a zero overlap adds one frame, the minimum of frames_for;
        // without it the buffer is already loop length, e.g. 2 s at 44100 Hz gives 88200 frames.
        const int extra = flowing ? dsp::frames_for(overlap, rate) : 0;
        dsp::Stereo s(rate, frames + extra);
        if (flowing) {
            flowing(s);
            // Folds the buffer down to `frames` before `periodic` runs, so events wrap at the
            // loop's real length.
            dsp::loop_crossfade(s, frames);
        }
        if (periodic) periodic(s);
        dsp::reverb(s, reverb_wet, reverb_room, 0.4f, true);
        // Rotation keeps the circular order, so it is harmless only once the material already
        // joins end to start.
        dsp::rotate(s, dsp::steady_point(s, 0.05f));
        dsp::normalize(s, kSoundPeak);
        dsp::interleave(s, out);
    };
    return def;
}

}  // namespace art
