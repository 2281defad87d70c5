// The game on a damaged copy of the pack: a truncated picture, one whose
// pixels do not decode (found on a decode worker, in a run that never draws), a sheet whose
// frames lie outside its picture, a frame list that is not a property list,
// an MP3 of noise, a missing font, a FIFO, a folder or a device in place of a
// file, a sheet too large to read. Each is one log line naming the file (a
// font: one for each label set in it) and saying what is wrong with it (a file
// that is there is never "missing"), and the scene that meets it runs on and
// can be left.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/TextureCache.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

namespace fs = std::filesystem;

struct Damage {
    const char* name;
    const char* victim;  // under 2x/, as the game names it (a picture "x.png", stored as "x.webp")
    void (*damage)(const fs::path& file, platform::SdlImageCodec& codec);
    // What the running scene does that meets the file (the splash meets its picture by itself).
    void (*use)(engine::Director& d);
    // Lines naming it: one, except for a font, which each label using it reports.
    int lines = 1;
};

void PrintTo(const Damage& v, std::ostream* os) {
    *os << v.name;
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    fs::remove(p);
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const Damage kDamages[] = {
    {"TruncatedPicture", "mainMenu/bg_splash.png",
     [](const fs::path& p, platform::SdlImageCodec&) {
         writeBytes(p, readBytes(p).substr(0, 200));
     },
     [](engine::Director&) {}},
    // Whole chunks with damaged pixels: only the decode finds it, on a worker,
    // and a run that never draws must still report it.
    {"PixelsDamaged", "mainMenu/bg_splash.png",
     [](const fs::path& p, platform::SdlImageCodec&) {
         std::string bytes = readBytes(p);
         // The compressed pixels: after a PNG's IDAT, or a lossless WebP's
         // chunk header and its five bytes of signature and size.
         const bool webp = p.extension() == ".webp";
         const size_t chunk = bytes.find(webp ? "VP8L" : "IDAT");
         ASSERT_NE(chunk, std::string::npos);
         const size_t data = chunk + (webp ? 8 + 5 : 4);
         for (size_t i = data; i < data + 16 && i + 12 < bytes.size(); ++i)
             bytes[i] = static_cast<char>(0xA5);
         writeBytes(p, bytes);
     },
     [](engine::Director&) {}},
    // A PNG made by hand in the place of the sheet's WebP: read, and too small.
    {"FramesOutsideThePicture", "common/lightning_1.png",
     [](const fs::path& p, platform::SdlImageCodec& codec) {
         fs::remove(p);
         engine::Image tiny(4, 4);
         ASSERT_TRUE(codec.writePng(tiny, fs::path(p).replace_extension(".png").string()));
     },
     // The main menu loads this sheet at set-up and flashes its lightning from it.
     [](engine::Director&) {}},
    {"FrameListNotAPropertyList", "mainMenu/taxi.plist",
     [](const fs::path& p, platform::SdlImageCodec&) {
         writeBytes(p, "taxi_1.png = {0,0,10,10}\nnot a plist\n");
     },
     // The main menu loads this sheet at set-up and drives its taxi from it.
     [](engine::Director&) {}},
    {"Mp3OfNoise", "audio/button.mp3",
     [](const fs::path& p, platform::SdlImageCodec&) {
         std::mt19937 random(3);
         std::string noise(20000, '\0');
         for (char& c : noise) c = static_cast<char>(random());
         writeBytes(p, noise);
     },
     [](engine::Director& d) {
         for (int i = 0; i < 5; ++i) d.audio().playEffect("audio/button.mp3");
     }},
    // Entries that are there but cannot be read whole: named for what they are,
    // once each however often they are asked for (the splash picture, a sound played five times).
    {"FifoInPlaceOfAPicture", "mainMenu/bg_splash.png",
     [](const fs::path& p, platform::SdlImageCodec&) {
         fs::remove(p);
         ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
     },
     [](engine::Director&) {}},
    {"FolderInPlaceOfAPicture", "mainMenu/bg_splash.png",
     [](const fs::path& p, platform::SdlImageCodec&) {
         fs::remove(p);
         fs::create_directory(p);
     },
     [](engine::Director&) {}},
    {"DeviceInPlaceOfASound", "audio/button.mp3",
     [](const fs::path& p, platform::SdlImageCodec&) {
         fs::remove(p);
         fs::create_symlink("/dev/zero", p);
     },
     [](engine::Director& d) {
         for (int i = 0; i < 5; ++i) d.audio().playEffect("audio/button.mp3");
     }},
    {"FifoInPlaceOfASound", "audio/button.mp3",
     [](const fs::path& p, platform::SdlImageCodec&) {
         fs::remove(p);
         ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
     },
     [](engine::Director& d) {
         for (int i = 0; i < 5; ++i) d.audio().playEffect("audio/button.mp3");
     }},
    // 75 MB, past the largest asset read whole (a sparse file: no disk taken).
    {"SheetTooLarge", "mainMenu/taxi.plist",
     [](const fs::path& p, platform::SdlImageCodec&) {
         writeBytes(p, "");
         fs::resize_file(p, 75'000'000);
     },
     [](engine::Director&) {}},
    // The main menu's parent lock writes its question and its three answers in this font.
    {"MissingFont", "fonts/MYRIADPRO-BOLD.ttf",
     [](const fs::path& p, platform::SdlImageCodec&) { fs::remove(p); }, [](engine::Director&) {},
     4},
};

class DamagedPack : public SceneFixture, public ::testing::WithParamInterface<Damage> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        pack_ = dir_ + "/pack";
        // A tree of links to the intact pack; the damaged file is a file of its own.
        ASSERT_EQ(
            std::system(
                ("cp -rs '" + std::string(GLOOMBERRY_ASSET_ROOT) + "' '" + pack_ + "'").c_str()),
            0);
        engine::FileUtils::get().setAssetRoot(pack_);
        audio_ = platform::SdlAudioBackend::create(
            [](const std::string& l) { engine::log("%s", l.c_str()); });
    }
    void TearDown() override {
        SceneFixture::TearDown();
        audio_.reset();
    }
    // launch(), with the SDL mixer (on the dummy driver) so sounds are decoded.
    void launchWithSound() {
        hostAdds_ = [this](engine::Platform& p) { p.audio = audio_.get(); };
        launch();
        director().textureCache().setWaitForDecodesEachFrame(true);  // as the headless runner
    }

    std::string pack_;
    std::unique_ptr<platform::SdlAudioBackend> audio_;
};

TEST_P(DamagedPack, OneLogLineAndTheSceneRunsOnAndCanBeLeft) {
    const Damage& d = GetParam();
    ASSERT_NE(audio_, nullptr) << "no mixer on the dummy audio driver";
    // The file the engine would read for the name.
    fs::path victim;
    for (const std::string& stored : engine::FileUtils::storedNamesFor(d.victim))
        if (victim.empty() && fs::exists(fs::path(pack_) / "2x" / stored))
            victim = fs::path(pack_) / "2x" / stored;
    ASSERT_FALSE(victim.empty()) << d.victim;
    d.damage(victim, codec_);
    std::vector<std::string> log;
    const int id = engine::Log::addListener([&](const std::string& l) { log.push_back(l); });
    launchWithSound();
    runFor(0.2);
    d.use(director());
    runFor(0.5);
    const std::string scene = runningClass();
    runFor(3);
    engine::Log::removeListener(id);

    // The line names the file, or for a sheet's picture the sheet.
    const std::string file = fs::path(d.victim).stem().string();
    int naming = 0, complaints = 0;
    std::string all;
    for (const auto& l : log) {
        all += "\n  " + l;
        naming += l.find(file) != std::string::npos;
        complaints += l.find("asset") != std::string::npos || l.find("cannot") != std::string::npos;
    }
    EXPECT_EQ(naming, d.lines) << all;
    if (fs::symlink_status(fs::path(pack_) / "2x" / d.victim).type() != fs::file_type::not_found) {
        EXPECT_EQ(all.find("Missing asset"), std::string::npos) << "it is there" << all;
    }
    EXPECT_EQ(complaints, d.lines) << all;
    std::string first;
    for (const auto& l : log)
        if (first.empty() && l.find(file) != std::string::npos) first = l;
    std::printf("[ figures ] %s: %d x %s\n", d.name, naming, first.c_str());

    // It runs on and can be left: the splash leaves by itself; any later
    // screen leaves by the back key (the main menu by ending the app).
    ASSERT_FALSE(scene.empty());
    EXPECT_NE(runningClass(), "SplashScene");
    key(6);
    runFor(2);
    EXPECT_TRUE(director().isEnded() || runningClass() != scene) << scene << " could not be left";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedPack, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Every picture of the pack cut short after its header: nothing is drawn, yet
// the buttons keep the size their files declare, so a child still gets from
// the main menu to the picker with a tap on the play button.
class BrokenPack : public DamagedPack {};

TEST_F(BrokenPack, WithEveryPictureBrokenThePlayButtonStillLeadsToThePicker) {
    int broken = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(pack_) / "2x")) {
        if (entry.path().extension() != ".png" && entry.path().extension() != ".webp") continue;
        writeBytes(entry.path(), readBytes(entry.path()).substr(0, 64));
        ++broken;
    }
    ASSERT_GT(broken, 100);
    launchWithSound();
    runFor(4);
    ASSERT_EQ(runningClass(), "MainMenuScene");
    const engine::Node* play = node("play");
    ASSERT_NE(play, nullptr);
    EXPECT_GT(play->getContentSize().width, 0);
    tapNode("play");
    runFor(4);
    EXPECT_EQ(runningClass(), "SelectionScene");
}

}  // namespace
}  // namespace gloomberry::testing
