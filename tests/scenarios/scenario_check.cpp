// Runs one scenario: `veldmoor --headless --script NAME.script --data <fresh folder>` plus the
// arguments in NAME.args (when present), then checks its output against NAME.expect.
//
// Follow-up runs: when NAME.then.script exists, it runs next on the SAME data folder (a later start of
// the program, seeing what the first run saved), with its own NAME.then.expect and NAME.then.args;
// then NAME.then2.script, NAME.then3.script and so on, as long as they exist. The scenario fails if
// any run fails.
//
// NAME.expect, one rule a line (empty lines and lines starting with '#' are skipped):
//   TEXT    an output line equal to TEXT must come after the line that matched the rule before;
//   ~TEXT   an output line containing TEXT must come after the line that matched the rule before;
//   !TEXT   no line of the output (standard output or error) may contain TEXT.
// Ordered rules look at standard output; the program must exit with status 0.
//
// Usage: scenario_check VELDMOOR NAME.script NAME.expect
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

#include "engine/testing/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> readLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The words of NAME.args; '#' starts a comment.
std::vector<std::string> readArgs(const fs::path& file) {
    std::vector<std::string> args;
    for (const std::string& line : readLines(file)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word) args.push_back(word);
    }
    return args;
}

// Checks the rules; prints one line for each broken rule and returns how many broke.
int check(const std::vector<std::string>& rules, const std::vector<std::string>& out,
          const std::vector<std::string>& err) {
    int broken = 0;
    std::size_t next = 0;  // the first output line an ordered rule may match
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const std::string& rule = rules[r];
        if (rule.empty() || rule[0] == '#') continue;
        const std::string where = "expect line " + std::to_string(r + 1) + ": ";
        if (rule[0] == '!') {
            const std::string text = rule.substr(1);
            for (const auto* lines : {&out, &err}) {
                for (const std::string& line : *lines) {
                    if (line.find(text) != std::string::npos) {
                        std::cout << where << "must not appear, but did: " << line << "\n";
                        ++broken;
                    }
                }
            }
            continue;
        }
        const bool substring = rule[0] == '~';
        const std::string text = substring ? rule.substr(1) : rule;
        std::size_t i = next;
        while (i < out.size() && !(substring ? out[i].find(text) != std::string::npos : out[i] == text)) ++i;
        if (i == out.size()) {
            std::cout << where << "not found after output line " << next << ": " << rule << "\n";
            ++broken;
            continue;  // later rules still look from the last match
        }
        next = i + 1;
    }
    return broken;
}

void show(const char* title, const std::vector<std::string>& lines) {
    std::cout << "---- " << title << " (" << lines.size() << " lines) ----\n";
    for (const std::string& line : lines) std::cout << line << "\n";
}

// One run of the program on the data folder, checked against its expect file; the number of broken
// rules (the exit status counts as one), with the whole output shown when any broke.
int runAndCheck(const fs::path& program, const fs::path& script, const fs::path& expect, const fs::path& data,
                const fs::path& temp) {
    std::vector<std::string> command{program.string(), "--headless", "--script",
                                     script.string(),  "--data",     data.string()};
    fs::path argsFile = script;
    argsFile.replace_extension(".args");
    if (fs::exists(argsFile))
        for (const std::string& a : readArgs(argsFile)) command.push_back(a);

    const int status = scenario::runProgram(command, temp / "stdout", temp / "stderr");
    const std::vector<std::string> out = readLines(temp / "stdout");
    const std::vector<std::string> err = readLines(temp / "stderr");

    int broken = check(readLines(expect), out, err);
    if (status != 0) {
        std::cout << "exit status " << status << ", expected 0\n";
        ++broken;
    }
    if (broken == 0) {
        std::cout << "scenario " << script.stem().string() << ": passed\n";
        return 0;
    }
    std::cout << "command:";
    for (const std::string& a : command) std::cout << " " << a;
    std::cout << "\n";
    show("standard output", out);
    show("standard error", err);
    std::cout << "scenario " << script.stem().string() << ": " << broken << " rule(s) broken\n";
    return broken;
}

// NAME.then.script for n == 1, NAME.then<n>.script after it, beside NAME.script.
fs::path followUp(const fs::path& script, int n, const char* extension) {
    fs::path name = script.stem();
    name += n == 1 ? ".then" : ".then" + std::to_string(n);
    name += extension;
    return script.parent_path() / name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: scenario_check VELDMOOR NAME.script NAME.expect\n";
        return 2;
    }
    const fs::path program = argv[1];
    const fs::path script = argv[2];
    const fs::path expect = argv[3];
    if (!fs::exists(script) || !fs::exists(expect)) {
        std::cerr << "missing " << (fs::exists(script) ? expect : script) << "\n";
        return 2;
    }

    const engine::testing::TempFolder folder;  // removed with everything in it on return
    const fs::path temp = folder.path();
    if (temp.empty()) {
        std::cerr << "cannot make a temporary folder\n";
        return 2;
    }
    const fs::path data = temp / "data";
    fs::create_directories(data);

    int failed = runAndCheck(program, script, expect, data, temp) == 0 ? 0 : 1;
    for (int n = 1; fs::exists(followUp(script, n, ".script")); ++n) {
        const fs::path next = followUp(script, n, ".script");
        const fs::path nextExpect = followUp(script, n, ".expect");
        if (!fs::exists(nextExpect)) {
            std::cout << "missing " << nextExpect.string() << "\n";
            ++failed;
            break;
        }
        if (runAndCheck(program, next, nextExpect, data, temp) != 0) ++failed;
    }
    return failed == 0 ? 0 : 1;
}
