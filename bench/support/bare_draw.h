#pragma once
// The bare SDL program: a fixed list of textured quads drawn straight to a renderer's output, one
// SDL_RenderGeometry per run of quads of one picture, pictures uploaded once, vertices computed
// once. Nothing of the engine: it is what drawing the same frame costs SDL itself.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace bench {

struct BareQuads {
    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;  // straight-alpha RGBA rows
    };
    struct Call {
        std::size_t picture = 0;
        int firstVertex = 0;
        int quadCount = 0;
    };
    std::vector<Picture> pictures;
    std::vector<SDL_Vertex> vertices;  // in output pixels, 4 per quad
    std::vector<Call> calls;
};

class BareDraw {
public:
    BareDraw(SDL_Renderer* renderer, const BareQuads& quads);
    ~BareDraw();
    BareDraw(const BareDraw&) = delete;
    BareDraw& operator=(const BareDraw&) = delete;
    // Clears the output and draws every call (no present).
    void draw();

private:
    SDL_Renderer* renderer_;
    std::vector<SDL_Texture*> textures_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<BareQuads::Call> calls_;
};

}  // namespace bench
