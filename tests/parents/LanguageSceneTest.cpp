// The game in another language, driven as a grown-up would: the lock asks
// its digits in the language and opens for the right answer, the settings
// page speaks it, and a change on the language page rebuilds the page with no
// word of the old language left (every label read from the scene-graph dump).
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Catalogue.h"
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "kit/Language.h"
#include "kit/Screens.h"
#include "tests/parents/ParentsFixture.h"
#include "tests/support/DumpReader.h"

namespace gloomberry::testing {
namespace {

constexpr const char* kDigits[] = {"one", "two",   "three", "four", "five",
                                   "six", "seven", "eight", "nine"};

class LanguageTest : public ParentsFixture {
protected:
    void TearDown() override {
        // The catalogue is the process's: back to English for the next test.
        if (engine::Director::getInstance()) {
            director().setLanguageOverride("");
            director().settings().language = 0;
            Language::ensureLoaded();
        }
        ParentsFixture::TearDown();
    }

    // The pack's catalogue of a language, read apart from the game.
    static engine::Catalogue catalogue(const std::string& code) {
        std::ifstream in(std::string(GLOOMBERRY_ASSET_ROOT) + "/2x/locale/" + code + ".po");
        std::stringstream text;
        text << in.rdbuf();
        auto c = engine::Catalogue::parse(code, text.str());
        EXPECT_TRUE(c && !c->ids().empty()) << code;
        return c ? *c : engine::Catalogue();
    }

    // The text of every label shown now, from the dump.
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        auto d = testsupport::readDump(dump());
        EXPECT_TRUE(d);
        if (!d) return out;
        for (const testsupport::DumpNode* n : d->shown())
            if (n->text) out.push_back(*n->text);
        return out;
    }

    // Every label is a word of the language (its catalogue's, a language's own
    // name, or a number), and none is an English word the language translates.
    void expectAllIn(const std::string& code) {
        SCOPED_TRACE("language " + code);
        std::set<std::string> english, words;
        for (const Language::Info& l : Language::all()) words.insert(l.native);
        const engine::Catalogue c = code == "en" ? engine::Catalogue() : catalogue(code);
        const engine::Catalogue ids = catalogue("fr");  // every id, as English
        for (const std::string& id : ids.ids()) {
            words.insert(c.translate(id));
            if (c.translate(id) != id) english.insert(id);
        }
        const std::vector<std::string> shown = labels();
        EXPECT_FALSE(shown.empty());
        for (const std::string& text : shown) {
            if (text.find_first_not_of("0123456789% ") == std::string::npos) continue;
            EXPECT_TRUE(words.count(text)) << "'" << text << "' is no word of " << code;
            EXPECT_FALSE(english.count(text)) << "'" << text << "' left in English";
        }
    }
};

TEST_F(LanguageTest, TheLockAsksItsDigitsInTheLanguageAndOpensForTheRightAnswer) {
    for (const char* code : {"fr", "uk", "tr"}) {
        SCOPED_TRACE(code);
        const engine::Catalogue c = catalogue(code);
        launch();
        director().setLanguageOverride(code);
        show(Screens::mainMenu());
        tapNode("info");
        auto* question = dynamic_cast<engine::Label*>(anyNode("lock_question"));
        ASSERT_NE(question, nullptr);
        const std::string q = question->getString();
        std::vector<int> digits;
        size_t at = 0;
        while (at <= q.size()) {
            const size_t end = std::min(q.find(", ", at), q.size());
            const std::string word = q.substr(at, end - at);
            int digit = 0;
            for (int d = 0; d < 9; ++d)
                if (c.translate(kDigits[d]) == word) digit = d + 1;
            EXPECT_NE(digit, 0) << "'" << word << "' in '" << q << "'";
            digits.push_back(digit);
            at = end + 2;
        }
        ASSERT_EQ(digits.size(), 3u) << q;
        int english = 0;
        for (int d : digits) english += c.translate(kDigits[d - 1]) == kDigits[d - 1];
        EXPECT_LT(english, 2) << "French shares only \"six\" with English: " << q;
        for (int d : digits) tapNode("digit_" + std::to_string(d));
        runFor(1.5);
        EXPECT_EQ(runningClass(), "FocusAreasScene");
    }
}

// However long the language's three digit words, the question stays inside
// the lock's white card: the lock opened again and again asks new digits.
TEST_F(LanguageTest, TheLockQuestionStaysInsideItsCardInEveryLanguage) {
    // The white card is 0.91 of the panel's width; the question keeps a margin inside it.
    constexpr float kRoom = 0.84f;
    for (const Language::Info& l : Language::all()) {
        SCOPED_TRACE(l.code);
        launch();
        director().setLanguageOverride(l.code);
        show(Screens::mainMenu());
        for (int opening = 0; opening < 60; ++opening) {
            tapNode("info");
            frame();
            engine::Node* panel = anyNode("lock_panel");
            engine::Node* question = anyNode("lock_question");
            ASSERT_TRUE(panel && question);
            const engine::Rect card = panel->getWorldBoundingBox();
            const engine::Rect text = question->getWorldBoundingBox();
            const float margin = card.size.width * (1 - kRoom) / 2;
            ASSERT_GE(text.minX(), card.minX() + margin)
                << dynamic_cast<engine::Label*>(question)->getString();
            ASSERT_LE(text.maxX(), card.maxX() - margin)
                << dynamic_cast<engine::Label*>(question)->getString();
            if (question->getScaleX() < 1) {  // drawn smaller only as far as it must be
                EXPECT_GT(text.size.width, 0.7f * card.size.width);
            }
            tapNode("lock_close");
            runFor(0.5);
        }
    }
}

TEST_F(LanguageTest, TheSettingsPagesSpeakTheChosenLanguage) {
    for (auto screen : {&Screens::settings, &Screens::playSettings})
        for (const char* code : {"fr", "uk", "pl"}) {
            launch();
            director().setLanguageOverride(code);
            show(screen());
            expectAllIn(code);
        }
}

// Every choice in turn, forwards through the list and back to where it began:
// each step stores the choice and rebuilds the page in it at once.
TEST_F(LanguageTest, EachChangeIsStoredAndRebuildsThePageInTheNewLanguage) {
    launch();
    show(Screens::settings());
    tapNode("language");
    runFor(1.1);
    ASSERT_EQ(runningClass(), "LanguageScene");
    expectAllIn("en");
    const auto all = Language::all();
    for (size_t choice = 1; choice <= all.size() + 1; ++choice) {
        tapNode("language_plus");
        frame();
        const size_t shown = choice % (all.size() + 1);  // 0: the device's own, English here
        SCOPED_TRACE(shown);
        EXPECT_EQ(director().store().getInteger("settings-language"), static_cast<int>(shown));
        EXPECT_EQ(Language::loaded(), shown ? all[shown - 1].code : "en");
        expectAllIn(Language::loaded());
    }
    tapNode("language_minus");
    frame();
    EXPECT_EQ(Language::loaded(), "uk") << "back from the first choice to the last";
    tapNode("close");
    runFor(1.1);
    EXPECT_EQ(runningClass(), "SettingsScene");
    expectAllIn("uk");
}

// The page's picture with words (its title) is read again at each change:
// from the new language's own folder, and from the common pack for English,
// never kept from the language before.
TEST_F(LanguageTest, EachChangeRebuildsThePageWithTheLanguagesOwnPictures) {
    std::vector<std::string> reads;
    engine::FileUtils::get().setFoundObserver([&reads](const std::string& path) {
        if (path.find("bgs/bg_settings.") != std::string::npos) reads.push_back(path);
    });
    const std::string pack = std::string(GLOOMBERRY_ASSET_ROOT) + "/2x/";
    launch();
    show(Screens::languages());
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.back(), pack + "0_moreSection/bgs/bg_settings.webp");
    const auto all = Language::all();
    std::string before = Language::loaded();
    for (size_t choice = 1; choice <= all.size() + 1; ++choice) {
        reads.clear();
        tapNode("language_plus");
        frame();
        const std::string code = Language::loaded();
        SCOPED_TRACE(code);
        // From "this device's" (English here) to English nothing changes.
        if (std::exchange(before, code) == code) continue;
        ASSERT_FALSE(reads.empty()) << "the page kept the old language's picture";
        EXPECT_EQ(reads.back(), pack + (code == "en" ? "" : "lang/" + code + "/") +
                                    "0_moreSection/bgs/bg_settings.webp");
    }
    engine::FileUtils::get().setFoundObserver(nullptr);
}

// A long translation never runs into a row's buttons: on every settings page, in
// every language, no label's box meets an enabled control's.
TEST_F(LanguageTest, NoLabelRunsIntoAButtonInAnyLanguage) {
    auto overlap = [](const testsupport::DumpNode& a, const testsupport::DumpNode& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const Language::Info& l : Language::all()) {
        for (auto screen : {&Screens::settings, &Screens::languages, &Screens::playSettings}) {
            launch();
            director().setLanguageOverride(l.code);
            director().settings().language = 0;  // "same as this device": the longest choice
            show(screen());
            auto d = testsupport::readDump(dump());
            ASSERT_TRUE(d);
            std::vector<const testsupport::DumpNode*> labels, buttons;
            for (const testsupport::DumpNode* n : d->shown()) {
                if (n->text) labels.push_back(n);
                if (n->enabled.value_or(false) && n->cls != "Menu") buttons.push_back(n);
            }
            for (const auto* label : labels) {
                for (const auto* button : buttons)
                    EXPECT_FALSE(overlap(*label, *button))
                        << l.code << " " << d->scene << ": '" << *label->text << "' meets "
                        << button->name;
                EXPECT_LE(label->x + label->w, d->visibleWidth) << *label->text;
            }
        }
    }
}

// A grown-up's stored choice is in force from the first screen of the next
// start on: the splash is built in it, with no English catalogue loaded first.
TEST_F(LanguageTest, TheNextStartSpeaksTheStoredLanguageFromTheSplashOn) {
    launch();
    director().store().setInteger("settings-language", 3);  // French
    ASSERT_TRUE(director().store().flush());
    director().settings().language = 0;
    Language::ensureLoaded();
    ASSERT_EQ(Language::loaded(), "en");
    clearTrace();
    launch();
    EXPECT_EQ(runningClass(), "SplashScene");
    EXPECT_EQ(Language::loaded(), "fr") << "before the first frame";
    EXPECT_EQ(count("Language en"), 0);
    EXPECT_EQ(count("Language fr"), 1);
}

// The stored choice comes after this run's --lang and before the system's locales.
TEST_F(LanguageTest, TheRunsLanguageThenTheStoredOneThenTheSystems) {
    struct Case {
        const char* override;
        int stored;
        std::vector<std::string> system;
        const char* wanted;
    };
    const Case cases[] = {
        {"", 0, {}, "en"},
        {"", 0, {"C"}, "en"},
        {"", 0, {"ja_JP.UTF-8", "de_AT.UTF-8"}, "de"},
        {"", 0, {"pt-PT"}, "pt_BR"},
        {"", 3, {"de_DE.UTF-8"}, "fr"},
        {"", 99, {"nl_BE"}, "nl"},  // a stored choice the game no longer has
        {"uk_UA.UTF-8", 3, {"de_DE"}, "uk"},
        {"xx", 2, {}, "es"},  // a --lang of no language of the game
    };
    launch();
    for (const Case& k : cases) {
        director().setLanguageOverride(k.override);
        director().settings().language = k.stored;
        director().setSystemLocales(k.system);
        EXPECT_EQ(Language::wanted(), k.wanted) << k.override << " " << k.stored;
    }
}

}  // namespace
}  // namespace gloomberry::testing
