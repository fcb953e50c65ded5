#pragma once
// The one way a file of ours is replaced durably (the store, the window's settings): a new temporary
// file of a unique name beside it, made with O_CREAT|O_EXCL|O_NOFOLLOW, written, synced, renamed over
// the file, and the folder synced. Nothing is written through a link, and a name already taken (a
// planted link, a folder left behind) only makes it pick another.
#include <string>
#include <system_error>

#include "engine/store_files.h"

namespace engine {

// False with `why` (the failed step and what it means for the old file) on failure; every step
// before the rename leaves the old file as it was, its temporary file removed.
bool writeFileDurably(StoreFiles& files, const std::string& folder, const std::string& fileName,
                      const std::string& bytes, std::string& why);

// Removes the temporary files an earlier run of ours left beside `fileName` when it died mid-write.
// Only to be called while this process is the one game on the folder.
void removeStaleTemporaries(StoreFiles& files, const std::string& folder, const std::string& fileName);

// Writes `bytes` at `path` for a file the game makes on request (a screenshot): a regular file or a
// new name is replaced as above, so a failure (a full disk) leaves the old file or none, never part
// of one; a device or pipe at the name (/dev/stdout) is written straight. False with `why` on any
// failure.
bool writeFileAt(const std::string& path, const std::string& bytes, std::string& why);

// Writes every byte to an open descriptor, again after a signal or a short write.
std::error_code writeAllTo(int fd, const std::string& bytes);

// "<folder>/<name>", or the name alone for no folder.
std::string pathIn(const std::string& folder, const std::string& name);

}  // namespace engine
