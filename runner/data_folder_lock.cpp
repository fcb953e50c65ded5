#include "runner/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace veldmoor::runner {

LockResult lockDataFolder(const std::string& folder, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/veldmoor.lock";
    // Never through a link: the file is only ever opened, never written.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot make the lock file " + path + " (" + std::strerror(errno) + ")";
        return LockResult::Unavailable;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return LockResult::Held;  // the descriptor stays open: the lock lasts as long
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return LockResult::Busy;
    why = "cannot lock " + path + " (" + std::strerror(error) + ")";
    return LockResult::Unavailable;
}

}  // namespace veldmoor::runner
