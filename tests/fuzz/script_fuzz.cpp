// Feeds arbitrary bytes to the script parser: it must either accept them or name a line and a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    engine::ScriptError error;
    const auto commands = engine::parseScript(in, &error, [](const std::string& name, const std::string&) {
        return name == "successVideo" || name == "onOver";
    });
    if (!commands && (error.line <= 0 || error.why.empty())) std::abort();
    return 0;
}
