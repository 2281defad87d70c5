// A fresh folder under the system's temporary folder for one fixture, removed
// with everything in it (whatever its permissions) when the fixture ends.
//
//     TempFolder folder("store");        // /tmp/gloomberry_store_XXXXXX
//     folder.write("assets/a.png", bytes);
//     store.open(folder.file("store"));
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("gloomberry_" + prefix + "_XXXXXX"))
                .string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp " << pattern;
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // A link's permissions are its target's: a folder of links into the
            // asset pack must not make the pack's files executable.
            if (it->is_symlink(ec)) continue;
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes bytes to name (its folders made first).
    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
