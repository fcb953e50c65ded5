#pragma once
// The file operations the key-value store is built on. The store makes its file durable through these
// alone, so another place to keep it (memory, a browser's database) is one class, and a test can stop
// the store after any step and look at what a crash there would leave.
//
// Every operation returns an empty error_code on success, else the reason (an errno value for files).
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

class StoreFiles {
public:
    virtual ~StoreFiles() = default;
    // The whole file into `bytes`; std::errc::no_such_file_or_directory when there is none,
    // FileReadError::TooLarge (engine/file_read.h) when it holds more than `most` bytes,
    // FileReadError::NotRegular when it is no regular file.
    virtual std::error_code read(const std::string& path, std::string& bytes, std::size_t most) = 0;
    virtual bool exists(const std::string& path) = 0;
    // The folder and its parents; nothing when it exists.
    virtual std::error_code makeFolder(const std::string& folder) = 0;
    // Creates a new file holding `bytes`; std::errc::file_exists when the name is taken (by anything,
    // a link too: nothing is ever written through a link).
    virtual std::error_code write(const std::string& path, const std::string& bytes) = 0;
    // Makes the file's bytes durable (fsync).
    virtual std::error_code sync(const std::string& path) = 0;
    // Puts `from` in the place of `to` in one step: a crash leaves either the old `to` or `from`.
    virtual std::error_code rename(const std::string& from, const std::string& to) = 0;
    // Makes the folder's names durable (fsync of the folder): creations and renames in it.
    virtual std::error_code syncFolder(const std::string& folder) = 0;
    virtual std::error_code remove(const std::string& path) = 0;
    // The names in the folder (names only, no path), in no particular order; empty when it cannot be read.
    virtual std::vector<std::string> list(const std::string& folder) = 0;

    // The real file system.
    static std::shared_ptr<StoreFiles> posix();
};

// Files held in memory only; folders always exist. For fuzzing and tests, and a base for a build
// that keeps the store elsewhere.
class MemoryStoreFiles : public StoreFiles {
public:
    std::error_code read(const std::string& path, std::string& bytes, std::size_t most) override;
    bool exists(const std::string& path) override;
    std::error_code makeFolder(const std::string& folder) override;
    std::error_code write(const std::string& path, const std::string& bytes) override;
    std::error_code sync(const std::string& path) override;
    std::error_code rename(const std::string& from, const std::string& to) override;
    std::error_code syncFolder(const std::string& folder) override;
    std::error_code remove(const std::string& path) override;
    std::vector<std::string> list(const std::string& folder) override;

    std::map<std::string, std::string> files;  // path -> bytes
};

}  // namespace engine
