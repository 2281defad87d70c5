// The decoration game played as a child plays it: drags of the pieces through
// the real touch path, taps on the boxes and the tick, the clock advanced
// frame by frame, results read from the scene graph and the trace.
#include <array>
#include <string>

#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "games/Game02Scene.h"
#include "kit/StoredKeys.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {
namespace {

using engine::Rect;
using engine::Vec2;

// The tens digit of an id is its category, which is also its box, and the units digit is its slot,
// so 23 is slot 3 of category 2. The tests rely on this with id / 10 and id < 20. The order
// matters too: trayScales in ThemeCase is matched to these ids by index.
constexpr std::array<int, 9> kIds = Game02Scene::kPieceIds;

class DecorationGame : public GameSceneFixture {
protected:
    // The game as the theme picker opens it; levelCounter holds what an
    // earlier game left there, which this game must neither read nor change.
    void start(int theme, engine::Size frameSize = {1280, 720}) {
        launch(frameSize);
        app().stageCounter = theme;
        app().levelCounter = 2;
        show(Game02Scene::createScene());
        frame();
        // Clearing the trace after the first frame drops what the opening logged, so later counts
        // begin at zero and hold just what the test itself causes. A test that checks the
        // opening's own entries can't use start.
        clearTrace();
    }

    Game02Scene* game() { return layerOf<Game02Scene>(); }
    engine::Node* piece(int id) { return anyNode("piece_" + std::to_string(id)); }
    engine::Node* tray(int id) { return anyNode("tray_" + std::to_string(id)); }
    // Touches are given in world points, so this takes the centre of the world box and not the
    // node's position, which is relative to its parent.
    Vec2 centre(engine::Node* n) { return n->getWorldBoundingBox().center(); }
    Rect objectBox() { return anyNode("object")->getWorldBoundingBox(); }
    // The cast is unchecked, so the name must belong to a node that is in the scene and is a
    // sprite. Test for presence with anyNode first where a node may be absent, as with object_top.
    std::string texture(const std::string& name) {
        return static_cast<engine::Sprite*>(anyNode(name))->textureName();
    }
    int plays(const std::string& file) { return count(Fields{{"op", "play"}, {"file", file}}); }

    // Takes the piece at grip (relative to its centre) and carries it to to
    // over a third of a second, the finger still down.
    void carry(int id, Vec2 to, Vec2 grip = {}) {
        // The finger, not the piece, ends at the target. With a grip of {50, 0} the finger presses
        // 50 right of the centre, and a piece that keeps its distance ends with its centre 50 left
        // of the target.
        const Vec2 from = centre(piece(id)) + grip;
        down(from);
        for (int i = 1; i <= 20; ++i) {
            // A frame passes before each of the 20 moves, so the scene updates between them as it
            // would under a real finger. The last step has the factor 20/20 and lands on the
            // target itself.
            frame();
            move(from + (to - from) * (static_cast<float>(i) / 20));
        }
    }
    // The same, letting go there.
    void dragPiece(int id, Vec2 to, Vec2 grip = {}) {
        carry(id, to, grip);
        up(to);
        frame();
    }
    // The fraction is measured from the object's lower left corner with y pointing up, so {0.5f,
    // 0.8f} is the middle of its width at four fifths of its height. The piece must be visible, as
    // the drag starts by pressing on it.
    void place(int id, Vec2 fraction = {0.5f, 0.5f}) {
        const Rect o = objectBox();
        dragPiece(id,
                  {o.minX() + o.size.width * fraction.x, o.minY() + o.size.height * fraction.y});
    }
    // A spot on the background away from the object and the controls.
    Vec2 emptySpot() { return {objectBox().minX() / 2, 40}; }
    void openBox(int n) {
        tapNode("box_" + std::to_string(n));
        frame();
    }
    // Visibility is left out on purpose of this check: a returned piece is shown or hidden
    // depending on which box is open, so each caller tests that itself.
    void expectAtTray(int id) {
        EXPECT_EQ(piece(id)->getPosition(), tray(id)->getPosition()) << id;
        EXPECT_FLOAT_EQ(piece(id)->getScale(), game()->trayScale(id)) << id;
        EXPECT_FALSE(game()->placed(id)) << id;
    }
};

// --- the board of each theme --------------------------------------------------------------------

struct ThemeCase {
    int theme;
    const char* name;
    // Entry n - 1 is the number of the picture used for box n and for the trays of its category.
    // For the Ghost {3, 1, 2} means that box 2 shows box_1a.png and its trays box_1b.png.
    std::array<int, 3> boxPictures;
    std::array<float, 9> trayScales;
};

// GoogleTest finds this overload through the argument's namespace and prints the theme's name when
// a case fails, in place of the raw bytes of the struct.
void PrintTo(const ThemeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecorationThemes : public DecorationGame, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(DecorationThemes, OpenWithTheThemesPicturesAndCategoryOneOnItsTrays) {
    const ThemeCase c = GetParam();
    // The steps of start are repeated here without its clearTrace, because the screen name and the
    // feed call counted below are logged while the scene opens.
    launch();
    app().stageCounter = c.theme;
    app().levelCounter = 2;
    show(Game02Scene::createScene());
    // Three seconds leave time for a delayed sound to show up, so the zero count of effects below
    // covers more than the first frame.
    runFor(3);
    EXPECT_EQ(game()->theme(), c.theme);
    EXPECT_EQ(app().stageCounter, c.theme) << "the theme is read, never changed";
    EXPECT_EQ(app().levelCounter, 2) << "levels are not counted in this game";
    EXPECT_EQ(count(Fields{{"name", "GAME 02 - Decoration Game"}}), 1);
    EXPECT_EQ(count(Fields{{"call", "bottomKidozFeed"}}), 1);
    EXPECT_EQ(count(Fields{{"kind", "effect"}, {"op", "play"}}), 0) << "no question of its own";

    const std::string t = std::to_string(c.theme);
    EXPECT_EQ(texture("bg"), "game_2/bg_" + t + "_1.png");
    EXPECT_EQ(texture("object"),
              c.theme == 4 ? "game_2/bg_4_2_2.png" : "game_2/bg_" + t + "_2.png");
    if (c.theme == 4) {
        ASSERT_NE(anyNode("object_top"), nullptr);
        EXPECT_EQ(texture("object_top"), "game_2/bg_4_2_1.png");
        EXPECT_FLOAT_EQ(anyNode("object_top")->getPositionY(), objectBox().maxY())
            << "the thread starts at the top of the spider";
    } else {
        EXPECT_EQ(anyNode("object_top"), nullptr);
    }

    for (int n = 1; n <= 3; ++n) {
        const std::string box = "box_" + std::to_string(n);
        // The box and tray pictures go by this number, the icons and pieces by n. For the
        // Pumpkin's box 1 the number is 3: the box shows box_3a.png, yet its icon is c1_1.png.
        const std::string picture = std::to_string(c.boxPictures[static_cast<size_t>(n - 1)]);
        auto* item = static_cast<engine::MenuItemImage*>(anyNode(box));
        EXPECT_EQ(item->currentTexture()->name(), "game_2/box_" + picture + "a.png");
        EXPECT_EQ(texture("icon_" + std::to_string(n)),
                  "game_2/c" + t + "_" + std::to_string(n) + ".png");
        EXPECT_EQ(anyNode("icon_" + std::to_string(n))->getPosition(), item->getPosition());
        for (int slot = 1; slot <= 3; ++slot) {
            const int id = 10 * n + slot;
            EXPECT_EQ(texture("tray_" + std::to_string(id)), "game_2/box_" + picture + "b.png");
            EXPECT_EQ(
                texture("piece_" + std::to_string(id)),
                "game_2/" + t + "_" + std::to_string(n) + "_" + std::to_string(slot) + ".png");
        }
    }
    for (size_t i = 0; i < kIds.size(); ++i) {
        const int id = kIds[i];
        EXPECT_FLOAT_EQ(piece(id)->getScale(), c.trayScales[i]) << id;
        EXPECT_EQ(piece(id)->getPosition(), tray(id)->getPosition()) << id;
        // Ids below 20 are category 1, the one open at the start. The other six pieces are already
        // on their trays but hidden, and so are those trays.
        EXPECT_EQ(piece(id)->isVisible(), id < 20) << id;
        EXPECT_EQ(tray(id)->isVisible(), id < 20) << id;
    }
}

// Where things sit: the trays in a column left of the boxes, each level with
// its box; the tick below box 3; the object clear of every control.
TEST_P(DecorationThemes, TraysBoxesAndTickStandClearOfTheObject) {
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        start(GetParam().theme, frameSize);
        const Rect object = objectBox();
        for (int n = 1; n <= 3; ++n) {
            const Rect box = anyNode("box_" + std::to_string(n))->getWorldBoundingBox();
            for (int c = 1; c <= 3; ++c) {
                // Here n is the slot and c the category, the reverse of the loop over boxes in the
                // test above. Slot 3 of every category, trays 13, 23 and 33, must be level with
                // box 3, whichever category is open.
                const Rect t = tray(10 * c + n)->getWorldBoundingBox();
                EXPECT_FLOAT_EQ(t.midY(), box.midY());
                EXPECT_LT(t.maxX(), box.maxX());
                EXPECT_LT(object.maxX(), t.minX()) << "tray " << 10 * c + n;
            }
        }
        const Rect tick = anyNode("tick")->getWorldBoundingBox();
        // The added 1 lets the tick touch box 3 or overlap it by less than one unit.
        EXPECT_LT(tick.maxY(), anyNode("box_3")->getWorldBoundingBox().minY() + 1);
        EXPECT_GE(tick.minY(), 0);
        EXPECT_LT(object.maxX(), tick.minX());
        EXPECT_GT(anyNode("box_1")->getWorldBoundingBox().maxY(), object.maxY());
        EXPECT_LE(anyNode("box_1")->getWorldBoundingBox().maxY(),
                  director().getVisibleSize().height);
    }
}

// Each name becomes part of a test's name, so it must be unique and hold no spaces. The nine
// scales follow the order of kIds, three for each category.
INSTANTIATE_TEST_SUITE_P(
    FourThemes, DecorationThemes,
    ::testing::Values(
        ThemeCase{1, "Pumpkin", {3, 2, 1}, {0.35f, 0.35f, 0.35f, 1, 1, 1, 0.35f, 0.35f, 0.35f}},
        ThemeCase{2, "Ghost", {3, 1, 2}, {0.55f, 0.55f, 0.55f, 0.5f, 0.8f, 0.9f, 0.8f, 0.8f, 0.8f}},
        ThemeCase{3, "Cake", {2, 3, 1}, {0.25f, 0.25f, 0.25f, 0.65f, 0.9f, 0.9f, 0.7f, 0.6f, 0.7f}},
        ThemeCase{4, "Spider", {2, 3, 1}, {0.75f, 0.8f, 0.8f, 0.9f, 0.9f, 0.9f, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecorationGame, AThemeTheGamePickerLeftOutOfRangeShowsThePumpkin) {
    start(7);
    // A theme outside 1 to 4 falls back to 1 for display alone: the stored counter must still be 7
    // afterwards.
    EXPECT_EQ(game()->theme(), 1);
    EXPECT_EQ(texture("bg"), "game_2/bg_1_1.png");
    EXPECT_EQ(app().stageCounter, 7);
}

// --- dragging -----------------------------------------------------------------------------------

TEST_F(DecorationGame, AGrabbedPieceKeepsItsDistanceFromTheFingerAtFullSize) {
    start(1);
    const Vec2 home = piece(12)->getPosition();
    const Vec2 grip{-12, 9};  // left of and above the centre
    const Vec2 grabAt = centre(piece(12)) + grip;
    down(grabAt);
    frame();
    EXPECT_EQ(game()->draggedPiece(), 12);
    EXPECT_EQ(plays("audio/drop_touch.mp3"), 1);
    EXPECT_FLOAT_EQ(piece(12)->getScale(), 1.0f);
    // A held piece is raised to 10, over the other pieces, which rest at 4. The drop must put it
    // back to 4, or it would stay above pieces grabbed later.
    EXPECT_EQ(piece(12)->getLocalZOrder(), 10);
    EXPECT_EQ(piece(12)->getPosition(), home) << "the grab does not move the piece";

    // Along the way the piece lies right of and below the finger, at the grab distance.
    const Vec2 to = objectBox().center();
    for (int i = 1; i <= 20; ++i) {
        frame();
        const Vec2 p = grabAt + (to - grabAt) * (static_cast<float>(i) / 20);
        move(p);
        // The piece's own position is compared with a world point, which holds only while its
        // parent adds no shift or scale. With the finger at x = 200 the piece must be at 212, and
        // at y = 300 it must be at 291.
        EXPECT_NEAR(piece(12)->getPositionX(), p.x + 12, 0.01f);
        EXPECT_NEAR(piece(12)->getPositionY(), p.y - 9, 0.01f);
        EXPECT_FLOAT_EQ(piece(12)->getScale(), 1.0f);
    }
    up(to);
    frame();
    EXPECT_TRUE(game()->placed(12));
    EXPECT_EQ(plays("audio/drop_right.mp3"), 1);
    EXPECT_NEAR(piece(12)->getPositionX(), to.x + 12, 0.01f) << "it stays where it was let go";
    EXPECT_FLOAT_EQ(piece(12)->getScale(), 1.0f);
    EXPECT_EQ(piece(12)->getLocalZOrder(), 4);
}

// The drop is judged by the finger alone. The grip puts the finger near one
// side of the piece, so the piece lies mostly on the other side of it.
TEST_F(DecorationGame, TheFingerDecidesTheDropNotThePiecesOutline) {
    start(1);
    const Rect o = objectBox();
    // Finger just right of the object, piece (gripped on its right) mostly over it.
    const Vec2 outside{o.maxX() + 4, o.midY()};
    // carry is used so that the overlap can be measured before the finger lifts, since the release
    // sends the piece home. The finger is 4 right of the edge and the centre 50 left of the
    // finger, so the centre lies 46 inside and more than half the piece is over the object.
    carry(11, outside, {50, 0});
    const Rect over = piece(11)->getWorldBoundingBox();
    EXPECT_GT(o.maxX() - over.minX(), over.size.width / 2) << "more than half lies on the object";
    up(outside);
    frame();
    EXPECT_EQ(plays("audio/drop_wrong.mp3"), 1);
    expectAtTray(11);

    // Finger just inside, piece (gripped on its left) hanging mostly outside.
    dragPiece(11, {o.maxX() - 4, o.midY()}, {-50, 0});
    EXPECT_TRUE(game()->placed(11));
    const Rect placed = piece(11)->getWorldBoundingBox();
    // The mirror of the first case: the finger is 4 inside the edge and the centre 50 right of it,
    // so the centre lies 46 outside and still the drop counts.
    EXPECT_GT(placed.maxX() - o.maxX(), placed.size.width / 2) << "more than half hangs over";
    EXPECT_FLOAT_EQ(piece(11)->getScale(), 1.0f);
}

TEST_F(DecorationGame, AReturnedPieceGetsItsTrayScaleOnlyAfterTheDrop) {
    start(2);  // tray scales 0.5, 0.8, 0.9 in category 2
    // Category 2 has to be open first, because its pieces are hidden until then and a hidden piece
    // can't be grabbed.
    openBox(2);
    place(22);
    EXPECT_FLOAT_EQ(piece(22)->getScale(), 1.0f);
    // Moved about on the object it stays placed and full size.
    dragPiece(22, objectBox().center() + Vec2{30, -40});
    EXPECT_TRUE(game()->placed(22));
    EXPECT_FLOAT_EQ(piece(22)->getScale(), 1.0f);
    // Taken off: back on its tray at 0.8.
    dragPiece(22, emptySpot());
    expectAtTray(22);
    EXPECT_FLOAT_EQ(piece(22)->getScale(), 0.8f);
    EXPECT_TRUE(piece(22)->isVisible()) << "its category is open";
}

TEST_F(DecorationGame, SwitchingBoxesHidesTheOtherUnplacedPiecesButNeverAPlacedOne) {
    start(3);
    place(11, {0.5f, 0.8f});
    const Vec2 placedAt = piece(11)->getPosition();
    openBox(2);
    EXPECT_EQ(game()->openCategory(), 2);
    EXPECT_EQ(plays("audio/button.mp3"), 1);
    for (int id : kIds) {
        EXPECT_EQ(tray(id)->isVisible(), id / 10 == 2) << id;
        // A piece shows if its category is open or it has been placed. With box 2 open that gives
        // 21, 22, 23 and the placed 11, while 12 and 13 are hidden.
        EXPECT_EQ(piece(id)->isVisible(), id / 10 == 2 || id == 11) << id;
    }
    place(23, {0.3f, 0.9f});
    openBox(3);
    for (int id : kIds)
        EXPECT_EQ(piece(id)->isVisible(), id / 10 == 3 || id == 11 || id == 23) << id;
    openBox(1);
    // 11 needs no exception of its own here, since it belongs to the category that is open again.
    // Its unchanged position below tells it apart from a piece that went back to its tray.
    for (int id : kIds) EXPECT_EQ(piece(id)->isVisible(), id / 10 == 1 || id == 23) << id;
    EXPECT_EQ(piece(11)->getPosition(), placedAt) << "11 never left the cake";
    EXPECT_TRUE(game()->placed(11));
}

TEST_F(DecorationGame, APlacedPieceTakenOffWhileAnotherBoxIsOpenGoesHomeAndVanishes) {
    start(1);
    place(13);
    openBox(3);
    ASSERT_TRUE(piece(13)->isVisible());
    dragPiece(13, emptySpot());
    EXPECT_EQ(plays("audio/drop_wrong.mp3"), 1);
    expectAtTray(13);
    EXPECT_FALSE(piece(13)->isVisible());
    EXPECT_EQ(piece(13)->getLocalZOrder(), 4);
    // Nothing of it is left to grab on the tray it shares with piece 33.
    tap(tray(33)->getWorldBoundingBox().center());
    // draggedPiece is read after the tap and still names the piece taken last. If the hidden 13
    // could be taken it would win here, having the lower id.
    EXPECT_EQ(game()->draggedPiece(), 33);
    openBox(1);
    EXPECT_TRUE(piece(13)->isVisible());
}

TEST_F(DecorationGame, WherePiecesOverlapTheLowerIdIsTaken) {
    start(4);
    const Vec2 spot = objectBox().center();
    openBox(2);
    dragPiece(21, spot);  // drawn above 11, which comes next
    openBox(1);
    dragPiece(11, spot);
    dragPiece(12, spot);
    ASSERT_TRUE(game()->placed(11) && game()->placed(12) && game()->placed(21));
    tap(spot);
    EXPECT_EQ(game()->draggedPiece(), 11) << "category 1 before 2, slot 1 before 2";
    tap(spot);  // the tap carries 11; a second tap on it puts it back
    ASSERT_TRUE(game()->placed(11));
    // A hidden piece is not taken: with box 2 open, 13 lies hidden under 23.
    openBox(2);
    tap(tray(13)->getWorldBoundingBox().center());
    EXPECT_EQ(game()->draggedPiece(), 23);
}

TEST_F(DecorationGame, ATouchThatTakesNothingMovesNothingEvenAfterADrag) {
    start(1);
    place(11);
    const Vec2 placedAt = piece(11)->getPosition();
    clearTrace();
    // A finger that starts on the empty sky and slides over the object.
    drag(emptySpot(), objectBox().center() + Vec2{60, 60}, 0.3);
    frame();
    EXPECT_EQ(piece(11)->getPosition(), placedAt) << "the last dragged piece is not dragged again";
    EXPECT_EQ(game()->draggedPiece(), 0);
    EXPECT_EQ(count(Fields{{"kind", "effect"}}), 0) << "no grab, no drop sound";
}

// --- the tick and the reward --------------------------------------------------------------------

TEST_F(DecorationGame, TheTickLeavesTheDecoratedObjectAloneThenTheRewardReturnsToThePicker) {
    start(2);
    place(11, {0.5f, 0.7f});
    openBox(3);
    place(31, {0.5f, 0.1f});
    clearTrace();
    // The time is taken before the tap, and the start of the reward at 2 s and its end at 6 s are
    // both measured from here.
    const double tapped = director().totalTime();
    tapNode("tick");
    EXPECT_EQ(count(Fields{{"category", "GAME 02"},
                           {"action", "TICK BUTTON tapped"},
                           {"label", ""},
                           {"value", 0}}),
              1);
    EXPECT_EQ(plays("audio/camera.mp3"), 1);
    for (const char* name :
         {"back", "tick", "box_1", "box_2", "box_3", "icon_1", "icon_2", "icon_3"})
        EXPECT_FALSE(anyNode(name)->isVisible()) << name;
    for (int id : kIds) {
        EXPECT_FALSE(tray(id)->isVisible()) << id;
        EXPECT_EQ(piece(id)->isVisible(), id == 11 || id == 31) << id;
    }
    EXPECT_TRUE(anyNode("object")->isVisible());
    EXPECT_TRUE(anyNode("bg")->isVisible());

    key(engine::KeyCode::kBack);  // follows the hidden back button: ignored

    // No more drags.
    const Vec2 at = piece(11)->getPosition();
    drag(centre(piece(11)), emptySpot(), 0.3);
    EXPECT_EQ(piece(11)->getPosition(), at);
    EXPECT_EQ(plays("audio/drop_touch.mp3"), 0);

    // The limit of 3 s is longer than the expected 2 s, so a reward that starts somewhat late
    // fails on the time check below, which shows the actual delay.
    ASSERT_TRUE(runUntil([this] { return anyNode("smoke_screen") != nullptr; }, 3));
    EXPECT_NEAR(director().totalTime() - tapped, 2.0, 0.05);
    EXPECT_EQ(anyNode("smoke_screen")->getLocalZOrder(), 11);
    EXPECT_EQ(anyNode("cloud")->getLocalZOrder(), 12);
    EXPECT_EQ(anyNode("rufo")->getLocalZOrder(), 13);
    EXPECT_EQ(anyNode("wendle")->getLocalZOrder(), 14);
    EXPECT_EQ(anyNode("rufo")->getOpacity(), 0);
    EXPECT_GT(anyNode("rufo")->getPositionX(), anyNode("wendle")->getPositionX());
    EXPECT_EQ(plays("audio/qn_7_2.mp3"), 0) << "no voice at the start of the reward";

    // Just past one second rufo has gone from opacity 0 to 255 and the praise has been played
    // once, so both belong to this moment and not to the start of the reward.
    runFor(1.03);
    EXPECT_EQ(anyNode("rufo")->getOpacity(), 255);
    EXPECT_EQ(plays("audio/qn_7_2.mp3"), 1);
    EXPECT_EQ(count(Fields{{"file", "audio/qn_7_2.mp3"}, {"voice", true}}), 1)
        << "the praise is the voice";
    EXPECT_EQ(static_cast<engine::Sprite*>(anyNode("wendle"))->frameName(), "wendle_22.png")
        << "wendle plays from 22 down";
    runFor(1.5);
    EXPECT_EQ(static_cast<engine::Sprite*>(anyNode("wendle"))->frameName(), "wendle_1.png")
        << "once, ending on its first frame";

    ASSERT_TRUE(runUntil([this] { return count("DECORATION GAME completed") > 0; }, 2));
    EXPECT_NEAR(director().totalTime() - tapped, 6.0, 0.05);
    EXPECT_EQ(plays("audio/pageTurn.mp3"), 1);
    EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterCompleted), 1);
    // The trace was cleared just before the tick, so this one entry is the fade to the picker. A
    // back key that had been obeyed during the wait would have added another.
    EXPECT_EQ(count(Fields{{"kind", "scene"}}), 1);
    EXPECT_EQ(count(Fields{{"class", "Game02SelectionScene"},
                           {"transition.type", "fade"},
                           {"transition.duration", 1.0}}),
              1);
    // The fade lasts 1.0 s, so the picker is checked once it has ended.
    runFor(1.1);
    EXPECT_EQ(screen(), "Game02SelectionScene");
    EXPECT_EQ(app().stageCounter, 2);
    EXPECT_EQ(app().levelCounter, 2);
}

TEST_F(DecorationGame, TheTickWithNothingPlacedShowsTheBareObject) {
    start(3);
    tapNode("tick");
    for (int id : kIds) EXPECT_FALSE(piece(id)->isVisible()) << id;
    EXPECT_TRUE(anyNode("object")->isVisible());
    // The reward ends 6.0 s after the tick, so at 6.1 s the picker must already be the current
    // screen although its fade is still running.
    runFor(6.1);
    EXPECT_EQ(count("DECORATION GAME completed"), 1);
    EXPECT_EQ(screen(), "Game02SelectionScene");
}

// --- leaving ------------------------------------------------------------------------------------

struct LeaveCase {
    const char* name;
    bool tickFirst;  // after the tick the button is hidden, and the key follows it
    bool byKey;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class DecorationLeaving : public DecorationGame, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(DecorationLeaving, BackReachesTheThemePickerAndCountsAnAbort) {
    const LeaveCase c = GetParam();
    start(1);
    place(11);
    if (c.tickFirst) {
        tapNode("tick");
        // One second falls inside the two seconds between the tick and the reward, so the key
        // arrives while the reward is still pending.
        runFor(1);
    }
    clearTrace();
    if (c.byKey)
        key(6);
    else
        tapNode("back");
    if (c.tickFirst) {
        // The reward takes no input: the level is won, not left.
        EXPECT_EQ(count(Fields{{"kind", "effect"}, {"op", "stopAll"}}), 0);
        EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterAborted), 0);
        // About 5 s are left of the 6 s after the tick, which the limit of 6 covers with some
        // room.
        ASSERT_TRUE(runUntil([this] { return count("DECORATION GAME completed") == 1; }, 6));
        runFor(1.1);
        EXPECT_EQ(screen(), "Game02SelectionScene");
        EXPECT_EQ(count(Fields{{"kind", "scene"}}), 1) << "one fade only";
        return;
    }
    EXPECT_EQ(count(Fields{{"kind", "effect"}, {"op", "stopAll"}}), 1);
    const int fade = indexOf(Fields{{"kind", "scene"}});
    // Without this check a missing scene entry, reported as a negative index, would pass the order
    // test that follows.
    ASSERT_GE(fade, 0);
    EXPECT_LT(fade, indexOf("audio/button.mp3")) << "the button sound plays during the fade";
    EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterAborted), 1);
    runFor(2);
    EXPECT_EQ(screen(), "Game02SelectionScene");
    EXPECT_EQ(count(Fields{{"kind", "scene"}}), 1) << "one fade only";
    EXPECT_EQ(count("smokeScreen"), 0) << "a pending reward never starts";
    EXPECT_EQ(count("DECORATION GAME completed"), 0);
}

// No case combines the tick with the button, because the tick hides it and leaves the key as the
// one way to ask for back.
INSTANTIATE_TEST_SUITE_P(
    Ways, DecorationLeaving,
    ::testing::Values(LeaveCase{"BackButton", false, false}, LeaveCase{"BackKey", false, true},
                      LeaveCase{"BackKeyWhileTheRewardIsPendingIsIgnored", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Back and the end of the reward both come back to the theme picker, and the
// theme chosen there next is the one the game shows.
TEST_F(DecorationGame, AnotherThemeChosenAfterLeavingOpensWithThatTheme) {
    start(1);
    tapNode("tick");
    // 6 s for the reward and 1 s for the fade, with a little to spare, so the next tap meets the
    // picker after the change of scene is over.
    runFor(7.2);
    ASSERT_EQ(screen(), "Game02SelectionScene");
    tapNode("theme_3");
    runFor(1.2);
    ASSERT_EQ(screen(), "Game02Scene");
    EXPECT_EQ(game()->theme(), 3);
    EXPECT_EQ(texture("object"), "game_2/bg_3_2.png");

    tapNode("back");
    runFor(1.2);
    ASSERT_EQ(screen(), "Game02SelectionScene");
    tapNode("theme_4");
    runFor(1.2);
    ASSERT_EQ(screen(), "Game02Scene");
    EXPECT_EQ(game()->theme(), 4);
    EXPECT_NE(anyNode("object_top"), nullptr);
    // The trace has not been cleared since start, so this covers both ways out: the end of the
    // reward and the back button.
    EXPECT_EQ(count(Fields{{"class", "SelectionScene"}}), 0) << "never the game picker";
}

}  // namespace
}  // namespace gloomberry::testing
