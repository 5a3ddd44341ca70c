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

}  // namespace vcl
