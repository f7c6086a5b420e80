// sound_library.h - how a synthesised sound becomes a registry entry.
//
// A sound is a body function drawing into a planar buffer plus the finishing
// every sound of its sort needs: one-shots start and end on silence, loops
// are made seamless, everything is normalised to the same peak so that the
// registry's `volume` alone sets how loud a sound sits in the mix. Nothing
// is synthesised here: the builders only wrap the body into SoundDef::synth.
#pragma once
#include <functional>
#include <vector>

#include "art/sound_dsp.h"
#include "runtime/assets.h"

namespace art {

// Every sound is finished to this peak (about -1 dBFS): headroom for the
// mixer, and one reference level for balancing by `volume`.
inline constexpr float kSoundPeak = 0.89f;

using SoundBody = std::function<void(dsp::Stereo&)>;

// A sound played once; body fills the whole length.
rt::SoundDef one_shot(const char* name, float seconds, float volume, SoundBody body);

// A looped sound. `flowing` draws continuous material (noise, murmur) into a
// buffer `overlap` seconds longer than the loop, whose tail is crossfaded into
// its head; `periodic` draws events into the loop-length buffer itself and
// must wrap anything that rings past the end back onto the start
// (dsp::add_mono with wrap). Either may be empty. The finished loop starts
// at its steadiest moment, so even its first play begins unobtrusively.
rt::SoundDef looped(const char* name, float seconds, float volume, float overlap, SoundBody flowing, SoundBody periodic,
                    float reverb_wet = 0, float reverb_room = 0.8f);

// The definitions by family, each in its own file.
std::vector<rt::SoundDef> effect_sounds();
std::vector<rt::SoundDef> crowd_sounds();
std::vector<rt::SoundDef> music_sounds();

}  // namespace art
