#include "vcl/Random.h"

#include "vcl/Desktop.h"

namespace vcl {

std::uint32_t RandSeed = 0;

std::int32_t Random(std::int32_t range) {
  if (range <= 0) return 0;
  // A full-period 32-bit LCG; its high bits, scaled by a multiply, are even
  // enough for dealing tiles and identical on every platform.
  RandSeed = RandSeed * 1664525u + 1013904223u;
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(RandSeed) *
                                    static_cast<std::uint32_t>(range)) >> 32);
}

void Randomize() { RandSeed = CurrentDesktop().MillisecondOfDay(); }

}  // namespace vcl
