// The fonts: "arial.ttf" is Liberation Sans (metric-compatible with Arial), and "default.ttf", the
// default label font, is its bold cut.
#include <fstream>
#include <sstream>
#include "pack.h"

namespace assetgen {

namespace {

void copyFont(PackWriter& out, const char* source, const std::string& name) {
    std::ifstream in(source, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in || content.str().size() < 12) {
        out.fail(std::string("cannot read the font ") + source);
        return;
    }
    out.bytes(name, "font", content.str());
}

}  // namespace

void addFontJobs(std::vector<Job>& jobs) {
    jobs.push_back({"fonts", [](PackWriter& out) {
                        copyFont(out, VELDMOOR_FONT_REGULAR, "arial.ttf");
                        copyFont(out, VELDMOOR_FONT_BOLD, "default.ttf");
                    }});
}

}  // namespace assetgen
