// The store's file operations in the browser: the store file lives in the
// page's memory file system, and each flush that completes copies the whole
// file into one localStorage value, so a closed tab leaves either the old or
// the new store, never half of one. At start the value is put back as the
// file; a missing or damaged value reads as an empty store (every key 0).
// Before each flush, and when another tab writes the value, the store reads
// it again (refresh), so two tabs keep each other's changes.
//
//     platform::LocalStorageFileOps ops("gloomberry.store");
//     ops.restore("/store/store");
//     store.setFileOps(&ops);
//     store.open("/store/store");
#pragma once

#include <string>

#include "engine/Store.h"

namespace platform {

class LocalStorageFileOps : public engine::Store::FileOps {
public:
    explicit LocalStorageFileOps(std::string key) : key_(std::move(key)) {}

    // Writes the saved value (if any) to path, making its folder.
    void restore(const std::string& path);
    // The rename that ends a flush, then the whole file into localStorage.
    int rename(const char* from, const char* to) override;
    // The file from localStorage again, where another tab may have written it.
    void refresh(const char* path) override { restore(path); }

private:
    std::string key_;
};

}  // namespace platform
