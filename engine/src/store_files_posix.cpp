// The store's file operations on the real file system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "engine/durable_file.h"
#include "engine/file_read.h"
#include "engine/store_files.h"

namespace engine {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// fsync works on any descriptor of the file (or folder), so a read-only one serves both.
std::error_code syncPath(const std::string& path, int extraFlags) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags);
    if (fd < 0) return lastError();
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    std::error_code error = rc != 0 ? lastError() : std::error_code();
    if (::close(fd) != 0 && !error) error = lastError();
    return error;
}

class PosixStoreFiles : public StoreFiles {
public:
    // A link is followed here: a player may keep the file elsewhere. Writing never follows one.
    std::error_code read(const std::string& path, std::string& bytes, std::size_t most) override {
        return readWholeFile(path, {most}, bytes);
    }

    bool exists(const std::string& path) override {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
    }

    std::error_code makeFolder(const std::string& folder) override {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        return error;
    }

    std::error_code write(const std::string& path, const std::string& bytes) override {
        // Always a new file: a name taken by a planted link (or anything else) is never written through.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return lastError();
        std::error_code error = writeAllTo(fd, bytes);
        if (::close(fd) != 0 && !error) error = lastError();
        return error;
    }

    std::error_code sync(const std::string& path) override { return syncPath(path, O_NOFOLLOW); }

    std::error_code rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
    }

    std::error_code syncFolder(const std::string& folder) override { return syncPath(folder, O_DIRECTORY); }

    std::error_code remove(const std::string& path) override {
        return ::unlink(path.c_str()) == 0 ? std::error_code() : lastError();
    }

    std::vector<std::string> list(const std::string& folder) override {
        std::vector<std::string> names;
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return names;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
        return names;
    }
};

}  // namespace

std::shared_ptr<StoreFiles> StoreFiles::posix() { return std::make_shared<PosixStoreFiles>(); }

}  // namespace engine
