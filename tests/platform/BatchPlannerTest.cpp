// The rule that puts a frame's quads into draw calls: a table of small draw
// lists, each quad with its state and the pixels it covers, and the call each
// must land in. Overlapping quads never change order; quads that share no
// pixel join the earlier call of their state across other pictures, fills and
// clips; the limits (calls looked back, quads a call) start new calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gles2/BatchPlanner.h"

namespace gloomberry::testing {
namespace {

using platform::BatchPlanner;
using State = BatchPlanner::State;
using Box = BatchPlanner::Box;

constexpr std::uint32_t kWhite = 0;  // the fills' texture
// Textures are told apart by number alone here: nothing is loaded or drawn, since the planner
// works on states and boxes without a renderer.
constexpr std::uint32_t kA = 1, kB = 2, kC = 3;

// Calls are numbered from 0 in the order they are opened, so a number lower than the previous
// quad's means the quad was moved back into an earlier call.
struct Drawn {
    State state;
    Box box;
    size_t call;  // where it must go
};

// The quads stand in drawing order. A case that leaves out the last two fields gets the planner's
// own look-back and a call size no list here can fill.
struct PlanCase {
    std::string name;
    std::vector<Drawn> quads;
    // How many of the latest calls a quad may be compared with. With 2 and calls A, B, C open,
    // another A sees only C and B, so it opens call 3 though call 0 has its state; a C after that
    // still finds call 2.
    size_t lookBack = BatchPlanner::kLookBack;
    // Quads one call may hold. With 2, the third A opens call 1 although nothing overlaps, and a
    // later A passes over B's call 2 to join call 1, which still has room for one.
    size_t maxQuads = 8192;
};

// The right and bottom edges lie outside the box: square(0, 0) covers x 0 to 9 and square(10, 0)
// starts at 10, so the two touch without sharing a pixel.
Box square(int x, int y, int side = 10) {
    return {x, y, x + side, y + side};
}

// The expected calls follow from walking back through the open calls until one has the quad's
// state or holds something the quad covers. In the bars case A opens call 0 and B call 1; the next
// A shares no pixel with B and joins call 0; C opens call 2; the last A passes C and B and joins
// call 0 again, giving 0, 1, 0, 2, 0.
TEST(BatchPlanner, PutsEachQuadInTheCallTheTableSays) {
    const std::vector<PlanCase> cases = {
        {"one picture: one call", {{{kA}, square(0, 0), 0}, {{kA}, square(5, 5), 0}}},
        {"overlapping quads of two pictures keep their order",
         {{{kA}, square(0, 0), 0}, {{kB}, square(5, 5), 1}, {{kA}, square(8, 8), 2}}},
        {"labels between bars: the bars join one call",
         {{{kA}, square(0, 0), 0},
          {{kB}, square(20, 0), 1},
          {{kA}, square(0, 20), 0},
          {{kC}, square(20, 20), 2},
          {{kA}, square(0, 40), 0}}},
        {"a quad covering one drawn between stays after it",
         {{{kA}, square(0, 0), 0},
          {{kB}, square(20, 0), 1},
          {{kC}, square(40, 0), 2},
          {{kA}, square(45, 5), 3}}},
        {"a quad under the earlier call's own quads may still join it",
         {{{kA}, square(0, 0), 0}, {{kB}, square(30, 0), 1}, {{kA}, square(2, 2), 0}}},
        {"what lies below the call it joins does not hold it back",
         {{{kB}, square(0, 0), 0},
          {{kA}, square(0, 0), 1},
          {{kC}, square(50, 50), 2},
          {{kA}, square(5, 5), 1}}},
        {"a later quad over a moved one follows it into order",
         {{{kA}, square(0, 0), 0},
          {{kB}, square(40, 0), 1},
          {{kA}, square(20, 0), 0},
          {{kB}, square(25, 0), 1}}},
        {"quads that only touch share no pixel",
         {{{kA}, square(0, 0), 0}, {{kB}, square(10, 0), 1}, {{kA}, square(20, 0), 0}}},
        {"solid fills join each other across pictures",
         {{{kWhite}, square(0, 0), 0},
          {{kA}, square(20, 0), 1},
          {{kWhite}, square(40, 0), 0},
          {{kA}, square(60, 0), 1}}},
        {"a fill over a picture stays over it",
         {{{kA}, square(0, 0), 0}, {{kWhite}, {0, 0, 100, 100}, 1}, {{kA}, square(50, 50), 2}}},
        {"a clip is part of a call's state",
         {{{kA, false, 0}, square(0, 0), 0},
          {{kA, false, 1}, square(20, 0), 1},
          {{kA, false, -1}, square(40, 0), 2},
          {{kA, false, 0}, square(60, 0), 0}}},
        {"quads clipped to nothing cover nothing",
         {{{kA}, square(0, 0), 0},
          {{kB, false, 0}, Box{}, 1},
          {{kA}, square(0, 0), 0},
          {{kB, false, 0}, square(50, 50), 1}}},
        {"unblended and blended quads of one picture are two calls",
         {{{kA, true}, square(0, 0), 0},
          {{kA, false}, square(20, 0), 1},
          {{kA, true}, square(40, 0), 0}}},
        {"looking back one call: the drawing order",
         {{{kA}, square(0, 0), 0}, {{kB}, square(20, 0), 1}, {{kA}, square(40, 0), 2}},
         1},
        {"looking back two calls: not three",
         {{{kA}, square(0, 0), 0},
          {{kB}, square(20, 0), 1},
          {{kC}, square(40, 0), 2},
          {{kA}, square(60, 0), 3},
          {{kC}, square(80, 0), 2}},
         2},
        {"a full call takes no more",
         {{{kA}, square(0, 0), 0},
          {{kA}, square(20, 0), 0},
          {{kA}, square(40, 0), 1},
          {{kB}, square(60, 0), 2},
          {{kA}, square(80, 0), 1}},
         BatchPlanner::kLookBack,
         2},
    };
    for (const PlanCase& c : cases) {
        // A new planner for each case, because every placement depends on the calls opened before
        // it.
        BatchPlanner plan(c.maxQuads, c.lookBack);
        std::vector<size_t> got, want;
        for (const Drawn& q : c.quads) {
            got.push_back(plan.place(q.state, q.box));
            want.push_back(q.call);
        }
        // Whole lists are compared, so a failure shows where the order first went astray and how
        // the later quads followed.
        EXPECT_EQ(got, want) << c.name;
    }
}

// The second A passes over B into call 0, which leaves two calls: call 0 with two quads and call 1
// with B's state.
TEST(BatchPlanner, CountsEachCallsQuadsAndStartsAfreshWhenCleared) {
    BatchPlanner plan(8192);
    plan.place({kA}, square(0, 0));
    plan.place({kB}, square(20, 0));
    plan.place({kA}, square(40, 0));
    ASSERT_EQ(plan.calls(), 2u);
    EXPECT_EQ(plan.quads(0), 2u);
    EXPECT_EQ(plan.state(1).texture, kB);
    plan.clear();
    EXPECT_EQ(plan.calls(), 0u);
    // B had call 1 before the clear. Getting 0 now shows that the numbering restarts and that the
    // old calls are no longer there to be joined.
    EXPECT_EQ(plan.place({kB}, square(0, 0)), 0u);
}

}  // namespace
}  // namespace gloomberry::testing
