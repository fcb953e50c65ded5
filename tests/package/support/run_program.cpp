/*
 * Runs a program in a child process and hands back its exit code with what it wrote to standard
 * output and standard error. The child sends both streams to files in a temporary folder, which
 * the parent reads once the child has ended. Helpers split text into lines, read the size in a PNG
 * header and return paths fixed at build time.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/testing/temp_folder.h"

namespace package_test {

namespace {

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Run run(const std::vector<std::string>& argv, const std::string& folder, const Environment& env) {
    engine::testing::TempFolder captured;
    const std::string outFile = captured.file("out"), errFile = captured.file("err");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int none = open("/dev/null", O_RDONLY);
        // 127 marks a child that could not be set up or started.
        if (out < 0 || err < 0 || none < 0 || chdir(folder.c_str()) != 0) _exit(127);
        dup2(none, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (const auto& [name, value] : env) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        execv(args[0], args.data());
        _exit(127);
    }
    Run result;
    int status = 0;
    // exitCode keeps its -1 when the fork fails or a signal ends the child.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = readAll(outFile);
    result.err = readAll(errFile);
    return result;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::optional<std::pair<int, int>> pngSize(const std::string& file) {
    const std::string bytes = readAll(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    const auto word = [&bytes](std::size_t at) {
        int value = 0;
        // Most significant byte first: 0, 0, 4, 0 gives 4 * 256 = 1024. Without the cast, bytes
        // from 0x80 up could count as negative.
        for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return std::make_pair(word(16), word(20));
}

std::string program() { return VELDMOOR_PROGRAM; }
std::string buildFolder() { return VELDMOOR_BUILD_FOLDER; }
std::string sourceFolder() { return VELDMOOR_SOURCE_FOLDER; }

}  // namespace package_test
