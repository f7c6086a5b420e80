// sound_bench.cpp - what the sounds cost: registering, synthesising, mixing.
//
// Registration runs at every start and must stay far below half a second;
// synthesis of everything runs once, on a worker thread, and its total and
// the memory it leaves behind are the figures to watch; mixing runs in the
// audio callback and must take a small fraction of the block it fills.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "art/art.h"
#include "art/sound_names.h"
#include "runtime/mixer.h"

namespace {

void BM_RegisterSounds(benchmark::State& state) {
    for (auto _ : state) {
        rt::Assets assets;
        art::register_sounds(assets);
        benchmark::DoNotOptimize(assets.sound_count());
    }
}
BENCHMARK(BM_RegisterSounds)->Unit(benchmark::kMicrosecond);

// What prepare_all makes at start and keeps: the short sounds (music and
// crowds are made when played and let go after).
void BM_SynthesiseEverything(benchmark::State& state) {
    rt::Assets assets;
    art::register_sounds(assets);
    double audio_seconds = 0;
    for (int id = 0; id < assets.sound_count(); ++id) audio_seconds += assets.sound_def(id)->seconds;
    size_t bytes = 0;
    for (auto _ : state) {
        rt::Mixer mixer(assets, int(state.range(0)));
        mixer.prepare_all();
        bytes = mixer.cache_bytes();
    }
    state.counters["cache_MB"] = double(bytes) / 1e6;
    state.counters["as_float_MB"] = double(bytes) * 2 / 1e6;
    state.counters["audio_s"] = audio_seconds;
}
BENCHMARK(BM_SynthesiseEverything)->Arg(44100)->Arg(22050)->Unit(benchmark::kMillisecond)->Iterations(1);

// Sound memory at its height in play: everything kept, the longest menu
// music and a crowd sounding at once (aim: under 20 MB).
void BM_SoundMemoryInPlay(benchmark::State& state) {
    rt::Assets assets;
    art::register_sounds(assets);
    size_t peak = 0;
    for (auto _ : state) {
        rt::Mixer mixer(assets, 44100);
        mixer.prepare_all();
        mixer.play(assets.sound("bgm_menu_1"), 5, true);
        mixer.play(assets.sound(art::snd_ambience_0), 1, true);
        std::vector<float> block(512 * 2);
        // Both are made on the mixer's worker well within this time.
        for (int k = 0; k < 300; ++k) {
            mixer.mix(block.data(), 512);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            peak = std::max(peak, mixer.cache_bytes());
        }
    }
    state.counters["cache_MB"] = double(peak) / 1e6;
}
BENCHMARK(BM_SoundMemoryInPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

// One sound at a time, to find the expensive ones.
void BM_SynthesiseOne(benchmark::State& state) {
    rt::Assets assets;
    art::register_sounds(assets);
    const rt::SoundDef* def = assets.sound_def(int(state.range(0)));
    if (!def) {
        state.SkipWithError("no such sound");
        return;
    }
    std::vector<float> out;
    for (auto _ : state) {
        def->synth(44100, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(def->name);
    state.counters["audio_s"] = def->seconds;
}
BENCHMARK(BM_SynthesiseOne)->DenseRange(0, art::kSoundCount - 1)->Unit(benchmark::kMillisecond)->Iterations(1);

// A busy match: a crowd, the running loop and a pile of effects, mixed in
// 512-frame blocks (11.6 ms of sound each).
void BM_MixBlock(benchmark::State& state) {
    rt::Assets assets;
    art::register_sounds(assets);
    rt::Mixer mixer(assets, 44100, 24);
    mixer.play(assets.sound(art::snd_ambience_0), 1, true);
    mixer.play(assets.sound(art::snd_running), 2, true);
    const char* effects[] = {art::snd_pass, art::snd_kick, art::snd_catch, art::snd_stadium_applause,
                             art::snd_whistle_long};
    for (const char* e : effects) mixer.play(assets.sound(e), 3, true);
    const int voices = int(state.range(0));
    for (int i = 7; i < voices; ++i) mixer.play(assets.sound(effects[i % 5]), 3, true);
    std::vector<float> block(512 * 2);
    for (auto _ : state) {
        mixer.mix(block.data(), 512);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["blocks_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixBlock)->Arg(7)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace
