#include "runtime/audio.h"

#include <algorithm>
#include <cmath>

namespace rt {

void RecordingAudio::play(SoundId id, int, bool loop) {
    if (id == kNone) return;
    events.push_back({frame_, loop ? Op::Loop : Op::Play, id});
    voices_.push_back({id, frame_, loop});
}

bool RecordingAudio::is_playing(SoundId id) const {
    for (const Voice& v : voices_) {
        if (v.id != id) continue;
        if (v.loop) return true;
        const SoundDef* def = assets_.sound_def(id);
        long len = def ? long(std::ceil(def->seconds * fps_)) : 0;
        if (frame_ - v.start < len) return true;
    }
    return false;
}

void RecordingAudio::stop(SoundId id) {
    if (id == kNone) return;
    events.push_back({frame_, Op::Stop, id});
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

void RecordingAudio::stop_all() {
    events.push_back({frame_, Op::StopAll, kNone});
    voices_.clear();
}

std::vector<std::string> RecordingAudio::started_in(long frame) const {
    std::vector<std::string> names;
    for (const Event& e : events)
        if (e.frame == frame && (e.op == Op::Play || e.op == Op::Loop))
            if (const SoundDef* d = assets_.sound_def(e.id)) names.push_back(d->name);
    return names;
}

}  // namespace rt
