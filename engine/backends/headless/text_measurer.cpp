// Text laid out by estimate, not drawn: each code point is 0.55 of the font size wide, each line 1.2
// of it tall; the widest line gives the width.
#include <algorithm>
#include <cmath>

#include "headless_parts.h"

namespace engine::headless {
namespace {

class TextMeasurer : public TextRasterizer {
public:
    Picture render(const std::string& text, const std::string& /*fontPath*/, float size) override {
        std::size_t lines = 1, widest = 0, current = 0;
        for (const char c : text) {
            if (c == '\n') {
                ++lines;
                current = 0;
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // not a UTF-8 continuation byte
                widest = std::max(widest, ++current);
            }
        }
        Picture p;
        p.width = static_cast<int>(std::lround(0.55 * size * static_cast<double>(widest)));
        p.height = static_cast<int>(std::lround(1.2 * size * static_cast<double>(lines)));
        return p;
    }
};

}  // namespace

std::unique_ptr<TextRasterizer> makeTextMeasurer() { return std::make_unique<TextMeasurer>(); }

}  // namespace engine::headless
