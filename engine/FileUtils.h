// Finds asset files: an asset name such as "mainMenu/bg_1.png" is looked up
// under the asset root in each search-path folder in turn ("2x" in the game),
// and then under the root itself when the search-path list is empty.
// Pictures are named as PNG ("x.png") and may be stored as WebP: in each
// folder "x.webp" is taken when it is there, else "x.png", so a pack of WebP
// pictures and one of PNG (made by hand) both load under the same names.
// A language folder ("lang/fr") is looked in first inside each search-path
// folder: it holds the language's own pictures (those with words) and voices,
// and everything it lacks comes from the folder itself.
//
//     FileUtils& files = FileUtils::get();
//     files.setAssetRoot("/usr/share/gloomberry/assets");
//     files.setSearchPaths({"2x"});
//     std::string path = files.fullPathFor("audio/button.mp3");  // "" if absent
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
    // The folder, relative to each search-path folder, looked in before it
    // ("lang/fr"); "" for none.
    void setLanguageFolder(std::string folder) { languageFolder_ = std::move(folder); }
    const std::string& languageFolder() const { return languageFolder_; }
    // Whether a language folder (as for setLanguageFolder) holds a file for
    // the name in any search-path folder: a name whose file a change of
    // language folder moves.
    bool languageFolderHolds(const std::string& folder, const std::string& name) const;

    // The full path of an existing regular file, or "" when none is found;
    // for a ".png" name, its ".webp" when a folder holds that (see above).
    // Absolute paths are taken as they are.
    std::string fullPathFor(const std::string& name) const;
    // The files an asset name may be stored as under a folder, in the order
    // they are looked for: "x.webp" then "x.png" for "x.png", else the name.
    static std::vector<std::string> storedNamesFor(const std::string& name);
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }

    // Called with the full path of every file fullPathFor finds (so also by
    // exists, readAsset and findAsset): the tool that splits the browser's pack by what
    // each screen reads listens here. Empty: nobody listens.
    using FoundObserver = std::function<void(const std::string& path)>;
    void setFoundObserver(FoundObserver observer) { found_ = std::move(observer); }

    // The largest asset read whole: far above any picture, sheet or list of
    // the pack (a picture of the largest decoded size compresses below it).
    static constexpr std::size_t kMaxAssetBytes = std::size_t{64} << 20;

    // Which files readFile takes: only regular files (opened so that a FIFO
    // or a device never blocks), or any readable one (a pipe waits for its writer).
    enum class Kinds { RegularOnly, AnyReadable };

    // What stands at an asset's name, for saying why it cannot be used: the
    // path of a regular file no longer than maxBytes, or the problem with the
    // entry found first ("not a regular file" for a folder, a FIFO or a device;
    // "too large (N bytes, over the limit of M)"), or neither when nothing is there.
    struct Lookup {
        std::string path;
        std::string problem;
    };
    Lookup findAsset(const std::string& name, std::size_t maxBytes = kMaxAssetBytes) const;

    // An asset whole (std::nullopt when absent, unreadable or over kMaxAssetBytes).
    std::optional<std::vector<std::uint8_t>> readAsset(const std::string& name) const;
    // The whole file, at most maxBytes long; std::nullopt with the reason in
    // whyNot (when given) for a folder, a file of another kind than kinds
    // allows, a longer file, or a read error. Never throws.
    static std::optional<std::vector<std::uint8_t>> readFile(const std::string& path,
                                                             std::size_t maxBytes,
                                                             std::string* whyNot = nullptr,
                                                             Kinds kinds = Kinds::RegularOnly);

private:
    // Where the name may be, in the order looked at: in each folder of the search path, the
    // stored names of storedNamesFor.
    std::vector<std::string> candidatesFor(const std::string& name) const;
    // The folders names are looked for in: the root joined with each search path (the root
    // itself with none).
    std::vector<std::string> searchFolders() const;

    std::string root_ = ".";
    std::vector<std::string> searchPaths_;
    std::string languageFolder_;
    FoundObserver found_;
};

}  // namespace engine
