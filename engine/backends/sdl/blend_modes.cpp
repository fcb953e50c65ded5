// Particle files name their blending with GL factors; SDL composes the same equations where the
// renderer supports custom modes. The software renderer knows only its built-in modes, so there a
// pair maps to the built-in mode that looks closest.
#include <optional>

#include "sdl_parts.h"

namespace engine::sdl {
namespace {

std::optional<SDL_BlendFactor> sdlFactor(int gl) {
    switch (gl) {
        case 0: return SDL_BLENDFACTOR_ZERO;
        case 1: return SDL_BLENDFACTOR_ONE;
        case 0x300: return SDL_BLENDFACTOR_SRC_COLOR;
        case 0x301: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case 0x302: return SDL_BLENDFACTOR_SRC_ALPHA;
        case 0x303: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case 0x304: return SDL_BLENDFACTOR_DST_ALPHA;
        case 0x305: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case 0x306: return SDL_BLENDFACTOR_DST_COLOR;
        case 0x307: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        default: return std::nullopt;
    }
}

SDL_BlendMode builtinNearest(BlendFunc b) {
    if (b.src == 1 && b.dst == 0) return SDL_BLENDMODE_NONE;
    if (b.dst == 1) return SDL_BLENDMODE_ADD;  // anything added onto the frame
    if ((b.src == 0x306 && b.dst == 0) || (b.src == 0 && b.dst == 0x300)) return SDL_BLENDMODE_MOD;
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

// The mode the renderer accepts for the pair: it is tried once on a scratch texture.
SDL_BlendMode blendModeFor(SDL_Renderer* renderer, BlendFunc b) {
    if (b.src == 0x302 && b.dst == 0x303) return SDL_BLENDMODE_BLEND;
    const auto src = sdlFactor(b.src), dst = sdlFactor(b.dst);
    if (!src || !dst) return SDL_BLENDMODE_BLEND;
    const SDL_BlendMode custom = SDL_ComposeCustomBlendMode(*src, *dst, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                            SDL_BLENDOPERATION_ADD);
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const bool supported = probe && SDL_SetTextureBlendMode(probe, custom) == 0;
    if (probe) SDL_DestroyTexture(probe);
    return supported ? custom : builtinNearest(b);
}

}  // namespace engine::sdl
