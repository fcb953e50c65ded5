// The texture cache: each picture file of the asset pack is decoded once while it is wanted, on the
// frame thread when first asked for, or ahead on the job runner; a file that cannot be read gives an
// invalid 0 x 0 texture and one diagnostic line, said when the picture is first asked for.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/director.h"
#include "engine/jobs.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/texture.h"
#include "picture_job.h"
#include "picture_texture.h"

namespace engine {
namespace {

// Without a running director there is no asset path to ask for, so the name itself is used as the
// path.
std::string pathOf(const std::string& file) {
    Director* director = Director::currentOrNull();
    return director ? director->assetPath(file) : file;
}

}  // namespace

// Decodes the whole picture before comparing sizes, so a wrong size ends as a failed load: the
// pixels are dropped and the difference goes to `why`. A null `why` only loses the reason.
std::optional<Picture> PictureSource::loadListed(const std::string& path, const PictureSize& listed, std::string* why) {
    std::optional<Picture> picture = load(path, why);
    if (!picture) return picture;
    std::string differs = differsFromManifest(picture->width, picture->height, listed);
    if (differs.empty()) return picture;
    if (why) *why = std::move(differs);
    return std::nullopt;
}

TextureCache::TextureCache(PictureSource& source) : source_(source) {}

TextureCache::~TextureCache() = default;

// Looks in the cache, then among the jobs under way, then in the queue, and decodes on the spot
// only when neither of the first two has the file. Unreadable files are cached as invalid textures
// too, so asking again each frame does not read the disk again.
const Texture* TextureCache::get(const std::string& file) {
    if (auto it = cache_.find(file); it != cache_.end()) {
        // A failure found while decoding ahead was kept silent by install(); the first request
        // reports it, and the erase keeps later requests quiet.
        if (!unreported_.empty()) {
            if (auto why = unreported_.find(file); why != unreported_.end()) {
                diagnostic("cannot load picture %s: %s", file.c_str(), why->second.c_str());
                unreported_.erase(why);
            }
        }
        return it->second.get();
    }

    std::string why;
    std::optional<Picture> picture;
    if (auto it = pending_.find(file); it != pending_.end()) {
        // The entry leaves pending_ before the result is taken, so an install() that was already
        // posted for this job finds nothing and returns.
        const std::shared_ptr<PictureJob> job = std::move(it->second);
        pending_.erase(it);
        // claim() settles which thread decodes. If the worker has not begun, this thread does the
        // work; otherwise it blocks until the worker is done.
        if (job->claim())
            job->run(source_);
        else
            job->wait();
        picture = job->take(&why);
    } else {
        // Still waiting its turn to be decoded ahead: needed now, so decoded now.
        if (const auto queued = std::find(queued_.begin(), queued_.end(), file); queued != queued_.end())
            queued_.erase(queued);
        picture = loadFile(file, &why);
    }
    const Texture* texture = add(file, std::move(picture), std::move(why), true);
    // A job taken out of pending_ no longer counts in bytesAhead(), so the next queued file may
    // now fit the budget.
    startQueued();
    return texture;
}

bool TextureCache::onItsWay(const std::string& file) const {
    return pending_.count(file) != 0 || std::find(queued_.begin(), queued_.end(), file) != queued_.end();
}

std::optional<Picture> TextureCache::loadFile(const std::string& file, std::string* why) {
    const auto listed = expected_.find(file);
    return listed == expected_.end() ? source_.load(pathOf(file), why)
                                     : source_.loadListed(pathOf(file), listed->second, why);
}

// Callers make sure `file` is not cached yet: emplace would keep the old entry and destroy the new
// texture, leaving the returned pointer dangling. With `reportNow` false the reason for a failure
// waits in unreported_ for get().
const Texture* TextureCache::add(const std::string& file, std::optional<Picture> picture, std::string why,
                                 bool reportNow) {
    // Each source compares the size the manifest lists (loadFile); this catches one that did not.
    if (picture && !expected_.empty()) {
        if (const auto listed = expected_.find(file); listed != expected_.end()) {
            if (std::string differs = differsFromManifest(picture->width, picture->height, listed->second);
                !differs.empty()) {
                why = std::move(differs);
                picture.reset();
            }
        }
    }
    // Moving the contents out leaves the optional itself engaged, so `picture` still tells below
    // whether decoding gave a result. A failed load passes an empty Picture.
    std::unique_ptr<Texture> texture = detail::textureOf(file, picture ? std::move(*picture) : Picture{});
    if (!texture->valid) {
        if (picture && why.empty()) why = "empty picture";
        if (why.empty()) why = "not readable";
        if (reportNow)
            diagnostic("cannot load picture %s: %s", file.c_str(), why.c_str());
        else
            unreported_[file] = std::move(why);
    }
    const Texture* raw = texture.get();
    cache_.emplace(file, std::move(texture));
    ++changes_;
    return raw;
}

// Keeps the runner and the post function for later calls of startQueued(), so `jobs` must outlive
// this call, until stopDecodingAhead() or another prefetch replaces it. A name listed twice is
// queued once, since onItsWay() already sees the first.
void TextureCache::prefetch(const std::vector<std::string>& files, JobRunner& jobs, const Post& post) {
    jobs_ = &jobs;
    post_ = post;
    for (const std::string& file : files)
        if (cache_.count(file) == 0 && !onItsWay(file)) queued_.push_back(file);
    startQueued();
}

// Four bytes a pixel, widened before multiplying: a listed 1024 x 768 gives 3,145,728. An unlisted
// file counts as 0 and so does not weigh on the budget.
std::size_t TextureCache::bytesOf(const std::string& file) const {
    const auto listed = expected_.find(file);
    if (listed == expected_.end() || listed->second.width <= 0 || listed->second.height <= 0) return 0;
    return static_cast<std::size_t>(listed->second.width) * static_cast<std::size_t>(listed->second.height) * 4;
}

// Adds the listed sizes of jobs under way to the real sizes of decoded pictures whose pixels still
// wait for the renderer.
std::size_t TextureCache::bytesAhead() const {
    std::size_t bytes = 0;
    for (const auto& [file, job] : pending_) bytes += bytesOf(file);
    for (const std::string& file : awaitingUpload_)
        if (const auto held = cache_.find(file); held != cache_.end()) bytes += held->second->rgba.size();
    return bytes;
}

// Starts files in queue order until the next would pass the budget; a smaller one behind it does
// not overtake. A budget of 0 sets no limit.
void TextureCache::startQueued() {
    while (jobs_ && !queued_.empty()) {
        if (budget_ > 0) {
            const std::size_t ahead = bytesAhead();
            // With nothing ahead the front file starts whatever its size, or one larger than the
            // whole budget would block the queue for good. With a budget of 8 MB, 6 MB ahead and 4
            // MB next, it waits.
            if (ahead > 0 && ahead + bytesOf(queued_.front()) > budget_) return;
        }
        // Taken off the queue before start(), because a runner that works at once could come back
        // here through install().
        const std::string file = std::move(queued_.front());
        queued_.pop_front();
        start(file);
    }
}

void TextureCache::start(const std::string& file) {
    const auto listed = expected_.find(file);
    auto job = std::make_shared<PictureJob>(pathOf(file), listed == expected_.end()
                                                              ? std::nullopt
                                                              : std::optional<PictureSize>(listed->second));
    // Entered before submit(), since install() drops a job it cannot find in pending_.
    pending_.emplace(file, job);
    PictureSource& source = source_;
    const Post& post = post_;
    // The closure holds its own copy of the post function and a share of the job, so a later
    // prefetch() or a get() that erases the entry does not pull them away. The cache's own maps
    // are left to install().
    jobs_->submit([this, file, job, &source, post] {
        if (!job->claim()) return;  // the frame thread needed it first and decoded it itself
        job->run(source);
        post([this, file, job] { install(file, job); });
    });
}

// Jobs already submitted still finish and are installed; with jobs_ null, startQueued() begins no
// others until the next prefetch().
void TextureCache::stopDecodingAhead() {
    queued_.clear();
    jobs_ = nullptr;
}

void TextureCache::install(const std::string& file, const std::shared_ptr<PictureJob>& job) {
    // The job is compared as well as the name: the file may have been taken, released and
    // prefetched again, and then the entry belongs to a newer job.
    const auto it = pending_.find(file);
    if (it == pending_.end() || it->second != job) return;  // already taken by get()
    pending_.erase(it);
    std::string why;
    std::optional<Picture> picture = job->take(&why);
    const Texture* texture = add(file, std::move(picture), std::move(why), false);
    // Counted against the budget until givePixelsBack() or releaseUnused() removes it.
    if (budget_ > 0 && texture->valid && !texture->rgba.empty()) awaitingUpload_.insert(file);
    startQueued();
}

// Lets failed files be tried again by dropping their invalid textures, except those still in use.
// The names come back sorted, whatever order the cache walks in.
std::vector<std::string> TextureCache::forgetUnreadable() {
    std::vector<std::string> forgotten;
    for (auto it = cache_.begin(); it != cache_.end();) {
        const Texture& texture = *it->second;
        if (texture.valid || texture.users > 0) {
            ++it;
            continue;
        }
        // Called before the erase, while the texture still exists.
        if (releaseHook_) releaseHook_(texture);
        forgotten.push_back(it->first);
        unreported_.erase(it->first);
        it = cache_.erase(it);
        ++changes_;
    }
    std::sort(forgotten.begin(), forgotten.end());
    return forgotten;
}

// Matches the address as well as the name, so a texture of the same name from elsewhere is
// refused. It also gives the cache a writable pointer to its own texture.
Texture* TextureCache::owned(const Texture& texture) {
    const auto it = cache_.find(texture.name);
    return it != cache_.end() && it->second.get() == &texture ? it->second.get() : nullptr;
}

bool TextureCache::givePixelsBack(const Texture& texture) {
    Texture* mine = owned(texture);
    if (!mine || !mine->valid || mine->rgba.empty()) return false;
    std::vector<std::uint8_t>().swap(mine->rgba);  // the memory itself goes, not only the size
    mine->pixelsOnRenderer = true;
    // These bytes no longer count as ahead, which may make room for a queued file.
    if (awaitingUpload_.erase(mine->name) != 0) startQueued();
    return true;
}

// Refills the pixels that givePixelsBack() dropped, in the same Texture object, so pointers to it
// stay good. The file must still have the old width and height; otherwise the texture stays
// without pixels.
bool TextureCache::decodeAgain(const Texture& texture) {
    Texture* mine = owned(texture);
    if (!mine || !mine->pixelsOnRenderer) return false;
    std::string why;
    std::optional<Picture> picture = loadFile(mine->name, &why);
    const std::size_t bytes = static_cast<std::size_t>(mine->width) * mine->height * 4;
    if (!picture || picture->width != mine->width || picture->height != mine->height || picture->rgba.size() != bytes) {
        diagnostic("cannot load picture %s again: %s", mine->name.c_str(), why.empty() ? "changed" : why.c_str());
        mine->pixelsOnRenderer = false;  // said once: it stays undrawn rather than read every frame
        return false;
    }
    mine->rgba = std::move(picture->rgba);
    mine->pixelsOnRenderer = false;
    return true;
}

// Drops valid textures that nobody uses and `keep` does not claim. Invalid ones stay, so that
// their files are not read again. An empty `keep` protects nothing and also clears the whole
// queue.
std::size_t TextureCache::releaseUnused(const std::function<bool(const std::string& file)>& keep,
                                        std::size_t byteBudget, bool* more) {
    std::size_t released = 0;
    std::size_t bytes = 0;
    if (more) *more = false;
    for (auto it = cache_.begin(); it != cache_.end();) {
        const Texture& texture = *it->second;
        const bool holdsPixels = !texture.rgba.empty() || texture.pixelsOnRenderer;
        if (!texture.valid || !holdsPixels || texture.users > 0 || (keep && keep(it->first))) {
            ++it;
            continue;
        }
        // Tested before each release, so the first always goes and the last may pass the budget.
        // With 5,000,000 bytes and pictures of 3,145,728, two go (6,291,456) and a third sets
        // `more`.
        if (released > 0 && bytes >= byteBudget) {
            if (more) *more = true;
            break;
        }
        bytes += static_cast<std::size_t>(texture.width) * texture.height * 4;
        if (releaseHook_) releaseHook_(texture);
        awaitingUpload_.erase(it->first);
        it = cache_.erase(it);
        ++released;
        ++changes_;
    }
    // What waits its turn for a list no longer kept is not wanted any more.
    std::erase_if(queued_, [&keep](const std::string& file) { return !keep || !keep(file); });
    startQueued();
    return released;
}

}  // namespace engine
