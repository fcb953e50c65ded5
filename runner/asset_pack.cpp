#include "runner/asset_pack.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>
#include <vector>

namespace veldmoor::runner {

namespace {

namespace fs = std::filesystem;

constexpr const char* kManifest = "manifest.tsv";
constexpr std::string_view kManifestHeader = "file\tkind\twidth\theight";
constexpr int kLargestPicture = 16384;

// The folder of the running program, from the kernel (symbolic links resolved); empty if unknown.
fs::path programFolder() {
    std::array<char, 4096> buffer{};
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    return fs::path(std::string(buffer.data(), static_cast<std::size_t>(n))).parent_path();
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

bool isPictureSide(std::string_view text) {
    if (text.empty() || text.size() > 5 || text[0] == '0') return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= kLargestPicture;
}

// Why a manifest line is wrong; empty when it is right.
std::string checkLine(const std::string& folder, std::string_view line, std::set<std::string, std::less<>>& seen) {
    const std::vector<std::string_view> f = fields(line);
    if (f.size() != 4) return "expected 4 tab-separated fields";
    const std::string_view name = f[0], kind = f[1];
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
        return "not a file name";
    if (!seen.emplace(name).second) return "listed twice";
    if (kind == "picture") {
        if (!isPictureSide(f[2]) || !isPictureSide(f[3])) return "a picture needs its width and height";
    } else if (kind == "particles" || kind == "sound" || kind == "font") {
        if (!f[2].empty() || !f[3].empty()) return "only pictures have a size";
    } else {
        return "unknown kind";
    }
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(folder) / std::string(name), ec)) return "the file is missing";
    return {};
}

// At most this much of a bad line is quoted, with control bytes shown as '?'.
std::string quotedLine(std::string_view line) {
    constexpr std::size_t kMost = 60;
    std::string out;
    for (char c : line.substr(0, kMost)) out += (static_cast<unsigned char>(c) < 0x20 && c != '\t') ? '?' : c;
    for (char& c : out)
        if (c == '\t') c = ' ';
    if (line.size() > kMost) out += "...";
    return out;
}

}  // namespace

std::string findAssetPack(const std::string& fromOption, std::string& error) {
    const auto given = [&error](const std::string& folder, const char* how) -> std::string {
        if (isFolder(folder)) return folder;
        error = "no asset pack: " + std::string(how) + " names " + folder + ", which is not a folder";
        return {};
    };
    if (!fromOption.empty()) return given(fromOption, "--assets");
    if (const char* env = std::getenv("VELDMOOR_ASSETS"); env != nullptr && env[0] != '\0')
        return given(env, "VELDMOOR_ASSETS");

    std::string looked;
    if (const fs::path bin = programFolder(); !bin.empty()) {
        const fs::path beside = (bin / VELDMOOR_PACK_FROM_PROGRAM).lexically_normal();
        if (isFolder(beside)) return beside.string();
        looked = beside.string();
    }
    std::string built = VELDMOOR_BUILD_TREE_ASSETS;
    if (!built.empty() && isFolder(built)) return built;
    error = "no asset pack found";
    if (!looked.empty()) error += " in " + looked;
    error += ": give --assets DIR or set VELDMOOR_ASSETS";
    return {};
}

std::string checkAssetPack(const std::string& folder) {
    const std::string manifest = (fs::path(folder) / kManifest).string();
    const std::string damaged = "the asset pack in " + folder + " is damaged: " + kManifest;
    std::ifstream in(manifest, std::ios::binary);
    if (!in) return "the asset pack in " + folder + " has no " + kManifest + " (not an asset pack, or not whole)";
    std::string line;
    if (!std::getline(in, line) || line != kManifestHeader) return damaged + " has no header line";
    std::set<std::string, std::less<>> seen;
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (const std::string why = checkLine(folder, line, seen); !why.empty())
            // Once, on the way out with the error: clearer as one expression than appended piece by piece.
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
            return damaged + " line " + std::to_string(number) + " (" + quotedLine(line) + "): " + why;
    }
    if (in.bad()) return damaged + " cannot be read";
    if (seen.empty()) return damaged + " lists no files";
    return {};
}

}  // namespace veldmoor::runner
