/*
 * Builds the set of page addresses the game opens. The fields first take built-in values, then
 * entries of the [Links] section replace those that pass a check. links_of runs this load through
 * the Game's own files and stores the result in game.links, so the file is not read again for that
 * Game.
 */
#include "game/links.h"

#include "game/game.h"
#include "game/saves.h"

namespace game {

namespace {

bool web_address(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

}  // namespace

Links load_links(rt::Files& files) {
    Links l;
    l.website = "https://tryline-sevens.example/";
    l.facebook = "https://www.facebook.com/trylinesevens";
    l.instagram = "https://www.instagram.com/trylinesevens";
    l.twitter_compose = "https://twitter.com/intent/tweet";
    l.youtube = "https://www.youtube.com/@trylinesevens";
    l.tag = "TrylineSevens";
    l.account = "trylinesevens";
    l.store = "https://play.google.com/store/apps/details?id=org.tryline.sevens";
    const auto v = read_ini_section(files, kLinksFile, "Links");
    if (!v) return l;
    auto address = [&](const char* key, std::string& out) {
        auto it = v->find(key);
        if (it == v->end()) return;
        if (web_address(it->second)) out = it->second;
        else files.log(std::string(kLinksFile) + ": " + key + " is not a web address; the built-in one is kept");
    };
    // An empty word keeps the built-in one without a log line.
    auto word = [&](const char* key, std::string& out) {
        auto it = v->find(key);
        if (it != v->end() && !it->second.empty()) out = it->second;
    };
    address("Website", l.website);
    address("Facebook", l.facebook);
    address("Instagram", l.instagram);
    address("TwitterCompose", l.twitter_compose);
    address("YouTube", l.youtube);
    address("Store", l.store);
    word("Tag", l.tag);
    word("Account", l.account);
    return l;
}

const Links& links_of(Game& game) {
    // The returned reference points into game.links, so it must not outlive the Game.
    if (!game.links) game.links = load_links(game.world.files);
    return *game.links;
}

}  // namespace game
