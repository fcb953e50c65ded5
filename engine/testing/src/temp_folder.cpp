/*
 * Gives a test a directory of its own on disk for as long as the object lives. The constructor
 * creates it, the file methods work on names resolved by file(), and the destructor deletes the
 * whole tree.
 */
#include "engine/testing/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine::testing {

TempFolder::TempFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    // mkdtemp overwrites the six X's in place, so it needs a writable string. When it fails, path_
    // stays empty and the destructor deletes nothing.
    std::string pattern = (base / "veldmoor-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

bool TempFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

}  // namespace engine::testing
