// Mouse and touch to view pixels, and which SDL events become presses.
#include <gtest/gtest.h>

#include "platform/sdl/event_input.h"

namespace {

// Each map holds the window's size and then the view's. The picture is scaled by the smaller of
// the two ratios and centred, so bars fill the rest.
TEST(PointerMap, WindowAndTouchToViewPixelsThroughTheLetterbox) {
    struct Case {
        const char* name;
        sdl::PointerMap m;
        float wx, wy, vx, vy;
    };
    // Positions in a bar are held to the nearest edge of the view. At 800 x 600, y 10 gives (10 -
    // 75) / 0.625 = -104 and becomes 0, while y 590 gives 824 and becomes 720.
    const Case mouse[] = {
        {"same size", {1280, 720, 1280, 720}, 640, 360, 640, 360},
        {"window twice the view", {2560, 1440, 1280, 720}, 2000, 1000, 1000, 500},
        {"window shrunk", {640, 360, 1280, 720}, 320, 180, 640, 360},
        {"portrait view", {800, 1280, 500, 800}, 400, 640, 250, 400},
        {"corner", {1280, 720, 1280, 720}, 0, 0, 0, 0},
        // 800 x 600 shows the 1280 x 720 view at 0.625, 75 px bars above and below.
        {"4:3 window, middle", {800, 600, 1280, 720}, 400, 300, 640, 360},
        {"4:3 window, the picture's top-left", {800, 600, 1280, 720}, 0, 75, 0, 0},
        {"4:3 window, in the top bar", {800, 600, 1280, 720}, 400, 10, 640, 0},
        {"4:3 window, in the bottom bar", {800, 600, 1280, 720}, 800, 590, 1280, 720},
        // 600 x 900: the view at 0.46875, 281.25 px bars.
        {"portrait window, middle", {600, 900, 1280, 720}, 300, 450, 640, 360},
        {"portrait window, a quarter in", {600, 900, 1280, 720}, 150, 365.625f, 320, 180},
        // 1600 x 600: the view at 600/720, bars at the sides.
        {"wide window, middle", {1600, 600, 1280, 720}, 800, 300, 640, 360},
        {"wide window, in the left bar", {1600, 600, 1280, 720}, 100, 300, 0, 360},
    };
    for (const Case& c : mouse) {
        EXPECT_FLOAT_EQ(c.m.mouse_x(c.wx), c.vx) << c.name;
        EXPECT_FLOAT_EQ(c.m.mouse_y(c.wy), c.vy) << c.name;
    }
    // Touch comes as a fraction of the window, bars included. At 800 x 600, 0.25 across is 200 px,
    // or 320 in the view, and 0.75 down is 450 px, or (450 - 75) / 0.625 = 600.
    const Case touch[] = {
        {"middle", {1920, 1080, 1280, 720}, 0.5f, 0.5f, 640, 360},
        {"far corner", {1920, 1080, 1280, 720}, 1, 1, 1280, 720},
        {"4:3 window, a quarter across, three quarters down", {800, 600, 1280, 720}, 0.25f, 0.75f, 320, 600},
    };
    for (const Case& c : touch) {
        EXPECT_FLOAT_EQ(c.m.touch_x(c.wx), c.vx) << c.name;
        EXPECT_FLOAT_EQ(c.m.touch_y(c.wy), c.vy) << c.name;
    }
    // With no size the scale is 0, and dividing by it has to be avoided.
    sdl::PointerMap empty{0, 0, 1280, 720};
    EXPECT_EQ(empty.mouse_x(10), 0) << "a window of no size maps nowhere, not to infinity";
}

// Builds a mouse button event. The braces zero the whole union, so fields not set here have known
// values.
SDL_Event button(Uint32 type, int x, int y, Uint8 clicks = 1, Uint8 which_button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which_button;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = clicks;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions from 0 to 1, not pixels, and tells fingers apart by id.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat marks the key-down events that come while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

using T = rt::InputEvent::Type;

// Runs the events through a new EventInput, so no held button or finger carries over from an
// earlier call, and returns what the game would receive, in order.
std::vector<rt::InputEvent> feed(const std::vector<SDL_Event>& events, sdl::PointerMap map = {1280, 720, 1280, 720}) {
    sdl::EventInput in;
    rt::Input input;
    for (const SDL_Event& e : events) in.handle(e, map, input);
    return input.take();
}

TEST(EventInput, AQuickSecondClickIsASecondPress) {
    auto got = feed({button(SDL_MOUSEBUTTONDOWN, 100, 100), button(SDL_MOUSEBUTTONUP, 100, 100),
                     button(SDL_MOUSEBUTTONDOWN, 102, 100, 2), button(SDL_MOUSEBUTTONUP, 102, 100, 2)},
                    {640, 360, 1280, 720});
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].type, T::Press);
    EXPECT_EQ(got[1].type, T::Release);
    EXPECT_EQ(got[2].type, T::Press);
    EXPECT_EQ(got[3].type, T::Release);
    // The window is half the view's size, so 102 becomes 204 and 100 becomes 200.
    EXPECT_FLOAT_EQ(got[2].x, 204);
    EXPECT_FLOAT_EQ(got[2].y, 200);
}

TEST(EventInput, OnlyTheLeftButtonAndRealMouseEventsCount) {
    // Three of these are refused by button or by source: SDL_TOUCH_MOUSEID marks mouse events that
    // SDL makes out of touches, which would double each tap. The last is a genuine left release,
    // but no accepted press came before it.
    auto got = feed(
        {button(SDL_MOUSEBUTTONDOWN, 1, 1, 1, SDL_BUTTON_RIGHT), button(SDL_MOUSEBUTTONUP, 1, 1, 1, SDL_BUTTON_RIGHT),
         button(SDL_MOUSEBUTTONDOWN, 1, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), button(SDL_MOUSEBUTTONUP, 5, 5)});
    EXPECT_TRUE(got.empty()) << "no press, so no release either";
}

TEST(EventInput, TouchFollowsTheFirstFingerOnly) {
    // Finger 7 is down first and owns the gesture, so the three events of finger 8 in between give
    // nothing. Once 7 lifts, 8 can start a new one: seven events in, four out.
    auto got = feed({finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                     finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f),
                     finger(SDL_FINGERUP, 8, 0.2f, 0.2f), finger(SDL_FINGERUP, 7, 0.75f, 0.25f),
                     finger(SDL_FINGERDOWN, 8, 0.25f, 1.0f)});
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].type, T::Press);
    EXPECT_FLOAT_EQ(got[0].x, 640);
    EXPECT_EQ(got[1].type, T::Move);
    EXPECT_FLOAT_EQ(got[1].x, 960);
    EXPECT_EQ(got[2].type, T::Release);
    // The release carries its own position, 0.25 of 720, and not that of the last move.
    EXPECT_FLOAT_EQ(got[2].y, 180);
    EXPECT_EQ(got[3].type, T::Press) << "the next gesture may use any finger";
    EXPECT_FLOAT_EQ(got[3].x, 320);
    EXPECT_FLOAT_EQ(got[3].y, 720);
}

TEST(EventInput, KeysWithoutRepeats) {
    auto got = feed({key(SDL_KEYDOWN, SDLK_t), key(SDL_KEYDOWN, SDLK_t, 1), key(SDL_KEYUP, SDLK_t),
                     key(SDL_KEYDOWN, SDLK_LEFT), key(SDL_KEYDOWN, SDLK_z), key(SDL_KEYDOWN, SDLK_q)});
    // The repeated T and the Z, which has no game key, are dropped, leaving T down, T up, Left and
    // Q.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].type, T::KeyDown);
    EXPECT_EQ(got[0].key, rt::Key::T);
    EXPECT_EQ(got[1].type, T::KeyUp);
    EXPECT_EQ(got[2].key, rt::Key::Left);
    EXPECT_EQ(got[3].key, rt::Key::Q);

    struct K {
        SDL_Keycode sdl;
        rt::Key key;
    };
    // Covers the mapped keys that the events above did not send.
    for (K k : {K{SDLK_RIGHT, rt::Key::Right},
                {SDLK_UP, rt::Key::Up},
                {SDLK_DOWN, rt::Key::Down},
                {SDLK_r, rt::Key::R},
                {SDLK_m, rt::Key::M},
                {SDLK_l, rt::Key::L}})
        EXPECT_EQ(sdl::key_of(k.sdl), k.key);
    // A key without a mapping gives an answer that tests false, so the caller has to check it
    // before using the key.
    EXPECT_FALSE(sdl::key_of(SDLK_F11)) << "full screen belongs to the window, not the game";
}

}  // namespace
