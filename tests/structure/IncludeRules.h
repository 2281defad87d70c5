// The layering of the source tree as data: which folders' headers each folder
// may include, and the check that reads every file's quoted includes against
// it. Layers, lowest first: engine; platform (the engine's backends); bridge;
// kit (what every screen shares, the screen map's declarations among it); the
// screens in menus, games and parents, which never include one another; app,
// the composition root that builds the screen map over them all; the hosts,
// desktop and android.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace structure {

struct FolderRule {
    const char* folder;
    std::vector<std::string> mayInclude;  // top-level folders of quoted includes
};

const std::vector<FolderRule>& folderRules();

// "file:line: includes "x/y.h"" for every quoted include under root that its
// folder rule does not allow. Folders without a rule (tests, bench,
// tools) are not checked.
std::vector<std::string> includeViolations(const std::filesystem::path& root);

// "file includes "x.h", which declares its subclass Y" for every file that
// includes a header declaring a class derived (at any depth) from a class of
// the file's own header.
std::vector<std::string> subclassIncludes(const std::filesystem::path& root);

}  // namespace structure
