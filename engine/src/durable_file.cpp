/*
 * Replaces a file's contents so that a crash leaves either the old bytes or the new ones. The
 * bytes go to a uniquely named temporary beside the target, which is synced and renamed over it,
 * and then the folder is synced; these calls go through the given StoreFiles. A plain path is
 * split into folder and name and takes the same route, while devices and pipes are written
 * directly. Temporaries left by an interrupted run are recognised by their name and removed
 * separately.
 */
#include "engine/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <random>

namespace engine {
namespace {

constexpr const char* kTemporaryMark = ".tmp";
constexpr int kNameTries = 16;

std::string folderOf(const std::string& folder) { return folder.empty() ? "." : folder; }

std::string reasonSuffix(std::error_code error) { return error ? " (" + error.message() + ")" : std::string(); }

// Eight letters that another process cannot guess in advance, as mkstemp's are.
std::string uniqueSuffix() {
    static thread_local std::mt19937 generator{std::random_device{}()};
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Both bounds are inclusive: the array holds 36 characters and a terminator, so 37 - 2 = 35 is
    // the last usable index.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
    std::string out = "-";
    for (int i = 0; i < 8; ++i) out += kLetters[pick(generator)];
    return out;
}

}  // namespace

std::string pathIn(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// `why` is set only on failure. False does not always mean the old contents remain: after a failed
// folder sync the new file is already in place.
bool writeFileDurably(StoreFiles& files, const std::string& folder, const std::string& fileName,
                      const std::string& bytes, std::string& why) {
    if (const std::error_code error = files.makeFolder(folderOf(folder))) {
        why = "cannot create the folder (" + error.message() + ")";
        return false;
    }
    const std::string file = pathIn(folder, fileName);
    std::string temp;
    std::error_code written;
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        temp = file + kTemporaryMark + uniqueSuffix();
        written = files.write(temp, bytes);
        // Only a name collision earns another try. If all 16 collide, `written` keeps file_exists
        // and the first step below reports it.
        if (written != std::errc::file_exists) break;
    }
    struct Step {
        const char* what;
        std::function<std::error_code()> run;
    };
    // The order matters: renaming before the sync could let a crash leave the final name on
    // incomplete data. The write has already run; its result is listed so that its failure shares
    // the cleanup.
    const Step beforeRename[] = {
        {"writing the temporary file", [&] { return written; }},
        {"syncing the temporary file", [&] { return files.sync(temp); }},
        {"renaming the temporary file over the file", [&] { return files.rename(temp, file); }},
    };
    for (const Step& step : beforeRename) {
        if (const std::error_code error = step.run()) {
            why = step.what + reasonSuffix(error) + "; the previous file is unchanged";
            // On file_exists the temporary belongs to someone else, so it is left alone.
            if (error != std::errc::file_exists) files.remove(temp);
            return false;
        }
    }
    if (const std::error_code error = files.syncFolder(folderOf(folder))) {
        why = "syncing the folder" + reasonSuffix(error) + "; the new file is in place but may not survive a crash";
        return false;
    }
    return true;
}

std::error_code writeAllTo(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {errno, std::generic_category()};
        }
        // A write may take only part of the bytes; the next round continues after them.
        done += static_cast<std::size_t>(n);
    }
    return {};
}

bool writeFileAt(const std::string& path, const std::string& bytes, std::string& why) {
    struct stat st {};
    // A missing path or a directory is not special and takes the durable route.
    const bool special = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    if (!special) {
        const std::size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : slash == 0 ? "/" : path.substr(0, slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        struct stat folderStat {};
        if (::stat(folderOf(folder).c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) {
            why = "no folder " + folderOf(folder) + " to write in";  // made by the caller, not here
            return false;
        }
        return writeFileDurably(*StoreFiles::posix(), folder, name, bytes, why);
    }
    // With O_NONBLOCK, opening a pipe that has no reader fails at once instead of hanging.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = "opening" + reasonSuffix({errno, std::generic_category()});
        return false;
    }
    std::error_code error = writeAllTo(fd, bytes);
    // Closing can report a late write error; an earlier error takes precedence.
    if (::close(fd) != 0 && !error) error = {errno, std::generic_category()};
    if (error) why = "writing" + reasonSuffix(error);
    return !error;
}

void removeStaleTemporaries(StoreFiles& files, const std::string& folder, const std::string& fileName) {
    const std::string mark = fileName + kTemporaryMark;
    for (const std::string& name : files.list(folderOf(folder))) {
        // Ours: the name of this run's temporaries, or the fixed one earlier versions used.
        const bool ours = name == mark || (name.rfind(mark + "-", 0) == 0 && name.size() == mark.size() + 9);
        // The 9 is the dash plus the eight characters of uniqueSuffix; changing its length means
        // changing this too.
        if (ours) files.remove(pathIn(folder, name));  // a folder of that name fails, and stays
    }
}

}  // namespace engine
