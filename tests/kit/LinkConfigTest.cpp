// The links of the parents' pages: which addresses are taken, what a bad line
// does, and that the file the app ships lists what the catalogue shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "kit/LinkConfig.h"
#include "tests/support/LogRecorder.h"

namespace gloomberry {
namespace {

class LinkConfigTest : public ::testing::Test {
protected:
    // Made anew for each test, so the counts below cover that test's log lines alone.
    testsupport::LogRecorder log_;
};

struct AddressCase {
    const char* address;
    bool accepted;
};

TEST_F(LinkConfigTest, OnlyWebAndStoreAddressesAreTaken) {
    // The scheme may be in capitals but has to begin at the first character, so a leading space or
    // dash is refused. Something must follow it, and a space or control character further on
    // spoils the address.
    const AddressCase cases[] = {
        {"https://play.google.com/store/apps/details?id=a.b", true},
        {"http://example.org/privacy", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=a.b", true},
        {"amzn://apps/android?p=a.b", true},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;end", false},
        {"ftp://example.org", false},
        {"-https://example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\x01", false},
        {"", false},
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(LinkConfig::isAcceptedAddress(c.address), c.accepted) << c.address;
}

TEST_F(LinkConfigTest, RefusedAddressesAndBadLinesAreLoggedAndLeftEmpty) {
    const LinkConfig config = LinkConfig::parse(
        "# comment\n"
        "privacy\tjavascript:alert(1)\n"
        "entry\t1\tGhost Train\thttps://play.example/ghost\tfile:///tmp/x\n"
        "entry\t2\tPumpkin Pals\t-\t-\r\n"
        "entry\t11\tToo Far\thttps://a.example\t-\n"
        "entry\tx\tNo Number\thttps://a.example\t-\n"
        "entry\t3\tShort line\n"
        "\n"
        "colour\tred\n");
    EXPECT_EQ(config.privacy(), "");
    ASSERT_NE(config.entry(1), nullptr);
    EXPECT_EQ(config.entry(1)->title, "Ghost Train");
    EXPECT_EQ(config.entry(1)->googlePlay, "https://play.example/ghost");
    EXPECT_EQ(config.entry(1)->amazon, "");
    ASSERT_NE(config.entry(2), nullptr);
    EXPECT_EQ(config.entry(2)->title, "Pumpkin Pals");
    EXPECT_EQ(config.entry(2)->googlePlay, "");
    // A line that was dropped leaves no entry at all, unlike entry 2, which exists with empty
    // addresses.
    EXPECT_EQ(config.entry(3), nullptr);
    EXPECT_EQ(config.entry(0), nullptr);
    EXPECT_EQ(config.entry(11), nullptr);
    EXPECT_EQ(log_.count("refused address"), 2);
    EXPECT_EQ(log_.count("line 2: refused address \"javascript:alert(1)\""), 1);
    EXPECT_EQ(log_.count("not a privacy or entry line"), 4);
}

TEST_F(LinkConfigTest, AMissingFileIsAResultTheCallerSees) {
    EXPECT_FALSE(LinkConfig::load("/nonexistent/links.tsv").has_value());
    EXPECT_EQ(log_.count("\"/nonexistent/links.tsv\" could not be read"), 1);
}

// The catalogue shows a Google Play button for entries 1-3, 5, 6, 8-10 and an
// Amazon one for 1, 5, 6, 8-10: the shipped file must give each its page.
TEST_F(LinkConfigTest, TheShippedFileListsEveryEntryAndItsPages) {
    // The source tree's own files are read, so a bad edit to the shipped list fails here.
    const std::filesystem::path root = GLOOMBERRY_SOURCE_DIR;
    const auto config =
        LinkConfig::load((root / "assets" / "2x" / LinkConfig::kAssetName).string());
    ASSERT_TRUE(config.has_value());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();
    EXPECT_TRUE(LinkConfig::isAcceptedAddress(config->privacy()));
    // One digit per entry, with entry n at index n - 1: the fourth digit is 0 in both, so entry 4
    // has neither page. The comparison works both ways, and a page the catalogue does not show
    // fails too.
    const std::string expectedGooglePlay = "1110110111", expectedAmazon = "1000110111";
    for (int n = 1; n <= LinkConfig::kEntries; ++n) {
        SCOPED_TRACE(n);
        const CatalogueEntry* e = config->entry(n);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->title.empty());
        EXPECT_EQ(!e->googlePlay.empty(), expectedGooglePlay[n - 1] == '1');
        EXPECT_EQ(!e->amazon.empty(), expectedAmazon[n - 1] == '1');
    }
    EXPECT_EQ(config->entry(9)->title, "Gloomberry");

    // The pack's copy is the generator's source, byte for byte.
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // An unreadable file reads as empty text, which cannot match the pack's copy, already loaded
    // above with its entries.
    EXPECT_EQ(read(root / "assets" / "2x" / LinkConfig::kAssetName),
              read(root / "tools" / "assets" / "files" / "links.tsv"));
}

}  // namespace
}  // namespace gloomberry
