/*
 * Times the same animated sprites twice, through the engine and as a bare SDL loop, so that the
 * difference is the engine's cost. Each benchmark function builds its world outside the timed
 * loop, then ticks it once per iteration and draws it when the second argument is not 0. Both
 * worlds start from startOf and follow one five-second cycle, written once as engine actions and
 * once as arithmetic in RawSprites::tick. A change to the motion on one side must be made on the
 * other, or the two no longer do equal work.
 */
#include "bench/SpriteBench.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Action.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace bench {
namespace {

constexpr const char* kPicture = "common/star.png";
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// One cycle: move, rotate, fade out, move back, rotate, fade in.
constexpr float kDx = 40, kDy = 20;
// The sum of the action durations: 1 + 1 + 0.5 + 1 + 1 + 0.5. RawSprites::tick finds its phase
// from it.
constexpr double kCycle = 5.0;

engine::Vec2 startOf(int i) {
    // A fixed scatter over the screen (a multiplicative hash, no random source needed).
    const unsigned h = static_cast<unsigned>(i) * 2654435761u;
    // x falls in 48..1231 and y in 48..671, so a star at its start lies wholly on the screen. The
    // shift gives y other bits of the hash than x.
    return {static_cast<float>(h % (kWidth - 96) + 48),
            static_cast<float>((h >> 12) % (kHeight - 96) + 48)};
}

class EngineSprites {
public:
    explicit EngineSprites(int n)
        : game_({.width = kWidth, .height = kHeight, .realAudio = false, .launch = false}) {
        game_.director().createView("sprites");
        auto scene = engine::Scene::create();
        for (int i = 0; i < n; ++i) {
            auto s = engine::Sprite::create(kPicture);
            const engine::Vec2 p = startOf(i);
            s->setPosition(p.x, p.y);
            s->setRotation(static_cast<float>(i % 90));
            // After one cycle the position and opacity are back where they began and the rotation
            // has grown by 360 degrees, so the loop repeats without a jump.
            s->runAction(engine::RepeatForever::create(engine::Sequence::create({
                engine::MoveBy::create(1.0, {kDx, kDy}),
                engine::RotateBy::create(1.0, 180),
                engine::FadeTo::create(0.5, 100),
                engine::MoveBy::create(1.0, {-kDx, -kDy}),
                engine::RotateBy::create(1.0, 180),
                engine::FadeTo::create(0.5, 255),
            })));
            scene->addChild(s);
        }
        game_.director().runWithScene(scene);
        game_.draw();  // uploads the texture before the timing starts
    }
    void tick() { game_.tick(); }
    void draw() { game_.draw(); }

private:
    BenchGame game_;
};

// The same motion as plain numbers: what a hand-written SDL loop would keep.
struct RawSprite {
    // The start values stay fixed; tick works out the current ones from them, so rounding errors
    // do not build up.
    float x0, y0, rot0;
    float x, y, rot;
    Uint8 alpha;
};

class RawSprites {
public:
    explicit RawSprites(int n) {
        useGameAssets();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_Surface* pic = IMG_Load(engine::FileUtils::get().fullPathFor(kPicture).c_str());
        if (pic) {
            // The same pixel format as the target surface.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_ARGB8888, 0);
            texture_ = SDL_CreateTextureFromSurface(renderer_, argb);
            w_ = static_cast<float>(pic->w);
            h_ = static_cast<float>(pic->h);
            SDL_FreeSurface(argb);
            SDL_FreeSurface(pic);
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < n; ++i) {
            const engine::Vec2 p = startOf(i);
            const float r = static_cast<float>(i % 90);
            sprites_.push_back({p.x, p.y, r, p.x, p.y, r, 255});
        }
    }
    // The texture goes before its renderer, which would free it too, and the surface last, because
    // the renderer draws into it.
    ~RawSprites() {
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void tick() {
        // A fixed step, whatever the real time: 300 ticks make one cycle.
        t_ += 1.0 / 60;
        const double cycles = std::floor(t_ / kCycle);
        // At t_ = 11.25, cycles is 2 and p is 1.25: fx is 1, the added rotation 720 + 45 = 765 and
        // alpha 255.
        const double p = t_ - cycles * kCycle;
        // Where the cycle stands: offsets of position, rotation and opacity.
        float fx = 0, rot = static_cast<float>(cycles * 360), alpha = 255;
        if (p < 1) {
            fx = static_cast<float>(p);
        } else if (p < 2) {
            fx = 1, rot += static_cast<float>((p - 1) * 180);
        } else if (p < 2.5) {
            // At p = 2.25 half the fade is done: 255 - 77.5 = 177.5, which lround below makes 178.
            fx = 1, rot += 180, alpha = static_cast<float>(255 - (p - 2) / 0.5 * 155);
        } else if (p < 3.5) {
            fx = static_cast<float>(1 - (p - 2.5)), rot += 180, alpha = 100;
        } else if (p < 4.5) {
            rot += static_cast<float>(180 + (p - 3.5) * 180), alpha = 100;
        } else {
            // The full 360 here equals the start of the next cycle, where cycles has gone up by
            // one.
            rot += 360, alpha = static_cast<float>(100 + (p - 4.5) / 0.5 * 155);
        }
        const auto a = static_cast<Uint8>(std::lround(alpha));
        for (RawSprite& s : sprites_) {
            s.x = s.x0 + kDx * fx;
            s.y = s.y0 + kDy * fx;
            s.rot = s.rot0 + rot;
            s.alpha = a;
        }
    }
    void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const RawSprite& s : sprites_) {
            // Positions are centres with y counted upwards, while SDL wants the top left corner
            // with y downwards: y = 48 with a height of 48 gives 648.
            const SDL_FRect dst{s.x - w_ / 2, static_cast<float>(kHeight) - s.y - h_ / 2, w_, h_};
            // All sprites share one texture, so its alpha has to be set before each copy.
            SDL_SetTextureAlphaMod(texture_, s.alpha);
            SDL_RenderCopyExF(renderer_, texture_, nullptr, &dst, s.rot, nullptr, SDL_FLIP_NONE);
        }
        // SDL may queue the copies; the flush makes the drawing happen inside the timed iteration.
        SDL_RenderFlush(renderer_);
    }
    const std::vector<RawSprite>& sprites() const { return sprites_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    float w_ = 48, h_ = 48;
    double t_ = 0;
    std::vector<RawSprite> sprites_;
};

void BM_EngineSprites(benchmark::State& state) {
    EngineSprites world(static_cast<int>(state.range(0)));
    const bool render = state.range(1) != 0;
    for (auto _ : state) {
        world.tick();
        if (render) world.draw();
    }
}

void BM_RawSprites(benchmark::State& state) {
    RawSprites world(static_cast<int>(state.range(0)));
    const bool render = state.range(1) != 0;
    for (auto _ : state) {
        world.tick();
        if (render) world.draw();
        // Without these two the compiler could drop the position writes when nothing is drawn.
        benchmark::DoNotOptimize(world.sprites().data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

void registerSpriteBenchmarks() {
    // sectionSprites looks up these same sizes; one added only here would run but not be reported.
    const std::vector<std::int64_t> counts = {100, 500, 1000, 2000, 5000};
    // Five sizes with drawing on and off make ten runs a side. The argument names become part of
    // the benchmark name that sectionSprites searches for.
    benchmark::RegisterBenchmark("BM_EngineSprites", BM_EngineSprites)
        ->ArgsProduct({counts, {1, 0}})
        ->ArgNames({"n", "render"})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RawSprites", BM_RawSprites)
        ->ArgsProduct({counts, {1, 0}})
        ->ArgNames({"n", "render"})
        ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
