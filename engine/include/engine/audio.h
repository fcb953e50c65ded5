#pragma once
// Background music and sound effects. A missing or undecodable file gives one diagnostic line and
// silence. Every request is also reported to the trace ("audio: ...").
#include <map>
#include <string>

namespace engine {

class AudioOutput;
class Trace;

// The text of a request, shared by the trace and by recording backends: "music play bg_new.mp3 loop",
// "effect click_btn.mp3" (" loop", " pitch=P", " pan=Q", " gain=G" only where not false, 1, 0, 1).
std::string musicPlayText(const std::string& file, bool loop);
std::string effectText(const std::string& file, bool loop, float pitch, float pan, float gain);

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
    std::map<std::string, bool> checked_;  // file -> usable; a usable file is read once
};

}  // namespace engine
