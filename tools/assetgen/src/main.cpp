// assetgen DIR: writes the game's asset pack into DIR and, last of all, its manifest.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include "pack.h"

using namespace assetgen;

namespace {

// A job's position here is its index in main, where jobs[i] pairs with results[i], so this order
// also decides the order of the error messages. The manifest does not depend on it, being sorted
// by name.
std::vector<Job> allJobs() {
    std::vector<Job> jobs;
    addLevelJobs(jobs);
    addMenuJobs(jobs);
    addPlayAreaJobs(jobs);
    addPopupJobs(jobs);
    addParticleJobs(jobs);
    addSoundJobs(jobs);
    addFontJobs(jobs);
    addProgramIconJobs(jobs);
    return jobs;
}

// Font lookups initialise fontconfig, which is best done once before the threads start.
void warmUpText() {
    Canvas canvas(8, 8);
    centredText(canvas.cr(), "Aa", 4, 4, 6, Font::Regular, {});
    // Both weights are drawn because each one is a separate font lookup.
    centredText(canvas.cr(), "Aa", 4, 4, 6, Font::Bold, {});
}

bool writeManifest(const std::string& dir, std::vector<PackFile> files) {
    std::sort(files.begin(), files.end(), [](const PackFile& a, const PackFile& b) { return a.name < b.name; });
    const std::string tmp = dir + "/manifest.tsv.tmp";
    {
        // The inner block closes the stream before the rename, so the file is complete when it
        // takes its final name.
        std::ofstream out(tmp, std::ios::trunc);
        out << "file\tkind\twidth\theight\n";
        for (const PackFile& f : files) {
            out << f.name << '\t' << f.kind << '\t';
            // Each row keeps four columns: a file that is no picture gets empty width and height
            // fields instead of zeros.
            if (f.kind == "picture")
                out << f.width << '\t' << f.height;
            else
                out << '\t';
            out << '\n';
        }
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, dir + "/manifest.tsv", ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::remove(dir + "/manifest.tsv", ec);  // no manifest until the pack is whole
    // This test decides, not ec: ec is overwritten by the removal, and a directory that already
    // existed is fine.
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", dir.c_str());
        return 1;
    }

    warmUpText();
    const std::vector<Job> jobs = allJobs();
    // One writer per job, all made before the threads start: a thread touches only results[i] of
    // the index it drew, so no lock is needed and the vector never moves.
    std::vector<PackWriter> results(jobs.size(), PackWriter(dir));
    std::atomic<std::size_t> nextJob{0};
    auto worker = [&] {
        // The atomic increment hands out each index once. With 3 jobs, a thread that draws 3 or
        // more stops.
        for (std::size_t i = nextJob++; i < jobs.size(); i = nextJob++) jobs[i].run(results[i]);
    };
    // hardware_concurrency may return 0, which becomes 1. The main thread works too, so a count of
    // 4 starts 3 more.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();

    releaseFontCaches();

    std::vector<PackFile> files;
    int errors = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        for (const std::string& why : results[i].errors()) {
            std::fprintf(stderr, "assetgen: %s: %s\n", jobs[i].label.c_str(), why.c_str());
            ++errors;
        }
        files.insert(files.end(), results[i].files().begin(), results[i].files().end());
    }
    // Files already written stay, but without a manifest the pack does not count as whole.
    if (errors > 0) return 1;
    if (!writeManifest(dir, files)) {
        std::fprintf(stderr, "assetgen: cannot write %s/manifest.tsv\n", dir.c_str());
        return 1;
    }
    std::printf("assetgen: %zu files in %s\n", files.size() + 1, dir.c_str());
    return 0;
}
