// The game's log, the Android log stand-in and the engine's diagnostics.
//
// Each call formats one line. A trailing "\n" is dropped because the sink adds the line end; a "\n"
// inside the text is kept and shows as a line break on the output. Sinks are swapped and called under
// one mutex, so lines from any thread come out whole and in order.
//
// A sink receives the line exactly as the default output would write it: log lines as formatted,
// diagnostics as "veldmoor: <text>", Android log lines as "veldmoor: android[<tag>]: <text>" (the
// defaults: stdout for the log, stderr for the other two). The lock is recursive so that a sink may
// itself log without deadlocking.
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "console_output.h"

namespace engine {
namespace {

std::recursive_mutex& outputMutex() {
    static std::recursive_mutex m;
    return m;
}

struct Sinks {
    LogSink log;
    LogSink android;
    LogSink diagnostic;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

std::string formatLine(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    std::string line(buffer.data(), static_cast<std::size_t>(needed));
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

void writeUnlocked(std::FILE* stream, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Delivers a line to the chosen sink, or to `stream` when none is set.
void deliver(LogSink Sinks::*which, std::FILE* stream, const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(outputMutex());
    const LogSink& sink = sinks().*which;
    if (sink) {
        sink(line);
    } else {
        writeUnlocked(stream, line);
    }
}

void replace(LogSink Sinks::*which, LogSink sink) {
    std::lock_guard<std::recursive_mutex> lock(outputMutex());
    sinks().*which = std::move(sink);
}

}  // namespace

namespace detail {
void writeConsoleLine(std::FILE* stream, const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(outputMutex());
    writeUnlocked(stream, line);
}
}  // namespace detail

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    deliver(&Sinks::log, stdout, line);
}

void androidLog(int /*priority*/, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatLine(format, args);
    va_end(args);
    deliver(&Sinks::android, stderr, std::string("veldmoor: android[") + (tag ? tag : "") + "]: " + text);
}

void diagnostic(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    deliver(&Sinks::diagnostic, stderr, "veldmoor: " + line);
}

void setLogSink(LogSink sink) { replace(&Sinks::log, std::move(sink)); }
void setAndroidLogSink(LogSink sink) { replace(&Sinks::android, std::move(sink)); }
void setDiagnosticSink(LogSink sink) { replace(&Sinks::diagnostic, std::move(sink)); }

}  // namespace engine
