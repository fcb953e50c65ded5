#pragma once
// The game's printf-style log output and the engine's own diagnostics.
#include <functional>
#include <string>

namespace engine {

// Where log lines go; headless: stdout, one line each, nothing added.
using LogSink = std::function<void(const std::string& line)>;

// The game's log: written exactly as formatted, one call one line (a trailing "\n" is not doubled).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The stand-in for the Android log used by the native entry point.
void androidLog(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Engine diagnostics: stderr, prefixed "veldmoor: ".
void diagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Redirects the outputs (tests capture them); null restores the defaults.
void setLogSink(LogSink sink);
void setAndroidLogSink(LogSink sink);
void setDiagnosticSink(LogSink sink);

constexpr int kAndroidLogDebug = 3;

}  // namespace engine
