// Runs `veldmoor --headless --script FILE` on scripts, and on options, that must be refused, and checks
// each run: exit status 2, nothing run (no output), and one short printable message on standard error
// ("line N: why" for a script). The scripts are made here, since some hold bytes no text file in the
// tree should (NUL, a 1 MB line).
//
// Usage: refused_input_check VELDMOOR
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

namespace fs = std::filesystem;

namespace {

// One bad input and the refusal it must get. The last two members default to empty, so a row that
// only needs a script stops after `why`, while a row about an option pairs its arguments with a
// script.
struct Case {
    const char* name;
    std::string script;
    std::string why;  // how the message starts
    std::vector<std::string> options = {};
    std::string scriptPath = {};  // read in place of a file holding `script`
};

// Rows about options carry the script "frames 1", which the "wait past the run limit" row also
// uses as a good first line, so the option is the thing to refuse. A NUL is joined on as a
// separate char because a string built from a plain literal would end at it; the expected text
// then spells it as a backslash, x00.
std::vector<Case> cases() {
    // Long enough to break the 64-character limit on a number, yet short enough for the
    // 4096-character limit on a line: "wait " plus 4000 digits is 4005. A longer value would bring
    // the line-length message instead. The messages quote just the first 80 characters, followed
    // by "...".
    const std::string huge(4000, '7');
    return {
        {"frames for a year", "frames 2147483647\n", "line 1: '2147483647' is out of range"},
        {"wait past the run limit", "frames 1\nwait 21601\n", "line 2: '21601' is out of range"},
        {"tap beyond a float", "tap 1e39 300\n", "line 1: '1e39' is out of range"},
        {"tap below the smallest normal double", "tap 1e-310 0\n", "line 1: '1e-310' is too near to zero"},
        {"wait that rounds to nothing", "wait 1e-400\n", "line 1: '1e-400' is too near to zero"},
        {"tap nan", "tap nan 300\n", "line 1: 'nan' is not a number"},
        {"a locale's decimal comma", "tap 1,5 300\n", "line 1: '1,5' is not a number"},
        {"a 4 kB number", "wait " + huge + "\n",
         "line 1: '" + std::string(80, '7') + "...' is longer than 64 characters"},
        {"a 4 kB command", huge + "\n", "line 1: unknown command '" + std::string(80, '7') + "...'"},
        {"a 1 MB line", std::string(1 << 20, '7') + "\n", "line 1: the line is longer than 4096 characters"},
        {"a 5 MB script", std::string(5 << 20, '\n'), "veldmoor: cannot read the script"},
        {"an endless script", "", "veldmoor: cannot read the script /dev/zero: not a regular file", {}, "/dev/zero"},
        {"a folder as the script", "", "veldmoor: cannot read the script /: not a regular file", {}, "/"},
        {"a NUL byte", std::string("tap 1") + '\0' + "2 3\n", "line 1: '1\\x002' is not a number"},
        {"a NUL byte in a file name", std::string("screenshot a") + '\0' + "b.png\n",
         "line 1: the file name 'a\\x00b.png'"},
        {"control bytes", "dump \x1b[2J\n", "line 1: usage: dump"},
        {"ratio beyond a float", "host scaleUpView 1e39\n", "line 1: unknown host callback or argument"},
        {"host argument not a number", "host scaleUpView 0.5.5\n", "line 1: unknown host callback or argument"},
        {"day as an exponent", "frames 1\n", "veldmoor: bad value '1e2' for --today", {"--today", "1e2"}},
        {"day after a space", "frames 1\n", "veldmoor: bad value ' 5' for --today", {"--today", " 5"}},
        {"day past the year", "frames 1\n", "veldmoor: bad value '366' for --today", {"--today", "366"}},
        {"window with a third size", "frames 1\n", "veldmoor: bad value '1024x768x1'", {"--window", "1024x768x1"}},
        {"window of no width", "frames 1\n", "veldmoor: bad value '0x768'", {"--window", "0x768"}},
        {"window too wide", "frames 1\n", "veldmoor: bad value '99999x768'", {"--window", "99999x768"}},
        {"negative seed", "frames 1\n", "veldmoor: bad value '-1' for --seed", {"--seed", "-1"}},
        {"seed beyond 64 bits",
         "frames 1\n",
         "veldmoor: bad value '18446744073709551616'",
         {"--seed", "18446744073709551616"}},
        {"a 100 kB value",
         "frames 1\n",
         "veldmoor: bad value '" + std::string(80, '7') + "...' for --today",
         {"--today", std::string(100000, '7')}},
        {"an unknown host method",
         "frames 1\n",
         "veldmoor: bad value 'frobnicate' for --host",
         {"--host", "frobnicate"}},
        {"all and none at once", "frames 1\n", "veldmoor: bad value 'all,none' for --host", {"--host=all,none"}},
        {"a method beside none", "frames 1\n", "veldmoor: bad value 'OnShowAd,none'", {"--host", "OnShowAd,none"}},
        {"a value for --headless", "frames 1\n", "veldmoor: --headless takes no value", {"--headless=yes"}},
        {"control bytes in an option", "frames 1\n", "veldmoor: unknown option '--\\x1b[2J'", {"--\x1b[2J=1"}},
    };
}

fs::path makeTempFolder() {
    // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a modifiable
    // string. On failure the empty path tells main to stop.
    std::string pattern = (fs::temp_directory_path() / "veldmoor-refused-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// A file that cannot be opened reads as an empty string. For standard error that still fails the
// case, since no message line is found.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program's own start-up line on standard error is not part of the refusal.
std::vector<std::string> messageLines(const std::string& err) {
    // Blank lines are kept and count as message lines, so a refusal followed by an empty line
    // fails the one-line rule.
    std::vector<std::string> lines;
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line))
        if (line.find("nativeEntryPoint") == std::string::npos) lines.push_back(line);
    return lines;
}

bool printable(const std::string& line) {
    for (const char c : line) {
        // Where char is signed, bytes from 0x80 up are negative; the cast makes the range test see
        // 128 to 255. Only 0x20 to 0x7e pass, so tabs and carriage returns fail too.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f) return false;
    }
    return true;
}

}  // namespace

// Exits with 0 when each case was refused as expected, 1 when some case was not, and 2 when the
// check itself could not start.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: refused_input_check VELDMOOR\n";
        return 2;
    }
    const fs::path temp = makeTempFolder();
    if (temp.empty()) return 2;
    int failed = 0;
    for (const Case& c : cases()) {
        const fs::path script = c.scriptPath.empty() ? temp / "refused.script" : fs::path(c.scriptPath);
        // The unnamed stream closes at the end of this statement, so the script is fully written
        // before the program reads it. Opening it truncates what the previous case left, and
        // binary mode keeps the bytes as given. Cases with their own path skip this, as /dev/zero
        // and / are not to be written.
        if (c.scriptPath.empty()) std::ofstream(script, std::ios::binary) << c.script;
        std::vector<std::string> command{argv[1],         "--headless", "--script",
                                         script.string(), "--data",     (temp / "data").string()};
        // The case's options go last, after the fixed arguments, each as its own argument:
        // {"--today", " 5"} keeps its leading space.
        command.insert(command.end(), c.options.begin(), c.options.end());
        const int status = scenario::runProgram(command, temp / "out", temp / "err");
        const std::string out = readAll(temp / "out");
        const std::vector<std::string> lines = messageLines(readAll(temp / "err"));
        std::string problem;
        // Only the first mismatch is reported. The order matters: lines[0] is read only once there
        // is known to be exactly one line. The last test asks for `why` at position 0, so a
        // message may go on after it but not have anything before it.
        if (status != 2)
            problem = "exit status " + std::to_string(status) + ", expected 2";
        else if (!out.empty())
            problem = "it printed on standard output";
        else if (lines.size() != 1)
            problem = std::to_string(lines.size()) + " message lines, expected 1";
        else if (lines[0].size() > 200 || !printable(lines[0]))
            problem = "the message is long or not printable";
        else if (lines[0].rfind(c.why, 0) != 0)
            problem = "the message does not start with: " + c.why;
        if (problem.empty()) continue;
        ++failed;
        std::cout << c.name << ": " << problem << "\n";
        // Cut to 200 characters so that a program echoing a huge input does not flood the log.
        for (const std::string& line : lines) std::cout << "  stderr: " << line.substr(0, 200) << "\n";
    }
    // With an error code passed in, a failed clean-up does not throw and leaves the result of the
    // check unchanged.
    std::error_code ignored;
    fs::remove_all(temp, ignored);
    std::cout << (failed == 0 ? "every bad input refused\n" : "some bad input was not refused right\n");
    return failed == 0 ? 0 : 1;
}
