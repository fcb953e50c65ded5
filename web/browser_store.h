#pragma once
// The store's files in a page: they live in the page's memory file system, whose data folder the
// page mounts on IndexedDB. Writing, fsync and rename there succeed without anything being durable,
// so the last step of a flush (the folder's sync) also hands the folder to the browser to write to
// IndexedDB; the page keeps the folder's text in localStorage at once (so a reload the next moment
// loses nothing), counts the result and says when it fails. A failed step of a flush is told to the
// page too. Where the browser refuses IndexedDB (private mode, quota) or does not answer, the page
// says so once and the game plays on in memory.
#include <memory>
#include "engine/store_files.h"

namespace veldmoor::web {

std::shared_ptr<engine::StoreFiles> browserStoreFiles();

}  // namespace veldmoor::web
