// web_audio.h - the mixer, with the names of the sounds each frame started.
//
// window.trylineState() reports the sounds started in the current frame, as
// the headless tool's trace does from its recording audio.
#pragma once
#include <string>
#include <vector>

#include "runtime/audio.h"

namespace web {

class TracedAudio : public rt::Audio {
public:
    TracedAudio(rt::Audio& inner, const rt::Assets& assets) : inner_(inner), assets_(assets) {}

    void play(rt::SoundId id, int priority, bool loop) override {
        if (started_frame_ != frame_) {
            started_.clear();
            started_frame_ = frame_;
        }
        if (const rt::SoundDef* def = assets_.sound_def(id)) started_.push_back(def->name);
        inner_.play(id, priority, loop);
    }
    bool is_playing(rt::SoundId id) const override { return inner_.is_playing(id); }
    void stop(rt::SoundId id) override { inner_.stop(id); }
    void stop_all() override { inner_.stop_all(); }
    void tick(long frame) override {
        frame_ = frame;
        inner_.tick(frame);
    }
    void set_suspended(bool suspended) override { inner_.set_suspended(suspended); }
    void channel_changed(rt::Channel c, bool on) override { inner_.set_channel_on(c, on); }

    std::vector<std::string> started_in(long frame) const {
        return frame == started_frame_ ? started_ : std::vector<std::string>{};
    }

private:
    rt::Audio& inner_;
    const rt::Assets& assets_;
    long frame_ = 0, started_frame_ = -1;
    std::vector<std::string> started_;
};

}  // namespace web
