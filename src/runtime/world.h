// world.h - the running game: scenes, entities and the frame.
//
// One scene is active. step() runs one logic frame, phase by phase over all
// live, unsuspended entities in creation order:
//
//   begin update -> timers 0..11 -> timelines -> pointer and key handlers ->
//   update -> contacts -> end update -> sprite animation -> view follow ->
//   (scene change, if one was asked for)
//
// render() then draws: background pass (every entity, creation order),
// world draw (visible entities, larger depth first), overlay pass. The first
// two include suspended entities, drawn as they stood; the overlay pass
// keeps to the running ones, and draws those on_top last.
// Entities created during a phase join from the next phase on; destroyed
// ones are skipped at once and freed at the end of the frame.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets.h"
#include "runtime/audio.h"
#include "runtime/entity.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/random.h"
#include "runtime/renderer.h"
#include "runtime/scene.h"

namespace rt {

class World {
public:
    World(Assets& assets, Audio& audio, Files& files);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- scenes ----------------------------------------------------------
    int add_scene(SceneDef def);  // returns its index in scene order
    int scene_count() const { return int(scenes_.size()); }
    SceneDef& scene_def(int index) { return scenes_[index]; }
    int scene_index_by_number(int number) const;  // -1 if none
    int scene_index_by_name(const std::string& name) const;
    int current_scene() const { return current_; }  // index in scene order
    const SceneDef& scene() const { return scenes_[current_]; }
    int scene_width() const { return scene().width; }
    int scene_height() const { return scene().height; }
    int fps() const { return current_ >= 0 ? scene().fps : 60; }
    int seconds(double s) const;  // seconds -> whole frames (floor)

    // Enters the first scene: places it, runs game start, creation code, scene start.
    void start(int scene_index);
    // Asked during a frame, done at its end.
    void goto_scene(int scene_index) { pending_scene_ = scene_index; }
    void restart_scene() { pending_scene_ = current_; }
    // Enters a scene at once, between frames: a run that names its first
    // scene passes through the opening scene and then straight into it.
    void enter_now(int scene_index) {
        pending_scene_ = -1;
        enter_scene(scene_index, false);
    }
    bool scene_change_pending() const { return pending_scene_ >= 0; }
    // Names of scenes entered in the last step (for traces).
    const std::vector<std::string>& scene_changes() const { return scene_changes_; }

    // --- entities --------------------------------------------------------
    template <class T, class... Args>
    T* create(double x, double y, Args&&... args) {
        auto e = std::make_unique<T>(std::forward<Args>(args)...);
        T* p = e.get();
        adopt(std::move(e), x, y);
        return p;
    }
    void destroy(Entity* e);
    // Live entities in creation order (including suspended ones).
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        for (auto& e : entities_)
            if (!e->dead && e->is(T::static_kind())) out.push_back(static_cast<T*>(e.get()));
        return out;
    }
    std::vector<Entity*> all_of(const Kind& k);
    template <class T>
    T* first() {
        return static_cast<T*>(first_of(T::static_kind()));
    }
    Entity* first_of(const Kind& k) {
        // The one found last time, while entities neither came nor went and
        // it lives: nothing before it can have become one.
        const FirstFound& f = first_found_[first_slot(k)];
        if (f.kind == &k && f.version == entities_version_ && f.from < entities_.size() && !entities_[f.from]->dead)
            return entities_[f.from].get();
        return find_first(k);
    }
    int count_of(const Kind& k) const;
    template <class T>
    int count() const {
        return count_of(T::static_kind());
    }
    template <class T, class F>
    void each(F&& fn) {
        for (size_t i = 0; i < entities_.size(); ++i) {
            Entity* e = entities_[i].get();
            if (!e->dead && e->is(T::static_kind())) fn(*static_cast<T*>(e));
        }
    }

    // --- signals ---------------------------------------------------------
    // Synchronous: the handler has run when these return.
    void signal(Entity& to, int n);
    void signal_kind(const Kind& k, int n);
    template <class T>
    void signal_all(int n) {
        signal_kind(T::static_kind(), n);
    }

    // --- contacts --------------------------------------------------------
    Entity* contact_at(double px, double py, const Kind& k);
    Entity* contact_with(const Entity& self, const Kind& k);

    // --- pause -----------------------------------------------------------
    void suspend_all_except(const Entity* keep);
    void resume_all();

    // --- views -----------------------------------------------------------
    View& view() { return scenes_[current_].view; }
    const View& view() const { return scenes_[current_].view; }
    // The part of the scene on screen: the view's, or the whole scene when
    // it has none.
    struct Box {
        double x, y, w, h;
    };
    Box visible_box() const {
        const View& v = view();
        if (v.enabled) return {v.x, v.y, v.w, v.h};
        return {0, 0, double(scene_width()), double(scene_height())};
    }
    // View pixels to scene coordinates, with the view of this instant.
    double to_scene_x(double vx) const { return view().x + vx; }
    double to_scene_y(double vy) const { return view().y + vy; }
    // Display size, as the platform reports it.
    int display_w = 1280, display_h = 720;

    // --- the frame ---------------------------------------------------------
    void step();
    void render(Renderer& r);
    long frame() const { return frame_; }

    Assets& assets;
    Audio& audio;
    Files& files;
    Input input;
    Random random;
    // The game object that owns this world (game code casts it back).
    void* owner = nullptr;
    // The renderer last used to draw, for text measuring in handlers; may be null.
    Renderer* measurer = nullptr;

private:
    void adopt(std::unique_ptr<Entity> e, double x, double y);
    void enter_scene(int index, bool game_start);
    static bool any_timer_running(const Entity& e);
    void run_timers(Entity& e);
    void run_timeline(Entity& e);
    void dispatch_input();
    void run_contacts();
    void advance_animation(Entity& e);
    void follow_view();
    void sweep();
    template <class F>
    void phase(F&& fn);
    // A phase over the entities that are not still.
    template <class F>
    void update_phase(F&& fn);

    std::vector<SceneDef> scenes_;
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Entity*> draw_order_;
    std::vector<Entity*> on_top_;  // their overlays drawn after every other's
    int current_ = -1;
    int pending_scene_ = -1;
    long frame_ = 0;
    long next_id_ = 1;
    size_t deaths_ = 0;  // entities marked dead since the last sweep
    std::vector<std::string> scene_changes_;
    std::vector<const Kind*> contact_kinds_;
    // Who looks for contacts, in creation order: the entities that want some
    // kinds, asked when entities come or go.
    struct ContactSeeker {
        uint32_t index;
        const std::vector<const Kind*>* kinds;
    };
    std::vector<ContactSeeker> contact_seekers_;
    // A box folded with whether its entity can be touched at all: a dead,
    // suspended or boxless one has a NaN left edge and overlaps nothing.
    struct ContactBox {
        double left, top, right, bottom;
    };
    // For each list of wanted kinds met, the entities of those kinds in
    // creation order, and their boxes, good while `stamp` is the phase's: a
    // contact handler may move, destroy or suspend anything, so each contact
    // moves the phase's stamp on. Most entities (the field's lines) are
    // wanted by nobody and are never looked at again.
    struct ContactCandidates {
        std::vector<const Kind*> wanted;
        std::vector<uint32_t> entities;
        std::vector<ContactBox> boxes;
        uint64_t stamp = 0;
    };
    std::vector<ContactCandidates> contact_candidates_;
    size_t contact_lists_ = 0, contact_last_ = 0;
    uint64_t contact_stamp_ = 0;
    ContactCandidates& contact_candidates(const std::vector<const Kind*>& kinds, size_t n);
    static bool same_kinds(const std::vector<const Kind*>& a, const std::vector<const Kind*>& b) {
        if (a.size() != b.size()) return false;
        for (size_t k = 0; k < a.size(); ++k)
            if (a[k] != b[k]) return false;
        return true;
    }
    void contact_boxes(ContactCandidates& cc);
    // Where the last look for the first of a kind found it: the ones before
    // are dead or of other kinds and stay so until entities come or go.
    struct FirstFound {
        const Kind* kind;
        uint64_t version;
        size_t from;
    };
    std::array<FirstFound, 16> first_found_{};  // by the kind's address; a clash only costs a look
    static size_t first_slot(const Kind& k) { return (reinterpret_cast<uintptr_t>(&k) >> 4) % 16; }
    Entity* find_first(const Kind& k);
    std::vector<Entity*> moving_;  // the entities not still, in creation order
    uint64_t moving_version_ = ~0ull;
    uint64_t entities_version_ = 0, contact_version_ = ~0ull;  // bumped when entities come or go
};

}  // namespace rt
