// menus_fixture.h - the whole game in memory, driven by taps on menu items.
//
// tap() does what the headless tool's "tap TEXT" does: it waits (a frame at
// a time, up to two seconds) for the item to be on screen, presses its
// centre, and releases there two frames later.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/headless_app.h"
#include "app/input_script.h"
#include "game/scenes.h"
#include "screens/menu.h"

namespace menus {

struct Menus {
    std::unique_ptr<app::HeadlessApp> h;

    // Starts in a scene; language 0 unless told otherwise (9: a first start).
    explicit Menus(const std::string& scene, int language = 0, uint64_t seed = 5,
                   std::function<void(app::HeadlessApp&)> before = {}) {
        app::AppConfig cfg;
        cfg.seed = seed;
        cfg.start_scene = scene;
        cfg.after_startup = [language](game::Game& g) { g.state.language = language; };
        h = std::make_unique<app::HeadlessApp>(cfg, before);
    }
    rt::World& world() { return h->world(); }
    game::GameState& state() { return h->state(); }
    game::HeadlessPlatform& platform() { return h->platform; }
    screens::obj_Menu& menu() { return *screens::menu_of(world()); }
    std::string scene() { return world().scene().name; }
    void steps(long n) { h->steps(n); }

    // Presses the item; true once it was found and released over.
    bool tap(const std::string& text) {
        rt::Entity* item = nullptr;
        for (int i = 0; i < 120 && !(item = app::find_tap_item(world(), text)); ++i) steps(1);
        if (!item) return false;
        const long id = item->id;
        world().input.push(app::tap_event(world(), *item, rt::InputEvent::Type::Press));
        steps(2);
        for (rt::Entity* e : world().all_of(rt::Entity::static_kind()))
            if (e->id == id) item = e;
        world().input.push(app::tap_event(world(), *item, rt::InputEvent::Type::Release));
        steps(1);
        return true;
    }
    // A press and release at a view point.
    void click(float x, float y) {
        world().input.press(x, y);
        steps(2);
        world().input.release(x, y);
        steps(1);
    }
    // Steps until the scene is another one (at most the given frames).
    std::string next_scene(long max_frames = 600) {
        const std::string from = scene();
        for (long i = 0; i < max_frames && scene() == from; ++i) steps(1);
        return scene();
    }
};

}  // namespace menus
