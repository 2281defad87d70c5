// Splits the asset pack into the browser's packs by what each screen reads:
// plays every screen of the screen map headless (each built three times in a
// row, for the games' three levels, and run for a few seconds), then the
// scripts named after the table (the end-to-end ones: taps and whole
// visits read what standing still does not), records every
// file the engine finds while it is built or running, and writes the table
// the web build packs from (web/packs.tsv: pack, TAB, file stem). With
// --check it writes nothing and fails when the table in the tree differs,
// naming each file a screen read outside its packs.
//
//     gloomberry_pack_split web/packs.tsv tests/e2e/*.script   # write the table
//     gloomberry_pack_split --check web/packs.tsv tests/e2e/*.script   # 1 when out of date
//     (--reads FILE also lists every screen and file it read)
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

#include "app/StartHook.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "host/FixedClock.h"
#include "host/ScriptRunner.h"
#include "host/Session.h"
#include "kit/Language.h"
#include "kit/Screens.h"
#include "tools/web/PackSplit.h"

namespace {

namespace fs = std::filesystem;
namespace Screens = gloomberry::Screens;

constexpr int kVisits = 3;               // a game's three levels
constexpr int kFramesPerVisit = 8 * 60;  // eight seconds at 60 frames a second
constexpr const char* kHeader =
    "# The browser's asset packs: pack, then the stem of the files that travel in it.\n"
    "# Written by gloomberry_pack_split (tools/web/pack_split.cpp) from what each screen reads;\n"
    "# the test web.packs_current fails when it is out of date.\n";

std::string packOfScreen(const std::string& className) {
    for (const Screens::Screen& s : Screens::all())
        if (className == s.className) return s.pack;
    return Screens::kStartPack;
}

// Who reads now: the screen being built, else the running one, else the launch.
std::string readerNow() {
    if (const char* building = Screens::building()) return building;
    engine::Director* d = engine::Director::getInstance();
    if (d && d->getRunningScene()) return d->getRunningScene()->screenClassName();
    return "";
}

struct Recording {
    std::mutex lock;     // pictures are read on the decode workers too
    std::string prefix;  // the asset root and search path: "ROOT/2x/"
    std::set<std::pair<std::string, std::string>> reads;  // screen class, file
};

// One launch of the game headless, in the folder work (where a script's dumps land), with a fresh
// store.
bool play(const fs::path& work, std::uint32_t seed,
          const std::function<void(engine::Director&)>& run) {
    host::SessionSettings settings;
    settings.assetsDir = GLOOMBERRY_SOURCE_TREE_PACK;
    settings.seed = seed;
    settings.storePath = (work / "store").string();
    fs::remove(settings.storePath);
    fs::current_path(work);
    std::string error;
    auto session = host::Session::open(settings, error);
    if (!session || !session->launch(gloomberry::startHook, error)) {
        std::fprintf(stderr, "gloomberry_pack_split: %s\n", error.c_str());
        return false;
    }
    run(session->director());
    session->director().textureCache().finishDecoding();
    return true;
}

std::string render(const webpacks::PackSplit& split) {
    std::map<std::string, int> order;
    int i = 0;
    for (const char* pack : Screens::packOrder()) order[pack] = i++;
    std::map<std::pair<int, std::string>, std::string> rows;
    for (const auto& [stem, pack] : split.stems())
        rows[{order.count(pack) ? order[pack] : i, stem}] = pack;
    std::ostringstream out;
    out << kHeader;
    for (const auto& [key, pack] : rows) out << pack << '\t' << key.second << '\n';
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string table, readsOut;
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else if (std::strcmp(argv[i], "--reads") == 0 && i + 1 < argc)
            readsOut = argv[++i];
        else if (table.empty())
            table = argv[i];
        else
            scripts.push_back(argv[i]);
    }
    if (table.empty()) {
        std::fprintf(
            stderr,
            "usage: gloomberry_pack_split [--check] [--reads FILE] web/packs.tsv [SCRIPT...]\n");
        return 2;
    }

    const fs::path work =
        fs::temp_directory_path() / ("gloomberry_pack_split_" + std::to_string(::getpid()));
    fs::create_directories(work);
    const fs::path tree = fs::current_path();
    Recording rec;
    // The source tree's pack: the one the site is made from.
    const std::string root = GLOOMBERRY_SOURCE_TREE_PACK;
    rec.prefix = root + "/2x/";
    engine::FileUtils::get().setFoundObserver([&rec](const std::string& path) {
        if (path.compare(0, rec.prefix.size(), rec.prefix) != 0) return;
        const std::string reader = readerNow();
        std::lock_guard<std::mutex> hold(rec.lock);
        rec.reads.insert({reader, path.substr(rec.prefix.size())});
    });
    // Every screen of the map, built and run on its own.
    bool ok = play(work, 7, [](engine::Director& d) {
        for (const Screens::Screen& screen : Screens::all()) {
            for (int visit = 0; visit < kVisits && !d.isEnded(); ++visit) {
                // Nothing kept from the screen before: every file this one uses is read again.
                d.textureCache().clear();
                d.frameCache().removeAll();
                d.replaceScene(screen.create(), 0);
                for (int f = 0; f < kFramesPerVisit && !d.isEnded(); ++f) d.mainLoop(1.0 / 60);
            }
        }
    });
    // Then the scripts, as a child plays: what taps and levels read.
    for (const std::string& script : scripts) {
        std::ifstream in(tree / script);
        std::vector<std::string> lines;
        std::uint32_t seed = 7;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("# seed ", 0) == 0)
                seed = static_cast<std::uint32_t>(std::stoul(line.substr(7)));
            lines.push_back(line);
        }
        ok = ok && play(work, seed, [&lines](engine::Director& d) {
                 host::FixedClock clock;
                 host::ScriptRunner runner(clock);
                 int n = 0;
                 for (const std::string& line : lines) {
                     if (d.isEnded()) break;
                     runner.answer(line, ++n);
                 }
             });
    }
    engine::FileUtils::get().setFoundObserver(nullptr);
    fs::current_path(tree);
    fs::remove_all(work);
    if (!ok) return 1;

    webpacks::PackSplit split(Screens::kStartPack, Screens::kSharedPack);
    // Each language's own files go only to a browser that plays in it.
    for (const gloomberry::Language::Info& l : gloomberry::Language::all()) {
        const std::string pack = gloomberry::Language::assetPack(l.code);
        if (pack.empty()) continue;
        split.pin(std::string("locale/") + l.code, pack);
        split.pin(gloomberry::Language::packFolder(l.code) + "/", pack);
    }
    std::set<std::pair<std::string, std::string>> reads;
    {
        std::lock_guard<std::mutex> hold(rec.lock);
        if (!readsOut.empty()) {
            std::ofstream out(readsOut);
            for (const auto& [reader, file] : rec.reads)
                out << (reader.empty() ? "(launch)" : reader) << '\t' << file << '\n';
        }
        for (const auto& [reader, file] : rec.reads) {
            split.read(reader.empty() ? Screens::kStartPack : packOfScreen(reader), file);
            reads.insert({reader.empty() ? "the launch" : reader, file});
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(root + "/2x"))
        if (entry.is_regular_file())
            split.addFile(fs::relative(entry.path(), root + "/2x").generic_string());
    const std::string wanted = render(split);

    if (!check) {
        std::ofstream(table) << wanted;
        std::printf("gloomberry_pack_split: wrote %s (%zu stems)\n", table.c_str(),
                    split.stems().size());
        return 0;
    }
    std::ifstream in(table);
    std::map<std::string, std::string> committed;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab != std::string::npos) committed[line.substr(tab + 1)] = line.substr(0, tab);
    }
    int outside = 0;
    for (const auto& [reader, file] : reads) {
        const std::string stem = webpacks::PackSplit::stemOf(file);
        const std::string own = reader == "the launch" ? Screens::kStartPack : packOfScreen(reader);
        const auto it = committed.find(stem);
        const std::string in = it == committed.end() ? "no pack" : "pack " + it->second;
        const bool inItsPacks =
            it != committed.end() &&
            (it->second == own || it->second == Screens::kStartPack ||
             (own != Screens::kStartPack && it->second == Screens::kSharedPack));
        if (!inItsPacks) {
            std::printf("%s reads %s, which %s puts in %s (its packs: %s)\n", reader.c_str(),
                        file.c_str(), table.c_str(), in.c_str(),
                        own == Screens::kStartPack ? "start" : ("start, shared, " + own).c_str());
            ++outside;
        }
    }
    std::ostringstream current;
    current << std::ifstream(table).rdbuf();
    if (outside > 0 || current.str() != wanted) {
        std::printf(
            "%s is out of date (%d files read outside their packs): in the source "
            "folder, run build/default/tools/web/gloomberry_pack_split %s tests/e2e/*.script\n",
            table.c_str(), outside, table.c_str());
        return 1;
    }
    std::printf("%s: every file a screen reads is in its packs\n", table.c_str());
    return 0;
}
