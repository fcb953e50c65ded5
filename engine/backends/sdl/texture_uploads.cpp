// Uploading the engine's textures to an SDL_Renderer: ahead within a per-frame budget for the
// cache's pictures, on first draw for anything else, and freed when the cache gives a picture back.
#include "texture_uploads.h"

#include <atomic>

namespace engine::sdl {
namespace {

// Label pictures no longer drawn for this many frames give their upload back.
constexpr std::uint64_t kUnusedFrames = 600;

std::uintptr_t nextUploadId() {
    static std::atomic<std::uintptr_t> next{0};
    return ++next;
}

bool hasPixels(const Texture& texture) {
    return texture.valid && texture.width > 0 && texture.height > 0 &&
           texture.rgba.size() == static_cast<std::size_t>(texture.width) * texture.height * 4;
}

}  // namespace

TextureUploads::~TextureUploads() {
    for (auto& [texture, entry] : uploads_) SDL_DestroyTexture(entry.texture);
}

void TextureUploads::beginFrame(const TextureCache* cache, std::size_t budgetBytes) {
    ++frameNumber_;
    if (cache) uploadAhead(*cache, budgetBytes);
    if (frameNumber_ % kUnusedFrames == 0) dropUnused();
}

bool TextureUploads::uploaded(const Texture& texture) const {
    const auto it = uploads_.find(&texture);
    return it != uploads_.end() && it->second.texture &&
           it->second.id == reinterpret_cast<std::uintptr_t>(texture.backendHandle) &&
           it->second.version == texture.version;
}

void TextureUploads::uploadAhead(const TextureCache& cache, std::size_t budgetBytes) {
    if (&cache != cacheSeen_) {
        cacheSeen_ = &cache;
        cacheBehind_ = true;
    }
    if (!cacheBehind_ && cache.changes() == cacheChangesSeen_) return;  // nothing new since last time
    cacheChangesSeen_ = cache.changes();
    std::size_t spent = 0;
    bool behind = false;
    cache.forEach([&](const Texture& texture) {
        if (behind || !hasPixels(texture) || uploaded(texture)) return;
        if (spent > 0 && spent + texture.rgba.size() > budgetBytes) {
            behind = true;  // the rest in a later frame
            return;
        }
        if (textureFor(&texture)) uploads_[&texture].pinned = true;
        spent += texture.rgba.size();
    });
    cacheBehind_ = behind;
}

bool TextureUploads::upload(const Texture& texture, Upload& entry) {
    if (!entry.texture || entry.width != texture.width || entry.height != texture.height) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture.width,
                                          texture.height);
        if (!entry.texture) return false;
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.width = texture.width;
        entry.height = texture.height;
    }
    // Converted once here to the renderer's native layout, so drawing never converts pixels.
    const int pitch = texture.width * 4;
    converted_.resize(texture.rgba.size());
    SDL_ConvertPixels(texture.width, texture.height, SDL_PIXELFORMAT_RGBA32, texture.rgba.data(), pitch,
                      SDL_PIXELFORMAT_ARGB8888, converted_.data(), pitch);
    SDL_UpdateTexture(entry.texture, nullptr, converted_.data(), pitch);
    entry.version = texture.version;
    return true;
}

SDL_Texture* TextureUploads::textureFor(const Texture* texture) {
    if (!texture || !hasPixels(*texture)) return nullptr;
    Upload& entry = uploads_[texture];
    const auto handle = reinterpret_cast<std::uintptr_t>(texture->backendHandle);
    if (!entry.texture || handle != entry.id || entry.version != texture->version) {
        const bool fresh = handle != entry.id || entry.id == 0;
        if (!upload(*texture, entry)) {
            uploads_.erase(texture);
            return nullptr;
        }
        if (fresh) {
            entry.id = nextUploadId();
            entry.pinned = false;
            texture->backendHandle = reinterpret_cast<void*>(entry.id);
        }
    }
    entry.lastFrame = frameNumber_;
    return entry.texture;
}

void TextureUploads::forget(const Texture& texture) {
    const auto it = uploads_.find(&texture);
    if (it == uploads_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    uploads_.erase(it);
    texture.backendHandle = nullptr;
}

void TextureUploads::dropUnused() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (!it->second.pinned && frameNumber_ - it->second.lastFrame > kUnusedFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
