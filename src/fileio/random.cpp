/*
 * Keeps one Mersenne Twister for all callers; until Randomize or RandSeed seeds it, it gives the
 * same sequence on each run.
 */
#include "fileio/random.h"

#include <ctime>
#include <random>

namespace fileio {

namespace {
std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}
}  // namespace

void Randomize() { RandSeed(static_cast<std::uint32_t>(std::time(nullptr))); }
void RandSeed(std::uint32_t seed) { Generator().seed(seed); }

std::int32_t Random(std::int32_t bound) {
  std::uniform_int_distribution<std::int32_t> uniform(0, bound - 1);
  return uniform(Generator());
}

}  // namespace fileio
