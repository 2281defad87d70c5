// The catalogue reader: what a .po file says (escapes, strings continued over
// lines, fuzzy and plural entries, contexts), the lines it refuses, and the
// fall-back to English, logged once per catalogue.
#include <string>
#include <vector>

#include "engine/Catalogue.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::Catalogue;

// A raw string, so the parser receives the backslashes as a file would hold them. The first entry,
// with an empty msgid and msgstr text, is the header; the later one that also opens with an empty
// msgid is an ordinary entry continued over lines.
constexpr const char* kPo = R"(# a comment
msgid ""
msgstr ""
"Language: fr\n"
"Content-Type: text/plain; charset=UTF-8\n"

#: parents/SettingsScene.cpp
msgid "Music volume"
msgstr "Volume de la musique"

msgid ""
"Two "
"lines"
msgstr "Deux\n"
"lignes \"ici\" \\ "

#, fuzzy
msgid "Kiosk mode"
msgstr "Mode kiosque"

msgid "Voice volume"
msgstr ""

msgid "one apple"
msgid_plural "%d apples"
msgstr[0] "une pomme"
msgstr[1] "%d pommes"

msgctxt "digit"
msgid "one"
msgstr "un"
)";

TEST(CatalogueTest, ReadsEntriesAsGettextWritesThem) {
    std::string error;
    auto c = Catalogue::parse("fr", kPo, &error);
    ASSERT_TRUE(c) << error;
    struct Case {
        const char* id;
        const char* shown;
    };
    // A context is joined to its msgid by the byte 4. The C++ escape \x04 ends before "one"
    // because 'o' is no hex digit; an id starting with a to f would need a split literal.
    const Case cases[] = {
        {"Music volume", "Volume de la musique"},
        {"Two lines", "Deux\nlignes \"ici\" \\ "},  // continued lines and escapes
        {"Kiosk mode", "Kiosk mode"},               // fuzzy: not trusted
        {"Voice volume", "Voice volume"},           // untranslated
        {"one apple", "une pomme"},                 // a plural's first form
        {"one", "one"},                             // only under its context
        {"digit\x04one", "un"},
        {"Not in the file", "Not in the file"},
    };
    LogRecorder log;
    for (const Case& k : cases) EXPECT_EQ(c->translate(k.id), k.shown) << k.id;
    // The answer keeps the order of the question and treats fuzzy, empty and absent entries alike.
    EXPECT_EQ(c->untranslated({"Music volume", "Kiosk mode", "Voice volume", "Nowhere"}),
              (std::vector<std::string>{"Kiosk mode", "Voice volume", "Nowhere"}));
    // Ids come back in byte order, capitals first, and include fuzzy and untranslated entries but
    // not the header.
    EXPECT_EQ(c->ids(), (std::vector<std::string>{"Kiosk mode", "Music volume", "Two lines",
                                                  "Voice volume", "digit\x04one", "one apple"}));
}

TEST(CatalogueTest, RefusesWhatIsNotACatalogueNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"msgid \"a\"\nmsgstr \"b\nc\"\n", "line 2: not a quoted string"},
        {"msgid \"a\"\nmsgstr \"b\" \"c\"\n", "line 2: not a quoted string"},
        {"\"orphan\"\n", "line 1: a string before any msgid"},
        {"msgstr \"b\"\n", "line 1: msgstr without a msgid"},
        {"msgid \"a\"\n", "line 2: the last msgid has no msgstr"},
        {"msgid \"a\"\nmsgstr \"b\\\"\n", "line 2: not a quoted string"},
        {"msgid \"a\"\nmsgstr \"b\"\nhello\n", "line 3: not a catalogue line"},
        {"msgid \"a\"\nmsgstr[1] \"b\"\n", "line 2: msgstr[n] without msgstr[0]"},
    };
    for (const Case& k : cases) {
        std::string error;
        EXPECT_FALSE(Catalogue::parse("xx", k.text, &error)) << k.text;
        EXPECT_EQ(error, k.error) << k.text;
    }
    // Windows line ends and an empty file are fine.
    EXPECT_EQ(Catalogue::parse("xx", "msgid \"a\"\r\nmsgstr \"b\"\r\n")->translate("a"), "b");
    // An empty text gives a catalogue without entries, not a null result, which stands for
    // refusal.
    EXPECT_TRUE(Catalogue::parse("xx", "")->ids().empty());
}

TEST(CatalogueTest, AMissingEntryIsShownInEnglishAndLoggedOncePerCatalogue) {
    auto fr = Catalogue::parse("fr", "msgid \"Language\"\nmsgstr \"Langue\"\n");
    auto de = Catalogue::parse("de", "msgid \"Language\"\nmsgstr \"Sprache\"\n");
    ASSERT_TRUE(fr && de);
    LogRecorder log;
    EXPECT_EQ(fr->translate("Language"), "Langue");
    EXPECT_EQ(log.count("Language"), 0) << "a translated word is not logged";
    // Repeated lookups and a second missing word must not add lines: the first miss is the one
    // that gets logged for a catalogue.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fr->translate("Kiosk mode"), "Kiosk mode");
        EXPECT_EQ(fr->translate("Mute all sound"), "Mute all sound");
    }
    // French has already logged this same id, so a line for German shows that the memory belongs
    // to the catalogue, not to the word.
    EXPECT_EQ(de->translate("Kiosk mode"), "Kiosk mode");
    EXPECT_EQ(log.count("Language fr: \"Kiosk mode\""), 1);
    EXPECT_EQ(log.count("Language de: \"Kiosk mode\""), 1);
    EXPECT_EQ(log.lines().size(), 2u) << "one line per language";
    // English itself (the empty catalogue) has nothing to miss.
    EXPECT_EQ(Catalogue().translate("Kiosk mode"), "Kiosk mode");
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace enginetest
