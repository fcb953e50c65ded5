// Feeds arbitrary bytes to the reader of window.settings: whatever the file holds, the settings come
// out in range (each key its default when its line does not parse), and what is written from them
// reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/backends/sdl_window_settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::sdl::WindowSettings;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const WindowSettings defaults{};
    const WindowSettings read = engine::sdl::parseWindowSettings(text, defaults);
    fuzzing::require(read.width >= engine::sdl::kMinWindowWidth && read.width <= 16384, "a width out of range");
    fuzzing::require(read.height >= engine::sdl::kMinWindowHeight && read.height <= 16384, "a height out of range");
    fuzzing::require(read.fit == engine::sdl::Fit::Stretch || read.fit == engine::sdl::Fit::Letterbox,
                     "an unknown fit");
    const WindowSettings again = engine::sdl::parseWindowSettings(engine::sdl::formatWindowSettings(read), {});
    fuzzing::require(again == read, "the written settings read back otherwise");
    return 0;
}
