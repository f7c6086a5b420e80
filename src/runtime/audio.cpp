/*
 * Plays sounds on paper, with no device: starts and stops go into an event log, and a voice's
 * start frame plus its sound's length tells whether it would still be heard. tick supplies the
 * clock for both. It also moves finished voices to over_, and brings them back when time runs
 * backwards or a sound definition changes.
 */
#include "runtime/audio.h"

#include <algorithm>
#include <cmath>

namespace rt {

void RecordingAudio::play(SoundId id, int, bool loop) {
    if (id == kNone) return;
    events.push_back({frame_, loop ? Op::Loop : Op::Play, id});
    voices_.push_back({id, frame_, loop});
}

// Rounds up, so a part frame counts as a whole one: 0.51 s at 60 fps is 30.6, giving 31. An
// unknown id has length 0.
long RecordingAudio::length(SoundId id) const {
    const SoundDef* def = assets_.sound_def(id);
    return def ? long(std::ceil(def->seconds * fps_)) : 0;
}

bool RecordingAudio::is_playing(SoundId id) const {
    auto plays = [&](const std::vector<Voice>& voices) {
        for (const Voice& v : voices) {
            if (v.id != id) continue;
            if (v.loop) return true;
            // A 30-frame sound started at frame 100 still plays at 129 and is over at 130.
            if (frame_ - v.start < length(id)) return true;
        }
        return false;
    };
    // A sound replaced since they were set aside may have grown longer.
    return plays(voices_) || (assets_.sounds_version() != over_version_ && plays(over_));
}

void RecordingAudio::tick(long frame) {
    if (frame < frame_ || assets_.sounds_version() != over_version_) {
        // Time went back or a sound changed: what was over may play again.
        voices_.insert(voices_.end(), over_.begin(), over_.end());
        over_.clear();
        over_version_ = assets_.sounds_version();
    }
    frame_ = frame;
    size_t keep = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (!v.loop && frame_ - v.start >= length(v.id)) over_.push_back(v);
        else voices_[keep++] = v;
    }
    voices_.resize(keep);
}

void RecordingAudio::stop(SoundId id) {
    if (id == kNone) return;
    events.push_back({frame_, Op::Stop, id});
    auto same = [id](const Voice& v) { return v.id == id; };
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), same), voices_.end());
    // Set-aside voices must go too, or a later step back in time would revive a stopped sound.
    over_.erase(std::remove_if(over_.begin(), over_.end(), same), over_.end());
}

void RecordingAudio::stop_all() {
    events.push_back({frame_, Op::StopAll, kNone});
    voices_.clear();
    over_.clear();
}

std::vector<std::string> RecordingAudio::started_in(long frame) const {
    std::vector<std::string> names;
    for (const Event& e : events)
        if (e.frame == frame && (e.op == Op::Play || e.op == Op::Loop))
            if (const SoundDef* d = assets_.sound_def(e.id)) names.push_back(d->name);
    return names;
}

}  // namespace rt
