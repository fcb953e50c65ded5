#pragma once
// One game per data folder: an advisory lock (flock) on "veldmoor.lock" in the folder, held for the
// life of the process (the kernel lets it go when the process ends, however it ends). Two copies on
// one folder would each save their own hint count over the other's, and each would take the other's
// temporary files for stale ones.
#include <string>

namespace veldmoor::runner {

inline constexpr const char* kAlreadyRunning = "Veldmoor is already running with this data folder";

enum class LockResult {
    Held,     // this process is the one game on the folder
    Busy,     // another process holds the lock
    Refused,  // (with `why`) the name is taken by something that is no lock file of ours (a folder, a
              // link, a device) or by a file this account cannot open at all: no lock can be had there
    NoFolder  // (with `why`) the folder cannot be made, is no folder, or cannot hold a file
};

// Makes the folder and takes the lock for the rest of the process's life. A lock file that cannot be
// opened for writing (left by another account) is locked through a read-only descriptor, which
// flock accepts as well.
LockResult lockDataFolder(const std::string& folder, std::string& why);

}  // namespace veldmoor::runner
