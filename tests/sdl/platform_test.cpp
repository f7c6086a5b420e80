// Links, the command line, and a frame of the whole app drawn to a PNG.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/headless_app.h"
#include "platform/sdl/desktop_platform.h"
#include "platform/sdl/memory.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/run.h"
#include "platform/sdl/window_renderer.h"
#include "runtime/audio.h"

namespace {

// One Platform meets every address in turn. Its browser hook is replaced by a recorder, so nothing
// is launched, and each address is judged twice: by is_web_address alone and by what open_url then
// does with it.
TEST(OpenUrl, OnlyWebAddressesReachTheBrowser) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.org/suggestion_FR.html", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/x?a=1&b=2", true},
        {"https://twitter.com/intent/tweet?text=Try%20it&via=x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"itms-apps://itunes.apple.com/app/id1", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.org", false},
        {"  https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    rt::MemoryFiles files;
    sdl::Platform p(files);
    std::vector<std::string> opened;
    p.open_in_browser = [&](const std::string& u) {
        opened.push_back(u);
        return true;
    };
    int refused = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::is_web_address(c.url), c.ok) << c.url;
        // Taken before the call, so the difference counts what this address alone opened.
        size_t before = opened.size();
        p.open_url(c.url);
        EXPECT_EQ(opened.size() - before, c.ok ? 1u : 0u) << c.url;
        refused += !c.ok;
    }
    // 12 of the 16 addresses are refused, so exactly 12 lines are due over the whole run; a
    // refusal logged twice would show here as well.
    EXPECT_EQ(int(files.lines.size()), refused) << "each refusal is logged";
    EXPECT_EQ(p.identity(), "Windows");
}

// F11 fills the screen and F11 again gives the window back its own size,
// whatever the video driver does with it meanwhile.
TEST(Fullscreen, F11AndBackReturnsToTheWindowAsItWas) {
    // A machine without a usable video driver skips the test. SDL counts these starts, so the quit
    // at the end undoes only this one.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("f11", 0, 0, 960, 540, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    SDL_Rect screen{};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w), &screen);
    // Carries the window's size from the toggle that fills the screen to the one that leaves it,
    // so both calls must be given the same object.
    sdl::WindowedSize before;
    int ww = 0, wh = 0;
    // The second round starts from the window the first one restored, with `before` already used
    // once, so anything stale left behind would show.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        sdl::toggle_fullscreen(w, before);
        EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_GetWindowSize(w, &ww, &wh);
        EXPECT_EQ(ww, screen.w);
        EXPECT_EQ(wh, screen.h);
        sdl::toggle_fullscreen(w, before);
        // The desktop fullscreen flag is two bits in SDL, the plain fullscreen bit among them, so
        // this holds only when both are clear.
        EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_GetWindowSize(w, &ww, &wh);
        EXPECT_EQ(ww, 960);
        EXPECT_EQ(wh, 540);
    }
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(RunOptions, DevelopmentSwitches) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string scene;
        uint64_t seed;
        // -1 when no screenshot is asked for.
        long shot;
    };
    // A number must be digits from its first character to its last: strtoull by itself would skip
    // the blank in " 7" and wrap "-3" round to a huge seed. A switch lacking an operand is an
    // error, and --screenshot-after needs two, the frame and the path. An unknown switch is
    // refused, not ignored.
    const Case cases[] = {
        {{}, true, "", 0, -1},
        {{"--scene", "rm_Match", "--seed", "42"}, true, "rm_Match", 42, -1},
        {{"--screenshot-after", "120", "/tmp/a.png"}, true, "", 0, 120},
        {{"--seed", "-3"}, false, "", 0, -1},
        {{"--seed", "12x"}, false, "", 0, -1},
        {{"--seed", "18446744073709551615"}, true, "", 18446744073709551615u, -1},  // the whole range, not clamped
        {{"--seed", " 7"}, false, "", 0, -1},
        {{"--screenshot-after", "-1", "/tmp/a.png"}, false, "", 0, -1},
        {{"--screenshot-after", "5"}, false, "", 0, -1},
        {{"--scene"}, false, "", 0, -1},
        {{"--fullscreen"}, false, "", 0, -1},
        {{"--p1-ai", "--window", "1920x1080"}, true, "", 0, -1},
        {{"--window", "1920"}, false, "", 0, -1},
        {{"--window", "0x720"}, false, "", 0, -1},
        {{"--window", "1920x1080x"}, false, "", 0, -1},
    };
    for (const Case& c : cases) {
        sdl::RunOptions o = sdl::parse_args(c.args);
        std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(o.error.empty(), c.ok) << what;
        // After an error the other fields are not looked at; only the error itself is promised.
        if (!c.ok) continue;
        EXPECT_EQ(o.scene, c.scene) << what;
        EXPECT_EQ(o.seed, c.seed) << what;
        EXPECT_EQ(o.screenshot_frame, c.shot) << what;
    }
    // The table compares scene, seed and screenshot frame only, so the values behind --p1-ai and
    // --window are checked here.
    sdl::RunOptions demo = sdl::parse_args({"--p1-ai", "--window", "2560x1440"});
    EXPECT_TRUE(demo.p1_ai);
    EXPECT_EQ(demo.window_w, 2560);
    EXPECT_EQ(demo.window_h, 1440);
    EXPECT_TRUE(demo.window_given);
    EXPECT_FALSE(sdl::parse_args({}).window_given);
}

// The window opens inside the screen's usable area, keeping 16:9.
TEST(WindowSize, FitsTheUsableAreaKeepingTheShape) {
    struct Case {
        int uw, uh, want_w, want_h, w, h;
    };
    // The expected sizes are whole steps of 16 x 9. For 1280 x 690, 80 steps fit across but only
    // 76 down, and 76 gives 1216 x 684. An 800 x 570 area takes 50 steps across, so 800 x 450.
    // Where not even one step fits, as in 10 x 5, the area itself is the answer.
    const Case cases[] = {
        {1920, 1050, 1280, 720, 1280, 720},                                     // room to spare: as wanted
        {1280, 720, 1280, 720, 1280, 720},                                      // exactly
        {800, 600, 1280, 720, 800, 450},                                        // a small 4:3 screen
        {800, 570, 1280, 720, 800, 450},                                        // less a task bar
        {1366, 728, 1280, 720, 1280, 720},  {1280, 690, 1280, 720, 1216, 684},  // a 1280 x 720 screen less its panel
        {1024, 768, 1920, 1080, 1024, 576},                                     // another wanted size, the same shape
        {0, 0, 1280, 720, 1280, 720},                                           // the screen not known
        {10, 5, 1280, 720, 10, 5},                                              // smaller than one step of the shape
    };
    for (const Case& c : cases) {
        const sdl::WindowSize s = sdl::window_size_for(c.uw, c.uh, c.want_w, c.want_h);
        EXPECT_EQ(s.w, c.w) << c.uw << "x" << c.uh;
        EXPECT_EQ(s.h, c.h) << c.uw << "x" << c.uh;
        // With the screen unknown the wanted size stands, and there is no area to hold it to.
        if (c.uw > 0) {
            EXPECT_LE(s.w, c.uw);
            EXPECT_LE(s.h, c.uh);
        }
    }
}

TEST(Offscreen, WritesTheFrameAsAPng) {
    app::AppConfig cfg;
    cfg.seed = 7;
    app::HeadlessApp h(cfg);
    app::App& a = *h.app;
    h.steps(10);
    rt::RecordingRenderer before;
    // A recognisable measurer, set so that the check after the render can tell whether this very
    // pointer is in place again.
    a.game.world.measurer = &before;

    auto path = std::filesystem::temp_directory_path() / "tryline_offscreen_test.png";
    // A picture left by an earlier run would satisfy the checks below by itself.
    std::filesystem::remove(path);
    ASSERT_TRUE(sdl::render_offscreen(a, 320, 180, path.string()));
    ASSERT_TRUE(std::filesystem::exists(path));
    // A PNG's signature, header and end chunk come to 45 bytes, so this size needs real picture
    // data.
    EXPECT_GT(std::filesystem::file_size(path), 500u);
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // The signature's first byte is not a letter; "PNG" stands in the three after it.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_EQ(a.game.world.measurer, &before) << "the world must not keep the dead offscreen renderer";
    EXPECT_FALSE(sdl::render_offscreen(a, 0, 180, path.string()));
    std::filesystem::remove(path);
}

}  // namespace

// A block touched ahead is what SDL's next allocation of about its size
// takes, a texture's pixels among them (past SDL's own alignment); one far
// larger or smaller than asked is left, small ones never wait, and what
// nothing took is freed.
TEST(Prefault, SdlTakesTheBlockMadeForIt) {
    // The waiting blocks are shared by the whole process, so the test starts by emptying them;
    // otherwise the zero counts below could fail on someone else's block.
    sdl::take_prefaulted_blocks();
    sdl::drop_prefaulted();
    sdl::prefault(100);
    EXPECT_EQ(sdl::prefaulted_bytes(), 0u) << "too small to be worth touching ahead";

    sdl::prefault(size_t(1000) * 700 * 4);
    EXPECT_GE(sdl::prefaulted_bytes(), size_t(1000) * 700 * 4);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1000, 700, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    EXPECT_EQ(sdl::prefaulted_bytes(), 0u) << "the surface's pixels took it";
    SDL_FreeSurface(s);

    // Both misfits are allocated while the 3 MB block waits, so each has the chance to take it
    // wrongly. The third request, 1000 bytes short of it, is near enough.
    sdl::prefault(3u << 20);
    void* smaller = SDL_malloc(1u << 20);
    void* larger = SDL_malloc(8u << 20);
    EXPECT_GE(sdl::prefaulted_bytes(), 3u << 20) << "neither fits it";
    void* fits = SDL_malloc((3u << 20) - 1000);
    EXPECT_EQ(sdl::prefaulted_bytes(), 0u);
    // Each block, the one made ahead included, must be writable and go back through SDL_free like
    // any other.
    for (void* p : {smaller, larger, fits}) {
        ASSERT_TRUE(p);
        static_cast<unsigned char*>(p)[0] = 1;
        SDL_free(p);
    }
    sdl::prefault(2u << 20);
    sdl::drop_prefaulted();
    EXPECT_EQ(sdl::prefaulted_bytes(), 0u);
}

// OpenGL drawn in software is told from a GPU's by the driver's own name
// for its renderer.
TEST(RunOptions, SoftwareRasterisersAreToldFromGpus) {
    struct Case {
        const char* gl;
        bool software;
    };
    // "LLVM" alone decides nothing, since the AMD GPU's name holds it too. An empty name is not
    // taken for software.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"SWR (LLVM 12.0.0, 256 bits)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& k : cases) EXPECT_EQ(sdl::is_software_rasteriser(k.gl), k.software) << k.gl;
}
