// The software renderer's textured triangle, redone: the setup below follows SDL 2.26's software
// triangle filler step by step (points in half-pixel fixed point, edge functions sampled at pixel
// centres, the top-left rule as biases, texels from the barycentric weights by integer division,
// SDL's blend arithmetic), so the pixels are the same; what differs is that each row's span inside
// the triangle is solved for once and the texel coordinates advance by whole steps and remainders.
#include "software_triangles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace engine::sdl {
namespace {

// Far enough for anything on screen and for every product below to fit SDL's 32-bit ints.
constexpr int kMaxCoordinate = 2048;

struct Point {
    int x, y;
};

int cross(Point a, Point b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

bool topLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// One triangle, set up as SDL sets it up; `ok` is false where this fill would not match SDL's.
struct Triangle {
    bool ok = false;
    bool empty = false;
    SDL_Rect rect{};  // pixels to visit, clipped
    int area = 0;
    int step[3]{}, rowStep[3]{}, row[3]{}, bias[3]{};
    int s2s0x = 0, s2s1x = 0, s2s0y = 0, s2s1y = 0;
    std::int64_t s2AreaX = 0, s2AreaY = 0;
};

Triangle setUp(const TriangleTarget& target, const Texels& picture, const SDL_Vertex& v0, const SDL_Vertex& v1,
               const SDL_Vertex& v2) {
    Triangle t;
    const SDL_Vertex* v[3] = {&v0, &v1, &v2};
    Point d[3], s[3];
    const auto texW = static_cast<float>(picture.width), texH = static_cast<float>(picture.height);
    for (int k = 0; k < 3; ++k) {
        const SDL_FPoint p = v[k]->position, uv = v[k]->tex_coord;
        if (!(p.x > -kMaxCoordinate && p.x < kMaxCoordinate && p.y > -kMaxCoordinate && p.y < kMaxCoordinate)) return t;
        if (!(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1)) return t;
        s[k] = {static_cast<int>(uv.x * texW), static_cast<int>(uv.y * texH)};
        d[k] = {(static_cast<int>(p.x) + target.origin.x) * 2, (static_cast<int>(p.y) + target.origin.y) * 2};
    }
    t.ok = true;
    int area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) {
        t.empty = true;
        return t;
    }
    // The bounding box, as SDL takes it (its far edge is not included).
    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    // Texture coordinates reach at most the last texel.
    const int maxU = std::max({s[0].x, s[1].x, s[2].x}), maxV = std::max({s[0].y, s[1].y, s[2].y});
    const int minU = std::min({s[0].x, s[1].x, s[2].x}), minV = std::min({s[0].y, s[1].y, s[2].y});
    for (Point& p : s) {
        if (maxU > minU && p.x == maxU) --p.x;
        if (maxV > minV && p.y == maxV) --p.y;
    }
    const SDL_Rect whole{0, 0, target.surface->w, target.surface->h};
    SDL_Rect clipped{};
    if (!SDL_IntersectRect(&box, &whole, &clipped) || !SDL_IntersectRect(&clipped, &target.clip, &clipped)) {
        t.empty = true;
        return t;
    }
    t.rect = clipped;
    const bool clockwise = area > 0;
    area = std::abs(area);
    t.area = area;
    const int sign = clockwise ? 1 : -1;
    // Per pixel to the right and per row down, the change of each edge function.
    t.step[0] = sign * ((d[1].y - d[2].y) * 2);
    t.step[1] = sign * ((d[2].y - d[0].y) * 2);
    t.step[2] = sign * ((d[0].y - d[1].y) * 2);
    t.rowStep[0] = sign * ((d[2].x - d[1].x) * 2);
    t.rowStep[1] = sign * ((d[0].x - d[2].x) * 2);
    t.rowStep[2] = sign * ((d[1].x - d[0].x) * 2);
    const int px = clipped.x * 2 + 1, py = clipped.y * 2 + 1;  // the first pixel's centre
    t.row[0] = sign * cross(d[1], d[2], px, py);
    t.row[1] = sign * cross(d[2], d[0], px, py);
    t.row[2] = sign * cross(d[0], d[1], px, py);
    t.bias[0] = topLeft(d[1], d[2], clockwise) ? 0 : -1;
    t.bias[1] = topLeft(d[2], d[0], clockwise) ? 0 : -1;
    t.bias[2] = topLeft(d[0], d[1], clockwise) ? 0 : -1;
    t.s2s0x = s[0].x - s[2].x;
    t.s2s1x = s[1].x - s[2].x;
    t.s2s0y = s[0].y - s[2].y;
    t.s2s1y = s[1].y - s[2].y;
    t.s2AreaX = static_cast<std::int64_t>(s[2].x) * area;
    t.s2AreaY = static_cast<std::int64_t>(s[2].y) * area;
    // SDL keeps these products in 32 bits; past that it would read outside the picture.
    if (t.s2AreaX > INT32_MAX || t.s2AreaY > INT32_MAX) t.ok = false;
    return t;
}

// A coordinate along a row: value / area, advanced a pixel at a time by a whole step and a remainder.
struct Stepper {
    std::int64_t quotient, remainder, stepQuotient, stepRemainder, area;
    Stepper(std::int64_t value, std::int64_t step, std::int64_t divisor)
        : quotient(floorDiv(value, divisor)),
          remainder(value - floorDiv(value, divisor) * divisor),
          stepQuotient(floorDiv(step, divisor)),
          stepRemainder(step - floorDiv(step, divisor) * divisor),
          area(divisor) {}
    void next() {
        quotient += stepQuotient;
        remainder += stepRemainder;
        if (remainder >= area) {
            remainder -= area;
            ++quotient;
        }
    }
};

// SDL's per-pixel arithmetic for its blend modes, on straight-alpha source channels.
template <SDL_BlendMode kBlend>
std::uint32_t blendPixel(std::uint32_t src, std::uint32_t dst, SDL_Color mod, bool modColor, bool modAlpha) {
    std::uint32_t sr = (src >> 16) & 0xff, sg = (src >> 8) & 0xff, sb = src & 0xff, sa = src >> 24;
    std::uint32_t dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff, da = dst >> 24;
    if (modColor) {
        sr = sr * mod.r / 255;
        sg = sg * mod.g / 255;
        sb = sb * mod.b / 255;
    }
    if (modAlpha) sa = sa * mod.a / 255;
    if constexpr (kBlend == SDL_BLENDMODE_BLEND || kBlend == SDL_BLENDMODE_ADD) {
        if (sa < 255) {
            sr = sr * sa / 255;
            sg = sg * sa / 255;
            sb = sb * sa / 255;
        }
    }
    if constexpr (kBlend == SDL_BLENDMODE_NONE) {
        dr = sr, dg = sg, db = sb, da = sa;
    } else if constexpr (kBlend == SDL_BLENDMODE_BLEND) {
        dr = sr + (255 - sa) * dr / 255;
        dg = sg + (255 - sa) * dg / 255;
        db = sb + (255 - sa) * db / 255;
        da = sa + (255 - sa) * da / 255;
    } else if constexpr (kBlend == SDL_BLENDMODE_ADD) {
        dr = std::min<std::uint32_t>(255, sr + dr);
        dg = std::min<std::uint32_t>(255, sg + dg);
        db = std::min<std::uint32_t>(255, sb + db);
    } else {  // SDL_BLENDMODE_MOD
        dr = sr * dr / 255;
        dg = sg * dg / 255;
        db = sb * db / 255;
    }
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

template <SDL_BlendMode kBlend>
void fill(const TriangleTarget& target, const Texels& picture, const Triangle& t, SDL_Color color) {
    const bool modColor = color.r != 255 || color.g != 255 || color.b != 255;
    const bool modAlpha = color.a != 255;
    SDL_Surface* surface = target.surface;
    const std::uint8_t* texels = picture.pixels;
    const int texW = picture.width, texH = picture.height;
    int row[3] = {t.row[0], t.row[1], t.row[2]};
    for (int y = 0; y < t.rect.h; ++y) {
        // The pixels of this row where every edge function (with its bias) is at least 0.
        std::int64_t lo = 0, hi = t.rect.w - 1;
        for (int k = 0; k < 3 && lo <= hi; ++k) {
            const std::int64_t value = static_cast<std::int64_t>(row[k]) + t.bias[k];
            const std::int64_t step = t.step[k];
            if (step == 0) {
                if (value < 0) hi = -1;
            } else if (step > 0) {
                lo = std::max(lo, -floorDiv(value, step));  // ceil(-value / step)
            } else {
                hi = std::min(hi, floorDiv(value, -step));
            }
        }
        if (lo <= hi) {
            const std::int64_t w0 = row[0] + lo * t.step[0], w1 = row[1] + lo * t.step[1];
            Stepper u(w0 * t.s2s0x + w1 * t.s2s1x + t.s2AreaX,
                      static_cast<std::int64_t>(t.step[0]) * t.s2s0x + static_cast<std::int64_t>(t.step[1]) * t.s2s1x,
                      t.area);
            Stepper v(w0 * t.s2s0y + w1 * t.s2s1y + t.s2AreaY,
                      static_cast<std::int64_t>(t.step[0]) * t.s2s0y + static_cast<std::int64_t>(t.step[1]) * t.s2s1y,
                      t.area);
            auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                         static_cast<std::ptrdiff_t>(t.rect.y + y) * surface->pitch) +
                        t.rect.x;
            for (std::int64_t x = lo; x <= hi; ++x) {
                // Inside the triangle the weights are convex, so these stay on the picture.
                const auto tx = static_cast<int>(std::clamp<std::int64_t>(u.quotient, 0, texW - 1));
                const auto ty = static_cast<int>(std::clamp<std::int64_t>(v.quotient, 0, texH - 1));
                const auto* src = reinterpret_cast<const std::uint32_t*>(texels + static_cast<std::ptrdiff_t>(ty) *
                                                                                      picture.pitch);
                out[x] = blendPixel<kBlend>(src[tx], out[x], color, modColor, modAlpha);
                u.next();
                v.next();
            }
        }
        for (int k = 0; k < 3; ++k) row[k] += t.rowStep[k];
    }
}

// Whether SDL's software geometry takes the triangles 0-1-2 and 0-2-3 for a rectangle and copies
// it instead of filling them: the test it makes, on the same positions.
bool seenAsRectangle(const SDL_Vertex* corners) {
    const int current[3] = {0, 2, 3}, previous[3] = {0, 1, 2};
    auto x = [corners](int k) { return corners[k].position.x; };
    auto y = [corners](int k) { return corners[k].position.y; };
    const int k0 = current[0], k1 = current[1], k2 = current[2];
    int a, b;  // the top-left and bottom-right corners of the current triangle
    if (x(k0) <= x(k1) && y(k0) <= y(k1))
        a = (x(k0) <= x(k2) && y(k0) <= y(k2)) ? k0 : k2;
    else
        a = (x(k1) <= x(k2) && y(k1) <= y(k2)) ? k1 : k2;
    if (x(k0) >= x(k1) && y(k0) >= y(k1))
        b = (x(k0) >= x(k2) && y(k0) >= y(k2)) ? k0 : k2;
    else
        b = (x(k1) >= x(k2) && y(k1) >= y(k2)) ? k1 : k2;
    const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
    const int c2 = (previous[0] != a && previous[0] != b)   ? previous[0]
                   : (previous[1] != a && previous[1] != b) ? previous[1]
                                                            : previous[2];
    auto rightAngle = [&](int third) {
        return (x(a) == x(third) && y(b) == y(third)) || (y(a) == y(third) && x(b) == x(third));
    };
    return rightAngle(c) && rightAngle(c2);
}

}  // namespace

bool fillQuad(const TriangleTarget& target, const Texels& picture, SDL_BlendMode blend, const SDL_Vertex* corners) {
    if (!target.surface || target.surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(target.surface))
        return false;
    if (target.origin.x < 0 || target.origin.y < 0 || target.origin.x >= kMaxCoordinate ||
        target.origin.y >= kMaxCoordinate)
        return false;
    if (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD &&
        blend != SDL_BLENDMODE_MOD)
        return false;
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0 || picture.pitch < picture.width * 4) return false;
    for (int k = 1; k < 4; ++k)
        if (!sameColor(corners[0].color, corners[k].color)) return false;
    if (seenAsRectangle(corners)) return false;
    const Triangle first = setUp(target, picture, corners[0], corners[1], corners[2]);
    const Triangle second = setUp(target, picture, corners[0], corners[2], corners[3]);
    if (!first.ok || !second.ok) return false;
    const SDL_Color color = corners[0].color;
    for (const Triangle* t : {&first, &second}) {
        if (t->empty) continue;
        switch (blend) {
            case SDL_BLENDMODE_NONE: fill<SDL_BLENDMODE_NONE>(target, picture, *t, color); break;
            case SDL_BLENDMODE_BLEND: fill<SDL_BLENDMODE_BLEND>(target, picture, *t, color); break;
            case SDL_BLENDMODE_ADD: fill<SDL_BLENDMODE_ADD>(target, picture, *t, color); break;
            default: fill<SDL_BLENDMODE_MOD>(target, picture, *t, color); break;
        }
    }
    return true;
}

}  // namespace engine::sdl
