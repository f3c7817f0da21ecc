// The program's one random generator, seeded once from the clock.
#pragma once

#include <cstdint>

namespace fileio {

void Randomize();
void RandSeed(std::uint32_t seed);
// A uniformly distributed whole number from 0 to bound - 1 (bound at least 1).
std::int32_t Random(std::int32_t bound);

}  // namespace fileio
