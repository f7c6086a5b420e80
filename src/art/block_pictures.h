// block_pictures.h - the pictures inside the menu blocks (spr_BlockPictures).
#pragma once

namespace art {

enum BlockPicture : int {
    kPictureTackle = 0,  // a match: a carrier brought down
    kPictureTrophy,      // the tournaments
    kPictureCones,       // training: drill cones and a ball
    kPictureWhistle,     // how to play
    kPictureCog,         // the options
    kPicturePass,        // the passing drills
    kPictureRunner,      // the attacking drills
    kPictureKick,        // the kicking drills
    kPictureDive,        // the defending drills
    kPictureChallenge,   // the challenge matches: a star on a shield
    kBlockPictureCount
};

inline constexpr int kBlockPictureW = 240, kBlockPictureH = 150;

}  // namespace art
