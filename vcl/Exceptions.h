#pragma once
#include <stdexcept>
#include <string>

namespace vcl {

// The layer's errors; what() is the whole message a user or a test sees.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EInvalidCast : public Exception {
 public:
  EInvalidCast() : Exception("Invalid class typecast") {}
};

// Reports the error through the desktop and ends the program with a failing
// status, the same way on every platform; every error of the layer ends there.
[[noreturn]] void Fail(const std::string& what);

// Raises a layer error. A build without exceptions (the browser's, where each
// call that could pass one on costs a trip through JavaScript) fails at once,
// as the error would have once it reached the loop. That one has a name of its
// own: a program with files of both kinds (the unit suite) would otherwise hold
// two definitions of one Raise, and the linker may keep either.
#if defined(__cpp_exceptions)
template <class E>
[[noreturn]] void Raise(E error) {
  throw error;
}
#else
inline namespace without_exceptions {
template <class E>
[[noreturn]] void Raise(E error) {
  Fail(error.what());
}
}  // namespace without_exceptions
#endif

}  // namespace vcl
