#pragma once
// The engine's default text outputs: whole lines written and flushed at once, so that lines from
// the log, the trace and the diagnostics keep their order when stdout and stderr are interleaved.
#include <cstdio>
#include <string>

namespace engine::detail {

// Writes `line` and a newline to `stream` under the output lock, then flushes.
void writeConsoleLine(std::FILE* stream, const std::string& line);

}  // namespace engine::detail
