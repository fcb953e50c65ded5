#pragma once
// Store file operations that go wrong on purpose: a step that fails, a process that dies after any
// step (with a write torn half way), and a disk that loses on a power cut whatever was not synced.
#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/file_read.h"
#include "engine/store_files.h"

namespace engine::testing {

enum class FileOp { MakeFolder, Write, Sync, Rename, SyncFolder, Remove };

inline const char* fileOpName(FileOp op) {
    switch (op) {
        case FileOp::MakeFolder: return "make folder";
        case FileOp::Write: return "write";
        case FileOp::Sync: return "sync";
        case FileOp::Rename: return "rename";
        case FileOp::SyncFolder: return "sync folder";
        case FileOp::Remove: return "remove";
    }
    return "?";
}

// Passes every operation to `inner`, except those it was told to fail. Reads always pass; every
// operation that changes something is a step.
class ScriptedFiles : public StoreFiles {
public:
    explicit ScriptedFiles(std::shared_ptr<StoreFiles> inner) : inner_(std::move(inner)) {}

    // Every `op` fails (EIO); a failing write first gets half its bytes out when `torn`.
    void failEvery(FileOp op, bool torn = false) {
        failing_ = op;
        torn_ = torn;
    }
    // The process dies after `steps` steps: later steps change nothing and fail. With `torn`, a write
    // that would be the next step gets half its bytes out as it dies.
    void stopAfter(int steps, bool torn = false) {
        stopAfter_ = steps;
        torn_ = torn;
    }
    bool stopped() const { return stopAfter_ && steps_ >= *stopAfter_; }
    int steps() const { return steps_; }
    // The steps done, e.g. "write veldmoor.store.tmp".
    const std::vector<std::string>& log() const { return log_; }

    std::error_code read(const std::string& path, std::string& bytes, std::size_t most) override {
        return inner_->read(path, bytes, most);
    }
    bool exists(const std::string& path) override { return inner_->exists(path); }
    std::error_code makeFolder(const std::string& folder) override {
        return step(FileOp::MakeFolder, folder, [&] { return inner_->makeFolder(folder); });
    }
    std::error_code write(const std::string& path, const std::string& bytes) override {
        if (torn_ && (failing_ == FileOp::Write || (stopAfter_ && steps_ == *stopAfter_)))
            inner_->write(path, bytes.substr(0, bytes.size() / 2));
        return step(FileOp::Write, path, [&] { return inner_->write(path, bytes); });
    }
    std::error_code sync(const std::string& path) override {
        return step(FileOp::Sync, path, [&] { return inner_->sync(path); });
    }
    std::error_code rename(const std::string& from, const std::string& to) override {
        return step(FileOp::Rename, from + " " + to, [&] { return inner_->rename(from, to); });
    }
    std::error_code syncFolder(const std::string& folder) override {
        return step(FileOp::SyncFolder, folder, [&] { return inner_->syncFolder(folder); });
    }
    std::error_code remove(const std::string& path) override {
        return step(FileOp::Remove, path, [&] { return inner_->remove(path); });
    }
    std::vector<std::string> list(const std::string& folder) override { return inner_->list(folder); }

private:
    template <typename Run>
    std::error_code step(FileOp op, const std::string& what, Run run) {
        if (stopped() || failing_ == op) {
            if (stopped()) torn_ = false;  // only the write the process died in is torn
            return {EIO, std::generic_category()};
        }
        ++steps_;
        log_.push_back(std::string(fileOpName(op)) + " " + what);
        return run();
    }

    std::shared_ptr<StoreFiles> inner_;
    std::optional<FileOp> failing_;
    std::optional<int> stopAfter_;
    bool torn_ = false;
    int steps_ = 0;
    std::vector<std::string> log_;
};

// Files in memory on a disk that, on a power cut, keeps only what was made durable: a file's bytes
// as of its last sync, and the folder's names as of its last folder sync (the names are all made
// durable together). One folder is enough for the store.
class PowerCutFiles : public StoreFiles {
public:
    // What a restart finds after the power went.
    void powerCut() {
        names_ = durableNames_;
        for (auto& [id, file] : inodes_) file.bytes = file.durableBytes;
    }
    // A file as it stands now, for preparing a case (durable at once).
    void put(const std::string& path, const std::string& bytes) {
        const int id = nextId_++;
        inodes_[id] = {bytes, bytes};
        names_[path] = id;
        durableNames_[path] = id;
    }
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (const auto& [path, id] : names_) out[path] = inodes_.at(id).bytes;
        return out;
    }

    std::error_code read(const std::string& path, std::string& bytes, std::size_t most) override {
        const auto found = names_.find(path);
        if (found == names_.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        if (inodes_.at(found->second).bytes.size() > most) return FileReadError::TooLarge;
        bytes = inodes_.at(found->second).bytes;
        return {};
    }
    bool exists(const std::string& path) override { return names_.count(path) > 0; }
    std::error_code makeFolder(const std::string&) override { return {}; }
    std::error_code write(const std::string& path, const std::string& bytes) override {
        if (names_.count(path) > 0) return std::make_error_code(std::errc::file_exists);
        names_.emplace(path, nextId_);
        inodes_[nextId_++] = {bytes, {}};
        return {};
    }
    std::error_code sync(const std::string& path) override {
        const auto found = names_.find(path);
        if (found == names_.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        Inode& file = inodes_[found->second];
        file.durableBytes = file.bytes;
        return {};
    }
    std::error_code rename(const std::string& from, const std::string& to) override {
        const auto found = names_.find(from);
        if (found == names_.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        const int id = found->second;
        names_.erase(found);
        names_[to] = id;
        return {};
    }
    std::error_code syncFolder(const std::string&) override {
        durableNames_ = names_;
        return {};
    }
    std::error_code remove(const std::string& path) override {
        return names_.erase(path) > 0 ? std::error_code() : std::make_error_code(std::errc::no_such_file_or_directory);
    }
    std::vector<std::string> list(const std::string&) override {
        std::vector<std::string> out;
        for (const auto& [path, id] : names_) out.push_back(path.substr(path.rfind('/') + 1));
        return out;
    }

private:
    struct Inode {
        std::string bytes;
        std::string durableBytes;
    };
    std::map<int, Inode> inodes_;
    std::map<std::string, int> names_;
    std::map<std::string, int> durableNames_;
    int nextId_ = 1;
};

// A file that exists but cannot be read (as a store without read permission, even for root).
class UnreadableFiles : public ScriptedFiles {
public:
    UnreadableFiles(std::shared_ptr<StoreFiles> inner, std::string unreadable)
        : ScriptedFiles(std::move(inner)), unreadable_(std::move(unreadable)) {}
    std::error_code read(const std::string& path, std::string& bytes, std::size_t most) override {
        if (path == unreadable_) return std::make_error_code(std::errc::permission_denied);
        return ScriptedFiles::read(path, bytes, most);
    }

private:
    std::string unreadable_;
};

}  // namespace engine::testing
