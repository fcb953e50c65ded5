/*
 * Replays a prepared list of quads through SDL alone. The constructor does the one-time work of
 * converting and uploading pictures and building indices, so draw() only clears the output and
 * submits each call.
 */
#include "support/bare_draw.h"

namespace bench {

BareDraw::BareDraw(SDL_Renderer* renderer, const BareQuads& quads)
    : renderer_(renderer), vertices_(quads.vertices), calls_(quads.calls) {
    for (const BareQuads::Picture& p : quads.pictures) {
        // Uploaded in the renderer's own pixel layout, as ours are, so that only the drawing differs.
        std::vector<std::uint8_t> native(p.rgba.size());
        SDL_ConvertPixels(p.width, p.height, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), p.width * 4,
                          SDL_PIXELFORMAT_ARGB8888, native.data(), p.width * 4);
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width,
                                           p.height);
        if (t) {
            SDL_UpdateTexture(t, nullptr, native.data(), p.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        // A failed texture is stored as null, so that Call::picture still indexes the right entry;
        // draw() skips it.
        textures_.push_back(t);
    }
    // Two triangles per quad sharing a diagonal: quad 1 gives 4, 5, 6 and 4, 6, 7.
    for (int q = 0; q < static_cast<int>(vertices_.size() / 4); ++q)
        indices_.insert(indices_.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
}

// Must run before the renderer is destroyed, because SDL_DestroyRenderer frees its textures too.
BareDraw::~BareDraw() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
}

void BareDraw::draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const BareQuads::Call& c : calls_) {
        SDL_Texture* t = textures_[c.picture];
        if (!t) continue;
        SDL_RenderGeometry(renderer_, t, vertices_.data() + c.firstVertex, c.quadCount * 4, indices_.data(),
                           c.quadCount * 6);  // indices count from the call's first vertex
    }
}

}  // namespace bench
