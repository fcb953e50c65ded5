#pragma once
// Reading the built asset pack: its manifest, its pictures (fully decoded) and its MP3 streams.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pack {

std::string assetDir();
std::string path(const std::string& name);
std::optional<std::string> readFile(const std::string& name);

struct ManifestEntry {
    std::string kind;
    int width = 0;
    int height = 0;
};
// File name -> entry; empty when the manifest is missing or a line is malformed (`why` says which).
std::map<std::string, ManifestEntry> readManifest(std::string* why);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    std::uint8_t alphaAt(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};
// Decodes the whole PNG file; nullopt (and `why`) when it is not one.
std::optional<Picture> decodePng(const std::string& name, std::string* why);

struct Mp3Stream {
    int frames = 0;
    int sampleRate = 0;
    double seconds = 0;
};
// Walks the MPEG audio frames after an optional ID3v2 tag; nullopt (and `why`) when the bytes are
// not a clean sequence of frames.
std::optional<Mp3Stream> walkMp3(const std::string& bytes, std::string* why);

}  // namespace pack
