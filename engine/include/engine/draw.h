#pragma once
// The draw list: what one frame draws, as textured quads in design coordinates, in drawing order.
// Built by the director each frame without allocating once its buffers have grown.
#include <cstdint>
#include <vector>
#include "engine/math.h"

namespace engine {

struct Texture;

// GL blend factors as used in particle files (GL_ONE = 1, GL_SRC_ALPHA = 770, ...).
struct BlendFunc {
    int src = 770;  // GL_SRC_ALPHA
    int dst = 771;  // GL_ONE_MINUS_SRC_ALPHA
};

struct Vertex {
    float x = 0, y = 0;  // design points, origin bottom left
    float u = 0, v = 0;  // texture coordinates, origin top left of the picture
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct DrawCommand {
    const Texture* texture = nullptr;
    BlendFunc blend;
    std::uint32_t firstVertex = 0;  // 4 vertices per quad: bottom-left, bottom-right, top-right, top-left
    std::uint32_t quadCount = 0;
};

class DrawList {
public:
    void clear() {
        vertices_.clear();
        commands_.clear();
    }
    // Quads wholly outside `view` (design points), or wholly transparent under a blend that keeps
    // what lies below, are dropped from now on: the renderer clips to the view, so they could not
    // show. keepAll() takes every quad again (the default).
    void keepOnly(const Rect& view) {
        view_ = view;
        cullOutside_ = true;
    }
    void keepAll() { cullOutside_ = false; }
    // Appends one quad, unless it lies outside the kept view; merges with the previous command when
    // texture and blend match.
    void addQuad(const Texture* texture, BlendFunc blend, const Vertex (&corners)[4]);
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // Multiplies the alpha of every vertex from `firstVertex` on (cross-fade of a whole scene).
    void fadeFrom(std::size_t firstVertex, float alpha);

private:
    std::vector<Vertex> vertices_;
    std::vector<DrawCommand> commands_;
    Rect view_;
    bool cullOutside_ = false;
};

}  // namespace engine
