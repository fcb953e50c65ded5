#include "browser_store.h"

#include <emscripten.h>

namespace veldmoor::web {
namespace {

// Starts writing the mounted data folder to IndexedDB (the page serialises overlapping syncs).
EM_JS(void, pageSyncStore, (), {
    if (globalThis.veldmoor && globalThis.veldmoor.flush) globalThis.veldmoor.flush();
});

}  // namespace

engine::StoreFileOps browserStoreOps() {
    engine::StoreFileOps ops = engine::StoreFileOps::posix();
    ops.syncFolder = [folderSync = ops.syncFolder](const std::string& folder) {
        if (!folderSync(folder)) return false;
        pageSyncStore();
        return true;
    };
    return ops;
}

}  // namespace veldmoor::web
