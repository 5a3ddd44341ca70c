#pragma once
#include <cstdint>

namespace vcl {

// The generator's state; a test may set it to replay a game.
extern std::uint32_t RandSeed;

// A uniform integer from 0 to range - 1 (0 when range is not positive).
std::int32_t Random(std::int32_t range);

// Seeds the generator from the system clock's time of day, to the millisecond.
void Randomize();

}  // namespace vcl
