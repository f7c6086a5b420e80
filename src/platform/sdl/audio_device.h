// audio_device.h - the sound card, fed by our mixer.
//
// SDL calls back on its own thread for each block; the mixer fills it. A
// machine without sound (or the dummy driver) simply plays nothing.
#pragma once
#include <SDL.h>

#include "runtime/mixer.h"

namespace sdl {

class AudioDevice {
public:
    explicit AudioDevice(rt::Mixer& mixer) : mixer_(mixer) {}
    ~AudioDevice() { close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool open();
    void close();
    bool is_open() const { return device_ != 0; }

private:
    static void SDLCALL callback(void* user, Uint8* stream, int len);
    rt::Mixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace sdl
