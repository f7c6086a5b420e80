// geometry.h - shapes as triangles, for SDL_RenderGeometry.
//
// Every shape is built in scene coordinates and mapped through the frame's
// transform vertex by vertex, so a view stretched unevenly over the window
// still draws true circles of the scene, thick lines keep their width across
// the line, and the ribbon trail's taper follows the scene path. The mesh
// keeps its buffers between frames: once warm, drawing allocates nothing.
#pragma once
#include <SDL.h>

#include <vector>

#include "runtime/renderer.h"

namespace sdl {

// Scene coordinates to output pixels.
struct Transform {
    float vx = 0, vy = 0;  // view origin in the scene
    float sx = 1, sy = 1;  // output pixels per scene pixel
    SDL_FPoint map(float x, float y) const { return {(x - vx) * sx, (y - vy) * sy}; }
};

struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    int add(SDL_FPoint p, SDL_Color c, SDL_FPoint uv = {0, 0}) {
        vertices.push_back(SDL_Vertex{p, c, uv});
        return int(vertices.size()) - 1;
    }
    void tri(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    void quad(int a, int b, int c, int d) {
        tri(a, b, c);
        tri(a, c, d);
    }
};

SDL_Color sdl_color(rt::Color c, float alpha);

// Segments enough for a smooth edge at this size on the output.
int circle_segments(float radius_out);

void fill_ellipse(Mesh& m, const Transform& t, float cx, float cy, float rx, float ry, SDL_Color c);
// An outline one scene pixel wide (at least one output pixel).
void ring_ellipse(Mesh& m, const Transform& t, float cx, float cy, float rx, float ry, SDL_Color c);
void rect_outline(Mesh& m, const Transform& t, float x1, float y1, float x2, float y2, SDL_Color c);
void thick_line(Mesh& m, const Transform& t, float x1, float y1, float x2, float y2, float width, SDL_Color c);
// Full width and alpha at the newest (last) point, nothing at the oldest.
void trail_strip(Mesh& m, const Transform& t, const std::vector<rt::TrailPoint>& pts, float width, rt::Color c,
                 float alpha);

}  // namespace sdl
