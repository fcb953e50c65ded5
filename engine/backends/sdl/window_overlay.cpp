// The overlay is sized by the window, not the design area: a bar across the middle half of the
// window and the caption above it, at a text size that follows the window height.
#include "window_overlay.h"

#include <algorithm>
#include <cmath>

#include "sdl_parts.h"

namespace engine::sdl {

// Keeps the state of a progress panel and paints it over the finished frame. Showing the panel or
// setting its font only records values and marks the caption stale; the texture is rebuilt while
// drawing, when the renderer and its output height are known. A change of progress alone therefore
// renders no text.
void Overlay::show(const std::string& caption, float progress) {
    shown_ = true;
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    if (caption != caption_) {
        caption_ = caption;
        captionStale_ = true;
    }
}

void Overlay::setFont(const std::string& path) {
    font_ = path;
    captionStale_ = true;
}

void Overlay::release() {
    if (captionTexture_) SDL_DestroyTexture(captionTexture_);
    captionTexture_ = nullptr;
    captionStale_ = true;
}

// release() marks the caption stale, so the flag is cleared after it. Flag and height are set
// before the early returns, so a caption that cannot be made is not tried again each frame, only
// after a new text, font or height.
void Overlay::makeCaption(SDL_Renderer* renderer, int outputHeight) {
    release();
    captionStale_ = false;
    captionForHeight_ = outputHeight;
    if (font_.empty() || caption_.empty()) return;
    if (!text_) text_ = makeText();
    // An output 1080 high gives size 67.5; one 160 high would give 10 and is raised to 12.
    const Picture picture = text_->render(caption_, font_, std::max(12.0f, static_cast<float>(outputHeight) / 16.0f));
    if (picture.width <= 0 || picture.height <= 0 || picture.rgba.empty()) return;
    captionTexture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width,
                                        picture.height);
    if (!captionTexture_) return;
    // The pitch is in bytes: four for each RGBA pixel, with no padding between rows.
    SDL_UpdateTexture(captionTexture_, nullptr, picture.rgba.data(), picture.width * 4);
    SDL_SetTextureBlendMode(captionTexture_, SDL_BLENDMODE_BLEND);
    captionWidth_ = picture.width;
    captionHeight_ = picture.height;
}

void Overlay::draw(SDL_Renderer* renderer) {
    if (!shown_) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (captionStale_ || captionForHeight_ != height) makeCaption(renderer, height);

    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 200);
    SDL_RenderFillRect(renderer, nullptr);

    // At 1920x1080 the bar is 960x27 at (480, 540), and progress 0.5 fills 480 of it.
    const int barWidth = width / 2, barHeight = std::max(4, height / 40);
    const SDL_Rect bar{(width - barWidth) / 2, height / 2, barWidth, barHeight};
    SDL_SetRenderDrawColor(renderer, 70, 70, 70, 255);
    SDL_RenderFillRect(renderer, &bar);
    const SDL_Rect filled{bar.x, bar.y, static_cast<int>(std::lround(static_cast<float>(barWidth) * progress_)),
                          barHeight};
    SDL_SetRenderDrawColor(renderer, 240, 200, 60, 255);
    SDL_RenderFillRect(renderer, &filled);
    SDL_SetRenderDrawColor(renderer, 220, 220, 220, 255);
    SDL_RenderDrawRect(renderer, &bar);

    if (captionTexture_) {
        // Leaves a gap of one bar height between caption and bar.
        const SDL_Rect at{(width - captionWidth_) / 2, bar.y - captionHeight_ - barHeight, captionWidth_,
                          captionHeight_};
        SDL_RenderCopy(renderer, captionTexture_, nullptr, &at);
    }
}

}  // namespace engine::sdl
