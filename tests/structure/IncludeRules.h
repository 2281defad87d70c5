// The layering of the source tree as data: which folders' headers each folder
// may include, and the check that reads every file's quoted includes against
// it. Layers, lowest first: engine; platform (the engine's backends); bridge;
// kit (what every screen shares, the screen map's declarations among it); the
// screens in menus, games and parents, which never include one another; app,
// the composition root that builds the screen map over them all; host, what
// every host shares (the start, the script, the session); the hosts, desktop,
// android and web, none including another; and beside them the benchmarks,
// the tools and the examples. Every top-level folder holding C++ files has a
// rule, the tests (and the build trees) excepted.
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
// folder rule does not allow, after "folder/: holds C++ files but has no
// include rule" for every top-level folder with C++ files and no rule (other
// than tests/ and build/, whose reasons IncludeRules.cpp gives).
std::vector<std::string> includeViolations(const std::filesystem::path& root);

// "file includes "x.h", which declares its subclass Y" for every file that
// includes a header declaring a class derived (at any depth) from a class of
// the file's own header.
std::vector<std::string> subclassIncludes(const std::filesystem::path& root);

}  // namespace structure
