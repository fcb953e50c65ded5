#pragma once
// Trace events of the engine, by category, for scripted runs: "host: ...", "audio: ...",
// "store: ...", "scene: ...", and "frame: ..." (category frames: one line per stepped frame with its
// wall times, the one trace that differs between runs), printed to stdout for the enabled categories. Callers build a
// line only when wanted(): its category is enabled or an observer records every event.
#include <functional>
#include <string>

namespace engine {

enum class TraceCategory { Host = 0, Audio = 1, Store = 2, Scene = 3, Frames = 4 };

class Trace {
public:
    using Sink = std::function<void(TraceCategory, const std::string& line)>;
    void enable(TraceCategory c, bool on = true) { mask_ = on ? (mask_ | bit(c)) : (mask_ & ~bit(c)); }
    bool enabled(TraceCategory c) const { return (mask_ & bit(c)) != 0; }
    // Every event also reaches the observer, enabled or not (tests record them all).
    void setObserver(Sink s) { observer_ = std::move(s); }
    bool wanted(TraceCategory c) const { return enabled(c) || observer_ != nullptr; }
    // `line` without the category prefix, e.g. "effect click_btn.mp3".
    void emit(TraceCategory c, const std::string& line);
    // The category's name as options spell it ("frames"), and the prefix of its lines ("frame").
    static const char* name(TraceCategory c);
    static const char* linePrefix(TraceCategory c);

private:
    static unsigned bit(TraceCategory c) { return 1u << static_cast<unsigned>(c); }
    unsigned mask_ = 0;
    Sink observer_;
};

}  // namespace engine
