// Built without exceptions, as the browser's program is: an error of the layer
// ends the program where it is raised, told the same way as one that escaped.
#include <gtest/gtest.h>

#include "support/RecordingDesktop.h"
#include "vcl/Exceptions.h"

#if defined(__cpp_exceptions)
#error "this file is to be compiled without exceptions"
#endif

namespace {

// An error of this file's own: Raise of a layer error made here, without exceptions,
// would be a second definition of the one the rest of the suite throws, and the
// linker may keep either.
class EOnlyHere : public vcl::Exception {
 public:
  EOnlyHere() : Exception("Raised without exceptions") {}
};

TEST(RaiseWithoutExceptions, WritesOneLineAndEndsTheProgramWithAFailingStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        RecordingDesktop desktop;
        vcl::Raise(EOnlyHere());
      },
      ::testing::ExitedWithCode(1), "^zumbel: Raised without exceptions\n$");
}

}  // namespace
