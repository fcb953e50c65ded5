#pragma once
// The pack as a list of independent jobs; each writes one or more files and reports them for the
// manifest. Jobs share nothing, so they can run on several threads in any order.
#include <functional>
#include <string>
#include <vector>
#include "paint.h"

namespace assetgen {

struct PackFile {
    std::string name;
    std::string kind;  // picture, particles, sound, font
    int width = 0;     // pictures only
    int height = 0;
};

class PackWriter {
public:
    explicit PackWriter(std::string dir) : dir_(std::move(dir)) {}
    void picture(const Canvas& canvas, const std::string& name);
    void bytes(const std::string& name, const std::string& kind, const std::string& content);
    void fail(const std::string& why) { errors_.push_back(why); }

    const std::vector<PackFile>& files() const { return files_; }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
    std::vector<PackFile> files_;
    std::vector<std::string> errors_;
};

struct Job {
    std::string label;
    std::function<void(PackWriter&)> run;
};

// Each adds the jobs of one part of the pack.
void addLevelJobs(std::vector<Job>& jobs);     // backgrounds, thumbnails, objects, location cards
void addMenuJobs(std::vector<Job>& jobs);      // main menu, location and level select
void addPlayAreaJobs(std::vector<Job>& jobs);  // the play area's panel, buttons and notices
void addPopupJobs(std::vector<Job>& jobs);     // pause and result popups
void addParticleJobs(std::vector<Job>& jobs);
void addSoundJobs(std::vector<Job>& jobs);
void addFontJobs(std::vector<Job>& jobs);
void addProgramIconJobs(std::vector<Job>& jobs);  // the window's and the desktop's icon

// "%d" formatting of file names.
std::string formatName(const char* pattern, int a, int b = 0, int c = 0);

}  // namespace assetgen
