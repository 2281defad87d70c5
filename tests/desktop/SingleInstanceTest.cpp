// The one-game lock in a runtime folder: a second claim asks the first to
// come to the front, a first that cannot be reached is said so, and a socket
// left by a start that was killed does not stop the next one.
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/SingleInstance.h"
#include "tests/support/TempFolder.h"

namespace {

using desktop::SingleInstance;
using Outcome = SingleInstance::Outcome;

TEST(SingleInstance, ASecondClaimRaisesTheFirstOrSaysItIsUnreachable) {
    testsupport::TempFolder folder("runtime");
    SingleInstance::Claim first = SingleInstance::claim(folder.str());
    ASSERT_EQ(first.outcome, Outcome::First);
    ASSERT_TRUE(first.instance);
    EXPECT_FALSE(first.instance->frontRequested());

    for (int i = 0; i < 2; ++i) {
        const SingleInstance::Claim second = SingleInstance::claim(folder.str());
        EXPECT_EQ(second.outcome, Outcome::Raised);
        EXPECT_FALSE(second.instance);
    }
    EXPECT_TRUE(first.instance->frontRequested()) << "two asks, one answer";
    EXPECT_FALSE(first.instance->frontRequested());

    std::filesystem::remove(folder.file("gloomberry.sock"));
    EXPECT_EQ(SingleInstance::claim(folder.str()).outcome, Outcome::AlreadyRunning);

    // Gone (as a killed start is: its lock goes with the process), the next
    // start is the first again, whatever socket was left.
    first.instance.reset();
    folder.write("gloomberry.sock", "left over");
    SingleInstance::Claim next = SingleInstance::claim(folder.str());
    EXPECT_EQ(next.outcome, Outcome::First);
    EXPECT_EQ(SingleInstance::claim(folder.str()).outcome, Outcome::Raised);
}

TEST(SingleInstance, WithoutARuntimeFolderNothingIsChecked) {
    EXPECT_EQ(SingleInstance::claim("").outcome, Outcome::Unchecked);
    EXPECT_EQ(SingleInstance::claim("/nonexistent/folder").outcome, Outcome::Unchecked);
}

}  // namespace
