/*
 * Checks the include lines of a source tree against a table of folders and against the inheritance
 * between its classes, by matching patterns in the text without compiling anything. Both checks
 * take their files from one sorted walk over the folders that have a rule, with paths relative to
 * the root, and read the quoted includes of each. The layer check first looks for top-level
 * folders that have sources but neither a rule nor an exemption, then compares the top folder of
 * each include with the list for the including file. The subclass check needs two passes: the
 * headers must all be read into maps before any include can be judged.
 */
#include "tests/structure/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace structure {
namespace fs = std::filesystem;

namespace {

// Top-level folders that hold C++ files and have no rule, each for its reason.
const std::vector<std::string> kUnruled = {
    // The tests reach into every folder to check it (a test includes what it tests), and the
    // support headers they share sit beside them; the layers are theirs to check, not to keep.
    "tests",
    // The build trees: generated sources and the copies the tools make.
    "build",
};

// Files with other endings, such as .hpp or .cc, are neither checked nor make their folder need a
// rule.
bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp";
}

bool holdsSources(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && isSource(entry.path())) return true;
    return false;
}

// Paths are kept relative to the root because their first part selects the rule and because they
// appear in the reports as they are. Folders without a rule are not entered, so tests and build
// are never read here.
std::vector<fs::path> sourceFiles(const fs::path& root) {
    std::vector<fs::path> files;
    for (const FolderRule& rule : folderRules()) {
        // Iterating over a missing folder would throw, and a tree need not have every folder in
        // the table, as the small trees of the tests show.
        if (!fs::is_directory(root / rule.folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / rule.folder))
            if (entry.is_regular_file() && isSource(entry.path()))
                files.push_back(fs::relative(entry.path(), root));
    }
    // The order of directory iteration is unspecified; sorting keeps the reports the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

struct Include {
    int line;
    std::string path;
};

// The pattern is anchored to the start of the line and allows spaces around the hash, so an
// include behind // is passed over, as are those in angle brackets. The path is copied out of the
// match at once, since the match points into a line that the next read overwrites.
std::vector<Include> quotedIncludes(const fs::path& file) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    std::smatch m;
    for (int line = 1; std::getline(in, text); ++line)
        if (std::regex_search(text, m, include)) found.push_back({line, m[1]});
    return found;
}

// "engine/Node.h" gives "engine". A path without a slash gives an empty name, which is in no
// rule's list, so an include written without its folder is reported.
std::string topFolder(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The pointer leads into the static table and stays valid. It is null for a file outside the ruled
// folders.
const std::vector<std::string>* allowedFor(const std::string& file) {
    for (const FolderRule& r : folderRules())
        if (topFolder(file) == r.folder) return &r.mayInclude;
    return nullptr;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Each list is complete in itself: a folder must name itself to include its own headers, and
// permission is not passed on from the folders it names. A folder added here is also walked by
// both checks from then on.
const std::vector<FolderRule>& folderRules() {
    static const std::vector<FolderRule> rules = {
        {"engine", {"engine"}},
        {"platform", {"engine", "platform"}},
        {"bridge", {"engine", "bridge"}},
        {"kit", {"engine", "bridge", "kit"}},
        {"menus", {"engine", "bridge", "kit", "menus"}},
        {"games", {"engine", "bridge", "kit", "games"}},
        {"parents", {"engine", "bridge", "kit", "parents"}},
        {"app", {"engine", "bridge", "kit", "menus", "games", "parents", "app"}},
        // What every host shares: the start, the script, the session on the backends.
        {"host", {"engine", "platform", "host"}},
        // The hosts: each on host/, none on another.
        {"desktop", {"engine", "platform", "bridge", "kit", "app", "host", "desktop"}},
        {"android", {"engine", "platform", "bridge", "kit", "app", "host", "android"}},
        {"web", {"engine", "platform", "bridge", "kit", "app", "host", "web"}},
        // The benchmarks build screens directly and start the game as the hosts do; the runner
        // they time is a process, never included.
        {"bench",
         {"engine", "platform", "bridge", "kit", "menus", "games", "parents", "app", "host",
          "bench"}},
        {"tools", {"engine", "platform", "bridge", "kit", "app", "host", "tools"}},
        // One small program per engine feature, run by the runner's loop.
        {"examples", {"engine", "host", "desktop", "examples"}},
    };
    return rules;
}

std::vector<std::string> includeViolations(const fs::path& root) {
    std::vector<std::string> out;
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders) {
        const bool ruled = std::any_of(folderRules().begin(), folderRules().end(),
                                       [&](const FolderRule& r) { return folder == r.folder; });
        // Hidden folders and the exempt ones are dropped before the recursive search for sources,
        // which is the costly step.
        if (ruled || folder.front() == '.' ||
            std::find(kUnruled.begin(), kUnruled.end(), folder) != kUnruled.end())
            continue;
        if (holdsSources(root / folder))
            out.push_back(folder + "/: holds C++ files but has no include rule");
    }
    for (const fs::path& rel : sourceFiles(root)) {
        const std::string file = rel.generic_string();
        // Never null here, because sourceFiles only returns files from folders that have a rule.
        // The lookup below relies on that.
        const std::vector<std::string>* allowed = allowedFor(file);
        for (const Include& inc : quotedIncludes(root / rel)) {
            const std::string top = topFolder(inc.path);
            if (std::find(allowed->begin(), allowed->end(), top) == allowed->end())
                out.push_back(file + ":" + std::to_string(inc.line) + ": includes \"" + inc.path +
                              "\"");
        }
    }
    return out;
}

std::vector<std::string> subclassIncludes(const fs::path& root) {
    // Classes by header, and each class's bases.
    static const std::regex declaration(
        R"((?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*((?:(?:public|protected|private)?\s*[\w:<>]+\s*,?\s*)+)\{)");
    // Takes the last part of a qualified name, so "public engine::Layer" yields "Layer". Classes
    // are therefore known by their bare names throughout this function, without namespaces.
    static const std::regex base(R"((?:public|protected|private)?\s*(?:\w+::)*(\w+))");
    std::map<std::string, std::set<std::string>> classesOf;  // header -> classes
    std::map<std::string, std::set<std::string>> basesOf;    // class -> direct bases
    const std::vector<fs::path> files = sourceFiles(root);
    for (const fs::path& rel : files) {
        if (rel.extension() != ".h") continue;
        // The file is read whole, not by line, because a declaration and its list of bases may run
        // over several lines.
        const std::string text = readAll(root / rel);
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
            const std::string name = (*it)[1];
            classesOf[rel.generic_string()].insert(name);
            const std::string bases = (*it)[2];
            // The access word is optional in the pattern, so one with no name behind it could be
            // captured as if it were a base; the test keeps such words out of the map.
            for (std::sregex_iterator b(bases.begin(), bases.end(), base); b != end; ++b)
                if ((*b)[1] != "public" && (*b)[1] != "protected" && (*b)[1] != "private")
                    basesOf[name].insert((*b)[1]);
        }
    }
    // Walks up from cls through its bases with a list of classes still to visit. From Game03Scene
    // it finds PopUpGame, then GameFrame one round later. The seen set ends the walk even if bases
    // are shared or names form a loop. A class does not count as its own ancestor, as only bases
    // are compared.
    const auto derivesFrom = [&](const std::string& cls, const std::string& ancestor) {
        std::vector<std::string> todo = {cls};
        std::set<std::string> seen;
        while (!todo.empty()) {
            const std::string c = todo.back();
            todo.pop_back();
            if (!seen.insert(c).second) continue;
            for (const std::string& b : basesOf[c]) {
                if (b == ancestor) return true;
                todo.push_back(b);
            }
        }
        return false;
    };
    std::vector<std::string> out;
    for (const fs::path& rel : files) {
        fs::path header = rel;
        // A .cpp file and its header both map to the header's path, so each is judged by the
        // classes recorded for that header.
        header.replace_extension(".h");
        const auto own = classesOf.find(header.generic_string());
        if (own == classesOf.end()) continue;
        for (const Include& inc : quotedIncludes(root / rel)) {
            const auto included = classesOf.find(inc.path);
            // Includes are looked up as written, which works because the map's keys are also paths
            // from the root with forward slashes. The file's own header is skipped, since it may
            // declare a base and its subclass together.
            if (included == classesOf.end() || inc.path == header.generic_string()) continue;
            for (const std::string& sub : included->second)
                for (const std::string& mine : own->second)
                    if (derivesFrom(sub, mine))
                        out.push_back(rel.generic_string() + " includes \"" + inc.path +
                                      "\", which declares its subclass " + sub);
        }
    }
    return out;
}

}  // namespace structure
