// Finds asset files: an asset name such as "mainMenu/bg_1.png" is looked up
// under the asset root in each search-path folder in turn ("2x" in the game),
// and then under the root itself when the search-path list is empty.
//
//     FileUtils& files = FileUtils::get();
//     files.setAssetRoot("/usr/share/gloomberry/assets");
//     files.setSearchPaths({"2x"});
//     std::string path = files.fullPathFor("audio/button.mp3");  // "" if absent
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& get();

    void setAssetRoot(std::string root);
    const std::string& assetRoot() const { return root_; }
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of an existing regular file, or "" when none is found.
    // Absolute paths are taken as they are.
    std::string fullPathFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }

    std::optional<std::vector<std::uint8_t>> readAsset(const std::string& name) const;
    static std::optional<std::vector<std::uint8_t>> readFile(const std::string& path);

private:
    std::string root_ = ".";
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
