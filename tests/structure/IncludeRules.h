// The layering of the source tree as data: which folders' headers each folder
// may include, and the check that reads every file's quoted includes against
// it. Layers, lowest first: engine; platform (the engine's backends); bridge;
// app (what every screen shares); the screens in menus, games and parents,
// which reach one another only through the screen map (app/Screens.cpp, the
// one file allowed to include them all); the hosts, desktop and android.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace structure {

struct FolderRule {
    const char* folder;
    std::vector<std::string> mayInclude;  // top-level folders of quoted includes
};

// A file that may include more than its folder (the screen map).
struct FileRule {
    const char* file;
    std::vector<std::string> mayInclude;
};

const std::vector<FolderRule>& folderRules();
const std::vector<FileRule>& fileRules();

// "file:line: includes "x/y.h"" for every quoted include under root that its
// folder (or file) rule does not allow. Folders without a rule (tests, bench,
// tools) are not checked.
std::vector<std::string> includeViolations(const std::filesystem::path& root);

// "file includes "x.h", which declares its subclass Y" for every file that
// includes a header declaring a class derived (at any depth) from a class of
// the file's own header.
std::vector<std::string> subclassIncludes(const std::filesystem::path& root);

}  // namespace structure
