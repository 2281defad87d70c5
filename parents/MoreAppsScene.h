// The parents' catalogue of ten apps of the same range, in a list that scrolls
// up and down between a free band at the top and one at the bottom (each as
// high as the close button). Entry 1 is at the top; entry 9 is this app's own
// listing. Each entry is a picture with its store buttons: Google Play at the
// right and, for six entries, Amazon to its left; entries 4 and 7 show a
// coming-soon picture that does nothing. A store button logs the entry's
// title, reports it and opens its page through the platform, silently; the
// page stays. Corner buttons: the privacy policy (bottom left), the focus
// areas (bottom right) and back to the main menu (top right, also the back
// key). Every opening advances the rate counter.
//
// Node names: "background", "corner_menu" with "privacy", "info", "close";
// "table" (the list; its dump shows the scroll "offset"); for entry n (1 to
// 10), while its row is in view, "cell_n" holding the picture "entry_n" and
// the buttons "googlePlay_n", "amazon_n" or "comingSoon_n" (tag n - 1);
// "settings_menu" with "settings" (top left: the grown-ups' settings page).
//
//     SceneKit::fadeTo(Screens::catalogue(), 1.0f);
#pragma once

#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/TableView.h"
#include "parents/ParentsPage.h"

namespace gloomberry {

class MoreAppsScene : public engine::Layer,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate {
public:
    static constexpr int kEntries = 10;

    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    // The data source: ten cells of one size, a new cell for every request.
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Ptr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override;
    // The delegate: a touch on a cell outside its buttons does nothing.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}

    // sender is the tapped store button; its tag is its entry's index.
    void bn_android_tapped(engine::Node* sender);
    void bn_amazon_tapped(engine::Node* sender);
    void bn_privacy_tapped();
    void bn_info_tapped();
    void bn_close_tapped();
    void fn_checkRateSystem();

private:
    enum class Store { GooglePlay, Amazon };

    void buildBackground();
    void buildCornerMenu();
    void buildTable();
    void fn_openStorePage(engine::Node* sender, Store store);

    engine::TableView* tableView_ = nullptr;
    ParentsPage::CornerMenu corner_;

    float W = 0;
    float H = 0;
};

}  // namespace gloomberry
