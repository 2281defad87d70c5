// Splits the asset pack into the browser's packs from what each screen was
// seen to read. A file travels with the others of its stem (its path without
// the extension: a sheet's .plist with its picture, and a picture whatever
// its format), so the split holds when a picture changes format.
//
// - a stem read by the start pack's screens goes to the start pack;
// - a stem read by screens of two other packs or more goes to the shared
//   pack, which every screen outside the start pack needs too;
// - a stem read by one other pack's screens goes to that pack;
// - a stem nobody was seen to read follows the stems of its folder when they
//   all went to one pack (a level the recording did not reach), else it
//   goes to the shared pack;
// - but a stem pinned to a pack goes there, whoever read it: a language's
//   catalogue, pictures and voices travel in that language's pack alone.
//
//     PackSplit split("start", "shared");
//     split.read("game01", "game_1/1_bg.png");
//     split.packOf("game_1/1_gate.png");  // "game01"
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace webpacks {

class PackSplit {
public:
    PackSplit(std::string startPack, std::string sharedPack)
        : start_(std::move(startPack)), shared_(std::move(sharedPack)) {}

    // A screen of the pack read the file (a path inside the asset pack).
    void read(const std::string& pack, const std::string& file);
    // Every file of the asset pack: the ones nobody read are placed too.
    void addFile(const std::string& file);
    // Stems that go to the pack whoever reads them: the stem itself, or every
    // stem under it when it ends in '/' ("lang/fr/").
    void pin(const std::string& stemOrFolder, const std::string& pack);

    // The pack the file's stem goes to.
    std::string packOf(const std::string& file) const;
    // Every stem of the files added or read, with its pack.
    std::map<std::string, std::string> stems() const;

    static std::string stemOf(const std::string& file);

private:
    std::string packOfStem(const std::string& stem) const;

    std::string placed(const std::set<std::string>& readers) const;

    std::string start_;
    std::string shared_;
    std::map<std::string, std::set<std::string>> readers_;  // stem -> packs that read it
    std::set<std::string> files_;                           // stems of the whole pack
    std::map<std::string, std::string> pinned_;             // stem or folder/ -> pack
};

}  // namespace webpacks
