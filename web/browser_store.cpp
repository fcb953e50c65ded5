#include "browser_store.h"

#include <emscripten.h>

namespace veldmoor::web {
namespace {

// Starts writing the mounted data folder to IndexedDB (the page serialises overlapping syncs).
EM_JS(void, pageSyncStore, (), { veldmoorProgram.answer('flush'); });

// Tells the page that a step of a flush failed, so that the player hears the hints were not saved.
EM_JS(void, pageStoreFailed, (), { veldmoorProgram.answer('saveFailed', 'store'); });

std::error_code told(std::error_code error) {
    if (error) pageStoreFailed();
    return error;
}

// The page's file system, with a sync to IndexedDB after each flush's last step.
class BrowserStoreFiles : public engine::StoreFiles {
public:
    std::error_code read(const std::string& path, std::string& bytes, std::size_t most) override {
        return files_->read(path, bytes, most);
    }
    bool exists(const std::string& path) override { return files_->exists(path); }
    std::error_code makeFolder(const std::string& folder) override { return told(files_->makeFolder(folder)); }
    std::error_code write(const std::string& path, const std::string& bytes) override {
        return told(files_->write(path, bytes));
    }
    std::error_code sync(const std::string& path) override { return told(files_->sync(path)); }
    std::error_code rename(const std::string& from, const std::string& to) override {
        return told(files_->rename(from, to));
    }
    std::error_code syncFolder(const std::string& folder) override {
        const std::error_code failed = told(files_->syncFolder(folder));
        if (!failed) pageSyncStore();
        return failed;
    }
    std::error_code remove(const std::string& path) override { return files_->remove(path); }
    std::vector<std::string> list(const std::string& folder) override { return files_->list(folder); }

private:
    std::shared_ptr<engine::StoreFiles> files_ = engine::StoreFiles::posix();
};

}  // namespace

std::shared_ptr<engine::StoreFiles> browserStoreFiles() { return std::make_shared<BrowserStoreFiles>(); }

}  // namespace veldmoor::web
