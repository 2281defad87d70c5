// Where the games put their nodes, checked against each layout's own factors
// at two frame shapes (16:9 and 4:3), with sizes read from the dump: the
// maze, the hats, the lambs' places, the sticker board and the reward (its
// point and its fade).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/TextureCache.h"
#include "games/Game05Scene.h"
#include "kit/Screens.h"
#include "tests/games/GameTestSupport.h"
#include "tests/support/LayoutCheck.h"

namespace gloomberry::testing {
namespace {

using engine::Vec2;
using testsupport::atCentre;
using testsupport::expectLayout;
using testsupport::expectLayoutAtEveryFrame;
using testsupport::kLayoutFrames;
using testsupport::LayoutRow;
using testsupport::LayoutView;

class GameLayout : public GameSceneFixture {
protected:
    void open(engine::Size frameSize, Screens::Factory screen) {
        startGameLevel(screen, 0, {1, 1, 1}, 1, frameSize);
    }
};

TEST_F(GameLayout, HatsAndTheItemUnderTheMiddleHat) {
    // Hat 2 sits 0.55 of its height below the centre (lifted until the row is
    // on screen) and starts raised by its height; hats 1 and 3 are 1.1 hat
    // widths beside it; the item is 0.05 of its width right of hat 2 and 0.6
    // of its height above the hat's lower edge, where the hat came down.
    const auto hatY = [](const LayoutView& v) {
        return std::max(v.H / 2 - 0.55f * v.h("hat_2"), v.h("hat_2") / 2);
    };
    const std::vector<LayoutRow> rows = {
        {"bg", atCentre},
        {"hat_2",
         [&](const LayoutView& v) {
             return Vec2{v.W / 2, hatY(v) + v.h("hat_2")};
         }},
        {"hat_1",
         [&](const LayoutView& v) {
             return Vec2{v.W / 2 - 1.1f * v.w("hat_2"), hatY(v) + v.h("hat_2")};
         }},
        {"hat_3",
         [&](const LayoutView& v) {
             return Vec2{v.W / 2 + 1.1f * v.w("hat_2"), hatY(v) + v.h("hat_2")};
         }},
        {"item",
         [&](const LayoutView& v) {
             return Vec2{v.W / 2 + 0.05f * v.w("item"),
                         hatY(v) - v.h("hat_2") / 2 + 0.6f * v.h("item")};
         }},
    };
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        open(frameSize, &Screens::game04);
        return dump();
    });
}

TEST_F(GameLayout, TheMazeLatticeRufoTheGateAndTheWolf) {
    // The lattice's first segment h_1_1 stands 0.25 of the background's width
    // left of the centre and 0.216 of its height above it; each segment is
    // placed from one before it: a row's segments overlap by a segment's
    // thickness, each row starts where the left column above it ends, and a
    // column hangs from the end of the row segment right of it. Rufo's head
    // waits at the left end of h_1_1; the exit marker stands on v_3_3, raised
    // 0.1 of the gate's height above h_4_3, where the gate is made before the
    // level moves it (the first level: to the left end of h_4_3); the wolf
    // stands 0.6 of its width right of that place, raised 0.45 of its height
    // from the gate's foot.
    const auto seg = [](int dir, int r, int i) {
        return std::string(dir == 0 ? "h_" : "v_") + std::to_string(r) + "_" + std::to_string(i);
    };
    std::vector<LayoutRow> rows = {
        {"bg", atCentre},
        {"h_1_1", [](const LayoutView& v) { return v.fromCentre("bg", -0.25f, 0.216f); }},
        {"rufo_head",
         [](const LayoutView& v) {
             const Vec2 h = v.centre("h_1_1");
             return Vec2{h.x - v.w("h_1_1") / 2 + v.h("h_1_1") / 2, h.y};
         }},
        {"exit",
         [](const LayoutView& v) {
             return Vec2{v.centre("v_3_3").x, v.centre("h_4_3").y + 0.1f * v.h("gate")};
         }},
        {"gate",  // the first level's: on the left end of h_4_3
         [](const LayoutView& v) {
             return Vec2{v.centre("h_4_3").x - v.w("h_4_3") / 2 + v.w("gate") / 2,
                         v.centre("exit").y};
         }},
        {"wolf",
         [](const LayoutView& v) {
             return Vec2{v.centre("h_2_3").x + v.w("gate") / 2 + 0.6f * v.w("wolf"),
                         v.centre("exit").y - v.h("gate") / 2 + 0.45f * v.h("wolf")};
         }},
    };
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 3; ++c) {
            if (r == 1 && c == 1) continue;
            rows.push_back({seg(0, r, c), [=](const LayoutView& v) {
                                const float pw = v.w("h_1_1"), ph = v.h("h_1_1");
                                if (c > 1)
                                    return Vec2{v.centre(seg(0, r, c - 1)).x + pw - ph,
                                                v.centre(seg(0, r, 1)).y};
                                const std::string above = seg(1, r - 1, 0);
                                return Vec2{v.centre("h_1_1").x,
                                            v.centre(above).y - v.h(above) / 2 + v.w(above) / 2};
                            }});
        }
        if (r == 4) break;
        for (int k = 0; k <= 3; ++k)
            rows.push_back({seg(1, r, k), [=](const LayoutView& v) {
                                const float pw = v.w("h_1_1"), ph = v.h("h_1_1");
                                const float x = k < 3
                                                    ? v.centre(seg(0, r, k + 1)).x - pw / 2 + ph / 2
                                                    : v.centre(seg(0, r, 3)).x + pw / 2 - ph / 2;
                                return Vec2{x, v.centre(seg(0, r, 1)).y - pw / 2 + ph};
                            }});
    }
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        open(frameSize, &Screens::game01);
        return dump();
    });
}

TEST_F(GameLayout, TheLambsStandAtTheirPlacesOfTheField) {
    // The eight places in factors of the field's box from the centre.
    struct Place {
        float a, b;
    };
    constexpr Place kPlaces[] = {{-0.196f, 0.008f},  {0.0f, 0.12f},    {0.208f, 0.042f},
                                 {-0.066f, -0.124f}, {0.112f, -0.12f}, {-0.206f, -0.255f},
                                 {0.014f, -0.337f},  {0.239f, -0.227f}};
    std::vector<LayoutRow> rows = {
        {"bg", atCentre},
        {"fg", atCentre},
    };
    for (int p = 0; p < 8; ++p)
        rows.push_back({"lamb_" + std::to_string(p + 1), [p, kPlaces](const LayoutView& v) {
                            return v.fromCentre("bg", kPlaces[p].a, kPlaces[p].b);
                        }});
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        open(frameSize, &Screens::game03);
        return dump();
    });
}

TEST_F(GameLayout, TheStickerBoardItsHolderAndTheCamera) {
    // The holder keeps the place of its unstretched picture at the bottom
    // centre (stretched 1.2 high, it reaches below the edge); sticker 4 sits
    // on its centre and the others d apart to each side, d being 1.2 widths of
    // slot 3's first picture at its holder scale (0.9); the camera is its own
    // size over 1.5 in from the lower right corner.
    float d = 0;
    const std::vector<LayoutRow> rows = [&d] {
        std::vector<LayoutRow> r = {
            {"bg", atCentre},
            {"holder",
             [](const LayoutView& v) {
                 return Vec2{v.W / 2, v.h("holder") / 1.2f / 2};
             }},
            {"camera",
             [](const LayoutView& v) {
                 return Vec2{v.W - v.w("camera") / 1.5f, v.h("camera") / 1.5f};
             }},
        };
        for (int slot = 1; slot <= 7; ++slot)
            r.push_back(
                {"sticker_" + std::to_string(slot), [slot, &d](const LayoutView& v) {
                     return Vec2{v.W / 2 + static_cast<float>(slot - 4) * d, v.centre("holder").y};
                 }});
        return r;
    }();
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        open(frameSize, &Screens::game07);
        d = director().textureCache().get("game_7/7_s2_1.png")->size().width * 0.9f * 1.2f;
        return dump();
    });
}

TEST_F(GameLayout, DecorationObjectBoxesTraysAndPieces) {
    // Box 2 is 0.6 of its width left of the right edge and 0.5 of its height
    // above the centre, boxes 1 and 3 1.1 box heights above and below it, the
    // column kept on screen as one (at these frames it fits as it is); the trays and their
    // pieces 1.1 box widths left of their boxes; the object a box width left of the centre (the
    // spider 0.3 of its height below it, its thread on its top edge).
    const auto boxAt = [](const LayoutView& v, int n) {
        const float b = v.h("box_2");
        const Vec2 c{v.W - 0.6f * v.w("box_2"), v.H / 2 + 0.5f * b + (2 - n) * 1.1f * b};
        return v.onScreen(c, "box_" + std::to_string(n));
    };
    for (int theme : {1, 4}) {
        std::vector<LayoutRow> rows = {
            {"bg", atCentre}, {"object", [=](const LayoutView& v) {
                                   const float drop = theme == 4 ? 0.3f * v.h("object") : 0;
                                   return Vec2{v.W / 2 - v.w("box_1"), v.H / 2 - drop};
                               }}};
        if (theme == 4)
            rows.push_back({"object_top", [](const LayoutView& v) {
                                return v.centre("object") + Vec2{0, v.h("object") / 2};
                            }});
        for (int n = 1; n <= 3; ++n) {
            rows.push_back(
                {"box_" + std::to_string(n), [=](const LayoutView& v) { return boxAt(v, n); }});
            rows.push_back(
                {"icon_" + std::to_string(n), [=](const LayoutView& v) { return boxAt(v, n); }});
            const auto trayAt = [=](const LayoutView& v) {
                return boxAt(v, n) - Vec2{1.1f * v.w("box_" + std::to_string(n)), 0};
            };
            rows.push_back({"tray_1" + std::to_string(n), trayAt});
            rows.push_back({"piece_1" + std::to_string(n), trayAt});
        }
        for (engine::Size frameSize : kLayoutFrames) {
            SCOPED_TRACE(::testing::Message()
                         << frameSize.width << " x " << frameSize.height << ", theme " << theme);
            startGameLevel(&Screens::game02, theme, {1, 1, 1}, 1, frameSize);
            expectLayout(dump(), rows);
        }
    }
}

TEST_F(GameLayout, DoorRoomFiguresAndTheirHitAreas) {
    // Figures and hit areas in factors of the background's box from the
    // centre; the hit areas are kept on screen. (The floating fizzo bobs from
    // the first frame on, so only its x is its place's.)
    struct Place {
        const char* name;
        float fx, fy;
    };
    constexpr Place kFigures[] = {{"wendle", 0.075f, -0.179f},  {"rufo", -0.054f, -0.18f},
                                  {"gorp", 0.343f, -0.158f},    {"zelka", -0.192f, -0.168f},
                                  {"dragon", -0.233f, -0.232f}, {"fizzo_flying", 0.004f, 0.15f},
                                  {"morvo_1", 0.28f, -0.096f},  {"morvo_2", 0.205f, -0.143f}};
    constexpr Place kHitAreas[] = {{"box_wendle", 0.075f, -0.179f}, {"box_rufo", -0.07f, -0.18f},
                                   {"box_gorp", 0.343f, -0.2f},     {"box_dragon", -0.36f, -0.232f},
                                   {"box_zelka", -0.24f, -0.168f},  {"box_fizzo", 0.14f, 0.075f},
                                   {"box_morvo", 0.215f, -0.17f}};
    std::vector<LayoutRow> rows = {{"background", atCentre}};
    for (const Place& p : kFigures)
        rows.push_back(
            {p.name, [=](const LayoutView& v) { return v.fromCentre("background", p.fx, p.fy); }});
    rows.push_back(
        {"fizzo_floating", [](const LayoutView& v) {
             return Vec2{v.fromCentre("background", 0.14f, 0).x, v.centre("fizzo_floating").y};
         }});
    for (const Place& p : kHitAreas)
        rows.push_back({p.name, [=](const LayoutView& v) {
                            return v.onScreen(v.fromCentre("background", p.fx, p.fy), p.name);
                        }});
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        startGameLevel(&Screens::door, 0, {1, 1, 1}, 1, frameSize);
        return dump();
    });
}

TEST_F(GameLayout, DragAndDropHolderAndSilhouettes) {
    // The holder in the top right corner, the pieces in it; the silhouettes of
    // the first picture set in factors of the background from the centre,
    // each kept on screen.
    struct Place {
        float a, b;
    };
    constexpr Place kSilhouettes[] = {{-0.077f, -0.025f}, {-0.014f, 0.208f},  {-0.239f, -0.029f},
                                      {0.254f, -0.227f},  {-0.322f, -0.312f}, {-0.028f, -0.306f},
                                      {0.094f, -0.011f},  {0.368f, -0.004f}};
    const auto holder = [](const LayoutView& v) {
        return Vec2{v.W - v.w("holder") / 2, v.H - v.h("holder") / 2};
    };
    std::vector<LayoutRow> rows = {{"bg", atCentre}, {"holder", holder}};
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "silhouette_" + std::to_string(n);
        rows.push_back({name, [=](const LayoutView& v) {
                            return v.onScreen(
                                v.fromCentre("bg", kSilhouettes[n - 1].a, kSilhouettes[n - 1].b),
                                name);
                        }});
        rows.push_back({"piece_" + std::to_string(n), holder});
    }
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        startGameLevel(&Screens::game05, 0, {1, 1, 1}, 1, frameSize);
        return dump();
    });
}

TEST_F(GameLayout, TheFizzosStandAtTheirPlacesOfEitherPicture) {
    // The seven places of each picture in factors of its first layer's box
    // from the centre; the six-layer picture is the first, the four-layer the
    // second.
    struct Place {
        float a, b;
    };
    constexpr Place kPlaces[2][7] = {{{-0.322f, -0.076f},
                                      {-0.25f, 0.06f},
                                      {-0.139f, -0.287f},
                                      {-0.082f, -0.128f},
                                      {0.153f, -0.164f},
                                      {0.283f, -0.119f},
                                      {0.323f, -0.268f}},
                                     {{-0.329f, -0.142f},
                                      {-0.25f, 0.122f},
                                      {-0.08f, -0.235f},
                                      {0.118f, 0.097f},
                                      {0.145f, -0.235f},
                                      {0.265f, 0.03f},
                                      {0.326f, -0.205f}}};
    for (engine::Size frameSize : kLayoutFrames) {
        // The picker alternates the pictures; the level's pick chooses one.
        for (int picture = 0; picture < 2; ++picture) {
            SCOPED_TRACE(::testing::Message() << frameSize.width << " x " << frameSize.height
                                              << ", picture " << picture + 1);
            startGameLevel(&Screens::game06, picture, {1, 2, 1}, 1, frameSize);
            const std::string json = dump();
            ASSERT_EQ(DumpNode::read(json, "layer_6").found, picture == 0);
            std::vector<LayoutRow> rows = {{"layer_1", atCentre}};
            for (int p = 0; p < 7; ++p)
                rows.push_back({"fizzo_" + std::to_string(p + 1), [=](const LayoutView& v) {
                                    return v.fromCentre("layer_1", kPlaces[picture][p].a,
                                                        kPlaces[picture][p].b);
                                }});
            expectLayout(json, rows);
        }
    }
}

TEST_F(GameLayout, TheRewardStandsAtItsPointsOfTheBackgroundAndFadesInOverASecond) {
    // The smoke screen and the cloud at the centre; rufo at (0.082, 0.004) and
    // wendle at (-0.048, 0.01) of the background's box from the centre.
    const std::vector<LayoutRow> rows = {
        {"smoke_screen", [](const LayoutView& v) { return v.fromCentre("bg", 0, 0); }},
        {"cloud", [](const LayoutView& v) { return v.fromCentre("bg", 0, 0); }},
        {"rufo", [](const LayoutView& v) { return v.fromCentre("bg", 0.082f, 0.004f); }},
        {"wendle", [](const LayoutView& v) { return v.fromCentre("bg", -0.048f, 0.01f); }},
    };
    for (engine::Size frameSize : kLayoutFrames) {
        SCOPED_TRACE(::testing::Message() << frameSize.width << " x " << frameSize.height);
        open(frameSize, &Screens::game05);
        layerOf<Game05Scene>()->fn_stars();
        frame();
        expectLayout(dump(), rows);

        // Half way through the fade-in every reward node is about half opaque.
        runFor(0.5 - 1.0 / 60);
        for (const char* name : {"smoke_screen", "cloud", "rufo", "wendle"})
            EXPECT_NEAR(DumpNode::read(dump(), name).opacity, 128, 8) << name << " at 0.5 s";
        runFor(0.5);
        for (const char* name : {"smoke_screen", "cloud", "rufo", "wendle"})
            EXPECT_EQ(DumpNode::read(dump(), name).opacity, 255) << name << " at 1 s";
    }
}

}  // namespace
}  // namespace gloomberry::testing
