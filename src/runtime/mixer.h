// mixer.h - our own sound mixer: voices, loops and priorities.
//
// Pure C++ with no device: the platform's audio callback calls mix() for the
// next block of interleaved stereo samples. Sounds are synthesised (or later,
// loaded) the first time they are needed and kept. play/stop/is_playing are
// called from the game thread; mix() from the audio thread; a mutex guards the
// voice list (held only for the short mixing of one block).
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/assets.h"
#include "runtime/audio.h"

namespace rt {

class Mixer : public Audio {
public:
    explicit Mixer(const Assets& assets, int rate = 44100, int voices = 24);
    ~Mixer() override;

    void play(SoundId id, int priority, bool loop) override;
    bool is_playing(SoundId id) const override;
    void stop(SoundId id) override;
    void stop_all() override;
    void set_suspended(bool suspended) override;
    // Heard or not from the next mixed block on, faded over 12 ms.
    void channel_changed(Channel c, bool on) override;

    // Fills out with frames * 2 interleaved stereo samples in -1..1.
    void mix(float* out, int frames);
    // Synthesises every sound now (a loading screen or a worker thread may call it).
    // cancel_prepare() makes a running prepare_all stop after the sound it is on.
    void prepare_all();
    void cancel_prepare() { cancel_.store(true); }
    // Synthesises one short sound now, if it is not made yet (a page without
    // threads spreads the sounds over its frames). Long sounds are left alone.
    void prepare(SoundId id);
    // For a program without threads: long sounds are not made on a worker
    // but one at a time by make_waiting_long_sound(), which the caller runs
    // between frames; it answers whether it made one.
    void make_long_sounds_on_caller();
    bool make_waiting_long_sound();
    // Memory held by the synthesised sounds so far.
    size_t cache_bytes() const;
    int rate() const { return rate_; }
    // Set from the game thread, read by the audio thread.
    std::atomic<float> master_volume{1.0f};

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int rate_;
    std::atomic<bool> cancel_{false};
};

}  // namespace rt
