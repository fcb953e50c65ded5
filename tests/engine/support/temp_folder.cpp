/*
 * Makes a uniquely named directory, reads and writes whole files in it as raw bytes, and deletes
 * the tree on destruction; setup and write failures are reported as non-fatal gtest failures.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace engine::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veldmoor-test-XXXXXX").string();
    // mkdtemp overwrites the trailing X's in place, so it needs a writable buffer; on failure
    // path_ stays empty, which the destructor checks.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder";
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Passing ec keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write " << file(name);
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

}  // namespace engine::test
