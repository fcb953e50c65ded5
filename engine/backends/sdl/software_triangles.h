#pragma once
// Textured triangles filled straight into a software renderer's ARGB8888 surface, pixel for pixel as
// SDL 2.26's software triangle filler fills them (its fixed-point edges and top-left rule, its choice
// of texel, its blending arithmetic), but a span per row: SDL tests every pixel of the bounding box
// and divides twice for each one, which made a turned picture cost milliseconds a frame.
#include <SDL.h>

#include <cstdint>

namespace engine::sdl {

// A picture's pixels as a software renderer holds them: ARGB8888 rows `pitch` bytes apart.
struct Texels {
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;
};

// The surface being drawn on, clipped to `clip` (the viewport, in surface pixels), with the
// viewport's offset `origin` added to every vertex as the renderer adds it.
struct TriangleTarget {
    SDL_Surface* surface = nullptr;
    SDL_Rect clip{};
    SDL_Point origin{};
};

// Fills the quad `corners` (bottom-left, bottom-right, top-right, top-left: the triangles 0-1-2 and
// 0-2-3, in that order) with `picture` (straight alpha, as uploaded), blended by `blend`, and
// returns true; or draws nothing and returns false where it could not match SDL_RenderGeometry
// exactly: another surface format or blend mode, corners of different colours, coordinates out of
// range, a quad SDL takes for a rectangle (and copies), texture coordinates outside [0, 1].
bool fillQuad(const TriangleTarget& target, const Texels& picture, SDL_BlendMode blend, const SDL_Vertex* corners);

}  // namespace engine::sdl
