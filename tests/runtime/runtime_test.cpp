/*
 * Checks the engine's frame rules by running small scenes with no window and no real clock. A
 * typical test fills a SceneDef, lets its place callback create the entities, starts the world,
 * advances it a counted number of steps and compares what came out. Handlers leave their trace in
 * one log shared by the tests, while drawing and sound go to recorders that can be read back.
 * Pointers that place hands out are null until the scene starts. The catch-up clock, the trail,
 * the random numbers and the sound recorder are tested without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/fixed_step.h"
#include "runtime/headless.h"
#include "runtime/timeline.h"
#include "runtime/trail.h"
#include "runtime/world.h"

namespace {

using namespace rt;

// A world with one 800 x 600 scene and an order log the kinds below write to.
struct Fixture : ::testing::Test {
    // Declared ahead of audio and world because both are built from it: members are constructed in
    // this order and destroyed in reverse.
    Assets assets;
    MemoryFiles files;
    RecordingAudio audio{assets};
    World world{assets, audio, files};
    // Static, so that handlers of entities, which hold no pointer to the fixture, can write to it.
    // It outlives each test, hence the clear in SetUp.
    static std::vector<std::string>& log() {
        static std::vector<std::string> l;
        return l;
    }
    void SetUp() override {
        log().clear();
        SpriteDef box;
        box.name = "spr_Box";
        box.w = box.h = 20;
        // The origin is the middle of the 20 x 20 box, so an entity at (100, 100) covers 90 to 110
        // both ways. The contact and bounds tests count on these numbers.
        box.ox = box.oy = 10;
        box.box = {0, 0, 20, 20};
        // The animation test repeats this count as its own n; change both together.
        box.frames = 4;
        assets.add_sprite(box);
    }
};

struct Base : Entity {
    RT_KIND(Base, Entity)
    std::string tag = "base";
    void on_signal(int n) override { Fixture::log().push_back(tag + ":base-signal" + std::to_string(n)); }
};

struct Child : Base {
    RT_KIND(Child, Base)
    void on_signal(int n) override {
        // The parent's handler runs by this explicit call and comes first, so one signal to a
        // Child logs two lines, base before child.
        Base::on_signal(n);
        Fixture::log().push_back(tag + ":child-signal" + std::to_string(n));
    }
};

// Writes a line to the log for each phase it is called in, so the log shows both the order of the
// phases and how often they ran.
struct Order : Entity {
    RT_KIND(Order, Entity)
    void on_create() override {
        sprite = world->assets.sprite("spr_Box");
        frame_speed = 0;
        // Goes to 1 in the first step and fires in the second. Several tests read this timer to
        // tell whether an entity was being run.
        timer[3] = 2;
    }
    void on_begin_update() override { Fixture::log().push_back("begin"); }
    void on_timer(int n) override { Fixture::log().push_back("timer" + std::to_string(n)); }
    void on_pointer_press(double, double) override { Fixture::log().push_back("press"); }
    void on_pointer_press_over() override { Fixture::log().push_back("press-over"); }
    void on_update() override { Fixture::log().push_back("update"); }
    void on_end_update() override { Fixture::log().push_back("end"); }
};

TEST_F(Fixture, FramePhasesRunInOrder) {
    SceneDef s;
    s.name = "rm_Test";
    s.width = 800;
    s.height = 600;
    s.place = [](World& w) { w.create<Order>(100, 100); };
    world.start(world.add_scene(s));
    world.step();
    // Lands on the entity's origin, well inside its box, so the step should report both the press
    // anywhere and the press over it.
    world.input.press(100, 100);
    world.step();
    // The first step has neither a due timer nor a press. The second has both, and they fall
    // between begin and update, the timer ahead of the press.
    std::vector<std::string> want = {"begin", "update",     "end",    "begin", "timer3",
                                     "press", "press-over", "update", "end"};
    EXPECT_EQ(log(), want);
}

TEST_F(Fixture, SignalsReachKindAndParentKind) {
    SceneDef s;
    s.name = "rm_Test";
    s.place = [](World& w) {
        w.create<Base>(0, 0)->tag = "a";
        w.create<Child>(0, 0)->tag = "b";
    };
    world.start(world.add_scene(s));
    // The plain Base named a is not a Child and must stay silent here; the next call asks for Base
    // and reaches both, in the order they were created.
    world.signal_all<Child>(2);
    world.signal_all<Base>(1);
    std::vector<std::string> want = {"b:base-signal2", "b:child-signal2", "a:base-signal1", "b:base-signal1",
                                     "b:child-signal1"};
    EXPECT_EQ(log(), want);
}

TEST_F(Fixture, TimelineRunsOneFramePerStepAndCanBeReplaced) {
    // Comes before `first`, whose action takes its address. Both timelines are handed over by
    // pointer and so must outlive the run.
    Timeline second{"second", {}};
    second.at(0, [](Entity&) { log().push_back("second0"); });
    Timeline first{"first", {}};
    first.at(0, [](Entity&) { log().push_back("first0"); })
        .at(2,
            [&](Entity& e) {
                // Starting `second` from inside an action drops the rest of `first` at once:
                // neither the other action at 2 nor the one at 3 may run.
                log().push_back("first2");
                e.timeline_start(&second);
            })
        .at(2, [](Entity&) { log().push_back("never"); })
        .at(3, [](Entity&) { log().push_back("never"); });
    SceneDef s;
    s.name = "rm_Test";
    Entity* e = nullptr;
    s.place = [&](World& w) { e = w.create<Base>(0, 0); };
    world.start(world.add_scene(s));
    e->timeline_start(&first);
    // Five steps are enough for frames 0 to 2 of `first` and then the single entry of `second`.
    run_frames(world, 5);
    std::vector<std::string> want = {"first0", "first2", "second0"};
    EXPECT_EQ(log(), want);
    // Running past the last entry of `second` turns the flag off without any call to stop it.
    EXPECT_FALSE(e->timeline_running);
}

// Draws one rect in the overlay pass, over whatever veil the scene has.
struct OverlayMark : Entity {
    RT_KIND(OverlayMark, Entity)
    void on_create() override { visible = false; }
    // Called although visible is false, so a mark adds one rect to the recorded calls and nothing
    // to the world draw.
    void on_draw_overlay(Renderer& r) override { r.rect(0, 0, 1, 1, kWhite, 1, false); }
};

// A pause freezes the scene on screen: suspended entities run no handler and
// count no timer, yet the world draw shows them as they stood. The overlay
// pass, drawn over any veil, leaves them out.
TEST_F(Fixture, SuspendedEntitiesStandStillButAreDrawnAsTheyStood) {
    SceneDef s;
    s.name = "rm_Test";
    Entity *a = nullptr, *b = nullptr;
    s.place = [&](World& w) {
        a = w.create<Order>(10, 10);
        b = w.create<Order>(50, 50);
        w.create<OverlayMark>(0, 0);
    };
    world.start(world.add_scene(s));
    // Done before any step, so both timers still stand at the 2 that on_create gave them.
    world.suspend_all_except(a);
    log().clear();
    run_frames(world, 3);
    EXPECT_EQ(b->timer[3], 2);
    // The timer of `a` fired in the second of the three steps and now rests at -1, which means
    // off.
    EXPECT_EQ(a->timer[3], -1);
    EXPECT_EQ(std::count(log().begin(), log().end(), "update"), 3) << "only the one kept running";
    RecordingRenderer r;
    world.render(r);
    ASSERT_EQ(r.calls.size(), 2u) << "both boxes, no overlay mark";
    for (const auto& c : r.calls) EXPECT_EQ(c.op, RecordingRenderer::Op::Sprite);
    world.resume_all();
    // Emptied so that the count below covers the second render alone: two sprites and the mark's
    // rect.
    r.calls.clear();
    world.render(r);
    EXPECT_EQ(r.calls.size(), 3u);
}

// A word to the player made before the scene's veil still stands over it,
// and a pause does not stop it.
TEST_F(Fixture, AnOnTopEntityRunsThroughAPauseAndDrawsOverEveryOverlay) {
    // Differs from the mark in size and colour; the colour tells the two rects apart in the
    // recorded calls.
    struct Veil : OverlayMark {
        RT_KIND(Veil, OverlayMark)
        void on_draw_overlay(Renderer& r) override { r.rect(0, 0, 9, 9, kBlack, 1, false); }
    };
    SceneDef s;
    s.name = "rm_Test";
    Entity *notice = nullptr, *pauser = nullptr;
    s.place = [&](World& w) {
        // Made before the veil on purpose: creation order alone would not put it on top, so the
        // flag has to.
        notice = w.create<OverlayMark>(0, 0);
        notice->on_top = true;
        notice->timer[0] = 100;
        pauser = w.create<Veil>(0, 0);
    };
    world.start(world.add_scene(s));
    world.suspend_all_except(pauser);
    run_frames(world, 3);
    EXPECT_FALSE(notice->suspended);
    // From 100 down by one in each of three steps, though the pause named another entity as the
    // one to keep.
    EXPECT_EQ(notice->timer[0], 97);
    RecordingRenderer r;
    world.render(r);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].color, kBlack) << "the veil first";
    EXPECT_EQ(r.calls[1].color, kWhite) << "the notice over it";
}

TEST_F(Fixture, WorldDrawsLargerDepthFirst) {
    SceneDef s;
    s.name = "rm_Test";
    // Each x is a label for its entity. Depths 10, 0 and -5 belong to x 2, 3 and 1, which is the
    // order expected below; creation order would give 1, 2, 3.
    s.place = [](World& w) {
        w.create<Order>(1, 0)->depth = -5;
        w.create<Order>(2, 0)->depth = 10;
        w.create<Order>(3, 0)->depth = 0;
    };
    world.start(world.add_scene(s));
    RecordingRenderer r;
    world.render(r);
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0].s.x, 2);
    EXPECT_EQ(r.calls[1].s.x, 3);
    EXPECT_EQ(r.calls[2].s.x, 1);
}

TEST_F(Fixture, ViewFollowsAndStaysInsideTheScene) {
    struct Cam : Entity {
        RT_KIND(Cam, Entity)
    };
    SceneDef s;
    s.name = "rm_Big";
    s.width = 3600;
    s.height = 1400;
    s.view.enabled = true;
    s.view.w = 1280;
    s.view.h = 720;
    // Borders of half the view's width and height leave no slack, so the followed entity sits at
    // the centre unless the scene's edge stops the view.
    s.view.hborder = 640;
    s.view.vborder = 360;
    // Names a kind and not an entity, so the view can be described before place has created one.
    s.view.follow = &Cam::static_kind();
    Entity* cam = nullptr;
    s.place = [&](World& w) { cam = w.create<Cam>(1800, 700); };
    world.start(world.add_scene(s));
    // The view is in position as soon as the scene starts, before the first step: 1160 across and
    // 340 down.
    EXPECT_FLOAT_EQ(world.view().x, 1800 - 640);
    EXPECT_FLOAT_EQ(world.view().y, 700 - 360);
    cam->x = 100;
    world.step();
    // Centring on x 100 would put the left edge at -540; it is held at 0.
    EXPECT_FLOAT_EQ(world.view().x, 0);
    cam->x = 3590;
    world.step();
    // Centring on x 3590 would put the left edge at 2950, but 3600 - 1280 = 2320 is the furthest
    // that keeps the view inside.
    EXPECT_FLOAT_EQ(world.view().x, 3600 - 1280);
}

TEST_F(Fixture, PersistentEntitiesLiveThroughSceneChanges) {
    // Scene b gets no place callback, so whatever is found in it afterwards was carried over from
    // a.
    SceneDef a, b;
    a.name = "rm_A";
    b.name = "rm_B";
    Entity* keeper = nullptr;
    a.place = [&](World& w) {
        keeper = w.create<Base>(0, 0);
        keeper->persistent = true;
        w.create<Order>(0, 0);
    };
    int ia = world.add_scene(a), ib = world.add_scene(b);
    world.start(ia);
    world.goto_scene(ib);
    world.step();
    EXPECT_EQ(world.current_scene(), ib);
    EXPECT_EQ(world.count<Base>(), 1);
    EXPECT_EQ(world.count<Order>(), 0);
    // Compares addresses: the same object must survive, not a copy, so pointers to a persistent
    // entity stay good across the change.
    EXPECT_EQ(world.first<Base>(), keeper);
}

TEST(FixedStepTest, CapsCatchUpAfterAStall) {
    FixedStep fs(60, 4);
    // The extra microsecond keeps rounding from leaving the time just short of one whole step.
    EXPECT_EQ(fs.steps(1.0 / 60 + 1e-6), 1);
    // Five seconds hold 300 steps, of which the cap of 4 allows four. The rest is dropped, not
    // owed, or the next call would not return 0.
    EXPECT_EQ(fs.steps(5.0), 4);  // five seconds in the background: a few frames, no burst
    EXPECT_EQ(fs.steps(0.001), 0);
}

TEST(TrailTest, KeepsTheLast32PointsOldestFirst) {
    Trail t;
    // Points 0 to 39 go in; the 32 kept are 8 to 39, as each new one past the limit pushes out the
    // oldest.
    for (int i = 0; i < 40; ++i) t.add(float(i), 0);
    const auto& p = t.points();
    ASSERT_EQ(p.size(), 32u);
    EXPECT_EQ(p.front().x, 8);
    EXPECT_EQ(p.back().x, 39);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) {
        int va = a.range(0, 1000);
        // Both generators must be drawn from equally often, or their sequences would slip apart.
        EXPECT_EQ(va, b.range(0, 1000));
        EXPECT_GE(va, 0);
        EXPECT_LE(va, 1000);
    }
    EXPECT_NE(a.next_u64(), c.next_u64());
}

}  // namespace

namespace {

using namespace rt;

// Gathers the id of whatever it touches, once for each contact reported. Nothing empties the list
// between steps, so a lasting contact adds an id per step.
struct Catcher : Entity {
    RT_KIND(Catcher, Entity)
    std::vector<long> touched;
    void on_create() override { sprite = world->assets.sprite("spr_Box"); }
    // Returns a reference, so the list is a static; a plain local would be gone by the time the
    // caller read it.
    const std::vector<const Kind*>& contact_kinds() const override {
        static const std::vector<const Kind*> k{&Base::static_kind()};
        return k;
    }
    void on_contact(Entity& o) override { touched.push_back(o.id); }
};

// A Base with a box, which a Catcher finds although it asked for Base alone. A plain Base has no
// sprite and thus no box to touch.
struct Boxed : Base {
    RT_KIND(Boxed, Base)
    void on_create() override { sprite = world->assets.sprite("spr_Box"); }
};

// Contacts come from each sprite's box (20 x 20 around the origin), scaled,
// and reach children of the wanted kind.
TEST_F(Fixture, ContactsUseTheSpriteBoxAndParentKinds) {
    SceneDef s;
    s.name = "rm_Test";
    Catcher* c = nullptr;
    Boxed *near = nullptr, *far = nullptr;
    s.place = [&](World& w) {
        c = w.create<Catcher>(100, 100);
        near = w.create<Boxed>(119, 100);  // boxes touch at x 110..109
        far = w.create<Boxed>(125, 100);
    };
    world.start(world.add_scene(s));
    world.step();
    // The catcher covers x 90 to 110. `near` covers 109 to 129 and overlaps it; `far` covers 115
    // to 135 and does not.
    EXPECT_EQ(c->touched, std::vector<long>{near->id});
    c->touched.clear();
    far->xscale = -2;  // mirrored and doubled: now reaches back to x 105
    world.step();
    EXPECT_EQ(c->touched.size(), 2u);
    EXPECT_EQ(world.contact_at(100, 100, Catcher::static_kind()), c);
    // The box of `c` ends at y 110, so a point at y 130 misses it.
    EXPECT_EQ(world.contact_at(100, 130, Catcher::static_kind()), nullptr);
}

// A box is kept between frames: each thing it is worked out from must
// still move it, after it was asked for once.
TEST_F(Fixture, ABoxFollowsEveryChangeOfWhatItIsWorkedOutFrom) {
    // The origin's y is left unset and lies on the top edge, so at (100, 100) this sprite covers
    // 95 to 105 across and 100 to 140 down.
    SpriteDef tall;
    tall.name = "spr_Tall";
    tall.w = 10;
    tall.h = 40;
    tall.ox = 5;
    tall.box = {0, 0, 10, 40};
    assets.add_sprite(tall);
    SceneDef s;
    s.name = "rm_Test";
    world.start(world.add_scene(s));
    struct Case {
        const char* what;
        void (*change)(Entity&, const Assets&);
        Entity::Bounds want;
    };
    // Each change starts from the box 90 to 110 both ways. The angle case also doubles xscale,
    // because a square box turned by 90 degrees would look unchanged; the 40 x 20 box ends up
    // standing upright, 90 to 110 across and 80 to 120 down.
    const Case cases[] = {
        {"x", [](Entity& e, const Assets&) { e.x = 150; }, {140, 90, 160, 110, true}},
        {"y", [](Entity& e, const Assets&) { e.y = 50; }, {90, 40, 110, 60, true}},
        {"xscale", [](Entity& e, const Assets&) { e.xscale = 2; }, {80, 90, 120, 110, true}},
        {"yscale", [](Entity& e, const Assets&) { e.yscale = 0.5; }, {90, 95, 110, 105, true}},
        {"angle", [](Entity& e, const Assets&) { e.xscale = 2, e.angle = 90; }, {90, 80, 110, 120, true}},
        {"sprite", [](Entity& e, const Assets& a) { e.sprite = a.sprite("spr_Tall"); }, {95, 100, 105, 140, true}},
        {"no sprite", [](Entity& e, const Assets&) { e.sprite = kNone; }, {100, 100, 100, 100, false}},
    };
    for (const Case& c : cases) {
        Boxed* e = world.create<Boxed>(100, 100);
        // This first question is what makes the entity work out and keep a box. Without it the
        // later one would be fresh and prove nothing.
        const Entity::Bounds first = e->bounds();
        EXPECT_EQ(first.left, 90) << c.what;
        c.change(*e, assets);
        const Entity::Bounds b = e->bounds();
        EXPECT_EQ(b.valid, c.want.valid) << c.what;
        // A small tolerance, since a turned box passes through sine and cosine and need not come
        // out exact.
        EXPECT_NEAR(b.left, c.want.left, 1e-9) << c.what;
        EXPECT_NEAR(b.top, c.want.top, 1e-9) << c.what;
        EXPECT_NEAR(b.right, c.want.right, 1e-9) << c.what;
        EXPECT_NEAR(b.bottom, c.want.bottom, 1e-9) << c.what;
        e->destroy();
    }
}

// A still entity (a painted line) is passed over by the update phases,
// timers, timeline and animation, yet drawn and touched like any other.
TEST_F(Fixture, AStillEntityIsDrawnAndTouchedButNeverUpdated) {
    SceneDef s;
    s.name = "rm_Test";
    Catcher* c = nullptr;
    Boxed* line = nullptr;
    Order *moving = nullptr, *still = nullptr;
    s.place = [&](World& w) {
        c = w.create<Catcher>(100, 100);
        line = w.create<Boxed>(110, 100);
        line->still = true;
        moving = w.create<Order>(10, 10);
        still = w.create<Order>(50, 50);
        still->still = true;
    };
    world.start(world.add_scene(s));
    log().clear();
    // Watched on `line` because Order sets its own frame_speed to 0 and would show no animation
    // either way.
    const double frame = line->frame;
    run_frames(world, 3);
    EXPECT_EQ(std::count(log().begin(), log().end(), "update"), 3) << "the still one never updates";
    // This one is from `moving`, whose timer fires in the second step.
    EXPECT_EQ(std::count(log().begin(), log().end(), "timer3"), 1);
    EXPECT_EQ(still->timer[3], 2) << "its timer never counts down";
    EXPECT_EQ(line->frame, frame) << "nor does it animate";
    EXPECT_EQ(c->touched, (std::vector<long>{line->id, line->id, line->id}));
    RecordingRenderer r;
    world.render(r);
    EXPECT_EQ(r.calls.size(), 4u) << "every one is drawn";

    // The list of who updates is made again when an entity comes.
    moving->still = true;
    // `moving` was marked still just before, so the list remade for this newcomer leaves it out:
    // two steps log two updates, not four.
    world.create<Order>(20, 20);
    log().clear();
    run_frames(world, 2);
    EXPECT_EQ(std::count(log().begin(), log().end(), "update"), 2) << "only the new one";
}

TEST_F(Fixture, SecondsBecomeFramesByTheSceneRate) {
    SceneDef s;
    s.name = "rm_Test";
    s.fps = 60;
    world.start(world.add_scene(s));
    EXPECT_EQ(world.seconds(1.5), 90);
    EXPECT_EQ(world.seconds(0.25), 15);
    // A sixtieth has no exact binary value, yet it has to come back as one whole frame.
    EXPECT_EQ(world.seconds(1.0 / 60), 1);
}

}  // namespace

namespace {

using namespace rt;

struct Chain : Entity {
    RT_KIND(Chain, Entity)
    std::vector<std::pair<int, long>> fired;
    // Notes the timer's number with the world's frame, then sets other timers from inside the
    // handler: 0 starts 5 and switches off 1, and 7 starts 2.
    void on_timer(int n) override {
        fired.push_back({n, world->frame()});
        if (n == 0) {
            timer[5] = 3;
            timer[1] = -1;
        }
        if (n == 7) timer[2] = 2;
    }
};

// A timer set from another's handler counts from the next frame, whichever
// number it has; one switched off in the frame it was due does not fire.
TEST_F(Fixture, TimersSetFromTimersCountFromTheNextFrame) {
    SceneDef s;
    s.name = "rm_Test";
    Chain* c = nullptr;
    s.place = [&](World& w) { c = w.create<Chain>(0, 0); };
    world.start(world.add_scene(s));
    c->timer[0] = 1;
    // Due in the same frame as timer 0, whose handler turns it off first, so it never appears in
    // the result.
    c->timer[1] = 1;
    c->timer[7] = 2;
    run_frames(world, 6);
    // Timer 5 is set to 3 in frame 1 and timer 2 to 2 in frame 2, so both fall due in frame 4, the
    // lower number first. One lies above the timer that set it and one below, which covers both
    // sides of a pass through the numbers.
    std::vector<std::pair<int, long>> want = {{0, 1}, {7, 2}, {2, 4}, {5, 4}};
    EXPECT_EQ(c->fired, want);
}

}  // namespace

namespace {

using namespace rt;

// The recording audio sets finished voices aside; whatever is played,
// stopped, replaced or however time runs, it answers as the plain rule over
// every voice ever started: a loop plays until stopped, a sound for its
// length in frames (rounded up) from its start.
TEST(RecordingAudioTest, AnswersIsPlayingLikeTheRuleOverEveryVoice) {
    // One start of a sound in the plain model that the recorder is compared with.
    struct Voice {
        SoundId id;
        long start;
        bool loop;
    };
    for (unsigned seed : {1u, 2u, 3u}) {
        Assets assets;
        std::vector<SoundId> ids;
        for (int i = 0; i < 4; ++i) {
            SoundDef d;
            d.name = "snd_" + std::to_string(i);
            // Lengths from about 3 to about 21 frames, short enough for many voices to end during
            // a run.
            d.seconds = 0.05f + 0.1f * float(i);
            ids.push_back(assets.add_sound(d));
        }
        RecordingAudio audio(assets);
        // Voices past their end stay here because time may go back: one started at frame 100 and
        // lasting 9 frames is over at 109, yet plays again if the frame returns to 105.
        std::vector<Voice> all;
        long frame = 0;
        uint64_t h = seed;
        auto next = [&h] {
            h = h * 6364136223846793005ULL + 1442695040888963407ULL;
            // Drops the low bits, which repeat after short cycles in a generator of this form. The
            // multiplication wraps by design, as unsigned arithmetic does.
            return unsigned(h >> 33);
        };
        for (int step = 0; step < 3000; ++step) {
            const unsigned r = next() % 100;
            const SoundId id = ids[next() % ids.size()];
            if (r < 20) audio.play(id, 1, false), all.push_back({id, frame, false});
            else if (r < 23) audio.play(id, 1, true), all.push_back({id, frame, true});
            else if (r < 28) {
                audio.stop(id);
                // Stopping a sound ends each of its voices, loops included, not just the latest.
                std::erase_if(all, [id](const Voice& v) { return v.id == id; });
            } else if (r < 29) audio.stop_all(), all.clear();
            else if (r < 31) {  // an artist's file replaces a sound's length
                SoundDef d;
                d.name = assets.sound_def(id)->name;
                d.seconds = 0.02f + float(next() % 50) / 100;
                // Adding under a name already in use replaces the definition while the id stays
                // valid. Lengths are looked up at each question, so voices already started get the
                // new length too.
                assets.add_sound(d);
            } else if (r < 33) audio.tick(frame = std::max(0L, frame - long(next() % 40)));  // time goes back
            else audio.tick(frame += long(next() % 4));
            // Asks about all the sounds after each step, so an action on one that disturbs another
            // is caught at once.
            for (SoundId q : ids) {
                bool want = false;
                for (const Voice& v : all)
                    if (v.id == q && (v.loop || frame - v.start < long(std::ceil(assets.sound_def(q)->seconds * 60))))
                        want = true;
                ASSERT_EQ(audio.is_playing(q), want) << "seed " << seed << " step " << step << " sound " << q;
            }
        }
    }
}

}  // namespace

namespace {

using namespace rt;

struct Spinner : Entity {
    RT_KIND(Spinner, Entity)
    int ends = 0;
    void on_create() override { sprite = world->assets.sprite("spr_Box"); }
    void on_animation_end() override { ++ends; }
};

// A frame past the last wraps as the library's remainder would, bit for bit,
// within one more loop and beyond it.
TEST_F(Fixture, AnAnimationWrapsToTheRemainderBitForBit) {
    SceneDef s;
    s.name = "rm_Test";
    Spinner* e = nullptr;
    s.place = [&](World& w) { e = w.create<Spinner>(0, 0); };
    world.start(world.add_scene(s));
    // Must match the frame count given to the sprite in SetUp.
    const double n = 4;  // spr_Box has four frames
    // Picks steps below, at and beyond one whole loop, neighbours of whole numbers where rounding
    // could tip a wrap, and one too small to change most of the sums.
    const double speeds[] = {0.1, 0.25, 1.0 / 3, 0.7, 1, 1.5, 2.9999999999999996, 3.999, 4, 5.5, 9.75, 1e-17};
    for (double speed : speeds)
        for (double start : {0.0, 0.3, 3.0, 3.9999999999999996, 2.5, 1.0 / 7}) {
            e->frame = start;
            e->frame_speed = speed;
            const double sum = start + speed;
            // For example 3.0 + 9.75 = 12.75 leaves 0.75, and 3.0 + 1 = 4 wraps to exactly 0.
            const double want = sum >= n ? std::fmod(sum, n) : sum;
            const int ends = e->ends;
            world.step();
            // Compares bit patterns, since == would take 0.0 and -0.0 as equal.
            EXPECT_EQ(std::bit_cast<uint64_t>(e->frame), std::bit_cast<uint64_t>(want)) << start << " + " << speed;
            // One step reports at most one end, however many loops it crosses: 3.0 + 9.75 passes
            // 4, 8 and 12 and still counts once.
            EXPECT_EQ(e->ends, ends + (sum >= n ? 1 : 0)) << start << " + " << speed;
        }
}

}  // namespace
