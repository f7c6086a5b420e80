// draw_calls_bench.cpp - where a real match frame's time goes, call by call.
//
// The match frame of render_bench (open play ten seconds in, the computer on
// both sides) drawn on the software renderer at three window sizes, each
// drawing call timed on its own and summed by kind over many frames. The
// counters are milliseconds per frame: background, sprite (upright), turned,
// shadow (black silhouettes), silhouette (other colours), shapes (rects,
// circles, ellipses, lines, trails) and text. Moment 0 is that frame, 1 the
// result shown over the match's last picture, 2 the team selection after it.
// Output 0 draws on ARGB8888, 1 on RGB888: the window's surface under X.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "app/headless_app.h"
#include "game/match_state.h"
#include "match_frame.h"
#include "platform/sdl/sdl_renderer.h"

namespace {

// Passes every call on to the SDL renderer and times it there.
class Timed : public rt::Renderer {
public:
    Timed(sdl::Renderer& r, SDL_Renderer* sr) : r_(r), sr_(sr) {}
    std::map<std::string, double> seconds;

    void begin_frame(const rt::ViewRect& v) override {
        time("background", [&] { r_.begin_frame(v); });
    }
    void end_frame() override { r_.end_frame(); }
    void sprite(const rt::SpriteDraw& d) override {
        time(d.angle != 0 ? "turned" : "sprite", [&] { r_.sprite(d); });
    }
    void silhouette(const rt::SpriteDraw& d, rt::Color c) override {
        time(c == rt::kBlack ? "shadow" : "silhouette", [&] { r_.silhouette(d, c); });
    }
    void background(rt::BackgroundId bg, float x, float y) override {
        time("background", [&] { r_.background(bg, x, y); });
    }
    void rect(float a, float b, float c, float d, rt::Color col, float al, bool o) override {
        time("shapes", [&] { r_.rect(a, b, c, d, col, al, o); });
    }
    void circle(float x, float y, float rad, rt::Color c, float a, bool o) override {
        time("shapes", [&] { r_.circle(x, y, rad, c, a, o); });
    }
    void ellipse(float a, float b, float c, float d, rt::Color col, float al, bool o) override {
        time("shapes", [&] { r_.ellipse(a, b, c, d, col, al, o); });
    }
    void line(float a, float b, float c, float d, float w, rt::Color col, float al) override {
        time("shapes", [&] { r_.line(a, b, c, d, w, col, al); });
    }
    void text(const rt::TextDraw& d) override {
        time("text", [&] { r_.text(d); });
    }
    void trail(const std::vector<rt::TrailPoint>& p, float w, rt::Color c, float a) override {
        time("shapes", [&] { r_.trail(p, w, c, a); });
    }
    float text_width(rt::FontId f, const std::string& t) override { return r_.text_width(f, t); }
    float text_height(rt::FontId f, const std::string& t) override { return r_.text_height(f, t); }

private:
    template <class F>
    void time(const char* kind, F&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        SDL_RenderFlush(sr_);
        seconds[kind] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    sdl::Renderer& r_;
    SDL_Renderer* sr_;
};

// The frame to time: open play, the result over the match's last picture
// (a second after the match ended), or the team selection that follows it.
enum class Moment { OpenPlay, Result, NextScene };

void to_moment(app::HeadlessApp& b, Moment m) {
    if (m == Moment::OpenPlay) return b.steps(600);
    rt::World& w = b.app->game.world;
    const int match = w.current_scene();
    for (long n = 0; n < 60L * 60 * 10 && b.app->game.state.MatchState != game::MatchState::MatchEnded; ++n) b.steps(1);
    b.steps(60);
    if (m == Moment::NextScene)
        for (long n = 0; n < 60L * 60 && w.current_scene() == match; ++n) b.steps(1);
    b.steps(m == Moment::NextScene ? 60 : 0);
}

void BM_MatchFrameByCall(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const Moment moment = Moment(state.range(2));
    const Uint32 format = state.range(3) ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    app::HeadlessApp b(bench::match_config(w, h));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    SDL_Renderer* sr = SDL_CreateSoftwareRenderer(surface);
    {
        sdl::Renderer r(sr, b.assets);
        r.set_output(surface);
        to_moment(b, moment);
        state.SetLabel(b.app->game.world.scene().name);
        b.app->render(r);  // textures and glyphs are made once, not per frame
        r.end_frame();
        Timed timed(r, sr);
        long frames = 0;
        for (auto _ : state) {
            b.app->render(timed);
            timed.end_frame();
            ++frames;
        }
        for (const char* k : {"background", "sprite", "turned", "shadow", "silhouette", "shapes", "text"})
            state.counters[k] = frames ? timed.seconds[k] * 1e3 / double(frames) : 0;
        b.app->game.world.measurer = nullptr;
    }
    SDL_DestroyRenderer(sr);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_MatchFrameByCall)
    ->ArgsProduct({{1280}, {720}, {0, 1, 2}, {0}})
    ->Args({1920, 1080, 0, 0})
    ->ArgsProduct({{2560}, {1440}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"w", "h", "moment", "rgb888"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
