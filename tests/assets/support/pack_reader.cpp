/*
 * Opens files of the built asset pack by name and turns them into values that tests can check.
 * Names are resolved through path() against one folder fixed at compile time, except in walkMp3,
 * which works on bytes already in memory, such as those readFile returns. The parsers stop at the
 * first fault, describe it through `why` and return an empty result. On success `why` is left
 * untouched, so it must be a valid pointer but says nothing new.
 */
#include "support/pack_reader.h"

#include <png.h>
#include <fstream>
#include <sstream>

namespace pack {

std::string assetDir() { return VELDMOOR_ASSET_DIR; }
std::string path(const std::string& name) { return assetDir() + "/" + name; }

// Only a failure to open gives nullopt; an empty file comes back as an empty string.
std::optional<std::string> readFile(const std::string& name) {
    std::ifstream in(path(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A manifest with just its header line also gives an empty map, so a caller tells that from a
// failure by whether `why` was written.
std::map<std::string, ManifestEntry> readManifest(std::string* why) {
    std::map<std::string, ManifestEntry> entries;
    std::ifstream in(path("manifest.tsv"));
    std::string line;
    if (!in || !std::getline(in, line) || line != "file\tkind\twidth\theight") {
        *why = "manifest.tsv missing or without its header line";
        return {};
    }
    for (int number = 2; std::getline(in, line); ++number) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        // getline yields no field after a final tab: "a\tb\t\t" splits into three. The padding to
        // four keeps the indexing below in range, even for a blank line, which is then rejected
        // for its empty name.
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        while (fields.size() < 4) fields.emplace_back();
        ManifestEntry e{fields[1], 0, 0};
        if (e.kind == "picture") {
            // atoi gives 0 for text that is not a number, which the size check below turns into an
            // error.
            e.width = std::atoi(fields[2].c_str());
            e.height = std::atoi(fields[3].c_str());
        }
        // The insertion comes last in the chain, so it happens only for a line that passed the
        // other checks; it fails when the name is already present.
        if (fields[0].empty() || e.kind.empty() || (e.kind == "picture" && (e.width <= 0 || e.height <= 0)) ||
            !entries.emplace(fields[0], e).second) {
            *why = "manifest line " + std::to_string(number) + " is malformed or repeated: " + line;
            return {};
        }
    }
    return entries;
}

std::optional<Picture> decodePng(const std::string& name, std::string* why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path(name).c_str())) {
        *why = name + ": " + image.message;
        return std::nullopt;
    }
    // Set between the two libpng calls, this asks for conversion to four 8-bit samples per pixel,
    // the stride that Picture::alphaAt relies on.
    image.format = PNG_FORMAT_RGBA;
    Picture p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
        *why = name + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return p;
}

std::optional<Mp3Stream> walkMp3(const std::string& bytes, std::string* why) {
    // char may be signed, in which case 0xFF would read as -1 and the sync test would fail.
    auto at = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
    std::size_t pos = 0;
    if (bytes.size() >= 10 && bytes.compare(0, 3, "ID3") == 0) {
        // The tag size holds 7 bits per byte and leaves out the 10-byte header: size bytes 0, 0,
        // 2, 1 mean 257, so the frames start at 267. A size past the end skips the loop and is
        // reported as "no frames".
        pos = 10 + ((at(6) << 21) | (at(7) << 14) | (at(8) << 7) | at(9));
    }
    // Bit rates (kbit/s) of layer III by version, and sample rates by version.
    static const int kRatesV1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRatesV2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int kSampleRates[] = {44100, 48000, 32000};
    Mp3Stream s;
    const bool id3v1 = bytes.size() >= 128 && bytes.compare(bytes.size() - 128, 3, "TAG") == 0;
    // A trailing 128-byte "TAG" block is not audio, so the walk has to end exactly before it.
    const std::size_t end = id3v1 ? bytes.size() - 128 : bytes.size();
    while (pos + 4 <= end) {
        if (at(pos) != 0xFF || (at(pos + 1) & 0xE0) != 0xE0) {
            *why = "no frame sync at byte " + std::to_string(pos);
            return std::nullopt;
        }
        const unsigned version = (at(pos + 1) >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        const unsigned layer = (at(pos + 1) >> 1) & 3;    // 1: layer III
        const unsigned rateIndex = at(pos + 2) >> 4, srIndex = (at(pos + 2) >> 2) & 3, padding = (at(pos + 2) >> 1) & 1;
        // Both rate tables are zero at the same indexes, 0 and 15, so testing one covers every
        // version. A zero rate would give a length of 0 without padding, and the loop would never
        // advance.
        if (version == 1 || layer != 1 || srIndex == 3 || kRatesV1[rateIndex] == 0) {
            *why = "bad layer III header at byte " + std::to_string(pos);
            return std::nullopt;
        }
        const bool v1 = version == 3;
        const int sampleRate = kSampleRates[srIndex] / (v1 ? 1 : version == 2 ? 2 : 4);
        const int kbps = v1 ? kRatesV1[rateIndex] : kRatesV2[rateIndex];
        const int samples = v1 ? 1152 : 576;
        // The division rounds down: at 128 kbit/s and 44100 Hz, 144 * 128 * 1000 / 44100 gives 417
        // bytes, or 418 with padding.
        const std::size_t length = static_cast<std::size_t>(samples / 8 * kbps * 1000 / sampleRate) + padding;
        if (s.frames > 0 && sampleRate != s.sampleRate) {
            *why = "sample rate changes at byte " + std::to_string(pos);
            return std::nullopt;
        }
        s.sampleRate = sampleRate;
        s.seconds += static_cast<double>(samples) / sampleRate;
        ++s.frames;
        pos += length;
    }
    // The last frame may carry pos beyond the end, or one to three stray bytes may remain that are
    // too few for a header; both make pos differ from end.
    if (s.frames == 0 || pos != end) {
        *why = s.frames == 0 ? "no frames" : "stream ends inside a frame";
        return std::nullopt;
    }
    return s;
}

}  // namespace pack
