// Feeds arbitrary bytes to the label renderer of drawn runs and the desktop (SDL_ttf through the SDL
// backend) as a font file: it must render text in it, or give no text (one diagnostic), never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "fuzz_support.h"
#include "sdl_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder scratch;
    engine::setDiagnosticSink([](const std::string&) {});
    const std::string font = scratch.write("font.ttf", std::string(reinterpret_cast<const char*>(data), size));
    // A new renderer each time: it keeps every font it opened.
    const auto text = engine::sdl::makeText();
    for (const float points : {24.0f, 9.0f}) {
        const engine::Picture picture = text->render("Level 10  00:59\nHints x3 \xc3\xa9\xe2\x82\xac", font, points);
        if (!picture.rgba.empty())
            fuzzing::require(picture.rgba.size() == static_cast<std::size_t>(picture.width) * picture.height * 4,
                             "rendered text's pixels do not fill it");
    }
    return 0;
}
