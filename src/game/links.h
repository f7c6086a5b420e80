// links.h - the pages the game opens, settings read from links.ini.
//
//   links.ini  [Links]  Website, Facebook, Instagram, TwitterCompose,
//                       YouTube, Store (web addresses), Tag, Account
//
// Read as the options file is (the same size limit, each fault one log
// line) and only once, on the first link asked for: a missing, refused or
// broken file leaves the built-in addresses of this project's pages. Only
// http and https addresses are taken from it.
#pragma once
#include <string>

namespace rt {
class Files;
}

namespace game {

class Game;

inline constexpr const char* kLinksFile = "links.ini";

struct Links {
    std::string website, facebook, instagram, twitter_compose, youtube, tag, account, store;
};

// Reads the file now.
Links load_links(rt::Files& files);
// The game's links, read on the first call and kept for the run.
const Links& links_of(Game& game);

}  // namespace game
