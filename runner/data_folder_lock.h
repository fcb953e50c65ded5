#pragma once
// One game per data folder: an advisory lock (flock) on "veldmoor.lock" in the folder, held for the
// life of the process (the kernel lets it go when the process ends, however it ends). Two copies on
// one folder would each save their own hint count over the other's.
#include <string>

namespace veldmoor::runner {

inline constexpr const char* kAlreadyRunning = "Veldmoor is already running with this data folder";

enum class LockResult { Held, Busy, Unavailable };

// Takes the lock for the rest of the process's life. Busy: another process holds it. Unavailable
// (with `why`): the folder cannot hold a lock file (read-only, not ours); the game plays on unlocked.
LockResult lockDataFolder(const std::string& folder, std::string& why);

}  // namespace veldmoor::runner
