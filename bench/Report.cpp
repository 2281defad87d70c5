/*
 * Turns the collected rows into an aligned Markdown table and counts the goals. The printing goes
 * over the rows once to size the columns, then again to write them, and takes the failures in its
 * closing line from missed(). Nothing here changes the rows, so printing can be repeated.
 */
#include "bench/Report.h"

#include <algorithm>
#include <cstdarg>

namespace bench {

// Writes at most 511 characters and the closing zero; a longer text is cut, not overrun.
std::string fmt(const char* format, ...) {
    char buf[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

int Report::missed() const {
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.met == Met::No; }));
}

void Report::print(std::FILE* out) const {
    size_t w[4] = {7, 4, 5, 4};
    for (const Row& r : rows_) {
        w[0] = std::max(w[0], r.section.size());
        w[1] = std::max(w[1], r.item.size());
        w[2] = std::max(w[2], r.value.size());
        w[3] = std::max(w[3], r.goal.size());
    }
    auto line = [&](const std::string& a, const std::string& b, const std::string& c,
                    const std::string& d, const std::string& e) {
        // The value column is right-aligned so that figures line up; the others are left-aligned.
        std::fprintf(out, "| %-*s | %-*s | %*s | %-*s | %-10s |\n", static_cast<int>(w[0]),
                     a.c_str(), static_cast<int>(w[1]), b.c_str(), static_cast<int>(w[2]),
                     c.c_str(), static_cast<int>(w[3]), d.c_str(), e.c_str());
    };
    line("section", "figure", "value", "goal", "met");
    line(std::string(w[0], '-'), std::string(w[1], '-'), std::string(w[2], '-'),
         std::string(w[3], '-'), "----------");
    for (const Row& r : rows_)
        line(r.section, r.item, r.value, r.goal,
             r.met == Met::Yes         ? "yes"
             : r.met == Met::No        ? "NO"
             : r.met == Met::NotJudged ? "not judged"
                                       : "");
    // Info and NotJudged rows are no goals: 3 Yes, 1 No and 2 Info print "3 of 4 goals met".
    const int goals = static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) {
        return r.met == Met::Yes || r.met == Met::No;
    }));
    std::fprintf(out, "\n%d of %d goals met\n", goals - missed(), goals);
}

}  // namespace bench
