// Whole files read within a limit: the size is checked before reading and the reading stops one
// byte past the limit, so a file that grows while it is read (or a pipe) never costs more.
#include "engine/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

class FileReadCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file read"; }
    std::string message(int value) const override {
        switch (static_cast<FileReadError>(value)) {
            case FileReadError::TooLarge: return "too large";
            case FileReadError::NotRegular: return "not a regular file";
        }
        return "refused";
    }
};

std::error_code lastError() { return {errno, std::generic_category()}; }

template <typename Buffer>
std::error_code readDescriptor(int fd, const FileReadLimits& limits, Buffer& bytes) {
    bytes.clear();
    struct stat st {};
    if (::fstat(fd, &st) != 0) return lastError();
    const bool regular = S_ISREG(st.st_mode);
    // A pipe, a socket, a terminal or /dev/null; an endless one (/dev/zero) ends at the limit.
    const bool stream = S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISCHR(st.st_mode);
    if (!regular && !(limits.pipeAllowed && stream)) return FileReadError::NotRegular;
    if (regular && static_cast<std::uint64_t>(st.st_size) > limits.most) return FileReadError::TooLarge;
    if (regular) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::error_code error = lastError();
            bytes.clear();
            return error;
        }
        if (bytes.size() + static_cast<std::size_t>(n) > limits.most) {
            bytes.clear();
            bytes.shrink_to_fit();
            return FileReadError::TooLarge;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return {};
}

template <typename Buffer>
std::error_code readPath(const std::string& path, const FileReadLimits& limits, Buffer& bytes) {
    bytes.clear();
    // O_NONBLOCK: opening a FIFO nobody writes to must not hang; it is refused by its kind just after.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (limits.pipeAllowed ? 0 : O_NONBLOCK));
    if (fd < 0) return lastError();
    const std::error_code error = readDescriptor(fd, limits, bytes);
    ::close(fd);
    return error;
}

std::string sizeText(std::size_t most) {
    if (most >= (1u << 20) && most % (1u << 20) == 0) return std::to_string(most >> 20) + " MB";
    if (most >= (1u << 10) && most % (1u << 10) == 0) return std::to_string(most >> 10) + " kB";
    return std::to_string(most) + " bytes";
}

}  // namespace

std::error_code make_error_code(FileReadError e) {
    static const FileReadCategory category;
    return {static_cast<int>(e), category};
}

std::error_code readWholeFile(const std::string& path, const FileReadLimits& limits, std::string& bytes) {
    return readPath(path, limits, bytes);
}

std::error_code readWholeFile(const std::string& path, const FileReadLimits& limits, std::vector<std::uint8_t>& bytes) {
    return readPath(path, limits, bytes);
}

std::error_code readWholeDescriptor(int fd, const FileReadLimits& limits, std::string& bytes) {
    return readDescriptor(fd, limits, bytes);
}

std::string describeReadError(std::error_code error, std::size_t most) {
    if (error == FileReadError::TooLarge) return "larger than " + sizeText(most);
    return error.message();
}

}  // namespace engine
