// Breaks a label's text into lines the way every font backend does: at each
// '\n', and, with a box width, between words where the next word would pass
// the width (a word wider than the box stays whole on its own line). The
// backend measures; the rule lives here once.
//
//     auto lines = engine::layoutLines("Tap the hat", 120, [&](const std::string& s) {
//         return measure(s);
//     });
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

using TextWidth = std::function<int(const std::string& text)>;

std::vector<std::string> layoutLines(const std::string& text, int boxWidth, const TextWidth& width);

}  // namespace engine
