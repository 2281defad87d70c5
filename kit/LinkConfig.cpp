/*
 * Reads a tab-separated text line by line into the privacy address and a fixed table of numbered
 * entries. load fetches the bytes and hands them to parse, which splits each line and passes every
 * address through addressOf before storing it. A refused address becomes empty while the rest of
 * its line is kept; a line of the wrong shape is logged and skipped, and reading goes on.
 */
#include "kit/LinkConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace gloomberry {
namespace {

constexpr std::string_view kNone = "-";
constexpr std::string_view kSchemes[] = {"http://", "https://", "market://", "amzn://"};

// The fields are views into the line, so its text must outlive them. Empty fields are kept and
// there is always at least one, so parse may read f[0] unchecked.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(
            start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return p == std::tolower(static_cast<unsigned char>(t));
           });
}

// The address of a field: "" for "-", and "" (logged) for one that is refused.
std::string addressOf(std::string_view field, int lineNumber) {
    if (field == kNone) return "";
    if (LinkConfig::isAcceptedAddress(field)) return std::string(field);
    engine::log(
        "Link configuration line %d: refused address \"%.*s\" (not http, https or a store address)",
        lineNumber, static_cast<int>(field.size()), field.data());
    return "";
}

}  // namespace

bool LinkConfig::isAcceptedAddress(std::string_view address) {
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Without the cast, bytes from 0x80 up could be negative chars and count as control
        // characters.
        return u <= 0x20 || u == 0x7f;
    });
    if (!clean) return false;
    return std::any_of(std::begin(kSchemes), std::end(kSchemes), [&](std::string_view scheme) {
        return startsWithNoCase(address, scheme) && address.size() > scheme.size();
    });
}

std::optional<LinkConfig> LinkConfig::load(const std::string& assetName) {
    const auto bytes = engine::FileUtils::get().readAsset(assetName);
    if (!bytes) {
        engine::log("Link configuration \"%s\" could not be read", assetName.c_str());
        return std::nullopt;
    }
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

LinkConfig LinkConfig::parse(std::string_view text) {
    LinkConfig config;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the logged number is the line's
        // place in the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        const std::vector<std::string_view> f = splitTabs(line);
        if (f[0] == "privacy" && f.size() == 2) {
            config.privacy_ = addressOf(f[1], lineNumber);
            continue;
        }
        int n = 0;
        const bool entryLine = f[0] == "entry" && f.size() == 5 && !f[2].empty();
        // The error code needs no look: an empty or overflowing number leaves n at 0, which the
        // range check below refuses.
        const bool numbered =
            entryLine && std::from_chars(f[1].data(), f[1].data() + f[1].size(), n).ptr ==
                             f[1].data() + f[1].size();
        if (!numbered || n < 1 || n > kEntries) {
            engine::log("Link configuration line %d: not a privacy or entry line, ignored",
                        lineNumber);
            continue;
        }
        // Entry n sits in slot n - 1; a later line with the same number replaces the whole entry.
        config.entries_[n - 1] = CatalogueEntry{std::string(f[2]), addressOf(f[3], lineNumber),
                                                addressOf(f[4], lineNumber)};
    }
    return config;
}

// The pointer leads into this object, so it holds only as long as the configuration does.
const CatalogueEntry* LinkConfig::entry(int n) const {
    if (n < 1 || n > kEntries || !entries_[n - 1]) return nullptr;
    return &*entries_[n - 1];
}

}  // namespace gloomberry
