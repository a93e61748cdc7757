/*
 * Implements the system source over Qt's system generator and the seeded source over a splitmix64
 * state that each draw advances, so one seed always repeats one sequence.
 */
#include "platform/RandomSource.h"

#include <QRandomGenerator>

namespace kv {

std::optional<std::uint32_t> SystemRandom::below(std::uint32_t bound)
{
    // A zero bound holds no value, so it reports failure.
    if (bound == 0)
        return std::nullopt;
    // QRandomGenerator::system() reads the kernel's cryptographic source.
    return QRandomGenerator::system()->bounded(bound);
}

double SystemRandom::Rnd() { return QRandomGenerator::system()->generateDouble(); }

std::uint64_t SeededRandom::next()
{
    // splitmix64: small, fast and good enough for reproducible tests.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::optional<std::uint32_t> SeededRandom::below(std::uint32_t bound)
{
    if (bound == 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(next() % bound);
}

// The top 53 bits divided by 2^53 give at most just under 1.
double SeededRandom::Rnd() { return (next() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace kv
