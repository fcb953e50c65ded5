/*
 * Locates the asset pack's folder, and separately decides whether a folder's manifest is sound.
 * The search only tests that a folder exists; what is inside it is judged by the check. Both
 * public checks run the same line-by-line pass over the manifest text, one taking the text from
 * its caller, the other reading it from the folder and testing names on disk. Inside, a problem
 * travels as a message and an empty string means none; the first one found ends the check, and the
 * last step turns it into the bool and `why` that callers see. Names and kinds gathered from the
 * lines are then compared with the files the game needs.
 */
#include "runner/asset_pack.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include "engine/file_read.h"

namespace veldmoor::runner {

namespace {

namespace fs = std::filesystem;

constexpr const char* kManifest = "manifest.tsv";
constexpr std::string_view kManifestHeader = "file\tkind\twidth\theight";
constexpr int kLargestPicture = 16384;

#ifdef __EMSCRIPTEN__
// Under node the running program is its .js file (the kernel would name node itself): that file's
// path, written into `buffer`; its length in bytes (more than `size` when cut), 0 when unknown.
// The body is JavaScript, which the formatter would break.
// clang-format off
EM_JS(int, scriptFile, (char* buffer, int size), {
    if (typeof __filename !== 'string') return 0;
    stringToUTF8(__filename, buffer, size);
    return lengthBytesUTF8(__filename);
});
// clang-format on
#endif

// The folder of the running program (from the kernel, symbolic links resolved); empty if unknown.
fs::path programFolder() {
    std::array<char, 4096> buffer{};
#ifdef __EMSCRIPTEN__
    const int n = scriptFile(buffer.data(), static_cast<int>(buffer.size()));
    // The length leaves out the terminating zero, which needs a byte too: a path of 4096 bytes is
    // already cut in this buffer, so n equal to the size counts as unknown.
    if (n <= 0 || n >= static_cast<int>(buffer.size())) return {};
#else
    // readlink writes no terminating zero, so the path below is built from the returned count.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
#endif
    return fs::path(std::string(buffer.data(), static_cast<std::size_t>(n))).parent_path();
}

// The error_code form does not throw: a path that is missing or cannot be examined simply counts
// as no folder.
bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Splits at each tab and keeps empty fields, so "a.mp3", "sound" and two empty sizes still make
// four; an empty line makes one empty field. The views point into `line` and are valid only as
// long as its text.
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
    // Five characters at most keep the value within 99999, so the sum below cannot overflow.
    // Refusing a leading 0 rules out zero itself as well as "012".
    if (text.empty() || text.size() > 5 || text[0] == '0') return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= kLargestPicture;
}

// Checks nothing itself: call it only on text that isPictureSide accepted. "640" builds up as 6,
// 64, 640.
int pictureSide(std::string_view text) {
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// Why a manifest line is wrong; empty when it is right.
std::string checkLine(std::string_view line, const std::function<bool(const std::string&)>& isFile,
                      std::map<std::string, std::string, std::less<>>& seen, engine::PictureSizes* sizes) {
    const std::vector<std::string_view> f = fields(line);
    if (f.size() != 4) return "expected 4 tab-separated fields";
    const std::string_view name = f[0], kind = f[1];
    // The name is joined to the pack's folder later. Without a slash, and being neither dot name,
    // it can only mean an entry directly in that folder; an absolute path would replace the folder
    // in the join.
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
        return "not a file name";
    // Also records the kind, which the comparison with the needed files reads once all lines have
    // passed.
    if (!seen.emplace(name, kind).second) return "listed twice";
    if (kind == "picture") {
        if (!isPictureSide(f[2]) || !isPictureSide(f[3])) return "a picture needs its width and height";
        if (sizes) (*sizes)[std::string(name)] = {pictureSide(f[2]), pictureSide(f[3])};
    } else if (kind == "particles" || kind == "sound" || kind == "font") {
        if (!f[2].empty() || !f[3].empty()) return "only pictures have a size";
    } else {
        return "unknown kind";
    }
    // Comes last, so only a line that is otherwise right costs a look at the disk.
    if (!isFile(std::string(name))) return "the file is missing";
    return {};
}

// "a.png, b.mp3 and 3 more": the names of a list too long for one line cut short.
std::string someNames(const std::vector<std::string>& names) {
    constexpr std::size_t kMostNamed = 5;
    std::string out;
    // Seven names give the first five and " and 2 more"; exactly five give no tail.
    for (std::size_t i = 0; i < names.size() && i < kMostNamed; ++i) out += (i ? ", " : "") + names[i];
    if (names.size() > kMostNamed) out += " and " + std::to_string(names.size() - kMostNamed) + " more";
    return out;
}

// At most this much of a bad line is quoted, with control bytes shown as '?'.
std::string quotedLine(std::string_view line) {
    constexpr std::size_t kMost = 60;
    std::string out;
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would be
    // negative and turn into '?'. Tabs pass here and become spaces in the next loop.
    for (char c : line.substr(0, kMost)) out += (static_cast<unsigned char>(c) < 0x20 && c != '\t') ? '?' : c;
    for (char& c : out)
        if (c == '\t') c = ' ';
    if (line.size() > kMost) out += "...";
    return out;
}

}  // namespace

std::optional<std::string> findAssetPack(const std::string& fromOption, std::string* why) {
    // A folder named by the option or the variable is final: if it is wrong the search fails with
    // a message, rather than falling back to another pack unnoticed.
    const auto given = [why](const std::string& folder, const char* how) -> std::optional<std::string> {
        if (isFolder(folder)) return folder;
        if (why) *why = "no asset pack: " + std::string(how) + " names " + folder + ", which is not a folder";
        return std::nullopt;
    };
    if (!fromOption.empty()) return given(fromOption, "--assets");
    // A variable set to nothing counts as not set.
    if (const char* env = std::getenv("VELDMOOR_ASSETS"); env != nullptr && env[0] != '\0')
        return given(env, "VELDMOOR_ASSETS");

    std::string looked;
    if (const fs::path bin = programFolder(); !bin.empty()) {
        // Folds ".." by text alone, so that a program in /usr/bin gets /usr/share/veldmoor, a path
        // that reads well in the message.
        const fs::path beside = (bin / VELDMOOR_PACK_FROM_PROGRAM).lexically_normal();
        if (isFolder(beside)) return beside.string();
        looked = beside.string();
        const fs::path built = (bin / VELDMOOR_PACK_FROM_BUILT_PROGRAM).lexically_normal();
        if (isFolder(built)) return built.string();
    }
    if (why) {
        *why = "no asset pack found";
        if (!looked.empty()) *why += " in " + looked;
        *why += ": give --assets DIR or set VELDMOOR_ASSETS";
    }
    return std::nullopt;
}

namespace {

// What is wrong with the manifest (checkManifest's `why`), or nothing.
std::string manifestProblem(const std::string& folder, const std::string& text,
                            const std::function<bool(const std::string& name)>& isFile,
                            const std::vector<NeededFile>& needed, engine::PictureSizes* pictureSizes) {
    const std::string damaged = "the asset pack in " + folder + " is damaged: " + kManifest;
    std::string_view rest(text);
    // Takes the next line off `rest`. A newline at the end of the text starts no further line, but
    // an empty line in between is returned and then refused for its field count.
    const auto nextLine = [&rest](std::string_view& line) {
        if (rest.empty()) return false;
        const std::size_t nl = rest.find('\n');
        line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        return true;
    };
    std::string_view line;
    // An empty text fails here too. The match is exact, so a carriage return before the newline is
    // enough to fail it.
    if (!nextLine(line) || line != kManifestHeader) return damaged + " has no header line";
    std::map<std::string, std::string, std::less<>> seen;  // name -> kind
    // Filled locally and handed over only at the end, so the caller's sizes stay untouched when
    // anything is wrong.
    engine::PictureSizes sizes;
    int number = 1;
    while (nextLine(line)) {
        ++number;
        if (const std::string why = checkLine(line, isFile, seen, &sizes); !why.empty())
            // Once, on the way out with the error: clearer as one expression than appended piece by piece.
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
            return damaged + " line " + std::to_string(number) + " (" + quotedLine(line) + "): " + why;
    }
    if (seen.empty()) return damaged + " lists no files";
    std::vector<std::string> missing;
    for (const NeededFile& file : needed) {
        const auto listed = seen.find(file.name);
        // A file listed under another kind is reported as lacking, just like one not listed. Its
        // presence needs no test here, as every listed name has already passed isFile.
        if (listed == seen.end() || listed->second != file.kind) missing.push_back(file.name);
    }
    if (!missing.empty())
        return "the asset pack in " + folder + " lacks " + std::to_string(missing.size()) +
               (missing.size() == 1 ? " file" : " files") + " the game needs: " + someNames(missing);
    if (pictureSizes) *pictureSizes = std::move(sizes);
    return {};
}

// What is wrong with the pack (checkAssetPack's `why`), or nothing.
std::string packProblem(const std::string& folder, const std::vector<NeededFile>& needed,
                        engine::PictureSizes* pictureSizes) {
    constexpr std::size_t kLargestManifest = 1 << 20;  // a line of some 40 bytes for each of a few hundred files
    const std::string manifest = (fs::path(folder) / kManifest).string();
    std::string text;
    // A manifest that is not there gets its own message, since the folder may be no pack at all;
    // other read errors are reported as damage.
    if (const std::error_code error = engine::readWholeFile(manifest, {kLargestManifest}, text)) {
        if (error == std::errc::no_such_file_or_directory)
            return "the asset pack in " + folder + " has no " + kManifest + " (not an asset pack, or not whole)";
        return "the asset pack in " + folder + " is damaged: " + kManifest + " cannot be read (" +
               engine::describeReadError(error, kLargestManifest) + ")";
    }
    const auto isFile = [&folder](const std::string& name) {
        std::error_code ec;
        // Follows symbolic links, so a link to a regular file passes; an error counts as a missing
        // file.
        return fs::is_regular_file(fs::path(folder) / name, ec);
    };
    return manifestProblem(folder, text, isFile, needed, pictureSizes);
}

// Leaves `why` as it was when there is no problem, and accepts a null `why`.
bool noProblem(std::string problem, std::string* why) {
    if (problem.empty()) return true;
    if (why) *why = std::move(problem);
    return false;
}

}  // namespace

bool checkManifest(const std::string& folder, const std::string& text,
                   const std::function<bool(const std::string& name)>& isFile, const std::vector<NeededFile>& needed,
                   engine::PictureSizes* pictureSizes, std::string* why) {
    return noProblem(manifestProblem(folder, text, isFile, needed, pictureSizes), why);
}

bool checkAssetPack(const std::string& folder, const std::vector<NeededFile>& needed,
                    engine::PictureSizes* pictureSizes, std::string* why) {
    return noProblem(packProblem(folder, needed, pictureSizes), why);
}

}  // namespace veldmoor::runner
