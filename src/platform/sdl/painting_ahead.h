// painting_ahead.h - the next scene's art painted on one worker while frames
// go on (a match's last seconds, with the menus' art coming next).
//
// Owns the worker, the pixels it paints until each item becomes textures,
// and the textures locked for it to stretch the backgrounds into at the
// output's scale (so no second copy of those pixels is held). The list, the
// locking and the installing are the renderer's thread's, after a present;
// the worker reads the registered art, writes only its own list, and says
// through `painted_` how far it got (in order), through `wants_locks_` that a
// background waits to be stretched, and waits on `locks_ready_`. Each item's
// pixels go as it is installed; the worker is joined when the last is, or
// at destruction.
#pragma once
#include <atomic>
#include <thread>
#include <vector>

#include "platform/sdl/atlas_painting.h"
#include "platform/sdl/atlases.h"
#include "platform/sdl/backgrounds.h"
#include "platform/sdl/texture_device.h"
#include "runtime/assets.h"

namespace sdl {

class PaintingAhead {
public:
    PaintingAhead(TextureDevice& device, const rt::Assets& assets, Atlases& atlases, Backgrounds& backgrounds)
        : dev_(device), assets_(assets), atlases_(atlases), backgrounds_(backgrounds) {}
    ~PaintingAhead() { stop(); }
    PaintingAhead(const PaintingAhead&) = delete;
    PaintingAhead& operator=(const PaintingAhead&) = delete;

    // Lists the items to paint, backgrounds at sx, sy output pixels per
    // scene pixel; the worker starts at the next install_some(). Ignored
    // while an earlier list is not installed.
    void list(const std::vector<WarmItem>& items, float sx, float sy);
    // Starts the worker, locks its textures, or installs what it has painted
    // until `seconds` have gone (one at least); true while some is left.
    bool install_some(double seconds);
    // Everything listed, installed now (the worker joined).
    void install_all();
    // Joins the worker and lets its locked textures go, installing nothing.
    void stop();

private:
    struct Painted {
        WarmItem item;
        PaintedAtlas atlas, mirrored;
        rt::Image image;
        // A background's copy at the scale asked, where it pays: its own
        // texture, locked for the worker to stretch into (`into`, `pitch`;
        // sw x sh), and whether it did.
        SDL_Texture* locked = nullptr;
        void* into = nullptr;
        int pitch = 0, sw = 0, sh = 0;
        bool stretched = false;
    };
    void start();
    void paint(Painted& p);  // on the worker
    void lock();
    void install(Painted& p);

    TextureDevice& dev_;
    const rt::Assets& assets_;
    Atlases& atlases_;
    Backgrounds& backgrounds_;
    std::vector<Painted> ahead_;  // the worker's until it is joined
    std::thread thread_;
    std::atomic<size_t> painted_{0};  // how many of ahead_ the worker has painted, in order
    // The backgrounds' locked textures are made after a present, once the
    // worker has painted a plain one to stretch (and its canvas is gone);
    // it waits for them, and stretches into them only then.
    std::atomic<bool> locks_ready_{false};
    std::atomic<bool> wants_locks_{false};  // the worker has painted a plain one to stretch
    bool waiting_ = false;                  // listed, the worker not started yet
    size_t next_ = 0;                       // the first of ahead_ not installed yet
    bool mirrored_ = false;                 // it paints the mirrored atlases too
    float sx_ = 1, sy_ = 1;
};

}  // namespace sdl
