#include "runner/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace veldmoor::runner {
namespace {

std::string reason(int error) { return std::string(" (") + std::strerror(error) + ")"; }

// Never through a link (a planted one would make us create or lock its target), and never waiting
// on a FIFO planted at the name.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Opens the lock file, made if missing; -1 with errno otherwise. A file another account left (after
// a run as root) or made read-only opens read-only: flock needs no write access.
int openLockFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS)) return fd;
    const int writeError = errno;
    const int readOnly = ::open(path.c_str(), O_RDONLY | kOpenFlags);
    // No file to open read-only: it could not be created, so the folder takes no files.
    if (readOnly < 0 && errno == ENOENT) errno = writeError;
    return readOnly;
}

}  // namespace

LockResult lockDataFolder(const std::string& folder, std::string& why) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    struct stat folderStat {};
    int folderError = made ? made.value() : 0;
    if (::stat(folder.c_str(), &folderStat) != 0) {
        if (!folderError) folderError = errno;
    } else {
        folderError = S_ISDIR(folderStat.st_mode) ? 0 : ENOTDIR;  // a file or a device of that name
    }
    if (folderError) {
        why = "cannot use " + folder + reason(folderError);
        return LockResult::NoFolder;
    }
    const std::string path = folder + "/veldmoor.lock";
    const int fd = openLockFile(path);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP || error == EISDIR || error == ENXIO) {
            why = path + " is not a lock file (a link, a folder or a device has its name); remove it to play";
            return LockResult::Refused;
        }
        if (error == EACCES || error == EPERM) {
            // The name exists (an open without O_CREAT would have said ENOENT) but cannot be opened.
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0) {
                why = "cannot open the lock file " + path + reason(error) + "; remove it to play";
                return LockResult::Refused;
            }
        }
        why = "cannot make " + path + reason(error);
        return LockResult::NoFolder;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = path + " is not a lock file (a link, a folder or a device has its name); remove it to play";
        return LockResult::Refused;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return LockResult::Held;  // the descriptor stays open: the lock lasts as long
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return LockResult::Busy;
    why = "cannot lock " + path + reason(error) +
          "; the game does not start unlocked, where a second copy could lose its hints";
    return LockResult::Refused;
}

}  // namespace veldmoor::runner
