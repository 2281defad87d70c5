// Where the runner finds its asset pack, and whether what it found is one. The
// folder given with --assets is the only one looked at when given; otherwise
// the installed pack beside the binary (../share/gloomberry/assets), and in a
// developer's build then the source tree's. A pack is a folder holding 2x/
// with the pack's index files (the lists that say what it holds); anything
// less is a broken install, which the runner names instead of playing a black
// screen.
//
//     const AssetPack pack = AssetPack::find(options.assetsDir, sourceTreePack);
//     if (!pack.usable()) std::fprintf(stderr, "gloomberry: %s\n", pack.problem().c_str());
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

class AssetPack {
public:
    // The index files every pack holds, under its root: the catalogue's link
    // table and the frame lists of the first screen's sheets.
    static constexpr std::array<std::string_view, 3> kIndexFiles{
        "2x/config/links.tsv", "2x/mainMenu/taxi.plist", "2x/mainMenu/smoke.plist"};

    // given: the --assets folder ("" for none); sourceTreePack: the source
    // tree's pack in a developer's build ("" in the packaged one).
    static AssetPack find(const std::string& given, const std::string& sourceTreePack);
    // The pack at root, or the problem with it; the folders tried are {root}.
    static AssetPack at(const std::string& root);
    // ../share/gloomberry/assets beside the running binary ("" when SDL cannot tell).
    static std::string besideBinary();

    bool usable() const { return problem_.empty(); }
    // The folder played from (empty when none was usable).
    const std::string& root() const { return root_; }
    // One line naming what is wrong and where the runner looked ("" when usable).
    const std::string& problem() const { return problem_; }
    // Every folder looked at, in order.
    const std::vector<std::string>& lookedIn() const { return lookedIn_; }
    // The index file a pack lacks ("" when it is whole or there is no 2x/ at all).
    const std::string& missingFile() const { return missingFile_; }

private:
    std::string root_;
    std::string problem_;
    std::string missingFile_;
    std::vector<std::string> lookedIn_;
};

}  // namespace desktop
