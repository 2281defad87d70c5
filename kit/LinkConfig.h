// The links of the parents' pages, as configuration: the privacy-policy
// address and, for each entry of the catalogue of other apps, its title and
// its Google Play and Amazon pages. Read from one data file of the asset pack
// ("config/links.tsv") when the app launches; the scenes only look them up.
//
// Only web (http, https) and store (market, amzn) addresses are taken: any
// other address, a malformed line or an entry number out of range is refused
// with a log line and left empty, so that nothing else is ever handed to the
// platform's link opener.
//
//     std::optional<LinkConfig> links = LinkConfig::load();
//     if (links && links->entry(5)) open(links->entry(5)->amazon);
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace gloomberry {

struct CatalogueEntry {
    std::string title;
    std::string googlePlay;  // "" when the entry has no Google Play page
    std::string amazon;      // "" when the entry has no Amazon page
};

class LinkConfig {
public:
    static constexpr const char* kAssetName = "config/links.tsv";
    static constexpr int kEntries = 10;

    // nullopt when the file cannot be read (one log line says so).
    static std::optional<LinkConfig> load(const std::string& assetName = kAssetName);
    // Reads the text of such a file; every refused line or address is logged.
    static LinkConfig parse(std::string_view text);
    // http:// or https:// (web), market:// (Google Play) or amzn:// (Amazon
    // Appstore), something after the "//", and no spaces or control characters.
    static bool isAcceptedAddress(std::string_view address);

    // "" when not configured or refused.
    const std::string& privacy() const { return privacy_; }
    // Entry n (1 to kEntries), or nullptr when the file does not list it.
    const CatalogueEntry* entry(int n) const;

private:
    std::string privacy_;
    std::array<std::optional<CatalogueEntry>, kEntries> entries_;
};

}  // namespace gloomberry
