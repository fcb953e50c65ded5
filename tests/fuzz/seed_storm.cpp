// Runs a fuzz entry where no fuzzer engine is at hand (any compiler, any sanitizer): each seed file
// as it is, then seeded mutations of it (bytes flipped, tokens of the formats we read put in, pieces
// cut out, the end cut off). An input that runs past 20 s fails the run, naming it.
// Usage: seed_storm [--mutations N] FILE...
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/random.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Small helpers over the engine's seeded generator, whose output depends on the seed alone.
class StormRandom {
public:
    explicit StormRandom(std::uint64_t seed) : random_(seed) {}
    int below(int n) { return static_cast<int>(random_.next() % static_cast<std::uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

private:
    engine::Random random_;
};

// Pieces of the store, property-list, script and PNG formats, and numbers at the edges.
constexpr const char* kTokens[] = {"=",
                                   "\n",
                                   "\r\n",
                                   "f:",
                                   "#",
                                   " ",
                                   "-",
                                   "0",
                                   "9",
                                   "e",
                                   "nan",
                                   "inf",
                                   "2147483648",
                                   "totalHint",
                                   "f:1e39",
                                   "\x00",
                                   "\xff",
                                   "99999999999999999999",
                                   "<key>",
                                   "</key>",
                                   "<real>",
                                   "</real>",
                                   "<string>",
                                   "<dict>",
                                   "</dict>",
                                   "maxParticles",
                                   "textureImageData",
                                   "tap ",
                                   "wait ",
                                   "host ",
                                   "IHDR",
                                   "IEND",
                                   "\x89PNG\r\n\x1a\n"};

std::string mutated(std::string bytes, StormRandom& random) {
    const int edits = random.between(1, 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = bytes.empty()
                                   ? 0
                                   : static_cast<std::size_t>(random.below(static_cast<int>(bytes.size()) + 1));
        switch (random.below(4)) {
            case 0:  // flip a byte
                if (at < bytes.size()) bytes[at] = static_cast<char>(random.below(256));
                break;
            case 1: {  // put a token in
                const char* token = kTokens[random.below(static_cast<int>(std::size(kTokens)))];
                bytes.insert(at, token, std::max<std::size_t>(1, std::strlen(token)));
                break;
            }
            case 2:  // cut a piece out
                bytes.erase(at, static_cast<std::size_t>(random.between(1, 16)));
                break;
            default:  // cut the end off
                bytes.resize(at);
                break;
        }
    }
    return bytes;
}

// Which input runs, for the message when one hangs.
const char* gFile = "";
int gMutation = -1;
constexpr unsigned kSecondsPerInput = 20;

void onHang(int) {
    char line[512];
    const int n = std::snprintf(line, sizeof line, "seed_storm: %s, mutation %d: no result after %u s\n", gFile,
                                gMutation, kSecondsPerInput);
    if (n > 0) (void)!::write(2, line, static_cast<std::size_t>(std::min(n, static_cast<int>(sizeof line) - 1)));
    std::_Exit(1);
}

void feed(const std::string& bytes) {
    ::alarm(kSecondsPerInput);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ::alarm(0);
}

}  // namespace

int main(int argc, char** argv) {
    int mutations = 100;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--mutations") == 0 && i + 1 < argc) {
            mutations = std::atoi(argv[++i]);
        } else {
            files.emplace_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: seed_storm [--mutations N] FILE...\n");
        return 2;
    }
    std::signal(SIGALRM, onHang);
    std::uint64_t seed = 1;
    for (const std::string& file : files) {
        gFile = file.c_str();
        gMutation = -1;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 2;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        feed(bytes);
        // Each file's mutations have a seed of their own, so one that fails replays alone.
        StormRandom random(seed++);
        for (gMutation = 0; gMutation < mutations; ++gMutation) feed(mutated(bytes, random));
    }
    // On stderr: an entry may send its program's standard output nowhere.
    std::fprintf(stderr, "seed_storm: %zu files, %d mutations each\n", files.size(), mutations);
    return 0;
}
