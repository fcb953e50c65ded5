#pragma once
// What a backend supplies to the engine. The core never includes a backend header; a backend
// implements these interfaces (headless: measured, recorded, not drawn; SDL: a real window).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/draw.h"
#include "engine/jobs.h"
#include "engine/math.h"
#include "engine/picture_sizes.h"

namespace engine {

class TextureCache;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // may be empty when the backend does not draw
};

class PictureSource {
public:
    virtual ~PictureSource() = default;
    // Reads a picture file (full path). nullopt when missing or not decodable; `why` says why.
    virtual std::optional<Picture> load(const std::string& path, std::string* why) = 0;
    // Decodes picture bytes held in memory (embedded particle textures).
    virtual std::optional<Picture> decode(const std::vector<std::uint8_t>& bytes, std::string* why) = 0;
    // Reads a picture file whose size the pack's manifest lists; nullopt, saying both sizes, when it
    // is another. A decoder overrides it to compare the file's header before decoding, so a small
    // file claiming a huge picture costs no memory; this one compares after.
    virtual std::optional<Picture> loadListed(const std::string& path, const PictureSize& listed, std::string* why);
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Lays out text in a font file (full path) at a size; rgba may stay empty where nothing draws.
    virtual Picture render(const std::string& text, const std::string& fontPath, float size) = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Paths are full paths of files already checked to exist.
    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws one frame's list over the whole view (design area stretched over it).
    virtual void render(const DrawList& list, Size designSize) = 0;
    // Writes the last rendered frame as a PNG; false (and `why`) when it cannot.
    virtual bool screenshot(const std::string& path, std::string* why) = 0;
    // The texture is about to go (the cache gives it back): free what was uploaded for it.
    virtual void forget(const Texture& texture) { (void)texture; }
    // Uploads every picture of `cache` not uploaded yet, outside any frame (before the first one,
    // so that it does not carry the whole first scene's uploads). A renderer that keeps what it
    // uploads gives the cache's pixels back (TextureCache::givePixelsBack).
    virtual void uploadAll(TextureCache& cache) { (void)cache; }
    // Whether it gives the cache's pixels back once a picture is uploaded (uploadAll's note): the
    // cache then bounds what is decoded ahead of its upload (TextureCache::setDecodeAheadBudget).
    virtual bool givesPixelsBack() const { return false; }
    // The renderer lost every upload (a lost GPU context, a reset device): they are made again, the
    // pictures whose pixels went back to the renderer decoded again from their files.
    virtual void uploadsLost() {}
};

// The set of backend pieces the director runs on.
struct Platform {
    std::unique_ptr<PictureSource> pictures;
    std::unique_ptr<TextRasterizer> text;
    std::unique_ptr<AudioOutput> audio;
    std::unique_ptr<Renderer> renderer;  // may be null: nothing is drawn
    // Where pictures are decoded ahead; null: two worker threads, started when first needed.
    std::unique_ptr<JobRunner> jobs;
    // Run by each of those worker threads as it ends: what the backend's libraries keep per thread
    // (an error message) is freed there.
    std::function<void()> workerThreadEnds;
    Size viewSize{1024, 768};  // the window in pixels
};

}  // namespace engine
