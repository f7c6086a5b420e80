/*
 * Answers the game's requests to open a link, ask a yes/no question or drop textures, using SDL. A
 * link has to pass is_web_address before open_in_browser, if set, or SDL_OpenURL gets it. Refusals
 * and failures are written to the log, as the caller gets no result.
 */
#include "platform/sdl/desktop_platform.h"

#include <SDL.h>

#include <cctype>

#include "platform/sdl/sdl_renderer.h"

namespace sdl {

bool is_web_address(const std::string& url) {
    auto starts = [&](const char* scheme) {
        size_t n = std::char_traits<char>::length(scheme);
        // A bare scheme is refused here, which also guarantees that url[host] exists below.
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    size_t host = starts("https://") ? 8 : starts("http://") ? 7 : 0;
    if (!host || url[host] == '/') return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 letters in an address are accepted.
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

void Platform::open_url(const std::string& url) {
    if (!is_web_address(url)) {
        files_.log("open_url refused (not a web address): " + url.substr(0, 200));
        return;
    }
    bool ok = open_in_browser ? open_in_browser(url) : SDL_OpenURL(url.c_str()) == 0;
    if (!ok) files_.log(std::string("open_url failed: ") + SDL_GetError());
}

void Platform::ask_yes_no(const std::string& question) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = "Tryline Sevens";
    box.message = question.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        files_.log(std::string("yes/no prompt could not be shown: ") + SDL_GetError());
    // Runs even when the box could not be shown.
    if (after_modal) after_modal();
}

void Platform::release_textures() {
    if (renderer_) renderer_->flush_textures();
}

}  // namespace sdl
