#pragma once
// Background music and sound effects. A missing or undecodable file gives one diagnostic line and
// silence. Every request is also reported to the trace ("audio: ...").
#include <string>

namespace engine {

class AudioOutput;
class Trace;

class AudioEngine {
public:
    AudioEngine(AudioOutput& out, Trace& trace, std::string assetRoot);
    void preloadMusic(const std::string& file);
    void playMusic(const std::string& file, bool loop);
    void pauseMusic();
    void resumeMusic();
    void playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                    float gain = 1.0f);

private:
    bool usable(const std::string& file, std::string& path);
    AudioOutput& out_;
    Trace& trace_;
    std::string root_;
};

}  // namespace engine
