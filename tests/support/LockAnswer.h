// The parent lock's question read back as a grown-up reads it: the three
// digits its English words spell ("four, one, nine" is 4, 1, 9), checked to
// be three digit words between ", ".
//
//     const std::array<int, 3> digits = testsupport::lockDigits(text("lock_question"));
//     for (int d : digits) tapNode("digit_" + std::to_string(d));
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace testsupport {

inline constexpr const char* kLockWords[] = {"one", "two",   "three", "four", "five",
                                             "six", "seven", "eight", "nine"};

inline std::array<int, 3> lockDigits(const std::string& q) {
    std::array<int, 3> digits{};
    size_t at = 0;
    for (int& d : digits) {
        const size_t end = std::min(q.find(", ", at), q.size());
        const std::string word = q.substr(at, end - at);
        for (int k = 0; k < 9; ++k)
            if (word == kLockWords[k]) d = k + 1;
        EXPECT_NE(d, 0) << "not a digit word: '" << word << "' in '" << q << "'";
        if (d == 0) return digits;
        at = end + 2;
    }
    EXPECT_EQ(q, std::string(kLockWords[digits[0] - 1]) + ", " + kLockWords[digits[1] - 1] + ", " +
                     kLockWords[digits[2] - 1]);
    return digits;
}

}  // namespace testsupport
