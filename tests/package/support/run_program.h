#pragma once
// Running the built (or an installed) program as a player or a packager would, and reading what
// it said and the pictures it wrote.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace package_test {

struct Run {
    int exitCode = -1;  // -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

// Variables to set (a value) or remove (nullopt) for the run; the rest of the environment stays.
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Runs `argv` (argv[0] a path) in `folder` and waits for it to end.
Run run(const std::vector<std::string>& argv, const std::string& folder, const Environment& env = {});

// The lines of `text` (no empty last line).
std::vector<std::string> lines(const std::string& text);

// A PNG file's width and height from its header; nullopt when it is not a PNG.
std::optional<std::pair<int, int>> pngSize(const std::string& file);

// The paths of the build under test.
std::string program();  // the veldmoor program of this build
std::string buildFolder();
std::string sourceFolder();

}  // namespace package_test
