// Uploading the engine's textures to an SDL_Renderer: ahead within a per-frame budget for the
// cache's pictures, on first draw for anything else, and freed when the cache gives a picture back.
#include "texture_uploads.h"

#include <algorithm>
#include <atomic>

namespace engine::sdl {
namespace {

// Label pictures no longer drawn for this many frames give their upload back.
constexpr std::uint64_t kUnusedFrames = 600;
// The scratch buffer a band of rows is converted in: a picture uploaded whole at once goes up in
// bands of this size, so the buffer never grows to a full-screen picture's size and stays so.
constexpr std::size_t kScratchBytes = 256u << 10;

std::uintptr_t nextUploadId() {
    static std::atomic<std::uintptr_t> next{0};
    return ++next;
}

bool hasPixels(const Texture& texture) {
    return texture.valid && texture.width > 0 && texture.height > 0 &&
           texture.rgba.size() == static_cast<std::size_t>(texture.width) * texture.height * 4;
}

}  // namespace

TextureUploads::TextureUploads(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureUploads::~TextureUploads() {
    for (auto& [texture, entry] : uploads_) SDL_DestroyTexture(entry.texture);
}

void TextureUploads::beginFrame(TextureCache* cache, std::size_t budgetBytes) {
    ++frameNumber_;
    if (cache) uploadAhead(*cache, budgetBytes);
    if (frameNumber_ % kUnusedFrames == 0) dropUnused();
}

// Whether `entry` is the upload of `texture` as it is now (a recycled address or new pixels are not).
bool TextureUploads::current(const Texture& texture, const Upload& entry) {
    return entry.texture && entry.id == reinterpret_cast<std::uintptr_t>(texture.backendHandle) &&
           entry.version == texture.version;
}

bool TextureUploads::uploaded(const Texture& texture) const {
    const auto it = uploads_.find(&texture);
    return it != uploads_.end() && current(texture, it->second) && it->second.rowsDone >= texture.height;
}

void TextureUploads::uploadAhead(TextureCache& cache, std::size_t budgetBytes) {
    if (&cache != cacheSeen_) {
        cacheSeen_ = &cache;
        cacheBehind_ = true;
    }
    if (!cacheBehind_ && cache.changes() == cacheChangesSeen_) return;  // nothing new since last time
    cacheChangesSeen_ = cache.changes();
    std::size_t left = budgetBytes;
    bool behind = false;
    cache.forEach([&](const Texture& texture) {
        if (!texture.valid || uploaded(texture)) return;
        if (!hasPixels(texture) && !texture.pixelsOnRenderer) return;
        if (left == 0) {
            behind = true;  // the rest in a later frame
            return;
        }
        // A big picture goes up in bands of rows over several frames.
        const std::size_t rowBytes = static_cast<std::size_t>(texture.width) * 4;
        // Clamped to the picture's height before narrowing: an unlimited budget (uploadAll) would
        // otherwise wrap to a negative row count and upload nothing.
        const auto height = static_cast<std::size_t>(texture.height);
        const int rows = static_cast<int>(std::clamp<std::size_t>(left / rowBytes, 1, height));
        if (!pixelsAtHand(texture)) return;
        Upload* entry = prepare(texture);
        if (!entry) return;
        entry->pinned = true;
        const int before = entry->rowsDone;
        if (!uploadRows(texture, *entry, rows)) return;
        const std::size_t spent = static_cast<std::size_t>(entry->rowsDone - before) * rowBytes;
        left = spent >= left ? 0 : left - spent;
        if (entry->rowsDone < texture.height) behind = true;
    });
    cacheBehind_ = behind;
}

TextureUploads::Upload* TextureUploads::prepare(const Texture& texture) {
    Upload& entry = uploads_[&texture];
    const auto handle = reinterpret_cast<std::uintptr_t>(texture.backendHandle);
    if (handle != entry.id || entry.id == 0) {
        // A texture not seen before (or a new one at a recycled address).
        entry.id = nextUploadId();
        entry.pinned = false;
        entry.rowsDone = 0;
        // The handle carries the upload's id and is never dereferenced.
        texture.backendHandle = reinterpret_cast<void*>(entry.id);  // NOLINT(performance-no-int-to-ptr)
    }
    if (entry.version != texture.version) entry.rowsDone = 0;
    if (!entry.texture || entry.width != texture.width || entry.height != texture.height) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        const int access = software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, texture.width, texture.height);
        entry.rowsDone = 0;
        if (!entry.texture) {
            uploads_.erase(&texture);
            return nullptr;
        }
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.width = texture.width;
        entry.height = texture.height;
    }
    entry.version = texture.version;
    return &entry;
}

bool TextureUploads::uploadRows(const Texture& texture, Upload& entry, int rows) {
    const int first = entry.rowsDone;
    const int count = std::min(rows, texture.height - first);
    if (count <= 0) return true;
    // Converted here to the renderer's native layout, so drawing never converts pixels.
    const int pitch = texture.width * 4;
    const int bandRows = std::max(1, static_cast<int>(kScratchBytes / static_cast<std::size_t>(pitch)));
    for (int row = first; row < first + count; row += bandRows) {
        const int rowsNow = std::min(bandRows, first + count - row);
        const std::size_t offset = static_cast<std::size_t>(row) * pitch;
        converted_.resize(static_cast<std::size_t>(rowsNow) * pitch);
        SDL_ConvertPixels(texture.width, rowsNow, SDL_PIXELFORMAT_RGBA32, texture.rgba.data() + offset, pitch,
                          SDL_PIXELFORMAT_ARGB8888, converted_.data(), pitch);
        const SDL_Rect band{0, row, texture.width, rowsNow};
        if (SDL_UpdateTexture(entry.texture, &band, converted_.data(), pitch) != 0) return false;
        entry.rowsDone = row + rowsNow;
    }
    if (entry.rowsDone >= texture.height && cacheSeen_) cacheSeen_->givePixelsBack(texture);
    return true;
}

bool TextureUploads::pixelsAtHand(const Texture& texture) {
    if (hasPixels(texture)) return true;
    return texture.pixelsOnRenderer && cacheSeen_ && cacheSeen_->decodeAgain(texture) && hasPixels(texture);
}

SDL_Texture* TextureUploads::textureFor(const Texture* texture) {
    if (!texture || !texture->valid) return nullptr;
    auto it = uploads_.find(texture);
    Upload* entry = it != uploads_.end() && current(*texture, it->second) ? &it->second : nullptr;
    if (entry && entry->rowsDone >= texture->height) {
        entry->lastFrame = frameNumber_;
        return entry->texture;
    }
    if (!pixelsAtHand(*texture)) return nullptr;
    if (!entry) entry = prepare(*texture);
    if (!entry) return nullptr;
    if (entry->rowsDone < texture->height && !uploadRows(*texture, *entry, texture->height)) {
        SDL_DestroyTexture(entry->texture);
        uploads_.erase(texture);
        return nullptr;
    }
    entry->lastFrame = frameNumber_;
    return entry->texture;
}

void TextureUploads::forget(const Texture& texture) {
    const auto it = uploads_.find(&texture);
    if (it == uploads_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    uploads_.erase(it);
    texture.backendHandle = nullptr;
}

void TextureUploads::lost() {
    for (auto& [texture, entry] : uploads_) SDL_DestroyTexture(entry.texture);
    uploads_.clear();
    cacheBehind_ = true;
}

Texels TextureUploads::texelsOf(SDL_Texture* texture) {
    Texels texels;
    void* pixels = nullptr;
    int pitch = 0;
    // A software renderer's streaming texture locks onto the surface that holds its pixels.
    if (!software_ || !texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return texels;
    SDL_UnlockTexture(texture);  // nothing was written; the surface stays where it is
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &texels.width, &texels.height) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return Texels{};
    texels.pixels = static_cast<const std::uint8_t*>(pixels);
    texels.pitch = pitch;
    return texels;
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
