#pragma once
// The store's files in a page: they live in the page's memory file system, whose data folder the
// page mounts on IndexedDB. Writing, fsync and rename there succeed without anything being durable,
// so the last step of a flush (the folder's sync) also hands the folder to the browser to write to
// IndexedDB; the page counts the result and says when it fails. Where the browser refuses IndexedDB
// (private mode, quota) the page says so once and the game plays on in memory.
#include <memory>
#include "engine/store_files.h"

namespace veldmoor::web {

std::shared_ptr<engine::StoreFiles> browserStoreFiles();

}  // namespace veldmoor::web
