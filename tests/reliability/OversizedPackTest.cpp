// The real runner on a copy of the pack whose every picture is one valid
// 8192 x 4096 PNG: a few hundred kilobytes on disk, 128 MiB each once
// decoded. The pictures in use are held to the texture cache's ceiling, so
// the run stays within a bounded peak of memory; each picture refused is one
// log line naming it and its size, and the game still reaches the main menu,
// draws it, and ends there by the back key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/TextureCache.h"
#include "platform/sdl/SdlImageCodec.h"
#include "tests/reliability/ReliabilitySupport.h"
#include "tests/reliability/RunnerProcess.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 8192, kHeight = 4096;

TEST(OversizedPack, PicturesInUseStayUnderTheCeilingAndTheGameGoesOn) {
    TempFolder temp;
    const fs::path pack = temp.path() / "pack";
    ASSERT_EQ(
        std::system(("cp -rs '" + std::string(GLOOMBERRY_ASSET_ROOT) + "' '" + pack.string() + "'")
                        .c_str()),
        0);
    // One PNG, linked in place of every picture of the pack (stored as WebP or PNG; the PNG
    // name is found where no WebP is left).
    const fs::path big = temp.path() / "big.png";
    {
        engine::Image image(kWidth, kHeight);
        for (size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i + 3] = 255;
        platform::SdlImageCodec codec;
        ASSERT_TRUE(codec.writePng(image, big.string()));
    }
    int replaced = 0;
    for (const auto& entry : fs::recursive_directory_iterator(pack / "2x")) {
        const fs::path ext = entry.path().extension();
        if (ext != ".png" && ext != ".webp") continue;
        fs::remove(entry.path());
        fs::create_symlink(big, fs::path(entry.path()).replace_extension(".png"));
        ++replaced;
    }
    ASSERT_GT(replaced, 100);

    const fs::path script = temp.path() / "script.txt";
    std::ofstream(script) << "wait 4\nexpect-scene MainMenuScene\nshot "
                          << (temp.path() / "menu.png").string() << "\nkey 6\nwait 1\n";
    const RunResult r =
        runRunner({"--headless", "--seed", "1", "--store", (temp.path() / "store").string(),
                   "--assets", pack.string(), "--script", script.string()},
                  temp.path(), 60 * kSanitizerFactor);
    ASSERT_FALSE(r.hung) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;

    // Refused pictures: one line each, naming the picture and its size.
    std::istringstream lines(r.err);
    std::set<std::string> refused;
    int refusals = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("TextureCache: picture \"", 0) != 0) continue;
        ++refusals;
        refused.insert(line.substr(0, line.find('"', 23)));
        EXPECT_NE(line.find("(8192 x 4096, 128.0 MiB decoded) refused"), std::string::npos) << line;
    }
    EXPECT_GT(refusals, 0) << r.err;
    EXPECT_EQ(refusals, static_cast<int>(refused.size())) << "a picture refused twice\n" << r.err;

    // The ceiling and what the renderer keeps of the pictures it draws, over
    // the game's own few tens of megabytes; before the ceiling a run passed 5 GB.
    const double peakMiB = static_cast<double>(r.peakResidentKiB) / 1024;
    std::printf("[ figures ] %d pictures replaced, %d refused, peak resident %.0f MiB\n", replaced,
                refusals, peakMiB);
    EXPECT_LT(peakMiB, 1024 * kSanitizerFactor);
}

}  // namespace
}  // namespace reliability
