#pragma once
// A modal progress overlay drawn over the window's frame: the frame dimmed, a caption, a bar.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform.h"

namespace engine::sdl {

class Overlay {
public:
    void show(const std::string& caption, float progress);
    void hide() { shown_ = false; }
    bool shown() const { return shown_; }
    void setFont(const std::string& path);
    // Draws onto the renderer's current target in its output pixels; nothing while hidden.
    void draw(SDL_Renderer* renderer);
    // Frees the caption's texture (before its renderer goes).
    void release();

private:
    void makeCaption(SDL_Renderer* renderer, int outputHeight);
    bool shown_ = false;
    float progress_ = 0;
    std::string caption_;
    std::string font_;
    std::unique_ptr<TextRasterizer> text_;
    SDL_Texture* captionTexture_ = nullptr;
    int captionWidth_ = 0, captionHeight_ = 0;
    bool captionStale_ = true;
    int captionForHeight_ = 0;
};

}  // namespace engine::sdl
