#pragma once
// Randomness behind an interface: the shuffle uses the system's
// cryptographic source, tests a seeded one.
#include <cstdint>
#include <optional>

namespace kv {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniformly distributed value in [0, bound), or nothing when the source
    // failed (the caller must then give up rather than loop).
    virtual std::optional<std::uint32_t> below(std::uint32_t bound) = 0;
    // A uniformly distributed value in [0, 1), for the draws that scale a
    // fraction rather than pick among a count.
    virtual double Rnd() = 0;
};

// The operating system's cryptographic source.
class SystemRandom final : public RandomSource {
public:
    std::optional<std::uint32_t> below(std::uint32_t bound) override;
    double Rnd() override;
};

// A deterministic source for tests and benchmarks.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::optional<std::uint32_t> below(std::uint32_t bound) override;
    double Rnd() override;

private:
    std::uint64_t next();
    std::uint64_t state_;
};

}  // namespace kv
