// Feeds arbitrary bytes to the command-line parser as arguments (split at NUL bytes): it must either
// accept them, with every value in its range, or refuse them with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "runner/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"veldmoor"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());

    veldmoor::runner::Options options;
    std::string error;
    if (veldmoor::runner::parseOptions(static_cast<int>(argv.size()), argv.data(), options, &error)) {
        fuzzing::require(options.windowWidth >= 1 && options.windowHeight >= 1, "a window size below 1 was accepted");
        fuzzing::require(!options.today || (*options.today >= 0 && *options.today <= 365),
                         "a day out of range was accepted");
    } else {
        fuzzing::require(!error.empty(), "a refused command line has no reason");
    }
    return 0;
}
