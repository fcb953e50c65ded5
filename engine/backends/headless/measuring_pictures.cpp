// Pictures measured, not decoded: a fixture size when the table names the file, else the size in
// the PNG file, checked whole as the drawn path checks it. Each path is looked at once; later loads
// answer from memory.
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/png_file.h"
#include "headless_parts.h"

namespace engine::headless {
namespace {

struct Measured {
    std::optional<Picture> picture;
    std::string why;
};

// The size a picture file's structure gives, checked as the drawn path checks it before decoding.
Measured measureBytes(const std::uint8_t* bytes, std::size_t size) {
    Measured m;
    if (const std::optional<png::Header> header = png::check(bytes, size, &m.why)) {
        m.picture = Picture{};
        m.picture->width = header->width;
        m.picture->height = header->height;
    }
    return m;
}

Measured measureFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    Measured m;
    if (!png::readFile(path, bytes, &m.why)) return m;
    return measureBytes(bytes.data(), bytes.size());
}

class MeasuringPictures : public PictureSource {
public:
    explicit MeasuringPictures(const Options& options)
        : fixtures_(options.fixtureSizes), fixturesOnly_(options.fixturesOnly) {}

    std::optional<Picture> load(const std::string& path, std::string* why) override {
        auto found = cache_.find(path);
        if (found == cache_.end()) found = cache_.emplace(path, measure(path)).first;
        if (!found->second.picture && why) *why = found->second.why;
        return found->second.picture;
    }

    std::optional<Picture> decode(const std::vector<std::uint8_t>& bytes, std::string* why) override {
        Measured m = measureBytes(bytes.data(), bytes.size());
        if (!m.picture && why) *why = m.why;
        return m.picture;
    }

private:
    // A fixture names a file by the end of its path: "Hidden_Obj_1_BG_1.png" or "fonts/x.png" match
    // "<asset root>/Hidden_Obj_1_BG_1.png" and "<asset root>/fonts/x.png".
    const Size* fixtureFor(const std::string& path) const {
        for (std::size_t from = 0; from != std::string::npos && from <= path.size();) {
            const auto hit = fixtures_.find(path.substr(from));
            if (hit != fixtures_.end()) return &hit->second;
            const auto slash = path.find('/', from);
            from = slash == std::string::npos ? std::string::npos : slash + 1;
        }
        return nullptr;
    }

    Measured measure(const std::string& path) const {
        if (const Size* size = fixtureFor(path)) {
            Measured m;
            m.picture = Picture{};
            m.picture->width = static_cast<int>(std::lround(size->width));
            m.picture->height = static_cast<int>(std::lround(size->height));
            return m;
        }
        if (fixturesOnly_) return Measured{std::nullopt, "no such picture among the fixtures"};
        return measureFile(path);
    }

    std::map<std::string, Size> fixtures_;
    bool fixturesOnly_;
    std::unordered_map<std::string, Measured> cache_;
};

}  // namespace

std::unique_ptr<PictureSource> makeMeasuringPictures(const Options& options) {
    return std::make_unique<MeasuringPictures>(options);
}

}  // namespace engine::headless
