// Labels rendered by SDL_ttf: white blended (anti-aliased) text, line breaks kept. Fonts are opened
// once per file and size; a font that cannot be opened gives one diagnostic line in the process
// (however many rasterizers ask for it: the game's labels and the window's overlay) and no text.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/log.h"
#include "sdl_parts.h"

namespace engine::sdl {
namespace {

// True the first time a font file is reported as broken in this process.
bool firstFailureOf(const std::string& path) {
    static std::mutex guard;
    static std::set<std::string> reported;
    const std::lock_guard<std::mutex> lock(guard);
    return reported.insert(path).second;
}

class TtfText : public TextRasterizer {
public:
    ~TtfText() override {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
    }

    Picture render(const std::string& text, const std::string& fontPath, float size) override {
        Picture picture;
        TTF_Font* font = fontFor(fontPath, size);
        if (!font || text.empty()) return picture;
        if (!fitsALabel(font, fontPath, text)) return picture;
        // Wrap length 0: lines break only at the text's own line breaks.
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (!surface) {
            diagnostic("cannot render text \"%s\": %s", text.c_str(), TTF_GetError());
            return picture;
        }
        picture.width = surface->w;
        picture.height = surface->h;
        picture.rgba = surfaceToRgba(surface);
        SDL_FreeSurface(surface);
        return picture;
    }

private:
    // A damaged font can claim glyphs a hundred times their size, which would make a label a picture
    // of gigabytes: a label larger than this is not drawn (one diagnostic per font).
    static constexpr int kLargestSide = 8192;
    static constexpr long long kLargestPixels = 4096LL * 4096;

    bool fitsALabel(TTF_Font* font, const std::string& path, const std::string& text) {
        int width = 0;
        int lines = 0;
        for (std::size_t start = 0; start <= text.size(); ++lines) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            int w = 0, h = 0;
            if (end > start && TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h) != 0) return false;
            width = std::max(width, w);
            start = end + 1;
        }
        const long long height = static_cast<long long>(lines) * std::max(TTF_FontLineSkip(font), TTF_FontHeight(font));
        if (width <= kLargestSide && height <= kLargestSide && width * height <= kLargestPixels) return true;
        if (oversized_.insert(path).second)
            diagnostic("the font %s gives labels of %d x %lld pixels; they are not drawn", path.c_str(), width, height);
        return false;
    }

    TTF_Font* fontFor(const std::string& path, float size) {
        const int points = std::max(1, static_cast<int>(std::lround(size)));
        const auto key = std::make_pair(path, points);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        std::string why;
        TTF_Font* font = nullptr;
        if (startLibraries(&why)) {
            font = TTF_OpenFont(path.c_str(), points);
            if (!font) why = TTF_GetError();
        }
        // A failure is remembered too, so a broken font is tried once per size and reported once.
        if (!font && firstFailureOf(path)) diagnostic("cannot open font %s: %s", path.c_str(), why.c_str());
        fonts_.emplace(key, font);
        return font;
    }

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> oversized_;
};

}  // namespace

std::unique_ptr<TextRasterizer> makeText() { return std::make_unique<TtfText>(); }

}  // namespace engine::sdl
