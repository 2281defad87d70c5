#include "bench/Tour.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "bench/BenchClock.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

namespace bench {

// The files a scene loaded, decoded again by plain SDL2_image / SDL2_ttf / SDL2_mixer calls.
// A raw program keeps a scene's textures and sounds while the scene runs, as the engine
// does, so they are all released after the timing, not each one right after it is made.
double rawDecode(BenchGame& game, const std::vector<std::string>& pictures, int& files) {
    SDL_Renderer* r = game.sdl().sdlRenderer();
    const LoadLog& loads = game.loads();
    files = 0;
    std::vector<SDL_Texture*> textures;
    std::vector<Mix_Music*> music;
    std::vector<Mix_Chunk*> chunks;
    const double t0 = threadSeconds();
    for (const std::string& name : pictures) {
        const std::string path = engine::FileUtils::get().fullPathFor(name);
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) continue;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        textures.push_back(SDL_CreateTextureFromSurface(r, argb));
        SDL_FreeSurface(argb);
        SDL_FreeSurface(s);
        ++files;
    }
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    for (const engine::TextRequest& req : loads.texts) {
        const auto key = std::make_pair(req.fontPath, static_cast<int>(std::lround(req.fontSize)));
        TTF_Font*& font = fonts[key];
        if (!font) font = TTF_OpenFont(key.first.c_str(), key.second);
        if (!font) continue;
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s =
            req.boxWidth > 0
                ? TTF_RenderUTF8_Blended_Wrapped(font, req.text.empty() ? " " : req.text.c_str(),
                                                 white, static_cast<Uint32>(req.boxWidth))
                : TTF_RenderUTF8_Blended(font, req.text.empty() ? " " : req.text.c_str(), white);
        if (s) {
            textures.push_back(SDL_CreateTextureFromSurface(r, s));
            SDL_FreeSurface(s);
        }
        ++files;
    }
    if (game.hasRealAudio()) {
        for (const std::string& path : loads.music) {
            if (Mix_Music* m = Mix_LoadMUS(path.c_str())) music.push_back(m);
            ++files;
        }
        for (const std::string& path : loads.effects) {
            if (Mix_Chunk* c = Mix_LoadWAV(path.c_str())) chunks.push_back(c);
            ++files;
        }
    }
    const double spent = threadSeconds() - t0;
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    for (Mix_Music* m : music) Mix_FreeMusic(m);
    for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
    return spent;
}

// The first picture, text and sound a process decodes pay for paging in the
// decoders' code and setting up their tables; the scene that happens to be
// first would carry that, and the raw decode after it would not. Start-up
// counts it; the set-ups are compared without it.
void warmDecoders(BenchGame& game) {
    auto path = [](const char* name) { return engine::FileUtils::get().fullPathFor(name); };
    if (SDL_Surface* s = IMG_Load(path("common/bn_tick.png").c_str())) SDL_FreeSurface(s);
    if (TTF_Font* font = TTF_OpenFont(path("fonts/VogueBold.ttf").c_str(), 20)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Gloomberry", {255, 255, 255, 255}))
            SDL_FreeSurface(s);
        TTF_CloseFont(font);
    }
    if (game.hasRealAudio()) {
        if (Mix_Chunk* c = Mix_LoadWAV(path("audio/0_down.mp3").c_str())) Mix_FreeChunk(c);
    }
}

BuiltScene buildScene(BenchGame& game, const SceneEntry& entry, bool emptyCache) {
    if (emptyCache) game.director().textureCache().clear();
    game.loads().clear();
    if (RecordingRenderer* rec = game.recorder()) rec->resetUploads();
    const double t0 = threadSeconds();
    BuiltScene built{entry.factory()};
    built.setup = threadSeconds() - t0;
    return built;
}

TourResult tour(BenchGame& game, const TourOptions& opt) {
    TourResult res;
    engine::Director& d = game.director();
    RecordingRenderer* rec = game.recorder();
    engine::Scene* last = d.getRunningScene();
    double pendingSetup = 0;
    Change* watched = nullptr;
    int afterFade = 0;
    std::uint64_t watchedLoads = 0;  // the cache's file loads when the watch began
    auto fileLoads = [&] { return d.textureCache().fileLoads(); };

    // loadsAtEnd: the file loads up to where the watch ends (a change that starts inside a frame
    // takes that frame's loads).
    auto closeWatch = [&](std::optional<std::uint64_t> loadsAtEnd = std::nullopt) {
        if (!watched) return;
        if (rec) watched->uploads = rec->uploadSeconds();
        watched->picturesRead = static_cast<int>(loadsAtEnd.value_or(fileLoads()) - watchedLoads);
        watched = nullptr;
    };
    auto openWatch = [&](const std::string& to, bool fromTable, double setup,
                         std::uint64_t loadsAtStart) {
        closeWatch(loadsAtStart);
        res.changes.push_back({to, fromTable, setup});
        watched = &res.changes.back();
        watchedLoads = loadsAtStart;
        afterFade = 0;
        if (rec) rec->resetUploads();
    };

    auto frame = [&] {
        const std::uint64_t loadsBefore = fileLoads();
        const int uploadsBefore = rec ? rec->uploads() : 0;
        const double waitBefore = d.textureCache().decodeStats().waitSeconds;
        const bool fadingBefore = d.isInTransition();
        const double t0 = threadSeconds();
        game.tick();
        if (opt.draw) game.draw();
        // A frame that waited for a picture's decode lasted that much longer than its CPU time.
        const double waited = d.textureCache().decodeStats().waitSeconds - waitBefore;
        const double cost = threadSeconds() - t0 + waited + pendingSetup;
        const bool setupFrame = pendingSetup > 0;
        pendingSetup = 0;
        ++res.frames;
        res.gameSeconds += 1.0 / 60;
        const bool fading = d.isInTransition();
        engine::Scene* now = d.getRunningScene();
        if (now != last) {
            last = now;
            // A screen that left by itself (the splash): watched from here, its set-up inside this
            // frame.
            if (!watched || watched->to != game.runningClass())
                openWatch(game.runningClass(), false, 0, loadsBefore);
        }
        if (watched) {
            watched->longest = std::max(watched->longest, cost);
            if (cost > kFrameBudget) ++watched->slow;
            if (cost > kFrozen) ++watched->frozen;
            if (!fading && ++afterFade >= kFramesAfterFade) closeWatch();
        }
        if (!opt.replay || !rec) return;
        SDL_Surface* surface = game.sdl().surface();
        const std::uint64_t engineSum = surfaceChecksum(surface);
        const std::vector<RawOp> ops = game.raw()->convert(rec->lastFrame());
        const double r0 = threadSeconds();
        game.raw()->replay(ops);
        const double rawCost = threadSeconds() - r0;
        ++res.compared;
        if (surfaceChecksum(surface) != engineSum) {
            if (res.mismatches++ == 0)
                res.firstMismatch = fmt("%s frame %d", game.runningClass().c_str(), res.frames);
        }
        // Frames that build a scene or upload pictures are set-up, and the one that ends a fade
        // releases the scene that left (and gives its memory back): all counted under the scene
        // changes.
        if (setupFrame || rec->uploads() != uploadsBefore || (fadingBefore && !fading)) return;
        const std::string row = fading ? "fade" : game.runningClass();
        res.engine[row].push_back(cost);
        res.raw[row].push_back(rawCost);
        auto& used = res.textures[row];
        for (const DrawOp& op : rec->lastFrame())
            if (op.kind == DrawOp::Kind::Quad) used.insert(op.quad.texture);
    };

    std::vector<const SceneEntry*> entries;
    if (opt.visit.empty())
        for (const SceneEntry& e : sceneTable()) entries.push_back(&e);
    for (const std::string& name : opt.visit)
        if (const SceneEntry* e = findScene(name)) entries.push_back(e);
    ScriptPlayer player(game, frame, opt.waitScale);
    for (const SceneEntry* e : entries) {
        const SceneEntry& entry = *e;
        if (d.isEnded()) break;
        closeWatch();
        const std::uint64_t loadsBefore = fileLoads();
        auto [scene, setup] = buildScene(game, entry, opt.cold);
        if (!scene) continue;
        d.replaceScene(std::move(scene), opt.fade);
        openWatch(game.runningClass(), true, setup, loadsBefore);
        last = d.getRunningScene();
        pendingSetup = std::max(setup, 1e-9);
        player.frames(static_cast<int>(std::lround(opt.fade * 60)));
        player.play(entry.script);
    }
    // Let the last change finish so it is counted whole.
    for (int i = 0; i < kFramesAfterFade * 2 && watched; ++i) frame();
    closeWatch();
    res.skippedCommands = player.skipped();
    return res;
}

void primeScenes(BenchGame& game) {
    for (const SceneEntry& e : sceneTable()) {
        if (auto scene = e.factory()) game.director().replaceScene(std::move(scene), 0);
        game.tick();
        game.draw();
    }
}

}  // namespace bench
