/*
 * Splits text in two nested passes, paragraphs first and then words, adding lines greedily through
 * the caller's width callback. The result has at least one line, since empty text gives one empty
 * line.
 */
#include "engine/TextLayout.h"

#include <algorithm>

namespace engine {

std::vector<std::string> layoutLines(const std::string& text, int boxWidth,
                                     const TextWidth& width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        // find returns npos after the last newline, so min turns that into the text's end. "a\n"
        // gives "a" and an empty line.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        if (boxWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string current;
            // Separate from current being empty, so a leading space, read as an empty first word,
            // is kept.
            bool hasWord = false;
            size_t wordStart = 0;
            while (wordStart <= paragraph.size()) {
                const size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
                const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
                if (!hasWord) {
                    current = word;
                    hasWord = true;
                } else if (std::string candidate = current + ' ' + word;
                           width(candidate) <= boxWidth) {
                    // With one unit per character and a box of 7, "Tap the" fits exactly, then
                    // "hat" starts a new line.
                    current = std::move(candidate);
                } else {
                    lines.push_back(std::move(current));
                    current = word;  // a word wider than the box stays whole
                }
                // Stepping past the end, not onto it, is what ends the loop after the last word.
                wordStart = wordEnd + 1;
            }
            lines.push_back(std::move(current));
        }
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
