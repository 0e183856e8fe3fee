#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The shared random generator. Unseeded it starts from the system's entropy;
// the runner's --seed makes a run repeatable.
namespace Random {
void Seed(std::uint64_t seed);
// Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
float value();  // [0, 1]
std::mt19937_64& Generator();
}  // namespace Random

}  // namespace engine
