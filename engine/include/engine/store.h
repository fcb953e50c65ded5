#pragma once
// The persistent key-value store. Writes change values at once; flush() makes them durable
// (temporary file, fsync, rename over the old file, fsync the folder). A damaged file never stops the
// game: the lines that parse are kept, the original is copied aside, and one diagnostic says so.
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/store_files.h"

namespace engine {

class Trace;

class KeyValueStore {
public:
    using Value = std::variant<int, float>;
    // Loads `folder`/`fileName` if present (creating the folder on the first flush). Without a file
    // name (empty) the values live in memory only: one diagnostic says so, and flush() fails.
    // `files` null: the real file system.
    KeyValueStore(std::string folder, std::string fileName, Trace& trace, std::shared_ptr<StoreFiles> files = nullptr);

    int getInt(const std::string& key, int defaultValue) const;
    float getFloat(const std::string& key, float defaultValue) const;
    // False, with one diagnostic and the key's value unchanged, for a key the file cannot hold and
    // for a float that is not finite (NaN or infinity).
    bool setInt(const std::string& key, int value);
    bool setFloat(const std::string& key, float value);
    // False when the values could not be made durable (the old file is then left intact), and always
    // when the file could not be read at the start (it is not written over in this run).
    bool flush();

    const std::map<std::string, Value>& values() const { return values_; }
    const std::string& folder() const { return folder_; }
    const std::string& fileName() const { return fileName_; }

private:
    void load();
    void setAsideTooLarge(const std::string& file);
    bool set(const std::string& key, Value value);
    bool writeWithinLimit(const std::string& bytes, std::string& why);
    std::string path() const;
    std::string folder_;
    std::string fileName_;
    Trace& trace_;
    std::shared_ptr<StoreFiles> files_;
    std::map<std::string, Value> values_;
    bool leaveFileAlone_ = false;
};

}  // namespace engine
