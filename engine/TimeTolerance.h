// How close to its end a timed step must come to count as ended. Frame times
// are sums of 1/60 s and durations often arrive as floats (0.8f is
// 0.800000012 s), so exact comparisons would end steps a frame late; a
// microsecond is far below a frame and far above both rounding errors.
#pragma once

namespace engine {

inline constexpr double kTimeTolerance = 1e-6;

}  // namespace engine
