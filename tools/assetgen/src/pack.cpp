/*
 * Writes pictures and raw bytes into the output directory, listing a file for the manifest only
 * once its write has succeeded and recording an error otherwise.
 */
#include "pack.h"

#include <cstdio>
#include <fstream>

namespace assetgen {

void PackWriter::picture(const Canvas& canvas, const std::string& name) {
    if (!canvas.writePng(path(name))) {
        fail("cannot write " + path(name));
        return;
    }
    files_.push_back({name, "picture", canvas.width(), canvas.height()});
}

void PackWriter::bytes(const std::string& name, const std::string& kind, const std::string& content) {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    // Tested after close, so a failed open, write or final flush all end up here.
    if (!out) {
        fail("cannot write " + path(name));
        return;
    }
    files_.push_back({name, kind, 0, 0});
}

std::string formatName(const char* pattern, int a, int b, int c) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

}  // namespace assetgen
