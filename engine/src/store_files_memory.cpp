// The store's file operations on files held in memory.
#include "engine/file_read.h"
#include "engine/store_files.h"

namespace engine {
namespace {

std::error_code noSuchFile() { return std::make_error_code(std::errc::no_such_file_or_directory); }

}  // namespace

std::error_code MemoryStoreFiles::read(const std::string& path, std::string& bytes, std::size_t most) {
    const auto found = files.find(path);
    if (found == files.end()) return noSuchFile();
    // Checked before the copy, so `bytes` keeps its old content on either error; a file of exactly
    // `most` bytes is still read.
    if (found->second.size() > most) return FileReadError::TooLarge;
    bytes = found->second;
    return {};
}

bool MemoryStoreFiles::exists(const std::string& path) { return files.count(path) > 0; }

// Folders exist only as parts of the stored paths, so there is nothing to make or to sync.
std::error_code MemoryStoreFiles::makeFolder(const std::string&) { return {}; }

std::error_code MemoryStoreFiles::write(const std::string& path, const std::string& bytes) {
    // emplace leaves an existing entry alone, so a taken name keeps its bytes.
    if (!files.emplace(path, bytes).second) return std::make_error_code(std::errc::file_exists);
    return {};
}

std::error_code MemoryStoreFiles::sync(const std::string& path) {
    return exists(path) ? std::error_code() : noSuchFile();
}

std::error_code MemoryStoreFiles::rename(const std::string& from, const std::string& to) {
    const auto found = files.find(from);
    if (found == files.end()) return noSuchFile();
    // The bytes are moved out before the erase destroys them, and stored after it, so renaming a
    // file to itself keeps it. A file already at `to` is replaced.
    std::string bytes = std::move(found->second);
    files.erase(found);
    files[to] = std::move(bytes);
    return {};
}

std::error_code MemoryStoreFiles::syncFolder(const std::string&) { return {}; }

std::error_code MemoryStoreFiles::remove(const std::string& path) {
    return files.erase(path) > 0 ? std::error_code() : noSuchFile();
}

std::vector<std::string> MemoryStoreFiles::list(const std::string& folder) {
    // The slash keeps "a" from matching "ab/x". For "a", the path "a/x" is listed as "x", while
    // "a/b/x" leaves "b/x" and is skipped as lying deeper.
    const std::string prefix = folder.empty() || folder == "." ? std::string() : folder + "/";
    std::vector<std::string> names;
    for (const auto& [path, bytes] : files) {
        if (path.rfind(prefix, 0) != 0) continue;
        const std::string name = path.substr(prefix.size());
        if (name.find('/') == std::string::npos) names.push_back(name);
    }
    return names;
}

}  // namespace engine
