#include "platform/sdl/audio_device.h"

#include <cstring>

namespace sdl {

void SDLCALL AudioDevice::callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<AudioDevice*>(user);
    int frames = len / int(2 * sizeof(float));
    self->mixer_.mix(reinterpret_cast<float*>(stream), frames);
    int used = frames * int(2 * sizeof(float));
    if (used < len) std::memset(stream + used, 0, size_t(len - used));
}

bool AudioDevice::open() {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("no audio: %s", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{}, got{};
    want.freq = mixer_.rate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for a tap's click
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the card wants, the mixer stays simple.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) {
        SDL_Log("no audio device: %s", SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

}  // namespace sdl
