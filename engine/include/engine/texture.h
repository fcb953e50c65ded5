#pragma once
// Decoded pictures. The cache decodes each file once while it is wanted: pictures can be decoded
// ahead, off the frame thread, for a scene about to be built, and pictures that nothing uses any more
// are given back (see Director::preparePictures).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>
#include "engine/picture_sizes.h"
#include "engine/platform.h"

namespace engine {

class JobRunner;
class PictureJob;

struct Texture {
    std::string name;  // file name, or a label's text, for diagnostics
    int width = 0;
    int height = 0;
    bool valid = false;
    std::vector<std::uint8_t> rgba;         // width * height * 4, straight alpha; empty where not drawn
    bool pixelsOnRenderer = false;          // rgba given back once uploaded; decoded again if the upload is lost
    std::uint64_t version = 0;              // bumps when the pixels change (labels), so renderers re-upload
    mutable void* backendHandle = nullptr;  // a renderer's upload of the pixels
    mutable int users = 0;                  // PictureRefs held on it (frame thread only)
};

// A node's hold on a texture of the cache: the cache never gives back a texture that is held.
class PictureRef {
public:
    PictureRef() = default;
    explicit PictureRef(const Texture* texture) : texture_(texture) {
        if (texture_) ++texture_->users;
    }
    PictureRef(const PictureRef& other) : PictureRef(other.texture_) {}
    PictureRef& operator=(PictureRef other) {
        std::swap(texture_, other.texture_);
        return *this;
    }
    ~PictureRef() {
        if (texture_) --texture_->users;
    }
    const Texture* get() const { return texture_; }

private:
    const Texture* texture_ = nullptr;
};

class TextureCache {
public:
    using Post = std::function<void(std::function<void()>)>;

    explicit TextureCache(PictureSource& source);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a picture file of the asset pack. A missing or undecodable file yields an
    // invalid 0 x 0 texture and one diagnostic line, once. A picture still being decoded ahead is
    // waited for (or decoded here when no worker has begun it): that picture alone.
    const Texture* get(const std::string& file);

    // Decodes ahead, as jobs on `jobs`, the files neither held nor already on their way, in the
    // order given (after those asked for earlier); each result is handed to the frame thread through
    // `post` and held from then on. Within the decode-ahead budget: the rest waits its turn.
    void prefetch(const std::vector<std::string>& files, JobRunner& jobs, const Post& post);
    bool holds(const std::string& file) const { return cache_.count(file) != 0; }
    // Being decoded ahead, or waiting its turn to be.
    bool onItsWay(const std::string& file) const;
    bool anyOnItsWay() const { return !pending_.empty() || !queued_.empty(); }
    // Bounds the pixels decoded ahead that are not on the renderer yet (being decoded, or decoded
    // and waiting for their upload, which gives them back: givePixelsBack), so that a screen's
    // pictures never all sit decoded beside their uploads at once; a picture starts when it fits
    // or when nothing else is on its way. 0 (the default): every file starts at once, for a
    // renderer that keeps the cache's pixels.
    void setDecodeAheadBudget(std::size_t bytes) { budget_ = bytes; }
    // Nothing more starts (the job runner is going); what waits its turn is dropped.
    void stopDecodingAhead();

    // Gives back every texture that holds pixels, is held by no PictureRef and is not one `keep`
    // names; the release hook hears of each just before it goes. Returns how many went. Textures
    // of missing pictures stay (they hold nothing, and their diagnostic stays said once). Stops once
    // `byteBudget` bytes of pixels have gone (always one picture at least); `more` hears whether any
    // releasable texture was left for a later call. Files waiting their turn to be decoded ahead
    // that `keep` does not name are dropped: they are not wanted any more.
    std::size_t releaseUnused(const std::function<bool(const std::string& file)>& keep,
                              std::size_t byteBudget = static_cast<std::size_t>(-1), bool* more = nullptr);
    // Forgets the textures of pictures that could not be read and that no PictureRef holds, so that
    // the next ask reads their files again: a file that has arrived since (a download the page made)
    // is then shown. Returns their names, sorted.
    std::vector<std::string> forgetUnreadable();
    // One copy of each picture: a renderer that has the whole picture uploaded gives the cache's
    // pixels back (false, and nothing changes, for a texture not of this cache: a label's).
    bool givePixelsBack(const Texture& texture);
    // Decodes a picture whose pixels were given back once more from its file (a renderer that lost
    // its uploads); false when the file no longer gives the same picture.
    bool decodeAgain(const Texture& texture);
    // Told of each texture about to be given back (a renderer frees its upload).
    void setReleaseHook(std::function<void(const Texture&)> hook) { releaseHook_ = std::move(hook); }

    // Every texture held now.
    template <class F>
    void forEach(F&& f) const {
        for (auto& [name, tex] : cache_) f(*tex);
    }
    std::size_t size() const { return cache_.size(); }
    // Moves whenever a texture comes or goes (renderers look for new ones when it moves).
    std::uint64_t changes() const { return changes_; }

    // The sizes the pictures must have (files not named: any size). A picture of another size is
    // refused as it loads, with its one diagnostic line: the pack is not the one the game was made with.
    void setExpectedSizes(PictureSizes sizes) { expected_ = std::move(sizes); }

private:
    void install(const std::string& file, const std::shared_ptr<PictureJob>& job);
    // Starts the files waiting their turn while the budget allows.
    void startQueued();
    void start(const std::string& file);
    std::size_t bytesOf(const std::string& file) const;  // as the manifest lists it (0: not listed)
    std::size_t bytesAhead() const;
    std::optional<Picture> loadFile(const std::string& file, std::string* why);
    Texture* owned(const Texture& texture);
    const Texture* add(const std::string& file, std::optional<Picture> picture, std::string why, bool reportNow);

    PictureSource& source_;
    PictureSizes expected_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> cache_;
    std::unordered_map<std::string, std::shared_ptr<PictureJob>> pending_;
    std::unordered_map<std::string, std::string> unreported_;  // why a picture decoded ahead failed
    std::size_t budget_ = 0;
    std::deque<std::string> queued_;                  // to decode ahead once the budget allows, in turn
    std::unordered_set<std::string> awaitingUpload_;  // decoded ahead, pixels not given back yet
    JobRunner* jobs_ = nullptr;                       // where queued files start (prefetch's)
    Post post_;
    std::function<void(const Texture&)> releaseHook_;
    std::uint64_t changes_ = 0;
};

}  // namespace engine
