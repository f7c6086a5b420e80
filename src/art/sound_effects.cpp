// sound_effects.cpp - the game's short sounds: ball, bodies, whistle, interface.
//
// Each effect is a few layered ingredients (sound_parts.h) at fixed seeds.
// Levels: every sound leaves the synthesiser at the same peak and `volume`
// sets its place in the mix. The referee's whistle and the siren sit on top
// (they must cut through any crowd), ball and body sounds in the middle,
// interface sounds and the running loop underneath.
#include <algorithm>
#include <cmath>

#include "art/sound_library.h"
#include "art/sound_names.h"
#include "art/sound_parts.h"

namespace art {

namespace {

using dsp::kTwoPi;
using dsp::Rng;
using dsp::Stereo;
using namespace parts;

// A referee's pea whistle. The pea rattling in the chamber chops the air
// thirty-odd times a second, which gives the trill: deep amplitude and
// slight pitch modulation at a rate that wanders. Blows start a little flat
// and sharpen as the breath builds.
void pea_whistle(Stereo& s, float at, float blast, uint32_t seed) {
    Rng rng(seed);
    const int rate = s.rate;
    const float f0 = rng.range(2950, 3150);
    const int n = int((blast + 0.05f) * rate);
    dsp::Svf breath, hiss;
    breath.set(f0, 6.0f, rate);
    hiss.set(6500, 0.7f, rate);
    float ph = 0, trill = rng.uniform();
    float trill_rate = 30, target_rate = 30;
    for (int k = 0; k < n; ++k) {
        float t = float(k) / rate;
        if (k % 256 == 0) target_rate = rng.range(25, 36);
        trill_rate += (target_rate - trill_rate) * 0.002f;
        trill += trill_rate / rate;
        float chop = dsp::sine(trill);
        float onset = 1.0f - 0.06f * std::exp(-t / 0.03f);
        float tail = t > blast ? 1.0f - 0.03f * (t - blast) / 0.05f : 1.0f;
        float f = f0 * onset * tail * (1.0f + 0.012f * dsp::sine(trill + 0.15f));
        ph += f / rate;
        float tone = dsp::sine(ph);
        if (2 * f < 0.45f * rate) tone += 0.18f * dsp::sine(2 * ph);
        if (3 * f < 0.45f * rate) tone += 0.05f * dsp::sine(3 * ph);
        float env = dsp::ahr(t, 0.012f, blast + 0.05f, 0.05f);
        float amp = env * (0.55f + 0.45f * chop);
        breath.process(rng.bipolar());
        hiss.process(rng.bipolar());
        float y = tone * amp + breath.band * breath.k * 0.25f * env + hiss.band * hiss.k * 0.04f * env;
        s.add(int(at * rate) + k, y, 0.0f);
    }
}

// A stadium hooter: two buzzing horn tones a third apart, echoing off the stands.
void hooter(Stereo& s, float hold) {
    const int rate = s.rate;
    const int n = int((hold + 0.3f) * rate);
    const float tones[2] = {174.6f, 220.0f};
    std::vector<float> v(size_t(n), 0.0f);
    for (float hz : tones) {
        dsp::Saw a, b;
        dsp::Pulse p;
        p.width = 0.3f;
        b.phase = 0.37f;
        for (int k = 0; k < n; ++k) {
            float t = float(k) / rate;
            float f = hz * (1.0f - 0.08f * std::exp(-t / 0.05f));
            v[size_t(k)] += (a.next(f / rate) + b.next(f * 1.004f / rate) + 0.6f * p.next(f * 0.998f / rate)) / 2.6f;
        }
    }
    dsp::Svf lp, honk;
    lp.set(1500, 1.0f, rate);
    honk.set(680, 2.0f, rate);
    for (int k = 0; k < n; ++k) {
        float t = float(k) / rate;
        float flutter = 1.0f + 0.06f * dsp::sine(9.0f * t);
        lp.process(v[size_t(k)]);
        honk.process(v[size_t(k)]);
        v[size_t(k)] = (lp.low + 0.6f * honk.band * honk.k) * dsp::ahr(t, 0.06f, hold + 0.3f, 0.25f) * flutter;
    }
    dsp::add_mono(s, v, 0, 1.0f, 0.0f, false);
    // The far stand answers a quarter of a second later.
    dsp::add_mono(s, v, int(0.23f * rate), 0.22f, -0.5f, false);
    dsp::add_mono(s, v, int(0.31f * rate), 0.15f, 0.5f, false);
}

// A metal post rung by a ball: the inharmonic partials of a struck tube,
// each with a slightly detuned twin so the ring shimmers as it fades.
void post_ring(Stereo& s, Rng& rng) {
    const int rate = s.rate;
    static constexpr float kRatio[4] = {1.0f, 2.756f, 5.404f, 8.933f};
    static constexpr float kAmp[4] = {1.0f, 0.6f, 0.35f, 0.2f};
    static constexpr float kTau[4] = {1.1f, 0.55f, 0.3f, 0.16f};
    const float base = 620;
    std::vector<float> v(size_t(s.frames()), 0.0f);
    for (int p = 0; p < 4; ++p) {
        float f = base * kRatio[p];
        if (f * 1.003f > 0.45f * rate) continue;
        float ph1 = rng.uniform(), ph2 = rng.uniform();
        for (size_t k = 0; k < v.size(); ++k) {
            float t = float(k) / rate;
            float e = dsp::attack_decay(t, 0.0005f, kTau[p]) * kAmp[p];
            v[k] += (dsp::sine(ph1 + f * t) + 0.5f * dsp::sine(ph2 + f * 1.0025f * t)) * e;
        }
    }
    dsp::add_mono(s, v, 0, 0.5f, 0.1f, false);
    burst(s, rng, 0, 0.0003f, 0.003f, 5000, 1.0f, 0.5f, 0.1f);
    thump(s, 0, 180, 120, 0.02f, 0.03f, 0.35f);
}

void squeak(Stereo& s, float at, float gain) {
    const int rate = s.rate;
    const float len = 0.085f;
    std::vector<float> v(size_t(len * rate));
    float ph = 0;
    for (size_t k = 0; k < v.size(); ++k) {
        float t = float(k) / rate;
        float f = (2300 + 600 * t / len) * (1.0f + 0.025f * dsp::sine(70.0f * t));
        ph += f / rate;
        float y = dsp::sine(ph);
        if (2 * f < 0.45f * rate) y += 0.35f * dsp::sine(2 * ph);
        if (3 * f < 0.45f * rate) y += 0.15f * dsp::sine(3 * ph);
        v[k] = y * dsp::ahr(t, 0.004f, len, 0.03f) * gain;
    }
    dsp::add_mono(s, v, int(at * rate), 1.0f, 0.15f, false);
}

// The ball's short hollow knock on turf.
void ball_bounce(Stereo& s, Rng& rng, float at, float gain, float pan) {
    thump(s, at, 300, 210, 0.01f, 0.035f, gain, pan);
    burst(s, rng, at, 0.0005f, 0.006f, 1500, 1.2f, gain * 0.5f, pan);
}

// One footfall on grass: heel thud, the crunch of blades, a scuff at lift-off.
void footstep(Stereo& s, Rng& rng, float at, float gain, float pan) {
    Stereo tmp(s.rate, int(0.2f * s.rate));
    thump(tmp, 0, 140, 80, 0.012f, 0.028f, gain, pan);
    rumble(tmp, rng, 0, 0.02f, 600, 0.45f * gain, pan);
    for (int g = 0; g < 3; ++g) {
        const float hz = rng.range(2500, 5000);
        const float start = rng.range(0.003f, 0.03f);
        burst(tmp, rng, start, 0.001f, 0.008f, hz, 1.0f, 0.35f * gain, pan);
    }
    burst(tmp, rng, 0.09f, 0.005f, 0.02f, 3500, 0.8f, 0.12f * gain, pan);
    mix_wrapped(s, tmp, int(at * s.rate), 1.0f);
}

}  // namespace

std::vector<rt::SoundDef> effect_sounds() {
    std::vector<rt::SoundDef> v;

    // The arms swing, the ball leaves the hands with a slap and flies off.
    v.push_back(one_shot(snd_pass, 0.34f, 0.6f, [](Stereo& s) {
        Rng rng(101);
        whoosh(s, rng, 0.0f, 0.1f, 600, 1400, 1.1f, 0.4f, -0.3f, 0.0f, 0.6f);
        burst(s, rng, 0.08f, 0.0005f, 0.008f, 1500, 1.0f, 0.6f);
        burst(s, rng, 0.08f, 0.001f, 0.02f, 420, 1.2f, 0.4f);
        thump(s, 0.08f, 210, 150, 0.02f, 0.03f, 0.25f);
        whoosh(s, rng, 0.1f, 0.22f, 1600, 700, 1.3f, 0.25f, 0.0f, 0.4f, 0.25f);
    }));

    // Boot on ball: a deep thump and the leather's click, then its flight.
    v.push_back(one_shot(snd_kick, 0.4f, 0.8f, [](Stereo& s) {
        Rng rng(102);
        thump(s, 0, 180, 70, 0.015f, 0.06f, 0.8f);
        rumble(s, rng, 0, 0.025f, 600, 0.35f);
        burst(s, rng, 0, 0.0003f, 0.005f, 3200, 1.5f, 1.0f);
        burst(s, rng, 0, 0.0005f, 0.015f, 1100, 3.0f, 0.8f);
        whoosh(s, rng, 0.03f, 0.3f, 900, 500, 0.9f, 0.12f, 0.0f, 0.3f, 0.2f);
    }));

    // A player hits the ground: body mass, turf, a limb, a grunt.
    v.push_back(one_shot(snd_body_land, 0.55f, 0.85f, [](Stereo& s) {
        Rng rng(103);
        thump(s, 0, 120, 55, 0.03f, 0.1f, 0.8f);
        rumble(s, rng, 0, 0.07f, 500, 0.6f);
        burst(s, rng, 0.002f, 0.002f, 0.035f, 1400, 0.8f, 0.6f);
        burst(s, rng, 0.004f, 0.002f, 0.02f, 3500, 0.9f, 0.3f);
        thump(s, 0.09f, 100, 60, 0.02f, 0.05f, 0.35f, 0.2f);
        grunt(s, rng, 0.0f, 0.16f, 115, 0.4f, kUh);
    }));

    // The hit that jars the ball loose, and the ball bobbling away.
    v.push_back(one_shot(snd_tackle_knock_on, 0.75f, 0.8f, [](Stereo& s) {
        Rng rng(104);
        thump(s, 0, 130, 65, 0.025f, 0.08f, 0.8f);
        rumble(s, rng, 0, 0.05f, 500, 0.5f);
        burst(s, rng, 0, 0.002f, 0.05f, 2500, 0.7f, 0.35f);
        grunt(s, rng, 0.01f, 0.14f, 130, 0.3f, kAh);
        const float times[4] = {0.16f, 0.33f, 0.46f, 0.55f}, gains[4] = {0.55f, 0.4f, 0.28f, 0.18f};
        for (int i = 0; i < 4; ++i) ball_bounce(s, rng, times[i], gains[i], 0.1f + 0.12f * i);
    }));

    // A straight arm on shoulder pads, and the effort behind it.
    v.push_back(one_shot(snd_handoff, 0.42f, 0.7f, [](Stereo& s) {
        Rng rng(105);
        whoosh(s, rng, 0, 0.1f, 500, 1300, 1.0f, 0.35f, -0.2f, 0.1f, 0.6f);
        burst(s, rng, 0.08f, 0.001f, 0.03f, 350, 0.8f, 0.7f);
        burst(s, rng, 0.08f, 0.0005f, 0.008f, 1800, 1.0f, 0.8f);
        thump(s, 0.08f, 160, 110, 0.02f, 0.04f, 0.5f);
        grunt(s, rng, 0.06f, 0.13f, 140, 0.35f, kUh);
    }));

    // A boot squeaks as it plants, turf scuffs, the body swishes past.
    v.push_back(one_shot(snd_sidestep, 0.45f, 0.65f, [](Stereo& s) {
        Rng rng(106);
        squeak(s, 0, 0.5f);
        burst(s, rng, 0, 0.002f, 0.03f, 900, 0.8f, 0.35f);
        burst(s, rng, 0.005f, 0.002f, 0.02f, 4000, 0.8f, 0.2f);
        whoosh(s, rng, 0.04f, 0.35f, 450, 2000, 1.1f, 0.5f, -0.5f, 0.5f, 0.35f);
    }));

    // Interface tick: bright, tiny, never tiring.
    v.push_back(one_shot(snd_click, 0.07f, 0.5f, [](Stereo& s) {
        Rng rng(107);
        thump(s, 0, 1900, 1900, 1.0f, 0.006f, 0.7f);
        thump(s, 0, 950, 950, 1.0f, 0.01f, 0.25f);
        burst(s, rng, 0, 0.0002f, 0.0015f, 6000, 1.0f, 0.4f);
    }));

    // The wind-up of a held press: pitch, brightness and level climb together.
    v.push_back(one_shot(snd_riser, 0.8f, 0.45f, [](Stereo& s) {
        Rng rng(108);
        const int rate = s.rate, n = s.frames();
        dsp::Saw a[2], b[2];
        dsp::Svf lp[2], air;
        for (int k = 0; k < n; ++k) {
            float u = float(k) / n;
            float f = 220.0f * std::pow(4.0f, u);
            if (k % 32 == 0) {
                lp[0].set(500.0f * std::pow(12.0f, u), 1.4f, rate);
                lp[1].set(500.0f * std::pow(12.0f, u), 1.4f, rate);
                air.set(800.0f * std::pow(8.75f, u), 1.5f, rate);
            }
            float level = std::pow(u, 1.5f);
            air.process(rng.bipolar());
            float noise = air.band * air.k * 0.3f * u * u;
            for (int c = 0; c < 2; ++c) {
                float d = c == 0 ? 0.995f : 1.005f;
                lp[c].process(a[c].next(f * d / rate) + 0.5f * b[c].next(f * 1.5f * d / rate));
                float y = (lp[c].low * 0.6f + noise) * level;
                (c == 0 ? s.l : s.r)[size_t(k)] += y;
            }
        }
    }));

    v.push_back(one_shot(snd_swipe, 0.28f, 0.5f, [](Stereo& s) {
        Rng rng(109);
        whoosh(s, rng, 0, 0.26f, 800, 3800, 1.3f, 1.0f, -0.5f, 0.5f, 0.3f);
        whoosh(s, rng, 0, 0.24f, 400, 1200, 0.8f, 0.4f, -0.3f, 0.3f, 0.35f);
    }));

    // Menu items sliding out: a wide, airy sweep across the stereo field.
    v.push_back(one_shot(snd_menu_whoosh, 0.6f, 0.45f, [](Stereo& s) {
        Rng rng(110);
        whoosh(s, rng, 0, 0.5f, 260, 900, 0.8f, 0.6f, -0.8f, 0.8f, 0.45f);
        whoosh(s, rng, 0.02f, 0.45f, 1400, 5200, 1.1f, 0.45f, -0.6f, 0.7f, 0.5f);
        dsp::reverb(s, 0.2f, 0.7f, 0.5f, false);
    }));

    v.push_back(one_shot(snd_whistle_long, 1.3f, 1.0f, [](Stereo& s) {
        pea_whistle(s, 0.0f, 1.0f, 111);
        dsp::reverb(s, 0.12f, 0.75f, 0.5f, false);
    }));

    v.push_back(one_shot(snd_whistle_short, 0.45f, 1.0f, [](Stereo& s) {
        pea_whistle(s, 0.0f, 0.24f, 112);
        dsp::reverb(s, 0.12f, 0.75f, 0.5f, false);
    }));

    // Ball into hands: a muffled slap with a hollow knock inside.
    v.push_back(one_shot(snd_catch, 0.25f, 0.6f, [](Stereo& s) {
        Rng rng(113);
        rumble(s, rng, 0, 0.02f, 900, 0.5f);
        burst(s, rng, 0, 0.0005f, 0.006f, 1600, 0.9f, 0.6f);
        thump(s, 0, 230, 150, 0.015f, 0.035f, 0.5f);
        burst(s, rng, 0.01f, 0.002f, 0.03f, 2800, 0.7f, 0.12f);
    }));

    // Ball lands on grass and hops once.
    v.push_back(one_shot(snd_ball_grass, 0.35f, 0.55f, [](Stereo& s) {
        Rng rng(114);
        thump(s, 0, 220, 130, 0.02f, 0.05f, 0.8f);
        rumble(s, rng, 0, 0.03f, 900, 0.4f);
        burst(s, rng, 0, 0.003f, 0.05f, 4200, 0.7f, 0.3f);
        thump(s, 0.14f, 160, 100, 0.02f, 0.035f, 0.3f, 0.15f);
        burst(s, rng, 0.14f, 0.003f, 0.03f, 4200, 0.7f, 0.06f, 0.15f);
    }));

    v.push_back(one_shot(snd_goal_post, 1.4f, 0.7f, [](Stereo& s) {
        Rng rng(115);
        post_ring(s, rng);
        dsp::reverb(s, 0.15f, 0.8f, 0.4f, false);
    }));

    v.push_back(one_shot(snd_siren, 2.8f, 0.9f, [](Stereo& s) {
        hooter(s, 1.9f);
        dsp::reverb(s, 0.35f, 0.85f, 0.5f, false);
    }));

    // Sprinting feet: eight steps, a quarter of a second apart, alternating
    // left and right. Each step wraps round the loop, so the loop is seamless.
    v.push_back(looped(snd_running, 2.0f, 0.3f, 0.0f, nullptr, [](Stereo& s) {
        Rng rng(116);
        for (int i = 0; i < 8; ++i) {
            const float gain = rng.range(0.8f, 1.0f);
            const float late = rng.range(-0.006f, 0.006f);
            footstep(s, rng, i * 0.25f + late, gain, i % 2 ? 0.2f : -0.2f);
        }
    }));

    return v;
}

}  // namespace art
