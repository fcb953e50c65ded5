#pragma once
// Runs the program under test as a separate process, its standard output and error in two files, so
// that a checker sees exactly the bytes a player's terminal would.
#include <filesystem>
#include <string>
#include <vector>

namespace scenario {

// Runs argv (argv[0] a path) and waits for it; its exit status, or -1 when it did not exit by itself.
int runProgram(const std::vector<std::string>& argv, const std::filesystem::path& out,
               const std::filesystem::path& err);

}  // namespace scenario
