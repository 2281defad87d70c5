#include "platform/gles2/BatchPlanner.h"

#include <algorithm>

namespace platform {

bool BatchPlanner::covers(const Call& call, const Box& box) const {
    if (!call.bounds.overlaps(box)) return false;
    if (call.quads > kQuadsSearched) return true;
    for (size_t i = call.firstBox; i != 0; i = boxes_[i].next)
        if (boxes_[i].box.overlaps(box)) return true;
    return false;
}

size_t BatchPlanner::place(const State& state, const Box& box) {
    // Back from the latest call: the first of the same state with room takes the quad, unless a
    // call between it and the end covers one of the quad's pixels, which must then stay above
    // it.
    const size_t oldest = calls_.size() > lookBack_ ? calls_.size() - lookBack_ : 0;
    size_t into = calls_.size();
    for (size_t i = calls_.size(); i > oldest; --i) {
        const Call& c = calls_[i - 1];
        if (c.state == state && c.quads < maxQuads_) {
            into = i - 1;
            break;
        }
        if (covers(c, box)) break;
    }
    if (into == calls_.size()) calls_.push_back({state, Box{}, 0, 0, 0});
    Call& c = calls_[into];
    if (!box.empty()) {
        c.bounds = c.bounds.empty()
                       ? box
                       : Box{std::min(c.bounds.x0, box.x0), std::min(c.bounds.y0, box.y0),
                             std::max(c.bounds.x1, box.x1), std::max(c.bounds.y1, box.y1)};
    }
    ++c.quads;
    // Past kQuadsSearched the bounds alone stand for the call.
    if (c.quads <= kQuadsSearched && !box.empty()) {
        boxes_.push_back({box, 0});
        const size_t at = boxes_.size() - 1;
        if (c.firstBox == 0)
            c.firstBox = at;
        else
            boxes_[c.lastBox].next = at;
        c.lastBox = at;
    }
    return into;
}

}  // namespace platform
