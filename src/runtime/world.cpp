#include "runtime/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "runtime/mathx.h"
#include "runtime/timeline.h"

namespace rt {

World::World(Assets& a, Audio& au, Files& f) : assets(a), audio(au), files(f) {}
World::~World() = default;

int World::add_scene(SceneDef def) {
    scenes_.push_back(std::move(def));
    return int(scenes_.size()) - 1;
}

int World::scene_index_by_number(int number) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].number == number) return int(i);
    return -1;
}

int World::scene_index_by_name(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return int(i);
    return -1;
}

int World::seconds(double s) const { return int(std::floor(s * fps() + 1e-9)); }

void World::adopt(std::unique_ptr<Entity> e, double x, double y) {
    Entity* p = e.get();
    p->world = this;
    p->id = next_id_++;
    p->x = p->xstart = p->xprevious = x;
    p->y = p->ystart = p->yprevious = y;
    entities_.push_back(std::move(e));
    ++entities_version_;
    p->on_create();
}

void World::destroy(Entity* e) {
    if (!e || e->dead) return;
    e->dead = true;
    ++deaths_;
    e->on_destroy();
}

std::vector<Entity*> World::all_of(const Kind& k) {
    std::vector<Entity*> out;
    for (auto& e : entities_)
        if (!e->dead && e->is(k)) out.push_back(e.get());
    return out;
}

Entity* World::find_first(const Kind& k) {
    FirstFound* f = &first_found_[first_slot(k)];
    if (f->kind != &k || f->version != entities_version_) *f = FirstFound{&k, entities_version_, 0};
    // A death never comes undone and kinds never change; one that joins
    // changes the version.
    for (size_t i = f->from, n = entities_.size(); i < n; ++i) {
        Entity* e = entities_[i].get();
        if (!e->dead && e->is(k)) {
            f->from = i;
            return e;
        }
    }
    f->from = entities_.size();
    return nullptr;
}

int World::count_of(const Kind& k) const {
    int n = 0;
    for (auto& e : entities_)
        if (!e->dead && e->is(k)) ++n;
    return n;
}

void World::signal(Entity& to, int n) {
    if (!to.dead) to.on_signal(n);
}

void World::signal_kind(const Kind& k, int n) {
    // By index: a handler may create entities.
    for (size_t i = 0; i < entities_.size(); ++i) {
        Entity* e = entities_[i].get();
        if (!e->dead && e->is(k)) e->on_signal(n);
    }
}

Entity* World::contact_at(double px, double py, const Kind& k) {
    for (auto& e : entities_)
        if (!e->dead && e->is(k) && e->contains(px, py)) return e.get();
    return nullptr;
}

Entity* World::contact_with(const Entity& self, const Kind& k) {
    for (auto& e : entities_)
        if (e.get() != &self && !e->dead && e->is(k) && e->overlaps(self)) return e.get();
    return nullptr;
}

void World::suspend_all_except(const Entity* keep) {
    for (auto& e : entities_)
        if (e.get() != keep && !e->on_top) e->suspended = true;
}

void World::resume_all() {
    for (auto& e : entities_) e->suspended = false;
}

template <class F>
void World::phase(F&& fn) {
    size_t n = entities_.size();
    for (size_t i = 0; i < n; ++i) {
        Entity* e = entities_[i].get();
        if (!e->dead && !e->suspended) fn(*e);
    }
}

template <class F>
void World::update_phase(F&& fn) {
    // Rebuilt when entities come or go: one made in a phase joins from the
    // next phase on, as in phase().
    if (moving_version_ != entities_version_) {
        moving_version_ = entities_version_;
        moving_.clear();
        for (auto& e : entities_)
            if (!e->still) moving_.push_back(e.get());
    }
    for (size_t i = 0, n = moving_.size(); i < n; ++i) {
        Entity* e = moving_[i];
        if (!e->dead && !e->suspended) fn(*e);
    }
}

void World::start(int scene_index) {
    frame_ = 0;
    enter_scene(scene_index, true);
}

void World::enter_scene(int index, bool game_start) {
    if (current_ >= 0) {
        phase([](Entity& e) { e.on_scene_end(); });
        // Leaving a scene removes its entities without their destroy handler.
        for (auto& e : entities_)
            if (!e->persistent) e->dead = true, ++deaths_;
        sweep();
    }
    current_ = index;
    scene_changes_.push_back(scenes_[index].name);
    SceneDef& s = scenes_[index];
    if (s.place) s.place(*this);
    if (game_start) phase([](Entity& e) { e.on_game_start(); });
    if (s.creation_code) s.creation_code(*this);
    phase([](Entity& e) { e.on_scene_start(); });
    follow_view();
}

// Most entities run no timer: twelve comparisons without a branch find that
// out, four at a time where the compiler has vectors.
bool World::any_timer_running(const Entity& e) {
#if defined(__GNUC__)
    typedef int Four __attribute__((vector_size(16)));
    Four a, b, c;
    std::memcpy(&a, e.timer, sizeof a);
    std::memcpy(&b, e.timer + 4, sizeof b);
    std::memcpy(&c, e.timer + 8, sizeof c);
    const Four zero = {0, 0, 0, 0};
    const Four m = (a > zero) | (b > zero) | (c > zero);
    uint64_t half[2];
    std::memcpy(half, &m, sizeof half);
    return (half[0] | half[1]) != 0;
#else
    int running = 0;
    for (int t : e.timer) running |= t > 0;
    return running != 0;
#endif
}

// All twelve count down first, then the due ones fire in number order, so a
// timer set from another timer's handler counts from the next frame whatever
// its number. A handler that re-sets or switches off a timer due in the same
// frame replaces it.
void World::run_timers(Entity& e) {
    bool due[12] = {};
    bool any = false;
    for (int i = 0; i < 12; ++i)
        if (e.timer[i] > 0 && --e.timer[i] == 0) due[i] = any = true;
    for (int i = 0; any && i < 12 && !e.dead && !e.suspended; ++i) {
        if (due[i] && e.timer[i] == 0) {
            e.timer[i] = -1;
            e.on_timer(i);
        }
    }
}

void World::run_timeline(Entity& e) {
    if (!e.timeline_running || !e.timeline) return;
    const Timeline* tl = e.timeline;
    int pos = e.timeline_position;
    for (const Moment& m : tl->moments) {
        if (m.frame < pos) continue;
        if (m.frame > pos) break;
        m.run(e);
        // A moment that started (or stopped) a timeline ends this one's turn.
        if (e.timeline != tl || e.timeline_position != pos || !e.timeline_running || e.dead) return;
    }
    e.timeline_position = pos + 1;
    if (e.timeline_position > tl->last_frame()) {
        if (e.timeline_loop) e.timeline_position = 0;
        else e.timeline_running = false;
    }
}

void World::dispatch_input() {
    for (const InputEvent& ev : input.take()) {
        input.apply(ev);
        double sx = to_scene_x(ev.x), sy = to_scene_y(ev.y);
        switch (ev.type) {
            case InputEvent::Type::Press:
                phase([&](Entity& e) { e.on_pointer_press(sx, sy); });
                phase([&](Entity& e) {
                    if (e.contains(sx, sy)) e.on_pointer_press_over();
                });
                break;
            case InputEvent::Type::Release:
                phase([&](Entity& e) { e.on_pointer_release(sx, sy); });
                phase([&](Entity& e) {
                    if (e.contains(sx, sy)) e.on_pointer_release_over();
                });
                break;
            case InputEvent::Type::KeyDown: phase([&](Entity& e) { e.on_key_down(ev.key); }); break;
            case InputEvent::Type::KeyUp: phase([&](Entity& e) { e.on_key_up(ev.key); }); break;
            case InputEvent::Type::Move: break;
        }
    }
}

// The entities of the wanted kinds, found once per list of kinds: kinds
// never change, so this skips exactly the pairs the full test would.
World::ContactCandidates& World::contact_candidates(const std::vector<const Kind*>& kinds, size_t n) {
    // Lists with the same kinds share their candidates and boxes.
    auto same = [&kinds](const ContactCandidates& cc) { return same_kinds(cc.wanted, kinds); };
    // Seekers of one kind come one after another.
    if (contact_last_ < contact_lists_ && same(contact_candidates_[contact_last_]))
        return contact_candidates_[contact_last_];
    for (size_t c = 0; c < contact_lists_; ++c)
        if (same(contact_candidates_[c])) return contact_candidates_[contact_last_ = c];
    contact_last_ = contact_lists_;
    if (contact_candidates_.size() <= contact_lists_) contact_candidates_.emplace_back();
    ContactCandidates& cc = contact_candidates_[contact_lists_++];
    cc.wanted = kinds;
    cc.entities.clear();
    for (size_t j = 0; j < n; ++j)
        for (const Kind* k : kinds)
            if (contact_kinds_[j]->is_a(*k)) {
                cc.entities.push_back(uint32_t(j));
                break;
            }
    cc.boxes.resize(cc.entities.size());
    cc.stamp = 0;
    return cc;
}

void World::contact_boxes(ContactCandidates& cc) {
    cc.stamp = contact_stamp_;
    for (size_t c = 0, m = cc.entities.size(); c < m; ++c) {
        const Entity& e = *entities_[cc.entities[c]];
        ContactBox& box = cc.boxes[c];
        const Entity::Bounds b = e.bounds();
        if (e.dead || e.suspended || !b.valid) box.left = std::numeric_limits<double>::quiet_NaN();
        else box = ContactBox{b.left, b.top, b.right, b.bottom};
    }
}

void World::run_contacts() {
    const size_t n = entities_.size();
    // Kinds never change: what each entity is, who looks for contacts (and
    // for which kinds) and who is wanted by whom are worked out again only
    // when entities come or go.
    if (contact_version_ != entities_version_ || contact_kinds_.size() != n) {
        contact_version_ = entities_version_;
        contact_kinds_.resize(n);
        contact_seekers_.clear();
        for (size_t i = 0; i < n; ++i) {
            const Entity& e = *entities_[i];
            contact_kinds_[i] = &e.kind();
            if (!e.contact_kinds().empty()) contact_seekers_.push_back({uint32_t(i), &e.contact_kinds()});
        }
        contact_lists_ = 0;
    }
    // The boxes of the last phase are forgotten.
    ++contact_stamp_;
    for (const ContactSeeker& seeker : contact_seekers_) {
        const size_t i = seeker.index;
        Entity* a = entities_[i].get();
        if (a->dead || a->suspended) continue;
        const auto& kinds = *seeker.kinds;
        if (!a->open_to_contact()) continue;
        ContactCandidates& cc = contact_last_ < contact_lists_ &&
                                        same_kinds(contact_candidates_[contact_last_].wanted, kinds)
                                    ? contact_candidates_[contact_last_]
                                    : contact_candidates(kinds, n);
        if (cc.stamp != contact_stamp_) contact_boxes(cc);
        // Its own box is tested as it is: a handler that suspends it leaves
        // it to test the rest of its list.
        Entity::Bounds ba = a->bounds();
        if (!ba.valid) continue;
        const uint32_t* who = cc.entities.data();
        for (size_t c = 0, m = cc.entities.size(); c < m; ++c) {
            const ContactBox& bb = cc.boxes[c];
            if (ba.left <= bb.right && bb.left <= ba.right && ba.top <= bb.bottom && bb.top <= ba.bottom &&
                who[c] != i) {
                a->on_contact(*entities_[who[c]]);
                // The handler may have moved, destroyed or suspended anything.
                ++contact_stamp_;
                if (a->dead || !a->open_to_contact()) break;
                ba = a->bounds();
                if (!ba.valid) break;
                contact_boxes(cc);
            }
        }
    }
}

void World::advance_animation(Entity& e) {
    if (e.frame_speed == 0) return;
    const int n = e.frame_count();
    if (n <= 0) return;
    e.frame += e.frame_speed;
    if (e.frame >= n) {
        // Within one more loop the difference is exact (Sterbenz), and so
        // the remainder's very value.
        e.frame = e.frame < 2.0 * n ? e.frame - n : std::fmod(e.frame, double(n));
        e.on_animation_end();
    } else if (e.frame < 0) {
        e.frame = std::fmod(e.frame, double(n)) + n;
        e.on_animation_end();
    }
}

void World::follow_view() {
    View& v = view();
    if (!v.enabled || !v.follow) return;
    Entity* t = first_of(*v.follow);
    if (!t) return;
    double nx = v.x, ny = v.y;
    if (t->x - nx < v.hborder) nx = t->x - v.hborder;
    if (nx + v.w - t->x < v.hborder) nx = t->x + v.hborder - v.w;
    if (t->y - ny < v.vborder) ny = t->y - v.vborder;
    if (ny + v.h - t->y < v.vborder) ny = t->y + v.vborder - v.h;
    if (v.hspeed >= 0) nx = v.x + clamp(nx - v.x, -v.hspeed, v.hspeed);
    if (v.vspeed >= 0) ny = v.y + clamp(ny - v.y, -v.vspeed, v.vspeed);
    // The view never shows past the scene's edges.
    nx = clamp(nx, 0, std::max(0.0, double(scene().width) - v.w));
    ny = clamp(ny, 0, std::max(0.0, double(scene().height) - v.h));
    v.x = float(nx);
    v.y = float(ny);
}

void World::sweep() {
    // Only World marks the dead: a frame in which none died has nothing to free.
    if (deaths_ == 0) return;
    deaths_ = 0;
    const size_t before = entities_.size();
    entities_.erase(std::remove_if(entities_.begin(), entities_.end(),
                                   [](const std::unique_ptr<Entity>& e) { return e->dead; }),
                    entities_.end());
    if (entities_.size() != before) ++entities_version_;
}

void World::step() {
    scene_changes_.clear();
    ++frame_;
    audio.tick(frame_);
    update_phase([](Entity& e) {
        e.xprevious = e.x;
        e.yprevious = e.y;
        e.on_begin_update();
    });
    update_phase([this](Entity& e) {
        if (any_timer_running(e)) run_timers(e);
    });
    update_phase([this](Entity& e) { run_timeline(e); });
    dispatch_input();
    update_phase([](Entity& e) { e.on_update(); });
    run_contacts();
    update_phase([](Entity& e) { e.on_end_update(); });
    update_phase([this](Entity& e) { advance_animation(e); });
    follow_view();
    sweep();
    if (pending_scene_ >= 0) {
        int next = pending_scene_;
        pending_scene_ = -1;
        enter_scene(next, false);
    }
}

void World::render(Renderer& r) {
    measurer = &r;
    const View& v = view();
    ViewRect vr{v.x, v.y, v.w, v.h};
    if (!v.enabled) vr = ViewRect{0, 0, float(scene().width), float(scene().height)};
    r.begin_frame(vr);
    // A paused scene stays on screen as it stood: suspended entities are
    // drawn in the background pass and the world draw (never updated, timed
    // or touched), so the pause and result screens veil a frozen field. The
    // overlay pass, drawn over any veil, keeps to the running entities.
    for (size_t i = 0, n = entities_.size(); i < n; ++i) {
        Entity* e = entities_[i].get();
        if (!e->dead) e->on_draw_background(r);
    }
    draw_order_.clear();
    for (auto& e : entities_)
        if (!e->dead && e->visible) draw_order_.push_back(e.get());
    std::stable_sort(draw_order_.begin(), draw_order_.end(),
                     [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
    for (Entity* e : draw_order_)
        if (!e->dead) e->on_draw(r);
    on_top_.clear();
    phase([&](Entity& e) {
        if (e.on_top) on_top_.push_back(&e);
        else e.on_draw_overlay(r);
    });
    for (Entity* e : on_top_) e->on_draw_overlay(r);
    r.end_frame();
}

}  // namespace rt
