// kept_poses.h - on the software renderer, poses drawn once at their output
// size and copied pixel for pixel after.
//
// Owns three keepers, by sprite, frame, facing and size: each pose's shadow
// (black at an alpha), each pose stretched untinted (tinted at the copy), and
// each frame with its gutter flipped, unscaled (where there is no mirrored
// atlas). Each keeper has its room: passing it lets the least lately drawn
// half go, since letting all go at once made the next frames make every pose
// on screen again together. All go at a new scene (drop) or are set aside
// for later (let_go). The renderer's thread only.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/sdl/atlases.h"
#include "platform/sdl/texture_device.h"
#include "runtime/assets.h"

namespace sdl {

// One kind of pose, by key, within its room.
class PoseKeeper {
public:
    explicit PoseKeeper(size_t room) : room_(room) {}
    ~PoseKeeper() { drop(); }
    PoseKeeper(const PoseKeeper&) = delete;
    PoseKeeper& operator=(const PoseKeeper&) = delete;

    // The pose kept under `key`, now the latest drawn; null if none.
    SDL_Texture* find(uint64_t key);
    // Makes room for `more` bytes: past the room, the least lately drawn go
    // until what stays and `more` fit in half of it.
    void make_room(size_t more);
    // Takes `t` (bytes large) as the latest drawn; make_room() first.
    void keep(uint64_t key, SDL_Texture* t, size_t bytes);
    void drop();
    void retire(TextureDevice& dev);  // drop(), the textures set aside
    size_t bytes() const { return bytes_; }
    size_t count() const { return textures_.size(); }

private:
    struct Kept {
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        uint64_t used = 0;
    };
    std::unordered_map<uint64_t, Kept> textures_;
    size_t bytes_ = 0;
    size_t room_;
    uint64_t clock_ = 0;  // counts finds: a pose's `used` is when it was last drawn
};

class KeptPoses {
public:
    KeptPoses(TextureDevice& device, const rt::Assets& assets);

    // The frame already drawn black at alpha and w x h output pixels; null
    // where there is nothing to gain or it cannot be made.
    SDL_Texture* shadow(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h, Uint8 alpha);
    // The frame already stretched to w x h output pixels, untinted; null
    // where there is nothing to gain or it would not pay to keep.
    SDL_Texture* at_size(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h);
    // A frame drawn flipped pointed at its flipped copy instead; false where
    // there is nothing to do or it cannot be made.
    bool unflip(FrameRef& fr, rt::SpriteId id, int frame);
    void drop();
    void let_go();  // set aside, for the device to destroy later
    size_t bytes() const { return shadows_.bytes() + sized_.bytes() + flipped_.bytes(); }

private:
    // The key of a pose worth keeping at w x h, or 0 when it is not.
    uint64_t pose_key(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h) const;
    // A new w x h texture in `kept`, drawn into by `draw` on the renderer.
    template <class Draw>
    SDL_Texture* keep_pose(PoseKeeper& kept, uint64_t key, int w, int h, Draw draw);
    SDL_Texture* flipped(const FrameRef& fr, rt::SpriteId id, int frame);
    void copy_whole(const FrameRef& fr, rt::SpriteId id, int frame);

    TextureDevice& dev_;
    const rt::Assets& assets_;
    PoseKeeper shadows_;  // black at an alpha (the key holds it too)
    PoseKeeper sized_;    // stretched, untinted
    PoseKeeper flipped_;  // a frame and its gutter flipped, unscaled
};

}  // namespace sdl
