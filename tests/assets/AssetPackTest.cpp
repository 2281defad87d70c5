// Checks that the committed asset pack under assets/2x matches its manifest
// (tools/assets/manifest.tsv) and that every file decodes the way the game
// loads it: pictures through SDL2_image, sheets as XML property lists,
// sounds through SDL2_mixer, fonts through SDL2_ttf. The manifest and the game
// name pictures "x.png"; the pack stores each as lossless WebP, "x.webp",
// found as the engine finds it (engine::FileUtils).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// kPack is built from kRoot during static initialisation, which follows the order of definition
// within a file, so the two must not be swapped.
const fs::path kRoot = GLOOMBERRY_SOURCE_DIR;
const fs::path kPack = kRoot / "assets" / "2x";

// One manifest line with its columns kept as text; the tests convert sizes where they need them.
// The meaning of recipe depends on the kind: for a sheet it is the path of the texture in the
// pack.
struct Row {
    std::string kind, name, width, height, recipe, args;
    int line = 0;
};

// Lines are counted before blanks and comments are skipped, so Row::line matches what an editor
// shows. A manifest that cannot be opened gives no rows, which ManifestIsWellFormed catches with
// its minimum count.
std::vector<Row> readManifest() {
    std::vector<Row> rows;
    std::ifstream in(kRoot / "tools" / "assets" / "manifest.tsv");
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '\t')) cols.push_back(col);
        // Pads short lines with empty strings so that the six indexes below are valid, and drops
        // extra columns. A line with just kind, name, width and height ends up with an empty
        // recipe and empty args.
        cols.resize(6);
        rows.push_back(Row{cols[0], cols[1], cols[2], cols[3], cols[4], cols[5], n});
    }
    return rows;
}

// The file the game reads for a picture it names "x.png": "x.webp" in this pack.
fs::path pictureFile(const std::string& name) {
    return engine::FileUtils::get().fullPathFor(name);
}

// Parsed on the first call and kept for the whole run, so tests may hold references and pointers
// to its rows.
const std::vector<Row>& manifest() {
    static const std::vector<Row> rows = readManifest();
    return rows;
}

// Reads one value out of the space-separated key=value words in args. The "=" is part of the
// prefix tested, so asking for "sheet" does not match "sheets=x". An absent key and an empty value
// both give "".
std::string argOf(const Row& r, const std::string& key) {
    std::stringstream ss(r.args);
    std::string part;
    while (ss >> part)
        if (part.rfind(key + "=", 0) == 0) return part.substr(key.size() + 1);
    return "";
}

bool isSound(const std::string& kind) {
    return kind == "music" || kind == "effect" || kind == "voice" || kind == "speech";
}

// "{{x,y},{w,h}}", "{a,b}" -> the integers in order
std::vector<int> numbers(const char* s) {
    // Null text gives an empty list, so a missing element fails the caller's count check instead
    // of crashing. "{{2,3},{40,50}}" gives 2, 3, 40, 50. A fraction splits in two: "{0.5,1}" gives
    // 0, 5, 1, three numbers where an offset needs two, so such a frame is refused.
    std::vector<int> out;
    if (!s) return out;
    std::string str(s);
    std::regex num("-?[0-9]+");
    for (std::sregex_iterator it(str.begin(), str.end(), num), end; it != end; ++it)
        out.push_back(std::stoi(it->str()));
    return out;
}

// x and y locate the stored region in the texture, while w and h are its size before any rotation.
// sx, sy, sw and sh place the trimmed picture inside the full W x H source, counted from the top
// left. ox and oy give the same placement as an offset between the two centres, with y pointing
// up.
struct Frame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, sx = 0, sy = 0, sw = 0, sh = 0, W = 0, H = 0;
    bool rotated = false;
};

// Valid as a whole only when ok is true; otherwise error holds the reason and the other fields may
// be partly filled.
struct Sheet {
    bool ok = false;
    std::string error;
    int format = 0, width = 0, height = 0;
    std::string texture, realTexture;
    std::vector<Frame> frames;
};

// A plist <dict> as key -> value element.
std::map<std::string, const tinyxml2::XMLElement*> dictOf(const tinyxml2::XMLElement* dict) {
    // In a property list a dict's keys and values are siblings, so the element after each key is
    // its value. A null dict gives an empty map. The pointers belong to the XMLDocument and must
    // not be used after it is gone.
    std::map<std::string, const tinyxml2::XMLElement*> out;
    for (auto* k = dict ? dict->FirstChildElement("key") : nullptr; k;
         k = k->NextSiblingElement("key"))
        out[k->GetText() ? k->GetText() : ""] = k->NextSiblingElement();
    return out;
}

// Stops at the first problem and reports it in error. Everything kept is copied into strings and
// integers, because the document the elements belong to is destroyed on return.
Sheet readSheet(const fs::path& path) {
    Sheet s;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.string().c_str()) != tinyxml2::XML_SUCCESS) {
        s.error = "XML does not parse";
        return s;
    }
    auto* plist = doc.FirstChildElement("plist");
    auto top = dictOf(plist ? plist->FirstChildElement("dict") : nullptr);
    // Presence is tested before indexing, because operator[] on an absent key would insert a null
    // element.
    if (!top.count("frames") || !top.count("metadata")) {
        s.error = "missing frames or metadata";
        return s;
    }
    auto meta = dictOf(top["metadata"]);
    if (meta.count("format")) meta["format"]->QueryIntText(&s.format);
    auto size = numbers(meta.count("size") ? meta["size"]->GetText() : nullptr);
    // A malformed size leaves 0 x 0, which then fails the comparison with the real texture.
    if (size.size() == 2) s.width = size[0], s.height = size[1];
    if (meta.count("textureFileName") && meta["textureFileName"]->GetText())
        s.texture = meta["textureFileName"]->GetText();
    if (meta.count("realTextureFileName") && meta["realTextureFileName"]->GetText())
        s.realTexture = meta["realTextureFileName"]->GetText();
    for (auto& [name, el] : dictOf(top["frames"])) {
        auto f = dictOf(el);
        Frame fr;
        fr.name = name;
        auto r = numbers(f.count("frame") ? f["frame"]->GetText() : nullptr);
        auto o = numbers(f.count("offset") ? f["offset"]->GetText() : nullptr);
        auto c = numbers(f.count("sourceColorRect") ? f["sourceColorRect"]->GetText() : nullptr);
        auto z = numbers(f.count("sourceSize") ? f["sourceSize"]->GetText() : nullptr);
        // The counts are checked before the indexing below, so a missing or malformed field
        // becomes a named error and not a read past the end of a vector.
        if (r.size() != 4 || o.size() != 2 || c.size() != 4 || z.size() != 2 ||
            !f.count("rotated")) {
            s.error = "frame " + name + " lacks a field";
            return s;
        }
        fr.x = r[0], fr.y = r[1], fr.w = r[2], fr.h = r[3];
        fr.ox = o[0], fr.oy = o[1];
        fr.sx = c[0], fr.sy = c[1], fr.sw = c[2], fr.sh = c[3];
        fr.W = z[0], fr.H = z[1];
        // A property list writes a boolean as an empty <true/> or <false/> element, so the value
        // is the tag's name, not its text.
        fr.rotated = std::string(f["rotated"]->Name()) == "true";
        s.frames.push_back(fr);
    }
    s.ok = true;
    return s;
}

// Surfaces come from SDL's own allocator and have to go back through SDL_FreeSurface, not delete.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Brings palette, RGB and RGBA files to four bytes per pixel in the order R, G, B, A, whatever the
// machine's byte order. pixelAt and the alpha check on the cloud rely on that layout. Null means
// the file did not load or convert.
Surface loadRGBA(const fs::path& p) {
    Surface raw(IMG_Load(p.string().c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Needs a four-byte surface and coordinates inside it. Rows are stepped by pitch, in bytes,
// because a row may be longer than its pixels.
Uint32 pixelAt(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
}

// The untrimmed frame as the engine would show it, pixels in row order.
std::vector<Uint32> untrimmed(SDL_Surface* atlas, const Frame& f) {
    // Starts fully transparent, so the margins that trimming cut off come back as zeros. With W =
    // 10, sx = 2 and sy = 1, the first stored pixel lands at index 1 * 10 + 2 = 12.
    std::vector<Uint32> px(size_t(f.W) * f.H, 0);
    for (int j = 0; j < f.h; ++j)
        for (int i = 0; i < f.w; ++i) {
            // rotated: stored turned 90 degrees clockwise in an h-wide, w-tall region
            int ax = f.rotated ? f.x + (f.h - 1 - j) : f.x + i;
            // For a rotated frame with w = 3, h = 2 at (10, 20), the region is 2 wide and 3 tall.
            // Source pixel (0, 0) is read from (11, 20), its top right, and pixel (2, 1) from (10,
            // 22), its bottom left.
            int ay = f.rotated ? f.y + i : f.y + j;
            px[size_t(f.sy + j) * f.W + (f.sx + i)] = pixelAt(atlas, ax, ay);
        }
    return px;
}

class AssetPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        engine::FileUtils::get().setAssetRoot(kPack.string());
        engine::FileUtils::get().setSearchPaths({});
    }
    static void TearDownTestSuite() {
        TTF_Quit();
        Mix_CloseAudio();
        Mix_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

// Walks the rows in file order, because a frame belongs to the sheet row before it. Frame names
// are kept apart from file names and must be unique over all sheets, not just within their own.
TEST_F(AssetPack, ManifestIsWellFormed) {
    const auto& rows = manifest();
    ASSERT_GT(rows.size(), 100u);
    std::set<std::string> files, frames;
    std::string sheet;
    for (const auto& r : rows) {
        SCOPED_TRACE("manifest line " + std::to_string(r.line) + ": " + r.name);
        static const std::set<std::string> kinds = {"image", "sheet",  "frame", "font",  "file",
                                                    "music", "effect", "voice", "speech"};
        EXPECT_TRUE(kinds.count(r.kind)) << "unknown kind " << r.kind;
        if (r.kind == "frame") {
            EXPECT_TRUE(frames.insert(r.name).second) << "frame listed twice";
            // sheet holds the latest sheet row's name. Other tests lean on this order:
            // SheetsMatchTheirTexturesAndTheManifest gathers just the unbroken run of frame rows
            // after a sheet, and the animation test assigns frames to the last sheet it passed.
            EXPECT_EQ(argOf(r, "sheet"), sheet) << "a frame row follows its sheet row";
            EXPECT_GT(std::atoi(r.width.c_str()), 0);
            EXPECT_GT(std::atoi(r.height.c_str()), 0);
            continue;
        }
        EXPECT_TRUE(files.insert(r.name).second) << "file listed twice";
        EXPECT_EQ(r.name.find('\\'), std::string::npos);
        if (r.kind == "image") {
            EXPECT_GT(std::atoi(r.width.c_str()), 0);
            EXPECT_GT(std::atoi(r.height.c_str()), 0);
            EXPECT_EQ(fs::path(r.name).extension(), ".png");
        } else if (r.kind == "sheet") {
            sheet = r.name;
            EXPECT_EQ(fs::path(r.name).extension(), ".plist");
            // The 6 is the length of ".plist": "a/taxi.plist" must name "a/taxi.png" as its
            // texture.
            EXPECT_EQ(r.recipe, r.name.substr(0, r.name.size() - 6) + ".png")
                << "texture has the sheet's base name";
        } else if (isSound(r.kind)) {
            EXPECT_EQ(fs::path(r.name).extension(), ".mp3");
            if (r.kind == "speech" || r.kind == "voice") {
                EXPECT_FALSE(r.args.empty()) << "spoken line missing";
            }
        }
    }
}

// Opaque pictures may be stored without an alpha channel (or with a palette)
// where that is smaller; their transparency is checked pixel for pixel by
// PicturesDecodeAndTextsDrawAsRecorded.
TEST_F(AssetPack, PicturesDecodeAtTheirListedSize) {
    for (const auto& r : manifest()) {
        if (r.kind != "image") continue;
        SCOPED_TRACE(r.name);
        Surface raw(IMG_Load(pictureFile(r.name).c_str()));
        ASSERT_TRUE(raw) << IMG_GetError();
        EXPECT_EQ(raw->w, std::atoi(r.width.c_str()));
        EXPECT_EQ(raw->h, std::atoi(r.height.c_str()));
    }
}

// The reward cloud's outline lies wholly inside its picture: no lobe is cut
// flat at an edge, so every pixel of the border is clear.
TEST_F(AssetPack, TheRewardCloudDoesNotRunOffItsPicture) {
    Surface cloud = loadRGBA(pictureFile("common/cloud_0.png"));
    ASSERT_TRUE(cloud);
    auto alpha = [&](int x, int y) {
        return static_cast<Uint8*>(cloud->pixels)[y * cloud->pitch + x * 4 + 3];
    };
    int drawn = 0;
    for (int x = 0; x < cloud->w; ++x) drawn += (alpha(x, 0) > 0) + (alpha(x, cloud->h - 1) > 0);
    for (int y = 0; y < cloud->h; ++y) drawn += (alpha(0, y) > 0) + (alpha(cloud->w - 1, y) > 0);
    EXPECT_EQ(drawn, 0) << "border pixels drawn";
}

TEST_F(AssetPack, SheetsMatchTheirTexturesAndTheManifest) {
    const auto& rows = manifest();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].kind != "sheet") continue;
        const Row& sheetRow = rows[i];
        SCOPED_TRACE(sheetRow.name);
        std::map<std::string, const Row*> listed;
        for (size_t j = i + 1; j < rows.size() && rows[j].kind == "frame"; ++j)
            listed[rows[j].name] = &rows[j];

        Sheet s = readSheet(kPack / sheetRow.name);
        ASSERT_TRUE(s.ok) << s.error;
        EXPECT_EQ(s.format, 2);
        const std::string tex = fs::path(sheetRow.recipe).filename().string();
        EXPECT_EQ(s.texture, tex);
        EXPECT_EQ(s.realTexture, tex);
        Surface atlas = loadRGBA(pictureFile(sheetRow.recipe));
        ASSERT_TRUE(atlas) << IMG_GetError();
        EXPECT_EQ(s.width, atlas->w);
        EXPECT_EQ(s.height, atlas->h);
        EXPECT_EQ(s.frames.size(), listed.size());

        for (const auto& f : s.frames) {
            SCOPED_TRACE(f.name);
            ASSERT_TRUE(listed.count(f.name)) << "frame not in the manifest";
            const Row& fr = *listed[f.name];
            EXPECT_EQ(f.W, std::atoi(fr.width.c_str()));
            EXPECT_EQ(f.H, std::atoi(fr.height.c_str()));
            // the stored region lies inside the texture (rotated: h wide, w tall)
            const int rw = f.rotated ? f.h : f.w, rh = f.rotated ? f.w : f.h;
            EXPECT_GT(f.w, 0);
            EXPECT_GT(f.h, 0);
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            EXPECT_LE(f.x + rw, atlas->w);
            EXPECT_LE(f.y + rh, atlas->h);
            // the trimmed rect lies inside the source and agrees with frame size and offset
            EXPECT_EQ(f.sw, f.w);
            EXPECT_EQ(f.sh, f.h);
            EXPECT_GE(f.sx, 0);
            EXPECT_GE(f.sy, 0);
            EXPECT_LE(f.sx + f.sw, f.W);
            EXPECT_LE(f.sy + f.sh, f.H);
            EXPECT_EQ(2 * f.ox, 2 * f.sx + f.w - f.W);
            EXPECT_EQ(2 * f.oy, f.H - 2 * f.sy - f.h);
            // A linearly filtered frame reads up to half a texel past its region: the ring of
            // texels around it repeats the region's own edge, so nothing else bleeds in.
            if (f.x > 0 && f.y > 0 && f.x + rw < atlas->w && f.y + rh < atlas->h) {
                int wrong = 0;
                for (int y = f.y - 1; y <= f.y + rh; ++y) {
                    for (int x = f.x - 1; x <= f.x + rw; ++x) {
                        if (x >= f.x && x < f.x + rw && y >= f.y && y < f.y + rh) continue;
                        const int ex = std::clamp(x, f.x, f.x + rw - 1);
                        const int ey = std::clamp(y, f.y, f.y + rh - 1);
                        wrong += pixelAt(atlas.get(), x, y) != pixelAt(atlas.get(), ex, ey);
                    }
                }
                EXPECT_EQ(wrong, 0) << "texels around the frame that are not its edge's";
            } else {
                ADD_FAILURE() << "the frame touches the sheet's border: no room for its edge";
            }
        }
    }
}

TEST_F(AssetPack, SheetsUseTrimmingAndRotation) {
    // The engine's sheet reader must meet both in real sheets, not only in fixtures.
    int trimmed = 0, rotated = 0;
    for (const auto& r : manifest()) {
        if (r.kind != "sheet") continue;
        for (const auto& f : readSheet(kPack / r.name).frames) {
            trimmed += (f.w != f.W || f.h != f.H);
            rotated += f.rotated;
        }
    }
    EXPECT_GT(trimmed, 0);
    EXPECT_GT(rotated, 0);
}

// Animations: frames named "<stem><n>.png" form one animation, possibly over two sheets.
TEST_F(AssetPack, AnimationFramesShareTheirSizeAndMove) {
    struct Ref {
        int n;
        std::string sheet, texture;
    };
    std::map<std::string, std::vector<Ref>> families;
    std::map<std::string, std::string> textureOf;
    std::regex numbered("(.*?)([0-9]+)\\.png");
    std::string sheet;
    for (const auto& r : manifest()) {
        if (r.kind == "sheet") sheet = r.name, textureOf[r.name] = r.recipe;
        if (r.kind != "frame") continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(r.name, m, numbered)) << r.name;
        families[m[1]].push_back(Ref{std::stoi(m[2]), sheet, textureOf[sheet]});
    }
    std::map<std::string, Sheet> sheets;
    std::map<std::string, Surface> atlases;
    for (auto& [stem, refs] : families) {
        SCOPED_TRACE(stem);
        std::sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) { return a.n < b.n; });
        for (size_t k = 0; k < refs.size(); ++k)
            EXPECT_EQ(refs[k].n, int(k) + 1) << "frames are numbered 1..n without gaps";
        std::vector<std::vector<Uint32>> pixels;
        int W = -1, H = -1;
        for (const auto& ref : refs) {
            if (!sheets.count(ref.sheet)) {
                sheets[ref.sheet] = readSheet(kPack / ref.sheet);
                atlases[ref.sheet] = loadRGBA(pictureFile(ref.texture));
            }
            ASSERT_TRUE(atlases[ref.sheet]);
            const std::string name = stem + std::to_string(ref.n) + ".png";
            const Frame* f = nullptr;
            for (const auto& fr : sheets[ref.sheet].frames)
                if (fr.name == name) f = &fr;
            ASSERT_NE(f, nullptr) << name << " missing from " << ref.sheet;
            if (W < 0) W = f->W, H = f->H;
            EXPECT_EQ(f->W, W) << name << ": frames of one animation share sourceSize";
            EXPECT_EQ(f->H, H) << name;
            pixels.push_back(untrimmed(atlases[ref.sheet].get(), *f));
        }
        for (size_t k = 1; k < pixels.size(); ++k)
            EXPECT_NE(pixels[k - 1], pixels[k])
                << "frames " << k << " and " << k + 1 << " are identical";
    }
}

// Music goes through the streaming loader and the other sounds through the chunk loader, which
// gives access to the decoded samples.
TEST_F(AssetPack, SoundsDecode) {
    for (const auto& r : manifest()) {
        if (!isSound(r.kind)) continue;
        SCOPED_TRACE(r.name);
        const std::string path = (kPack / r.name).string();
        if (r.kind == "music") {
            Mix_Music* m = Mix_LoadMUS(path.c_str());
            ASSERT_NE(m, nullptr) << Mix_GetError();
            EXPECT_EQ(Mix_GetMusicType(m), MUS_MP3);
            // The mixer reports an unknown length as a negative number, which fails the lower
            // bound.
            const double seconds = Mix_MusicDuration(m);
            EXPECT_GE(seconds, 4.0);
            EXPECT_LE(seconds, 30.0);
            Mix_FreeMusic(m);
        } else {
            Mix_Chunk* c = Mix_LoadWAV(path.c_str());
            ASSERT_NE(c, nullptr) << Mix_GetError();
            // 22050 Hz, 16-bit mono: 4410 bytes are a tenth of a second
            EXPECT_GT(c->alen, 2000u);
            bool audible = false;
            const Sint16* s = reinterpret_cast<const Sint16*>(c->abuf);
            // alen counts bytes, hence the halving. The search ends at the first loud sample, and
            // a sample is widened to int before abs, so -32768 is handled too.
            for (Uint32 k = 0; k < c->alen / 2 && !audible; ++k) audible = std::abs(s[k]) > 1000;
            EXPECT_TRUE(audible) << "silent";
            Mix_FreeChunk(c);
        }
    }
}

TEST_F(AssetPack, FontsOpenAndRenderDigits) {
    int fonts = 0;
    for (const auto& r : manifest()) {
        if (r.kind != "font") continue;
        SCOPED_TRACE(r.name);
        ++fonts;
        TTF_Font* f = TTF_OpenFont((kPack / r.name).string().c_str(), 50);
        ASSERT_NE(f, nullptr) << TTF_GetError();
        // The drawn surface does not depend on the font afterwards, so the font can be closed
        // while text still owns it.
        Surface text(TTF_RenderUTF8_Blended(f, "ONE, TWO, 7", SDL_Color{102, 102, 102, 255}));
        EXPECT_TRUE(text);
        TTF_CloseFont(f);
    }
    EXPECT_EQ(fonts, 2);
    EXPECT_TRUE(fs::exists(kPack / "fonts" / "LICENSE-DejaVu.txt"));
}

// What the pack's pictures decode to and its fonts draw, one line each: the
// pictures (every image and sheet texture) as width, height and a hash of the
// RGBA pixels; texts the app shows, drawn in each font. Recompressing the
// pictures and subsetting the fonts must leave every line as it is. The
// committed table (pixels.tsv beside this file) is written again with
// GLOOMBERRY_WRITE_PIXEL_TABLE=PATH, when pictures are meant to change.
std::uint64_t fnv(std::uint64_t h, const void* data, size_t n) {
    // Takes the running hash and returns it extended, so a picture can be fed in row by row. The
    // product wraps at 64 bits, as unsigned arithmetic does. Changing the step in any way
    // invalidates the hashes in pixels.tsv.
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Converting to RGBA first makes the line independent of how the file stores its pixels. A picture
// or text that fails to decode becomes "none" and shows up as a changed line, not a crash.
std::string surfaceLine(SDL_Surface* s) {
    if (!s) return "none";
    Surface rgba(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return "none";
    std::uint64_t h = 1469598103934665603ull;
    // Hashes w * 4 bytes of each row and leaves out the padding up to pitch, whose content is not
    // part of the picture.
    for (int y = 0; y < rgba->h; ++y)
        h = fnv(h, static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
    // Two integers of at most 11 characters, two tabs, 16 hex digits and the terminator need 41
    // bytes.
    char line[64];
    std::snprintf(line, sizeof line, "%d\t%d\t%016llx", rgba->w, rgba->h,
                  static_cast<unsigned long long>(h));
    return line;
}

std::map<std::string, std::string> pixelTable() {
    std::map<std::string, std::string> table;
    for (const auto& r : manifest()) {
        std::string png = r.kind == "image" ? r.name : r.kind == "sheet" ? r.recipe : "";
        if (png.empty()) continue;
        Surface raw(IMG_Load(pictureFile(png).c_str()));
        table[png] = surfaceLine(raw.get());
        // The languages' own drawings of it, where it carries words.
        if (!fs::is_directory(kPack / "lang")) continue;
        for (const auto& lang : fs::directory_iterator(kPack / "lang")) {
            const fs::path own = lang.path() / engine::FileUtils::storedNamesFor(png).front();
            if (!fs::exists(own)) continue;
            Surface drawn(IMG_Load(own.string().c_str()));
            table[fs::relative(own, kPack).replace_extension(".png").generic_string()] =
                surfaceLine(drawn.get());
        }
    }
    // The catalogue's titles, the lock's question and digits, and Latin-1 beyond ASCII.
    std::vector<std::string> texts = {"ONE, TWO, THREE", "0123456789",
                                      "Gr\u00fc\u00dfe \u00e0\u00e9\u00ee\u00f5\u00fc "
                                      "\u00c6\u00d8\u00c5 \u00bf\u00a1 \u00a9 \u00b1\u00bd"};
    std::ifstream links(kRoot / "tools" / "assets" / "files" / "links.tsv");
    for (std::string line; std::getline(links, line);) {
        if (line.rfind("entry\t", 0) != 0) continue;
        std::stringstream ss(line);
        std::string kind, n, title;
        std::getline(ss, kind, '\t');
        std::getline(ss, n, '\t');
        std::getline(ss, title, '\t');
        texts.push_back(title);
    }
    for (const auto& r : manifest()) {
        if (r.kind != "font") continue;
        TTF_Font* f = TTF_OpenFont((kPack / r.name).string().c_str(), 48);
        for (const std::string& text : texts) {
            Surface drawn(f ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{102, 60, 30, 255})
                            : nullptr);
            table["text:" + r.name + ":" + text] = surfaceLine(drawn.get());
        }
        if (f) TTF_CloseFont(f);
    }
    return table;
}

TEST_F(AssetPack, PicturesDecodeAndTextsDrawAsRecorded) {
    const std::map<std::string, std::string> now = pixelTable();
    // When the variable is set, the run writes the table and skips, so it compares nothing; run
    // the test again without it to check the result.
    if (const char* out = std::getenv("GLOOMBERRY_WRITE_PIXEL_TABLE")) {
        std::ofstream table(out);
        table << "# name\twidth\theight\tFNV-1a 64 of the RGBA rows (see AssetPackTest.cpp)\n";
        for (const auto& [name, line] : now) table << name << '\t' << line << '\n';
        GTEST_SKIP() << "wrote " << out;
    }
    std::map<std::string, std::string> recorded;
    std::ifstream in(kRoot / "tests" / "assets" / "pixels.tsv");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first tab alone: the name comes before it, and width, height and hash stay
        // together as the value. Names hold no tab, since manifest and title columns are
        // themselves split at tabs.
        const size_t tab = line.find('\t');
        recorded[line.substr(0, tab)] = line.substr(tab + 1);
    }
    // Reports a missing or empty table once, before the lookups below blame the first picture.
    ASSERT_FALSE(recorded.empty());
    for (const auto& [name, line] : now) {
        ASSERT_TRUE(recorded.count(name)) << "not recorded: " << name;
        EXPECT_EQ(line, recorded[name]) << name;
    }
    // The reverse check finds recorded lines whose picture, font or text no longer exists.
    for (const auto& [name, line] : recorded) EXPECT_TRUE(now.count(name)) << "gone: " << name;
}

// Every picture is stored as its WebP, and only so: a PNG beside it would
// never be read, one in its place would mean the WebP pack is not what loads.
TEST_F(AssetPack, PackHoldsExactlyTheManifestAndStaysSmall) {
    const auto webp = [](const std::string& png) {
        return engine::FileUtils::storedNamesFor(png).front();
    };
    std::set<std::string> expected;
    for (const auto& r : manifest()) {
        if (r.kind == "frame") continue;
        expected.insert(r.kind == "image" ? webp(r.name) : r.name);
        if (r.kind == "sheet") expected.insert(webp(r.recipe));
    }
    std::uintmax_t total = 0;
    std::set<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(kPack)) {
        if (!e.is_regular_file()) continue;
        total += e.file_size();
        const std::string name = fs::relative(e.path(), kPack).generic_string();
        if (!name.starts_with("lang/")) found.insert(name);  // held to its own rules below
    }
    for (const auto& n : expected) EXPECT_TRUE(found.count(n)) << "missing from the pack: " << n;
    for (const auto& n : found) EXPECT_TRUE(expected.count(n)) << "not in the manifest: " << n;
    // Every language included.
    EXPECT_LE(total, 30u * 1000 * 1000);
}

// The pictures that carry words, each drawn again in every language; every
// other picture is the same in all of them and stays in the common pack only.
struct WordPictures {
    const char* pattern;  // a name, or a printf pattern with one %d
    int first = 0, last = 0;
};
constexpr WordPictures kWordPictures[] = {
    {"mainMenu/bg_splash.png"},
    {"mainMenu/bg_4.png"},  // the menu's title and its line
    {"mainMenu/appShowcase/appShowcase_%d.png", 1, 3},
    {"mainMenu/appShowcase/appShowcase_%d.png", 5, 6},
    {"mainMenu/appShowcase/appShowcase_8.png"},
    {"mainMenu/appShowcase/appShowcase_10.png"},
    {"0_childLock/base/base_blue.png"},  // "For grown-ups"
    {"0_moreSection/bgs/bg_focusArea_%d.png", 1, 6},
    {"0_moreSection/bgs/bg_moreApps.png"},
    {"0_moreSection/bgs/bg_settings.png"},
    {"0_moreSection/buttons/bn_googlePlay.png"},
    {"0_moreSection/buttons/bn_amazon.png"},
    {"0_moreSection/buttons/bn_comingsoonKZ.png"},
    {"0_moreSection/buttons/bn_comingsoonMLQ.png"},
    {"0_moreSection/apps/ma_%d.png", 1, 10},
    {"door/bg_1.png"},    // "Party room"
    {"game_2/2_bg.png"},  // the decoration game's question
    {"game_2/bn_%d_1.png", 1, 4},
    {"game_2/bn_%d_2.png", 1, 4},
};

std::set<std::string> wordPictures() {
    std::set<std::string> out;
    for (const WordPictures& w : kWordPictures) {
        if (w.last == 0) {
            out.insert(w.pattern);
            continue;
        }
        for (int n = w.first; n <= w.last; ++n) {
            char name[128];
            std::snprintf(name, sizeof name, w.pattern, n);
            out.insert(name);
        }
    }
    return out;
}

// The languages of po/ (English, the source, has none: its words are the common pack's).
std::vector<std::string> catalogueLanguages() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(kRoot / "po"))
        if (e.path().extension() == ".po") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool sameBytes(const fs::path& a, const fs::path& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(x), {}) ==
           std::string(std::istreambuf_iterator<char>(y), {});
}

// Each language's folder holds its own drawing of every picture with words
// and its own saying of every voice line, each different from the English
// one, and nothing else (a picture without words is never copied); it stays
// within 2 MB.
TEST_F(AssetPack, EachLanguageHasEveryPictureWithWordsAndEveryVoiceLine) {
    const std::set<std::string> pictures = wordPictures();
    std::set<std::string> wanted;  // stored names under lang/CODE/
    for (const std::string& png : pictures) {
        const auto listed = std::find_if(manifest().begin(), manifest().end(),
                                         [&](const Row& r) { return r.name == png; });
        ASSERT_NE(listed, manifest().end()) << "not in the manifest: " << png;
        wanted.insert(engine::FileUtils::storedNamesFor(png).front());
    }
    for (const auto& r : manifest())
        if (r.kind == "voice" || r.kind == "speech") wanted.insert(r.name);
    const std::vector<std::string> languages = catalogueLanguages();
    ASSERT_GE(languages.size(), 9u);
    for (const std::string& code : languages) {
        SCOPED_TRACE(code);
        const fs::path folder = kPack / "lang" / code;
        std::set<std::string> found;
        std::uintmax_t bytes = 0;
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            if (!e.is_regular_file()) continue;
            bytes += e.file_size();
            found.insert(fs::relative(e.path(), folder).generic_string());
        }
        for (const std::string& name : wanted) {
            if (!found.count(name)) {
                ADD_FAILURE() << "missing: lang/" << code << "/" << name;
                continue;
            }
            EXPECT_FALSE(sameBytes(folder / name, kPack / name))
                << "lang/" << code << "/" << name << " is the English one";
            if (!name.ends_with(".mp3")) continue;
            Mix_Chunk* said = Mix_LoadWAV((folder / name).string().c_str());
            EXPECT_NE(said, nullptr) << "lang/" << code << "/" << name << ": " << Mix_GetError();
            if (said) Mix_FreeChunk(said);
        }
        for (const std::string& name : found)
            EXPECT_TRUE(wanted.count(name)) << "no words of its own: lang/" << code << "/" << name;
        EXPECT_LE(bytes, 2u * 1000 * 1000);
    }
}

TEST_F(AssetPack, BackgroundsCoverBothDesignSizes) {
    // Pictures drawn centred as a scene's backdrop must fill 1080 x 640 and 1024 x 768.
    const std::regex backdrop(
        "(mainMenu/bg_[0-9a-z]+|selection/bg_[12]|door/bg_1|game_1/1_bg|game_2/"
        "(2_bg|bg_[1-4]_1)|game_3/3_bg_[12]|game_4/bg|"
        "game_5/[1-3]_bg|game_6/[12]_[1-6]|game_7/7_bg_[1-3]|common/smokeScreen|0_moreSection/bgs/"
        ".*)\\.png");
    int n = 0;
    for (const auto& r : manifest()) {
        if (r.kind != "image" || !std::regex_match(r.name, backdrop)) continue;
        ++n;
        // The larger of each dimension is asked for: 1080 from the first design size and 768 from
        // the second.
        EXPECT_GE(std::atoi(r.width.c_str()), 1080) << r.name;
        EXPECT_GE(std::atoi(r.height.c_str()), 768) << r.name;
    }
    // Guards the pattern itself: if pictures were renamed and it stopped matching, the loop above
    // would pass without checking anything.
    EXPECT_GE(n, 30);
}

// Sizes that the scenes' placement formulas depend on, checked on a 1080 x 640 screen.
struct Size {
    // Doubles, so that halves and factors in the layout formulas are not cut to whole pixels.
    double w, h;
};
// Fails the test and returns 0 x 0 for an unknown name. The explicit failure matters because a
// zero size would satisfy most of the upper bounds below.
Size sizeOf(const std::string& name) {
    for (const auto& r : manifest())
        if (r.name == name) return {std::atof(r.width.c_str()), std::atof(r.height.c_str())};
    ADD_FAILURE() << "not in the manifest: " << name;
    return {0, 0};
}

// Repeats the placement arithmetic with the manifest's sizes, so a picture redrawn larger fails
// here. Coordinates start at the bottom left, with y pointing up.
TEST_F(AssetPack, LayoutsFitTheScreen) {
    const double W = 1080, H = 640;
    {  // maze: H(1,1) at (W/2 - bw/4, H/2 + 0.216 bh); 4 rows of 3 overlapping segments joined by
       // verticals
        Size bg = sizeOf("game_1/1_bg.png"), p = sizeOf("game_1/1_path_h.png"),
             v = sizeOf("game_1/1_path_v.png");
        EXPECT_EQ(v.w, p.h) << "vertical corridors are as wide as horizontal ones";
        const double x1 = W / 2 - bg.w * 0.25, y1 = H / 2 + bg.h * 0.216;
        const double rowStep = (p.w / 2 - p.h) + (v.h / 2 - v.w / 2);
        // Neighbouring segments overlap by one corridor width, p.h, so their centres are p.w - p.h
        // apart and the third lies two steps from the first.
        const double left = x1 - p.w / 2, right = x1 + 2 * (p.w - p.h) + p.w / 2;
        // The top allows a whole p.h above the first row's centre, half a corridor more than the
        // row covers; the bottom is the exact edge of the fourth row, three steps down.
        const double top = y1 + p.h, bottom = y1 - 3 * rowStep - p.h / 2;
        EXPECT_GE(left, 0);
        EXPECT_LE(right, W);
        EXPECT_LE(top, H);
        EXPECT_GE(bottom, 0);
        Size head = sizeOf("game_1/1_head_rufo.png");
        EXPECT_GE(head.w, p.h)
            << "the head covers the corridor so a drag on the corridor starts on it";
    }
    {  // hats: three across at 1.1 widths apart; raised by their height and still on screen
        for (int n = 1; n <= 3; ++n) {
            Size hat = sizeOf("game_4/hat_" + std::to_string(n) + ".png");
            Size item = sizeOf("game_4/item_" + std::to_string(n) + ".png");
            const double y = H / 2 - hat.h * 0.55;
            // The outer hats reach 1.1 + 0.5 = 1.6 widths from the middle, so a hat may be at most
            // 1080 / 3.2 = 337.5 wide.
            EXPECT_GE(W / 2 - hat.w * 1.1 - hat.w / 2, 0);
            EXPECT_LE(W / 2 + hat.w * 1.1 + hat.w / 2, W);
            // The lowered hat's bottom edge is at 320 - 1.05 h, which limits its height to about
            // 304. This is the tighter bound: raised, its top is at 320 + 0.95 h, which allows
            // about 336.
            EXPECT_GE(y - hat.h / 2, 0);
            EXPECT_LE(y + hat.h + hat.h / 2, H);
            EXPECT_LE(item.h * 1.1, hat.h) << "a lowered hat hides its item";
            EXPECT_LE(item.w, hat.w);
        }
    }
    {  // catalogue: cells are the entry picture at 1.2, centred; they must fit 1024 wide
        Size ma = sizeOf("0_moreSection/apps/ma_1.png");
        EXPECT_LE(ma.w * 1.2, 1024);
        // The width was checked for the first picture alone, so the others must have exactly its
        // size.
        for (int n = 2; n <= 10; ++n) {
            Size other = sizeOf("0_moreSection/apps/ma_" + std::to_string(n) + ".png");
            EXPECT_EQ(other.w, ma.w);
            EXPECT_EQ(other.h, ma.h);
        }
        Size gp = sizeOf("0_moreSection/buttons/bn_googlePlay.png");
        // The factor 1.2 is on both sides, so the rule comes down to 1.35 button heights fitting
        // in one entry picture.
        EXPECT_LE(gp.h * 1.2 * 0.85 + gp.h * 1.2 / 2, ma.h * 1.2) << "store button inside its cell";
    }
    {  // sticker strip: seven slots 1.2 second-family widths apart fit the width
        Size s2 = sizeOf("game_7/7_s2_1.png");
        // One step is 0.9 * 1.2 = 1.08 picture widths. Six steps and one sticker at 0.9 make 7.38
        // widths, so the picture may be at most about 146 wide.
        const double d = s2.w * 0.9 * 1.2;
        EXPECT_LE(6 * d + s2.w * 0.9, W);
        for (int n = 2; n <= 10; ++n)
            EXPECT_EQ(sizeOf("game_7/7_s2_" + std::to_string(n) + ".png").w, s2.w);
    }
}

// Every asset name written in the game's sources must be in the manifest; a
// printf family such as "taxi_%d.png" must have at least one member.
TEST_F(AssetPack, GameSourcesAskOnlyForListedNames) {
    // Holds frame names as well as files, since sources ask for both.
    std::set<std::string> names;
    for (const auto& r : manifest()) {
        names.insert(r.name);
        if (r.kind == "sheet")
            names.insert(r.recipe);  // the sheet's picture, loaded with its frame list
    }
    // Matches a complete quoted name with one of the four endings. Something must stand before the
    // dot, so a bare ".png" is passed over. The scan is of plain text, so a name quoted in a
    // comment is checked too.
    const std::regex literal("\"([A-Za-z0-9_/%.\\-]+\\.(png|plist|mp3|ttf))\"");
    int scanned = 0;
    for (const char* dir : {"app", "bridge", "menus", "games", "parents", "src"}) {
        if (!fs::is_directory(kRoot / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kRoot / dir)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp")) continue;
            ++scanned;
            std::ifstream in(e.path());
            // The iterator below refers to this string and does not copy it, so the text must stay
            // alive through the loop.
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                std::string name = (*it)[1];
                bool found = names.count(name) > 0;
                if (!found && name.find('%') != std::string::npos) {
                    // Dots are escaped to match literally, then %d becomes a run of digits:
                    // "taxi_%d.png" turns into "taxi_[0-9]+\.png", which taxi_1.png satisfies.
                    std::string pat = std::regex_replace(name, std::regex("[.]"), "\\.");
                    pat = std::regex_replace(pat, std::regex("%d"), "[0-9]+");
                    std::regex family(pat);
                    for (const auto& n : names)
                        if (std::regex_match(n, family)) {
                            found = true;
                            break;
                        }
                }
                EXPECT_TRUE(found) << e.path().string() << " asks for " << name;
            }
        }
    }
    // With no source file read, a pass would prove nothing, so the test reports itself as skipped.
    if (scanned == 0) GTEST_SKIP() << "no game sources yet";
}

}  // namespace
