#include "platform/sdl/window_renderer.h"

#include <filesystem>

namespace sdl {

namespace {

// Whether the machine shows a graphics device at all. Without one, OpenGL
// can only be a software rasteriser, and loading it costs some 50 MB that
// stay even if it is let go.
bool has_gpu_device() {
#if defined(__linux__)
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

// The OpenGL renderer SDL just made, if it draws in software. Its context
// is current, as SDL leaves it on making one.
std::string software_gl_behind(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);  // glGetString; one calling convention on 64-bit systems
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    const std::string gl = name ? reinterpret_cast<const char*>(name) : "";
    return is_software_rasteriser(gl) ? gl : std::string();
}

}  // namespace

SDL_Renderer* make_window_renderer(SDL_Window* window, std::string& software_gl) {
    software_gl.clear();
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    SDL_Renderer* r = nullptr;
    if (chosen || has_gpu_device())
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r && !chosen) software_gl = software_gl_behind(r);
    if (!software_gl.empty()) {
        SDL_DestroyRenderer(r);
        r = nullptr;
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

bool is_software_rasteriser(const std::string& gl_renderer) {
    for (const char* word : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (gl_renderer.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace sdl
