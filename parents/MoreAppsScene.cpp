/*
 * Lists the catalogue's entries in a vertical table and opens an entry's store page when its
 * button is tapped. The layer is the table's data source and its delegate: reloadData leads to the
 * three list methods, which draw on kEntryTable for pictures and buttons. Each button carries its
 * row index as a tag, and fn_openStorePage turns that back into an entry number to look up the
 * title and page in the configured links. The corner menu must be built before the table, whose
 * height depends on the close button.
 */
#include "parents/MoreAppsScene.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "kit/Analytics.h"
#include "kit/GameApplication.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"
#include "kit/StoredKeys.h"
#include "parents/ParentsPage.h"

namespace gloomberry {
namespace {

// Which buttons each entry shows; its title and pages are configuration (LinkConfig).
struct Entry {
    const char* picture;
    bool googlePlay;
    bool amazon;
    const char* comingSoon;  // the picture shown instead of store buttons, or nullptr
};

constexpr const char* kGooglePlayPicture = "0_moreSection/buttons/bn_googlePlay.png";
constexpr const char* kAmazonPicture = "0_moreSection/buttons/bn_amazon.png";

// Row i is entry i + 1, the number under which links().entry() is asked for its title and pages,
// so reordering rows here would pair pictures with the wrong listings.
constexpr Entry kEntryTable[MoreAppsScene::kEntries] = {
    {"0_moreSection/apps/ma_1.png", true, true, nullptr},
    {"0_moreSection/apps/ma_2.png", true, false, nullptr},
    {"0_moreSection/apps/ma_3.png", true, false, nullptr},
    {"0_moreSection/apps/ma_4.png", false, false, "0_moreSection/buttons/bn_comingsoonKZ.png"},
    {"0_moreSection/apps/ma_5.png", true, true, nullptr},
    {"0_moreSection/apps/ma_6.png", true, true, nullptr},
    {"0_moreSection/apps/ma_7.png", false, false, "0_moreSection/buttons/bn_comingsoonMLQ.png"},
    {"0_moreSection/apps/ma_8.png", true, true, nullptr},
    {"0_moreSection/apps/ma_9.png", true, true, nullptr},
    {"0_moreSection/apps/ma_10.png", true, true, nullptr},
};

constexpr const char* kBackground = "0_moreSection/bgs/bg_moreApps.png";
// The picture's title sits in the band above what a 1080 x 640 screen shows of
// its 768 rows: no more of its top is cut on a shorter screen than there.
constexpr float kPictureHeight = 768, kPictureDesignHeight = 640;
// The cut at the top is half of 768 - 640, which is 64 rows, and 64 / 768 is about 0.083, so the
// title's top lies at about 0.917 of the height.
constexpr float kTitleTop = 1 - (kPictureHeight - kPictureDesignHeight) / 2 / kPictureHeight;
constexpr const char* kInfoPicture = "0_moreSection/buttons/bn_info.png";
constexpr const char* kEventCategory = "MORE APPS";
constexpr const char* kEventAction = "store button tap";
constexpr float kScale = 1.2f;
constexpr float kCellGapShare = 0.1f;  // of the picture's height, below it in each cell
constexpr int kTableZ = 9;
constexpr int kCellMenuZ = 1;
constexpr float kFadeSeconds = 1.0f;
constexpr engine::Color3B kToFocusAreasColour{153, 102, 255};

// The box of an entry picture as the list shows it (entry 1's: all are one size).
engine::Size entryBox() {
    // The probe is never added to the scene; it exists only to be measured and is released on
    // return.
    auto probe = engine::Sprite::create(kEntryTable[0].picture);
    probe->setScale(kScale);
    return probe->getBoundingBox().size;
}

std::string inCapitals(std::string text) {
    // The cast to unsigned char matters: std::toupper is undefined for negative values, which the
    // bytes of an accented letter can be where char is signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

engine::Ptr<engine::Scene> MoreAppsScene::createScene() {
    return engine::Scene::createFor<MoreAppsScene>();
}

bool MoreAppsScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    W = visible.width;
    H = visible.height;
    buildBackground();
    buildCornerMenu();
    buildTable();
    ParentsPage::addSettingsButton(*this);
    fn_checkRateSystem();
    SceneKit::addKeyListener(*this, [this] { bn_close_tapped(); });
    return true;
}

void MoreAppsScene::buildBackground() {
    ParentsPage::keepTitleOnScreen(*ParentsPage::addBackground(*this, kBackground), kTitleTop);
}

void MoreAppsScene::buildCornerMenu() {
    corner_ =
        ParentsPage::addCornerMenu(*this, kInfoPicture, "info",
                                   {[this] { bn_privacy_tapped(); }, [this] { bn_info_tapped(); },
                                    [this] { bn_close_tapped(); }});
}

void MoreAppsScene::buildTable() {
    // One close button's height is left free above and below the list, so that it stays clear of
    // the corner buttons. With H = 640 and a button 100 high, the view is 440 high and runs from y
    // = 100 to 540.
    const float band = corner_.close->getBoundingBox().size.height;
    const engine::Size s = entryBox();
    auto table = engine::TableView::create(this, {W, H - 2 * band});
    table->setName("table");
    // The view is W wide but starts half an entry left of the centre, which centres the entries
    // themselves. With W = 1080 and entries 600 wide, it starts at x = 240.
    table->setPosition(W / 2 - s.width / 2, band);
    table->setDirection(engine::TableView::Direction::Vertical);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table->setDelegate(this);
    tableView_ = add(std::move(table), kTableZ);
    tableView_->setTouchEnabled(true);
    // Comes last, once the data source, size and fill order are set, because it makes the table
    // ask for its cells.
    tableView_->reloadData();
}

// --- the list ------------------------------------------------------------------

int MoreAppsScene::numberOfCellsInTableView(engine::TableView* table) {
    return kEntries;
}

engine::Size MoreAppsScene::cellSizeForTable(engine::TableView* table) {
    const engine::Size p = entryBox();
    // The extra tenth separates neighbouring entries: a picture 300 high gets a cell 330 high.
    return {p.width, p.height + kCellGapShare * p.height};
}

// Builds a new cell on every call and asks the table for no used one, so nothing from another row
// has to be cleared. idx counts from 0, while the node names count from 1.
engine::Ptr<engine::TableViewCell> MoreAppsScene::tableCellAtIndex(engine::TableView* table,
                                                                   int idx) {
    const Entry& entry = kEntryTable[idx];
    const std::string n = std::to_string(idx + 1);
    auto cell = engine::TableViewCell::create();
    cell->setName("cell_" + n);

    auto picture = engine::Sprite::create(entry.picture);
    picture->setName("entry_" + n);
    // With its lower-left corner on the cell's origin, the picture shares the menu's coordinates,
    // so the button places below can be worked out from its box.
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    picture->setScale(kScale);
    const engine::Rect a = picture->getBoundingBox();
    cell->addChild(std::move(picture));

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // Makes one button of this cell and returns it for placing, as its position depends on its
    // scaled size. The same file serves as normal and pressed picture. The reference captures are
    // fine because the lambda is called only while this method runs.
    auto button = [&](const char* file, const char* name, engine::MenuItemImage::Handler handler) {
        auto item = engine::MenuItemImage::create(file, file, std::move(handler));
        item->setName(std::string(name) + "_" + n);
        item->setScale(kScale);
        // The handlers receive only the sender, so the tag is how they learn which entry was
        // tapped.
        item->setTag(idx);
        return menu->addItem(std::move(item));
    };
    if (entry.googlePlay) {
        engine::MenuItemImage* g =
            button(kGooglePlayPicture, "googlePlay",
                   [this](engine::Node* sender) { bn_android_tapped(sender); });
        const engine::Size b = g->getBoundingBox().size;
        // A centre 0.6 of a width in from the edge leaves a margin of 0.1 width. For a picture 600
        // wide and a button 100 wide, the centre is at 540 and the right edge at 590.
        g->setPosition(a.size.width - 0.6f * b.width, 0.85f * b.height);
        // Placed to the left of the Google Play button and therefore nested in its branch; every
        // row that sets amazon also sets googlePlay. Continuing the numbers above with an equal
        // width, its centre is at 540 - 50 - 60 = 430, which leaves a gap of 10 between the two.
        if (entry.amazon) {
            engine::MenuItemImage* m =
                button(kAmazonPicture, "amazon",
                       [this](engine::Node* sender) { bn_amazon_tapped(sender); });
            const engine::Size mb = m->getBoundingBox().size;
            m->setPosition(g->getPositionX() - b.width / 2 - 0.6f * mb.width, 0.85f * mb.height);
        }
    }
    if (entry.comingSoon) {
        // Has no handler, since there is no store page to open yet.
        engine::MenuItemImage* soon = button(entry.comingSoon, "comingSoon", nullptr);
        const engine::Size b = soon->getBoundingBox().size;
        soon->setPosition(a.size.width - 0.6f * b.width, 1.5f * b.height);
    }
    cell->addChild(std::move(menu), kCellMenuZ);
    return cell;
}

// --- handlers ------------------------------------------------------------------

void MoreAppsScene::bn_android_tapped(engine::Node* sender) {
    fn_openStorePage(sender, Store::GooglePlay);
}

void MoreAppsScene::bn_amazon_tapped(engine::Node* sender) {
    fn_openStorePage(sender, Store::Amazon);
}

// Shared by both store buttons. A tag of 4 gives n = 5, which reads kEntryTable[4] and the
// configured entry 5.
void MoreAppsScene::fn_openStorePage(engine::Node* sender, Store store) {
    const int n = sender->getTag() + 1;
    // Guards the table lookup against a sender whose tag is no row index; a tag of -1, for
    // instance, gives n = 0 and is ignored.
    if (n < 1 || n > kEntries) return;
    const Entry& entry = kEntryTable[n - 1];
    if (!(store == Store::GooglePlay ? entry.googlePlay : entry.amazon)) return;
    const CatalogueEntry* listing = GameApplication::getDelegate()->links().entry(n);
    if (!listing) {
        engine::log("Catalogue entry %d is not configured", n);
        return;
    }
    engine::log("%s", listing->title.c_str());
    // Logged before the page is checked, so a tap counts even when no page is configured for that
    // store.
    Analytics::logEvent(kEventCategory, kEventAction, inCapitals(listing->title), 0);
    const std::string& page = store == Store::GooglePlay ? listing->googlePlay : listing->amazon;
    if (page.empty()) {
        engine::log("No store page is configured for %s", listing->title.c_str());
        return;
    }
    GameApplication::getDelegate()->openURL(page);
}

void MoreAppsScene::bn_privacy_tapped() {
    ParentsPage::openPrivacyPolicy();
}

void MoreAppsScene::bn_info_tapped() {
    SceneKit::playEffect(SceneKit::kButtonSound);
    SceneKit::fadeTo(Screens::focusAreas(), kFadeSeconds, kToFocusAreasColour);
}

void MoreAppsScene::bn_close_tapped() {
    // The back key comes here too, through the listener set in init.
    ParentsPage::closeToMainMenu(corner_);
}

void MoreAppsScene::fn_checkRateSystem() {
    // No rate-us request exists in this app, so a due one has nothing to ask.
    ParentsPage::checkRateSystem(StoredKeys::kMoreSectionRateUs);
}

}  // namespace gloomberry
