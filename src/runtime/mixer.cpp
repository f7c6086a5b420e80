// mixer.cpp - voices, priorities, fades and the output limiter.
//
// Sound data: each short sound is synthesised once, on first use or by
// prepare_all, and kept as 16-bit stereo (half the memory of floats, and
// well below what anyone hears on a phone speaker). A once-flag per sound
// lets a worker thread prepare everything while the game thread plays: a
// play() of a sound being made waits for that one sound, never for the
// rest, and synthesis never holds the voice lock, so the audio thread is
// never kept waiting for it.
//
// Long sounds (music, crowds, the credits: nine tenths of the audio) are
// made only when played, on the mixer's own worker, and let go when the
// last voice playing them ends: a match holds its crowd, the menus their
// music, never all of it. Until a long sound is made its play waits in a
// queue and counts as playing; a stop takes it off the queue.
//
// Voices: a fixed pool. play() takes a free voice, else one already fading
// out, else steals the weakest (lowest priority; among equals a one-shot
// before a loop, then the one nearest its end) as long as it is not above
// the newcomer's priority. A voice that stops or is stolen does not cut
// off: it moves to a small pool of tails that fade it out over 12 ms. A
// sound that does not begin on silence (a loop starts wherever its seam
// was hidden) fades in over the same 12 ms.
// is_playing() counts only voices that are not fading.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "runtime/mixer.h"

namespace rt {

namespace {

constexpr float kFadeSeconds = 0.012f;
constexpr int kTails = 8;
constexpr float kLimit = 0.9f;            // the limiter keeps every sample below this
constexpr float kReleaseSeconds = 0.15f;  // how fast the limiter lets go after a peak

struct Clip {
    std::vector<int16_t> pcm;  // interleaved stereo
    size_t frames = 0;
    bool hard_start = false;  // begins away from silence (a loop cut anywhere): fade it in
    size_t bytes() const { return pcm.size() * sizeof(int16_t); }
};

// Longer than this, a sound is made when played and not kept.
constexpr float kKeepSeconds = 5.0f;

struct Entry {
    std::once_flag once;
    std::shared_ptr<const Clip> clip;
    std::atomic<size_t> bytes{0};    // readable while another thread still synthesises
    std::weak_ptr<const Clip> held;  // a long sound, while some voice plays it
    bool queued = false;             // a long sound the worker is to make
};

struct Pending {
    SoundId id = kNone;
    int priority = 0;
    bool loop = false;
};

struct Voice {
    std::shared_ptr<const Clip> clip;  // null: free
    SoundId id = kNone;
    int priority = 0;
    bool loop = false;
    int channel = 1;  // Channel::Sounds
    float heard = 1;  // toward 1 while its channel is on, toward 0 while off
    size_t pos = 0;
    float gain = 1;
    int fade = -1;   // frames of fade-out left; -1 while playing
    int attack = 0;  // frames of fade-in left
    bool active() const { return clip != nullptr; }
    bool sounding() const { return clip != nullptr && fade < 0; }
    size_t remaining() const { return clip && pos < clip->frames ? clip->frames - pos : 0; }
};

std::shared_ptr<const Clip> make_clip(const SoundDef& def, int rate) {
    auto clip = std::make_shared<Clip>();
    try {
        std::vector<float> samples;
        def.synth(rate, samples);
        clip->frames = samples.size() / 2;
        clip->pcm.resize(clip->frames * 2);
        for (size_t i = 0; i < clip->pcm.size(); ++i) {
            float x = samples[i];
            x = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
            clip->pcm[i] = int16_t(std::lrint(x * 32767.0f));
        }
        clip->hard_start = clip->frames > 0 && (std::abs(int(clip->pcm[0])) > 300 || std::abs(int(clip->pcm[1])) > 300);
    } catch (...) {
        // Out of memory or a faulty synthesiser: this sound stays silent, the game goes on.
        clip->pcm.clear();
        clip->frames = 0;
    }
    return clip;
}

}  // namespace

struct Mixer::Impl {
    const Assets& assets;
    int rate;
    int fade_frames;
    float release;

    mutable std::mutex cache_mutex;
    std::vector<std::unique_ptr<Entry>> cache;

    mutable std::mutex mutex;
    std::vector<Pending> pending;  // long sounds waiting to be made, under mutex
    std::vector<Voice> voices;
    std::vector<Voice> tails;
    bool suspended = false;
    float limiter = 1;
    bool channel_on[2] = {true, true};

    Impl(const Assets& a, int r, int n)
        : assets(a),
          rate(r),
          fade_frames(std::max(1, int(kFadeSeconds * r))),
          release(std::exp(-1.0f / (kReleaseSeconds * float(r)))),
          voices(size_t(std::max(0, n))),
          tails(kTails) {}

    // The worker that makes long sounds, started on first need.
    std::mutex work_mutex;
    std::condition_variable work_ready;
    std::vector<SoundId> work;
    bool quit = false;
    bool on_caller = false;  // no worker: make_waiting_long_sound() does its job
    std::thread worker;

    ~Impl() {
        {
            std::lock_guard<std::mutex> lock(work_mutex);
            quit = true;
        }
        work_ready.notify_all();
        if (worker.joinable()) worker.join();
    }

    static bool is_long(const SoundDef& def) { return def.seconds > kKeepSeconds; }

    Entry& entry_of(SoundId id) {
        std::lock_guard<std::mutex> lock(cache_mutex);
        if (cache.size() <= size_t(id)) cache.resize(size_t(id) + 1);
        if (!cache[size_t(id)]) cache[size_t(id)] = std::make_unique<Entry>();
        return *cache[size_t(id)];
    }

    // A long sound if some voice still has it, else null (and the worker is asked).
    std::shared_ptr<const Clip> long_clip(SoundId id) {
        Entry& e = entry_of(id);
        {
            std::lock_guard<std::mutex> lock(cache_mutex);
            if (auto c = e.held.lock()) return c;
            if (e.queued) return nullptr;
            e.queued = true;
        }
        {
            std::lock_guard<std::mutex> lock(work_mutex);
            work.push_back(id);
            if (!on_caller && !worker.joinable()) worker = std::thread([this] { make_long_sounds(); });
        }
        work_ready.notify_one();
        return nullptr;
    }

    void make_long_sounds() {
        for (;;) {
            SoundId id;
            {
                std::unique_lock<std::mutex> lock(work_mutex);
                work_ready.wait(lock, [this] { return quit || !work.empty(); });
                if (quit) return;
                id = work.front();
                work.erase(work.begin());
            }
            make_long(id);
        }
    }

    // Makes one long sound and starts the plays that waited for it.
    void make_long(SoundId id) {
        const SoundDef* def = assets.sound_def(id);
        std::shared_ptr<const Clip> c = def ? make_clip(*def, rate) : nullptr;
        Entry& e = entry_of(id);
        {
            std::lock_guard<std::mutex> lock(cache_mutex);
            e.held = c;
            e.queued = false;
        }
        // The plays that waited for it start now; if none is left it goes.
        std::lock_guard<std::mutex> lock(mutex);
        for (size_t i = 0; i < pending.size();) {
            if (pending[i].id != id) {
                ++i;
                continue;
            }
            if (c && c->frames) start(id, c, pending[i].priority, pending[i].loop);
            pending.erase(pending.begin() + ptrdiff_t(i));
        }
    }

    // Under mutex.
    void start(SoundId id, std::shared_ptr<const Clip> c, int priority, bool loop) {
        const SoundDef* def = assets.sound_def(id);
        const float gain = def ? std::max(0.0f, def->volume) : 1.0f;
        Voice* v = slot_for(priority);
        if (!v) return;
        v->clip = std::move(c);
        v->id = id;
        v->priority = priority;
        v->loop = loop;
        v->channel = def && def->music ? int(Channel::Music) : int(Channel::Sounds);
        v->heard = channel_on[v->channel] ? 1.0f : 0.0f;
        v->pos = 0;
        v->gain = gain;
        v->fade = -1;
        v->attack = v->clip->hard_start ? fade_frames : 0;
    }

    std::shared_ptr<const Clip> clip(SoundId id) {
        const SoundDef* def = assets.sound_def(id);
        if (!def || !def->synth) return nullptr;
        Entry* entry = &entry_of(id);
        std::call_once(entry->once, [&] {
            entry->clip = make_clip(*def, rate);
            entry->bytes = entry->clip->bytes();
        });
        return entry->clip;
    }

    // Hands a voice's sound to a tail to fade out, freeing the voice.
    void retire(Voice& v) {
        if (v.active()) {
            Voice* tail = &tails[0];
            for (Voice& t : tails) {
                if (!t.active()) {
                    tail = &t;
                    break;
                }
                if (t.fade < tail->fade) tail = &t;
            }
            *tail = v;
            if (tail->fade < 0) tail->fade = fade_frames;
        }
        v = Voice{};
    }

    // The voice a new sound of this priority may take, or null.
    Voice* slot_for(int priority) {
        for (Voice& v : voices)
            if (!v.active()) return &v;
        for (Voice& v : voices)
            if (!v.sounding()) {
                retire(v);
                return &v;
            }
        Voice* weakest = nullptr;
        for (Voice& v : voices) {
            if (!weakest) {
                weakest = &v;
                continue;
            }
            if (v.priority != weakest->priority) {
                if (v.priority < weakest->priority) weakest = &v;
            } else if (v.loop != weakest->loop) {
                if (!v.loop) weakest = &v;
            } else if (v.remaining() < weakest->remaining()) {
                weakest = &v;
            }
        }
        if (!weakest || weakest->priority > priority) return nullptr;
        retire(*weakest);
        return weakest;
    }

    void run(Voice& v, float* out, int frames, float master) {
        const int16_t* pcm = v.clip->pcm.data();
        const size_t n = v.clip->frames;
        const float base = v.gain * master * (1.0f / 32767.0f);
        const float target = channel_on[v.channel] ? 1.0f : 0.0f, step = 1.0f / float(fade_frames);
        for (int i = 0; i < frames; ++i) {
            if (v.pos >= n) {
                if (!v.loop) break;
                v.pos = 0;
            }
            if (v.heard != target)
                v.heard = target > v.heard ? std::min(target, v.heard + step) : std::max(target, v.heard - step);
            float g = base * v.heard;
            if (v.attack > 0) {
                g *= 1.0f - float(v.attack) / float(fade_frames);
                --v.attack;
            }
            if (v.fade >= 0) {
                if (v.fade == 0) break;
                g *= float(v.fade) / float(fade_frames);
                --v.fade;
            }
            out[2 * i] += float(pcm[2 * v.pos]) * g;
            out[2 * i + 1] += float(pcm[2 * v.pos + 1]) * g;
            ++v.pos;
        }
        // Freed as soon as it is done, so is_playing says so before the next block.
        if (v.fade == 0 || (!v.loop && v.pos >= n)) v = Voice{};
    }

    void limit(float* out, int frames) {
        for (int i = 0; i < frames; ++i) {
            float& l = out[2 * i];
            float& r = out[2 * i + 1];
            if (!std::isfinite(l)) l = 0;
            if (!std::isfinite(r)) r = 0;
            float peak = std::max(std::fabs(l), std::fabs(r));
            float target = peak > kLimit ? kLimit / peak : 1.0f;
            // Down at once, back up slowly: peaks never pass, and the gain never pumps fast.
            limiter = target < limiter ? target : target + (limiter - target) * release;
            l *= limiter;
            r *= limiter;
        }
    }
};

Mixer::Mixer(const Assets& assets, int rate, int voices)
    : impl_(std::make_unique<Impl>(assets, rate > 0 ? rate : 44100, voices)), rate_(rate > 0 ? rate : 44100) {}

Mixer::~Mixer() = default;

void Mixer::play(SoundId id, int priority, bool loop) {
    if (id == kNone) return;
    const SoundDef* def = impl_->assets.sound_def(id);
    if (!def || !def->synth) return;
    if (Impl::is_long(*def)) {
        // Taken under the voice lock: the worker cannot finish in between unseen.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        std::shared_ptr<const Clip> held = impl_->long_clip(id);
        if (held) {
            if (held->frames) impl_->start(id, std::move(held), priority, loop);
            return;
        }
        for (Pending& p : impl_->pending)
            if (p.id == id) {
                p = Pending{id, priority, loop};
                return;
            }
        impl_->pending.push_back(Pending{id, priority, loop});
        return;
    }
    std::shared_ptr<const Clip> clip = impl_->clip(id);  // may synthesise: outside the voice lock
    if (!clip || clip->frames == 0) return;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->start(id, std::move(clip), priority, loop);
}

bool Mixer::is_playing(SoundId id) const {
    if (id == kNone) return false;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    for (const Voice& v : impl_->voices)
        if (v.sounding() && v.id == id) return true;
    for (const Pending& p : impl_->pending)
        if (p.id == id) return true;
    return false;
}

void Mixer::stop(SoundId id) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    for (Voice& v : impl_->voices)
        if (v.sounding() && v.id == id) impl_->retire(v);
    std::erase_if(impl_->pending, [id](const Pending& p) { return p.id == id; });
}

void Mixer::stop_all() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    for (Voice& v : impl_->voices)
        if (v.active()) impl_->retire(v);
    impl_->pending.clear();
}

void Mixer::set_suspended(bool suspended) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->suspended = suspended;
}

void Mixer::mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // In the background nothing is heard and nothing moves on: sounds resume where they were.
    if (impl_->suspended) return;
    const float volume = master_volume.load();
    const float master = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    for (Voice& v : impl_->voices)
        if (v.active()) impl_->run(v, out, frames, master);
    for (Voice& v : impl_->tails)
        if (v.active()) impl_->run(v, out, frames, master);
    impl_->limit(out, frames);
}

void Mixer::channel_changed(Channel c, bool on) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->channel_on[int(c)] = on;
}

void Mixer::prepare_all() {
    for (SoundId id = 0; id < impl_->assets.sound_count() && !cancel_.load(); ++id) {
        const SoundDef* def = impl_->assets.sound_def(id);
        if (def && !Impl::is_long(*def)) impl_->clip(id);
    }
}

void Mixer::prepare(SoundId id) {
    const SoundDef* def = impl_->assets.sound_def(id);
    if (def && !Impl::is_long(*def)) impl_->clip(id);
}

void Mixer::make_long_sounds_on_caller() {
    std::lock_guard<std::mutex> lock(impl_->work_mutex);
    impl_->on_caller = true;
}

bool Mixer::make_waiting_long_sound() {
    SoundId id;
    {
        std::lock_guard<std::mutex> lock(impl_->work_mutex);
        if (!impl_->on_caller || impl_->work.empty()) return false;
        id = impl_->work.front();
        impl_->work.erase(impl_->work.begin());
    }
    impl_->make_long(id);
    return true;
}

size_t Mixer::cache_bytes() const {
    std::lock_guard<std::mutex> lock(impl_->cache_mutex);
    size_t total = 0;
    for (const auto& e : impl_->cache) {
        if (!e) continue;
        total += e->bytes.load();
        if (auto held = e->held.lock()) total += held->bytes();
    }
    return total;
}

}  // namespace rt
