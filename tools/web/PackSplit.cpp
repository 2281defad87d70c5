/*
 * Gathers readers, files and pins, and works out a stem's pack only when asked, so an answer
 * reflects just what was added before it. A pin outranks readers, and readers outrank the folder's
 * other stems.
 */
#include "tools/web/PackSplit.h"

namespace webpacks {
namespace {

std::string folderOf(const std::string& stem) {
    const auto slash = stem.rfind('/');
    return slash == std::string::npos ? "" : stem.substr(0, slash);
}

}  // namespace

std::string PackSplit::stemOf(const std::string& file) {
    const auto slash = file.rfind('/');
    const auto dot = file.rfind('.');
    // A dot before the last slash belongs to a folder: in "a.b/c" the dot is at 1 and the slash at
    // 3, so the path stays whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file;
    return file.substr(0, dot);
}

void PackSplit::read(const std::string& pack, const std::string& file) {
    const std::string stem = stemOf(file);
    readers_[stem].insert(pack);
    files_.insert(stem);
}

void PackSplit::addFile(const std::string& file) {
    files_.insert(stemOf(file));
}

std::string PackSplit::packOf(const std::string& file) const {
    return packOfStem(stemOf(file));
}

std::string PackSplit::placed(const std::set<std::string>& readers) const {
    if (readers.count(start_)) return start_;
    return readers.size() == 1 ? *readers.begin() : shared_;
}

void PackSplit::pin(const std::string& stemOrFolder, const std::string& pack) {
    pinned_[stemOrFolder] = pack;
}

std::string PackSplit::packOfStem(const std::string& stem) const {
    // Keys come in sorted order and the first match wins, so of two nested folder pins the shorter
    // decides.
    for (const auto& [key, pack] : pinned_)
        if (key.ends_with('/') ? stem.starts_with(key) : stem == key) return pack;
    if (auto it = readers_.find(stem); it != readers_.end()) return placed(it->second);
    // Nobody read it: the pack of its folder's stems, when they agree.
    const std::string folder = folderOf(stem);
    std::set<std::string> neighbours;
    // Compares the packs the neighbours were placed in, not their raw readers; stems in subfolders
    // don't count.
    for (const auto& [other, packs] : readers_)
        if (folderOf(other) == folder) neighbours.insert(placed(packs));
    return neighbours.size() == 1 ? *neighbours.begin() : shared_;
}

std::map<std::string, std::string> PackSplit::stems() const {
    std::map<std::string, std::string> out;
    for (const std::string& stem : files_) out[stem] = packOfStem(stem);
    return out;
}

}  // namespace webpacks
