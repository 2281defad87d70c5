// "Show the words": the caption of a spoken question or praise stands on the
// screen exactly while the voice plays, holds the catalogue's words for the
// line the voice was made from (French words in a French game), covers no
// control at any frame size, and is not there unless a grown-up turned it on.
#include <algorithm>

#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/PictureButton.h"
#include "engine/Settings.h"
#include "kit/Language.h"
#include "kit/Screens.h"
#include "kit/VoiceCaption.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {
namespace {

struct GameScreen {
    const char* scene;
    Screens::Factory create;
    const char* question;
    const char* english;               // the manifest's line for it
    std::vector<std::string> targets;  // what a child touches or reads, by name prefix
};

const std::vector<GameScreen>& games() {
    static const std::vector<GameScreen> all = {
        {"Game01Scene",
         &Screens::game01,
         "audio/qn_1_1.mp3",
         "Help Rufo tag all five wolves, then find the way out!",
         {"rufo_head", "wolf_head_"}},
        {"Game03Scene",
         &Screens::game03,
         "audio/qn_3_1.mp3",
         "Where are the lambs? Tap each lamb when it pops up!",
         {"hit_area_", "count_base"}},
        {"Game04Scene",
         &Screens::game04,
         "audio/qn_4_1.mp3",
         "Watch the hats! Which hat hides the treat?",
         {"hat_", "count_base"}},
        {"Game05Scene",
         &Screens::game05,
         "audio/qn_7_1.mp3",
         "Let's play! Pick a picture and drag it into place!",
         {"piece_", "silhouette_"}},
        {"Game06Scene",
         &Screens::game06,
         "audio/qn_6_1.mp3",
         "Fizzo is hiding! Tap Fizzo when he peeks out!",
         {"hit_area_", "count_base"}},
        {"Game07Scene",
         &Screens::game07,
         "audio/qn_7_1.mp3",
         "Let's play! Pick a picture and drag it into place!",
         {"sticker_"}},
        // The decoration game's question is spoken by its theme picker, whose themes are buttons.
        {"Game02SelectionScene",
         &Screens::themePicker,
         "audio/qn_7_1.mp3",
         "Let's play! Pick a picture and drag it into place!",
         {}},
    };
    return all;
}

constexpr engine::Size kFrames[] = {{800, 480},  {854, 480},   {960, 500},  {1024, 600},
                                    {1280, 720}, {2048, 1152}, {2732, 2048}};

class Caption : public GameSceneFixture {
protected:
    void open(const GameScreen& g, bool words, engine::Size size = {1280, 720},
              const char* language = "") {
        launch(size);
        director().settings().showWords = words;
        director().setLanguageOverride(language);
        app().stagePicks = {1, 2, 1};
        app().stageCounter = 0;
        app().levelCounter = 0;
        show(g.create());
        frame();
        ASSERT_EQ(runningClass(), g.scene);
    }
    // Frames until the question starts (it comes one second after set-up).
    void untilTheQuestion() {
        for (int i = 0; i < 120 && !director().audio().isVoicePlaying(); ++i) frame();
        ASSERT_TRUE(director().audio().isVoicePlaying());
    }
    std::string captionText() {
        auto* text = dynamic_cast<engine::Label*>(anyNode("caption_text"));
        return text ? text->getString() : "";
    }
    // The test's own view of the controls: enabled buttons of any kind, and the play's targets
    // (the counter badge among them).
    std::vector<std::pair<std::string, engine::Rect>> controls(const GameScreen& g) {
        std::vector<std::pair<std::string, engine::Rect>> out;
        std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
            if (!n.isVisible() || n.getName() == "caption") return;
            auto* b = dynamic_cast<engine::PictureButton*>(&n);
            const bool target = std::any_of(g.targets.begin(), g.targets.end(),
                                            [&](auto& t) { return n.getName().rfind(t, 0) == 0; });
            if ((b && b->isEnabled()) || target)
                out.emplace_back(n.getName(), n.getWorldBoundingBox());
            for (auto& c : n.getChildren()) walk(*c);
        };
        walk(*director().getRunningScene());
        return out;
    }
};

TEST_F(Caption, ShowsTheQuestionsWordsExactlyWhileItIsSpoken) {
    for (const GameScreen& g : games()) {
        SCOPED_TRACE(g.scene);
        open(g, true);
        EXPECT_EQ(anyNode("caption"), nullptr) << "no words before the voice";
        untilTheQuestion();
        frame();
        EXPECT_NE(node("caption"), nullptr);
        EXPECT_EQ(captionText(), g.english);
        int frames = 0;
        std::set<const engine::Node*> made;  // the bubbles shown: here each fits where it stands
        while (director().audio().isVoicePlaying() && frames < 600) {
            EXPECT_NE(node("caption"), nullptr) << "gone while the voice plays, frame " << frames;
            made.insert(node("caption"));
            frame();
            ++frames;
        }
        EXPECT_EQ(made.size(), 1u) << "made once where nothing comes into it";
        EXPECT_GT(frames, 60) << "a question is longer than a second";
        EXPECT_LT(frames, 600) << "the voice never ended";
        EXPECT_EQ(anyNode("caption"), nullptr) << "left after the voice";
    }
}

TEST_F(Caption, IsOffByDefaultAndTheStoredSwitchTurnsItOn) {
    const GameScreen& hats = games()[2];
    launch();
    EXPECT_FALSE(director().settings().showWords);
    EXPECT_EQ(engine::Settings::storeKey(engine::Settings::Key::ShowWords),
              std::string("settings-showWords"));
    open(hats, false);
    untilTheQuestion();
    runFor(1);
    EXPECT_EQ(anyNode("caption"), nullptr);
}

TEST_F(Caption, AFrenchGameShowsTheCataloguesFrenchWords) {
    const GameScreen& hats = games()[2];
    open(hats, true, {1280, 720}, "fr");
    untilTheQuestion();
    frame();
    EXPECT_EQ(captionText(),
              "Regarde bien les chapeaux\u00a0! Quel chapeau cache la friandise\u00a0?");
    EXPECT_EQ(captionText(), Language::tr(hats.english));
}

// The ear replays the question: what still sounds stops first, the words
// start again with it, and one caption stands, not two.
TEST_F(Caption, HearingAgainStopsWhatPlaysAndShowsTheWordsAfresh) {
    const GameScreen& hats = games()[2];
    open(hats, true);
    untilTheQuestion();
    runFor(0.5);
    clearTrace();
    tapNode("hear");
    const int stop = indexOf(Fields{{"kind", "effect"}, {"op", "stopAll"}});
    const int play = indexOf(Fields{{"kind", "effect"}, {"op", "play"}, {"file", hats.question}});
    ASSERT_GE(stop, 0);
    EXPECT_LT(stop, play);
    EXPECT_EQ(director().audio().voice(), hats.question);
    int captions = 0;
    for (auto& c : director().getRunningScene()->getChildren()[0]->getChildren())
        captions += c->getName() == "caption";
    EXPECT_EQ(captions, 1);
    EXPECT_EQ(captionText(), hats.english);
}

// Nor the counter badge, which tells the child how many are still to find.
TEST_F(Caption, CoversNoControlAtAnyFrameSize) {
    for (const GameScreen& g : games()) {
        for (engine::Size size : kFrames) {
            SCOPED_TRACE(std::string(g.scene) + " at " + std::to_string(int(size.width)) + "x" +
                         std::to_string(int(size.height)));
            open(g, true, size);
            untilTheQuestion();
            // Through the whole question, as the play's targets move.
            std::set<const engine::Node*> made;
            while (director().audio().isVoicePlaying()) {
                frame();
                engine::Node* c = node("caption");
                if (!c) break;
                made.insert(c);
                const engine::Rect box = c->getWorldBoundingBox();
                const engine::Size visible = director().getVisibleSize();
                ASSERT_TRUE(box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= visible.width &&
                            box.maxY() <= visible.height)
                    << "off the screen";
                for (const auto& [name, b] : controls(g)) {
                    const bool overlap = box.minX() < b.maxX() && b.minX() < box.maxX() &&
                                         box.minY() < b.maxY() && b.minY() < box.maxY();
                    ASSERT_FALSE(overlap)
                        << "covers " << name << " [" << b.minX() << ", " << b.minY() << ", "
                        << b.size.width << ", " << b.size.height << "] with [" << box.minX() << ", "
                        << box.minY() << ", " << box.size.width << ", " << box.size.height << "]";
                }
            }
            // Made again only as the play moves into it (hats coming down), never frame after
            // frame.
            EXPECT_LE(made.size(), 4u);
        }
    }
}

}  // namespace
}  // namespace gloomberry::testing
