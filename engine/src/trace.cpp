// Trace events: printed as "<category>: <line>" when the category is enabled, and always handed to
// the observer (tests record every event whatever the enabled set).
#include "engine/trace.h"

#include <cstdio>

#include "console_output.h"

namespace engine {

void Trace::emit(TraceCategory c, const std::string& line) {
    if (enabled(c)) detail::writeConsoleLine(stdout, std::string(linePrefix(c)) + ": " + line);
    if (observer_) observer_(c, line);
}

const char* Trace::name(TraceCategory c) {
    switch (c) {
        case TraceCategory::Host: return "host";
        case TraceCategory::Audio: return "audio";
        case TraceCategory::Store: return "store";
        case TraceCategory::Scene: return "scene";
        case TraceCategory::Frames: return "frames";
    }
    return "trace";
}

const char* Trace::linePrefix(TraceCategory c) { return c == TraceCategory::Frames ? "frame" : name(c); }

}  // namespace engine
