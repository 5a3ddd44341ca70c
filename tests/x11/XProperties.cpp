/*
 * Fetches a window property in one request and hands it over only if its type and format are those
 * asked for, which lets callers cast the bytes.
 */
#include "x11/XProperties.h"

namespace x11test {

PropertyItems ReadProperty(Display* display, Window window, Atom property, Atom type, int format,
                           long length) {
  Atom actualType = 0;
  int actualFormat = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, length, False, type, &actualType,
                         &actualFormat, &count, &after, &data) != Success)
    return {};
  // Owned before the check, so a mismatch frees it too.
  XPtr<unsigned char> owned(data);
  if (actualType != type || actualFormat != format || data == nullptr) return {};
  return {std::move(owned), count};
}

}  // namespace x11test
