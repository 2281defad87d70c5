// The platform's uniform 32-bit random source. Every random choice of the
// game goes through it, so a run is reproducible from its seed.
//
//     SeededRandom rng(42);
//     unsigned choice = rng.next() % 3 + 1;
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t next() = 0;
};

// Mersenne twister: the same numbers for the same seed on every platform.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    std::uint32_t next() override { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

}  // namespace engine
