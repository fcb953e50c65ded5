// Pictures measured, not decoded: a fixture size when the table names the file, else the size in
// the PNG header. Each path is looked at once; later loads answer from memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "headless_parts.h"

namespace engine::headless {
namespace {

struct Measured {
    std::optional<Picture> picture;
    std::string why;
};

bool readAt(int fd, std::uint8_t* buffer, std::size_t n, off_t at, std::size_t& got) {
    got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, buffer + got, n - got, at + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

Measured measureFile(const std::string& path) {
    Measured m;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m.why = std::strerror(errno);
        return m;
    }
    struct stat st {};
    std::uint8_t head[kPngHeadSize];
    std::uint8_t tail[kPngTailSize];
    std::size_t headGot = 0, tailGot = 0;
    const bool isFile = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const auto total = isFile ? static_cast<std::uint64_t>(st.st_size) : 0;
    const off_t tailAt = total >= kPngTailSize ? static_cast<off_t>(total - kPngTailSize) : 0;
    const bool read = isFile && readAt(fd, head, sizeof head, 0, headGot) && readAt(fd, tail, sizeof tail, tailAt, tailGot);
    ::close(fd);
    if (!isFile) {
        m.why = "not a regular file";
    } else if (!read) {
        m.why = "cannot be read";
    } else {
        Picture p;
        if (measurePng(head, headGot, tail, tailGot, total, p, &m.why)) m.picture = std::move(p);
    }
    return m;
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
        const std::size_t tailSize = std::min(bytes.size(), kPngTailSize);
        Picture p;
        if (!measurePng(bytes.data(), bytes.size(), bytes.data() + bytes.size() - tailSize, tailSize, bytes.size(),
                        p, why)) {
            return std::nullopt;
        }
        return p;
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
