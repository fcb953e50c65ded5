#pragma once
// A fresh folder under $TMPDIR for one test (or one harness's data), removed with everything in it
// afterwards. path() is empty when no folder could be made.
#include <string>

namespace engine::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // False when the file cannot be written.
    bool write(const std::string& name, const std::string& bytes) const;
    // The file's bytes; empty when it does not exist.
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace engine::testing
