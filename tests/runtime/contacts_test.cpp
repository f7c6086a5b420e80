// The contact phase keeps boxes and candidate lists between handler calls;
// these tests hold it to the plain rule: each live, running entity in
// creation order tests its box against every entity of the kinds it wants,
// in creation order, as they stand at that moment, and a handler may move,
// destroy or suspend anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/headless.h"
#include "runtime/mathx.h"
#include "runtime/world.h"

namespace {

using namespace rt;

struct ContactWorld {
    Assets assets;
    MemoryFiles files;
    RecordingAudio audio{assets};
    World world{assets, audio, files};
    ContactWorld() {
        SpriteDef box;
        box.name = "spr_Box";
        box.w = box.h = 20;
        box.ox = box.oy = 10;
        box.box = {0, 0, 20, 20};
        assets.add_sprite(box);
    }
};

// --- touched in order, whatever moves ------------------------------------------

struct Mark : Entity {
    RT_KIND(Mark, Entity)
    void on_create() override { sprite = world->assets.sprite("spr_Box"); }
};

struct Toucher : Entity {
    RT_KIND(Toucher, Entity)
    std::function<void(Toucher&, Entity&)> then;
    void on_create() override { sprite = world->assets.sprite("spr_Box"); }
    const std::vector<const Kind*>& contact_kinds() const override {
        static const std::vector<const Kind*> k{&Mark::static_kind()};
        return k;
    }
    void on_contact(Entity& o) override {
        if (then) then(*this, o);
    }
};

// Marks 1 (still, over the toucher), 2 (moving, over it) and 3 (still, away
// from it): what each handler does decides who is touched next, in creation
// order, in the same frame.
TEST(Contacts, StillAndMovingAreTouchedInCreationOrderAsTheyStandAfterEachHandler) {
    struct Case {
        const char* what;
        std::function<void(Toucher&, Entity&, std::vector<Mark*>&)> then;
        std::vector<int> want;  // marks touched, by number
    };
    const Case cases[] = {
        {"nothing moves", [](Toucher&, Entity&, std::vector<Mark*>&) {}, {1, 2}},
        {"a still mark is moved onto it",
         [](Toucher&, Entity& o, std::vector<Mark*>& m) {
             if (&o == m[0]) m[2]->x = 105;
         },
         {1, 2, 3}},
        {"a moving mark is moved away",
         [](Toucher&, Entity& o, std::vector<Mark*>& m) {
             if (&o == m[0]) m[1]->x = 500;
         },
         {1}},
        {"the still one it touched is moved away",
         [](Toucher&, Entity& o, std::vector<Mark*>& m) {
             if (&o == m[0]) m[0]->x = 500;
         },
         {1, 2}},
        {"a mark is destroyed",
         [](Toucher&, Entity& o, std::vector<Mark*>& m) {
             if (&o == m[0]) m[1]->destroy();
         },
         {1}},
        {"a mark is suspended",
         [](Toucher&, Entity& o, std::vector<Mark*>& m) {
             if (&o == m[0]) m[1]->suspended = true;
         },
         {1}},
        {"a still mark loses its box",
         [](Toucher&, Entity& o, std::vector<Mark*>& m) {
             if (&o == m[0]) m[2]->x = 105, m[2]->sprite = kNone;
         },
         {1, 2}},
        {"the toucher moves onto the third",
         [](Toucher& t, Entity& o, std::vector<Mark*>& m) {
             if (&o == m[0]) t.x = m[2]->x;
         },
         {1, 3}},
        {"the toucher suspends itself: it goes on",
         [](Toucher& t, Entity&, std::vector<Mark*>&) { t.suspended = true; },
         {1, 2}},
        {"the toucher is destroyed", [](Toucher& t, Entity&, std::vector<Mark*>&) { t.destroy(); }, {1}},
        {"the toucher loses its box", [](Toucher& t, Entity&, std::vector<Mark*>&) { t.sprite = kNone; }, {1}},
    };
    for (const Case& c : cases) {
        ContactWorld cw;
        SceneDef s;
        s.name = "rm_Test";
        Toucher* t = nullptr;
        std::vector<Mark*> marks;
        s.place = [&](World& w) {
            t = w.create<Toucher>(100, 100);
            marks.push_back(w.create<Mark>(110, 100));
            marks.push_back(w.create<Mark>(95, 105));
            marks.push_back(w.create<Mark>(300, 100));
            marks[0]->still = marks[2]->still = true;
        };
        cw.world.start(cw.world.add_scene(s));
        cw.world.step();  // boxes and lists are kept from here on
        for (Mark* m : marks) m->x = m->xstart;
        std::vector<long> touched;  // kept here: the toucher may not outlive the frame
        t->then = [&](Toucher& self, Entity& o) {
            touched.push_back(o.id);
            c.then(self, o, marks);
        };
        // A case may destroy a mark: its id is read while it still stands.
        std::vector<long> ids;
        for (Mark* m : marks) ids.push_back(m->id);
        cw.world.step();
        std::vector<int> got;
        for (long id : touched)
            for (size_t k = 0; k < ids.size(); ++k)
                if (ids[k] == id) got.push_back(int(k) + 1);
        EXPECT_EQ(got, c.want) << c.what;
    }
}

// An entity that says a contact would change nothing is not called, and no
// more of its list is tested once it says so after a contact.
struct Chooser : Toucher {
    RT_KIND(Chooser, Toucher)
    int open_for = 0;  // contacts it still takes this frame
    mutable int asked = 0;
    bool open_to_contact() const override {
        ++asked;
        return open_for > 0;
    }
};

TEST(Contacts, AnEntityClosedToContactsIsCalledNoMoreThatFrame) {
    struct Case {
        int open_for;
        std::vector<int> want;
        int asked;
    };
    const Case cases[] = {{0, {}, 1}, {1, {1}, 2}, {2, {1, 2}, 3}, {5, {1, 2}, 3}};
    for (const Case& c : cases) {
        ContactWorld cw;
        SceneDef s;
        s.name = "rm_Test";
        Chooser* t = nullptr;
        std::vector<Mark*> marks;
        s.place = [&](World& w) {
            t = w.create<Chooser>(100, 100);
            marks.push_back(w.create<Mark>(110, 100));
            marks.push_back(w.create<Mark>(95, 105));
        };
        cw.world.start(cw.world.add_scene(s));
        std::vector<int> got;
        t->then = [&](Toucher& self, Entity& o) {
            for (size_t k = 0; k < marks.size(); ++k)
                if (marks[k] == &o) got.push_back(int(k) + 1);
            --static_cast<Chooser&>(self).open_for;
        };
        t->open_for = c.open_for;
        t->asked = 0;
        cw.world.step();
        EXPECT_EQ(got, c.want) << "open for " << c.open_for;
        EXPECT_EQ(t->asked, c.asked) << "open for " << c.open_for << ": asked at its turn and after each contact";
    }
}

// --- the same calls as the plain rule, over many frames ------------------------

// Its contacts are found by the world or, with `by_hand`, by the keeper
// running the plain rule in the update phase (no other entity does anything
// there or in the end update, so it stands for the contact phase, which then
// finds nothing to do).
struct Thing : Entity {
    RT_KIND(Thing, Entity)
    bool by_hand = false;
    int wants = 0;  // 0 none, 1 moving things, 2 still things, 3 every thing
    std::vector<std::tuple<long, long, long>>* log = nullptr;
    void on_create() override { sprite = world->assets.sprite("spr_Box"); }
    const std::vector<const Kind*>& wanted() const;
    const std::vector<const Kind*>& contact_kinds() const override {
        static const std::vector<const Kind*> none;
        return by_hand ? none : wanted();
    }
    // Moves, destroys, suspends or makes things; the same in both worlds.
    void on_contact(Entity& other) override;
    void on_begin_update() override {
        const uint64_t h = mix(uint64_t(world->frame()) * 131 + uint64_t(id));
        x += double(int(h % 7) - 3) * 4;
        y += double(int((h >> 8) % 7) - 3) * 4;
    }
    static uint64_t mix(uint64_t v) {
        v ^= v >> 33;
        v *= 0xff51afd7ed558ccdULL;
        v ^= v >> 33;
        return v;
    }
};
struct Mover : Thing {
    RT_KIND(Mover, Thing)
};
struct Sitter : Thing {
    RT_KIND(Sitter, Thing)
};

const std::vector<const Kind*>& Thing::wanted() const {
    static const std::vector<const Kind*> none, moving{&Mover::static_kind()}, still_ones{&Sitter::static_kind()},
        every{&Thing::static_kind()};
    // The same kinds through another list: the two share what is kept.
    static const std::vector<const Kind*> moving_again{&Mover::static_kind()};
    switch (wants) {
        case 1: return id % 2 ? moving : moving_again;
        case 2: return still_ones;
        case 3: return every;
        default: return none;
    }
}

void Thing::on_contact(Entity& other) {
    log->emplace_back(world->frame(), id, other.id);
    const uint64_t h = mix(uint64_t(world->frame()) * 7919 + uint64_t(id) * 104729 + uint64_t(other.id));
    switch (h % 16) {
        case 0: other.x += 40; break;             // pushed away (a still one too)
        case 1: other.x = x, other.y = y; break;  // pulled onto it
        case 2: x += 30; break;                   // steps away itself
        case 3: other.suspended = true; break;
        case 4:
            if (other.id % 5 == 0) other.destroy();
            break;
        case 5: other.xscale = -2; break;
        case 6: other.sprite = other.sprite == kNone ? world->assets.sprite("spr_Box") : kNone; break;
        case 7: {
            Thing* t = world->create<Sitter>(x, y);
            t->by_hand = by_hand;
            t->log = log;
            t->wants = int(h >> 8) % 2;
            t->still = true;
            break;
        }
        case 8:
            if (id % 7 == 0) destroy();
            break;
        case 9: angle = angle == 0 ? 30 : 0; break;
        case 10:
        case 11:
        case 12: {  // any thing at all, still or not
            std::vector<Thing*> all = world->all<Thing>();
            Thing* t = all[(h >> 16) % all.size()];
            if (h % 16 == 10) t->x = x, t->y = y;
            else if (h % 16 == 11) t->suspended = true;
            else t->x += 50;
            break;
        }
        default: break;
    }
}

// Made first: wakes every thing a handler suspended, and referees by hand.
struct Keeper : Entity {
    RT_KIND(Keeper, Entity)
    bool by_hand = false;
    void on_begin_update() override { world->resume_all(); }
    void on_update() override {
        if (!by_hand) return;
        std::vector<Entity*> all = world->all<Entity>();
        for (Entity* a : all) {
            if (a->dead || a->suspended || !a->is<Thing>()) continue;
            const auto& kinds = static_cast<Thing*>(a)->wanted();
            for (Entity* b : all) {
                if (a->dead) break;
                if (b == a || b->dead || b->suspended) continue;
                bool wanted = false;
                for (const Kind* k : kinds) wanted = wanted || b->is(*k);
                if (wanted && a->overlaps(*b)) a->on_contact(*b);
            }
        }
    }
};

std::vector<std::tuple<long, long, long>> play(bool by_hand, unsigned seed) {
    ContactWorld cw;
    std::vector<std::tuple<long, long, long>> log;
    SceneDef s;
    s.name = "rm_Test";
    s.width = s.height = 400;
    s.place = [&](World& w) {
        w.create<Keeper>(0, 0)->by_hand = by_hand;
        std::mt19937 rng(seed);
        for (int i = 0; i < 36; ++i) {
            const double x = 100 + double(rng() % 120), y = 100 + double(rng() % 120);
            const bool still = rng() % 2;
            Thing* t = still ? static_cast<Thing*>(w.create<Sitter>(x, y)) : w.create<Mover>(x, y);
            t->still = still;
            t->wants = still ? int(rng() % 4 == 0) : int(rng() % 4);
            t->by_hand = by_hand;
            t->log = &log;
        }
    };
    cw.world.start(cw.world.add_scene(s));
    run_frames(cw.world, 120);
    return log;
}

TEST(Contacts, CallTheSameHandlersInTheSameOrderAsThePlainRule) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        const auto want = play(true, seed);
        const auto got = play(false, seed);
        EXPECT_GT(want.size(), 100u) << "seed " << seed << ": enough contacts to mean something";
        EXPECT_EQ(got, want) << "seed " << seed;
    }
}

// --- the first of a kind ------------------------------------------------------

TEST(Contacts, TheFirstOfAKindFollowsDeathsAndNewcomers) {
    ContactWorld cw;
    SceneDef s;
    s.name = "rm_Test";
    std::vector<Mark*> m;
    s.place = [&](World& w) {
        w.create<Toucher>(0, 0);
        m.push_back(w.create<Mark>(0, 0));
        m.push_back(w.create<Mark>(0, 0));
    };
    World& w = cw.world;
    w.start(w.add_scene(s));
    EXPECT_EQ(w.first<Toucher>(), w.first_of(Toucher::static_kind()));
    EXPECT_EQ(w.first<Mark>(), m[0]);
    m[0]->destroy();
    EXPECT_EQ(w.first<Mark>(), m[1]) << "a dead one is passed over at once";
    w.step();
    EXPECT_EQ(w.first<Mark>(), m[1]);
    m[1]->destroy();
    EXPECT_EQ(w.first<Mark>(), nullptr);
    Mark* late = w.create<Mark>(0, 0);
    EXPECT_EQ(w.first<Mark>(), late) << "one made after none was found";
    w.step();
    EXPECT_EQ(w.first<Mark>(), late);
    EXPECT_EQ(w.first_of(Entity::static_kind())->id, 1) << "a parent kind finds the first of any child";
}

// --- rounding -------------------------------------------------------------------

TEST(Rounding, HalvesGoAwayFromZeroBitForBitLikeTheLibrary) {
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  -0.5,
                                  1.5,
                                  -1.5,
                                  2.5,
                                  -2.5,
                                  0.49999999999999994,
                                  -0.49999999999999994,
                                  4503599627370495.5,
                                  -4503599627370495.5,
                                  4503599627370496.0,
                                  9007199254740993.0,
                                  1e300,
                                  -1e300,
                                  inf,
                                  -inf,
                                  std::numeric_limits<double>::denorm_min(),
                                  -0.3,
                                  2.0000000000000004};
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i) {
        values.push_back(std::bit_cast<double>(rng()));                // any double at all
        values.push_back(double(int64_t(rng() % 20001) - 10000) / 2);  // whole and halves
        values.push_back(std::nextafter(double(int64_t(rng() % 2001) - 1000) + 0.5,
                                        rng() % 2 ? inf : -inf));  // just off a half
    }
    for (double v : values) {
        if (std::isnan(v)) {
            EXPECT_TRUE(std::isnan(round_half(v)));
            continue;
        }
        ASSERT_EQ(bits(round_half(v)), bits(std::round(v))) << v;
    }
}

}  // namespace

namespace {

using namespace rt;

struct Plain : Entity {
    RT_KIND(Plain, Entity)
};

// An unturned box is worked out without the trigonometry; it must be the box
// of the turning sums with cos 0 = 1 and sin 0 = 0, bit for bit.
TEST(Boxes, AnUnturnedBoxIsTheTurnedSumsBitForBit) {
    ContactWorld cw;
    SpriteDef odd;
    odd.name = "spr_Odd";
    odd.w = 37;
    odd.h = 23;
    odd.ox = 12.3f;
    odd.oy = 7.7f;
    odd.box = {1.1f, 2.9f, 33.3f, 21.7f};
    cw.assets.add_sprite(odd);
    SceneDef s;
    s.name = "rm_Test";
    cw.world.start(cw.world.add_scene(s));
    Plain* e = cw.world.create<Plain>(0, 0);
    e->sprite = cw.assets.sprite("spr_Odd");
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {0.0, -0.0, 1.0, -1.0, 0.1, -3.7, 1e-300, 12.3, -12.3, 1e17, inf};
    for (double x : values)
        for (double scale : values) {
            e->x = x;
            e->y = -x / 3;
            e->xscale = scale;
            e->yscale = -scale * 0.7;
            const double c = 1.0, sn = 0.0;
            const double cx[4] = {odd.box.left, odd.box.right, odd.box.right, odd.box.left};
            const double cy[4] = {odd.box.top, odd.box.top, odd.box.bottom, odd.box.bottom};
            Entity::Bounds want{1e300, 1e300, -1e300, -1e300, true};
            for (int i = 0; i < 4; ++i) {
                const double lx = (cx[i] - odd.ox) * e->xscale, ly = (cy[i] - odd.oy) * e->yscale;
                const double wx = e->x + lx * c + ly * sn, wy = e->y - lx * sn + ly * c;
                want.left = std::min(want.left, wx);
                want.right = std::max(want.right, wx);
                want.top = std::min(want.top, wy);
                want.bottom = std::max(want.bottom, wy);
            }
            const Entity::Bounds got = e->bounds();
            EXPECT_EQ(bits(got.left), bits(want.left)) << x << " " << scale;
            EXPECT_EQ(bits(got.top), bits(want.top)) << x << " " << scale;
            EXPECT_EQ(bits(got.right), bits(want.right)) << x << " " << scale;
            EXPECT_EQ(bits(got.bottom), bits(want.bottom)) << x << " " << scale;
        }
}

}  // namespace
