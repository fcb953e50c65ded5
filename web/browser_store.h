#pragma once
// The store's file steps in a page: the files live in the page's memory file system, whose data
// folder the page mounts on IndexedDB. Writing, fsync and rename there succeed without anything being
// durable, so a flush ends by handing the folder to the browser to write to IndexedDB; the page
// reports the result ("store: synced" in the log, or one diagnostic). Where the browser refuses
// IndexedDB (private mode, quota) the page says so once and the game plays on in memory.
#include "engine/store.h"

namespace veldmoor::web {

engine::StoreFileOps browserStoreOps();

}  // namespace veldmoor::web
