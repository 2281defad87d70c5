// What only the fizzo game has: two layered pictures (a in levels 1 and 3, b
// in level 2, drawn by the picker), fizzos standing between the layers, and
// taps on the covered part of a fizzo, found by looking at the drawn frame.
#include <optional>
#include <set>

#include "engine/Image.h"
#include "menus/SelectionScene.h"
#include "tests/games/PopUpGameTestSupport.h"

namespace gloomberry::testing {
namespace {

class FizzoGame : public PopUpFixture {
protected:
    void startVariant(int variant, std::uint32_t seed = 1, engine::Size size = {1280, 720}) {
        startLevel(kFizzo, 0, {variant, 3 - variant, variant}, seed, size);
    }

    std::vector<engine::Node*> layers() {
        std::vector<engine::Node*> out;
        for (int n = 1; engine::Node* l = anyNode("layer_" + std::to_string(n)); ++n)
            out.push_back(l);
        return out;
    }

    engine::Image render() {
        director().drawFrame();
        return renderer_->readPixels();
    }
    bool samePixel(const engine::Image& a, const engine::Image& b, engine::Vec2 design) {
        const engine::Vec2 p = pixel(design);
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= a.width || y >= a.height) return true;
        for (int i = 0; i < 4; ++i)
            if (a.pixel(x, y)[i] != b.pixel(x, y)[i]) return false;
        return true;
    }

    // A point inside the hit area of the place (whose fizzo is up) where the
    // fizzo is drawn but hidden behind a layer in front of it: the frame looks
    // the same with or without the fizzo, and without the front layers the
    // fizzo shows there.
    std::optional<engine::Vec2> coveredPoint(int place) {
        engine::Sprite* fizzo = creature(place);
        std::vector<engine::Node*> front;
        for (engine::Node* l : layers())
            if (l->getLocalZOrder() > fizzo->getLocalZOrder()) front.push_back(l);
        const engine::Image all = render();
        fizzo->setVisible(false);
        const engine::Image without = render();
        for (engine::Node* l : front) l->setVisible(false);
        const engine::Image bareWithout = render();
        fizzo->setVisible(true);
        const engine::Image bare = render();
        for (engine::Node* l : front) l->setVisible(true);

        const engine::Rect hit = hitArea(place)->getWorldBoundingBox();
        const engine::Rect body = fizzo->getWorldBoundingBox();
        for (float y = hit.minY() + 3; y < hit.maxY() - 3; y += 3)
            for (float x = hit.minX() + 3; x < hit.maxX() - 3; x += 3) {
                const engine::Vec2 at{x, y};
                if (!body.containsPoint(at)) continue;
                if (samePixel(all, without, at) && !samePixel(bare, bareWithout, at)) return at;
            }
        return std::nullopt;
    }
};

// --- the pictures -------------------------------------------------------------------------------

TEST_F(FizzoGame, AVisitFromThePickerShowsThePicturesABAAndEndsInThePicker) {
    for (std::uint32_t seed : {2u, 5u}) {
        SCOPED_TRACE(seed);
        launch({1280, 720}, seed);
        clearTrace();
        show(SelectionScene::createScene());
        runFor(0.5);
        tapNode("game_6");
        ASSERT_TRUE(runUntil([this] { return screen() == "Game06Scene"; }, 2));
        game_ = kFizzo;
        std::vector<int> variants;
        for (int level = 1; level <= 3; ++level) {
            PopUpGame* playing = game();
            ASSERT_NE(playing, nullptr);
            ASSERT_EQ(playing->level(), level);
            const int v = playing->pictureVariant();
            variants.push_back(v);
            const auto shown = layers();
            ASSERT_EQ(shown.size(), v == 1 ? 6u : 4u);
            for (size_t i = 0; i < shown.size(); ++i) {
                const auto* layer = static_cast<engine::Sprite*>(shown[i]);
                EXPECT_EQ(layer->textureName(),
                          "game_6/" + std::to_string(v) + "_" + std::to_string(i + 1) + ".png");
                EXPECT_EQ(layer->getLocalZOrder(), static_cast<int>(2 * i + 1));
            }
            const auto* hit = static_cast<engine::Sprite*>(hitArea(1));
            EXPECT_EQ(hit->textureName(), v == 1 ? "game_6/hitArea.png" : "game_3/hitArea.png");
            // The badge and the hit areas above every layer.
            EXPECT_GT(anyNode("count_label")->getLocalZOrder(), shown.back()->getLocalZOrder());
            EXPECT_GT(anyNode("count_base")->getLocalZOrder(), shown.back()->getLocalZOrder());
            EXPECT_GT(hitArea(1)->getLocalZOrder(), shown.back()->getLocalZOrder());
            for (int f = 0; f < playing->findsNeeded(); ++f) findNext();
            ASSERT_TRUE(runUntil([&] { return game() != playing; }, 8));
            runFor(1.0);
        }
        EXPECT_EQ(screen(), "SelectionScene");
        EXPECT_EQ(variants[0], variants[2]);
        EXPECT_NE(variants[0], variants[1]);
        EXPECT_EQ(std::set<int>(variants.begin(), variants.end()), (std::set<int>{1, 2}));
        EXPECT_EQ(count("FIZZO GAME completed"), 3);
    }
}

TEST_F(FizzoGame, APickOtherThanOneShowsTheSecondPicture) {
    for (int pick : {0, 2, 3}) {
        startLevel(kFizzo, 0, {pick, pick, pick});
        EXPECT_EQ(game()->pictureVariant(), 2) << pick;
        EXPECT_EQ(layers().size(), 4u) << pick;
    }
}

// --- covered fizzos --------------------------------------------------------------------------

TEST_F(FizzoGame, ATapOnACoveredPartOfAFizzoInsideItsHitAreaCounts) {
    for (int variant : {1, 2}) {
        SCOPED_TRACE(variant);
        startVariant(variant, 4);
        std::optional<engine::Vec2> at;
        int place = 0;
        for (int tries = 0; tries < 30 && !at; ++tries) {
            place = waitForPopUp();
            runFor(1.1);  // fully up
            at = coveredPoint(place);
        }
        ASSERT_TRUE(at) << "no fizzo stood behind scenery inside its hit area";
        EXPECT_LT(creature(place)->getLocalZOrder(), layers().back()->getLocalZOrder());
        tap(*at);
        EXPECT_EQ(game()->foundCount(), 1);
        EXPECT_EQ(findSounds(), 1);
    }
}

// Pictures to look at (set GLOOMBERRY_SHOTS to a folder to keep them): both
// pictures with a partly covered fizzo up, and the reward, on an exact-fit
// frame and on a no-border one.
TEST_F(FizzoGame, Screenshots) {
    const char* keep = std::getenv("GLOOMBERRY_SHOTS");
    const std::string folder = keep ? keep : dir_;
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        const std::string size = std::to_string(static_cast<int>(frameSize.width)) + "x" +
                                 std::to_string(static_cast<int>(frameSize.height));
        for (int variant : {1, 2}) {
            startVariant(variant, 4, frameSize);
            runFor(2);
            EXPECT_TRUE(
                shot(folder + "/fizzo_" + std::to_string(variant) + "_question_" + size + ".png"));
            bool covered = false;
            for (int tries = 0; tries < 30 && !covered; ++tries) {
                const int place = waitForPopUp();
                runFor(1.4);
                covered = coveredPoint(place).has_value();
            }
            EXPECT_TRUE(covered);
            EXPECT_TRUE(
                shot(folder + "/fizzo_" + std::to_string(variant) + "_covered_" + size + ".png"));
        }
        for (int f = 0; f < 3; ++f) findNext();
        ASSERT_TRUE(runUntil([this] { return anyNode("smoke_screen") != nullptr; }, 3));
        runFor(1.5);
        EXPECT_TRUE(shot(folder + "/fizzo_reward_" + size + ".png"));
    }
}

}  // namespace
}  // namespace gloomberry::testing
