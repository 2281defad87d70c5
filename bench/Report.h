// The table the suite prints: one row per figure, with its goal and whether
// the goal is met.
//
//     Report r;
//     r.add("replay", "MainMenuScene median engine/raw", fmt("%.2f", x), "<= 1.10", x <= 1.10);
//     r.print(stdout);
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// NotJudged: a goal the run was too short to judge (a smoke run's two frames).
enum class Met { Yes, No, Info, NotJudged };

struct Row {
    std::string section;
    std::string item;
    std::string value;
    std::string goal;
    Met met = Met::Info;
};

class Report {
public:
    void add(std::string section, std::string item, std::string value, std::string goal, bool met) {
        rows_.push_back({std::move(section), std::move(item), std::move(value), std::move(goal),
                         met ? Met::Yes : Met::No});
    }
    // judged false: printed "not judged" and not counted as met or missed.
    void add(std::string section, std::string item, std::string value, std::string goal, bool met,
             bool judged) {
        rows_.push_back({std::move(section), std::move(item), std::move(value), std::move(goal),
                         !judged ? Met::NotJudged
                         : met   ? Met::Yes
                                 : Met::No});
    }
    void info(std::string section, std::string item, std::string value) {
        rows_.push_back({std::move(section), std::move(item), std::move(value), "", Met::Info});
    }
    int missed() const;
    const std::vector<Row>& rows() const { return rows_; }
    // A Markdown table (also readable as plain text), then the count of goals missed.
    void print(std::FILE* out) const;

private:
    std::vector<Row> rows_;
};

std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace bench
