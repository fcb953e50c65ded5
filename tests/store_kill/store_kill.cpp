// Kills a process that flushes the key-value store, again and again, and checks that nothing it was
// told had been saved is ever lost. Each round starts a child that loads the store (repairing it when
// the round damaged it first), then counts up and flushes in a loop, telling the parent each count
// that flush() reported saved. The parent kills it with SIGKILL at a random moment and loads the
// store: the count must be the last one reported or the one being written, the key written once in
// the first round must be there, the original of a damaged store must survive, in place or copied
// aside, and no more than the newest ten damaged copies may be left (the copies of every round stay,
// so a kill between a repair and its pruning is seen).
//
// Usage: store_kill [--kills N] [--seed S] [--folder DIR]   (exit 1 if anything was lost)
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStoreFile = "settings.store";
constexpr const char* kCount = "count";
constexpr const char* kMarker = "marker";
constexpr int kDamagedCopiesKept = 10;

// The child: load, then count up and flush for ever, reporting each count saved on `out`.
[[noreturn]] void flushForEver(const std::string& folder, int out) {
    engine::setDiagnosticSink([](const std::string&) {});
    engine::Trace trace;
    engine::KeyValueStore store(folder, kStoreFile, trace);
    int count = store.getInt(kCount, 0);
    store.setInt(kMarker, 1);
    for (;;) {
        store.setInt(kCount, ++count);
        store.setFloat("adScaleRatio", static_cast<float>(count) / 7.0f);
        if (!store.flush()) continue;
        const std::string line = std::to_string(count) + "\n";
        if (::write(out, line.data(), line.size()) < 0) std::_Exit(3);
    }
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool survives(const std::string& folder, const std::string& bytes) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kStoreFile, 0) != 0 || name.find(".tmp") != std::string::npos) continue;
        if (readAll(entry.path().string()) == bytes) return true;
    }
    return false;
}

int damagedCopies(const std::string& folder) {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        n += entry.path().filename().string().find(".damaged") != std::string::npos;
    return n;
}

// The last whole count the child reported; 0 when none.
int lastReported(int in) {
    std::string all;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(in, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<std::size_t>(n));
    const auto end = all.rfind('\n');
    if (end == std::string::npos) return 0;
    const auto start = all.rfind('\n', end - 1);
    return std::atoi(all.c_str() + (start == std::string::npos ? 0 : start + 1));
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 1000;
    std::uint64_t seed = 1;
    std::string folder;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--kills")
            kills = std::atoi(argv[i + 1]);
        else if (option == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (option == "--folder")
            folder = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: store_kill [--kills N] [--seed S] [--folder DIR]\n");
            return 2;
        }
    }
    bool ownFolder = false;
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "veldmoor-store-kill-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "store_kill: cannot make a folder: %s\n", std::strerror(errno));
            return 2;
        }
        folder = pattern;
        ownFolder = true;
    }
    const std::string file = folder + "/" + kStoreFile;
    engine::Random random(seed);
    int reported = 0;  // the highest count a flush reported saved
    int repairs = 0;   // rounds that started on a damaged store
    int lost = 0;
    long flushes = 0;

    for (int round = 0; round < kills; ++round) {
        // One round in four damages the store first: a torn line at its end, as a crash on a file
        // system without ordered writes may leave.
        std::string damaged;
        if (round > 0 && random.next() % 4 == 0) {
            std::ofstream(file, std::ios::app | std::ios::binary) << "torn=12";
            damaged = readAll(file);
            ++repairs;
        }
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return 2;
        const pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) {
            ::close(pipeEnds[0]);
            flushForEver(folder, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // From 0 to 20 ms: the start (and its repair) and a few flushes.
        const long micros = static_cast<long>(random.next() % 20000);
        const timespec pause{0, micros * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const int last = lastReported(pipeEnds[0]);
        ::close(pipeEnds[0]);
        if (last > 0) {
            flushes += last - reported;
            reported = last;
        }

        engine::setDiagnosticSink([](const std::string&) {});
        engine::Trace trace;
        const engine::KeyValueStore store(folder, kStoreFile, trace);
        engine::setDiagnosticSink(nullptr);
        const int count = store.getInt(kCount, 0);
        const bool countKept = count == reported || count == reported + 1;
        const bool markerKept = count == 0 || store.getInt(kMarker, 0) == 1;  // saved with every count
        const bool originalKept = damaged.empty() || survives(folder, damaged);
        // However the repairs before were cut short, a start leaves the newest ten copies at most.
        const int copies = damagedCopies(folder);
        if (!countKept || !markerKept || !originalKept || copies > kDamagedCopiesKept) {
            ++lost;
            std::fprintf(stderr, "store_kill: round %d: count %d after %d reported%s%s%s\n", round, count, reported,
                         markerKept ? "" : ", the marker is gone", originalKept ? "" : ", the damaged original is gone",
                         copies > kDamagedCopiesKept ? (", " + std::to_string(copies) + " damaged copies").c_str()
                                                     : "");
        }
        reported = count;  // the next child counts on from what this start found
    }
    std::printf("store kill: %d kills (%d while starting on a damaged store), %ld flushes reported saved, lost %d\n",
                kills, repairs, flushes, lost);
    if (ownFolder) {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    return lost == 0 ? 0 : 1;
}
