// The audio engine: checks each file once (present, and an MP3 by its first bytes), reports every
// request to the trace, and passes requests for usable files on to the backend's output. A file that
// cannot be played gives one diagnostic, the first time it is asked for, and silence.
#include "engine/audio.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/trace.h"

namespace engine {
namespace {

std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// An MP3 starts with an ID3 tag or directly with an MPEG frame (11 set bits of frame sync).
bool looksLikeMp3(const unsigned char* head, std::size_t n) {
    if (n >= 3 && std::memcmp(head, "ID3", 3) == 0) return true;
    return n >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
}

// True when the file is a playable MP3, else false with the reason it is not.
bool playableFile(const std::string& path, std::string* why) {
    const auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return fail(std::strerror(errno));
    unsigned char head[4] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return fail("it cannot be read");
    if (n == 0) return fail("the file is empty");
    if (!looksLikeMp3(head, n)) return fail("not an MP3 file");
    return true;
}

}  // namespace

std::string musicPlayText(const std::string& file, bool loop) { return "music play " + file + (loop ? " loop" : ""); }

std::string effectText(const std::string& file, bool loop, float pitch, float pan, float gain) {
    std::string text = "effect " + file;
    if (loop) text += " loop";
    if (pitch != 1.0f) text += " pitch=" + number(pitch);
    if (pan != 0.0f) text += " pan=" + number(pan);
    if (gain != 1.0f) text += " gain=" + number(gain);
    return text;
}

AudioEngine::AudioEngine(AudioOutput& out, Trace& trace, std::string assetRoot)
    : out_(out), trace_(trace), root_(std::move(assetRoot)) {}

bool AudioEngine::usable(const std::string& file, std::string& path) {
    path = root_.empty() ? file : root_ + "/" + file;
    auto found = checked_.find(file);
    if (found != checked_.end() && found->second) return true;
    // A file that was missing is looked for again (it may have been downloaded since), but the
    // player's log says so only once.
    std::string why = "no file name";
    const bool playable = !file.empty() && playableFile(path, &why);
    if (!playable && found == checked_.end()) diagnostic("cannot play sound %s: %s", file.c_str(), why.c_str());
    checked_[file] = playable;
    return playable;
}

void AudioEngine::preloadMusic(const std::string& file) {
    if (trace_.wanted(TraceCategory::Audio)) trace_.emit(TraceCategory::Audio, "music preload " + file);
    std::string path;
    if (usable(file, path)) out_.preloadMusic(path);
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
    if (trace_.wanted(TraceCategory::Audio)) trace_.emit(TraceCategory::Audio, musicPlayText(file, loop));
    std::string path;
    if (usable(file, path)) out_.playMusic(path, loop);
}

void AudioEngine::pauseMusic() {
    if (trace_.wanted(TraceCategory::Audio)) trace_.emit(TraceCategory::Audio, "music pause");
    out_.pauseMusic();
}

void AudioEngine::resumeMusic() {
    if (trace_.wanted(TraceCategory::Audio)) trace_.emit(TraceCategory::Audio, "music resume");
    out_.resumeMusic();
}

void AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (trace_.wanted(TraceCategory::Audio)) {
        trace_.emit(TraceCategory::Audio, effectText(file, loop, pitch, pan, gain));
    }
    std::string path;
    if (usable(file, path)) out_.playEffect(path, loop, pitch, pan, gain);
}

}  // namespace engine
