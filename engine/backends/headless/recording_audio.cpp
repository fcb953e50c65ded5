// Audio requests recorded as lines, by file name, instead of being played.
#include "engine/audio.h"
#include "headless_parts.h"

namespace engine::headless {

// "a/b/x.mp3" gives "x.mp3". A path without a slash comes back whole, and one ending in a slash
// gives an empty string.
std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void RecordingAudio::preloadMusic(const std::string& path) {
    // Every method that touches the lines takes this lock, so requests from several threads are
    // recorded one at a time, in the order they get it.
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push("music preload " + baseName(path));
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push(musicPlayText(baseName(path), loop));
}

void RecordingAudio::pauseMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push("music pause");
}

void RecordingAudio::resumeMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push("music resume");
}

void RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push(effectText(baseName(path), loop, pitch, pan, gain));
}

// Hands back a list of its own, taken under the lock, so the caller can go through it while
// recording continues.
std::vector<std::string> RecordingAudio::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.lines();
}

void RecordingAudio::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace engine::headless
