#pragma once
// The headless backend: no window. Pictures are measured from their files (width and height from the
// PNG header, each file read once) or taken from a table of fixture sizes; audio is recorded, not
// played; text is measured, not drawn.
#include <map>
#include <mutex>
#include <string>
#include <vector>
#include "engine/platform.h"
#include "engine/recent_lines.h"

namespace engine::headless {

struct Options {
    Size viewSize{1024, 768};
    // Picture sizes by file name (no file is read for these).
    std::map<std::string, Size> fixtureSizes;
    // When true, a picture that is not in the table is missing (no file is read at all).
    bool fixturesOnly = false;
};

// Records each audio request as a line: "music preload bg_new.mp3", "music play bg_new.mp3 loop",
// "music pause", "music resume", "effect click_btn.mp3" (with " loop" and non-default
// " pitch=P pan=Q gain=G" when they differ from 1, 0, 1). Only the latest requests are kept (a
// bounded record, see RecentLines), so a long run does not grow.
class RecordingAudio : public AudioOutput {
public:
    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    std::vector<std::string> lines() const;
    void clear();

private:
    mutable std::mutex mutex_;
    RecentLines lines_;
};

// A platform with a measuring picture source, an approximate text measurer, recording audio and no
// renderer. `audio` (when given) receives a pointer to the recorder the platform owns.
Platform makePlatform(const Options& options, RecordingAudio** audio = nullptr);

}  // namespace engine::headless
