// A keeper of poses on its own: which poses its room lets go, and what it
// hands to the device to destroy later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "platform/sdl/kept_poses.h"

namespace {

// A keeper of room 100 holding poses 1..n of `each` bytes, kept in that order.
struct Keeper {
    sdltest::Canvas canvas{8, 8};
    sdl::TextureDevice dev{canvas.sr};
    sdl::PoseKeeper kept{100};
    void fill(int n, size_t each) {
        for (int key = 1; key <= n; ++key) {
            kept.make_room(each);
            kept.keep(uint64_t(key), dev.target(2, 2), each);
        }
    }
    std::string held(int n) {
        std::string s;
        for (int key = 1; key <= n; ++key)
            if (kept.find(uint64_t(key))) s += std::to_string(key) + " ";
        return s;
    }
};

TEST(KeptPoses, PastItsRoomTheLeastLatelyDrawnGoUntilHalfIsFree) {
    struct Case {
        const char* what;
        int n;
        size_t each;
        std::vector<int> drawn;  // found again, in this order, after all were kept
        size_t more;
        const char* held;
    };
    const Case cases[] = {
        {"within the room nothing goes", 4, 20, {}, 20, "1 2 3 4 "},
        {"one byte over: the oldest go till the new one fits in half", 4, 20, {}, 21, "4 "},
        {"poses drawn lately stay, however early they were kept", 10, 10, {3, 7}, 10, "3 7 9 10 "},
        {"the latest drawn stays longest", 10, 10, {7, 3}, 40, "3 "},
    };
    for (const Case& c : cases) {
        Keeper k;
        k.fill(c.n, c.each);
        for (int key : c.drawn) ASSERT_NE(k.kept.find(uint64_t(key)), nullptr) << c.what;
        k.kept.make_room(c.more);
        EXPECT_EQ(k.held(c.n), c.held) << c.what;
        EXPECT_EQ(k.kept.bytes(), k.kept.count() * c.each) << c.what;
        EXPECT_TRUE(k.dev.dropped.empty()) << c.what << ": let go at once, not set aside";
    }
}

// Setting aside hands every texture to the device, alive until it lets them go.
TEST(KeptPoses, RetiredPosesWaitForTheDevice) {
    Keeper k;
    k.fill(3, 10);
    k.kept.retire(k.dev);
    EXPECT_EQ(k.kept.bytes(), 0u);
    EXPECT_EQ(k.held(3), "");
    ASSERT_EQ(k.dev.dropped.size(), 3u);
    for (SDL_Texture* t : k.dev.dropped) EXPECT_EQ(sdl::texture_bytes(t), 16u);
    EXPECT_FALSE(k.dev.let_dropped_go(1e9));
    EXPECT_TRUE(k.dev.dropped.empty());
}

}  // namespace
