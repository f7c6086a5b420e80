// audio.h - the sound calls game code may make.
//
// Sounds are named assets; a higher priority wins a voice when all are busy.
// The SDL platform mixes them on its audio device; the recording audio keeps
// a log and knows from each sound's length whether it would still be playing,
// so headless runs answer is_playing the way a real device would.
#pragma once
#include <string>
#include <vector>

#include "runtime/assets.h"

namespace rt {

// The player's two switches. A sound on a channel turned off plays on
// unheard, so turning it back on picks the music up where it has got to.
enum class Channel { Music = 0, Sounds = 1 };

class Audio {
public:
    virtual ~Audio() = default;
    virtual void play(SoundId id, int priority, bool loop) = 0;
    virtual bool is_playing(SoundId id) const = 0;
    virtual void stop(SoundId id) = 0;
    virtual void stop_all() = 0;
    // Called once per logic frame, with the frame number.
    virtual void tick(long frame) { (void)frame; }
    // The app went to the background or came back.
    virtual void set_suspended(bool suspended) { (void)suspended; }
    void set_channel_on(Channel c, bool on) {
        on_[int(c)] = on;
        channel_changed(c, on);
    }
    bool channel_on(Channel c) const { return on_[int(c)]; }

protected:
    // What a device does when a channel is switched; the switch is kept here.
    virtual void channel_changed(Channel c, bool on) {
        (void)c;
        (void)on;
    }

private:
    bool on_[2] = {true, true};
};

class RecordingAudio : public Audio {
public:
    enum class Op { Play, Loop, Stop, StopAll };
    struct Event {
        long frame;
        Op op;
        SoundId id;
    };

    explicit RecordingAudio(const Assets& assets, int fps = 60) : assets_(assets), fps_(fps) {}

    void play(SoundId id, int priority, bool loop) override;
    bool is_playing(SoundId id) const override;
    void stop(SoundId id) override;
    void stop_all() override;
    void tick(long frame) override;

    std::vector<Event> events;
    // Names of the sounds started in the given frame.
    std::vector<std::string> started_in(long frame) const;

private:
    struct Voice {
        SoundId id;
        long start;
        bool loop;
    };
    long length(SoundId id) const;
    const Assets& assets_;
    int fps_;
    long frame_ = 0;
    std::vector<Voice> voices_;
    // Voices over by the frame they were set aside in: while time only goes
    // on and no sound is replaced they stay over, and is_playing, which a
    // match asks every frame, walks only the ones that may still play.
    std::vector<Voice> over_;
    unsigned long over_version_ = 0;
};

}  // namespace rt
