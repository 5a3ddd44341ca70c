// Built without exceptions, as the browser's program is: an error of the layer
// ends the program where it is raised, told the same way as one that escaped.
#include <gtest/gtest.h>

#include "support/RecordingDesktop.h"
#include "vcl/Exceptions.h"

#if defined(__cpp_exceptions)
#error "this file is to be compiled without exceptions"
#endif

namespace {

// The error the rest of the suite throws: unoptimised, both files keep a Raise
// of it, and the linker keeping this one would end those tests.
TEST(RaiseWithoutExceptions, WritesOneLineAndEndsTheProgramWithAFailingStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        RecordingDesktop desktop;
        vcl::Raise(vcl::EInvalidCast());
      },
      ::testing::ExitedWithCode(1), "^zumbel: Invalid class typecast\n$");
}

}  // namespace
