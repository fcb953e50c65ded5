// The real file-system steps of a store flush.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/store.h"

namespace engine {
namespace {

// One write may take only part of the bytes, so each pass goes on from `done`: if 4 of 10 bytes
// are taken, the next call offers 6 from offset 4. Empty `bytes` succeeds without a call.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeWholeFile(const std::string& path, const std::string& bytes) {
    // O_TRUNC empties an existing file first, so a failure later on leaves it short or empty.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeAll(fd, bytes);
    // Closed even when the write failed, so the descriptor does not leak; some file systems report
    // a failed write only here.
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

// fsync works on any descriptor of the file (or folder), so a read-only one serves both.
bool syncPath(const std::string& path, int extraFlags) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags);
    if (fd < 0) return false;
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    const bool closed = ::close(fd) == 0;
    return rc == 0 && closed;
}

}  // namespace

StoreFileOps StoreFileOps::posix() {
    StoreFileOps ops;
    ops.writeFile = writeWholeFile;
    ops.syncFile = [](const std::string& path) { return syncPath(path, 0); };
    ops.rename = [](const std::string& from, const std::string& to) {
        return std::rename(from.c_str(), to.c_str()) == 0;
    };
    // O_DIRECTORY makes the open fail when the path is not a folder.
    ops.syncFolder = [](const std::string& folder) { return syncPath(folder, O_DIRECTORY); };
    return ops;
}

}  // namespace engine
